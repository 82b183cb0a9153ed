// The item dialog's own rules: which controls it locks by the order's state and the company's
// rules, and the justification it asks for an item added to an approved order.
#include <gtest/gtest.h>

#include <string>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/control.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/purchasing/items/itens_fixture.h"
#include "tests/support/ui/uitest.h"

namespace zempo::itens_test {
namespace {

using db::Value;
using test::clickButton;

TEST(TravaItem, ByStateModificationAndCompanyRules) {
    const struct {
        bool editando;
        const char* situacao;
        double modifica;
        bool inclui;  // habilitaBotaoInclui
        int especieNegociada;
        bool travado;
    } casos[] = {
        {false, "FE", 1, false, 0, false},  // a new item is never locked
        {false, "AP", 0, true, 0, false},   //
        {true, "PE", 0, false, 0, false},   //
        {true, "FE", 0, false, 0, false},   // closed, no modification request
        {true, "FE", 1, false, 0, true},    // closed under modification
        {true, "FE", 1, false, 1, true},    //
        {true, "AP", 0, true, 0, true},     // approved, items still added, species free
        {true, "AP", 0, true, 1, false},    // approved, species checked against the negotiation
        {true, "AP", 0, false, 0, false},   //
        {true, "RE", 0, true, 0, true},     //
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.situacao) + (c.editando ? " editing" : " new") + " modifica=" +
                     std::to_string(c.modifica) + " inclui=" + std::to_string(c.inclui) +
                     " negociada=" + std::to_string(c.especieNegociada));
        EXPECT_EQ(ItemOrdemCompraTravado(c.editando, c.situacao, c.modifica, c.inclui,
                                         c.especieNegociada),
                  c.travado);
    }
}

class DialogoItens : public ItensTest {
protected:
    // Order 1 approved, with items still taken (quota check on, below the quota).
    void aprovadaAceitandoItens() {
        executa("UPDATE zempo_pec.ordem_compra_gado SET situacao = 'AP'");
        parametro("validar_cota_oc", Value(1));
        parametro("validar_cota_metodo", Value("G"));
    }
};

// What the dialog shows and locks on a real order: the closed order under modification locks
// the breed, the species, the weight and "new" of an item being changed, not its quantity.
// Only a company without order approval may change the items of a closed order at all.
TEST_F(DialogoItens, LocksOfAnItemOfAClosedOrderUnderModification) {
    parametroEmpresa("aprovacao_ordem_compra", Value(0));
    insereItem(11, 1, {.especie = 1, .quantidade = 10, .pesoMedio = 18, .valorArroba = 290});
    executa("UPDATE zempo_pec.ordem_compra_gado SET situacao = 'FE', id_modifica_oc = 5");
    naAba(1, [&](TF_OrdemCompraDetalhe& d) {
        noDialogo([&](TF_OrdemCompraItens& f, db::Query& item) {
            EXPECT_EQ(item.state(), db::DataSetState::Edit);
            for (QWidget* w :
                 {static_cast<QWidget*>(f.DBEdit5), static_cast<QWidget*>(f.b_raca),
                  static_cast<QWidget*>(f.DBEdit1), static_cast<QWidget*>(f.SpeedButton12),
                  static_cast<QWidget*>(f.DBEdit3), static_cast<QWidget*>(f.B_Novo)})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            EXPECT_FALSE(f.Novo1->isEnabled());
            EXPECT_TRUE(f.DBEdit2->isEnabled());
            EXPECT_FALSE(ui::visibleFlag(f.mmJustificativa));
            EXPECT_EQ(f.height(), 256);
            item.cancel();
            EXPECT_TRUE(clickButton(&f, "B_Sair"));
        });
        EXPECT_TRUE(clickButton(&d, "SpeedButton11"));
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
    });
}

