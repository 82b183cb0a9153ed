// The release of a slaughter lot for invoicing on the order detail's lot group: the fixed chain
// of checks (each refusal with its message, the first failing check winning), the quota and
// price-release check with the items' price status it leaves, the release and its undo through
// the lot package, the answers No, a package error, and the flag of a running release.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "tests/purchasing/receiving/recebimento_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using db::Value;
using Detalhe = TF_OrdemCompraDetalhe;
using ui::MessageButton;

// The two questions serve twice: they pick the prepared answer and they are the first text
// expected after a click. Which one appears depends on the button's mode.
const QString kConfirmaLiberacao = "Deseja liberar a ordem de compra para o faturamento?";
const QString kConfirmaDesfazer =
    "Deseja desfazer a liberação da ordem de compra para o faturamento?";
const QString kHintLibera = "Libera Ordem de Compra para o Faturamento.";
const QString kHintDesfaz = "Desfaz Liberação da Ordem de Compra para o Faturamento.";

// Drives the release button of the lot group and reads the outcome from the tables. A test
// prepares an order with ordemPronta, changes what it needs, and opens it with altera. Inside,
// pressiona shows the lot and clicks, while clica clicks on the lot already shown, for tests that
// first edit something on the tab. Both return the texts of that one click.
class LiberacaoTest : public RecebimentoTest {
protected:
    LiberacaoTest() {
        // The receiving order the tests link behind the screen's back, to see the refresh.
        executa(
            "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, tipo_registro, "
            "situacao, codigo_empresa, procedencia) VALUES (90, 'R', 'RE', 1, 'LEILAO')");
    }
    // Null as long as the lot isn't released. The value is read from the table and not from the
    // screen's query, so it tells what was really stored.
    Value liberadoEm(int lote) {
        return valor("SELECT data_liberacao_fat FROM zempo_pec.lote_abate WHERE id_lote_abate = :l",
                     {{"l", lote}});
    }
    // The price status of the order's items, in key order, joined by spaces.
    std::string situacoes(int ordem) {
        std::string r;
        auto st = session->prepare(
            "SELECT situacao FROM zempo_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = "
            ":o ORDER BY id_item_ordem_compra_gado");
        st->bind("o", Value(ordem));
        // The blank goes in front of each status but the first: two items with status L give "L
        // L", one gives "L", and an order without items gives an empty text.
        for (st->execute(); st->hasRow(); st->next())
            r += (r.empty() ? "" : " ") + st->value(0).asString();
        return r;
    }
    // Takes the SET part of an update for company 1. The change applies to the company and not to
    // one order, so a test that loops over orders has to set it back itself.
    void parametros(const std::string& sets) {
        executa("UPDATE zempo_pec.parametro_ordem_compra_gado SET " + sets +
                " WHERE codigo_empresa = 1");
    }
    // Shows the lot and presses the release button as the user does; its question (unless
    // the release is refused before it) is answered resposta. The texts of the messages shown.
    QStringList pressiona(Detalhe& d, int lote, MessageButton resposta = MessageButton::Yes,
                          bool pergunta = true) {
        abaLotes(d, lote);
        return clica(d, resposta, pergunta);
    }
    // Presses the button on the lot shown.
    QStringList clica(Detalhe& d, MessageButton resposta = MessageButton::Yes,
                      bool pergunta = true) {
        // Earlier messages are dropped so that the returned texts belong to this click alone.
        messages.clear();
        // The mode must be read before the click, as the click may turn it. When a refusal is
        // expected before the question, no answer is prepared.
        if (pergunta)
            messages.answerWhen(d.liberado_faturamento ? kConfirmaLiberacao : kConfirmaDesfazer,
                                resposta);
        EXPECT_TRUE(test::clickButton(&d, "b_LiberaFaturamento"));
        // The running flag has to be down again however the click ended: released, undone,
        // refused, answered No or stopped by an error.
        EXPECT_FALSE(d.vLiberandoFaturamento);
        return messages.texts();
    }
    // Links the order behind the screen's back: the caption of the link button shows whether the
    // receiving controls were refreshed afterwards.
    void vinculaPorFora(int ordem) {
        executa(
            "UPDATE zempo_pec.ordem_compra_gado SET id_ordem_recebimento = 90 WHERE "
            "id_ordem_compra_gado = :o",
            {{"o", ordem}});
    }
    // The caption changes to the undo only when the screen has read the link again, so after
    // vinculaPorFora it tells a refreshed screen from a stale one.
    static bool recebimentoAtualizado(Detalhe& d) {
        return d.b_vincularOrdemRecebimento->caption() == "Desfazer Vínculo";
    }
};

