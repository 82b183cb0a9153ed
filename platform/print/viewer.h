#pragma once
// The report viewer: shows one page of a document at a time, zoomed to the page width, the
// whole page or a percentage (100 % is the paper's real size on screen), scrolls within the
// page, goes from page to page and prints through the printer dialog with a page range.
#include <QAbstractScrollArea>
#include <QImage>
#include <QString>

#include "platform/print/pagemodel.h"

namespace zempo::print {

class Report;

class Viewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { PageWidth, WholePage, Percent };

    explicit Viewer(QWidget* parent = nullptr, const QString& name = {});
    ~Viewer() override;

    // Lays the report out (all its pages) and shows its first page. A failure to lay it out
    // propagates; the viewer is left empty then.
    void setReport(Report* report);
    Report* report() const { return m_report; }
    void setDocument(Document doc);
    const Document& document() const { return m_doc; }
    int pageCount() const { return m_doc.pageCount(); }
    // The page shown, 1-based; 0 when the document is empty.
    int absolutePageNo() const { return m_page; }

    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    // Pages outside the document go to the nearest one.
    void gotoPage(int page);

    ZoomMode zoomMode() const { return m_zoomMode; }
    int zoomPercent() const { return m_zoomPercent; }
    void setZoomMode(ZoomMode mode);
    void setZoomPercent(int percent);
    // Screen pixels to the millimetre at the current zoom.
    double pixelsPerMm() const;

    // Vertical scrolling within the page, in steps of scrollStep() pixels.
    int scrollStep() const;
    void scrollSteps(int steps);
    // Horizontal scrolling, positive to the right.
    void scrollSidewaysSteps(int steps);
    void scrollToTop();
    void scrollToBottom();
    bool atTop() const;
    bool atBottom() const;
    int scrollPosition() const;

    // The printer dialog (page range allowed), then the chosen pages; false when cancelled.
    bool print();

    QString status() const { return m_status; }

signals:
    void pageChanged(int page);
    void statusChanged(const QString& status);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void setStatus(const QString& s);
    void showPage(int page);
    void relayout();
    QSize pagePixels() const;

    Report* m_report = nullptr;
    Document m_doc;
    int m_page = 0;
    ZoomMode m_zoomMode = ZoomMode::PageWidth;
    int m_zoomPercent = 100;
    QString m_status;
    QImage m_cache;
    int m_cachePage = 0;
    double m_cacheScale = 0;
};

}  // namespace zempo::print
