// The listings built from a list's grid: the portrait to landscape switch with the footer
// move and the columns left out, which columns print and how they align for each kind of
// grid and each listing, the title and logo of the list's print button, and a PDF.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>

#include "forms/base/Listagem.h"
#include "forms/base/Listagem5.h"
#include "forms/base/Preview.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/print/report.h"
#include "platform/print/viewer.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/menu.h"
#include "platform/ui/translation.h"
#include "platform/ui/widgets.h"
#include "tests/forms/bases/list_fixture.h"

namespace zempo::lista_test {
namespace {

class ListagemTest : public ListaTest {
protected:
    // The query is opened before the data source is linked to it, so grids made later find its
    // fields and rows ready.
    ListagemTest() {
        setDatabaseName(dados, "Data_Base");
        dados.sql().assign(sqlLista());
        dados.open();
        fonte.setDataSet(&dados);
    }
    // The grids are children of this widget and refer to the data source. Deleting it here, before
    // the members are destroyed, makes them go first.
    ~ListagemTest() override { delete tela; }

    // The returned grid belongs to the screen widget. Tests that build several delete each one
    // themselves, which also removes it from its parent, so the name can be used again.
    ui::DataGrid& grade(ui::Kind kind = ui::Kind::DBGrid) {
        auto* g = new ui::DataGrid(tela, "Grade", kind);
        g->setDataSource(&fonte);
        return *g;
    }

    // The columns a listing built: "caption:field:alignment" per column, in order.
    static std::vector<std::string> colunas(RelatorioListagem& l) {
        auto letra = [](print::HAlign a) {
            return a == print::HAlign::Right ? "R" : a == print::HAlign::Center ? "C" : "L";
        };
        const auto& titulos = l.ColumnHeaderBand1->components();
        const auto& campos = l.DetailBand1->components();
        std::vector<std::string> out;
        EXPECT_EQ(titulos.size(), campos.size());
        // Titles and fields are matched by position, and the loop stops at the shorter list, so a
        // mismatch reported above cannot lead to a read past the end.
        for (size_t i = 0; i < titulos.size() && i < campos.size(); ++i) {
            auto* t = dynamic_cast<print::Label*>(titulos[i].get());
            auto* c = dynamic_cast<print::DBText*>(campos[i].get());
            if (!t || !c) {
                ADD_FAILURE() << "column " << i << " is not a label over a field";
                continue;
            }
            EXPECT_DOUBLE_EQ(t->left(), c->left());
            EXPECT_DOUBLE_EQ(t->width(), c->width());
            EXPECT_TRUE(t->font().bold);
            // The title's alignment letter comes first and the field's second: "LR" is a
            // left-aligned title over right-aligned values.
            out.push_back(t->text() + ":" + c->dataField() + ":" + letra(t->alignment()) +
                          letra(c->alignment()));
        }
        return out;
    }