// ---------------------------------------------------------------- the chain of checks

TEST_F(LiberacaoTest, EachCheckRefusesWithItsMessageAndTheFirstFailingOneWins) {
    using Prepara = std::function<void(int ordem, int lote)>;
    // prepara spoils an order that would otherwise pass. An empty mensagem means that the lot must
    // be released in spite of the change.
    struct Caso {
        const char* nome;
        bool pesoVivo;
        Prepara prepara;
        QString mensagem;
        bool pergunta;  // the refusal comes after the confirmation
    };
    // In this table the ending belongs to the refusals that come after the question. The two
    // checks made before it, the unallocated pen and the lot not closed, end without it.
    const QString interrompido = "\rProcesso Interrompido";
    auto linhaMorto = [this](int o, int l, const std::function<void(Linha&)>& muda) {
        executa("DELETE FROM zempo_pec.lote_abate_preco WHERE id_lote_abate = :l", {{"l", l}});
        Linha x{o * 100 + 1, l};
        muda(x);
        linha(x);
    };
    // Later cases use a new order each, numbered by their place in the table. The cases marked
    // false are refused before the user is asked, the others after the answer Yes.
    const Caso casos[] = {
        {"a received pen outside any lot", false,
         [this](int o, int) {
             executa(
                 "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
                 "id_recebimento_gado, id_especie_gado, quantidade) VALUES (:i, :r, 2, 3)",
                 {{"i", o * 10 + 2}, {"r", o}});
             // Lot 0 leaves the pen without a lot. The added item has species 2, which the message
             // shows as VACA next to the pen's name C9.
             curral(0, o * 10 + 2, 3, "C9");
         },
         "Atenção!\r\rExiste Curral não alocado para o Abate:\rC9 - ( VACA )\r\r\rVerifique a "
         "Escala do Abate!",
         false},
        {"a live-weight lot not closed at slaughter", true,
         [this](int, int l) {
             executa(
                 "UPDATE zempo_pec.lote_abate SET data_encerramento = NULL WHERE "
                 "id_lote_abate = :l",
                 {{"l", l}});
         },
         "Atenção!! \r\rEste lote não pode ser liberado para o faturamento, pois não foi "
         "encerrado no Abate.",
         false},
        {"no discount table linked for a line", false,
         [this](int, int) { parametros("controle_desconto = 1"); },
         "Operação não permitida! Não existe negociação de desconto cadastrada para a "
         "\rEspécie: BOI\rClassificação: BOI PESADO\rTipificação: MACHO INTEIRO\rQualidade: "
         "BOA" +
             interrompido,
         true},
        {"a unit price rounding to 0", false,
         [&](int o, int l) { linhaMorto(o, l, [](Linha& x) { x.unitario = 0.004; }); },
         "Existe Classificação sem Valor Unitário Preenchido ou Valor Unitário menor ou igual a "
         "zero." +
             interrompido,
         true},
        {"no invoice species on a lot in state C", false,
         [&](int o, int l) {
             linhaMorto(o, l, [](Linha& x) { x.especieNota = Value(); });
             // The state decides this check: the same line without an invoice species is refused
             // in state C and released in the next case, where the state is left as it was.
             executa("UPDATE zempo_pec.lote_abate SET situacao_lote = 'C' WHERE id_lote_abate = :l",
                     {{"l", l}});
         },
         "Existe Classificação sem Espécie Nota Preenchida." + interrompido, true},
        {"no invoice species on a lot in another state", false,
         [&](int o, int l) { linhaMorto(o, l, [](Linha& x) { x.especieNota = Value(); }); }, "",
         true},
        {"no reference species", false,
         [&](int o, int l) { linhaMorto(o, l, [](Linha& x) { x.especiePauta = Value(); }); },
         "Existe Classificação sem Espécie Pauta Preenchida." + interrompido, true},
        {"no discount", false,
         [&](int o, int l) { linhaMorto(o, l, [](Linha& x) { x.desconto = Value(); }); },
         "Existe Classificação sem Desconto Preenchido." + interrompido, true},
        {"a net weight under 1 kg", false,
         [&](int o, int l) {
             // 0.9 kg is above zero and still refused, although the message speaks of a weight
             // less than or equal to zero. The limit tested is 1 kg.
             linhaMorto(o, l, [](Linha& x) {
                 x.peso = 0.9;
                 x.liquido = 0.9;
             });
         },
         "Existe Classificação sem Peso Líquido Preenchido ou Peso Líquido menor ou igual a "
         "zero." +
             interrompido,
         true},
        {"a reference species other than the slaughtered one", false,
         [&](int o, int l) { linhaMorto(o, l, [](Linha& x) { x.especiePauta = 2; }); },
         "Existe Espécie Pauta diferente da Espécie Abatida." + interrompido, true},
        {"no typification", false,
         [&](int o, int l) { linhaMorto(o, l, [](Linha& x) { x.tipificacao = Value(); }); },
         "Tipificação das Pesagens não informada." + interrompido, true},
        {"10 live and 11 carcass heads", true,
         [this](int o, int) {
             executa(
                 "UPDATE zempo_pec.lote_abate_preco SET quantidade = 11 WHERE "
                 "id_lote_abate_preco = :p",
                 {{"p", o * 100 + 2}});
         },
         "Quantidades divergentes entre peso vivo e peso morto da Espécie BOI." + interrompido,
         true},
        {"the commission value missing", false,
         [this](int, int) {
             // Gives assessor 201 a commission type while the order has no commission value.
             // Neither row names an order, so both would spoil the later cases if the end of the
             // loop didn't delete them.
             executa(
                 "INSERT INTO zempo_pec.tipo_comissao (id_tipo_comissao, metodo_calculo) "
                 "VALUES (1, 'F')");
             executa(
                 "INSERT INTO zempo_pec.assessor_pecuario (id_entidade, id_tipo_comissao) "
                 "VALUES (201, 1)");
         },
         "É necessário informar o Valor da Comissão para poder liberar a Ordem de Compra para "
         "Faturamento!" +
             interrompido,
         true},
        {"several failing: the unit price before the species and the commission", false,
         [&](int o, int l) {
             // Three faults at once: price 0, a reference species other than the slaughtered one,
             // and the commission rows below. Only the price may be reported, which fixes its
             // place before the other two in the chain.
             linhaMorto(o, l, [](Linha& x) {
                 x.unitario = 0;
                 x.especiePauta = 2;
             });
             executa(
                 "INSERT INTO zempo_pec.tipo_comissao (id_tipo_comissao, metodo_calculo) "
                 "VALUES (1, 'F')");
             executa(
                 "INSERT INTO zempo_pec.assessor_pecuario (id_entidade, id_tipo_comissao) "
                 "VALUES (201, 1)");
         },
         "Existe Classificação sem Valor Unitário Preenchido ou Valor Unitário menor ou igual a "
         "zero." +
             interrompido,
         true},
        {"rendering lines and lines without heads are not counted", false,
         [this](int, int l) {
             // Both added lines would be refused if they counted: the first has the price 0, the
             // second lacks its discount. The typification 2 exempts the first and the quantity 0
             // the second, so the valid line from ordemPronta decides and the lot is released.
             Linha graxaria{9001, l};
             graxaria.tipificacao = 2;
             graxaria.unitario = 0;
             linha(graxaria);
             Linha vazia{9002, l};
             vazia.quantidade = 0;
             vazia.desconto = Value();
             linha(vazia);
         },
         "", true},
    };
    int ordem = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++ordem;
        ordemPronta(ordem, c.pesoVivo);
        // The fault is put in before altera opens the order, so the screen loads the data already
        // changed.
        c.prepara(ordem, loteDe(ordem));
        altera(ordem, [&](Detalhe& d) {
            const QStringList textos = pressiona(d, loteDe(ordem), MessageButton::Yes, c.pergunta);
            // The expected texts follow the order on screen: the question, if it is reached, and
            // then the refusal, if there is one.
            QStringList esperado;
            if (c.pergunta) esperado << kConfirmaLiberacao;
            if (!c.mensagem.isEmpty()) esperado << c.mensagem;
            EXPECT_EQ(textos, esperado);
            if (!c.mensagem.isEmpty()) {
                EXPECT_EQ(messages.last().type, ui::MessageType::Warning);
                EXPECT_EQ(messages.last().title, "Atenção");
            }
            // The date must stay empty exactly when a message was expected, so a refusal that
            // still released the lot fails here.
            EXPECT_EQ(liberadoEm(loteDe(ordem)).isNull(), !c.mensagem.isEmpty());
        });
        // These tables and the discount parameter hold for the whole company or for the assessor.
        // They are reset so that the next case fails for its own reason.
        executa("DELETE FROM zempo_pec.assessor_pecuario");
        executa("DELETE FROM zempo_pec.tipo_comissao");
        parametros("controle_desconto = 0");
    }
}

