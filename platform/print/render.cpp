/*
 * Paints the page model with QPainter and sends it to an image, a PDF device or a printer. Every
 * route ends in paintPage(), which turns the items' millimetres into device pixels with the
 * pxPerMm it is given, so one set of coordinates serves every resolution. The PDF and printer
 * routes set each page's layout before that page begins, and throw PrintError when painting cannot
 * start. The printer dialog can be replaced through a handler kept for the whole process.
 */
#include "platform/print/render.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>

#include "platform/print/fonts.h"
#include "platform/print/printerror.h"

namespace zempo::print {

namespace {

// Colours are 0xRRGGBB: 0xFF8000 gives red 255, green 128, blue 0. Bits above the lower 24 are
// ignored.
QColor rgb(unsigned c) {
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

void paintText(QPainter& p, const PageItem& it, double pxPerMm) {
    if (it.text.empty()) return;
    QPaintDevice* dev = p.device();
    double dpi = dev ? dev->logicalDpiY() : 96.0;
    // The factor is 1 when pxPerMm matches the device's own resolution (96 dpi is about 3.78
    // pixels per millimetre) and 2 at twice that scale, so text grows together with the
    // rectangles.
    QFont f = qFontFor(it.font, it.font.size * pxPerMm * 25.4 / dpi);
    p.setFont(f);
    p.setPen(rgb(it.font.color));
    QString text = QString::fromUtf8(it.text.data(), static_cast<qsizetype>(it.text.size()));
    QRectF r(it.rect.left() * pxPerMm, it.rect.top() * pxPerMm, it.rect.width() * pxPerMm,
             it.rect.height() * pxPerMm);
    // Fixed-pitch text is stretched sideways until an M is one pitch wide: a pitch of 2.5 mm at 10
    // pixels per millimetre wants 25 pixels, so a natural 20 gives a scale of 1.25. Alignment
    // plays no part here.
    if (it.charPitch > 0) {
        QFontMetricsF fm(f, dev);
        double natural = fm.horizontalAdvance(QStringLiteral("M"));
        if (natural <= 0) natural = 1;
        double sx = it.charPitch * pxPerMm / natural;
        p.save();
        p.translate(r.left(), r.top());
        p.scale(sx, 1.0);
        // Drawing at a point takes the baseline, so the ascent brings the top of the text to the
        // top of the rectangle.
        p.drawText(QPointF(0, fm.ascent()), text);
        p.restore();
        return;
    }
    int flags = Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine;
    switch (it.align) {
        case HAlign::Left:
            flags |= Qt::AlignLeft;
            break;
        case HAlign::Center:
            flags |= Qt::AlignHCenter;
            break;
        case HAlign::Right:
            flags |= Qt::AlignRight;
            break;
    }
    p.drawText(r, flags, text);
}

PrinterDialogHandler& dialogHandler() {
    static PrinterDialogHandler h;
    return h;
}

// QPageSize is given the upright size and the orientation turns it: 297 x 210 becomes 210 x 297
// with Landscape. Margins are zero because item coordinates start at the paper's corner.
QPageLayout layoutFor(const Page& page) {
    QSizeF s = page.size;
    bool landscape = s.width() > s.height();
    QSizeF portrait = landscape ? QSizeF(s.height(), s.width()) : s;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void writeTo(QIODevice* device, const Document& doc) {
    QPdfWriter writer(device);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("ZEMPO"));
    writer.setTitle(QString::fromStdString(doc.title));
    Page blank;
    const Page& first = doc.pages.empty() ? blank : doc.pages.front();
    // The first layout must be in place before begin(), which opens the first page; later ones are
    // set before their newPage().
    writer.setPageLayout(layoutFor(first));
    QPainter painter;
    if (!painter.begin(&writer)) throw PrintError("Não foi possível gerar o PDF");
    double pxPerMm = writer.resolution() / 25.4;
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(layoutFor(doc.pages[i]));
            writer.newPage();
        }
        paintPage(painter, doc.pages[i], pxPerMm);
    }
    // Ending the painter completes the PDF, so it has to happen before the caller closes or
    // commits the device.
    painter.end();
}

}  // namespace

