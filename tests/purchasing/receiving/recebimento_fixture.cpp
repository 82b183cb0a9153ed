/*
 * Builds the database state and the global search dialog that tests of an order's receiving and
 * invoicing release run against. The constructor writes the shared reference rows, and the small
 * helpers then add one stage each: receipt, pen, lot closing, payment form, price line.
 * ordemPronta chains them into a complete order, relying on ids computed from the order number to
 * link the rows. The tab helpers drive the detail form afterwards.
 */
#include "tests/purchasing/receiving/recebimento_fixture.h"

#include "platform/db/query.h"
#include "platform/ui/pages.h"

namespace zempo::lista_oc_test {

using db::Value;

RecebimentoTest::RecebimentoTest() {
    insereEspecieVaca();
    // Other helpers refer to these rows by literal id: recebimento uses carrier 1, and linha
    // defaults to class 1, typification 1 and quality 1. Renumbering a row here means changing
    // them too.
    for (const char* sql : {
             "INSERT INTO zempo.config_zempo (id_config_zempo, utiliza_ordem_recebimento) "
             "VALUES (1, 1)",
             "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
             "id_especie_gado, descricao, codigo_empresa) VALUES (1, 1, 'BOI PESADO', 1)",
             "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
             "id_especie_gado, descricao, codigo_empresa) VALUES (2, 2, 'VACA LEVE', 1)",
             "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, desconto) "
             "VALUES (1, 'MACHO INTEIRO', 0)",
             "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, desconto, "
             "graxaria) VALUES (2, 'CONDENADO GRAXARIA', 0, 1)",
             "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES "
             "(1, 'BOA')",
             "INSERT INTO zempo_ven.transportadora (sequencial_transportadora, razao_social) "
             "VALUES (1, 'TRANSPORTES RAPIDO LTDA')",
         })
        executa(sql);
    pesquisa5 = ui::make<TF_PesquisaGlobal5>();
    // The global only borrows the form; pesquisa5 keeps ownership.
    F_PesquisaGlobal5 = pesquisa5.get();
}

// The body runs before the members are destroyed, so the global is cleared while the form still
// exists and is never left dangling.
RecebimentoTest::~RecebimentoTest() {
    F_PesquisaGlobal5 = nullptr;
}

void RecebimentoTest::recebimento(int r, int ordem, int bois, int vacas) {
    executa(
        "INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
        "data_emissao, id_propriedade_rural, id_entidade_proprietario, quantidade, "
        "sequencial_transportadora, placa_caminhao, conferente, observacao) VALUES (:r, :o, "
        "TRUNC(SYSDATE) - 1, 301, 101, :q, 1, 'BOI1A23', 'JOAO CONFERENTE', 'CHEGOU DE MADRUGADA')",
        {{"r", r}, {"o", ordem}, {"q", bois + vacas}});
    // The item id joins receipt and species: receipt 7 with 10 bois and 0 vacas gets item 71 only,
    // while the header's quantity is the sum of both.
    for (const auto& [especie, cabecas] : {std::pair{1, bois}, std::pair{2, vacas}})
        if (cabecas > 0)
            executa(
                "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
                "id_recebimento_gado, id_especie_gado, quantidade) VALUES (:i, :r, :e, :q)",
                {{"i", r * 10 + especie}, {"r", r}, {"e", especie}, {"q", cabecas}});
}

// Lot 0 is stored as NULL, not as the number 0.
void RecebimentoTest::curral(int lote, int item, int cabecas, const std::string& numero) {
    executa(
        "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
        "quantidade, quantidade_morto, numero_curral) VALUES (:l, :i, :c, 0, :n)",
        {{"l", lote == 0 ? Value() : Value(lote)}, {"i", item}, {"c", cabecas}, {"n", numero}});
}

// Works by UPDATE, so the lot must already be inserted; with no matching row nothing would be
// closed.
void RecebimentoTest::encerra(int lote) {
    executa(
        "UPDATE zempo_pec.lote_abate SET data_encerramento = SYSDATE, usuario_encerramento = "
        "'USUARIO1' WHERE id_lote_abate = :l",
        {{"l", lote}});
}

void RecebimentoTest::liberaFaturamento(int lote) {
    executa("UPDATE zempo_pec.lote_abate SET data_liberacao_fat = SYSDATE WHERE id_lote_abate = :l",
            {{"l", lote}});
}

// Each call writes a full 100 percent, so two forms for one order add up to 200.
void RecebimentoTest::formaPagamento(int id, int ordem, const std::string& forma) {
    executa(
        "INSERT INTO zempo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, "
        "id_ordem_compra_gado, codigo_forma_pagamento, forma_pagamento, porcentagem, data) "
        "VALUES (:id, :o, 1, :f, 100, TRUNC(SYSDATE))",
        {{"id", id}, {"o", ordem}, {"f", forma}});
}

// A null liquido is replaced by peso, so this helper cannot store a null net weight. The discount
// is not subtracted either: a test that sets desconto and wants a lower net weight must set
// liquido itself.
void RecebimentoTest::linha(const Linha& l) {
    executa(
        "INSERT INTO zempo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, "
        "id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, quantidade, "
        "quantidade_acerto, peso, peso_liquido, desconto, desconto_peso, "
        "percentual_aproveitamento, valor_unitario_original, valor_unitario, "
        "id_especie_gado_nota, especie_pauta) VALUES (:id, :lote, :tipo, :classe, :tip, 1, :q, "
        ":q, :peso, :liq, :desc, 0, 100, :orig, :unit, :nota, :pauta)",
        {{"id", l.id},
         {"lote", l.lote},
         {"tipo", l.tipo},
         {"classe", l.classe},
         {"tip", l.tipificacao},
         {"q", l.quantidade},
         {"peso", l.peso},
         {"liq", l.liquido.isNull() ? Value(l.peso) : l.liquido},
         {"desc", l.desconto},
         {"orig", l.original},
         {"unit", l.unitario},
         {"nota", l.especieNota},
         {"pauta", l.especiePauta}});
}

void RecebimentoTest::ordemPronta(int ordem, bool pesoVivo) {
    insere({ordem});
    executa(
        "UPDATE zempo_pec.ordem_compra_gado SET peso_morto = :p WHERE id_ordem_compra_gado = :o",
        {{"p", pesoVivo ? 0 : 1}, {"o", ordem}});
    Item boi;
    // Same price as the original and unitario defaults of Linha, so order and line agree.
    boi.valorArroba = 300;
    boi.situacao = Value("O");
    insereItem(ordem * 10 + 1, ordem, boi);
    formaPagamento(ordem * 10 + 1, ordem, "VI");
    const int lote = loteDe(ordem);
    insereLote(lote, ordem);
    recebimento(ordem, ordem, 10);
    // The item id must match what recebimento derives for species 1, here ordem × 10 + 1.
    curral(lote, ordem * 10 + 1, 10, "C" + std::to_string(ordem));
    encerra(lote);
    linha({ordem * 100 + 1, lote, pesoVivo ? "V" : "M"});
    if (pesoVivo) linha({ordem * 100 + 2, lote, "M"});
}

// ASSERT_TRUE leaves only this function, so after a failed locate the calling test goes on unless
// it checks for the fatal failure.
void RecebimentoTest::abaLotes(TF_OrdemCompraDetalhe& d, int lote) {
    d.PageControl2->setActivePage(d.TabSheet12);
    d.PageControl2Change(d.PageControl2);
    ASSERT_TRUE(d.Q_LoteAbate->locate("ID_LOTE_ABATE", Value(lote))) << lote;
}

void RecebimentoTest::abaRecebimento(TF_OrdemCompraDetalhe& d) {
    d.PageControl2->setActivePage(d.TabSheet9);
    d.PageControl2Change(d.PageControl2);
}

}  // namespace zempo::lista_oc_test