// The counterpart of the refusal for a missing discount table, with the same parameter switched
// on. The first insert describes the table for classification, typification and quality 1; the
// second links it to order 1.
TEST_F(LiberacaoTest, ALinkedDiscountTableLetsTheLinePass) {
    ordemPronta(1);
    parametros("controle_desconto = 1");
    executa(
        "INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, "
        "id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, "
        "percentual_desconto) VALUES (1, 1, 1, 1, 1, 2)");
    executa(
        "INSERT INTO zempo_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, "
        "id_tabela_desconto, id_ordem_compra_gado, percentual_desconto) VALUES (1, 1, 1, 2)");
    altera(1, [&](Detalhe& d) {
        EXPECT_EQ(pressiona(d, loteDe(1)), QStringList{kConfirmaLiberacao});
        EXPECT_FALSE(liberadoEm(loteDe(1)).isNull());
    });
}

TEST_F(LiberacaoTest, TheLinesOfTheOrdersWeightTypeAreCheckedWhateverTabTheGridShows) {
    // A live-weight order: its live line is wrong while the grid shows the carcass lines.
    ordemPronta(1, true);
    executa(
        "UPDATE zempo_pec.lote_abate_preco SET especie_pauta = 2 WHERE id_lote_abate_preco = "
        "101");
    altera(1, [&](Detalhe& d) {
        abaLotes(d, loteDe(1));
        ASSERT_EQ(d.PageControlPrecosLote->activePage(), d.tabCarcacasAbatidas);
        ASSERT_EQ(d.Q_LoteAbatePreco->fieldByName("ID_LOTE_ABATE_PRECO").asInteger(), 102);
        // value(1) is the text after the question. If there were no second message, Qt's value
        // would return an empty string instead of failing on the index, and the comparison would
        // report it.
        EXPECT_EQ(pressiona(d, loteDe(1)).value(1),
                  "Existe Espécie Pauta diferente da Espécie Abatida.\rProcesso Interrompido");
        EXPECT_TRUE(liberadoEm(loteDe(1)).isNull());
    });
}

