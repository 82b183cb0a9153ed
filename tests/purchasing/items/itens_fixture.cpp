/*
 * Seeds the rows an item test needs and drives the order detail and its item dialog the way a user
 * would, through their buttons. Control nests: incluiItem opens order 1 through naAba,
 * gravaPeloBotao queues a handler through noDialogo and then presses the button, and the handler
 * runs while that click is still showing the dialog. The handler therefore has to be queued before
 * the click, and its outcome comes back through a local captured by reference. The database
 * helpers read the tables directly, so they report what was stored and not what a form displays.
 */
#include "tests/purchasing/items/itens_fixture.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/pages.h"
#include "tests/support/ui/uitest.h"

namespace zempo::itens_test {

using db::Value;
using ui::MessageButton;

// The weight classes and price lists below refer to species 1 and 2, which no statement in the
// loop creates, so both must exist before it starts. Within the loop a parent row precedes its
// children, as quota 1 does its item.
ItensTest::ItensTest() {
    insereEspecieVaca();
    for (const char* sql : {
             "INSERT INTO zempo_pec.raca (id_raca, codigo_raca, descricao) VALUES (1, 'NEL', "
             "'NELORE')",
             "INSERT INTO zempo_pec.raca (id_raca, codigo_raca, descricao) VALUES (2, 'ANG', "
             "'ANGUS')",
             "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, ativo) VALUES (3, "
             "'BEZERRO', 0)",
             "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
             "id_especie_gado, descricao, codigo_empresa) VALUES (11, 1, 'BOI ATE 18@', 1)",
             "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
             "id_especie_gado, descricao, codigo_empresa) VALUES (12, 1, 'BOI ACIMA 18@', 1)",
             "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
             "id_especie_gado, descricao, codigo_empresa) VALUES (21, 2, 'VACA', 1)",
             "INSERT INTO zempo_mat.estado (uf, descricao) VALUES ('SP', 'SAO PAULO')",
             "INSERT INTO zempo_mat.estado (uf, descricao) VALUES ('MG', 'MINAS GERAIS')",
             "INSERT INTO zempo_pec.pauta_compra_gado (id_pauta_compra_gado, uf, "
             "id_especie_gado, valor) VALUES (1, 'SP', 1, 250)",
             "INSERT INTO zempo_pec.pauta_compra_gado (id_pauta_compra_gado, uf, "
             "id_especie_gado, valor) VALUES (2, 'SP', 2, 280)",
             "INSERT INTO zempo_pec.pauta_compra_gado (id_pauta_compra_gado, uf, "
             "id_especie_gado, valor) VALUES (3, 'MG', 1, 260)",
             "INSERT INTO zempo_pec.cota_compra_gado (id_cota_compra_gado, data, codigo_empresa) "
             "VALUES (1, TRUNC(SYSDATE), 1)",
             "INSERT INTO zempo_pec.item_cota_compra_gado (id_item_cota_compra_gado, "
             "id_cota_compra_gado, id_especie_gado, uf, preco_avista, preco_aprazo) VALUES (1, "
             "1, 1, 'SP', 300, 320)",
         })
        executa(sql);
    insere({1});
}

// A column name cannot be a bind variable, so coluna is joined into the statement while the value
// is bound with its own type. This is a plain UPDATE: it changes nothing when company 1 has no
// row.
void ItensTest::parametro(const std::string& coluna, const Value& v) {
    executa("UPDATE zempo_pec.parametro_ordem_compra_gado SET " + coluna +
                " = :v WHERE codigo_empresa = 1",
            {{"v", v}});
}

void ItensTest::parametroEmpresa(const std::string& coluna, const Value& v) {
    executa("UPDATE zempo_pec.parametros SET " + coluna + " = :v WHERE codigo_empresa = 1",
            {{"v", v}});
}

void ItensTest::naAba(int ordem, const AcaoDetalhe& acao) {
    altera(ordem, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl1->setActivePage(d.tabItens);
        acao(d);
    });
}

void ItensTest::noDialogo(const AcaoDialogo& acao) {
    // The handler runs later, when a form is shown, so acao is captured by value; a reference
    // could outlive the caller's temporary function.
    modal.next([acao](ui::Form& f) {
        auto* dialogo = dynamic_cast<TF_OrdemCompraItens*>(&f);
        // A failed ASSERT returns from this lambda alone: acao is skipped, and the caller's result
        // keeps its initial value.
        ASSERT_NE(dialogo, nullptr) << f.objectName().toStdString();
        ASSERT_EQ(dialogo, F_OrdemCompraItens);
        ASSERT_NE(dialogo->MainTable, nullptr);
        acao(*dialogo, *dialogo->MainTable);
    });
}

void ItensTest::preencheBoi(db::Query& item, double preco) {
    item.fieldByName("CODIGO_RACA").setValue(Value("NEL"));
    item.fieldByName("Código").setValue(Value(1));
    item.fieldByName("Quantidade").setValue(Value(10));
    item.fieldByName("Média de Peso").setValue(Value(18));
    item.fieldByName("Valor Arroba").setValue(Value(preco));
}

bool ItensTest::gravaPeloBotao(TF_OrdemCompraDetalhe& d, const char* botao,
                               const std::function<void(db::Query&)>& preenche) {
    // Stays false when the dialog is not shown. The capture by reference is sound because the
    // click below returns after the handler has run.
    bool gravado = false;
    noDialogo([&](TF_OrdemCompraItens& f, db::Query& item) {
        preenche(item);
        EXPECT_TRUE(test::clickButton(&f, "B_Grava"));
        // A save is recognised by the dialog having closed; a refused one leaves it visible.
        gravado = !f.isVisible();
        if (f.isVisible()) {
            // Leaving with changes raises a question inside the click on B_Sair, so the answer
            // must be registered first. No discards the refused item.
            messages.answerWhen("Dados alterados", MessageButton::No);
            EXPECT_TRUE(test::clickButton(&f, "B_Sair"));
        }
    });
    EXPECT_TRUE(test::clickButton(&d, botao));
    EXPECT_EQ(F_OrdemCompraItens, nullptr) << "the item dialog outlived its action";
    return gravado;
}

bool ItensTest::incluiItem(const std::function<void(db::Query&)>& preenche) {
    bool gravado = false;
    naAba(1, [&](TF_OrdemCompraDetalhe& d) {
        // The order is saved even if the item was refused, so the result describes the item and
        // not the order.
        gravado = gravaPeloBotao(d, "SpeedButton6", preenche);
        EXPECT_TRUE(test::clickButton(&d, "B_Grava"));
    });
    return gravado;
}

int64_t ItensTest::linhas(const std::string& sql, const db::Binds& binds) {
    return valor(sql, binds).asInteger();
}

std::string ItensTest::itemGravado(int especie) {
    // In Oracle a null joined with || counts as empty text, so an item without a status reads
    // "10/280/". The query selects by species, so use it while order 1 holds that species once.
    return valor(
               "SELECT quantidade || '/' || valor_arroba || '/' || situacao FROM "
               "zempo_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = 1 AND "
               "id_especie_gado = :e",
               {{"e", especie}})
        .asString();
}

}  // namespace zempo::itens_test
