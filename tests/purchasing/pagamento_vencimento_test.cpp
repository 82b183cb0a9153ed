// Due dates of an order's payment forms: the date follows the payment condition's days from
// the slaughter date, never falls before it, and respects the company's minimum term for the
// row's accounting commitment; the grid's searches and typed codes fill the row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "tests/purchasing/pagamento_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using db::Value;
using test::clickButton;

using Vencimentos = PagamentoTest;

const QString kAntesDoAbate = "A Data do Pagamento não pode ser menor do que a Data do Abate !";

// Changing the condition of a row with a date recomputes the date from the slaughter date
// only when the days change; the date column opens once a condition is chosen.
TEST_F(Vencimentos, DueDateFollowsTheDaysOfTheCondition) {
    const struct {
        const char* nome;
        int codigo;
        std::string depois;
    } casos[] = {
        {"OtherDays", 4, "4:100:PR:+60"},
        {"SameDays", 3, "3:100:PR:+45"},
        {"SameCondition", 2, "2:100:PR:+45"},
        {"CashCondition", 1, "1:100:VI:+0"},
    };
    int ordem = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        insere({++ordem, "PE", 2});
        insereForma(ordem, ordem, 2, 100, 45);
        altera(ordem, [&](TF_OrdemCompraDetalhe& d) {
            db::Query& q = *d.Q_Forma_Pagamento;
            EXPECT_TRUE(d.DBGrid14->column(4)->readOnly());
            EXPECT_TRUE(test::focusOn(d.DBGrid14));
            EXPECT_EQ(q.state(), db::DataSetState::Edit);
            q.fieldByName("Código").setValue(c.codigo);
            saiDaColuna(d, 0, 1);
            EXPECT_FALSE(d.DBGrid14->column(4)->readOnly());
            EXPECT_EQ(d.DBGrid14->selectedIndex(), 2);
            EXPECT_TRUE(preenche(d, Value(), Value(), 100));
        });
        EXPECT_EQ(messages.texts(), QStringList());
        EXPECT_EQ(formas(ordem), std::vector<std::string>{c.depois});
    }
}

// A date before the slaughter is refused when the date column is left and again when the row
// posts; the slaughter day itself is accepted.
TEST_F(Vencimentos, PaymentDateBeforeTheSlaughterIsRefused) {
    insere({1, "PE", 3});
    altera(1, [&](TF_OrdemCompraDetalhe& d) {
        db::Query& q = *d.Q_Forma_Pagamento;
        EXPECT_TRUE(clickButton(&d, "SpeedButton15"));
        q.fieldByName("Código").setValue(2);
        saiDaColuna(d, 0, 1);
        EXPECT_EQ(q.fieldByName("Data").asFloat(), hoje + 33);
        d.DBGrid14->setSelectedIndex(3);
        q.fieldByName("ESPECIE_TITULO").setValue("DUP");
        saiDaColuna(d, 3, 4);
        q.fieldByName("Data").setAsDateTime(hoje + 2);
        saiDaColuna(d, 4, 5);
        EXPECT_EQ(messages.texts(), QStringList{kAntesDoAbate});
        messages.clear();
        EXPECT_FALSE(preenche(d, Value(), Value(), 100));
        EXPECT_EQ(messages.texts(), QStringList{kAntesDoAbate});
        q.fieldByName("Data").setAsDateTime(hoje + 3);
        EXPECT_TRUE(preenche(d, Value(), Value(), 100));
    });
    EXPECT_EQ(formas(1), std::vector<std::string>{"2:100:PR:+0"});
}

