// What the clerk reads on the instruction editor of a stored row: the payment-type selector of
// each bank shows the row's type also when the row carries no caption of the list (written
// elsewhere) and the row stays as it was; Santander's credit sub-tab takes that caption and its
// observation panel shows the payable's electronic-payment observation; HSBC's credit page names
// the payee bank; Itaú's payer panel shares the selector's row; the payee number reads masked
// on every bank's page. Screenshots of every bank's tab.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <cstdlib>
#include <string>

#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/payment_instructions/support/fixture.h"

namespace zempo::modalidade_test::exibicao {
namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

QString tx(const char* s) {
    return QString::fromUtf8(s);
}

class Exibicao : public ModalidadeTest {
protected:
    Exibicao() { insere({.chave = 1}); }
};

TEST_F(Exibicao, TheSelectorShowsTheStoredTypeWithoutACaption) {
    const struct {
        const char* nome;
        int banco;
        const char* codigo;
        const char* seletor;
        const char* legenda;
    } casos[] = {
        {"BB", 1, "01", "dbFormaLancamento", "Crédito em Conta Corrente"},
        {"Bradesco240", 237, "01", "DBCBFormaLancamentoBradesco", "Crédito em Conta Corrente\t"},
        {"Itau", 341, "01", "dbFormaLancamentoItau", "CRÉDITO EM CONTA CORRENTE NO ITAÚ"},
        {"Unibanco", 409, "01", "dbFormaLancamentoUnb",
         "Crédito em Conta Corrente de Outros Bancos (DOC / TED)"},
        {"Citibank", 745, "073", "dbFormaLancamentoCtb", "Cheque administrativo"},
        {"HSBC", 399, "01", "DBComboBox2", "Crédito Conta Corrente"},
        {"Santander", 33, "01", "dbFormaLancamentoSantander", "Crédito em Conta Corrente"},
        {"Real", 356, "01", "dbFormaLancamentoReal", "Crédito em Conta Corrente"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        existente(c.banco, c.codigo, [&](Editor& e) {
            auto* sel = qobject_cast<ui::ComboBox*>(e.controle(c.seletor));
            ASSERT_TRUE(sel) << c.seletor;
            EXPECT_EQ(sel->text(), tx(c.legenda));
            // Shown, not written: the row keeps its own caption until the clerk picks one.
            EXPECT_EQ(e.MainTable->fieldByName("DESCRICAO_MODALIDADE").asString(), "");
            EXPECT_EQ(e.MainTable->fieldByName("MODALIDADE_PAGAMENTO").asString(), c.codigo);
            foto(e, QString("Exibicao_") + c.nome);
        });
    }
    // A caption of the list is shown as stored.
    existente(341, "03", [&](Editor& e) {
        e.MainTable->fieldByName("DESCRICAO_MODALIDADE").setAsString("DOC \"C\"");
        auto* sel = qobject_cast<ui::ComboBox*>(e.controle("dbFormaLancamentoItau"));
        EXPECT_EQ(sel->text(), "DOC \"C\"");
    });
}

TEST_F(Exibicao, SantanderCaptionAndObservation) {
    executa(
        "UPDATE zempo_fin.titulo_pagar SET observacao_pagfor = 'PAGAR ATE AS 14H' WHERE "
        "sequencial_titulo_pagar = 1");
    existente(33, "01", [&](Editor& e) {
        auto* aba = qobject_cast<ui::TabSheet*>(e.controle("TabCreditoCCSantander"));
        ASSERT_TRUE(aba);
        EXPECT_EQ(aba->caption(), tx("Crédito em Conta Corrente"));
        EXPECT_TRUE(e.Mostrado("pnlObservacao"));
        auto* obs = qobject_cast<QLineEdit*>(e.controle("edtObservacaoPagFor"));
        ASSERT_TRUE(obs);
        EXPECT_EQ(obs->text(), "PAGAR ATE AS 14H");
        EXPECT_TRUE(obs->isReadOnly());
        foto(e, "Exibicao_Santander_Observacao");
    });
}

TEST_F(Exibicao, HsbcNamesThePayeeBank) {
    executa("DELETE FROM zempo_fin.titulo_pagar_modalidade");
    const int k = instrucao(1, 399, "01", 100);
    executa(
        "UPDATE zempo_fin.titulo_pagar_modalidade SET codigo_banco_fornecedor = 341 WHERE "
        "id_titulo_pagar_modalidade = :k",
        {{"k", k}});
    comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        d.ReabreModalidades();
        modal.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form& f) {
            auto& e = static_cast<Editor&>(f);
            auto* nome = qobject_cast<ui::DBText*>(e.controle("txtBancoCreditoHSBC"));
            ASSERT_TRUE(nome);
            EXPECT_TRUE(nome->isVisible());
            EXPECT_EQ(nome->text(), "ITAU");
            foto(e, "Exibicao_HSBC_Banco");
            fecha(e);
        });
        d.SpeedButton2Click(d.SpeedButton2);
    });
}

