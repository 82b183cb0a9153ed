// The order's discount-table links follow the species of its stored items: linked on insert,
// moved on a change of species, removed with the last item of the species, and never left
// behind by an item that is refused or whose save fails.
#include <gtest/gtest.h>

#include <string>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "tests/purchasing/items/itens_fixture.h"
#include "tests/support/ui/uitest.h"

namespace zempo::itens_test {
namespace {

using db::Value;
using test::clickButton;
using ui::MessageButton;

// Drives the order detail and its item dialog as a user would, then reads the stored discount
// links of order 1 back from the database. Most items go in through the dialog so that the linking
// runs; itemBoi() writes rows directly where a test needs a starting state without it. vinculos()
// turns the links into one short text, which lets a test compare tables, percentages and creation
// stamps in a single check.
class Descontos : public ItensTest {
protected:
    // The discount control is a system parameter and is set to 1 before any item is saved. Table 4
    // has the same class 11 as table 1 but belongs to company 2, so a link search that ignored the
    // company would add "4:4" for BOI.
    Descontos() {
        parametro("controle_desconto", Value(1));
        // BOI's classes 11 and 12, VACA's 21; table 4 is another company's.
        for (const char* sql : {
                 "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao) "
                 "VALUES (1, 'NORMAL')",
                 "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) "
                 "VALUES (1, 'NORMAL')",
                 "INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, "
                 "id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, "
                 "percentual_desconto) VALUES (1, 1, 11, 1, 1, 1.5)",
                 "INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, "
                 "id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, "
                 "percentual_desconto) VALUES (2, 1, 12, 1, 1, 2)",
                 "INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, "
                 "id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, "
                 "percentual_desconto) VALUES (3, 1, 21, 1, 1, 3)",
                 "INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, "
                 "id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, "
                 "percentual_desconto) VALUES (4, 2, 11, 1, 1, 4)",
             })
            executa(sql);
    }
    // The linked tables of order 1 with their percentages, "1:1.5 2:2".
    std::string vinculos() {
        // A link without USUARIO1 as its creator or without a creation date gets a trailing "?",
        // for example "1:1.5?", and so fails the comparison. The fixed order makes the text
        // predictable, and no links give an empty text.
        auto st = session->prepare(
            "SELECT id_tabela_desconto, percentual_desconto, CASE WHEN usuario_criacao = "
            "'USUARIO1' AND data_criacao IS NOT NULL THEN '' ELSE '?' END FROM "
            "zempo_pec.ordem_compra_tabela_desconto WHERE id_ordem_compra_gado = 1 ORDER BY 1");
        std::string texto;
        for (st->execute(); st->hasRow(); st->next())
            texto += (texto.empty() ? "" : " ") + st->value(0).asString() + ":" +
                     st->value(1).asString() + st->value(2).asString();
        return texto;
    }
    // Goes straight to the table and past the dialog, so no discount link comes with the item; the
    // calling test stores the links it wants.
    void itemBoi(int id) {
        insereItem(id, 1,
                   {.especie = 1,
                    .quantidade = 10,
                    .pesoMedio = 18,
                    .valorArroba = 290,
                    .formaPagamento = Value("VI")});
        executa(
            "UPDATE zempo_pec.item_ordem_compra_gado SET id_raca = 1 "
            "WHERE id_item_ordem_compra_gado = :i",
            {{"i", id}});
    }
    void excluiItem(int item) {
        naAba(1, [&](TF_OrdemCompraDetalhe& d) {
            // The delete button works on the grid's current row, so the item has to be located
            // first.
            EXPECT_TRUE(
                d.Q_Item_Ordem_Compra_Gado->locate("ID_ITEM_ORDEM_COMPRA_GADO", Value(item)));
            // The answer is queued before the click, because the confirmation is asked while the
            // click is being handled.
            messages.answer(MessageButton::Yes);
            EXPECT_TRUE(clickButton(&d, "SpeedButton13"));
            EXPECT_TRUE(clickButton(&d, "B_Grava"));
        });
    }
};

TEST_F(Descontos, LinkedOnInsertAndMovedWithTheSpecies) {
    EXPECT_TRUE(incluiItem([](db::Query& i) { preencheBoi(i); }));
    EXPECT_EQ(vinculos(), "1:1.5 2:2");
    naAba(1, [&](TF_OrdemCompraDetalhe& d) {
        // The order's discount grid shows them.
        EXPECT_TRUE(gravaPeloBotao(
            d, "SpeedButton11", [](db::Query& i) { i.fieldByName("Código").setValue(Value(2)); }));
        // Checked before the order itself is saved: posting the item has already swapped BOI's two
        // tables for VACA's one in the grid.
        EXPECT_EQ(d.Q_TabelaDesconto->recordCount(), 1);
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
    });
    EXPECT_EQ(vinculos(), "3:3");
    // A change that keeps the species leaves the links alone.
    executa("UPDATE zempo_pec.ordem_compra_tabela_desconto SET percentual_desconto = 9");
    // The stored percentage is now 9 while table 3 says 3. Had the quantity change rebuilt the
    // links, the text would read "3:3" again instead of "3:9".
    naAba(1, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_TRUE(gravaPeloBotao(d, "SpeedButton11", [](db::Query& i) {
            i.fieldByName("Quantidade").setValue(Value(11));
        }));
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
    });
    EXPECT_EQ(vinculos(), "3:9");
}

TEST_F(Descontos, AnExistingLinkIsNotDoubled) {
    // Table 1 is already linked at 7 percent, not the 1.5 of the table itself, so the result shows
    // which of the two survives: the existing link keeps its 7 and only the missing table 2 is
    // added.
    executa(
        "INSERT INTO zempo_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, "
        "id_tabela_desconto, id_ordem_compra_gado, percentual_desconto, data_criacao, "
        "usuario_criacao) VALUES (1, 1, 1, 7, SYSDATE, 'USUARIO1')");
    EXPECT_TRUE(incluiItem([](db::Query& i) { preencheBoi(i); }));
    EXPECT_EQ(vinculos(), "1:7 2:2");
}

TEST_F(Descontos, RemovedWithTheLastItemOfTheSpecies) {
    // An older order holding the species twice.
    itemBoi(11);
    // A second item of the same species, so that deleting the first one must leave the links in
    // place.
    itemBoi(12);
    // VACA's table 3 is linked as well, although the order has no VACA item. It must outlast both
    // deletions, which shows that only the tables of the deleted item's species are removed.
    executa(
        "INSERT INTO zempo_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, "
        "id_tabela_desconto, id_ordem_compra_gado, percentual_desconto, data_criacao, "
        "usuario_criacao) SELECT id_tabela_desconto, id_tabela_desconto, 1, "
        "percentual_desconto, SYSDATE, 'USUARIO1' FROM zempo_pec.tabela_desconto "
        "WHERE id_tabela_desconto IN (1, 2, 3)");
    excluiItem(11);
    EXPECT_EQ(vinculos(), "1:1.5 2:2 3:3");
    excluiItem(12);
    EXPECT_EQ(vinculos(), "3:3");
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM zempo_pec.item_ordem_compra_gado"), 0);
}

// A post refused after the link step, and a save that fails while the item is written, leave
// no link.
TEST_F(Descontos, NoLinkAfterARefusedOrFailedSave) {
    // With the order approved and the quota check on, the dialog wants a justification. None is
    // given here, so the post is refused.
    executa("UPDATE zempo_pec.ordem_compra_gado SET situacao = 'AP'");
    parametro("validar_cota_oc", Value(1));
    EXPECT_FALSE(incluiItem([](db::Query& i) { preencheBoi(i); }));
    EXPECT_EQ(messages.texts().first(),
              "É necessário informar uma Justificativa para a inclusão do item!");
    EXPECT_EQ(vinculos(), "");

    // Another order's item takes the new item's key before it is saved: writing the item
    // fails and its transaction rolls back.
    executa("UPDATE zempo_pec.ordem_compra_gado SET situacao = 'PE'");
    // Takes back the setup of the first half, so that this save gets past the justification and
    // fails only when the row is written.
    parametro("validar_cota_oc", Value(0));
    // Order 2 exists only to own the competing item.
    insere({2});
    messages.clear();
    bool falhou = false;
    naAba(1, [&](TF_OrdemCompraDetalhe& d) {
        falhou = !gravaPeloBotao(d, "SpeedButton6", [&](db::Query& i) {
            // The new item already carries its key when this callback runs, ahead of the post.
            // Storing a row with that key under order 2 makes the later insert hit a duplicate.
            insereItem(static_cast<int>(i.fieldByName("ID_ITEM_ORDEM_COMPRA_GADO").asInteger()), 2,
                       {.especie = 2});
            preencheBoi(i);
        });
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
    });
    EXPECT_TRUE(falhou);
    EXPECT_EQ(vinculos(), "");
    // Counts order 1 only, since the competing item of order 2 stays in the table.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM zempo_pec.item_ordem_compra_gado "
                     "WHERE id_ordem_compra_gado = 1"),
              0);
}

}  // namespace
}  // namespace zempo::itens_test