// The minimum term: the commitment of the transfer purchases, else of cash or term purchases;
// the commitment's own minimum when the company has one for it, else the company's general
// minimum; with neither (or no commitment) the row is stored.
TEST_F(Vencimentos, MinimumTermOfTheAccountingCommitment) {
    const QString kNaoGrava = "A forma de pagamento nao será gravada!\r";
    const QString kVerifique =
        " dias! Por favor, verifique a configuração nos Parametros Financeiros, Guia Vencimentos!";
    const std::vector<std::string> kPadrao = {
        "INSERT INTO zempo.config_zempo (id_config_zempo, empenho_a_vista, empenho_a_prazo) "
        "VALUES (1, 10, 20)",
        "INSERT INTO zempo_fin.parametros (id_parametro, codigo_empresa, dias_minimo_vencimento) "
        "VALUES (1, 1, 15)",
        "INSERT INTO zempo_fin.parametros (id_parametro, codigo_empresa, dias_minimo_vencimento) "
        "VALUES (2, 2, 90)",
        "INSERT INTO zempo_fin.parametros_empenho (id_parametro_empenho, id_parametro, "
        "codigo_empenho, dias_minimo_vencimento) VALUES (1, 1, 20, 45)",
        "INSERT INTO zempo_fin.parametros_empenho (id_parametro_empenho, id_parametro, "
        "codigo_empenho, dias_minimo_vencimento) VALUES (2, 1, 30, 90)",
        "INSERT INTO zempo_fin.parametros_empenho (id_parametro_empenho, id_parametro, "
        "codigo_empenho, dias_minimo_vencimento) VALUES (3, 2, 10, 90)",
        "UPDATE zempo_pec.parametros SET empenho_transferencia = 30",
    };
    const struct {
        const char* nome;
        std::vector<std::string> sql;  // after the common set-up
        bool transferencia;
        int codigo;
        QString mensagem;  // empty: stored
    } casos[] = {
        {"CashCommitmentWithoutItsOwnMinimum",
         {},
         false,
         1,
         kNaoGrava + "A data informada deverá ser maior que 15" + kVerifique + " "},
        {"TermUnderItsCommitmentMinimum",
         {},
         false,
         2,
         kNaoGrava + "Para a conta contabil 20 a data informada deverá ser maior que 45" +
             kVerifique},
        {"TermOverItsCommitmentMinimum", {}, false, 4, ""},
        {"TransferCommitment",
         {},
         true,
         4,
         kNaoGrava + "Para a conta contabil 30 a data informada deverá ser maior que 90" +
             kVerifique},
        {"NoMinimumAtAll",
         {"DELETE FROM zempo_fin.parametros_empenho WHERE id_parametro = 1",
          "DELETE FROM zempo_fin.parametros WHERE codigo_empresa = 1"},
         false,
         1,
         ""},
        {"NoCommitment", {"UPDATE zempo.config_zempo SET empenho_a_vista = NULL"}, false, 1, ""},
    };
    int ordem = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t :
             {"zempo_fin.parametros_empenho", "zempo_fin.parametros", "zempo.config_zempo"})
            executa(std::string("DELETE FROM ") + t);
        for (const std::string& sql : kPadrao) executa(sql);
        for (const std::string& sql : c.sql) executa(sql);
        insere({++ordem});
        if (c.transferencia)
            executa(
                "UPDATE zempo_pec.ordem_compra_gado SET compra_transferencia = 1 "
                "WHERE id_ordem_compra_gado = :o",
                {{"o", ordem}});
        messages.clear();
        QString titulo;
        altera(ordem, [&](TF_OrdemCompraDetalhe& d) {
            titulo = d.caption();
            EXPECT_TRUE(clickButton(&d, "SpeedButton15"));
            const bool gravada = preenche(d, c.codigo, "DUP", 100);
            EXPECT_EQ(gravada, c.mensagem.isEmpty());
            if (!gravada) d.Q_Forma_Pagamento->cancel();
        });
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(messages.texts(), QStringList());
            EXPECT_EQ(formas(ordem).size(), 1u);
        } else {
            EXPECT_EQ(messages.texts(), QStringList{c.mensagem});
            EXPECT_EQ(messages.last().type, ui::MessageType::Error);
            EXPECT_EQ(messages.last().title, titulo);
            EXPECT_TRUE(formas(ordem).empty());
        }
    }
}

// F3 on the condition and on the title kind searches them; a kind typed in lower case is
// taken in upper case; each fills the row as leaving its column does.
TEST_F(Vencimentos, SearchesAndTypedKindsFillTheRow) {
    insere({1});
    altera(1, [&](TF_OrdemCompraDetalhe& d) {
        db::Query& q = *d.Q_Forma_Pagamento;
        ui::DataGrid& g = *d.DBGrid14;
        EXPECT_TRUE(clickButton(&d, "SpeedButton15"));
        EXPECT_EQ(test::focusedName(), "DBGrid14");
        escolheNaPesquisa(4);
        test::pressKey(Qt::Key_F3);
        EXPECT_EQ(q.fieldByName("Código").asInteger(), 4);
        EXPECT_EQ(q.fieldByName("Descrição").asString(), "60 DIAS");
        EXPECT_EQ(q.fieldByName("DESCRICAO_FORMA_PAGAMENTO").asString(), "A Prazo");
        EXPECT_EQ(q.fieldByName("FORMA_PAGAMENTO").asString(), "PR");
        EXPECT_EQ(q.fieldByName("Data").asFloat(), hoje + 60);
        EXPECT_EQ(g.selectedIndex(), 2);

        g.setSelectedIndex(3);
        escolheNaPesquisa(2);
        test::pressKey(Qt::Key_F3);
        EXPECT_EQ(q.fieldByName("SEQUENCIAL_ESPECIE_TITULO").asInteger(), 2);
        EXPECT_EQ(q.fieldByName("ESPECIE_TITULO").asString(), "NFP");
        EXPECT_EQ(g.selectedIndex(), 4);

        g.setSelectedIndex(3);
        test::typeText("dup");
        g.setSelectedIndex(4);
        EXPECT_EQ(q.fieldByName("ESPECIE_TITULO").asString(), "DUP");
        EXPECT_EQ(q.fieldByName("SEQUENCIAL_ESPECIE_TITULO").asInteger(), 1);

        // An unknown kind is refused and the kind column selected again.
        g.setSelectedIndex(3);
        q.fieldByName("ESPECIE_TITULO").setValue("XYZ");
        g.setSelectedIndex(4);
        EXPECT_EQ(messages.texts(), QStringList{"Atenção, Espécie é um campo necessário"});
        EXPECT_EQ(g.selectedIndex(), 3);
        q.fieldByName("ESPECIE_TITULO").setValue("DUP");
        EXPECT_TRUE(preenche(d, Value(), Value(), 100));
    });
    EXPECT_EQ(formas(1), std::vector<std::string>{"4:100:PR:+60"});
    EXPECT_EQ(valor("SELECT sequencial_especie_titulo FROM zempo_pec.forma_pagamento_ordem_compra")
                  .asInteger(),
              1);
}

}  // namespace
}  // namespace zempo::lista_oc_test
