/*
 * Builds reports in code, renders them to documents in memory and compares texts, page counts and
 * positions in millimetres with figures worked out from the band heights. One set of tests shares
 * a grouped report over 60 items and changes it before rendering; the others fill a few rows, or
 * none, and set up a small report of their own. Rendering moves the cursor of the query given to
 * setDataPipeline, and hooks read the current row from that same query. The query therefore has to
 * stay alive until rendering ends.
 */
#include "platform/print/report.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <cmath>

#include "platform/db/datetime.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/print/fonts.h"
#include "platform/print/render.h"
#include "tests/platform/print/fixture.h"

namespace zempo::test {
namespace {

using print::Document;
using print::HAlign;
using print::Page;
using print::PageItem;
using print::Report;

// Page margin in millimetres. Components are placed relative to their band but printed rects are
// measured from the sheet's corner, so expected positions add it. On A4 it leaves 297 - 2 * 6.35 =
// 284.3 mm of height.
constexpr double kMargin = 6.35;

// Gives one entry per printed item of the component, and an empty vector when it printed nothing
// on the page. Comparing the whole vector checks the number and order of the texts as well as
// their content.
std::vector<std::string> textsOf(const Page& p, const std::string& component) {
    std::vector<std::string> out;
    for (const PageItem* it : p.textsOf(component)) out.push_back(it->text);
    return out;
}

// Returns the first item of the component with exactly this text, or null. Tests assert on null
// before reading a position from it.
const PageItem* itemOf(const Page& p, const std::string& component, const std::string& text) {
    for (const PageItem* it : p.textsOf(component))
        if (it->text == text) return it;
    return nullptr;
}

// Items in groups of 20; page header 20 mm, footer 10 mm, group header 7, detail 5, group
// footer 6, summary 8: groups 1 and 2 and four rows of group 3 fill page 1.
class GroupedReport : public PrintTest {
protected:
    void SetUp() override {
        fillItems(60, 20);
        // The expected group texts and the page break both depend on the rows arriving by group
        // and then by item.
        q = query(
            "select item, grupo, nome_grupo, descricao, valor, data, obs "
            "from zempo.tp_item order by grupo, item");
        r.setDataPipeline(q.get());
        // A fixed print time makes the page footer predictable: with the format dd/mm/yyyy hh:nn
        // it prints 15/03/2025 10:30, nn being the minutes.
        r.setPrintDateTime(db::toDayNumber(2025, 3, 15, 10, 30, 0));
        r.pageHeader().setHeight(20);
        r.pageHeader()
            .addLabel("ppTitulo", {0, 2, 197.3, 8}, "Relatório de Itens")
            .setFont({14, true})
            .setAlignment(HAlign::Right);
        r.pageFooter().setHeight(10);
        r.pageFooter()
            .addSystemVariable("ppEmissao", {0, 2, 60, 5}, print::SystemVariable::PrintDateTime)
            .setDisplayFormat("dd/mm/yyyy hh:nn");
        r.pageFooter()
            .addSystemVariable("ppPagina", {150, 2, 47.3, 5}, print::SystemVariable::PageNofM)
            .setAlignment(HAlign::Right);
        print::Group& g = r.addGroup("GRUPO");
        g.header().setHeight(7);
        g.header().addDBText("ppNomeGrupo", {0, 1, 80, 5}, "NOME_GRUPO");
        r.detail().setHeight(5);
        r.detail().addDBText("ppItem", {0, 0, 20, 5}, "ITEM");
        r.detail().addDBText("ppDescricao", {25, 0, 80, 5}, "DESCRICAO");
        r.detail().addDBText("ppData", {110, 0, 30, 5}, "DATA").setDisplayFormat("dd/mm/yyyy");
        r.detail()
            .addDBText("ppValor", {150, 0, 40, 5}, "VALOR")
            .setDisplayFormat("#,0.00")
            .setAlignment(HAlign::Right);
        g.footer().setHeight(6);
        // A plain field in the group footer shows the last row of the group that ended: 20 for
        // group 1, not 21 from the row that starts group 2.
        g.footer().addDBText("ppUltimo", {0, 0, 20, 5}, "ITEM");
        g.footer().addDBCalc("ppQtdGrupo", {80, 0, 15, 5}, "ITEM", print::DBCalc::Count);
        g.footer().addLabel("ppLTotal", {100, 0, 45, 5}, "Total do grupo:");
        // This sum covers one group, while the same calculation in the summary band covers all
        // rows: 315 + 915 + 1515 = 2745.
        g.footer()
            .addDBCalc("ppTotalGrupo", {150, 0, 40, 5}, "VALOR")
            .setDisplayFormat("#,0.00")
            .setAlignment(HAlign::Right);
        r.summary().setHeight(8);
        r.summary().addLabel("ppLGeral", {100, 1, 45, 5}, "Total geral:");
        r.summary()
            .addDBCalc("ppTotalGeral", {150, 1, 40, 5}, "VALOR")
            .setDisplayFormat("#,0.00")
            .setAlignment(HAlign::Right);
    }
    // Declared before r, so it is destroyed after the report that was given a plain pointer to it.
    // The session belongs to the base class and outlives both.
    std::unique_ptr<db::Query> q;
    Report r{"ppRelatorio"};
};

TEST_F(GroupedReport, TwoPagesWithGroupTotalsAndPageNumbers) {
    // Moves the cursor off the first row, so that the check at the end can tell a restored
    // position from a mere rewind to row 1.
    q->setRecNo(5);
    Document doc = r.render();
    // The body has 284.3 - 20 - 10 = 254.3 mm per page. Groups 1 and 2 take 2 * (7 + 100 + 6) =
    // 226 and the header of group 3 takes 7. The 21.3 mm left hold four rows of 5 mm, so 16 rows,
    // the last group footer and the summary go to page 2.
    ASSERT_EQ(doc.pageCount(), 2);
    const Page& p1 = doc.page(1);
    const Page& p2 = doc.page(2);

    for (const Page* p : {&p1, &p2}) {
        const PageItem* t = p->findText("Relatório de Itens");
        ASSERT_NE(t, nullptr);
        EXPECT_DOUBLE_EQ(t->rect.top(), kMargin + 2);
        EXPECT_EQ(t->align, HAlign::Right);
        EXPECT_EQ(textsOf(*p, "ppEmissao"), std::vector<std::string>{"15/03/2025 10:30"});
    }
    // The total is known only once the last page has been laid out, so page 1 saying "de 2" shows
    // that the number is filled in afterwards.
    const PageItem* n1 = p1.findText("Página 1 de 2");
    const PageItem* n2 = p2.findText("Página 2 de 2");
    ASSERT_NE(n1, nullptr);
    ASSERT_NE(n2, nullptr);
    EXPECT_DOUBLE_EQ(n1->rect.top(), 297 - kMargin - 10 + 2);  // the footer sits at the bottom

    // Page 1: groups 1 and 2 whole, group 3 up to item 44; item 45 opens page 2 under its
    // header.
    EXPECT_EQ(textsOf(p1, "ppNomeGrupo"),
              (std::vector<std::string>{"GRUPO 1", "GRUPO 2", "GRUPO 3"}));
    EXPECT_NE(itemOf(p1, "ppItem", "44"), nullptr);
    EXPECT_EQ(itemOf(p1, "ppItem", "45"), nullptr);
    const PageItem* first2 = itemOf(p2, "ppItem", "45");
    ASSERT_NE(first2, nullptr);
    EXPECT_DOUBLE_EQ(first2->rect.top(), kMargin + 20);
    // The group header is not repeated when group 3 continues, which is why item 45 stands
    // directly under the page header.
    EXPECT_EQ(textsOf(p2, "ppNomeGrupo").size(), 0u);
    EXPECT_EQ(textsOf(p1, "ppItem").size(), 44u);
    EXPECT_EQ(textsOf(p2, "ppItem").size(), 16u);

    // Group footers: totals and counts of their own group, and the last record's fields.
    EXPECT_EQ(textsOf(p1, "ppTotalGrupo"), (std::vector<std::string>{"315,00", "915,00"}));
    // Group 3 starts on page 1 but its total prints here and includes the rows of both pages: 1.5
    // * (41 + ... + 60) = 1.5 * 1010 = 1515.
    EXPECT_EQ(textsOf(p2, "ppTotalGrupo"), std::vector<std::string>{"1.515,00"});
    EXPECT_EQ(textsOf(p1, "ppQtdGrupo"), (std::vector<std::string>{"20", "20"}));
    EXPECT_EQ(textsOf(p1, "ppUltimo"), (std::vector<std::string>{"20", "40"}));
    EXPECT_EQ(textsOf(p2, "ppUltimo"), std::vector<std::string>{"60"});
    const PageItem* total = itemOf(p2, "ppTotalGeral", "2.745,00");
    ASSERT_NE(total, nullptr);
    // 16 rows, the group footer, then the summary.
    EXPECT_NEAR(total->rect.top(), kMargin + 20 + 16 * 5 + 6 + 1, 1e-9);

    // Formats and positions of one detail line.
    const PageItem* v = itemOf(p1, "ppValor", "15,00");  // item 10
    ASSERT_NE(v, nullptr);
    EXPECT_DOUBLE_EQ(v->rect.left(), kMargin + 150);
    EXPECT_EQ(v->align, HAlign::Right);
    EXPECT_NE(itemOf(p1, "ppData", db::formatDateTime("dd/mm/yyyy", 45010)), nullptr);

    // Nothing is printed into the footer's space.
    for (const Page* p : {&p1, &p2}) {
        for (const PageItem& it : p->items) {
            // Everything outside the page footer has to end at or above 297 - 6.35 - 10 = 280.65
            // mm. The two footer components are left out by name, and 1e-9 absorbs rounding in the
            // added heights.
            if (it.name != "ppPagina" && it.name != "ppEmissao") {
                EXPECT_LE(it.rect.bottom(), 297 - kMargin - 10 + 1e-9) << it.name << " " << it.text;
            }
        }
    }

    // The cursor is back where it was.
    EXPECT_EQ(q->recNo(), 5);
}

TEST_F(GroupedReport, PdfHasTwoPages) {
    std::string file = tempFile("relatorio.pdf");
    EXPECT_EQ(r.writePdf(file), file);
    QByteArray bytes = readFile(file);
    ASSERT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_EQ(pdfPageCount(bytes), 2);
    // The same report object has already been written to a file. Asking it for bytes and then for
    // a blob must give two pages again, so one output may not use up the report or its data.
    EXPECT_EQ(pdfPageCount(r.pdfBytes()), 2);
    db::Blob blob = r.pdfBlob();
    EXPECT_EQ(pdfPageCount(QByteArray(reinterpret_cast<const char*>(blob.data()),
                                      static_cast<qsizetype>(blob.size()))),
              2);
}

TEST_F(GroupedReport, DevicePdfFileWritesTheFileName) {
    std::string file = tempFile("device.pdf");
    r.setDeviceType(Report::Device::PdfFile);
    r.setTextFileName(file);
    // Device, file name and dialog are all set before print(), which takes no arguments. With the
    // dialog off, the test needs no modal responder.
    r.setShowPrintDialog(false);
    r.print();
    EXPECT_EQ(pdfPageCount(readFile(file)), 2);
}

TEST_F(GroupedReport, GroupsOnNewPages) {
    r.group(0).setNewPage(true);
    Document doc = r.render();
    // A group needs 7 + 100 + 6 = 113 mm, so all three would not fit on one page but each fits on
    // its own. Three pages also means that no blank page comes before group 1 and that the 8 mm
    // summary still fits under group 3.
    ASSERT_EQ(doc.pageCount(), 3);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(textsOf(doc.page(p), "ppNomeGrupo"),
                  std::vector<std::string>{"GRUPO " + std::to_string(p)});
        EXPECT_NE(doc.page(p).findText("Página " + std::to_string(p) + " de 3"), nullptr);
    }
}

TEST_F(GroupedReport, HooksSetTextsAndVisibility) {
    int headers = 0, details = 0, reportHooks = 0;
    // The label starts without a text; the detail hook below supplies one for each row. The
    // reference is kept so that the hook can reach it.
    auto& mark = r.detail().addLabel("ppPar", {120, 0, 20, 5});
    r.beforePrint = [&](Report&) { ++reportHooks; };
    r.pageHeader().beforePrint = [&](print::Band&) { ++headers; };
    r.detail().beforePrint = [&](print::Band&) {
        ++details;
        // While the detail hook runs, the query stands on the row about to be printed, so the hook
        // can decide from its fields.
        int item = static_cast<int>(q->fieldByName("ITEM").asInteger());
        mark.setText(item % 2 ? "ímpar" : "par");
        // Items 3, 6, 9 ... hide their value.
        r.component("ppValor").setVisible(item % 3 != 0);
    };
    Document doc = r.render();
    EXPECT_EQ(reportHooks, 1);
    EXPECT_EQ(headers, doc.pageCount());
    EXPECT_EQ(details, 60);
    EXPECT_NE(itemOf(doc.page(1), "ppPar", "ímpar"), nullptr);
    // Index 1 is the second row, item 2. Its "par" shows that a text set in the hook goes into
    // that row's own band and does not linger from the row before.
    EXPECT_EQ(textsOf(doc.page(1), "ppPar")[1], "par");
    // Item 3 (value 4,50) is hidden, item 4 (6,00) shown.
    EXPECT_EQ(itemOf(doc.page(1), "ppValor", "4,50"), nullptr);
    EXPECT_NE(itemOf(doc.page(1), "ppValor", "6,00"), nullptr);
}

TEST_F(GroupedReport, HiddenBandTakesNoSpace) {
    r.group(0).header().setVisible(false);
    Document doc = r.render();
    const PageItem* first = itemOf(doc.page(1), "ppItem", "1");
    ASSERT_NE(first, nullptr);
    // The first row moves up into the 7 mm of the hidden header: its top is 6.35 + 20 = 26.35 and
    // not 33.35.
    EXPECT_DOUBLE_EQ(first->rect.top(), kMargin + 20);
    EXPECT_TRUE(textsOf(doc.page(1), "ppNomeGrupo").empty());
}

TEST_F(GroupedReport, LandscapeTurnsThePage) {
    r.setOrientation(print::Orientation::Landscape);
    // The margins stay the same when the page turns, so the width becomes 297 - 12.7 = 284.3 mm.
    EXPECT_DOUBLE_EQ(r.printableWidth(), 297 - 2 * kMargin);
    Document doc = r.render();
    EXPECT_EQ(doc.page(1).size, QSizeF(297, 210));
    // The shorter page changes how many pages there are, so the search leaves the total out of the
    // text.
    const PageItem* n = doc.page(1).findTextContaining("Página 1 de");
    ASSERT_NE(n, nullptr);
    // The footer follows the new page height: 210 - 6.35 - 10 + 2 = 195.65 mm.
    EXPECT_DOUBLE_EQ(n->rect.top(), 210 - kMargin - 10 + 2);
}

TEST_F(GroupedReport, ComponentsByName) {
    // component() throws both for an unknown name and for a name of another type, whereas
    // findComponent() answers an unknown name with null. Use the latter where a component may be
    // absent.
    EXPECT_EQ(r.component<print::DBCalc>("ppTotalGrupo").name(), "ppTotalGrupo");
    EXPECT_THROW(r.component<print::Label>("ppTotalGrupo"), print::PrintError);
    EXPECT_THROW(r.component("semNome"), print::PrintError);
    EXPECT_EQ(r.findComponent("semNome"), nullptr);
}

TEST_F(PrintTest, EmptyDataPrintsTheFrame) {
    auto q = query("select item, valor from zempo.tp_item");
    Report r;
    r.setDataPipeline(q.get());
    r.pageHeader().setHeight(10);
    r.pageHeader().addLabel("ppTitulo", {0, 0, 100, 5}, "Título");
    r.detail().setHeight(5);
    r.detail().addDBText("ppItem", {0, 0, 20, 5}, "ITEM");
    r.summary().setHeight(5);
    r.summary().addDBCalc("ppTotal", {0, 0, 20, 5}, "VALOR").setDisplayFormat("0.00");
    r.pageFooter().setHeight(5);
    r.pageFooter().addSystemVariable("ppPag", {0, 0, 20, 5}, print::SystemVariable::PageNumber);
    Document doc = r.render();
    // With no rows the page header, summary and page footer still print once, and the detail band
    // does not. The sum over nothing prints as 0,00, not as an empty text.
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_NE(doc.page(1).findText("Título"), nullptr);
    EXPECT_NE(doc.page(1).findText("0,00"), nullptr);
    // This is the page number; no row exists whose item number could match instead.
    EXPECT_NE(doc.page(1).findText("1"), nullptr);
    EXPECT_TRUE(doc.page(1).textsOf("ppItem").empty());

    Report none;  // no dataset at all
    none.pageHeader().setHeight(10);
    none.pageHeader().addLabel("x", {0, 0, 10, 5}, "só o cabeçalho");
    EXPECT_NE(none.render().page(1).findText("só o cabeçalho"), nullptr);
}

TEST_F(PrintTest, UnknownFieldNamesTheField) {
    fillItems(2, 2);
    auto q = query("select item from zempo.tp_item");
    Report r;
    r.setDataPipeline(q.get());
    r.detail().setHeight(5);
    // Adding the component accepts the unknown name, and the error comes from render(). This line
    // stands outside the try block, so an error thrown here would fail the test.
    r.detail().addDBText("ppX", {0, 0, 20, 5}, "NAO_EXISTE");
    try {
        r.render();
        // Reached only when render() returns normally. FAIL() also leaves the test, so the cursor
        // check below is skipped in that case.
        FAIL() << "no error";
    } catch (const print::PrintError& e) {
        EXPECT_NE(std::string(e.what()).find("NAO_EXISTE"), std::string::npos);
    }
    EXPECT_EQ(q->recNo(), 1);  // the cursor went back also after the failure
}

TEST_F(PrintTest, DisplayFormatsAndNulls) {
    fillItems(1, 1);
    session().execute("update zempo.tp_item set valor = 1234.5, descricao = null");
    auto q = query("select item, valor, data, descricao from zempo.tp_item");
    Report r;
    r.setDataPipeline(q.get());
    r.detail().setHeight(5);
    // In the pattern the comma stands for thousands grouping and the point for decimals, while the
    // output uses the Brazilian signs: 1234.5 prints as 1.234,50. In the next format, the quoted
    // part is copied as it is.
    r.detail().addDBText("a", {0, 0, 20, 5}, "VALOR").setDisplayFormat("##,###,##0.00");
    r.detail().addDBText("b", {20, 0, 20, 5}, "VALOR").setDisplayFormat("\"R$ \",0.00");
    r.detail().addDBText("c", {40, 0, 20, 5}, "DATA").setDisplayFormat("dd/mm/yyyy");
    r.detail().addDBText("d", {60, 0, 20, 5}, "DESCRICAO");
    r.detail().addDBText("e", {80, 0, 20, 5}, "VALOR");
    // Only component "e" has no format of its own and falls back to this one, which has one
    // decimal and no grouping. Component "a" shows the same field, and its own format wins.
    q->fieldByName("VALOR").setDisplayFormat("0.0");
    Document doc = r.render();
    const Page& p = doc.page(1);
    EXPECT_EQ(textsOf(p, "a"), std::vector<std::string>{"1.234,50"});
    EXPECT_EQ(textsOf(p, "b"), std::vector<std::string>{"R$ 1.234,50"});
    EXPECT_EQ(textsOf(p, "c"), std::vector<std::string>{db::formatDateTime("dd/mm/yyyy", 45001)});
    // A null field still leaves an item on the page, with an empty text, so the vector has one
    // entry rather than none.
    EXPECT_EQ(textsOf(p, "d"), std::vector<std::string>{""});
    EXPECT_EQ(textsOf(p, "e"), std::vector<std::string>{"1234,5"});  // the field's own format
}

// A field's text wider than its box is cut to whole characters that fit with an ellipsis after
// them, so it never runs over the field beside it and the reader sees that it was cut; numbers
// and dates print whole, a text that fits as it is.
TEST_F(PrintTest, FieldTextIsCutToItsWidth) {
    fillItems(1, 1);
    session().execute(
        "update zempo.tp_item set valor = 1234567.5, descricao = 'Agropecuária Vale do Araguaia "
        "S/A'");
    auto q = query("select item, valor, data, descricao from zempo.tp_item");
    // nome doubles as the component's name and is used below to find what it printed, so it must
    // differ between cases. largura is the width of the box in millimetres.
    struct Caso {
        const char* nome;
        const char* campo;
        double largura;
        bool inteiro;  // the whole text prints
    };
    const Caso casos[] = {
        {"texto cortado", "DESCRICAO", 30, false},
        {"texto estreito", "DESCRICAO", 3, false},
        {"texto que cabe", "DESCRICAO", 90, true},
        {"número", "VALOR", 4, true},
        {"data", "DATA", 4, true},
    };
    Report r;
    r.setDataPipeline(q.get());
    r.detail().setHeight(5);
    double x = 0;
    for (const Caso& c : casos) {
        auto& t = r.detail().addDBText(c.nome, {x, 0, c.largura, 5}, c.campo);
        if (std::string(c.campo) == "VALOR") t.setDisplayFormat("#,##0.00");
        // Boxes are placed side by side with no gap; together they take 30 + 3 + 90 + 4 + 4 = 131
        // mm.
        x += c.largura;
    }
    const Document doc = r.render();
    const Page& p = doc.page(1);
    const std::string nome = "Agropecuária Vale do Araguaia S/A";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto itens = p.textsOf(c.nome);
        ASSERT_EQ(itens.size(), 1u);
        const PageItem& it = *itens[0];
        // Measured with the font recorded on the printed item, so the width compared with the box
        // is that of the text as it was laid out.
        const double tinta = print::measureFor(it.font).width(it.text);
        if (c.inteiro) {
            EXPECT_TRUE(it.text == nome || std::string(c.campo) != "DESCRICAO") << it.text;
            EXPECT_FALSE(it.text.empty());
            continue;
        }
        EXPECT_LE(tinta, it.rect.width() + 1e-9);
        const QString reticencias(QChar(0x2026));
        const QString impresso = QString::fromStdString(it.text);
        // An empty text is accepted only if the ellipsis alone is wider than the box, which may
        // happen in the 3 mm case.
        if (impresso.isEmpty()) {
            // Not even the ellipsis fits.
            EXPECT_GT(print::measureFor(it.font).width(reticencias.toStdString()), it.rect.width());
            continue;
        }
        ASSERT_TRUE(impresso.endsWith(reticencias)) << it.text;
        const QString parte = impresso.chopped(1);
        // The ellipsis is one QChar, so chopped(1) removes just that. The comparison runs on UTF-8
        // bytes because nome is a std::string in which "á" takes two; a cut inside a character
        // would not match.
        EXPECT_EQ(nome.compare(0, size_t(parte.toUtf8().size()), parte.toStdString()), 0)
            << it.text;
        EXPECT_FALSE(parte.endsWith(' ')) << it.text;
        // No character is left that would still fit before the ellipsis (blanks before the
        // cut are dropped, so the next letter counts).
        const QString todo = QString::fromStdString(nome);
        // Looks for the next character that is not a blank. If "Agropecuária…" was printed, the
        // blank after it is skipped and "Agropecuária V…" has to be too wide; testing the blank
        // alone would not show that a letter was dropped needlessly.
        qsizetype seguinte = parte.size();
        while (seguinte < todo.size() && todo[seguinte] == ' ') ++seguinte;
        ASSERT_LT(seguinte, todo.size());
        EXPECT_GT(
            print::measureFor(it.font).width((todo.left(seguinte + 1) + reticencias).toStdString()),
            it.rect.width());
    }
    EXPECT_EQ(p.textsOf("número")[0]->text, "1.234.567,50");
    EXPECT_EQ(p.textsOf("data")[0]->text, q->fieldByName("DATA").displayText());
}

