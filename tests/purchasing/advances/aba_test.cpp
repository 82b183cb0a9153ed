// The tab "Adiantamentos": its buttons by the order's state and the company's approval
// setting, the defaults of a new advance, the totals, the delete guard of an advance linked to
// a payable.
#include <gtest/gtest.h>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/purchasing/advances/fixture.h"

namespace zempo::adiantamento_test {
namespace {

using db::Value;
using test::clickButton;
using ui::MessageButton;

class Aba : public AdiantamentosTest {};

TEST_F(Aba, ButtonsFollowTheStateAndTheApprovalSetting) {
    const struct {
        const char* situacao;
        int aprovacao;
        bool editavel;
    } casos[] = {
        {"PE", 1, true}, {"FE", 1, true},  {"AP", 1, false}, {"AP", 0, true},
        {"AC", 1, true}, {"RE", 0, false}, {"CA", 0, false},
    };
    insereAdiantamento({.id = 1});
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.situacao) + "/" + std::to_string(c.aprovacao));
        executa(
            "UPDATE zempo_pec.parametros SET aprovacao_ordem_compra = :a WHERE codigo_empresa = 1",
            {{"a", c.aprovacao}});
        naAba(1, [&](TF_OrdemCompraDetalhe& d) {
            // The state as the order record holds it when the tab is entered.
            d.MainTable->fieldByName("Situação").setValue(Value(c.situacao));
            d.Ativa_Adiantamento();
            for (QWidget* b :
                 {static_cast<QWidget*>(d.SpeedButton18), static_cast<QWidget*>(d.SpeedButton19),
                  static_cast<QWidget*>(d.SpeedButton20)})
                EXPECT_EQ(b->isEnabled(), c.editavel) << b->objectName().toStdString();
            for (ui::MenuItem* m : {d.Adiciona2, d.Modifica2, d.Exclui2})
                EXPECT_EQ(m->isEnabled(), c.editavel) << m->objectName().toStdString();
            EXPECT_TRUE(d.SpeedButton7->isEnabled());
            EXPECT_TRUE(d.SpeedButton8->isEnabled());
            d.MainTable->cancel();
        });
    }
}

TEST_F(Aba, TitleAndReceiptButtonsNeedAnAdvance) {
    naAba(1, [](TF_OrdemCompraDetalhe& d) {
        EXPECT_TRUE(d.Q_Adiantamento->isEmpty());
        EXPECT_FALSE(d.SpeedButton7->isEnabled());
        EXPECT_FALSE(d.SpeedButton8->isEnabled());
        EXPECT_TRUE(d.SpeedButton18->isEnabled());
    });
}

TEST_F(Aba, ANewAdvanceStartsFromTheOrder) {
    bool mostrado = false;
    naAba(1, [&](TF_OrdemCompraDetalhe& d) {
        noDialogo([&](TF_OrdemCompraAdiantamento& f, db::Query& a) {
            mostrado = true;
            EXPECT_EQ(a.state(), db::DataSetState::Insert);
            EXPECT_GE(a.fieldByName("ID_ADIANTAMENTO_COMPRA_GADO").asInteger(), 1000);
            EXPECT_EQ(a.fieldByName("ID_ORDEM_COMPRA_GADO").asInteger(), 1);
            EXPECT_EQ(a.fieldByName("Data Pagamento").asFloat(), hoje);
            EXPECT_EQ(a.fieldByName("DEDUZ_ACERTO_FINAL").asInteger(), 1);
            EXPECT_EQ(a.fieldByName("CODIGO_EMPRESA_LOCAL").asInteger(), 1);
            EXPECT_EQ(a.fieldByName("RAZAO_SOCIAL_EMPRESA").asString(),
                      "FRIGORIFICO BARRETOS LTDA");
            EXPECT_EQ(a.fieldByName("Favorecido").asString(), "JOSE CARLOS MENEZES");
            EXPECT_EQ(a.fieldByName("CNPJ_CPF_FAVORECIDO").asString(), "31415926590");
            EXPECT_EQ(a.fieldByName("TIPO_CONTA").asInteger(), 1);
            EXPECT_EQ(a.fieldByName("TIPO_PESSOA_FAVORECIDO").asString(), "J");
            // The species the user may use, the only one offered.
            EXPECT_EQ(f.Q_Especie_Titulo->recordCount(), 1);
            EXPECT_EQ(a.fieldByName("SEQUENCIAL_ESPECIE_TITULO").asInteger(), 3);
            EXPECT_EQ(f.LabelCnpjCpf->caption(), "CNPJ");
            EXPECT_EQ(a.fieldByName("CNPJ_CPF_FAVORECIDO").editMask(), "99.999.999/9999-99;0;_");
            EXPECT_EQ(f.LabelEmpenho->caption(), "Empenho");
            EXPECT_TRUE(f.DBEditLocal->isEnabled());
            EXPECT_FALSE(f.B_Imprimir->isEnabled());
            EXPECT_TRUE(clickButton(&f, "B_Sair"));
        });
        messages.answerWhen("Dados alterados", MessageButton::No);
        EXPECT_TRUE(clickButton(&d, "SpeedButton18"));
    });
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM zempo_pec.adiantamento_compra_gado"), 0);
}