TEST_F(LiberacaoTest, PendingEditsAreWrittenBeforeTheChecksRead) {
    // The checks read the stored lines: a line changed in the grid and not posted yet is
    // posted first, and an order being edited is saved and put back into edit.
    ordemPronta(1);
    altera(1, [&](Detalhe& d) {
        abaLotes(d, loteDe(1));
        // Two edits are left open on purpose: the observation of the order and, below, the
        // reference species of a line. Neither is posted by the test itself.
        d.MainTable->edit();
        d.MainTable->fieldByName("Observação Recebimento").setValue(Value("PORTEIRA 3"));
        db::Query& linhas = *d.Q_LoteAbatePreco;
        ASSERT_FALSE(linhas.isEmpty());
        linhas.edit();
        linhas.fieldByName("ESPECIE_PAUTA").setValue(Value(2));
        EXPECT_EQ(clica(d).value(1),
                  "Existe Espécie Pauta diferente da Espécie Abatida.\rProcesso Interrompido");
        // The edit stays stored although the release was refused. What the click saves before the
        // checks isn't taken back by their result.
        EXPECT_EQ(valor("SELECT especie_pauta FROM zempo_pec.lote_abate_preco WHERE "
                        "id_lote_abate_preco = 101")
                      .asInteger(),
                  2);
        EXPECT_EQ(valor("SELECT observacao_recebimento FROM zempo_pec.ordem_compra_gado WHERE "
                        "id_ordem_compra_gado = 1")
                      .asString(),
                  "PORTEIRA 3");
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
        EXPECT_TRUE(liberadoEm(loteDe(1)).isNull());
        // The click put the order back into edit, so the test ends that edit before the detail
        // closes.
        d.MainTable->cancel();
    });
}

// ---------------------------------------------------------------- quota and price releases

