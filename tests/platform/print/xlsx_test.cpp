#include "platform/print/xlsx.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <string>

#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/print/desktop.h"
#include "platform/print/printerror.h"
#include "platform/ui/datagrid.h"
#include "tests/platform/print/fixture.h"
#include "tests/support/locale.h"
#include "tests/support/xlsxread.h"
#include "tests/support/zipread.h"

namespace zempo::test {
namespace {

// The value of attribute name in the element text (empty when absent).
std::string attribute(const std::string& element, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const size_t at = element.find(key);
    if (at == std::string::npos) return {};
    const size_t from = at + key.size();
    return element.substr(from, element.find('"', from) - from);
}

// The number format a cell shows its value with: the format code of its style (the built-in
// codes by their numbers), or "" for the general format.
std::string numberFormatOf(const std::string& file, const std::string& cellXml) {
    const std::string styles = zipMember(file, "xl/styles.xml");
    const std::string s = attribute(cellXml, "s");
    if (s.empty()) return {};
    size_t xfs = styles.find("<cellXfs");
    size_t at = styles.find("<xf ", xfs);
    for (int i = 0; i < std::stoi(s) && at != std::string::npos; ++i)
        at = styles.find("<xf ", at + 1);
    if (at == std::string::npos) return "?";
    const std::string id = attribute(styles.substr(at, styles.find('>', at) - at), "numFmtId");
    if (id == "0" || id.empty()) return {};
    if (id == "2") return "0.00";
    if (id == "3") return "#,##0";
    if (id == "4") return "#,##0.00";
    const size_t fmt = styles.find("<numFmt numFmtId=\"" + id + "\"");
    if (fmt == std::string::npos) return "?" + id;
    return attribute(styles.substr(fmt, styles.find('>', fmt) - fmt), "formatCode");
}

// The width of column number n (from 1) in a sheet's XML; 0 when it has none.
double widthOf(const std::string& sheet, int n) {
    QRegularExpression col(QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"([0-9.]+)\"").arg(n));
    auto m = col.match(QString::fromStdString(sheet));
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

// The cell element of a reference ("B2") in a sheet's XML; empty when the cell is absent.
std::string cell(const std::string& sheet, const std::string& ref) {
    std::string open = "<c r=\"" + ref + "\"";
    size_t at = sheet.find(open);
    if (at == std::string::npos) return {};
    size_t end = sheet.find("</c>", at);
    size_t selfClose = sheet.find("/>", at);
    if (selfClose < end && sheet.find('>', at) == selfClose + 1) end = selfClose;
    return sheet.substr(at, end - at);
}

class XlsxTest : public PrintTest {
protected:
    void SetUp() override {
        fillItems(3, 3);
        session().execute(
            "update zempo.tp_item set descricao = 'Descrição bem comprida' where item = 1");
        session().execute("update zempo.tp_item set valor = null where item = 3");
        q = query("select item, descricao, valor, data from zempo.tp_item order by item");
        q->setRecNo(2);
    }
    std::unique_ptr<db::Query> q;
};

TEST_F(XlsxTest, TypedExportWritesTypedCells) {
    std::string file = tempFile("planilha.xlsx");
    print::exportQueryTyped(*q, file);
    EXPECT_EQ(q->recNo(), 2);  // the cursor did not move
    std::string wb = zipMember(file, "xl/workbook.xml");
    EXPECT_NE(wb.find("name=\"Relatório\""), std::string::npos);
    EXPECT_EQ(wb.find("<sheet name", wb.find("<sheet name") + 1), std::string::npos)
        << "one sheet only";
    std::string s = zipMember(file, "xl/worksheets/sheet1.xml");
    // Texts stand in their cells (the rows are written out one by one).
    const std::string& strings = s;
    EXPECT_NE(strings.find("DESCRICAO"), std::string::npos);
    EXPECT_NE(strings.find("Descrição bem comprida"), std::string::npos);
    EXPECT_NE(cell(s, "A1").find("t=\"inlineStr\""), std::string::npos);  // names as text
    EXPECT_EQ(cell(s, "A2"), "<c r=\"A2\"><v>1</v>");                     // integer
    EXPECT_NE(cell(s, "B2").find("t=\"inlineStr\""), std::string::npos);  // text
    // Money (NUMBER(15,2)): the number itself, shown with two decimals.
    EXPECT_NE(cell(s, "C3").find("<v>3</v>"), std::string::npos);  // 2 * 1.5
    EXPECT_NE(cell(s, "C2").find("<v>1.5</v>"), std::string::npos);
    EXPECT_EQ(cell(s, "C4"), "");  // null: no cell
    std::string d = cell(s, "D2");
    EXPECT_NE(d.find(" s=\""), std::string::npos);  // a date format
    EXPECT_NE(d.find("<v>45001</v>"), std::string::npos);
}

// The spreadsheet library prints the sheet's numbers (values, column widths, margins) with the
// C library: under a Brazilian desktop's locale it wrote "1,5", which the spreadsheet programs
// refuse as a broken file.
TEST_F(XlsxTest, TypedExportWritesItsNumbersWithAPointUnderTheBrazilianLocale) {
    const ScopedLocale brasil;
    ASSERT_TRUE(brasil.active());
    std::string file = tempFile("planilha.xlsx");
    print::exportQueryTyped(*q, file);
    const std::string s = zipMember(file, "xl/worksheets/sheet1.xml");
    EXPECT_NE(cell(s, "C2").find("<v>1.5</v>"), std::string::npos) << cell(s, "C2");
    EXPECT_EQ(s.find(','), std::string::npos) << s;
    EXPECT_GT(widthOf(s, 2), 0);
}

TEST_F(XlsxTest, TypedExportReadsAsTheGridShowsIt) {
    // Money, a rate with its own display format, a count, a date and a long text.
    session().execute("update zempo.tp_item set valor = 1234567.5 where item = 2");
    auto r = query(
        "select item, descricao, valor, valor / 7 taxa, data, nome_grupo from zempo.tp_item "
        "order by item");
    r->fieldByName("TAXA").setDisplayFormat("0.0000");
    const print::ColumnTitles titulos{
        {"item", "Código"}, {"VALOR", "Valor (R$)"}, {"DATA", "Data de Abate"}};
    std::string file = tempFile("grade.xlsx");
    print::exportQueryTyped(*r, file, "Relatório", titulos);
    const std::string s = zipMember(file, "xl/worksheets/sheet1.xml");
    const std::string& strings = s;  // texts stand in their cells

    // Titles: the grid's captions where it has them, else the field's name.
    for (const char* t :
         {"Código", "Valor (R$)", "Data de Abate", "DESCRICAO", "TAXA", "NOME_GRUPO"}) {
        EXPECT_NE(strings.find(std::string(">") + t + "<"), std::string::npos) << t;
    }
    EXPECT_EQ(strings.find(">ITEM<"), std::string::npos);
    EXPECT_EQ(strings.find(">VALOR<"), std::string::npos);

    struct Formato {
        const char* ref;
        const char* valor;
        const char* formato;
    } formatos[] = {
        {"A3", "2", ""},                  // a whole number as it is
        {"C3", "1234567.5", "#,##0.00"},  // money
        {"C2", "1.5", "#,##0.00"},
        {"D2", "", "0.0000"},  // the field's own display format
    };
    for (const Formato& f : formatos) {
        SCOPED_TRACE(f.ref);
        const std::string c = cell(s, f.ref);
        ASSERT_FALSE(c.empty());
        if (*f.valor) {
            EXPECT_NE(c.find(std::string("<v>") + f.valor + "</v>"), std::string::npos) << c;
        }
        EXPECT_EQ(numberFormatOf(file, c), f.formato) << c;
    }

    // Widths follow the contents as shown: "1.234.567,50" (12), the 22-character description,
    // the title "Data de Abate" over dates without a time of day, the 10-character name over
    // 7-character values, and never below the spreadsheet's default.
    struct Largura {
        int coluna;
        double largura;
    } larguras[] = {{1, 8.43}, {2, 24}, {3, 14}, {5, 15}, {6, 12}};
    for (const Largura& l : larguras) {
        SCOPED_TRACE(l.coluna);
        EXPECT_NEAR(widthOf(s, l.coluna), l.largura, 1.01);
    }
}

TEST_F(XlsxTest, TypedExportShowsIntegersWithTheirDisplayFormat) {
    // A count with thousands, beside one without a display format of its own.
    session().execute("update zempo.tp_item set grupo = 1234567 where item = 2");
    auto r = query("select item, grupo from zempo.tp_item order by item");
    r->fieldByName("GRUPO").setDisplayFormat("#,##0");
    std::string file = tempFile("inteiros.xlsx");
    print::exportQueryTyped(*r, file);
    const std::string s = zipMember(file, "xl/worksheets/sheet1.xml");

    struct Formato {
        const char* ref;
        const char* valor;
        const char* formato;
    } formatos[] = {
        {"A3", "2", ""},
        {"B2", "1", "#,##0"},
        {"B3", "1234567", "#,##0"},
    };
    for (const Formato& f : formatos) {
        SCOPED_TRACE(f.ref);
        const std::string c = cell(s, f.ref);
        ASSERT_FALSE(c.empty());
        EXPECT_NE(c.find(std::string("<v>") + f.valor + "</v>"), std::string::npos) << c;
        EXPECT_EQ(numberFormatOf(file, c), f.formato) << c;
    }
}

// The module's number pictures group thousands wherever a comma stands before the point; the
// spreadsheet reads them grouped the same; a date shows its time only where it has one and
// its display format shows it.
TEST_F(XlsxTest, TypedExportWritesPicturesAndDatesAsTheGridShowsThem) {
    session().execute(
        "update zempo.tp_item set valor = 1234567.5, data = data + 0.5 where item = 2");
    struct Caso {
        const char* picture;
        const char* formato;
    } casos[] = {
        {",0.00", "#,##0.00"},
        {"##,###,##0.00", "#,##0.00"},
        {"#,##0.00", "#,##0.00"},
        {",0", "#,##0"},
        {"000,000", "000,000"},
        {",0.00;-,0.00", "#,##0.00;-#,##0.00"},
        {"0.0000", "0.0000"},
        {"\"R$ \",0.00", "&quot;R$ &quot;#,##0.00"},  // as the styles' XML holds it
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.picture);
        auto r = query("select item, valor from zempo.tp_item order by item");
        r->fieldByName("VALOR").setDisplayFormat(c.picture);
        const std::string file = tempFile("picture.xlsx");
        print::exportQueryTyped(*r, file);
        const std::string s = zipMember(file, "xl/worksheets/sheet1.xml");
        EXPECT_EQ(numberFormatOf(file, cell(s, "B3")), c.formato);
    }
    struct Data {
        const char* ref;
        const char* display;
        bool hora;
    } datas[] = {
        {"B2", "", false},            // no time of day
        {"B3", "", true},             // noon, the value's own text
        {"B3", "dd/mm/yyyy", false},  // noon, a format without the time
        {"B3", "dd/mm/yyyy hh:nn", true},
    };
    for (const Data& d : datas) {
        SCOPED_TRACE(std::string(d.ref) + " " + d.display);
        auto r = query("select item, data from zempo.tp_item order by item");
        r->fieldByName("DATA").setDisplayFormat(d.display);
        const std::string file = tempFile("datas.xlsx");
        print::exportQueryTyped(*r, file);
        const std::string s = zipMember(file, "xl/worksheets/sheet1.xml");
        const std::string formato = numberFormatOf(file, cell(s, d.ref));
        EXPECT_NE(formato.find("dd/mm/yyyy"), std::string::npos) << formato;
        EXPECT_EQ(formato.find("hh") != std::string::npos, d.hora) << formato;
    }
}

TEST_F(XlsxTest, GuessedExportReadsTheTexts) {
    std::string file = tempFile("automacao.xlsx");
    print::exportQueryGuessed(*q, file, 0);
    std::string s = zipMember(file, "xl/worksheets/sheet1.xml");
    EXPECT_EQ(cell(s, "C2"), "<c r=\"C2\"><v>1.5</v>");  // "1,5" reads as a number
    EXPECT_NE(cell(s, "B2").find("t=\"inlineStr\""), std::string::npos);
    EXPECT_NE(cell(s, "D2").find(" s=\""), std::string::npos);  // "dd/mm/yyyy" reads as a date
    // Widths: "DESCRICAO" (9) is wider than 8.43 -> 12; the 22-character value -> 27.
    QRegularExpression col(QStringLiteral("<col min=\"2\" max=\"2\" width=\"([0-9.]+)\""));
    auto m = col.match(QString::fromStdString(s));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_NEAR(m.captured(1).toDouble(), 27, 1);

    std::string two = tempFile("duas.xlsx");
    print::exportQueryGuessed(*q, two, 2);
    std::string s2 = zipMember(two, "xl/worksheets/sheet1.xml");
    EXPECT_NE(cell(s2, "B1"), "");
    EXPECT_EQ(cell(s2, "C1"), "");
}

TEST_F(XlsxTest, FailureLeavesNothingBehind) {
    // The target is a folder: the rename fails and the folder stays as it was.
    std::string target = tempFile("pasta.xlsx");
    std::filesystem::create_directory(target);
    EXPECT_THROW(print::exportQueryTyped(*q, target), print::PrintError);
    EXPECT_TRUE(std::filesystem::is_directory(target));
    for (const auto& e : std::filesystem::directory_iterator(tempFile("")))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    EXPECT_THROW(print::exportQueryTyped(*q, tempFile("nao/existe.xlsx")), print::PrintError);
}

// A cell as read back, for a table of expected cells: absent, a text, or a number in a format.
struct Esperado {
    const char* ref;
    enum { Nenhuma, Texto, Numero } tipo;
    const char* valor = "";
    const char* formato = "";
};

void confere(const XlsxSheet& p, const std::vector<Esperado>& esperados) {
    for (const Esperado& e : esperados) {
        SCOPED_TRACE(e.ref);
        const XlsxCell* c = p.cell(e.ref);
        if (e.tipo == Esperado::Nenhuma) {
            EXPECT_EQ(c, nullptr) << c->value;
            continue;
        }
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->text, e.tipo == Esperado::Texto);
        EXPECT_EQ(c->value, e.valor);
        if (e.tipo == Esperado::Numero) {
            EXPECT_EQ(c->format, e.formato);
        }
    }
}