TEST_F(Aba, ModifyingLocksTheLocalCompanyAndShowsThePersonType) {
    insereAdiantamento({.id = 1});
    executa("UPDATE zempo_pec.adiantamento_compra_gado SET tipo_pessoa_favorecido = 'F'");
    naAba(1, [&](TF_OrdemCompraDetalhe& d) {
        noDialogo([&](TF_OrdemCompraAdiantamento& f, db::Query& a) {
            EXPECT_EQ(a.state(), db::DataSetState::Edit);
            EXPECT_FALSE(f.DBEditLocal->isEnabled());
            EXPECT_FALSE(f.SpeedButtonLocal->isEnabled());
            EXPECT_TRUE(f.B_Imprimir->isEnabled());
            EXPECT_EQ(f.LabelCnpjCpf->caption(), "CPF");
            EXPECT_EQ(a.fieldByName("CNPJ_CPF_FAVORECIDO").editMask(), "999.999.999-99;0;_");
            f.rdgTipoFavorecido->setItemIndex(0);
            EXPECT_EQ(f.LabelCnpjCpf->caption(), "CNPJ");
            a.cancel();
            EXPECT_TRUE(clickButton(&f, "B_Sair"));
        });
        EXPECT_TRUE(clickButton(&d, "SpeedButton19"));
    });
}

TEST_F(Aba, TotalsOfTheOrder) {
    insereAdiantamento({.id = 1, .valor = 1500});
    insereAdiantamento({.id = 2, .valor = 250.5, .deduz = 0});
    insereAdiantamento({.id = 3, .valor = 1000});
    // Another order's advance counts for that order only.
    insere({.id = 2});
    insereAdiantamento({.id = 4, .ordem = 2, .valor = 9999});
    naAba(1, [](TF_OrdemCompraDetalhe& d) {
        EXPECT_EQ(d.Q_Adiantamento->recordCount(), 3);
        EXPECT_DOUBLE_EQ(d.Q_Total_Adiantamento->fieldByName("Valor Total").asFloat(), 2750.5);
        EXPECT_DOUBLE_EQ(d.Q_Total_Adiantamento->fieldByName("TOTAL SIM").asFloat(), 2500);
        EXPECT_EQ(d.DBTextTotalAdiantado->text(), "2.750,50");
        EXPECT_EQ(d.DBTextTotalDeduzir->text(), "2.500,00");
        EXPECT_EQ(d.LabelTotalAdiantado->caption(), "Total do Valor Adiantado:");
        EXPECT_EQ(d.LabelTotalDeduzir->caption(), "Total a Deduzir do Acerto Final:");
    });
}

TEST_F(Aba, TheTitleButtonsHintFollowsThePayableKey) {
    insereAdiantamento({.id = 1, .dias = 1});
    insereAdiantamento({.id = 2, .dias = 2, .titulo = Value(55)});
    naAba(1, [](TF_OrdemCompraDetalhe& d) {
        db::Query& a = *d.Q_Adiantamento;
        a.first();
        EXPECT_EQ(d.SpeedButton7->hint(), "Gera Título");
        a.next();
        EXPECT_EQ(d.SpeedButton7->hint(), "Modifica Título");
    });
}

// Deleting an advance: refused while its payable exists, paid or not; a key whose payable is
// gone, or no key, lets it go.
TEST_F(Aba, DeleteGuardOfALinkedAdvance) {
    const struct {
        const char* nome;
        bool comChave;
        bool tituloExiste;
        bool baixado;
        const char* mensagem;  // nullptr: deleted
    } casos[] = {
        {"paid", true, true, true,
         "Este adiantamento não pode ser excluído, pois está vinculado a um Título a Pagar "
         "Baixado(Liquidado).\rTitulo a Pagar Chave: 55"},
        {"unpaid", true, true, false,
         "Este adiantamento não pode ser excluído, pois está vinculado a um Título a Pagar."
         "\rTitulo a Pagar Chave: 55"},
        {"payable gone", true, false, false, nullptr},
        {"no payable", false, false, false, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo_pec.adiantamento_compra_gado");
        executa("DELETE FROM zempo_fin.titulo_pagar");
        insereAdiantamento({.id = 1, .titulo = c.comChave ? Value(55) : Value()});
        if (c.tituloExiste) insereTitulo(55, c.baixado);
        messages.clear();
        naAba(1, [&](TF_OrdemCompraDetalhe& d) {
            messages.answerWhen("Deseja excluir", MessageButton::Yes);
            EXPECT_TRUE(clickButton(&d, "SpeedButton20"));
            EXPECT_EQ(d.Q_Adiantamento->isEmpty(), c.mensagem == nullptr);
        });
        QStringList esperadas{"Deseja excluir registro?"};
        if (c.mensagem) esperadas << QString::fromUtf8(c.mensagem);
        EXPECT_EQ(messages.texts(), esperadas);
        EXPECT_EQ(linhas("SELECT COUNT(*) FROM zempo_pec.adiantamento_compra_gado"),
                  c.mensagem ? 1 : 0);
        EXPECT_EQ(linhas("SELECT COUNT(*) FROM zempo_fin.titulo_pagar"), c.tituloExiste ? 1 : 0);
    }
}

}  // namespace
}  // namespace zempo::adiantamento_test