// A memo that grows pushes what lies below it down and makes its band taller; a memo longer
// than a page continues on the next page line by line.
TEST_F(PrintTest, GrowingMemoShiftsAndSplits) {
    fillItems(3, 3);
    std::string longText;
    for (int i = 1; i <= 120; ++i) longText += "linha " + std::to_string(i) + "\n";
    // Drops the last line break, which would otherwise end the memo with an empty 121st line.
    longText.pop_back();
    session().execute("update zempo.tp_item set obs = 'curta' where item = 1");
    session().execute("update zempo.tp_item set obs = :t where item = 2", {{"t", longText}});
    session().execute(
        "update zempo.tp_item set obs = 'um dois tres quatro cinco seis sete oito "
        "nove dez onze doze treze' where item = 3");
    auto q = query("select item, obs from zempo.tp_item order by item");
    Report r;
    r.setDataPipeline(q.get());
    r.detail().setHeight(12);
    r.detail().addDBText("ppItem", {0, 0, 10, 5}, "ITEM");
    // The memo ends at 5 mm and "abaixo" starts at 6, so the label must keep a gap of 1 mm below
    // the memo however far the memo grows. "ao lado" starts at the memo's top and so does not lie
    // below it.
    r.detail().addDBMemo("ppObs", {20, 0, 40, 5}, "OBS");
    r.detail().addLabel("ppAbaixo", {20, 6, 40, 5}, "abaixo");
    r.detail().addLabel("ppAoLado", {70, 0, 20, 5}, "ao lado");
    Document doc = r.render();
    ASSERT_GE(doc.pageCount(), 2);

    // Item 1: one line, nothing moves; item 2 starts 12 mm lower.
    const Page& p1 = doc.page(1);
    const PageItem* below1 = p1.textsOf("ppAbaixo").front();
    EXPECT_DOUBLE_EQ(below1->rect.top(), kMargin + 6);
    const PageItem* item2 = itemOf(p1, "ppItem", "2");
    ASSERT_NE(item2, nullptr);
    EXPECT_DOUBLE_EQ(item2->rect.top(), kMargin + 12);

    // Item 2's 120 lines run over pages in order, none below the page's bottom edge.
    std::vector<std::string> lines;
    // Each printed memo line is an item of its own. Collecting those starting with "linha " across
    // all pages gives item 2's lines in print order and leaves out the memos of items 1 and 3.
    for (const Page& p : doc.pages) {
        for (const PageItem* it : p.textsOf("ppObs")) {
            EXPECT_LE(it->rect.bottom(), 297 - kMargin + 1e-9);
            if (it->text.rfind("linha ", 0) == 0) lines.push_back(it->text);
        }
    }
    ASSERT_EQ(lines.size(), 120u);
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(lines[static_cast<size_t>(i)], "linha " + std::to_string(i + 1));
    // "ao lado" stays on item 2's first line; "abaixo" follows the memo's last line.
    const Page& last = doc.pages.back();
    const PageItem* lastLine = last.findText("linha 120");
    ASSERT_NE(lastLine, nullptr);
    const PageItem* belowLast = nullptr;
    for (const PageItem* it : last.textsOf("ppAbaixo"))
        if (it->rect.top() > lastLine->rect.top() - 1e-9 &&
            (!belowLast || it->rect.top() < belowLast->rect.top()))
            belowLast = it;
    ASSERT_NE(belowLast, nullptr);
    EXPECT_NEAR(belowLast->rect.top(), lastLine->rect.bottom() + 1, 1e-6);

    // Item 3: the wrapped memo fits the width.
    bool found3 = false;
    for (const Page& p : doc.pages)
        for (const PageItem* it : p.textsOf("ppObs"))
            if (it->text.rfind("um dois", 0) == 0) {
                found3 = true;
                // The whole sentence is too wide for 40 mm, so the item starting with "um dois"
                // must hold just the first part of it.
                EXPECT_NE(it->text,
                          "um dois tres quatro cinco seis sete oito nove dez onze doze treze");
            }
    EXPECT_TRUE(found3);
}

