// Saving an order through its detail: "&Grava" saves and closes, a save the list's rules
// refuse leaves the record in edit and the screen open, "&Novo" saves and starts the next order
// on the same screen, and the list comes back on the order it showed, as now stored.
#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "tests/purchasing/support/detalhe_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using db::Value;
using test::clickButton;
using test::typeInto;
using ui::MessageButton;

using GravacaoDetalhe = DetalheOrdemCompraTest;

TEST_F(GravacaoDetalhe, SaveWritesTheEditedOrderAndCloses) {
    insere({1, "PE", 0});
    bool aberta = true;
    altera(1, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setActivePage(d.TabSheet3);
        EXPECT_TRUE(typeInto(d.DBMemoGeral, "ENTREGA NO CURRAL 2"));
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
        aberta = d.isVisible();
    });
    EXPECT_FALSE(aberta);
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(valor("SELECT observacao FROM zempo_pec.ordem_compra_gado "
                    "WHERE id_ordem_compra_gado = 1")
                  .asString(),
              "ENTREGA NO CURRAL 2");
    EXPECT_EQ(lista->MainTable->state(), db::DataSetState::Browse);
    EXPECT_EQ(lista->MainTable->fieldByName("Observação").asString(), "ENTREGA NO CURRAL 2");
}

TEST_F(GravacaoDetalhe, RefusedSaveKeepsTheRecordInEditAndTheScreenOpen) {
    insere({1, "PE", 0});
    bool aberta = false;
    db::DataSetState estado = db::DataSetState::Inactive;
    int64_t gerar = -1;
    messages.answerWhen("Dados alterados", MessageButton::No);
    altera(1, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_TRUE(typeInto(d.DBEdit2, ""));
        test::pressKey(Qt::Key_Backspace);
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
        aberta = d.isVisible();
        estado = d.MainTable->state();
        gerar = gerarRegistros();
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
    });
    EXPECT_TRUE(aberta);
    EXPECT_EQ(estado, db::DataSetState::Edit);
    EXPECT_EQ(gerar, 1);
    EXPECT_EQ(messages.texts(), (QStringList{"ATENÇÃO! É necessário informar o Pecuarista!",
                                             "Dados alterados. Deseja gravar o registro?"}));
    EXPECT_EQ(valor("SELECT id_entidade_proprietario FROM zempo_pec.ordem_compra_gado "
                    "WHERE id_ordem_compra_gado = 1")
                  .asInteger(),
              101);
    EXPECT_EQ(gerarRegistros(), 0);
}

// "&Novo" on the detail saves the order shown, inserts the next one and shows it again, with
// "Lotes Abate" following the user's right whatever the list's mode.
TEST_F(GravacaoDetalhe, SaveAndNewStartsTheNextOrderOnTheSameScreen) {
    insere({1, "PE", 0});
    executa(
        "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
        "permissao_ordem_compra_gado) VALUES (1, 'ANA', 'USUARIO1', 0)");
    messages.answerWhen("Dados alterados", MessageButton::No);
    altera(1, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setActivePage(d.TabSheet3);
        EXPECT_TRUE(typeInto(d.DBMemoGeral, "PRIMEIRA"));
        // In the consultation mode the show leaves "Lotes Abate" alone; "&Novo" reads the
        // right itself.
        lista->form = "C";
        d.TabSheet12->setTabVisible(true);
        EXPECT_TRUE(clickButton(&d, "B_Novo"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Insert);
        EXPECT_NE(d.MainTable->fieldByName("Número Ordem Compra").asInteger(), 1);
        EXPECT_FALSE(d.TabSheet12->tabVisible());
        EXPECT_EQ(d.PageControl2->activePage(), d.TabSheet2);
        EXPECT_EQ(gerarRegistros(), 1);
        EXPECT_EQ(d.v_id_modifica_oc, 0);
        EXPECT_FALSE(d.DBGrid14->readOnly());
        lista->form = "O";
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
    });
    EXPECT_EQ(valor("SELECT observacao FROM zempo_pec.ordem_compra_gado "
                    "WHERE id_ordem_compra_gado = 1")
                  .asString(),
              "PRIMEIRA");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM zempo_pec.ordem_compra_gado"), 1);
}