// A grid's workbook holds its visible columns in its order under its captions, each cell as the
// grid shows it: the column's own display format, the column's own text where it sets one (a
// blank stays blank), the typed value where it keeps the field's text, the state an icon stands
// for where the cell shows an icon in place of its text.
TEST_F(XlsxTest, GridExportHoldsWhatTheGridShows) {
    session().execute("update zempo.tp_item set valor = 1234567.5 where item = 2");
    auto r = query("select item, descricao, valor, data, grupo from zempo.tp_item order by item");
    QWidget tela;
    db::DataSource ds(r.get());
    ui::DataGrid grade(&tela, "DBGrid1");
    grade.setDataSource(&ds);
    grade.addColumn("DATA", "Data de Abate");
    grade.addColumn("ITEM", "Código");
    grade.addColumn("GRUPO", "Grupo")->setVisible(false);
    grade.addColumn("VALOR", "Valor")->setDisplayFormat(",0.000");
    grade.addColumn("DESCRICAO");
    grade.addColumn("NAO_EXISTE", "Nada");
    ui::GridColumn* situacao = grade.addColumn("ITEM", "Situação");
    situacao->onGetText = [](ui::GridColumn&, int row, QString& t) {
        if (row == 0) t.clear();
        if (row == 1) t = QStringLiteral("Pendente");
    };
    ui::GridColumn* icone = grade.addColumn("ITEM", "Ícone");
    icone->onGetText = [](ui::GridColumn&, int, QString& t) { t.clear(); };
    icone->onGetIconText = [](ui::GridColumn&, int row, QString& t) {
        t = row == 1 ? QStringLiteral("Aguardando") : QStringLiteral("Concluído");
    };
    const std::string file = tempFile("grade.xlsx");
    print::exportGridTyped(grade, file);
    grade.setDataSource(nullptr);
    const XlsxSheet p(file);
    confere(p, {
                   {"A1", Esperado::Texto, "Data de Abate"},
                   {"B1", Esperado::Texto, "Código"},
                   {"C1", Esperado::Texto, "Valor"},
                   {"D1", Esperado::Texto, "DESCRICAO"},
                   {"E1", Esperado::Texto, "Situação"},
                   {"F1", Esperado::Texto, "Ícone"},
                   {"G1", Esperado::Nenhuma},
                   {"A2", Esperado::Numero, "45001", "dd/mm/yyyy"},
                   {"B2", Esperado::Numero, "1", ""},
                   {"C2", Esperado::Numero, "1.5", "#,##0.000"},
                   {"C3", Esperado::Numero, "1234567.5", "#,##0.000"},
                   {"C4", Esperado::Nenhuma},
                   {"D2", Esperado::Texto, "Descrição bem comprida"},
                   {"E2", Esperado::Nenhuma},
                   {"E3", Esperado::Texto, "Pendente"},
                   {"E4", Esperado::Numero, "3", ""},
                   {"F2", Esperado::Texto, "Concluído"},
                   {"F3", Esperado::Texto, "Aguardando"},
               });
    // Widths as shown: "1.234.567,500" (13 characters) and the caption over the codes.
    EXPECT_NEAR(p.width(2), 15, 1.01);
    EXPECT_NEAR(p.width(1), 8.43, 1.01);
}

