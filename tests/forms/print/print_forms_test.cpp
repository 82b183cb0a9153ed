/*
 * Drives the print preview, the export dialogs and the consultation form as a user would, and
 * checks both the screen and the files written. The fixture keeps a query open on a three-row
 * table, which feeds the exports and the sorting, while paged reports are built from memo text
 * alone. Handlers registered with modal.on work inside a dialog while the call that opened it
 * waits, so they must be registered first. Message boxes are answered and recorded through
 * messages, whose count and last text show which path was taken. Printer setup, the document
 * preview and the desktop opener are set globally, so they are put back after use.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "forms/base/Consult_Form5.h"
#include "forms/base/NumEdit.h"
#include "forms/base/Preview.h"
#include "forms/base/Print_Form5.h"
#include "forms/base/RelatorioExportar.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/print/desktop.h"
#include "platform/print/report.h"
#include "platform/print/textprinter.h"
#include "platform/print/viewer.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guard.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"
#include "tests/support/zipread.h"

namespace zempo::test {
namespace {

// A report of `pages` pages without data: a summary memo of many lines.
void pagedReport(print::Report& r, int pages) {
    r.pageHeader().setHeight(10);
    r.pageHeader().addLabel("ppTitulo", {0, 0, 100, 6}, "Relatório");
    std::string text;
    const int linesPerPage = 60;
    // Twenty lines short of full, so the last page is only partly filled and a small change in
    // line height does not alter the page count. Four pages give 4 * 60 - 20 = 220 lines, which
    // still need four pages at anything from about 55 to 73 lines a page.
    for (int i = 1; i <= pages * linesPerPage - 20; ++i)
        text += "linha " + std::to_string(i) + "\n";
    r.summary().setHeight(5);
    // The memo is declared only 5 high, so the page count depends on it growing with its text and
    // running on over the following pages.
    r.summary().addMemo("ppTexto", {0, 0, 150, 5}, text);
}

// Gives -1 for a file that is missing or cannot be read, which keeps it apart from an empty file's
// 0. The error_code overload is what stops a missing file from throwing.
int fileSize(const std::string& path) {
    std::error_code ec;
    auto n = std::filesystem::file_size(path, ec);
    return ec ? -1 : static_cast<int>(n);
}

class PrintFormsTest : public UiTest {
protected:
    void SetUp() override {
        // The table is created through the database file before the session connects.
        db::Session::runDdl(m_db.file(), R"(
            CREATE TABLE ZEMPO.TF_ITEM (
                ITEM NUMBER(10) NOT NULL PRIMARY KEY,
                NOME VARCHAR2(40),
                VALOR NUMBER(15,2));
        )");
        m_session = m_db.connect();
        // The values are chosen so that each order puts a different row first: CARLOS by item, ANA
        // by name and BEATRIZ by value. The sorting test relies on this.
        m_session->execute("insert into zempo.tf_item values (1, 'CARLOS', 10.5)");
        m_session->execute("insert into zempo.tf_item values (2, 'ANA', 20)");
        m_session->execute("insert into zempo.tf_item values (3, 'BEATRIZ', 5)");
        // Uses the same session as the inserts, so it sees the rows although no commit is issued
        // here.
        q = std::make_unique<db::Query>(*m_session, "Q_Registro");
        q->sql().setText("select item, nome, valor from zempo.tf_item\norder by item");
        q->open();
    }
    void TearDown() override {
        // The opener outlives a test, and one test installs a lambda holding a reference to its
        // own local string. Without this reset a later export could call it after that string is
        // gone.
        print::setDesktopOpener({});
        UiTest::TearDown();
    }
    std::string file(const std::string& name) const { return m_db.dir() + "/" + name; }

    // Declaration order matters: members are destroyed in reverse, so the query goes before its
    // session and the session before the database.
    TestDatabase m_db;
    std::unique_ptr<db::Session> m_session;
    std::unique_ptr<db::Query> q;
};

// A report dialog whose preview takes a while: a second click arrives while it runs.
class ReportDialog : public TF_Print_Form5 {
public:
    int previews = 0;
    int prints = 0;
    bool clickAgain = false;
    bool fail = false;
    void B_VisualizaClick(QObject* sender) override {
        TF_Print_Form5::B_VisualizaClick(sender);
        ++previews;
        // Clicks while the first click's handler is still on the stack. Since clickAgain stays
        // true, a click that got through would come back here and click again, so previews would
        // pass 1.
        if (clickAgain) B_Visualiza->click();
        // Thrown after the counter has moved, so a failing run still counts as a preview.
        if (fail) throw std::runtime_error("falhou");
    }
};

TEST_F(PrintFormsTest, OneClickGuard) {
    auto f = ui::make<ReportDialog>();
    showForm(*f);
    EXPECT_EQ(f->caption(), QStringLiteral("Relatorio"));
    EXPECT_FALSE(f->B_Exportar->isVisibleTo(f.get()));
    EXPECT_FALSE(f->B_Envia->isVisibleTo(f.get()));

    // With the flag set, one click from the test makes two on the button, and only the first may
    // count.
    f->clickAgain = true;  // the double click
    ASSERT_TRUE(clickButton(f.get(), "B_Visualiza"));
    EXPECT_EQ(f->previews, 1);
    EXPECT_FALSE(f->BotaoClicado);
    f->clickAgain = false;
    // Shows that the guard lets go once the work is done: an ordinary later click runs again and
    // brings the count to 2.
    ASSERT_TRUE(clickButton(f.get(), "B_Visualiza"));
    EXPECT_EQ(f->previews, 2);

    // A failing handler still frees the guard; its failure reaches the handler of errors.
    f->fail = true;
    ASSERT_TRUE(clickButton(f.get(), "B_Visualiza"));
    EXPECT_FALSE(f->BotaoClicado);
    EXPECT_EQ(messages.count(), 1);
    f->fail = false;
    ASSERT_TRUE(clickButton(f.get(), "B_Visualiza"));
    // One preview from the double click, one plain, one that failed and this last one make 4.
    EXPECT_EQ(f->previews, 4);
}

// A handler bound to the button by the heir's constructor is kept, and the field being typed
// leaves (its exit runs) before the click's work.
class BoundDialog : public TF_Print_Form5 {
public:
    ui::Edit* E_Data;
    int exits = 0;
    QString seen;
    BoundDialog() {
        // The form is the parent and owns the field, so there is no delete here.
        E_Data = new ui::Edit(this, "E_Data");
        E_Data->setGeometry(10, 50, 100, 24);
        E_Data->onExit = [this](QObject*) { ++exits; };
        // Reads the field at the moment of the click, so seen records what the handler would have
        // worked with.
        B_Imprime->onClick = [this](QObject*) { seen = E_Data->text(); };
    }
};

TEST_F(PrintFormsTest, GuardKeepsTheHeirsHandlerAndLeavesTheField) {
    auto f = ui::make<BoundDialog>();
    showForm(*f);
    ASSERT_TRUE(typeInto(f->E_Data, "15/03/2025"));
    // The button is clicked directly, with no step in the test that moves the focus, so the single
    // exit counted below comes from the handling of the click itself.
    f->B_Imprime->click();
    EXPECT_EQ(f->seen, QStringLiteral("15/03/2025"));
    EXPECT_EQ(f->exits, 1);
    // The handler assigned in the constructor must have been taken over here, not lost when the
    // guard was put on the button.
    EXPECT_TRUE(f->EventoImprimeFilho != nullptr);
}

// A document the printing layer composed itself (a fixed-width weighing list) shows in the same
// preview as the reports, with the same controls, once the preview is installed.
TEST_F(PrintFormsTest, ComposedDocumentsShowInTheReportPreview) {
    InstalaVisualizacaoDocumentos();
    // Answers the printer setup in the user's place, choosing the preview, so the test needs no
    // setup dialog and no printer.
    print::TextPrinter::setSetupHandler([](print::TextPrinter&) {
        print::TextOutput o;
        o.kind = print::TextOutput::Preview;
        return std::optional<print::TextOutput>(o);
    });
    // A handler that is never called would fail nothing, since its checks would simply not run.
    // This flag turns that case into a failure.
    bool ran = false;
    modal.on("F_Preview", [&](ui::Form& form) {
        ran = true;
        auto* p = dynamic_cast<TF_Preview*>(&form);
        // The pointer form of dynamic_cast gives null for another form, so the failure can be
        // reported in words instead of an exception.
        ASSERT_NE(p, nullptr) << "not the report preview";
        EXPECT_EQ(p->caption(), QStringLiteral("Visualização - Romaneio de Pesagem"));
        // One novapagina() in the text below makes two pages. Pages count from 1, so page(2) is
        // the last.
        ASSERT_EQ(p->ppViewer1->pageCount(), 2);
        EXPECT_NE(p->ppViewer1->document().page(2).plainText().find("SEGUNDA"), std::string::npos);
        QStringList captions;
        for (ui::ToolButton* b : {p->B_Primeira, p->B_Anterior, p->B_Proxima, p->B_Ultima})
            captions << b->caption();
        EXPECT_EQ(captions, (QStringList{"|<", "<", ">", ">|"}));
        EXPECT_EQ(p->L_Paginacao->caption(), QStringLiteral("Paginação"));
        EXPECT_EQ(p->L_Zoom->caption(), QStringLiteral("Zoom"));
        EXPECT_EQ(p->NumEdit1->Value(), 1);
        // The viewer and the page field must move together: both start at 1 and both show 2 after
        // this click.
        ASSERT_TRUE(clickButton(p, "B_Ultima"));
        EXPECT_EQ(p->ppViewer1->absolutePageNo(), 2);
        EXPECT_EQ(p->NumEdit1->Value(), 2);
        p->AdrockComboBox1->setItemIndex(1);
        // The change handler is called by hand, so the zoom check does not depend on setItemIndex
        // raising the event.
        p->AdrockComboBox1Change(p->AdrockComboBox1);
        EXPECT_EQ(p->ppViewer1->zoomMode(), print::Viewer::ZoomMode::WholePage);
        const QString dir = QString(ZEMPO_BINARY_DIR) + "/screenshots/forms_print";
        // The folder may not exist yet in a fresh build tree, so it is made before the picture is
        // written.
        QDir().mkpath(dir);
        EXPECT_TRUE(writeScreenshot(*p, dir + "/F_Preview_romaneio.png"));
    });
    {
        // The block ends the printer's life before the setup handler and the preview are taken
        // away below.
        print::TextPrinter tp;
        // This title is what the preview's caption shows after "Visualização - ".
        tp.setTitulo("Romaneio de Pesagem");
        tp.setTamanhoQteLinhas(66);
        tp.setTamanhoQteColunas(90);
        tp.abrir();
        tp.imp(1, 1, "PRIMEIRA PAGINA");
        tp.novapagina();
        tp.imp(1, 1, "SEGUNDA PAGINA");
        tp.setup();
        tp.fechar();
    }
    // The handlers are shared by all printers of the process, so both are removed before the
    // checks and no later test inherits them.
    print::TextPrinter::setSetupHandler({});
    RemoveVisualizacaoDocumentos();
    EXPECT_TRUE(ran);
    EXPECT_EQ(modal.shown(), QStringList{"F_Preview"});
}

TEST_F(PrintFormsTest, PreviewPageField) {
    print::Report r("ppRelatorio");
    pagedReport(r, 4);
    bool ran = false;
    modal.on("F_Preview", [&](ui::Form& form) {
        ran = true;
        // The reference form of dynamic_cast throws if another form is shown, so what follows can
        // use p without a check.
        auto& p = dynamic_cast<TF_Preview&>(form);
        print::Viewer& v = *p.ppViewer1;
        ASSERT_EQ(v.pageCount(), 4);
        EXPECT_EQ(v.zoomMode(), print::Viewer::ZoomMode::PageWidth);
        EXPECT_EQ(p.AdrockComboBox1->text(), QStringLiteral("Largura da Página"));
        EXPECT_EQ(p.NumEdit1->Value(), 1);

        // Typing 3 and Enter shows page 3.
        ASSERT_TRUE(typeInto(p.NumEdit1, "3"));
        // Typing alone sets the flag; the page changes only with Enter.
        EXPECT_TRUE(p.Executed);
        // pressKey takes no target, unlike pressKeyOn below, so it relies on the field still
        // having the focus after the typing.
        pressKey(Qt::Key_Return);
        EXPECT_EQ(v.absolutePageNo(), 3);
        EXPECT_EQ(p.L_Status->caption(), QStringLiteral("Página 3 de 4"));

        // Page Down scrolls, and at the bottom of a page shows the top of the next one.
        v.firstPage();
        // The page was changed on the viewer and not through a button, yet the field follows.
        EXPECT_EQ(p.NumEdit1->Value(), 1);
        pressKeyOn(p.NumEdit1, Qt::Key_PageDown);
        EXPECT_EQ(v.absolutePageNo(), 1);
        // One Page Down covers ten scroll steps. The first page is taller than that at this zoom,
        // so the page number stays 1.
        EXPECT_EQ(v.scrollPosition(), 10 * v.scrollStep());
        // Jumps straight to the edge, so that the next Page Down has nothing left to scroll and
        // must turn the page.
        v.scrollToBottom();
        pressKeyOn(p.NumEdit1, Qt::Key_PageDown);
        EXPECT_EQ(v.absolutePageNo(), 2);
        EXPECT_TRUE(v.atTop());
        EXPECT_EQ(p.NumEdit1->Value(), 2);
        // Page Up at the top goes back to the bottom of the page before.
        pressKeyOn(p.NumEdit1, Qt::Key_PageUp);
        EXPECT_EQ(v.absolutePageNo(), 1);
        EXPECT_TRUE(v.atBottom());
        pressKeyOn(p.NumEdit1, Qt::Key_Home);
        EXPECT_TRUE(v.atTop());
        pressKeyOn(p.NumEdit1, Qt::Key_Down);
        // Home has just put the page at its top, so a single Down leaves the position at exactly
        // one step.
        EXPECT_EQ(v.scrollPosition(), v.scrollStep());
        // With Control, Home and End move through the document; Home without it stayed on the
        // current page.
        pressKeyOn(p.NumEdit1, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(v.absolutePageNo(), 4);
        pressKeyOn(p.NumEdit1, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(v.absolutePageNo(), 1);

        // A page beyond the last goes to the last one, and the field says which.
        ASSERT_TRUE(typeInto(p.NumEdit1, "9"));
        pressKey(Qt::Key_Return);
        EXPECT_EQ(v.absolutePageNo(), 4);
        EXPECT_EQ(p.NumEdit1->Value(), 4);

        // Page buttons and zoom.
        ASSERT_TRUE(clickButton(&p, "B_Primeira"));
        ASSERT_TRUE(clickButton(&p, "B_Proxima"));
        // The view stood on page 4, so first and then next lead to page 2.
        EXPECT_EQ(v.absolutePageNo(), 2);
        p.AdrockComboBox1->setItemIndex(5);  // "50%"
        p.AdrockComboBox1Change(p.AdrockComboBox1);
        EXPECT_EQ(v.zoomMode(), print::Viewer::ZoomMode::Percent);
        EXPECT_EQ(v.zoomPercent(), 50);
        // Choosing a zoom hands the focus back to the page field, where the keys tested above go
        // on working.
        EXPECT_EQ(focusedName(), QStringLiteral("NumEdit1"));
        p.AdrockComboBox1->setItemIndex(1);
        p.AdrockComboBox1Change(p.AdrockComboBox1);
        EXPECT_EQ(v.zoomMode(), print::Viewer::ZoomMode::WholePage);

        // Esc closes.
        pressKey(Qt::Key_Escape);
        // Only hidden at this point: the form still exists while its handler runs, and its release
        // is checked after Preview returns.
        EXPECT_FALSE(p.isVisible());
    });
    auto f = ui::make<TF_Print_Form5>();
    f->Preview(nullptr, r);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(f->findChildren<TF_Preview*>().isEmpty());  // released
}

TEST_F(PrintFormsTest, PreviewOfAFailingReportIsReleased) {
    print::Report r;
    r.setDataPipeline(q.get());
    r.detail().setHeight(5);
    // The query selects item, nome and valor only, so this field cannot be found and the report
    // fails.
    r.detail().addDBText("ppX", {0, 0, 10, 5}, "NAO_EXISTE");
    auto f = ui::make<TF_Print_Form5>();
    // The error must reach the caller, and the preview form created for the report must be gone by
    // then. No dialog appears, so the failure comes before the preview is shown.
    EXPECT_THROW(f->Preview(nullptr, r), print::PrintError);
    EXPECT_TRUE(f->findChildren<TF_Preview*>().isEmpty());
    EXPECT_TRUE(modal.shown().isEmpty());
}

TEST_F(PrintFormsTest, ExportDialog) {
    print::Report r;
    pagedReport(r, 2);
    auto f = ui::make<TF_Print_Form5>();
    const std::string target = file("relatorio.xlsx");
    const std::string pdf = file("relatorio.pdf");
    // One handler serves both exports below, and the count tells it which case it is in.
    int runs = 0;
    modal.on("F_RelatorioExportar", [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_RelatorioExportar&>(form);
        ++runs;
        // The dialog works on the caller's own query and report, so both must outlive it.
        EXPECT_EQ(d.Q_Registro, q.get());
        EXPECT_EQ(d.ppRelatorio, &r);
        EXPECT_EQ(d.cxComboFormaExportar->text(), QStringLiteral("Excel"));
        ASSERT_NE(d.printForm(), nullptr);
        if (runs == 1) {
            // No path: the message, and the path gets the focus.
            ASSERT_TRUE(clickButton(&d, "B_Salvar"));
            // Checked first because last() needs a message to look at.
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().text,
                      QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por "
                                     "favor, verifique!"));
            EXPECT_EQ(focusedName(), QStringLiteral("caminho"));
            // PDF: the extension becomes ".pdf".
            d.caminho->setText(QString::fromStdString(target));
            // The path still ends in .xlsx when PDF is chosen. The report must then be written as
            // relatorio.pdf, and relatorio.xlsx must not appear, hence its size of -1.
            d.cxComboFormaExportar->setItemIndex(1);
            ASSERT_TRUE(clickButton(&d, "B_Salvar"));
            EXPECT_EQ(messages.last().text, QStringLiteral("Relatório exportado com sucesso"));
            EXPECT_GT(fileSize(pdf), 0);
            EXPECT_EQ(fileSize(target), -1);
        } else {
            // An existing file and the answer No: nothing is written.
            d.caminho->setText(QString::fromStdString(pdf));
            d.cxComboFormaExportar->setItemIndex(1);
            // The answer is matched by a part of the message's text, so it has to be given before
            // the click that raises the question.
            messages.answerWhen("já existe", ui::MessageButton::No);
            ASSERT_TRUE(clickButton(&d, "B_Salvar"));
            EXPECT_TRUE(messages.last().text.contains("Deseja sobrescrever"));
            EXPECT_EQ(messages.last().type, ui::MessageType::Warning);
        }
        // Closes the dialog, which lets exportar_relatorio return to the test.
        d.B_Sair->click();
    });
    f->exportar_relatorio(q.get(), &r, 0);
    { std::ofstream(pdf, std::ios::trunc) << "antigo"; }
    // The file now holds "antigo", flushed and closed by the end of the statement above. Its six
    // bytes are the size expected afterwards; an exported PDF would be larger.
    f->exportar_relatorio(q.get(), &r, 0);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(fileSize(pdf), 6);  // the old file stays
    EXPECT_TRUE(f->findChildren<TF_RelatorioExportar*>().isEmpty());
}

// "Excel" of the export dialog writes the grid as the user sees it: the grid's captions over
// the columns, money with two decimals.
TEST_F(PrintFormsTest, ExportDialogHeadsTheSheetWithTheGridsCaptions) {
    // The grid is a child of this widget but lives on the stack. Being declared later, it is
    // destroyed first and leaves its parent's list, so the parent does not delete it a second
    // time.
    QWidget tela;
    db::DataSource ds(q.get());
    ui::DataGrid grade(&tela, "cxGrid1");
    grade.setDataSource(&ds);
    // The titles differ from the field names on purpose, so the sheet shows which of the two was
    // used.
    grade.addColumn("ITEM", "Código");
    grade.addColumn("NOME", "Fornecedor");
    grade.addColumn("VALOR", "Valor Total");
    print::Report r;
    pagedReport(r, 1);
    auto f = ui::make<TF_Print_Form5>();
    const std::string target = file("grade.xlsx");
    // Declines the offer to open the sheet, so no desktop program is needed.
    messages.answerWhen("Deseja visualizar", ui::MessageButton::No);
    modal.on("F_RelatorioExportar", [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_RelatorioExportar&>(form);
        EXPECT_EQ(d.Grade, &grade);
        d.caminho->setText(QString::fromStdString(target));
        ASSERT_TRUE(clickButton(&d, "B_Salvar"));
        d.B_Sair->click();
    });
    f->exportar_relatorio(q.get(), &r, 0, &grade);
    grade.setDataSource(nullptr);

    // Texts stand in their cells.
    const std::string strings = zipMember(target, "xl/worksheets/sheet1.xml");
    // The search is in the sheet itself and not in a shared string table, so it needs the texts
    // written inline. The brackets demand the whole text of an element, and CARLOS shows that the
    // rows follow the titles.
    for (const char* titulo : {">Código<", ">Fornecedor<", ">Valor Total<", ">CARLOS<"})
        EXPECT_NE(strings.find(titulo), std::string::npos) << titulo;
    // A field name as a whole cell text would mean that the heading came from the query and not
    // from the grid.
    for (const char* nome : {">ITEM<", ">NOME<", ">VALOR<"})
        EXPECT_EQ(strings.find(nome), std::string::npos) << nome;
    const std::string styles = zipMember(target, "xl/styles.xml");
    // Money in "#,##0.00": the spreadsheet's built-in number format 4, or a format of its own.
    EXPECT_TRUE(styles.find("applyNumberFormat=\"1\"") != std::string::npos &&
                (styles.find("<xf numFmtId=\"4\"") != std::string::npos ||
                 styles.find("formatCode=\"#,##0.00\"") != std::string::npos))
        << styles;
}

TEST_F(PrintFormsTest, PdfPathTakesThePdfExtension) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Only a dot after the last slash starts an extension, so pasta.v2 is left alone and rel gains
    // .pdf. Only the last extension is replaced: a.b.c becomes a.b.pdf.
    const Case cases[] = {{"/tmp/rel", "/tmp/rel.pdf"},
                          {"/tmp/rel.xlsx", "/tmp/rel.pdf"},
                          {"/tmp/rel.pdf", "/tmp/rel.pdf"},
                          {"/tmp/pasta.v2/rel", "/tmp/pasta.v2/rel.pdf"},
                          {"/tmp/a.b.c", "/tmp/a.b.pdf"}};
    for (const Case& c : cases)
        EXPECT_EQ(TF_RelatorioExportar::pdfPath(c.in), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(PrintFormsTest, SpreadsheetExportOffersToOpenTheFile) {
    auto f = ui::make<TF_Print_Form5>();
    std::string opened;
    // Records the path and reports failure, which is what leads to the second message, the
    // warning. Returning true would not exercise that branch.
    print::setDesktopOpener([&](const std::string& p) {
        opened = p;
        return false;  // no spreadsheet program
    });
    const QString target = QString::fromStdString(file("lista.xlsx"));
    messages.answerWhen("Deseja visualizar", ui::MessageButton::Yes);
    f->exportar_excel2(*q, target);
    EXPECT_GT(fileSize(target.toStdString()), 0);
    EXPECT_EQ(opened, target.toStdString());
    // The question and the warning, in this order. ASSERT guards the two indexes below.
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral(".:: Processo Concluído ::."));
    EXPECT_EQ(messages.shown()[0].text,
              QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"));
    EXPECT_EQ(messages.shown()[1].title, QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(messages.shown()[1].type, ui::MessageType::Warning);

    // Overwriting asks first; No keeps the file.
    messages.clear();
    const int before = fileSize(target.toStdString());
    messages.answerWhen("já existe", ui::MessageButton::No);
    f->exportar_excel2(*q, target);
    // Only the question whether to overwrite. A second message would mean that the export went on
    // in spite of the No.
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(fileSize(target.toStdString()), before);

    // A file that cannot be written shows its cause.
    messages.clear();
    // The folders nao/existe are never created, so the file cannot be opened for writing. The
    // message has to carry the path as well as the fixed heading.
    f->exportar_excel2(*q, QString::fromStdString(file("nao/existe/lista.xlsx")));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Erro ao Gerar Arquivo!")));
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("nao/existe")));

    // The guessing export, two columns.
    messages.clear();
    const QString guessed = QString::fromStdString(file("automacao.xlsx"));
    f->exportar_excel(*q, guessed, 2);
    EXPECT_GT(fileSize(guessed.toStdString()), 0);
    EXPECT_EQ(messages.last().text, QStringLiteral("Relatório exportado com sucesso"));
}

TEST_F(PrintFormsTest, ConsultationSortsByTheClickedTitle) {
    // Replaces the fixture's statement, which already ends in an order by, so that the clause
    // added by the click is the only one.
    q->sql().setText("select item, nome, valor from zempo.tf_item");
    q->open();
    auto f = ui::make<TF_Consult_Form5>();
    db::DataSource ds(q.get());
    // The form is the parent and owns the grid, hence new without a delete.
    auto* grid = new ui::DataGrid(f.get(), "DBGrid1");
    grid->setDataSource(&ds);
    grid->addColumn("ITEM", "Item");
    grid->addColumn("NOME", "Nome");
    grid->addColumn("VALOR", "Valor");
    showForm(*f);
    EXPECT_EQ(f->caption(), QStringLiteral("F_Consult_Form5"));
    std::vector<QWidget*> bar;
    for (QWidget* w : f->ToolBar1->controls())
        if (w->isVisibleTo(f->ToolBar1)) bar.push_back(w);
    // The order checked is the one on screen, by x position, and not the order of creation. Hidden
    // controls were left out above, and the stable sort keeps the list's order where two share the
    // same x.
    std::stable_sort(bar.begin(), bar.end(),
                     [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    std::vector<QString> order;
    for (QWidget* w : bar) order.push_back(w->objectName());
    EXPECT_EQ(order, (std::vector<QString>{"Panel_Separator_1", "B_Localiza", "B_Detalhes",
                                           "B_Imprime", "B_Grafico", "B_Sair"}));
    ASSERT_GE(grid->columnCount(), 2);
    // Columns count from 0, so this is the second one. The click adds both marker comments and
    // puts the quoted field name after the ORDER BY one.
    f->CliqueTitulo(*grid->column(1));  // NOME
    EXPECT_EQ(q->sql().text(),
              "select item, nome, valor from zempo.tf_item\n/* Clausula WHERE */\n"
              "/* Clausula ORDER BY */\nORDER BY \"NOME\"\n");
    // The click must leave the query open again with its new text, or there would be no record to
    // read.
    ASSERT_TRUE(q->active());
    q->first();
    EXPECT_EQ(q->fieldByName("NOME").asString(), "ANA");
    // A second click replaces the order, no second WHERE marker.
    f->CliqueTitulo(*grid->column(2));  // VALOR
    // The whole text is compared, so a leftover ORDER BY "NOME" or a repeated marker would fail.
    // BEATRIZ comes first because her value, 5, is the lowest.
    EXPECT_EQ(q->sql().text(),
              "select item, nome, valor from zempo.tf_item\n/* Clausula WHERE */\n"
              "/* Clausula ORDER BY */\nORDER BY \"VALOR\"\n");
    q->first();
    EXPECT_EQ(q->fieldByName("NOME").asString(), "BEATRIZ");
}

}  // namespace
}  // namespace zempo::test