// Turning to "Lotes Abate" saves the order first (and goes on editing it) unless a settlement
// of the order is live, and shows the prices of the current lot.
TEST_F(GravacaoDetalhe, SlaughterLotsTabSavesTheOrderWithoutALiveSettlement) {
    const struct {
        const char* nome;
        bool acerto;
        const char* gravada;  // observation stored after the turn
    } casos[] = {{"NoSettlement", false, "LOTES"}, {"LiveSettlement", true, ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        insere({1, "PE", 0});
        insereLote(10, 1);
        inserePreco({100, 10, "M", 200, 200, Value(), 0, Value(), 10, 8});
        if (c.acerto) {
            insereAcerto(50, 1, 10, 0, 0);
            // The unsaved change is asked about at the close.
            messages.answerWhen("Dados alterados", MessageButton::No);
        }
        altera(1, [&](TF_OrdemCompraDetalhe& d) {
            d.PageControl2->setActivePage(d.TabSheet3);
            EXPECT_TRUE(typeInto(d.DBMemoGeral, "LOTES"));
            d.PageControl2->setActivePage(d.TabSheet12);
            d.PageControl2Change(d.PageControl2);
            EXPECT_EQ(
                valor("SELECT NVL(observacao, ' ') FROM zempo_pec.ordem_compra_gado").asString(),
                *c.gravada ? c.gravada : " ");
            EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
            EXPECT_TRUE(d.Q_LoteAbatePreco->active());
            EXPECT_EQ(d.Q_LoteAbatePreco->fieldByName("ID_LOTE_ABATE_PRECO").asInteger(), 100);
            EXPECT_EQ(d.quantidade_anterior, 8);
            EXPECT_TRUE(clickButton(&d, "B_Sair"));
        });
        executa("DELETE FROM zempo_pec.lote_abate_preco");
        executa("DELETE FROM zempo_pec.acerto_lote");
        executa("DELETE FROM zempo_pec.acerto");
        executa("DELETE FROM zempo_pec.lote_abate");
        executa("DELETE FROM zempo_pec.ordem_compra_gado");
    }
}

// Closing reads the list again and puts its cursor back on the order it was on, so the list
// shows what is stored now; an order that left the list leaves the cursor where it can be.
TEST_F(GravacaoDetalhe, ClosingRefreshesTheListOnTheSameOrder) {
    insere({1, "PE", 0});
    insere({2, "PE", 1});
    insere({3, "PE", 2});
    const struct {
        const char* nome;
        const char* sql;  // run while the detail is shown
        int esperado;     // the list's current order after the close
    } casos[] = {
        {"StillListed",
         "UPDATE zempo_pec.ordem_compra_gado SET cabeca = 77 WHERE id_ordem_compra_gado = 3", 2},
        {"MovedOutOfTheListsDays",
         "UPDATE zempo_pec.ordem_compra_gado SET data_abate = data_abate + 100 "
         "WHERE id_ordem_compra_gado = 2",
         1},
    };
    lista = abreLista();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        altera(*lista, 2, [&](TF_OrdemCompraDetalhe&) { executa(c.sql); });
        db::Query& q = *lista->MainTable;
        EXPECT_EQ(q.state(), db::DataSetState::Browse);
        EXPECT_EQ(q.fieldByName("Número Ordem Compra").asInteger(), c.esperado);
        EXPECT_EQ(q.lookup("Número Ordem Compra", {Value(3)}, "CABECA").asInteger(), 77);
    }
    EXPECT_EQ(messages.texts(), QStringList());
}

}  // namespace
}  // namespace zempo::lista_oc_test
