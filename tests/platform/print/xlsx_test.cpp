#include "platform/print/xlsx.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <filesystem>

#include "platform/db/field.h"
#include "platform/print/desktop.h"
#include "platform/print/printerror.h"
#include "tests/platform/print/fixture.h"
#include "tests/platform/print/zipread.h"

namespace zempo::test {
namespace {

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
    std::string strings = zipMember(file, "xl/sharedStrings.xml");
    EXPECT_NE(strings.find("DESCRICAO"), std::string::npos);
    EXPECT_NE(strings.find("Descrição bem comprida"), std::string::npos);
    EXPECT_NE(cell(s, "A1").find("t=\"s\""), std::string::npos);  // names as text
    EXPECT_EQ(cell(s, "A2"), "<c r=\"A2\"><v>1</v>");             // integer
    EXPECT_NE(cell(s, "B2").find("t=\"s\""), std::string::npos);  // text
    EXPECT_EQ(cell(s, "C3"), "<c r=\"C3\"><v>3</v>");             // 2 * 1.5
    EXPECT_EQ(cell(s, "C2"), "<c r=\"C2\"><v>1.5</v>");
    EXPECT_EQ(cell(s, "C4"), "");  // null: no cell
    std::string d = cell(s, "D2");
    EXPECT_NE(d.find(" s=\""), std::string::npos);  // a date format
    EXPECT_NE(d.find("<v>45001</v>"), std::string::npos);
}

TEST_F(XlsxTest, GuessedExportReadsTheTexts) {
    std::string file = tempFile("automacao.xlsx");
    print::exportQueryGuessed(*q, file, 0);
    std::string s = zipMember(file, "xl/worksheets/sheet1.xml");
    EXPECT_EQ(cell(s, "C2"), "<c r=\"C2\"><v>1.5</v>");  // "1,5" reads as a number
    EXPECT_NE(cell(s, "B2").find("t=\"s\""), std::string::npos);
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
