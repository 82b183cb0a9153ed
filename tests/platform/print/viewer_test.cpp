/*
 * Checks page navigation, zoom, scrolling, printing and PDF output on small documents built in
 * memory. The three-page sample feeds each test, while the print dialog is replaced by a handler,
 * so printing runs without a user and lands in a file whose pages can be counted. That handler
 * outlives a single call, so the printing test clears it after each use.
 */
#include "platform/print/viewer.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <filesystem>

#include "platform/print/printerror.h"
#include "platform/print/render.h"
#include "tests/platform/print/fixture.h"

namespace zempo::test {
namespace {

print::Document threePages() {
    print::Document doc;
    doc.title = "Três";
    for (int i = 1; i <= 3; ++i) {
        print::Page p;
        print::PageItem t;
        t.rect = QRectF(20, 20, 100, 6);
        t.text = "Página " + std::to_string(i);
        p.items.push_back(t);
        doc.pages.push_back(p);
    }
    return doc;
}

using ViewerTest = PrintTest;

TEST_F(ViewerTest, PagesAndZoom) {
    print::Viewer v;
    v.resize(800, 600);
    int pageSignals = 0;
    // Connected before the document is set, because showing page 1 already emits the signal and
    // the total below includes it.
    QObject::connect(&v, &print::Viewer::pageChanged, [&](int) { ++pageSignals; });
    v.setDocument(threePages());
    EXPECT_EQ(v.pageCount(), 3);
    EXPECT_EQ(v.absolutePageNo(), 1);
    v.nextPage();
    v.nextPage();
    v.nextPage();  // stays on the last
    EXPECT_EQ(v.absolutePageNo(), 3);
    v.gotoPage(0);
    EXPECT_EQ(v.absolutePageNo(), 1);
    v.lastPage();
    v.priorPage();
    EXPECT_EQ(v.absolutePageNo(), 2);
    EXPECT_EQ(v.status(), QStringLiteral("Página 2 de 3"));
    // One for page 1, two for the moves to 2 and 3, none for the refused third step, then one each
    // for the jumps to 1 and 3 and the step back to 2.
    EXPECT_EQ(pageSignals, 6);  // the first page shown counts too

    v.setZoomMode(print::Viewer::ZoomMode::PageWidth);
    double width = v.pixelsPerMm();
    v.setZoomMode(print::Viewer::ZoomMode::WholePage);
    EXPECT_LT(v.pixelsPerMm(), width);  // a landscape window: the height limits
    v.setZoomPercent(100);
    // At 96 dpi this is 96 / 25.4, about 3.78 pixels per millimetre, and 50 percent halves it to
    // about 1.89.
    EXPECT_NEAR(v.pixelsPerMm(), v.logicalDpiX() / 25.4, 1e-9);
    v.setZoomPercent(50);
    EXPECT_NEAR(v.pixelsPerMm(), v.logicalDpiX() / 25.4 / 2, 1e-9);

    // Scrolling within the page; a page change starts at its top.
    v.setZoomMode(print::Viewer::ZoomMode::PageWidth);
    EXPECT_TRUE(v.atTop());
    v.scrollSteps(10);
    EXPECT_EQ(v.scrollPosition(), 10 * v.scrollStep());
    v.scrollToBottom();
    EXPECT_TRUE(v.atBottom());
    // The viewer is on page 2 here, so a next page exists; on the last page the call would stay
    // put and leave the view at the bottom.
    v.nextPage();
    EXPECT_TRUE(v.atTop());
    QImage shot = v.grab().toImage();
    EXPECT_FALSE(shot.isNull());
}

TEST_F(ViewerTest, PrintsTheChosenPages) {
    std::string file = tempFile("impresso.pdf");
    int offered = 0;
    print::setPrinterDialogHandler([&](QPrinter& p, int pageCount) {
        offered = pageCount;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(file));
        p.setPrintRange(QPrinter::PageRange);
        // Both ends are included and count from 1, so pages 2 and 3 give the two pages expected in
        // the file.
        p.setFromTo(2, 3);
        return true;
    });
    print::Viewer v;
    v.setDocument(threePages());
    EXPECT_TRUE(v.print());
    // The handler holds references to this test's locals, so it must not stay installed after they
    // are gone.
    print::setPrinterDialogHandler({});
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(pdfPageCount(readFile(file)), 2);

    // A handler that returns false stands for a cancelled dialog, which print() reports as false.
    print::setPrinterDialogHandler([](QPrinter&, int) { return false; });
    EXPECT_FALSE(v.print());
    print::setPrinterDialogHandler({});
}

TEST_F(ViewerTest, PdfOutputs) {
    EXPECT_EQ(pdfPageCount(print::pdfBytes(print::Document())), 1);  // an empty document
    print::Document doc = threePages();
    doc.pages[1].size = QSizeF(297, 210);
    std::string file = tempFile("misto.pdf");
    print::writePdf(doc, file);
    EXPECT_EQ(pdfPageCount(readFile(file)), 3);
    // The folder nao is not created here, so the write has to fail with an error that names the
    // path.
    std::string bad = tempFile("nao/existe.pdf");
    try {
        print::writePdf(doc, bad);
        FAIL() << "no error";
    } catch (const print::PrintError& e) {
        EXPECT_NE(std::string(e.what()).find(bad), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(bad));
}

}  // namespace
}  // namespace zempo::test
