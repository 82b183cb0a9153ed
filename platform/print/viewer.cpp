/*
 * Shows one page of a Document at a time in a scroll area, with zoom, scrolling and printing. Page
 * moves go through showPage, which limits the number, updates the scroll ranges, repaints and
 * sends the signals. pixelsPerMm turns the zoom mode into one scale that both relayout and
 * paintEvent depend on, so scroll ranges and drawing agree. m_page counts from 1, and 0 means
 * there is no page to show.
 */
#include "platform/print/viewer.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "platform/print/render.h"
#include "platform/print/report.h"

namespace zempo::print {

namespace {
constexpr int kGap = 10;  // pixels of grey around the page
}

Viewer::Viewer(QWidget* parent, const QString& name) : QAbstractScrollArea(parent) {
    if (!name.isEmpty()) setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setSingleStep(16);
    horizontalScrollBar()->setSingleStep(16);
}

Viewer::~Viewer() = default;

void Viewer::setReport(Report* report) {
    m_report = report;
    m_doc = Document();
    m_page = 0;
    // The cache is keyed by page number and scale alone, so a picture of the old report's page 1
    // could pass for the new one.
    m_cache = QImage();
    if (report) {
        // Set before render, so listeners hear of the calculation before it starts.
        setStatus(QStringLiteral("Calculando as páginas..."));
        m_doc = report->render();
    }
    relayout();
    showPage(m_doc.pageCount() > 0 ? 1 : 0);
}

void Viewer::setDocument(Document doc) {
    m_report = nullptr;
    m_doc = std::move(doc);
    m_cache = QImage();
    relayout();
    showPage(m_doc.pageCount() > 0 ? 1 : 0);
}

void Viewer::showPage(int page) {
    if (m_doc.pageCount() == 0) {
        m_page = 0;
        setStatus(QString());
        viewport()->update();
        emit pageChanged(0);
        return;
    }
    // The page buttons rely on this: priorPage on page 1 asks for 0 and stays on 1.
    page = std::clamp(page, 1, m_doc.pageCount());
    bool changed = page != m_page;
    m_page = page;
    // Pages may differ in size, so the ranges are worked out again once m_page is set and before
    // any scrolling. Showing the same page again keeps the scroll position.
    relayout();
    if (changed) scrollToTop();
    viewport()->update();
    setStatus(QStringLiteral("Página %1 de %2").arg(m_page).arg(m_doc.pageCount()));
    if (changed) emit pageChanged(m_page);
}

void Viewer::firstPage() {
    showPage(1);
}
void Viewer::priorPage() {
    showPage(m_page - 1);
}
void Viewer::nextPage() {
    showPage(m_page + 1);
}
void Viewer::lastPage() {
    showPage(m_doc.pageCount());
}
void Viewer::gotoPage(int page) {
    showPage(page);
}

void Viewer::setZoomMode(ZoomMode mode) {
    m_zoomMode = mode;
    relayout();
    viewport()->update();
}

void Viewer::setZoomPercent(int percent) {
    // Giving a percentage also leaves the fitting modes, or the number would have no effect.
    m_zoomMode = ZoomMode::Percent;
    m_zoomPercent = std::clamp(percent, 1, 1000);
    relayout();
    viewport()->update();
}

double Viewer::pixelsPerMm() const {
    QSizeF paper = m_page > 0 ? m_doc.page(m_page).size : QSizeF(kA4Width, kA4Height);
    // The floor of 50 keeps the scale positive when the viewport is smaller than its margins.
    const double availW = std::max(50, viewport()->width() - 2 * kGap);
    const double availH = std::max(50, viewport()->height() - 2 * kGap);
    switch (m_zoomMode) {
        case ZoomMode::PageWidth:
            return availW / paper.width();
        case ZoomMode::WholePage:
            return std::min(availW / paper.width(), availH / paper.height());
        case ZoomMode::Percent:
            break;
    }
    // At 100 percent and 96 dots per inch this is about 3.78 pixels per mm, which makes an A4 page
    // 794 by 1123 pixels.
    return m_zoomPercent / 100.0 * logicalDpiX() / 25.4;
}

QSize Viewer::pagePixels() const {
    if (m_page == 0) return QSize(0, 0);
    QSizeF paper = m_doc.page(m_page).size;
    double s = pixelsPerMm();
    return QSize(qRound(paper.width() * s), qRound(paper.height() * s));
}

void Viewer::relayout() {
    QSize px = pagePixels();
    QSize vp = viewport()->size();
    // The range covers the page plus a gap on both sides: 1123 + 20 - 600 = 543 for a viewport 600
    // pixels high. A page that fits gives 0, and then atTop and atBottom are both true.
    verticalScrollBar()->setRange(0, std::max(0, px.height() + 2 * kGap - vp.height()));
    verticalScrollBar()->setPageStep(vp.height());
    horizontalScrollBar()->setRange(0, std::max(0, px.width() + 2 * kGap - vp.width()));
    horizontalScrollBar()->setPageStep(vp.width());
}

int Viewer::scrollStep() const {
    return verticalScrollBar()->singleStep();
}

void Viewer::scrollSteps(int steps) {
    QScrollBar* sb = verticalScrollBar();
    // Negative steps scroll up; the scroll bar itself holds the value within its range.
    sb->setValue(sb->value() + steps * sb->singleStep());
}

void Viewer::scrollSidewaysSteps(int steps) {
    QScrollBar* sb = horizontalScrollBar();
    sb->setValue(sb->value() + steps * sb->singleStep());
}

void Viewer::scrollToTop() {
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}
void Viewer::scrollToBottom() {
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}
bool Viewer::atTop() const {
    return verticalScrollBar()->value() <= verticalScrollBar()->minimum();
}
bool Viewer::atBottom() const {
    return verticalScrollBar()->value() >= verticalScrollBar()->maximum();
}
int Viewer::scrollPosition() const {
    return verticalScrollBar()->value();
}

bool Viewer::print() {
    if (m_doc.pageCount() == 0) return false;
    return printWithDialog(m_doc);
}

void Viewer::setStatus(const QString& s) {
    // Equal texts send no signal, so repeated showPage calls do not flood listeners.
    if (s == m_status) return;
    m_status = s;
    emit statusChanged(s);
}

void Viewer::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(128, 128, 128));
    if (m_page == 0) return;
    double s = pixelsPerMm();
    // Scrolling changes neither page nor scale, so it redraws from the cached picture. Comparing
    // the doubles exactly works because the same inputs give the same scale.
    if (m_cache.isNull() || m_cachePage != m_page || m_cacheScale != s) {
        m_cache = pageImage(m_doc.page(m_page), s);
        m_cachePage = m_page;
        m_cacheScale = s;
    }
    int x = kGap - horizontalScrollBar()->value();
    int vpw = viewport()->width();
    // A page narrower than the viewport is centred: 600 pixels in 800 gives x = 100.
    if (m_cache.width() + 2 * kGap < vpw) x = (vpw - m_cache.width()) / 2;
    int y = kGap - verticalScrollBar()->value();
    // The shadow is drawn first, so the page covers all but its right and bottom edges.
    p.fillRect(QRect(x + 3, y + 3, m_cache.width(), m_cache.height()), QColor(60, 60, 60));
    p.drawImage(QPoint(x, y), m_cache);
}

void Viewer::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    // The fitting modes take their scale from the viewport, so a new size changes the page's
    // pixels as well as the ranges.
    relayout();
}

}  // namespace zempo::print