TEST_F(LiberacaoTest, QuotaAndPriceReleases) {
    // original is the negotiated price and unitario the price now on the line. They are judged
    // differently: the negotiated price against the quota, the adjusted one against the quota and
    // then against a release.
    struct Caso {
        const char* nome;
        std::vector<std::string> formas;  // the order's payment forms
        double vista, prazo;              // today's quota for BOI in SP (none when vista is 0)
        double original, unitario;
        Value liberacaoLinha;  // the line's own price release
        Value liberacaoCota;   // a quota release of the lot's form
        QString recusa;        // empty: the lot is released
        std::string situacao;  // the items' price status afterwards
        // The form of the quota release; none: the lot's.
        const char* formaLiberacaoCota = nullptr;
    };
    // With a cash quota of 300, a negotiated 305 is refused outright. A negotiated 290 adjusted to
    // 305 needs a release: 310 covers it, but a price of 315 is above it. Reaching the release
    // exactly is allowed. The items end with L after a release and A after a refusal. They keep
    // their O when no payment form exists, as that refusal comes before a status is written.
    const Caso casos[] = {
        {"cash lot: the negotiated price above the cash quota",
         {"VI", "PR"},
         300,
         320,
         305,
         305,
         {},
         {},
         "O Valor Negociado Ultrapassa o valor da cota 300,00 !",
         "A A"},
        {"term-only lot within the term quota", {"PR"}, 300, 310, 305, 305, {}, {}, "", "L L"},
        {"adjusted above the quota without a release",
         {"VI"},
         300,
         310,
         290,
         305,
         {},
         {},
         "É Necessário Fazer a Liberação de Preço para este Lote!",
         "A A"},
        {"adjusted above the quota within a line release",
         {"VI"},
         300,
         310,
         290,
         305,
         310,
         {},
         "",
         "L L"},
        {"adjusted above the line release",
         {"VI"},
         300,
         310,
         290,
         315,
         310,
         {},
         "Valor ultrapassa a Liberação de Preço! O Valor à Vista permitido é 310,00",
         "A A"},
        {"a price equal to its release passes", {"VI"}, 300, 310, 290, 310, 310, {}, "", "L L"},
        {"term lot above its quota release",
         {"PR"},
         1200,
         1200,
         1190,
         1300,
         {},
         1234.5,
         "Valor ultrapassa a Liberação de Preço! O Valor à Prazo permitido é 1.234,50",
         "A A"},
        {"term lot at its quota release passes",
         {"PR"},
         1200,
         1200,
         1190,
         1234.5,
         {},
         1234.5,
         "",
         "L L"},
        {"a quota release of the other form does not count",
         {"VI"},
         300,
         310,
         290,
         305,
         {},
         320,
         "É Necessário Fazer a Liberação de Preço para este Lote!",
         "A A",
         "PR"},
        {"the line's release before a newer quota release",
         {"VI"},
         300,
         310,
         290,
         315,
         320,
         305,
         "",
         "L L"},
        {"adjusted within the quota needs no release",
         {"VI"},
         300,
         310,
         290,
         300,
         {},
         {},
         "",
         "L L"},
        {"no quota for the day",
         {"VI"},
         0,
         0,
         290,
         290,
         {},
         {},
         "Não Existe Cota Cadastrada para esta Data!",
         "A A"},
        {"no payment form",
         {},
         300,
         310,
         290,
         290,
         {},
         {},
         "É necessário cadastrar a(s) forma(s) de pagamento(s) para a Ordem de Compra!",
         "O O"},
    };
    parametros("validar_cota_oc = 1, validar_cota_metodo = 'F'");
    int ordem = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++ordem;
        ordemPronta(ordem);
        // A second item of another species than the lot's. It shows that the status is written to
        // the items of the whole order: "A A" or "L L", and not just the first one changed.
        Item vaca;
        vaca.especie = 2;
        vaca.situacao = Value("O");
        insereItem(ordem * 10 + 2, ordem, vaca);
        // The case decides on the payment forms alone, so those the prepared order came with are
        // removed first.
        executa(
            "DELETE FROM zempo_pec.forma_pagamento_ordem_compra WHERE id_ordem_compra_gado = :o",
            {{"o", ordem}});
        for (size_t i = 0; i < c.formas.size(); ++i)
            formaPagamento(ordem * 10 + int(i) + 1, ordem, c.formas[i]);
        // The quota belongs to the day and the company, not to an order, so the one from the
        // previous case would apply here too. Its items are deleted before the quota they refer
        // to.
        executa("DELETE FROM zempo_pec.item_cota_compra_gado");
        executa("DELETE FROM zempo_pec.cota_compra_gado");
        if (c.vista > 0) {
            // TRUNC cuts the time from the database's current date, so the quota is stored for the
            // day itself.
            executa(
                "INSERT INTO zempo_pec.cota_compra_gado (id_cota_compra_gado, data, "
                "codigo_empresa) VALUES (1, TRUNC(SYSDATE), 1)");
            executa(
                "INSERT INTO zempo_pec.item_cota_compra_gado (id_item_cota_compra_gado, "
                "id_cota_compra_gado, id_especie_gado, uf, preco_avista, preco_aprazo) VALUES "
                "(1, 1, 1, 'SP', :v, :p)",
                {{"v", c.vista}, {"p", c.prazo}});
        }
        // The key of the order's first line, 201 for order 2. The line's release reuses it as its
        // own key, and the quota release adds 5000 to it.
        const int id = ordem * 100 + 1;
        executa(
            "UPDATE zempo_pec.lote_abate_preco SET valor_unitario_original = :o, "
            "valor_unitario = :u WHERE id_lote_abate_preco = :id",
            {{"o", c.original}, {"u", c.unitario}, {"id", id}});
        if (!c.liberacaoLinha.isNull())
            executa(
                "INSERT INTO zempo_pec.lote_abate_preco_liberado (id_lote_abate_preco_liberado, "
                "id_lote_abate_preco, preco_liberado) VALUES (:id, :id, :v)",
                {{"id", id}, {"v", c.liberacaoLinha}});
        // The release takes the form named by the case, otherwise the order's first form, and VI
        // if the order has none. Naming PR for a cash lot shows that a release of 320 for the
        // other form doesn't help a price of 305.
        if (!c.liberacaoCota.isNull())
            executa(
                "INSERT INTO zempo_pec.liberacao_cota (id_liberacao_cota, codigo_empresa, "
                "id_ordem_compra_gado, id_especie_gado, forma_pagamento, data_vencimento, "
                "valor_arroba_liberado) VALUES (:id, 1, :o, 1, :f, TRUNC(SYSDATE), :v)",
                {{"id", 5000 + id},
                 {"o", ordem},
                 {"f", c.formaLiberacaoCota ? std::string(c.formaLiberacaoCota)
                       : c.formas.empty()   ? std::string("VI")
                                            : c.formas.front()},
                 {"v", c.liberacaoCota}});
        altera(ordem, [&](Detalhe& d) {
            const QStringList textos = pressiona(d, loteDe(ordem));
            QStringList esperado{kConfirmaLiberacao};
            if (!c.recusa.isEmpty()) esperado << c.recusa;
            EXPECT_EQ(textos, esperado);
            EXPECT_EQ(liberadoEm(loteDe(ordem)).isNull(), !c.recusa.isEmpty());
            // The items' grid shows the status written.
            db::Query& itens = *d.Q_Item_Ordem_Compra_Gado;
            // Checked before first(), since the comparison below needs a row. situacao lists both
            // items, so the grid's first row is compared with its first letter.
            ASSERT_FALSE(itens.isEmpty());
            itens.first();
            EXPECT_EQ(itens.fieldByName("SITUACAO").asString(), c.situacao.substr(0, 1));
        });
        EXPECT_EQ(situacoes(ordem), c.situacao);
    }
}