    QWidget* tela = new QWidget;
    db::Query dados{nullptr, "Q_Dados"};
    db::DataSource fonte;
};

TEST_F(ListagemTest, PortraitLandscapeAndColumnsLeftOut) {
    const struct {
        const char* nome;
        // Three columns of 200 make 600 and fit in portrait, while 900 needs landscape. At 400
        // each, two take 800 and a third would reach 1200, so it is left out. A following column
        // of 150 still fits, at 950, which shows that the listing skips a wide column instead of
        // stopping there.
        std::vector<int> larguras;  // screen pixels
        print::Orientation orientacao;
        std::vector<std::string> impressas;
    } casos[] = {
        {"fits in portrait",
         {200, 200, 200},
         print::Orientation::Portrait,
         {"CODIGO", "NOME", "CIDADE"}},
        {"needs landscape",
         {300, 300, 300},
         print::Orientation::Landscape,
         {"CODIGO", "NOME", "CIDADE"}},
        {"too wide even in landscape",
         {400, 400, 400},
         print::Orientation::Landscape,
         {"CODIGO", "NOME"}},
        {"a narrow column after one left out",
         {400, 400, 400, 150},
         print::Orientation::Landscape,
         {"CODIGO", "NOME", "VALOR"}},
    };
    const char* campos[] = {"CODIGO", "NOME", "CIDADE", "VALOR"};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ui::DataGrid& g = grade();
        // Widths and field names are paired by index, so a case with three widths does not use
        // VALOR.
        for (size_t i = 0; i < c.larguras.size(); ++i) g.addColumn(campos[i], {}, c.larguras[i]);
        TF_Listagem5 l;
        // The footer positions are read before the report is built, because the switch to
        // landscape moves one of them.
        const double pagina = l.QRLabelPagina->left(), sistema = l.QRLabelSistema->left();
        l.CriaRelatorio(g, OrigemGrade::Grade);
        EXPECT_EQ(l.report().orientation(), c.orientacao);
        std::vector<std::string> impressas;
        double direita = 0;
        for (const auto& comp : l.DetailBand1->components()) {
            impressas.push_back(static_cast<print::DBText&>(*comp).dataField());
            // The rightmost edge is tracked over all the columns, since the widths kept must fit
            // the printable area together.
            direita = std::max(direita, comp->left() + comp->width());
        }
        EXPECT_EQ(impressas, c.impressas);
        EXPECT_LE(direita, l.report().printableWidth());
        const bool paisagem = c.orientacao == print::Orientation::Landscape;
        // In landscape the page label moves right by 328 screen pixels, which at 96 per inch and
        // 25.4 mm per inch is about 86.8 mm. In portrait it must not move at all, and the system
        // label stays put in both.
        EXPECT_NEAR(l.QRLabelPagina->left() - pagina, paisagem ? 328 * 25.4 / 96 : 0, 1e-9);
        EXPECT_DOUBLE_EQ(l.QRLabelSistema->left(), sistema);
        // The footer's items stay on the paper.
        EXPECT_LE(l.QRSysPagina->left() + l.QRSysPagina->width(), l.report().printableWidth());

        // Rendering checks that the orientation reaches the paper itself, not just the report's
        // setting, and that rows are printed.
        const print::Document doc = l.report().render();
        ASSERT_GE(doc.pageCount(), 1);
        EXPECT_EQ(doc.page(1).size.width() > doc.page(1).size.height(), paisagem);
        EXPECT_NE(doc.page(1).findText("FRIGORIFICO BOM BOI"), nullptr);
        delete &g;
    }
}

TEST_F(ListagemTest, ColumnsAndAlignmentByGridKindAndListing) {
    struct Caso {
        const char* nome;
        ui::Kind kind;
        bool bandas;
        bool antiga;
        std::vector<std::string> colunas;
    };
    // The cases share one set of columns and vary the grid kind, the view and the listing. A
    // hidden column is still printed from the data-bound grid and the table view, but not from the
    // banded view or by the older listing.
    const Caso casos[] = {
        {"data-bound grid: every column, numbers right",
         ui::Kind::DBGrid,
         false,
         false,
         {"Código:CODIGO:RR", "Nome:NOME:LL", "Cidade:CIDADE:LL", "Valor:VALOR:RR",
          "Cadastro:CADASTRO:LL"}},
        {"table view: texts and dates right too",
         ui::Kind::LibGrid,
         false,
         false,
         {"Código:CODIGO:RR", "Nome:NOME:RR", "Cidade:CIDADE:RR", "Valor:VALOR:RR",
          "Cadastro:CADASTRO:RR"}},
        {"banded view: visible columns only",
         ui::Kind::LibGrid,
         true,
         false,
         {"Código:CODIGO:RR", "Nome:NOME:RR", "Valor:VALOR:RR", "Cadastro:CADASTRO:RR"}},
        {"older listing: visible columns, fields aligned as their columns",
         ui::Kind::DBGrid,
         false,
         true,
         {"Código:CODIGO:LR", "Nome:NOME:LL", "Valor:VALOR:LR", "Cadastro:CADASTRO:LC"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ui::DataGrid& g = grade(c.kind);
        if (c.bandas) g.setView(ui::DataGrid::View::Banded);
        g.addColumn("CODIGO", "Código", 60);
        g.addColumn("NOME", "Nome", 200);
        // The hidden column is what separates the listings that print every column from those that
        // print the visible ones.
        g.addColumn("CIDADE", "Cidade", 120)->setVisible(false);
        g.addColumn("VALOR", "Valor", 90);
        // Centring is set on the column to see who respects it: the older listing gives "LC",
        // while the current one prints the date left from a data-bound grid and right from a
        // library view.
        g.addColumn("CADASTRO", "Cadastro", 90)->setAlignment(ui::TextAlign::Center);
        std::vector<std::string> obtidas;
        // The result is copied out as text inside each branch, because the report and its
        // components end with the block.
        if (c.antiga) {
            TF_Listagem l;
            l.CriaRelatorio(g);
            obtidas = colunas(l);
        } else {
            TF_Listagem5 l;
            // The banded flag is tested first because a banded view is also of the library kind
            // and would otherwise be taken for a table view.
            l.CriaRelatorio(g, c.bandas                      ? OrigemGrade::VisaoBandas
                               : c.kind == ui::Kind::LibGrid ? OrigemGrade::VisaoTabela
                                                             : OrigemGrade::Grade);
            obtidas = colunas(l);
            // Printed values keep the column's alignment.
            const print::Document doc = l.report().render();
            for (const print::PageItem* item : doc.page(1).textsOf("QRDBText3"))
                EXPECT_EQ(item->align, print::HAlign::Right);
        }
        EXPECT_EQ(obtidas, c.colunas);
        delete &g;
    }
}

TEST_F(ListagemTest, GridWithoutDataSetAddsNothing) {
    // The grid is built by hand because the fixture's helper would link it to the data source. It
    // is left to the screen widget to delete.
    auto* g = new ui::DataGrid(tela, "SemDados");
    g->addColumn("NOME", "Nome", 100);
    TF_Listagem5 l;
    l.CriaRelatorio(*g, OrigemGrade::Grade);
    EXPECT_TRUE(l.ColumnHeaderBand1->components().empty());
    EXPECT_TRUE(l.DetailBand1->components().empty());
    // Still printed, with its frame.
    const print::Document doc = l.report().render();
    // The page count is asserted before page 1 is read, since a listing without columns might be
    // expected to yield no page.
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_NE(doc.page(1).findText("Título do Relatório"), nullptr);
    EXPECT_NE(doc.page(1).findText("Página:"), nullptr);
}

TEST_F(ListagemTest, WritesAPdf) {
    ui::DataGrid& g = grade();
    g.addColumn("CODIGO", "Código", 60);
    g.addColumn("NOME", "Nome", 220);
    g.addColumn("VALOR", "Valor", 90);
    TF_Listagem5 l;
    l.CriaRelatorio(g, OrigemGrade::Grade);
    // The title is set after the columns are built and before the file is written, the point at
    // which the report is laid out.
    l.QRLabel1->setText("Listagem Fornecedores");
    test::TempDir pasta;
    const std::string arquivo = l.report().writePdf(pasta.file("listagem.pdf"));
    // The file object is declared after the temporary directory and so closes before the directory
    // is destroyed.
    QFile f(QString::fromStdString(arquivo));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first five bytes are the PDF signature. The size check then rules out a file with little
    // more than a header.
    EXPECT_TRUE(f.read(5).startsWith("%PDF-"));
    EXPECT_GT(f.size(), 1000);
}

// ---------------------------------------------------------------- the list's print button

class ImprimeListaTest : public ListaTest {
protected:
    // What the preview shows: the listing's title, orientation, columns and logo.
    struct Visto {
        std::string titulo;
        std::string documento;
        std::vector<std::string> campos;
        bool logo = false;
        bool inteira = false;
        bool maximizada = false;
    };
    // Call this before the action that opens the preview. The handler fills the caller's structure
    // by reference, so that must live until the preview has been shown. Values are copied out
    // because the report may be gone once the dialog closes.
    void esperaPreview(Visto& v) {
        modal.next([&v](ui::Form& form) {
            auto& p = static_cast<TF_Preview&>(form);
            print::Report* r = p.ppViewer1->report();
            // A failed assertion leaves just the handler, and the fields then keep their initial
            // values for the test to compare.
            ASSERT_NE(r, nullptr);
            v.titulo = r->component<print::Label>("QRLabel1").text();
            v.documento = r->documentTitle();
            // The cast is unchecked and relies on the detail band holding nothing but database
            // texts.
            for (const auto& c : r->detail().components())
                v.campos.push_back(static_cast<print::DBText&>(*c).dataField());
            v.logo = r->component<print::Image>("QRImage1").hasImage();
            v.inteira = p.ppViewer1->zoomMode() == print::Viewer::ZoomMode::WholePage;
            v.maximizada = p.isMaximized();
        });
    }
};

TEST_F(ImprimeListaTest, TitledAfterTheListInTheActiveLanguage) {
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    // The image is encoded to PNG in memory, so the company row can receive it as a blob without a
    // file on disk.
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    session->execute(
        "insert into zempo_fis.empresa (codigo_empresa, razao_social, logotipo) "
        "values (1, 'FRIGORIFICO MODELO', :logo)",
        {{"logo", db::Value(db::Blob(png.begin(), png.end()))}});

    auto f = ui::make<TF_ListaFornecedor>();
    test::showForm(*f);
    // Column 2 is CIDADE. Hiding it must not remove it from the printed fields checked below.
    f->DBGrid1->column(2)->setVisible(false);
    const struct {
        int idioma;
        const char* titulo;
    } casos[] = {{ui::Portuguese, "Listagem Fornecedores"},
                 {ui::Spanish, "ListadoFornecedores"},
                 {ui::English, "ReportFornecedores"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        ui::translator().setLanguage(c.idioma);
        // A new structure for each language keeps the field list from accumulating over the three
        // previews.
        Visto v;
        esperaPreview(v);
        EXPECT_TRUE(test::clickButton(f.get(), "B_Print"));
        // The title is the translated word joined directly to the list's caption. The Portuguese
        // word ends in a space, the other two do not, which accounts for the expected texts.
        EXPECT_EQ(v.titulo, c.titulo);
        EXPECT_EQ(v.documento, "Visualização");
        // The current listing prints every column of a data-bound grid.
        EXPECT_EQ(v.campos,
                  (std::vector<std::string>{"CODIGO", "NOME", "CIDADE", "VALOR", "CADASTRO"}));
        EXPECT_TRUE(v.logo);
        EXPECT_TRUE(v.inteira);
        EXPECT_TRUE(v.maximizada);
    }
    // Nothing may be left queued: a print that failed to open its preview would leave its handler
    // waiting here.
    EXPECT_EQ(modal.pending(), 0);
}

TEST_F(ImprimeListaTest, SourceIsTheFirstGridSet) {
    auto f = ui::make<TF_ListaFornecedor>();
    test::showForm(*f);
    // Without any grid nothing is shown (the modal handler fails on an unexpected form).
    f->Grid = nullptr;
    EXPECT_TRUE(test::clickButton(f.get(), "B_Print"));
    EXPECT_TRUE(modal.shown().isEmpty());

    // A table view next: texts print right-aligned, as for every grid-library view.
    f->cxGridTV = f->cxGrid1DBTableView1;
    bool direita = false;
    modal.next([&](ui::Form& form) {
        print::Report* r = static_cast<TF_Preview&>(form).ppViewer1->report();
        direita = r->component<print::DBText>("QRDBText1").alignment() == print::HAlign::Right;
    });
    f->Imprime1->click();
    // One name in the list covers both prints so far: the first, with no grid, added nothing to
    // it.
    EXPECT_EQ(modal.shown(), QStringList{"F_Preview"});
    EXPECT_TRUE(direita);
    // Without a company logo the picture stays empty.
    Visto v;
    // The data-bound grid is set again while the table view remains set as well. No company row
    // was inserted in this test, which is why no logo is expected.
    f->Grid = f->DBGrid1;
    esperaPreview(v);
    f->Imprime1->click();
    EXPECT_FALSE(v.logo);
    EXPECT_EQ(v.campos.size(), 5u);
}

}  // namespace
}  // namespace zempo::lista_test
