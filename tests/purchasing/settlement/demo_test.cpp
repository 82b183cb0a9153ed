// The settlement and the payee accounts on the demo database: order 2's calculated settlement
// reached from the lot tab's "Acerto" (with invoicing from orders switched on), its detail and
// a payment form; order 14's payee accounts and the payee dialog. Each screen is written as a
// screenshot under the build folder for a look.
#include <gtest/gtest.h>

#include "data/Datamodule_Library.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "purchasing/Acerto.h"
#include "purchasing/AcertoDetalhe.h"
#include "purchasing/AcertoDetalheItem.h"
#include "purchasing/OrdemCompraContaFavorecido.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "tests/purchasing/support/demo_fixture.h"
#include "tests/support/ui/uitest.h"

namespace zempo {
namespace {

using test::clickButton;

class DemoAcerto : public demo_oc_test::DemoOrdemCompraTest {};

TEST_F(DemoAcerto, TheSettlementOfACalculatedOrder) {
    bool lista = false, detalhe = false, item = false;
    abreDetalhe(2, [&](TF_OrdemCompraDetalhe& d) {
        // The plant invoices from its orders: the state rule offers "Acerto" again.
        ConexaoDe(*d.MainTable)
            .execute("UPDATE zempo.config_zempo SET gera_faturamento_ordem_compra = 1");
        d.gera_faturamento_ordem_compra = 1;
        d.AtivaBotoes(*d.MainTable);
        d.PageControl2->setActivePage(d.TabSheet12);
        ASSERT_TRUE(d.btnAcerto->isEnabled());
        modal.next([&](ui::Form& f) {
            auto& acertos = dynamic_cast<TF_Acerto&>(f);
            lista = true;
            EXPECT_EQ(acertos.MainTable->recordCount(), 1);
            EXPECT_EQ(acertos.MainTable->fieldByName("NFP").asString(), "4102");
            foto(acertos, "purchasing_settlement", "lista_acertos");
            modal.next([&](ui::Form& g) {
                auto& a = dynamic_cast<TF_AcertoDetalhe&>(g);
                detalhe = true;
                EXPECT_EQ(a.Q_FormaPagamento->recordCount(), 2);
                EXPECT_EQ(a.DBEditCidadeIcms->text(), "BARRETOS");
                foto(a, "purchasing_settlement", "detalhe_acerto");
                modal.next([&](ui::Form& h) {
                    auto& i = dynamic_cast<TF_AcertoDetalheItem&>(h);
                    item = true;
                    EXPECT_EQ(i.DBText1->text(), "À VISTA");
                    EXPECT_EQ(i.DBText2->text(), "COMPRA DE GADO À VISTA");
                    foto(i, "purchasing_settlement", "item_acerto");
                    i.MainTable->cancel();
                    EXPECT_TRUE(clickButton(&i, "B_Sair"));
                });
                EXPECT_TRUE(clickButton(&a, "SpeedButton5"));
                a.MainTable->cancel();
                EXPECT_TRUE(clickButton(&a, "B_Sair"));
            });
            EXPECT_TRUE(clickButton(&acertos, "B_Altera"));
            EXPECT_TRUE(clickButton(&acertos, "B_Sair"));
        });
        EXPECT_TRUE(clickButton(&d, "btnAcerto"));
        d.MainTable->cancel();
    });
    EXPECT_TRUE(lista);
    EXPECT_TRUE(detalhe);
    EXPECT_TRUE(item);
}

TEST_F(DemoAcerto, ThePayeeAccountsOfAnOrder) {
    bool dialogo = false;
    abreDetalhe(14, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setActivePage(d.tabContaBancaria);
        d.PageControl2Change(d.PageControl2);
        EXPECT_EQ(d.Q_AcertoContasBancarias->recordCount(), 2);
        EXPECT_TRUE(d.btn_NovoContaBancaria->isEnabled());
        foto(d, "purchasing_settlement", "aba_contas_bancarias");
        modal.next([&](ui::Form& f) {
            auto& c = dynamic_cast<TF_OrdemCompraContaFavorecido&>(f);
            dialogo = true;
            // Maria Aparecida Fonseca is a person: her CPF in a CPF mask.
            EXPECT_EQ(c.LabelCnpjCpf->caption(), "CPF");
            EXPECT_EQ(c.rdgTipoFavorecido->itemIndex(), 1);
            EXPECT_EQ(c.DBEdit2->text(), "271.828.182-05");
            foto(c, "purchasing_settlement", "dialogo_conta_favorecido");
            EXPECT_TRUE(clickButton(&c, "B_Sair"));
        });
        EXPECT_TRUE(clickButton(&d, "btn_NovoContaBancaria"));
        d.MainTable->cancel();
    });
    EXPECT_TRUE(dialogo);
}

}  // namespace
}  // namespace zempo