// The payee's CPF or CNPJ reads masked on every bank's page that shows it (Safra, Banrisul,
// Sofisa and Sicoob as Banco do Brasil); typed and stored as digits.
TEST_F(Exibicao, PayeeNumberReadsMaskedOnEveryBanksPage) {
    const struct {
        const char* nome;
        int banco;
        const char* codigo;
        const char* edit;
        const char* vizinho;  // a control of the page the focus can go to
    } bancos[] = {
        {"BB", 1, "30", "edtCnpjCpfBB", "edtFavorecidoBB"},
        {"Safra", 422, "CC", "edtCnpjCpfSafra", "edtSafraFavorecido"},
        {"Banrisul", 41, "01", "edtCnpjCpfBanrisul", "edtBanrisulFavorecido"},
        {"Sofisa", 637, "01", "edtCnpjCpfSofisa", "edtSofisaFavorecido"},
        {"Sicoob", 756, "01", "edtCnpjCpfSicoob", "edtFavorecidoSicoob"},
        {"HSBC", 399, "01", "DBEdit5", "DBEdit4"},
    };
    const struct {
        const char* gravado;
        const char* mostrado;
    } casos[] = {
        {"31415926590", "314.159.265-90"},
        {"11222333000181", "11.222.333/0001-81"},
        {"1234", "1234"},  // a wrong number is shown as it stands
        {"", ""},
    };
    for (const auto& b : bancos) {
        SCOPED_TRACE(b.nome);
        existente(b.banco, b.codigo, [&](Editor& e) {
            db::Query& q = *e.MainTable;
            auto* cpf = qobject_cast<QLineEdit*>(e.controle(b.edit));
            ASSERT_TRUE(cpf);
            for (const auto& c : casos) {
                SCOPED_TRACE(c.gravado);
                q.fieldByName("CNPJ_CPF_FAVORECIDO").setAsString(c.gravado);
                EXPECT_EQ(cpf->text(), tx(c.mostrado));
            }
            q.fieldByName("CNPJ_CPF_FAVORECIDO").setAsString("31415926590");
            foto(e, QString("Exibicao_") + b.nome + "_CpfMascarado");
            // Typed as digits: the focus shows the number as stored, leaving masks it again.
            ASSERT_TRUE(test::focusOn(cpf));
            EXPECT_EQ(cpf->text(), "31415926590");
            ASSERT_TRUE(test::typeInto(cpf, "11222333000181"));
            ASSERT_TRUE(test::focusOn(e.controle(b.vizinho)));
            EXPECT_EQ(q.fieldByName("CNPJ_CPF_FAVORECIDO").asString(), "11222333000181");
            EXPECT_EQ(cpf->text(), "11.222.333/0001-81");
        });
    }
}

TEST_F(Exibicao, ItauPayerSharesTheSelectorRow) {
    for (const char* codigo : {"30", "01"}) {
        SCOPED_TRACE(codigo);
        existente(341, codigo, [&](Editor& e) {
            QWidget* sel = e.controle("dbFormaLancamentoItau");
            QWidget* pagador = e.controle("pnlPagadorItau");
            QWidget* dados = e.controle("pnlDadosFavorecidoItau");
            ASSERT_TRUE(sel && pagador && dados);
            // No row of its own: the selector follows the payee data at once.
            EXPECT_LE(sel->y() - (dados->y() + dados->height()), 8);
            EXPECT_GE(pagador->x(), sel->x() + sel->width());
            EXPECT_LT(std::abs(pagador->y() - sel->y()), sel->height());
            EXPECT_EQ(e.Mostrado("pnlPagadorItau"), std::string(codigo) == "30");
            foto(e, QString("Exibicao_Itau_") + codigo);
        });
    }
}

}  // namespace
}  // namespace zempo::modalidade_test::exibicao