// A column typed by a whole first value may hold fractions further down: the amount is
// written as it is, never rounded to a whole number.
TEST_F(XlsxTest, TypedExportNeverRoundsAnAmount) {
    session().execute("update zempo.tp_item set valor = 18450 where item = 1");
    session().execute("update zempo.tp_item set valor = 1234567.5 where item = 2");
    auto r = query(
        "select item, case when item > 0 then valor end total from zempo.tp_item order by item");
    const std::string file = tempFile("inteira.xlsx");
    print::exportQueryTyped(*r, file);
    confere(XlsxSheet(file),
            {{"B2", Esperado::Numero, "18450", ""}, {"B3", Esperado::Numero, "1234567.5", ""}});
}

// Rows go to the file in order: a row's cells in any order, a row above the last one refused
// rather than lost, widths set after the rows.
TEST_F(XlsxTest, RowsAreWrittenInOrder) {
    const std::string file = tempFile("ordem.xlsx");
    {
        print::XlsxWriter x(file);
        const int s = x.addSheet("Plan1");
        const int t = x.addSheet("Plan2");
        x.writeText(s, 0, 1, "B");
        x.writeText(s, 0, 0, "A");
        x.writeNumber(s, 2, 0, 3);
        x.writeNumber(t, 0, 0, 7);  // another sheet keeps its own order
        EXPECT_THROW(x.writeNumber(s, 1, 0, 2), print::PrintError);
        EXPECT_THROW(x.writeText(s, 0, 2, "C"), print::PrintError);
        x.writeNumber(s, 2, 1, 4);
        x.setColumnWidth(s, 0, 20);
        x.save();
    }
    const XlsxSheet p(file);
    confere(p, {{"A1", Esperado::Texto, "A"},
                {"B1", Esperado::Texto, "B"},
                {"C1", Esperado::Nenhuma},
                {"A2", Esperado::Nenhuma},
                {"A3", Esperado::Numero, "3", ""},
                {"B3", Esperado::Numero, "4", ""}});
    EXPECT_NEAR(p.width(0), 20, 1);
    confere(XlsxSheet(file, 2), {{"A1", Esperado::Numero, "7", ""}});
}