TEST_F(PrintTest, SubReportPrintsEachMastersRows) {
    session().execute("insert into zempo.tp_fornecedor values (1, 'FAZENDA BOA VISTA')");
    session().execute("insert into zempo.tp_fornecedor values (2, 'SITIO SANTA RITA')");
    session().execute("insert into zempo.tp_fornecedor values (3, 'SEM PEDIDOS')");
    session().execute("insert into zempo.tp_pedido values (10, 1, 100)");
    session().execute("insert into zempo.tp_pedido values (11, 1, 200)");
    session().execute("insert into zempo.tp_pedido values (12, 2, 50)");
    auto master = query("select codigo, nome from zempo.tp_fornecedor order by codigo");
    // Left closed here because its parameter depends on the supplier being printed; the detail
    // hook opens it.
    db::Query pedidos(session(), "Q_Pedidos");
    pedidos.sql().setText(
        "select id, valor from zempo.tp_pedido where codigo_fornecedor = :codigo order by id");
    Report r;
    r.setDataPipeline(master.get());
    r.detail().setHeight(12);
    r.detail().addDBText("ppNome", {0, 0, 60, 5}, "NOME");
    print::SubReport& sub = r.detail().addSubReport("ppSub", {10, 6, 100, 5});
    r.detail().addLabel("ppFim", {0, 7, 10, 4}, "fim");
    sub.report().setDataPipeline(&pedidos);
    sub.report().detail().setHeight(5);
    sub.report().detail().addDBText("ppPedido", {0, 0, 20, 5}, "ID");
    sub.report().summary().setHeight(5);
    sub.report().summary().addDBCalc("ppSoma", {20, 0, 20, 5}, "VALOR").setDisplayFormat("0.00");
    // Runs before the band prints, so the subreport finds the orders of the current supplier. The
    // query is closed before the parameter changes and reopened afterwards; without that, the next
    // supplier would show the rows of the one before.
    r.detail().beforePrint = [&](print::Band&) {
        pedidos.close();
        pedidos.paramByName("codigo").setAsInteger(master->fieldByName("CODIGO").asInteger());
        pedidos.open();
    };
    Document doc = r.render();
    const Page& p = doc.page(1);
    EXPECT_EQ(textsOf(p, "ppPedido"), (std::vector<std::string>{"10", "11", "12"}));
    // The sum starts again for each supplier. Supplier 3 has no orders, yet its subreport still
    // prints the summary, with 0,00.
    EXPECT_EQ(textsOf(p, "ppSoma"), (std::vector<std::string>{"300,00", "50,00", "0,00"}));
    // Supplier 1: two orders (10 mm) and the summary in place of the 5 mm design height.
    const PageItem* o10 = itemOf(p, "ppPedido", "10");
    ASSERT_NE(o10, nullptr);
    EXPECT_DOUBLE_EQ(o10->rect.left(), kMargin + 10);
    EXPECT_DOUBLE_EQ(o10->rect.top(), kMargin + 6);
    const PageItem* second = itemOf(p, "ppNome", "SITIO SANTA RITA");
    ASSERT_NE(second, nullptr);
    // The subreport took 2 * 5 + 5 = 15 mm where 5 were planned. The 12 mm band becomes 22,
    // keeping the 1 mm below the subreport, and the next supplier starts at 6.35 + 22 = 28.35.
    EXPECT_DOUBLE_EQ(second->rect.top(), kMargin + 6 + 15 + 1);  // band grew by 10
}

