// Closing the order detail: the session's lot-price flag, the approval of a modification made
// while the screen was open, the net weights of lot prices that disagree with their weighing,
// and the pending payment-form row.
#include <gtest/gtest.h>

#include <vector>

#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "tests/purchasing/support/detalhe_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using db::Value;
using test::clickButton;
using ui::MessageButton;

using FechamentoDetalhe = DetalheOrdemCompraTest;

TEST_F(FechamentoDetalhe, LotPriceFlagIsOnWhileShownAndOffAfter) {
    insere({1, "PE", 0});
    int64_t durante = -1;
    altera(1, [&](TF_OrdemCompraDetalhe&) { durante = gerarRegistros(); });
    EXPECT_EQ(durante, 1);
    EXPECT_EQ(gerarRegistros(), 0);
}

// A modification opened while the screen is shown ("&Modificar" writes ID_MODIFICA_OC into the
// order and the screen's copy) is sent for approval once, when the screen closes; a later
// screen on the same order without a new modification does not send it again.
TEST_F(FechamentoDetalhe, ModificationMadeWhileShownIsSentForApprovalOnce) {
    insere({1, "PE", 0});
    executa(
        "INSERT INTO zempo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, "
        "id_ordem_compra_gado, id_especie_gado, quantidade, peso_medio, valor_arroba) "
        "VALUES (11, 1, 1, 10, 500, 300)");
    auto copiados = [&] {
        return conta("SELECT COUNT(*) FROM zempo_pec.modifica_oc_item WHERE id_modifica_oc = 7");
    };
    auto situacao = [&] {
        return valor("SELECT situacao FROM zempo_pec.modifica_oc WHERE id_modifica_oc = 7")
            .asString();
    };

    altera(1, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_EQ(d.v_id_modifica_oc, 0);
        executa(
            "INSERT INTO zempo_pec.modifica_oc (id_modifica_oc, id_ordem_compra_gado, situacao) "
            "VALUES (7, 1, 'P')");
        executa(
            "UPDATE zempo_pec.ordem_compra_gado SET id_modifica_oc = 7 "
            "WHERE id_ordem_compra_gado = 1");
        d.MainTable->fieldByName("ID_MODIFICA_OC").setAsInteger(7);
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
        EXPECT_EQ(d.v_id_modifica_oc, 7);
    });
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(situacao(), "A");
    EXPECT_EQ(copiados(), 1);

    // The approval's answer would move it on; here it is put back to see whether it is sent.
    executa("UPDATE zempo_pec.modifica_oc SET situacao = 'P' WHERE id_modifica_oc = 7");
    executa("DELETE FROM zempo_pec.modifica_oc_item");
    altera(*lista, 1, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_EQ(d.v_id_modifica_oc, 7);
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
    });
    EXPECT_EQ(situacao(), "P");
    EXPECT_EQ(copiados(), 0);
    EXPECT_EQ(messages.texts(), QStringList());
}

