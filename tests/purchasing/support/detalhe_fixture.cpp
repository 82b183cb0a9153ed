/*
 * Opens the order detail from the purchase-order list and writes the rows it reads. Both altera
 * overloads and novo queue one shared handler before clicking, then check that it really ran,
 * since a dialog that never opened would otherwise let the test pass without its action. The
 * insert helpers write through the session of the base fixture and normally come before the screen
 * is opened.
 */
#include "tests/purchasing/support/detalhe_fixture.h"

#include "platform/ui/planner.h"
#include "tests/support/ui/uitest.h"

namespace zempo::lista_oc_test {

namespace {
// Holds acao and mostrado by reference, so the caller must click before it returns. The flag is
// set ahead of the type check, so a wrong form is reported as such and not also as a detail that
// was not shown.
void naTela(test::ModalHandler& modal, const DetalheOrdemCompraTest::Acao& acao, bool& mostrado) {
    modal.next([&acao, &mostrado](ui::Form& f) {
        mostrado = true;
        auto* detalhe = dynamic_cast<TF_OrdemCompraDetalhe*>(&f);
        ASSERT_NE(detalhe, nullptr) << f.objectName().toStdString();
        // Helpers such as noDialogoConta reach the detail through this global, so it has to be the
        // very form on screen.
        EXPECT_EQ(detalhe, F_OrdemCompraDetalhe);
        acao(*detalhe);
    });
}
}  // namespace

void DetalheOrdemCompraTest::altera(int ordem, const Acao& acao, int linha) {
    // Kept in the member so the list outlives this call; the new list is built before the previous
    // one is released.
    lista = abreLista();
    if (linha != 1) escolheLinha(*lista, linha);
    altera(*lista, ordem, acao);
}

void DetalheOrdemCompraTest::altera(TF_OrdemCompra& f, int ordem, const Acao& acao) {
    seleciona(f, ordem);
    bool mostrado = false;
    naTela(modal, acao, mostrado);
    EXPECT_TRUE(test::clickButton(&f, "B_Altera"));
    EXPECT_TRUE(mostrado) << "the detail was not shown";
    // The detail is modal, so after the click it must be closed and its global cleared.
    EXPECT_EQ(F_OrdemCompraDetalhe, nullptr) << "the detail outlived its action";
}

void DetalheOrdemCompraTest::novo(const Acao& acao) {
    lista = abreLista();
    bool mostrado = false;
    naTela(modal, acao, mostrado);
    EXPECT_TRUE(test::clickButton(lista.get(), "B_Novo"));
    EXPECT_TRUE(mostrado) << "the detail was not shown";
}

void DetalheOrdemCompraTest::executa(const std::string& sql, const db::Binds& binds) {
    session->execute(sql, binds);
}

db::Value DetalheOrdemCompraTest::valor(const std::string& sql, const db::Binds& binds) {
    return session->selectValue(sql, binds);
}

void DetalheOrdemCompraTest::insereEspecieVaca() {
    executa("INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao) VALUES (2, 'VACA')");
}

// Species 1 comes from the base constructor, while an item of species 2 has its species row only
// after insereEspecieVaca.
void DetalheOrdemCompraTest::insereItem(int id, int ordem, const Item& i) {
    executa(
        "INSERT INTO zempo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, "
        "id_ordem_compra_gado, id_especie_gado, quantidade, peso_medio, valor_arroba, "
        "valor_pauta, aliquota_comissao, forma_pagamento, situacao) VALUES (:id, :o, :e, :q, :p, "
        ":a, :v, :c, :f, :s)",
        {{"id", id},
         {"o", ordem},
         {"e", i.especie},
         {"q", i.quantidade},
         {"p", i.pesoMedio},
         {"a", i.valorArroba},
         {"v", i.valorPauta},
         {"c", i.aliquotaComissao},
         {"f", i.formaPagamento},
         {"s", i.situacao}});
}

// The lot id doubles as the lot number, and the quantity of 10 equals the default of Preco.
void DetalheOrdemCompraTest::insereLote(int lote, int ordem, int sequencia) {
    executa(
        "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, "
        "sequencia, data, quantidade) VALUES (:lote, :ordem, :lote, :seq, TRUNC(SYSDATE), 10)",
        {{"lote", lote}, {"ordem", ordem}, {"seq", sequencia}});
}

// Stores the weights as given and derives nothing: a peso of 2500 with a desconto of 2 and no
// pesoLiquido leaves the net weight at 0.
void DetalheOrdemCompraTest::inserePreco(const Preco& p) {
    executa(
        "INSERT INTO zempo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, "
        "quantidade, quantidade_acerto, peso, peso_liquido, desconto, desconto_peso, "
        "percentual_aproveitamento) VALUES (:id, :lote, :tipo, :qtde, :acerto, :peso, :liquido, "
        ":desconto, :descontoPeso, :aproveitamento)",
        {{"id", p.id},
         {"lote", p.lote},
         {"tipo", p.tipoPeso},
         {"qtde", p.quantidade},
         {"acerto", p.quantidadeAcerto},
         {"peso", p.peso},
         {"liquido", p.pesoLiquido},
         {"desconto", p.desconto},
         {"descontoPeso", p.descontoPeso},
         {"aproveitamento", p.aproveitamento}});
}

// Zero stands for "none": insereAcerto(7, 1, 0, 0) writes the settlement row alone. The invoice
// goes to acerto_nota_fiscal, whereas insereAcertoCalculado puts it in the settlement's own
// column.
void DetalheOrdemCompraTest::insereAcerto(int acerto, int ordem, int lote, int encerrado,
                                          int cancelado, int nota) {
    executa(
        "INSERT INTO zempo_pec.acerto (id_acerto, id_ordem_compra_gado, data, encerrado, "
        "cancelado) VALUES (:a, :o, TRUNC(SYSDATE), :e, :c)",
        {{"a", acerto}, {"o", ordem}, {"e", encerrado}, {"c", cancelado}});
    if (lote != 0)
        executa("INSERT INTO zempo_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (:a, :l)",
                {{"a", acerto}, {"l", lote}});
    if (nota != 0)
        executa(
            "INSERT INTO zempo_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada, "
            "tipo_nota) VALUES (:a, :n, 'E')",
            {{"a", acerto}, {"n", nota}});
}

int64_t DetalheOrdemCompraTest::gerarRegistros() {
    // A package variable is state of the session, so it must be read on the same session the
    // screens use.
    return session->packageVariable("zempo_pec.pkg_lote_abate_preco.g_gerar_registros").asInteger();
}

}  // namespace zempo::lista_oc_test