TEST_F(PrintTest, ImagesAndShapes) {
    Report r;
    r.pageHeader().setHeight(30);
    print::Image& logo = r.pageHeader().addImage("ppLogo", {0, 0, 40, 20});
    // Bytes that are no image are refused through the return value, without an exception, and the
    // component stays empty.
    EXPECT_FALSE(logo.loadFromData(db::Blob{'n', 'o', 'p', 'e'}));
    EXPECT_FALSE(logo.hasImage());
    QImage img(40, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    // Without stretching, the picture is scaled by one factor, the smaller of 40 / 40 and 20 / 10.
    // It stays 40 x 10, and the free 10 mm of height are split into 5 above and 5 below.
    logo.setImage(img).setStretch(false);
    r.pageHeader().addLine("ppLinha", {0, 25, 197, 0});
    r.pageHeader().addCheckBox("ppAbertos", {50, 0, 30, 4}, "Abertos").setChecked(true);
    r.pageHeader().addCheckBox("ppVencidos", {90, 0, 30, 4}, "Vencidos");
    Document doc = r.render();
    const Page& p = doc.page(1);
    const PageItem* im = nullptr;
    for (const PageItem& it : p.items)
        if (it.kind == PageItem::Kind::Image) im = &it;
    ASSERT_NE(im, nullptr);
    // Kept in proportion (4:1) and centred in the 40 x 20 box.
    EXPECT_DOUBLE_EQ(im->rect.width(), 40);
    EXPECT_DOUBLE_EQ(im->rect.height(), 10);
    EXPECT_DOUBLE_EQ(im->rect.top(), kMargin + 5);
    // A checked box prints its mark as a separate item before the caption, both under the
    // component's name; an unchecked one gives only the caption.
    EXPECT_EQ(textsOf(p, "ppAbertos"), (std::vector<std::string>{"X", "Abertos"}));
    EXPECT_EQ(textsOf(p, "ppVencidos"), std::vector<std::string>{"Vencidos"});
    // Renders the report a second time, so this also checks that a report without a dataset can be
    // rendered again.
    EXPECT_EQ(pdfPageCount(print::pdfBytes(r.render())), 1);
}

}  // namespace
}  // namespace zempo::test
