/*
 * Checks a printer that places texts by line and column and turns the same pages into a text file,
 * a PDF or a preview. compose writes a fixed two-page list, which several tests compare with a
 * stored file or a page count. The usual order is abrir, placing texts, setup to choose an output,
 * and fechar, which carries out that choice. The set-up and preview handlers are shared by all
 * printers, so tests that replace them must put them back.
 */
#include "platform/print/textprinter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <filesystem>
#include <string>

#include "platform/print/preview.h"
#include "platform/print/printerror.h"
#include "platform/print/textsetup.h"
#include "platform/print/viewer.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/platform/print/fixture.h"

namespace zempo::test {
namespace {

using print::TextOutput;
using print::TextPlacement;
using print::TextPrinter;
using print::TextStyle;

// A list of 66 lines by 80 columns in every type, with accents, overlaps, two condensed
// columns, text past the last column and out-of-order placements.
void compose(TextPrinter& tp) {
    // The page size is set before abrir() because a change applies to the next document opened,
    // not to the one in progress.
    tp.setTamanhoQteLinhas(66);
    tp.setTamanhoQteColunas(80);
    tp.setTamanhoQteLPP(6);
    tp.abrir();
    tp.impF(1, 20, "RELATORIO DE PESAGENS", TextStyle::Expanded);
    tp.imp(3, 1, "DATA......:");
    tp.imp(3, 14, "15/03/2025");
    tp.imp(3, 60, "LOTE...:");
    tp.imp(3, 70, "0012");
    tp.imp(4, 1, "FORNECEDOR:");
    tp.imp(4, 14, "José Conceição Ñandú");
    tp.imp(6, 1, std::string(40, '='));
    // The first piece fills columns 1 to 40 and this one starts at 41, so they join into one rule
    // of 80 characters without a blank between them.
    tp.imp(6, 41, std::string(40, '='));
    tp.impF(9, 1, "001  BOI GORDO           250,5 + 248,0 = 498,5", TextStyle::Condensed);
    tp.impF(9, 41, "002  VACA                210,0 + 205,5 = 415,5", TextStyle::Condensed);
    tp.imp(10, 60, "ABCDEFGHIJKLM");
    // The number's first digit falls on column 72, the last one covered by the 13 letters from
    // column 60. By the overlap rule it moves one blank past them, to column 74.
    tp.imp(10, 70, "  12");
    tp.imp(11, 30, "B");
    tp.imp(11, 1, "A");
    // 25 characters from column 75 reach column 99, past the 80 declared; a text may run over the
    // right edge without an error.
    tp.imp(12, 75, "TEXTO LONGO ALEM DA BORDA");
    tp.imp(13, 1, "OBS:\tlinha1\r\nlinha2");
    tp.imp(14, 5, "XX");
    tp.imp(14, 5, "YY");
    tp.imp(15, 10, "     ");
    tp.imp(15, 1, "");
    tp.impF(16, 1, "NEGRITO", TextStyle::Bold);
    tp.imp(16, 5, "sobre");
    tp.imp(66, 1, "ultima linha");
    tp.novapagina();
    tp.imp(1, 1, "PAGINA 2");
    tp.impF(2, 5, "ºª°€", TextStyle::Bold | TextStyle::Condensed);
    tp.imp(3, 3, "preço: R$ 1.234,56");
}

std::string expectedFile() {
    // The path is joined at compile time, so ZEMPO_TEST_DIR has to be a string literal. If the
    // file is missing the result is empty and the comparisons with composed text fail.
    QByteArray b = readFile(ZEMPO_TEST_DIR "/expected/romaneio.txt");
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

class TextPrinterTest : public PrintTest {
protected:
    void TearDown() override {
        // The handler is static and would stay for the next test. The dialog tests need it
        // cleared, since they expect setup() to show the form.
        TextPrinter::setSetupHandler({});
        PrintTest::TearDown();
    }
};

TEST_F(TextPrinterTest, TextFileIsByteExact) {
    TextPrinter tp;
    compose(tp);
    std::string file = tempFile("ROMANEIO_DE_ABATE_ACERTO_OC12LOTE_3.txt");
    ASSERT_TRUE(tp.gerarTXT(file));
    QByteArray written = readFile(file);
    EXPECT_EQ(std::string(written.constData(), static_cast<size_t>(written.size())),
              expectedFile());
    EXPECT_EQ(tp.textFile(), expectedFile());
    EXPECT_EQ(tp.pageCount(), 2);
    EXPECT_EQ(tp.pageLines(1).size(), 66u);
    EXPECT_EQ(tp.pageLines(2)[0], "PAGINA 2");
    tp.fechar();  // no set-up: nothing else happens
    EXPECT_EQ(messages.count(), 0);
}

TEST(TextLine, OverlapRule) {
    struct Case {
        const char* name;
        std::vector<TextPlacement> in;
        std::string out;
    };
    // A piece whose first visible character lands on a covered column moves one blank past the
    // covered part. "ABCD" covers 1 to 4, so "XY" asked for at 3 starts at 6. Leading blanks only
    // shift a piece, but blanks inside one count as covered: "A   B" holds columns 1 to 5. Pieces
    // go by column, and those on the same column keep the order in which they were placed.
    const Case cases[] = {
        {"apart", {{1, 1, "AB"}, {1, 5, "CD"}}, "AB  CD"},
        {"touching", {{1, 1, "AB"}, {1, 3, "CD"}}, "ABCD"},
        {"overlap pushes one blank past", {{1, 1, "ABCD"}, {1, 3, "XY"}}, "ABCD XY"},
        {"same column keeps order", {{1, 2, "AA"}, {1, 2, "BB"}}, " AA BB"},
        {"placed right to left", {{1, 10, "R"}, {1, 1, "L"}}, "L        R"},
        {"leading blanks do not cover", {{1, 1, "ABC"}, {1, 2, "  Z"}}, "ABCZ"},
        {"leading blanks over a character push", {{1, 1, "ABC"}, {1, 1, " Z"}}, "ABC Z"},
        {"inner blanks do not cover", {{1, 1, "A   B"}, {1, 2, "  Z"}}, "A   B Z"},
        {"blank text prints nothing", {{1, 1, "A"}, {1, 1, "   "}}, "A"},
        {"trailing blanks dropped", {{1, 3, "A   "}}, "  A"},
        {"accents and symbols", {{1, 1, "Ação ñ º ª € ü"}}, "Acao n o a ? u"},
        {"controls become blanks", {{1, 1, "a\tb\nc"}}, "a b c"},
        {"chain of overlaps", {{1, 1, "AAAA"}, {1, 2, "BBBB"}, {1, 3, "C"}}, "AAAA BBBB C"},
    };
    for (const Case& c : cases) EXPECT_EQ(print::composeTextLine(c.in), c.out) << c.name;
}

TEST_F(TextPrinterTest, RefusesPlacesOutsideThePage) {
    TextPrinter tp;
    EXPECT_THROW(tp.imp(1, 1, "antes de abrir"), print::PrintError);
    tp.setTamanhoQteLinhas(66);
    tp.abrir();
    EXPECT_THROW(tp.imp(0, 1, "x"), print::PrintError);
    EXPECT_THROW(tp.imp(67, 1, "x"), print::PrintError);
    EXPECT_THROW(tp.imp(1, 0, "x"), print::PrintError);
    EXPECT_NO_THROW(tp.imp(66, 200, "x"));
    EXPECT_THROW(tp.setTamanhoQteLinhas(0), print::PrintError);
    // A new size applies to the next document; the open one keeps its pages.
    tp.setTamanhoQteLinhas(60);
    EXPECT_NO_THROW(tp.imp(66, 1, "y"));
    EXPECT_EQ(tp.pageLines(1).size(), 66u);
    // Only the first character is compared because this line also holds the "x" placed at column
    // 200.
    EXPECT_EQ(tp.pageLines(1)[65].substr(0, 1), "y");
    tp.fechar();
    EXPECT_THROW(tp.novapagina(), print::PrintError);
    tp.abrir();
    EXPECT_THROW(tp.imp(61, 1, "x"), print::PrintError);
    EXPECT_EQ(tp.pageLines(1).size(), 60u);
}

TEST_F(TextPrinterTest, CloseWithoutSetupPrintsNothing) {
    int asked = 0;
    TextPrinter::setSetupHandler([&](TextPrinter&) {
        ++asked;
        // An empty optional stands for a cancelled set-up; setup() then returns false and fechar()
        // has nothing to carry out.
        return std::optional<TextOutput>();
    });
    TextPrinter tp;
    compose(tp);
    tp.fechar();
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(tp.aberto());
    EXPECT_TRUE(modal.shown().isEmpty());
    // A cancelled set-up prints nothing either.
    compose(tp);
    EXPECT_FALSE(tp.setup());
    EXPECT_EQ(asked, 1);
    tp.fechar();
    EXPECT_TRUE(modal.shown().isEmpty());
}

TEST_F(TextPrinterTest, SetupChoosesTheTextFile) {
    std::string file = tempFile("lista.txt");
    TextPrinter::setSetupHandler([&](TextPrinter&) {
        TextOutput o;
        o.kind = TextOutput::TextFile;
        o.fileName = file;
        return std::optional<TextOutput>(o);
    });
    TextPrinter tp;
    compose(tp);
    ASSERT_TRUE(tp.setup());
    EXPECT_FALSE(std::filesystem::exists(file));  // written at close
    tp.fechar();
    QByteArray b = readFile(file);
    EXPECT_EQ(std::string(b.constData(), static_cast<size_t>(b.size())), expectedFile());
    // A new document forgets the earlier choice.
    tp.abrir();
    EXPECT_FALSE(tp.output().has_value());
}

TEST_F(TextPrinterTest, SetupDialogChoosesPdf) {
    std::string file = tempFile("lista.pdf");
    modal.on("F_ConfiguraImpressao", [&](ui::Form& f) {
        auto& d = dynamic_cast<print::TextSetupDialog&>(f);
        // The index selects the output in the form's list: 2 is the PDF file, as the kind checked
        // below confirms.
        d.saida()->setItemIndex(2);
        d.arquivo()->setText(QString::fromStdString(file));
        d.ok()->click();
    });
    TextPrinter tp;
    compose(tp);
    ASSERT_TRUE(tp.setup());
    EXPECT_EQ(tp.output()->kind, TextOutput::PdfFile);
    tp.fechar();
    EXPECT_EQ(pdfPageCount(readFile(file)), 2);
}

TEST_F(TextPrinterTest, SetupDialogWantsAFileName) {
    modal.on("F_ConfiguraImpressao", [&](ui::Form& f) {
        auto& d = dynamic_cast<print::TextSetupDialog&>(f);
        d.saida()->setItemIndex(3);
        // With no file name, OK shows the message and leaves the form open. Cancelling then ends
        // the form, and setup() returns false.
        d.ok()->click();
        EXPECT_TRUE(d.isVisible());  // stays open
        d.cancela()->click();
    });
    TextPrinter tp;
    compose(tp);
    EXPECT_FALSE(tp.setup());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Informe o nome do arquivo."));
}

// The preview output hands the composed pages to the application's preview (the one every
// report shows in); without one installed it fails instead of showing nothing.
TEST_F(TextPrinterTest, PreviewHandsThePagesToTheInstalledPreview) {
    TextPrinter::setSetupHandler([](TextPrinter&) {
        TextOutput o;
        o.kind = TextOutput::Preview;
        return std::optional<TextOutput>(o);
    });
    int pages = 0;
    std::string firstPage;
    // The previous handler is kept and installed again at the end, because TearDown resets only
    // the set-up handler. The lambda refers to local variables and must not stay installed after
    // the test.
    const print::PreviewHandler before =
        print::setPreviewHandler([&](print::Document doc, const std::string&) {
            pages = doc.pageCount();
            if (pages > 0) firstPage = doc.page(1).plainText();
        });
    {
        TextPrinter tp;
        compose(tp);
        tp.setup();
        tp.fechar();
    }
    EXPECT_EQ(pages, 2);
    EXPECT_FALSE(firstPage.empty());
    print::setPreviewHandler({});
    TextPrinter tp;
    compose(tp);
    tp.setup();
    EXPECT_THROW(tp.fechar(), print::PrintError);
    print::setPreviewHandler(before);
    EXPECT_TRUE(modal.shown().isEmpty());
}

TEST_F(TextPrinterTest, FileThatCannotBeWrittenIsReported) {
    TextPrinter tp;
    compose(tp);
    // The folder does not exist and is not created. gerarTXT answers false and shows one error
    // message containing the path, instead of throwing.
    std::string file = tempFile("nao/existe/lista.txt");
    EXPECT_FALSE(tp.gerarTXT(file));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().type, ui::MessageType::Error);
    EXPECT_TRUE(messages.last().text.contains(QString::fromStdString(file)));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(TextPrinterTest, PdfFitsTheSheet) {
    TextPrinter tp;
    tp.setTamanhoQteColunas(90);
    tp.setFonteTamanhoPadrao(10);
    tp.abrir();
    tp.imp(1, 1, "A");
    tp.imp(66, 90, "Z");
    tp.impF(2, 1, "1234567890", TextStyle::Condensed);
    tp.impF(3, 1, "12345", TextStyle::Expanded);
    print::Document doc = tp.toDocument();
    ASSERT_EQ(doc.pageCount(), 1);
    const print::PageItem* z = doc.page(1).findText("Z");
    const print::PageItem* a = doc.page(1).findText("A");
    ASSERT_NE(z, nullptr);
    ASSERT_NE(a, nullptr);
    // 90 columns at 10 cpi are 9 inches: scaled into the A4 width between the margins.
    EXPECT_NEAR(z->rect.right(), 210 - 6.35, 1e-6);
    EXPECT_LE(z->rect.bottom(), 297 - 6.35);
    // The other styles are compared with the already scaled pitch: condensed is 10/17 of it, about
    // 1.29 mm, and expanded twice, about 4.38 mm.
    const double col = a->charPitch;
    EXPECT_NEAR(doc.page(1).findText("1234567890")->charPitch, col * 10 / 17, 1e-9);
    EXPECT_NEAR(doc.page(1).findText("12345")->charPitch, col * 2, 1e-9);
}

}  // namespace
}  // namespace zempo::test