// An item added to an approved order needs a justification, while the dialog shows the memo;
// the invoicing release posts items without one.
TEST_F(DialogoItens, JustificationOfAnItemAddedToAnApprovedOrder) {
    aprovadaAceitandoItens();
    bool visivel = false;
    int altura = 0;
    EXPECT_FALSE(incluiItem([&](db::Query& i) {
        visivel = ui::visibleFlag(F_OrdemCompraItens->mmJustificativa);
        altura = F_OrdemCompraItens->height();
        preencheBoi(i);
    }));
    EXPECT_TRUE(visivel);
    EXPECT_EQ(altura, 344);
    EXPECT_EQ(messages.texts(),
              (QStringList{"É necessário informar uma Justificativa para a inclusão do item!",
                           "Dados alterados. Deseja gravar o registro?"}));
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM zempo_pec.item_ordem_compra_gado"), 0);

    messages.clear();
    EXPECT_TRUE(incluiItem([](db::Query& i) {
        preencheBoi(i);
        i.fieldByName("JUSTIFICATIVA").setAsString("Lote complementar do mesmo pecuarista.");
    }));
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(valor("SELECT justificativa FROM zempo_pec.item_ordem_compra_gado").asString(),
              "Lote complementar do mesmo pecuarista.");

    executa("DELETE FROM zempo_pec.item_ordem_compra_gado");
    naAba(1, [&](TF_OrdemCompraDetalhe& d) {
        d.vLiberandoFaturamento = true;
        EXPECT_TRUE(gravaPeloBotao(d, "SpeedButton6", [](db::Query& i) { preencheBoi(i); }));
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
    });
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM zempo_pec.item_ordem_compra_gado"), 1);
}

TEST_F(DialogoItens, APendingOrderAsksNoJustification) {
    bool visivel = true;
    int altura = 0;
    EXPECT_TRUE(incluiItem([&](db::Query& i) {
        visivel = ui::visibleFlag(F_OrdemCompraItens->mmJustificativa);
        altura = F_OrdemCompraItens->height();
        preencheBoi(i);
    }));
    EXPECT_FALSE(visivel);
    EXPECT_EQ(altura, 256);
}

// Leaving the species code shows its name; an inactive species is refused and keeps the focus
// until a valid code is typed. Leaving the breed code shows the breed's name.
TEST_F(DialogoItens, TheSpeciesCodeShowsItsNameOrRefusesAnInactiveOne) {
    naAba(1, [&](TF_OrdemCompraDetalhe& d) {
        noDialogo([&](TF_OrdemCompraItens& f, db::Query& item) {
            EXPECT_TRUE(test::typeInto(f.DBEdit1, "2"));
            EXPECT_TRUE(test::focusOn(f.DBEdit2));
            EXPECT_EQ(item.fieldByName("Espécie do Gado").asString(), "VACA");
            EXPECT_TRUE(test::typeInto(f.DBEdit1, "3"));
            EXPECT_FALSE(test::focusOn(f.DBEdit2));
            EXPECT_EQ(test::focusedName(), "DBEdit1");
            EXPECT_TRUE(item.fieldByName("Espécie do Gado").isNull());
            EXPECT_EQ(messages.texts(),
                      QStringList{"Atenção! Esta espécie BEZERRO está inativado no sistema!"});
            EXPECT_EQ(messages.shown().front().type, ui::MessageType::Information);
            // The refused code still refuses to let the focus go.
            EXPECT_FALSE(test::focusOn(f.DBEdit5));
            EXPECT_EQ(test::focusedName(), "DBEdit1");
            EXPECT_EQ(messages.count(), 2);
            EXPECT_TRUE(test::typeInto(f.DBEdit1, "1"));
            EXPECT_TRUE(test::typeInto(f.DBEdit5, "ANG"));
            EXPECT_EQ(item.fieldByName("Espécie do Gado").asString(), "BOI");
            EXPECT_TRUE(test::focusOn(f.DBEdit2));
            EXPECT_EQ(item.fieldByName("DESCRICAO_RACA").asString(), "ANGUS");
            item.cancel();
            EXPECT_TRUE(clickButton(&f, "B_Sair"));
        });
        EXPECT_TRUE(clickButton(&d, "SpeedButton6"));
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
    });
}

}  // namespace
}  // namespace zempo::itens_test
