// The current list base through an example heir: buttons and menu twins by rights and by the
// presence of a record, title-click sorting of both grid kinds, the filter criteria kept
// between uses of the dialog, the Enter rule and the translated captions.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableView>

#include "forms/base/FiltroGlobal2.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/menu.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translation.h"
#include "platform/ui/widgets.h"
#include "tests/forms/bases/list_fixture.h"

namespace zempo::lista_test {
namespace {

using test::clickButton;
using test::focusOn;
using test::showForm;

// A header click on a grid column, as the user makes it.
void cliqueTitulo(ui::DataGrid& g, const QString& campo) {
    // The signal is emitted on the header directly, with the column's index as the section, so the
    // helper depends on neither header geometry nor visibility. ASSERT_NE returns from this helper
    // alone: a missing column is reported, but the calling test goes on.
    ui::GridColumn* c = g.columnByField(campo);
    ASSERT_NE(c, nullptr) << campo.toStdString();
    emit g.tableView()->horizontalHeader()->sectionClicked(c->index());
}

class EntryGrid5Test : public ListaTest {
protected:
    // Rights and changes to the query's SQL must be in place before this call, because they take
    // effect when the form is shown. The caller owns the returned form and may close it and show
    // the same object again.
    ui::FormPtr<TF_ListaFornecedor> abreLista() {
        auto f = ui::make<TF_ListaFornecedor>();
        showForm(*f);
        return f;
    }
};

// Each case builds a new form, so button states cannot leak from one row to the next. The menu
// items are compared with the same expected values as the buttons, which keeps each pair in step.
TEST_F(EntryGrid5Test, ButtonsFollowRightsAndRecord) {
    const struct {
        const char* nome;
        // These flags are negative: 1 takes the right away, while 0 and null both leave it
        // granted. The update flag is the odd one, since it reaches the form as NO_Update but
        // leaves the alter button enabled.
        db::Value noInsert, noUpdate, noDelete;
        // An empty list disables alter, delete and print whatever the rights are. Insert still
        // depends on its own right, as the last two cases show.
        bool vazia;
        bool novo, altera, exclui, imprime;
    } casos[] = {
        {"all rights", 0, 0, 0, false, true, true, true, true},
        {"rights not set (null)", db::Value(), db::Value(), db::Value(), false, true, true, true,
         true},
        {"no insert", 1, 0, 0, false, false, true, true, true},
        {"no update still alters", 0, 1, 0, false, true, true, true, true},
        {"no delete", 0, 0, 1, false, true, true, false, true},
        {"no rights at all", 1, 1, 1, false, false, true, false, true},
        {"empty list", 0, 0, 0, true, true, false, false, false},
        {"empty list without insert", 1, 0, 0, true, false, false, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        direitos(c.noInsert, c.noUpdate, c.noDelete);
        auto f = ui::make<TF_ListaFornecedor>();
        // Index 2 puts the condition between the WHERE marker and the ORDER BY marker of the
        // list's SQL, which keeps the statement valid. The codes run from 1 to 4, so CODIGO < 0
        // matches no row.
        if (c.vazia) f->MainTable->sql().insert(2, "WHERE CODIGO < 0");
        showForm(*f);
        EXPECT_EQ(f->B_Novo->isEnabled(), c.novo);
        EXPECT_EQ(f->B_Altera->isEnabled(), c.altera);
        EXPECT_EQ(f->B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(f->B_Print->isEnabled(), c.imprime);
        EXPECT_EQ(f->Novo1->isEnabled(), c.novo);
        EXPECT_EQ(f->Altera1->isEnabled(), c.altera);
        EXPECT_EQ(f->Exclui1->isEnabled(), c.exclui);
        EXPECT_EQ(f->Imprime1->isEnabled(), c.imprime);
        // A null flag must give false here, just like 0; the value 1 alone sets NO_Update.
        EXPECT_EQ(f->NO_Update, c.noUpdate.asInteger() == 1);
        // Filter and exit stay available; the hidden search keeps its state.
        EXPECT_TRUE(f->B_Filtro->isEnabled());
        EXPECT_TRUE(f->B_Sair->isEnabled());
        EXPECT_FALSE(ui::visibleFlag(f->B_Pesquisa_Principal));
    }
}

TEST_F(EntryGrid5Test, RightsAreReadAtEveryShow) {
    auto f = abreLista();
    EXPECT_TRUE(f->B_Exclui->isEnabled());
    EXPECT_TRUE(clickButton(f.get(), "B_Sair"));
    // The rights change while the form is closed, and the same object is then shown again. Rights
    // read just once, at construction, would leave the insert and delete buttons enabled.
    direitos(1, 0, 1);
    showForm(*f);
    EXPECT_FALSE(f->B_Novo->isEnabled());
    EXPECT_FALSE(f->B_Exclui->isEnabled());
    EXPECT_FALSE(f->Exclui1->isEnabled());
}

TEST_F(EntryGrid5Test, ButtonsFollowPostsAndDeletes) {
    auto f = ui::make<TF_ListaFornecedor>();
    // With a single row in the list, one delete is enough to empty it and one append is enough to
    // fill it again.
    f->MainTable->sql().insert(2, "WHERE CODIGO = 4");
    showForm(*f);
    ASSERT_EQ(f->MainTable->recordCount(), 1);
    // No refresh follows the delete or the post below, so the buttons have to react to the data
    // changes themselves.
    f->MainTable->deleteRecord();
    EXPECT_FALSE(f->B_Altera->isEnabled());
    EXPECT_FALSE(f->Exclui1->isEnabled());
    f->MainTable->append();
    f->MainTable->fieldByName("CODIGO").setAsInteger(9);
    f->MainTable->post();
    EXPECT_TRUE(f->B_Altera->isEnabled());
    EXPECT_TRUE(f->Exclui1->isEnabled());
    // The pending delete of code 4 and the insert of code 9 are dropped instead of being written
    // to the table.
    f->MainTable->cancelUpdates();
}

TEST_F(EntryGrid5Test, MenuTwinsRunTheHeirsHandler) {
    // The update right is withdrawn on purpose: the alter action must still reach the heir's
    // handler without it.
    direitos(0, 1, 0);
    auto f = abreLista();
    // The grid needs the focus because plain Enter there moves between columns, whereas Enter with
    // Alt has to act as the alter shortcut. The counter grows in the heir's override, so 1 and
    // then 2 show that both the key and the menu item get that far.
    ASSERT_TRUE(focusOn(f->DBGrid1));
    test::pressKey(Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(f->alteracoes, 1);
    f->Altera1->click();
    EXPECT_EQ(f->alteracoes, 2);
    // Alt+F4 presses "&Sair".
    test::pressKey(Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(EntryGrid5Test, TitleClicksRewriteTheOrderPart) {
    auto f = abreLista();
    // Two different columns are clicked in a row to show that the second order line replaces the
    // first. Had they piled up, the SQL would have five lines instead of four.
    cliqueTitulo(*f->DBGrid1, "CIDADE");
    cliqueTitulo(*f->DBGrid1, "NOME");
    const std::vector<std::string> esperado{
        "SELECT CODIGO, NOME, CIDADE, VALOR, CADASTRO FROM ZEMPO.TESTE_LISTA",
        "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""};
    EXPECT_EQ(f->MainTable->sql().lines(), esperado);
    // By name the order is AGROPECUARIA (2), FAZENDA (3), FRIGORIFICO (1) and SITIO (4), so the
    // rows were really fetched again and not just the text rewritten.
    EXPECT_EQ(coluna(*f->MainTable, "CODIGO"), (std::vector<std::string>{"2", "3", "1", "4"}));
    EXPECT_TRUE(f->B_Altera->isEnabled());

    // A query without markers gets both markers and the order line.
    f->MainTable->close();
    f->MainTable->sql().assign(
        std::vector<std::string>{"SELECT CODIGO, NOME, CIDADE, VALOR, CADASTRO FROM "
                                 "ZEMPO.TESTE_LISTA WHERE VALOR > 500"});
    f->MainTable->open();
    // The filter in the statement must survive the added lines: code 4, at 300, stays out, and the
    // rest sort as 800, 1500.5 and 2500, giving 2, 1, 3.
    cliqueTitulo(*f->DBGrid1, "VALOR");
    EXPECT_EQ(f->MainTable->sql().lines(),
              (std::vector<std::string>{"SELECT CODIGO, NOME, CIDADE, VALOR, CADASTRO FROM "
                                        "ZEMPO.TESTE_LISTA WHERE VALOR > 500",
                                        "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                        "ORDER BY \"VALOR\""}));
    EXPECT_EQ(coluna(*f->MainTable, "CODIGO"), (std::vector<std::string>{"2", "1", "3"}));
}

TEST_F(EntryGrid5Test, TitleClickOnATableViewTogglesTheDirection) {
    auto f = abreLista();
    ui::DataGrid& v = *f->cxGrid1DBTableView1;
    // Repeated clicks on one column alternate ASC and DESC, and a different column starts at ASC.
    // Rising values are 300, 800, 1500.5 and 2500, hence codes 4, 2, 1, 3, and the falling order
    // is the exact reverse. The clicks build on one another, so the rows cannot be reordered.
    const struct {
        const char* campo;
        const char* ordem;
        ui::SortOrder indicador;
        std::vector<std::string> codigos;
    } cliques[] = {
        {"VALOR", "ORDER BY \"VALOR\" ASC", ui::SortOrder::Ascending, {"4", "2", "1", "3"}},
        {"VALOR", "ORDER BY \"VALOR\" DESC", ui::SortOrder::Descending, {"3", "1", "2", "4"}},
        {"VALOR", "ORDER BY \"VALOR\" ASC", ui::SortOrder::Ascending, {"4", "2", "1", "3"}},
        {"NOME", "ORDER BY \"NOME\" ASC", ui::SortOrder::Ascending, {"2", "3", "1", "4"}},
    };
    for (const auto& c : cliques) {
        SCOPED_TRACE(c.ordem);
        cliqueTitulo(v, c.campo);
        const std::vector<std::string>& linhas = f->MainTable->sql().lines();
        // Four lines after each click mean the order line was replaced, not appended. The
        // assertion also guards the two index reads that follow.
        ASSERT_EQ(linhas.size(), 4u);
        EXPECT_EQ(linhas[2], "/* Clausula ORDER BY */");
        EXPECT_EQ(linhas[3], c.ordem);
        EXPECT_EQ(v.columnByField(c.campo)->sortOrder(), c.indicador);
        EXPECT_EQ(coluna(*f->MainTable, "CODIGO"), c.codigos);
    }
    // The last click sorted by NOME, so the mark on the previously sorted column has to be gone.
    EXPECT_EQ(v.columnByField("VALOR")->sortOrder(), ui::SortOrder::None);
}

TEST_F(EntryGrid5Test, FailedTitleClickLeavesTheQueryClosed) {
    auto f = abreLista();
    // The grid accepts a column whose field is absent from the table, so the failure comes when
    // the query is reopened with ORDER BY on that name. The error must arrive as one message, with
    // no exception escaping the click.
    ui::GridColumn* c = f->DBGrid1->addColumn("SEM_COLUNA", "Sem coluna", 40);
    emit f->DBGrid1->tableView()->horizontalHeader()->sectionClicked(c->index());
    EXPECT_FALSE(f->MainTable->active());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains("SEM_COLUNA")) << messages.last().text.toStdString();
}

TEST_F(EntryGrid5Test, FilterCriteriaKeptUntilTheListCloses) {
    auto f = abreLista();
    // What the dialog holds when it opens, row by row.
    auto linhas = [](TF_FiltroGlobal2& d) {
        // A bar follows each value, the last included, so an empty VALOR2 shows up as two bars at
        // the end of the row's text.
        std::vector<std::string> out;
        db::Query& q = *d.Q_Criterio;
        for (int r = 0; r < q.rowCount(); ++r) {
            std::string l;
            for (const char* campo : {"CONECTOR", "CAMPO", "OPERADOR", "VALOR1", "VALOR2"})
                l += q.valueAt(r, q.fieldByName(campo)).asString() + "|";
            out.push_back(l);
        }
        return out;
    };
    // Each dialog handler overwrites this variable, which must therefore be checked before the
    // next dialog opens.
    std::vector<std::string> vistas;
    bool ponteiroDoDialogo = false;

    // The handler is queued before the click because the dialog is modal: the click returns only
    // after the dialog closes. The list's pointer to the dialog is compared inside the handler for
    // the same reason, as it is null again afterwards.
    modal.next([&](ui::Form& form) {
        auto& d = static_cast<TF_FiltroGlobal2&>(form);
        ponteiroDoDialogo = f->F_FiltroGlobal2 == &d;
        vistas = linhas(d);
        db::Query& q = *d.Q_Criterio;
        // The connector and the operator are left untouched; the dialog supplies E and IGUAL, as
        // the row expected on reopening shows.
        q.append();
        q.fieldByName("CAMPO").setAsString("CIDADE");
        q.fieldByName("VALOR1").setAsString("CAMPO GRANDE");
        q.post();
        EXPECT_TRUE(clickButton(&d, "B_OK"));
    });
    EXPECT_TRUE(clickButton(f.get(), "B_Filtro"));
    EXPECT_TRUE(ponteiroDoDialogo);
    EXPECT_EQ(f->F_FiltroGlobal2, nullptr);
    EXPECT_TRUE(vistas.empty());
    EXPECT_EQ(coluna(*f->MainTable, "CODIGO"), (std::vector<std::string>{"1", "3"}));

    const std::vector<std::string> mantida{"E|CIDADE|IGUAL|CAMPO GRANDE||"};
    // Reopened: the confirmed row is there; a row added and then cancelled is not kept.
    modal.next([&](ui::Form& form) {
        auto& d = static_cast<TF_FiltroGlobal2&>(form);
        vistas = linhas(d);
        // A posted row reaches the dialog's own query, but cancelling must discard it. The proof
        // is in the next opening, which has to show the single confirmed row.
        d.Q_Criterio->append();
        d.Q_Criterio->post();
        EXPECT_TRUE(clickButton(&d, "B_Cancela"));
    });
    f->Filtro1->click();
    EXPECT_EQ(vistas, mantida);
    modal.next([&](ui::Form& form) {
        vistas = linhas(static_cast<TF_FiltroGlobal2&>(form));
        EXPECT_TRUE(clickButton(&form, "B_Cancela"));
    });
    EXPECT_TRUE(clickButton(f.get(), "B_Filtro"));
    EXPECT_EQ(vistas, mantida);
    // Cancelling must also leave the list filtered as it was: codes 1 and 3 are the rows in CAMPO
    // GRANDE.
    EXPECT_EQ(coluna(*f->MainTable, "CODIGO"), (std::vector<std::string>{"1", "3"}));

    // Closing the list drops them.
    EXPECT_TRUE(clickButton(f.get(), "B_Sair"));
    showForm(*f);
    modal.next([&](ui::Form& form) {
        vistas = linhas(static_cast<TF_FiltroGlobal2&>(form));
        EXPECT_TRUE(clickButton(&form, "B_Cancela"));
    });
    EXPECT_TRUE(clickButton(f.get(), "B_Filtro"));
    EXPECT_TRUE(vistas.empty());
}

TEST_F(EntryGrid5Test, EnterMovesToTheNextColumnOrControl) {
    auto f = abreLista();
    ASSERT_TRUE(focusOn(f->DBGrid1));
    // Index 4 is the last of the five columns, so Enter wraps to 0 and the focus stays in the
    // grid. From the edit, the same key moves the focus to the next control.
    f->DBGrid1->setSelectedIndex(4);
    test::pressKey(Qt::Key_Return);
    EXPECT_EQ(test::focusedName(), "DBGrid1");
    EXPECT_EQ(f->DBGrid1->selectedIndex(), 0);
    ASSERT_TRUE(focusOn(f->Edit1));
    test::pressKey(Qt::Key_Return);
    EXPECT_EQ(test::focusedName(), "DBGrid1");
}

TEST_F(EntryGrid5Test, CaptionsFollowTheLanguage) {
    // The form is opened once and the language changes while it is visible, so the captions must
    // be updated in place. Portuguese comes last because the hint checked at the end is in that
    // language.
    auto f = abreLista();
    const struct {
        int idioma;
        const char *novo, *localiza, *sair, *listagem;
    } casos[] = {
        {ui::Spanish, "&Nuevo", "En&contra", "&Salir", "Listado"},
        {ui::English, "&New", "&Find", "E&xit", "Report"},
        {ui::Portuguese, "&Novo", "&Localiza", "&Sair", "Listagem "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.novo);
        ui::translator().setLanguage(c.idioma);
        EXPECT_EQ(f->B_Novo->caption(), c.novo);
        EXPECT_EQ(f->Novo1->caption(), c.novo);
        EXPECT_EQ(f->B_Localiza->caption(), c.localiza);
        EXPECT_EQ(f->Sair1->caption(), c.sair);
        EXPECT_EQ(f->siLang_F_EntryGrid5->text("IDS_0"), c.listagem);
    }
    EXPECT_EQ(f->Novo1->shortCut(), ui::textToShortCut("Ins"));
    EXPECT_EQ(f->Exclui1->shortCut(), ui::textToShortCut("Ctrl+Del"));
    EXPECT_EQ(f->B_Print->hint(), QString("Imprime relatório de conferência"));
}

}  // namespace
}  // namespace zempo::lista_test