// The file's numbers are the same whatever the process's locale: under pt_BR, whose decimal
// separator is a comma, an amount, a date with a time of day and a width keep their points.
TEST_F(XlsxTest, NumbersKeepTheirPointUnderABrazilianLocale) {
    const std::string file = tempFile("locale.xlsx");
    {
        const ScopedLocale brasil;
        ASSERT_TRUE(brasil.active());
        print::XlsxWriter x(file);
        const int s = x.addSheet("Plan1");
        x.writeNumber(s, 0, 0, 1234567.5, "#,##0.00");
        x.writeDate(s, 0, 1, 45000.25, true);
        x.setColumnWidth(s, 0, 12.5);
        x.save();
    }
    const XlsxSheet p(file);
    confere(p, {{"A1", Esperado::Numero, "1234567.5", "#,##0.00"},
                {"B1", Esperado::Numero, "45000.25", "dd/mm/yyyy hh:mm:ss"}});
    EXPECT_NEAR(p.width(0), 12.5, 1);
}

TEST(Desktop, OpenerIsAService) {
    std::string opened;
    print::setDesktopOpener([&](const std::string& p) {
        opened = p;
        return true;
    });
    EXPECT_TRUE(print::openWithDesktop("/tmp/x.xlsx"));
    EXPECT_EQ(opened, "/tmp/x.xlsx");
    print::setDesktopOpener({});
    EXPECT_FALSE(print::openWithDesktop("/nao/existe/x.xlsx"));
}

}  // namespace
}  // namespace zempo::test