TEST_F(LiberacaoTest, PriceReleasesAloneHoldAnAdjustedPriceToItsRelease) {
    // Price releases without quota checks: the quota price is 0.
    parametros("utiliza_liberacao_preco = 1");
    struct Caso {
        const char* nome;
        double unitario;
        Value liberacao;
        QString recusa;
    };
    // The prepared line has an original price of 300, so 300 counts as not adjusted and passes
    // without a release. 305 needs one, and a release of 306 covers it.
    const Caso casos[] = {
        {"not adjusted", 300, {}, ""},
        {"adjusted without a release",
         305,
         {},
         "É Necessário Fazer a Liberação de Preço para este "
         "Lote!"},
        {"adjusted within its release", 305, 306, ""},
    };
    int ordem = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++ordem;
        ordemPronta(ordem);
        const int id = ordem * 100 + 1;
        executa(
            "UPDATE zempo_pec.lote_abate_preco SET valor_unitario = :u WHERE "
            "id_lote_abate_preco = :id",
            {{"u", c.unitario}, {"id", id}});
        if (!c.liberacao.isNull())
            executa(
                "INSERT INTO zempo_pec.lote_abate_preco_liberado (id_lote_abate_preco_liberado, "
                "id_lote_abate_preco, preco_liberado) VALUES (:id, :id, :v)",
                {{"id", id}, {"v", c.liberacao}});
        altera(ordem, [&](Detalhe& d) {
            const QStringList textos = pressiona(d, loteDe(ordem));
            // For a case that passes there is no second message, and value(1) returns an empty
            // string, which equals the empty recusa.
            EXPECT_EQ(textos.value(1), c.recusa);
            EXPECT_EQ(liberadoEm(loteDe(ordem)).isNull(), !c.recusa.isEmpty());
        });
        // These orders keep their single item, so the status is one letter here instead of two.
        EXPECT_EQ(situacoes(ordem), c.recusa.isEmpty() ? "L" : "A");
    }
}

// ---------------------------------------------------------------- release and undo

