// The second-generation list base through an example heir: buttons by rights only, the kept
// state of the SQL filter dialog and its hidden use, title clicks toggling the direction with
// one wrap of the query, the refresh of the current record, the Enter rule and the listing.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableView>
#include <functional>

#include "forms/base/CriterioFiltro.h"
#include "forms/base/FiltroGlobal.h"
#include "forms/base/Preview.h"
#include "platform/db/query.h"
#include "platform/print/report.h"
#include "platform/print/viewer.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/menu.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/forms/bases/list_fixture.h"

namespace zempo::lista_test {
namespace {

using test::clickButton;
using test::showForm;

// Counts how often parte occurs in texto. The search resumes one character after each hit, so
// overlapping hits count too: "aa" in "aaa" gives 2. The tests use it to prove that a wrap or a
// sort marker appears exactly once in the statement.
size_t ocorrencias(const std::string& texto, const std::string& parte) {
    size_t n = 0;
    for (size_t p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1)) ++n;
    return n;
}

// Shared steps for the tests of TF_ListaFornecedor2: opening the list, clicking a grid title, and
// reading a stored name apart from the list's own rows.
class EntryGrid2Test : public ListaTest {
protected:
    // Creates and shows the list in one go; the returned pointer owns the form. A test that must
    // change the query before the list is shown has to do the two steps itself, as
    // ButtonsFollowTheRightsOnly does.
    ui::FormPtr<TF_ListaFornecedor2> abreLista() {
        auto f = ui::make<TF_ListaFornecedor2>();
        showForm(*f);
        return f;
    }
    // Emits the header's own signal with the column's index, so no mouse position or visible
    // section is needed. The ASSERT leaves only this helper when the field has no column; the
    // calling test goes on.
    static void cliqueTitulo(TF_ListaFornecedor2& f, const QString& campo) {
        ui::GridColumn* c = f.DBGrid1->columnByField(campo);
        ASSERT_NE(c, nullptr);
        emit f.DBGrid1->tableView()->horizontalHeader()->sectionClicked(c->index());
    }
    // Reads through the session instead of the list's query, so the result is the stored name even
    // while the list holds older or unsaved values.
    std::string nomeNoBanco(int codigo) {
        return session
            ->selectValue("SELECT NOME FROM ZEMPO.TESTE_LISTA WHERE CODIGO = :c",
                          {{"c", db::Value(codigo)}})
            .asString();
    }
};

TEST_F(EntryGrid2Test, ButtonsFollowTheRightsOnly) {
    // In the three right columns 1 takes the right away and 0 leaves it. Without the update right
    // the alter button is not disabled: it turns into "&Visualiza".
    const struct {
        const char* nome;
        db::Value noInsert, noUpdate, noDelete;
        bool vazia;
        bool novo, exclui;
        const char* altera;
    } casos[] = {
        {"all rights", 0, 0, 0, false, true, true, "&Altera"},
        {"no update views", 0, 1, 0, false, true, true, "&Visualiza"},
        {"no insert, no delete", 1, 0, 1, false, false, false, "&Altera"},
        {"empty list keeps the buttons", 0, 0, 0, true, true, true, "&Altera"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The rights are set before the form exists, and each case builds a new form, so no button
        // state carries over from the case before.
        direitos(c.noInsert, c.noUpdate, c.noDelete);
        auto f = ui::make<TF_ListaFornecedor2>();
        // The statement is replaced between creating and showing the form, so the list comes up
        // without rows: the suppliers' codes run from 1 to 4. The buttons must then look the same
        // as with rows.
        if (c.vazia)
            f->Q_Fornecedor.sql().setText("SELECT * FROM ZEMPO.TESTE_LISTA WHERE CODIGO < 0");
        showForm(*f);
        EXPECT_TRUE(f->Q_Fornecedor.active());
        EXPECT_EQ(f->B_Novo->isEnabled(), c.novo);
        EXPECT_EQ(f->Novo1->isEnabled(), c.novo);
        EXPECT_EQ(f->B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(f->Exclui1->isEnabled(), c.exclui);
        EXPECT_EQ(f->B_Altera->caption(), c.altera);
        EXPECT_TRUE(f->B_Altera->isEnabled());
        EXPECT_TRUE(f->Altera1->isEnabled());
        EXPECT_FALSE(f->B_Print->isEnabled());
        // The heir owns the query here; the base must point its filter target at that same object,
        // or filters would act on another one.
        EXPECT_EQ(f->MainTableFiltro, &f->Q_Fornecedor);
        // While no filter is applied, the kept main statement and the query's text are the same.
        EXPECT_EQ(f->GetSQLPrincipal(), f->Q_Fornecedor.sql().text());
    }
}

TEST_F(EntryGrid2Test, FilterDialogKeepsItsStateAndReopensOnlyOnAChange) {
    auto f = abreLista();
    const std::string inicial = f->GetSQLPrincipal();
    // The baseline for the counts below: showing the list opened it once, so an unchanged count
    // after a dialog means no reopening.
    ASSERT_EQ(f->aberturas, 1);

    // Cancel: nothing changes, the list is not reopened.
    modal.next([&](ui::Form& form) { EXPECT_TRUE(clickButton(&form, "B_Cancela")); });
    EXPECT_TRUE(clickButton(f.get(), "B_Filtro"));
    EXPECT_EQ(f->aberturas, 1);
    EXPECT_EQ(f->Q_Fornecedor.sql().text(), inicial);

    // A condition and a sort list.
    modal.next([&](ui::Form& form) {
        auto& d = static_cast<TF_FiltroGlobal&>(form);
        d.MemoWhere->setText("\"CIDADE\" = 'CAMPO GRANDE'");
        d.ListFieldOrderSelect->addItem("VALOR desc");
        EXPECT_TRUE(clickButton(&d, "B_OK"));
    });
    // The dialog runs inside this click, which is why its answer is queued beforehand.
    EXPECT_TRUE(clickButton(f.get(), "B_Filtro"));
    EXPECT_EQ(f->aberturas, 2);
    // Suppliers 1 and 3 are the ones in CAMPO GRANDE; 3 has the higher value, so the descending
    // sort puts it first.
    EXPECT_EQ(coluna(f->Q_Fornecedor, "CODIGO"), (std::vector<std::string>{"3", "1"}));
    EXPECT_EQ(f->GetCriterioFiltro(), "\"CIDADE\" = 'CAMPO GRANDE'");
    // The sort item is kept quoted as a whole, direction included, unlike a title click, which
    // keeps only the quoted field name.
    EXPECT_EQ(f->ULTIMO_ORDER_BY_Filtro, "\"VALOR desc\"");
    // The main statement stays the unfiltered one although the query's text has changed, so the
    // next filter is built from it and not on top of the last.
    EXPECT_EQ(f->GetSQLPrincipal(), inicial);
    // The typed value reached the statement as a parameter.
    EXPECT_EQ(f->Q_Fornecedor.sql().text().find("CAMPO GRANDE"), std::string::npos);

    // Opened again: the kept state is offered; cancelled, the list stays as it is.
    QString memo;
    // Filled while the dialog is open and checked after it has closed.
    QStringList ordem;
    modal.next([&](ui::Form& form) {
        auto& d = static_cast<TF_FiltroGlobal&>(form);
        memo = d.MemoWhere->text();
        ordem = d.ListFieldOrderSelect->items();
        EXPECT_TRUE(clickButton(&d, "B_Cancela"));
    });
    // The menu item must lead to the same dialog and the same kept state as the button.
    f->Filtro1->click();
    EXPECT_EQ(memo, "\"CIDADE\" = 'CAMPO GRANDE'");
    EXPECT_EQ(ordem, QStringList{"VALOR desc"});
    EXPECT_EQ(f->aberturas, 2);
    EXPECT_EQ(coluna(f->Q_Fornecedor, "CODIGO"), (std::vector<std::string>{"3", "1"}));
}

TEST_F(EntryGrid2Test, AplicaFiltroBuildsWithoutTheDialog) {
    auto f = abreLista();
    f->ULTIMO_CRITERIO_Filtro = "\"CIDADE\" = 'CAMPO GRANDE' OR \"CIDADE\" IS NULL";
    // The extra condition limits the whole criterion, not just one side of its OR: supplier 1 is
    // in CAMPO GRANDE but fails CODIGO > 1, which leaves 3 and 4.
    f->AplicaFiltro("CODIGO > 1");
    EXPECT_TRUE(modal.shown().isEmpty());
    EXPECT_EQ(coluna(f->Q_Fornecedor, "CODIGO"), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(f->ULTIMA_CONDICAO_EXTRA, "CODIGO > 1");

    // The dialog builds with the kept extra condition.
    modal.next([&](ui::Form& form) {
        auto& d = static_cast<TF_FiltroGlobal&>(form);
        d.MemoWhere->setText("\"CIDADE\" IS NULL OR \"VALOR\" > 1000");
        EXPECT_TRUE(clickButton(&d, "B_OK"));
    });
    EXPECT_TRUE(clickButton(f.get(), "B_Filtro"));
    // Supplier 4 passes by its null city and 3 by its value above 1000; the kept CODIGO > 1 still
    // applies, though the dialog was never given it.
    EXPECT_EQ(coluna(f->Q_Fornecedor, "CODIGO"), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(f->GetCriterioFiltro(), "\"CIDADE\" IS NULL OR \"VALOR\" > 1000");
    EXPECT_EQ(f->ULTIMA_CONDICAO_EXTRA, "CODIGO > 1");

    // A condition that does not build is reported, reaches the caller and changes nothing.
    const std::string antes = f->Q_Fornecedor.sql().text();
    // SENHA is not among the columns the list selects, so the criterion cannot be built.
    f->ULTIMO_CRITERIO_Filtro = "\"SENHA\" = 'x'";
    EXPECT_THROW(f->AplicaFiltro("CODIGO > 1"), CriterioInvalido);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.startsWith("Erro no filtro!"));
    EXPECT_EQ(f->Q_Fornecedor.sql().text(), antes);
    EXPECT_EQ(f->ULTIMA_CONDICAO_EXTRA, "CODIGO > 1");
    // The failure comes before the query is touched, so the list stays open on its former rows.
    EXPECT_TRUE(f->Q_Fornecedor.active());
}

TEST_F(EntryGrid2Test, TitleClicksToggleWithOneWrap) {
    auto f = abreLista();
    // One sequence on one form: each click depends on those before it. A second click on NOME
    // turns ASC into DESC, a move to VALOR starts again at ASC, and a third click on VALOR returns
    // to ASC.
    const struct {
        const char* campo;
        const char* ordem;
        std::vector<std::string> codigos;
    } cliques[] = {
        {"NOME", "ORDER BY \"NOME\" ASC /* ORDER ASC */", {"2", "3", "1", "4"}},
        {"NOME", "ORDER BY \"NOME\" DESC /* ORDER DESC */", {"4", "1", "3", "2"}},
        {"VALOR", "ORDER BY \"VALOR\" ASC /* ORDER ASC */", {"4", "2", "1", "3"}},
        {"VALOR", "ORDER BY \"VALOR\" DESC /* ORDER DESC */", {"3", "1", "2", "4"}},
        {"VALOR", "ORDER BY \"VALOR\" ASC /* ORDER ASC */", {"4", "2", "1", "3"}},
    };
    for (const auto& c : cliques) {
        SCOPED_TRACE(c.ordem);
        cliqueTitulo(*f, c.campo);
        const std::string texto = f->Q_Fornecedor.sql().text();
        // A click must replace the previous sort; wrapping the wrapped statement again would make
        // this count grow by one per click.
        EXPECT_EQ(ocorrencias(texto, "SELECT * FROM ("), 1u);
        EXPECT_EQ(ocorrencias(texto, "/* Clausula ORDER BY */"), 1u);
        const std::vector<std::string>& linhas = f->Q_Fornecedor.sql().lines();
        // Guards the index below: with fewer than two lines, size() - 2 would wrap around to a
        // huge unsigned number.
        ASSERT_GE(linhas.size(), 2u);
        EXPECT_EQ(linhas[linhas.size() - 2], "/* Clausula ORDER BY */");
        EXPECT_EQ(linhas.back(), c.ordem);
        EXPECT_EQ(coluna(f->Q_Fornecedor, "CODIGO"), c.codigos);
        // Only the field is kept, without its direction, so both clicks on NOME leave the same
        // text here.
        EXPECT_EQ(f->ULTIMO_ORDER_BY_Filtro, std::string("\"") + c.campo + "\"");
    }
    // The heir's own ORDER BY CODIGO stays inside the wrap; the outer sort decides the order of
    // the rows.
    EXPECT_EQ(f->Q_Fornecedor.sql().lines().front(),
              "SELECT * FROM (SELECT CODIGO, NOME, CIDADE, VALOR, CADASTRO FROM "
              "ZEMPO.TESTE_LISTA ORDER BY CODIGO");

    // After a filter with its own sort part the click replaces that part.
    modal.next([&](ui::Form& form) {
        auto& d = static_cast<TF_FiltroGlobal&>(form);
        // The last title click was on VALOR, and the dialog offers it as its sort item, without
        // quotes or direction.
        EXPECT_EQ(d.ListFieldOrderSelect->items(), QStringList{"VALOR"});
        d.MemoWhere->setText("\"VALOR\" > 500");
        EXPECT_TRUE(clickButton(&d, "B_OK"));
    });
    EXPECT_TRUE(clickButton(f.get(), "B_Filtro"));
    // Ascending by value the four were 4, 2, 1, 3; the condition drops 4 and the rest keep that
    // order.
    EXPECT_EQ(coluna(f->Q_Fornecedor, "CODIGO"), (std::vector<std::string>{"2", "1", "3"}));
    cliqueTitulo(*f, "NOME");
    const std::string texto = f->Q_Fornecedor.sql().text();
    EXPECT_EQ(ocorrencias(texto, "/* Clausula ORDER BY */"), 1u);
    EXPECT_EQ(ocorrencias(texto, "ORDER BY \"NOME\" ASC /* ORDER ASC */"), 1u);
    EXPECT_EQ(coluna(f->Q_Fornecedor, "CODIGO"), (std::vector<std::string>{"2", "3", "1"}));
}

TEST_F(EntryGrid2Test, AtualizaValueFieldsReadsTheRecordAgain) {
    auto f = abreLista();
    // A modify statement that fails if it runs: only the no-op statement may reach the server.
    f->UPD_Fornecedor.modifySql().setText("UPDATE ZEMPO.TABELA_INEXISTENTE SET X = :NOME");
    // A copy, not a reference, so that the comparison after the refresh would notice a statement
    // left replaced.
    const std::vector<std::string> modificacao = f->UPD_Fornecedor.modifySql().lines();
    ASSERT_TRUE(f->Q_Fornecedor.locate("CODIGO", db::Value(2)));
    // Another user changed the row.
    session->execute(
        "UPDATE ZEMPO.TESTE_LISTA SET NOME = 'SANTA FE LTDA', VALOR = 950 "
        "WHERE CODIGO = 2");

    f->AtualizaValueFields("CODIGO");
    EXPECT_EQ(f->Q_Fornecedor.fieldByName("NOME").asString(), "SANTA FE LTDA");
    EXPECT_EQ(f->Q_Fornecedor.fieldByName("VALOR").asFloat(), 950);
    EXPECT_EQ(f->Q_Fornecedor.fieldByName("CODIGO").asInteger(), 2);
    // The refresh must not leave the copied values as a pending change, or a later save would
    // write them back as if the user had typed them.
    EXPECT_FALSE(f->Q_Fornecedor.updatesPending());
    EXPECT_EQ(f->Q_Fornecedor.state(), db::DataSetState::Browse);
    EXPECT_EQ(f->UPD_Fornecedor.modifySql().lines(), modificacao);
    // The other rows are untouched.
    EXPECT_EQ(nomeNoBanco(2), "SANTA FE LTDA");
    EXPECT_EQ(coluna(f->Q_Fornecedor, "NOME")[0], "FRIGORIFICO BOM BOI");
}

TEST_F(EntryGrid2Test, AtualizaValueFieldsFailuresChangeNothing) {
    auto f = abreLista();
    const std::vector<std::string> modificacao = f->UPD_Fornecedor.modifySql().lines();
    ASSERT_TRUE(f->Q_Fornecedor.locate("CODIGO", db::Value(3)));
    // Makes the stored name differ from the loaded one, so that a refresh that got partway would
    // show up as NOVO NOME in the checks below.
    session->execute("UPDATE ZEMPO.TESTE_LISTA SET NOME = 'NOVO NOME' WHERE CODIGO = 3");

    // The cases run in order on the same form and record. The read-only lock set by the second one
    // outlasts the loop and is lifted after it.
    const struct {
        const char* nome;
        std::function<void()> prepara;
        const char* chave;
    } casos[] = {
        {"unknown key column", [] {}, "SEM_COLUNA"},
        {"a field that refuses the copy",
         [&] { f->Q_Fornecedor.fieldByName("NOME").setReadOnly(true); }, "CODIGO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        EXPECT_ANY_THROW(f->AtualizaValueFields(c.chave));
        // The modify statement must be put back on the failure path too, otherwise the next real
        // save would run the no-op and store nothing.
        EXPECT_EQ(f->UPD_Fornecedor.modifySql().lines(), modificacao);
        EXPECT_EQ(f->Q_Fornecedor.fieldByName("NOME").asString(), "FAZENDA BOA VISTA");
        EXPECT_EQ(f->Q_Fornecedor.state(), db::DataSetState::Browse);
        EXPECT_FALSE(f->Q_Fornecedor.updatesPending());
    }
    f->Q_Fornecedor.fieldByName("NOME").setReadOnly(false);

    // Unsaved changes of another record are not swept away by the no-op statement.
    ASSERT_TRUE(f->Q_Fornecedor.locate("CODIGO", db::Value(1)));
    f->Q_Fornecedor.edit();
    f->Q_Fornecedor.fieldByName("NOME").setAsString("ALTERADO NA TELA");
    // The post only leaves the change in the query's cache; nothing is stored until applyUpdates
    // below.
    f->Q_Fornecedor.post();
    ASSERT_TRUE(f->Q_Fornecedor.locate("CODIGO", db::Value(3)));
    // The key and the current record are both valid here; the pending change of supplier 1 alone
    // makes the refresh refuse.
    EXPECT_ANY_THROW(f->AtualizaValueFields("CODIGO"));
    EXPECT_TRUE(f->Q_Fornecedor.updatesPending());
    EXPECT_EQ(f->UPD_Fornecedor.modifySql().lines(), modificacao);
    // Saving now proves that the change survived the refusal and that the real modify statement is
    // still the one that runs.
    f->Q_Fornecedor.applyUpdates();
    f->Q_Fornecedor.commitUpdates();
    EXPECT_EQ(nomeNoBanco(1), "ALTERADO NA TELA");
}

TEST_F(EntryGrid2Test, EnterAlwaysMovesToTheNextControl) {
    auto f = abreLista();
    ASSERT_TRUE(test::focusOn(f->DBGrid1));
    // Column 1 has further columns after it, so an Enter that walked through the grid's cells
    // would show as a changed index.
    f->DBGrid1->setSelectedIndex(1);
    test::pressKey(Qt::Key_Return);
    EXPECT_NE(test::focusedName(), "DBGrid1");
    EXPECT_EQ(f->DBGrid1->selectedIndex(), 1);
}

TEST_F(EntryGrid2Test, PrintsTheOlderListingFromADataBoundGrid) {
    auto f = abreLista();
    // Column 2 is CIDADE; a hidden column must be missing from the listing, as the expected fields
    // show.
    f->DBGrid1->column(2)->setVisible(false);
    std::string titulo;
    std::vector<std::string> campos;
    // The report is read while the preview is up, and plain copies are checked afterwards. The
    // cast relies on the detail band holding nothing but data-bound texts.
    modal.next([&](ui::Form& form) {
        print::Report* r = static_cast<TF_Preview&>(form).ppViewer1->report();
        ASSERT_NE(r, nullptr);
        titulo = r->component<print::Label>("QRLabel1").text();
        for (const auto& c : r->detail().components())
            campos.push_back(static_cast<print::DBText&>(*c).dataField());
    });
    // The button stays disabled; its menu twin prints.
    EXPECT_FALSE(clickButton(f.get(), "B_Print"));
    f->Imprime1->click();
    EXPECT_EQ(titulo, "Listagem Títulos");
    EXPECT_EQ(campos, (std::vector<std::string>{"CODIGO", "NOME", "VALOR", "CADASTRO"}));
}

}  // namespace
}  // namespace zempo::lista_test