// Price lines whose stored net weight is not the one their weights give, on two lots of the
// order: one question for all, naming each such line with its heads and net weight now and
// after Yes; Yes rewrites the net weight of every such line by the lot prices' own rule and
// settles all the heads weighed in the line (the heads paid are those the weight is of); No
// changes nothing.
TEST_F(FechamentoDetalhe, DivergingNetWeightsAreCorrectedOnEveryLotOnlyOnYes) {
    struct Linha {
        int id;
        double seNao;  // net weight after No (as stored)
        double seSim;  // after Yes
    };
    const std::vector<Linha> linhas = {
        {100, 170, 175},  // carcass: 200 - 10% - 5 kg
        {101, 240, 490},  // live weight: 500 - 10 kg (the yield is no part of the net weight)
        {102, 96, 96},    // carcass with its typification's 4%: already right
        {110, 400, 380},  // second lot, carcass: 400 - 5% of the line (typification ignored)
        {120, 300, 300},  // live weight, no discount: right
    };
    for (MessageButton resposta : {MessageButton::No, MessageButton::Yes}) {
        SCOPED_TRACE(resposta == MessageButton::Yes ? "Yes" : "No");
        insere({1, "PE", 0});
        insereLote(10, 1, 1);
        insereLote(11, 1, 2);
        insereLote(12, 1, 3);
        executa(
            "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, desconto) "
            "VALUES (1, 'MACHO INTEIRO', 4)");
        inserePreco({100, 10, "M", 200, 170, Value(10), 5, Value(), 10, 7});
        inserePreco({101, 10, "V", 500, 240, Value(), 10, Value(50), 10, 7});
        inserePreco({102, 10, "M", 100, 96, Value(), 0, Value(), 10, 0});
        inserePreco({110, 11, "M", 400, 400, Value(5), 0, Value(), 10, 8});
        inserePreco({120, 12, "V", 300, 300, Value(), 0, Value(), 10, 9});
        executa(
            "UPDATE zempo_pec.lote_abate_preco SET id_tipificacao_gado = 1 "
            "WHERE id_lote_abate_preco IN (102, 110)");
        messages.answerWhen("peso(s) divergente(s)", resposta);
        altera(1, [](TF_OrdemCompraDetalhe&) {});
        EXPECT_EQ(messages.texts(),
                  QStringList{"Existe(m) peso(s) divergente(s) na Pesagem e Nota Fiscal de "
                              "Entrada. Deseja Atualizar?\r\rSim: o Peso Líquido de cada linha "
                              "volta ao seu Peso Bruto menos os descontos, com todas as cabeças "
                              "da linha no acerto. Não: as linhas ficam como estão."
                              "\rLote 10: 7 cab. 170,000 kg → 10 cab. 175,000 kg"
                              "\rLote 10: 7 cab. 240,000 kg → 10 cab. 490,000 kg"
                              "\rLote 11: 8 cab. 400,000 kg → 10 cab. 380,000 kg"});
        for (const Linha& l : linhas) {
            SCOPED_TRACE(l.id);
            const db::Binds id = {{"id", l.id}};
            EXPECT_DOUBLE_EQ(valor("SELECT peso_liquido FROM zempo_pec.lote_abate_preco "
                                   "WHERE id_lote_abate_preco = :id",
                                   id)
                                 .asFloat(),
                             resposta == MessageButton::Yes ? l.seSim : l.seNao);
        }
        EXPECT_EQ(conta("SELECT SUM(quantidade_acerto) FROM zempo_pec.lote_abate_preco"),
                  resposta == MessageButton::Yes ? 10 + 10 + 0 + 10 + 9 : 7 + 7 + 0 + 8 + 9);
        messages.clear();

        // Once corrected, the next close finds nothing to ask.
        if (resposta == MessageButton::Yes) {
            altera(*lista, 1, [](TF_OrdemCompraDetalhe&) {});
            EXPECT_EQ(messages.texts(), QStringList());
        }
        executa("DELETE FROM zempo_pec.lote_abate_preco");
        executa("DELETE FROM zempo_pec.tipificacao_gado");
        executa("DELETE FROM zempo_pec.lote_abate");
        executa("DELETE FROM zempo_pec.ordem_compra_gado");
    }
}

// A payment-form row being typed is posted when it names a payment condition; an empty row is
// dropped.
TEST_F(FechamentoDetalhe, PendingPaymentRowIsPostedOnlyWithACode) {
    const struct {
        const char* nome;
        Value codigo;
        int64_t linhas;
    } casos[] = {{"Empty", Value(), 0}, {"WithCode", Value(3), 1}};
    insere({1, "PE", 0});
    lista = abreLista();
    int id = 900;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        altera(*lista, 1, [&](TF_OrdemCompraDetalhe& d) {
            db::Query& q = *d.Q_Forma_Pagamento;
            q.append();
            q.fieldByName("ID_FORMA_PAGAMEN_ORDEM_COMPRA").setAsInteger(++id);
            q.fieldByName("ID_ORDEM_COMPRA_GADO").setAsInteger(1);
            q.fieldByName("Percentual").setAsFloat(100);
            q.fieldByName("Código").setValue(c.codigo);
            q.fieldByName("ESPECIE_TITULO").setAsString("DUP");
            EXPECT_TRUE(clickButton(&d, "B_Sair"));
            EXPECT_FALSE(q.updatesPending());
        });
        EXPECT_EQ(conta("SELECT COUNT(*) FROM zempo_pec.forma_pagamento_ordem_compra"), c.linhas);
        EXPECT_EQ(messages.texts(), QStringList());
    }
}

}  // namespace
}  // namespace zempo::lista_oc_test