TEST_F(LiberacaoTest, TheReleaseLocksThePricesAndTurnsTheButtonToUndo) {
    ordemPronta(1);
    altera(1, [&](Detalhe& d) {
        abaLotes(d, loteDe(1));
        ASSERT_TRUE(d.b_LiberaFaturamento->isEnabled());
        EXPECT_EQ(d.b_LiberaFaturamento->hint(), kHintLibera);
        // Raised by hand so that the release has something to take back: the permission to alter
        // the lot's prices must be gone afterwards.
        d.login_alteracao_LoteAbatePreco = true;
        vinculaPorFora(1);
        // The flag is up while the click runs.
        messages.onNext([&](const ui::Message& m) {
            EXPECT_EQ(m.text, kConfirmaLiberacao);
            EXPECT_TRUE(d.vLiberandoFaturamento);
            return MessageButton::Yes;
        });
        EXPECT_TRUE(test::clickButton(&d, "b_LiberaFaturamento"));
        EXPECT_FALSE(d.vLiberandoFaturamento);
        EXPECT_EQ(messages.count(), 1);
        EXPECT_FALSE(liberadoEm(loteDe(1)).isNull());
        EXPECT_FALSE(d.login_alteracao_LoteAbatePreco);
        EXPECT_FALSE(d.liberado_faturamento);
        EXPECT_EQ(d.b_LiberaFaturamento->hint(), kHintDesfaz);
        EXPECT_TRUE(d.b_LiberaFaturamento->isEnabled());
        EXPECT_FALSE(d.SpeedButton1->isEnabled());
        ui::DataGrid& g = *d.cxGrid1DBBandedTableView1;
        // Goes through the grid's columns one by one, because a column left editable or focusable
        // would still let the prices of a released lot be reached.
        for (int i = 0; i < g.columnCount(); ++i) {
            SCOPED_TRACE(g.column(i)->fieldName().toStdString());
            EXPECT_FALSE(g.column(i)->editable());
            EXPECT_FALSE(g.column(i)->focusable());
        }
        // The lot queries are read again by the release. The cursor has to come back to the same
        // lot, or the button would now act on another one.
        EXPECT_EQ(d.Q_LoteAbate->fieldByName("ID_LOTE_ABATE").asInteger(), loteDe(1));
        // The receiving link was refreshed and is locked now.
        EXPECT_TRUE(recebimentoAtualizado(d));
        EXPECT_FALSE(d.b_vincularOrdemRecebimento->isEnabled());
        EXPECT_FALSE(d.DBEditOrdemRecebimento->isEnabled());
    });
}

TEST_F(LiberacaoTest, TheChecksSeeWhatAnotherClerkSavesWhileTheReleaseWaitsForIt) {
    ordemPronta(1);
    // A second session with its own transaction plays the other clerk. It is created before the
    // detail opens so that the message handler can use it.
    auto outra = database.connect("USUARIO1", "senha1");
    altera(1, [&](Detalhe& d) {
        abaLotes(d, loteDe(1));
        messages.clear();
        // Once the question is answered, another clerk is saving the lot's lines without their
        // typification; that save commits while the release waits for it.
        messages.onNext([&](const ui::Message& m) {
            EXPECT_EQ(m.text, kConfirmaLiberacao);
            // The update is left uncommitted, so its rows stay locked when the handler returns and
            // the release runs into that lock.
            outra->startTransaction();
            outra->execute(
                "UPDATE zempo_pec.lote_abate_preco SET id_tipificacao_gado = NULL WHERE "
                "id_lote_abate = :l",
                {{"l", loteDe(1)}});
            // Both sessions are driven by this one test, so nobody else could commit while the
            // release waits. The observer does it at that moment, and the release goes on.
            session->setLockWaitObserver([&] { outra->commit(); });
            return MessageButton::Yes;
        });
        EXPECT_TRUE(test::clickButton(&d, "b_LiberaFaturamento"));
        // The observer refers to the local session outra and must not stay installed after this
        // step.
        session->setLockWaitObserver({});
        // The missing typification was committed during the wait. Checks made before the lock was
        // obtained would have seen the old lines and released the lot.
        EXPECT_EQ(messages.texts(),
                  (QStringList{kConfirmaLiberacao,
                               "Tipificação das Pesagens não informada.\rProcesso Interrompido"}));
        EXPECT_TRUE(liberadoEm(loteDe(1)).isNull());
        EXPECT_TRUE(d.liberado_faturamento);
    });
}