void paintPage(QPainter& p, const Page& page, double pxPerMm) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const PageItem& it : page.items) {
        switch (it.kind) {
            case PageItem::Kind::Text:
                paintText(p, it, pxPerMm);
                break;
            case PageItem::Kind::Line: {
                // Qt draws a pen of width 0 as a one-pixel line, so an item without a width is
                // skipped instead.
                if (it.penWidth <= 0) break;
                QPen pen(Qt::black);
                pen.setWidthF(it.penWidth * pxPerMm);
                p.setPen(pen);
                p.drawLine(QPointF(it.rect.left() * pxPerMm, it.rect.top() * pxPerMm),
                           QPointF(it.rect.right() * pxPerMm, it.rect.bottom() * pxPerMm));
                break;
            }
            case PageItem::Kind::Rect: {
                QRectF r(it.rect.left() * pxPerMm, it.rect.top() * pxPerMm,
                         it.rect.width() * pxPerMm, it.rect.height() * pxPerMm);
                // The fill goes first so that the outline stays visible on top of it.
                if (it.filled) p.fillRect(r, rgb(it.fillColor));
                if (it.penWidth > 0) {
                    QPen pen(Qt::black);
                    pen.setWidthF(it.penWidth * pxPerMm);
                    p.setPen(pen);
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(r);
                }
                break;
            }
            case PageItem::Kind::Image: {
                if (it.image.isNull()) break;
                QRectF r(it.rect.left() * pxPerMm, it.rect.top() * pxPerMm,
                         it.rect.width() * pxPerMm, it.rect.height() * pxPerMm);
                p.drawImage(r, it.image);
                break;
            }
        }
    }
    p.restore();
}

QImage pageImage(const Page& page, double pxPerMm) {
    QSize px(qMax(1, qRound(page.size.width() * pxPerMm)),
             qMax(1, qRound(page.size.height() * pxPerMm)));
    QImage img(px, QImage::Format_RGB32);
    // paintText() reads the resolution from the device, so it is set before the painter starts;
    // 3.78 pixels per millimetre becomes 3780 per metre, or 96 dpi.
    int dpm = qRound(pxPerMm * 1000.0);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter p(&img);
    paintPage(p, page, pxPerMm);
    p.end();
    return img;
}

QByteArray pdfBytes(const Document& doc) {
    requireGuiApplication();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeTo(&buffer, doc);
    buffer.close();
    return bytes;
}

std::string writePdf(const Document& doc, const std::string& path) {
    requireGuiApplication();
    QString name = QString::fromStdString(path);
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        throw PrintError("Não foi possível criar o arquivo " + path + ": " +
                         file.errorString().toStdString());
    // If this throws, commit() is not reached and the QSaveFile discards its temporary file.
    writeTo(&file, doc);
    if (!file.commit())
        throw PrintError("Não foi possível gravar o arquivo " + path + ": " +
                         file.errorString().toStdString());
    return path;
}

void printDocument(const Document& doc, QPrinter& printer) {
    requireGuiApplication();
    if (doc.pages.empty()) return;
    int from = 1, to = doc.pageCount();
    // With 5 pages, a range of 3 to 0 prints 3 to 5, 2 to 9 prints 2 to 5, and 7 to 9 leaves from
    // above to, so no print job is started.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = printer.toPage() > 0 ? std::min(doc.pageCount(), printer.toPage()) : to;
    }
    if (from > to) return;
    // Full paper puts the origin at the paper's corner, where item coordinates start, instead of
    // at the printable area.
    printer.setFullPage(true);
    printer.setPageLayout(layoutFor(doc.pages[static_cast<size_t>(from - 1)]));
    if (printer.docName().isEmpty()) printer.setDocName(QString::fromStdString(doc.title));
    QPainter painter;
    if (!painter.begin(&printer)) throw PrintError("Não foi possível iniciar a impressora");
    double pxPerMm = printer.resolution() / 25.4;
    for (int n = from; n <= to; ++n) {
        if (n > from) {
            printer.setPageLayout(layoutFor(doc.pages[static_cast<size_t>(n - 1)]));
            if (!printer.newPage())
                throw PrintError("Falha ao imprimir a página " + std::to_string(n));
        }
        paintPage(painter, doc.pages[static_cast<size_t>(n - 1)], pxPerMm);
    }
    painter.end();
}

void setPrinterDialogHandler(PrinterDialogHandler handler) {
    dialogHandler() = std::move(handler);
}

bool runPrinterDialog(QPrinter& printer, int pageCount) {
    if (dialogHandler()) return dialogHandler()(printer, pageCount);
    QPrintDialog dialog(&printer);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, std::max(1, pageCount));
    return dialog.exec() == QDialog::Accepted;
}

bool printWithDialog(const Document& doc) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setFromTo(0, 0);
    if (!runPrinterDialog(printer, doc.pageCount())) return false;
    printDocument(doc, printer);
    return true;
}

}  // namespace zempo::print