TEST_F(LiberacaoTest, TheUndoReleasesThePricesAgain) {
    ordemPronta(1);
    // The lot is released before the detail opens, so the screen has to work out the undo mode and
    // the locked controls from the stored data.
    liberaFaturamento(loteDe(1));
    altera(1, [&](Detalhe& d) {
        abaLotes(d, loteDe(1));
        EXPECT_EQ(d.b_LiberaFaturamento->hint(), kHintDesfaz);
        EXPECT_FALSE(d.SpeedButton1->isEnabled());
        EXPECT_FALSE(d.b_vincularOrdemRecebimento->isEnabled()) << "a lot is released";
        // The question is the only message: the undo brings up none of the texts of the check
        // chain.
        EXPECT_EQ(pressiona(d, loteDe(1)), QStringList{kConfirmaDesfazer});
        EXPECT_TRUE(liberadoEm(loteDe(1)).isNull());
        EXPECT_TRUE(d.liberado_faturamento);
        EXPECT_EQ(d.b_LiberaFaturamento->hint(), kHintLibera);
        EXPECT_TRUE(d.SpeedButton1->isEnabled());
        EXPECT_TRUE(d.b_vincularOrdemRecebimento->isEnabled()) << "no lot is released any more";
    });
}

TEST_F(LiberacaoTest, NoToEitherQuestionChangesNothingButTheReceivingRefresh) {
    ordemPronta(1);
    ordemPronta(2);
    // Order 2 is released beforehand and order 1 isn't, so the same loop meets the question of the
    // release first and the question of the undo second.
    liberaFaturamento(loteDe(2));
    for (int ordem : {1, 2}) {
        SCOPED_TRACE(ordem == 1 ? "release" : "undo");
        altera(ordem, [&](Detalhe& d) {
            const bool liberava = ordem == 1;
            vinculaPorFora(ordem);
            const QStringList textos = pressiona(d, loteDe(ordem), MessageButton::No);
            EXPECT_EQ(textos, QStringList{liberava ? kConfirmaLiberacao : kConfirmaDesfazer});
            EXPECT_EQ(liberadoEm(loteDe(ordem)).isNull(), liberava);
            EXPECT_EQ(d.liberado_faturamento, liberava);
            // The status is still O after No, so the price check, which writes A or L, has not
            // touched the items.
            EXPECT_EQ(situacoes(ordem), "O");
            EXPECT_TRUE(recebimentoAtualizado(d));
        });
        // Both passes link to the same receiving order 90, so the link is taken off again after
        // each one.
        executa("UPDATE zempo_pec.ordem_compra_gado SET id_ordem_recebimento = NULL");
    }
}

TEST_F(LiberacaoTest, ARefusalSkipsTheReceivingRefresh) {
    ordemPronta(1);
    executa("UPDATE zempo_pec.lote_abate_preco SET desconto = NULL");
    altera(1, [&](Detalhe& d) {
        vinculaPorFora(1);
        // Two texts, the question and the refusal for the missing discount. The click therefore
        // got past the answer Yes and stopped in the checks.
        EXPECT_EQ(pressiona(d, loteDe(1)).size(), 2);
        // The link is in the table, but the caption still shows the state before it. Unlike the
        // answer No, a refusal ends the click before the receiving controls are read again.
        EXPECT_FALSE(recebimentoAtualizado(d));
        EXPECT_TRUE(d.liberado_faturamento);
    });
}

TEST_F(LiberacaoTest, APackageErrorKeepsTheButtonsModeAndSkipsTheRefresh) {
    ordemPronta(1);
    liberaFaturamento(loteDe(1));
    altera(1, [&](Detalhe& d) {
        abaLotes(d, loteDe(1));
        // The detail must have loaded the lot as released before the settlement is added. Only
        // then does the click try the undo that the package refuses.
        ASSERT_FALSE(d.liberado_faturamento);
        // A settlement that took the lot at another workstation. The record is left unedited:
        // the order of a settlement refuses a save, which the click would try first.
        insereAcerto(7, 1, loteDe(1), 0);
        vinculaPorFora(1);
        d.MainTable->cancel();
        const QStringList textos = clica(d);
        // Stops here with the collected texts if the count is wrong, as the second text is read by
        // index below.
        ASSERT_EQ(textos.size(), 2) << textos.join("|").toStdString();
        EXPECT_EQ(messages.last().type, ui::MessageType::Error);
        EXPECT_TRUE(textos[1].contains("não pode ser desfeita")) << textos[1].toStdString();
        EXPECT_FALSE(liberadoEm(loteDe(1)).isNull());
        // The failed undo leaves the lot released, so the mode and the hint must stay with the
        // undo. Turning them would offer a release for a lot that already has its date.
        EXPECT_FALSE(d.liberado_faturamento);
        EXPECT_EQ(d.b_LiberaFaturamento->hint(), kHintDesfaz);
        EXPECT_FALSE(recebimentoAtualizado(d));
    });
}

}  // namespace
}  // namespace zempo::lista_oc_test
