// Items of an order through the tab's buttons and the item dialog: the checks before a post
// and their messages, the price status stored, the price list and breed written, the
// justification of an item added to an approved order, the dialog's locks, the discount-table
// links that follow the stored items, and the order's totals afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/purchasing/items/itens_fixture.h"
#include "tests/support/ui/uitest.h"

namespace zempo::itens_test {
namespace {

using db::Value;
using test::clickButton;
using ui::MessageButton;
using ui::MessageType;

// Expected after a refusal: gravaPeloBotao leaves the still open dialog through B_Sair, and this
// question follows the refusal's own message.
constexpr const char* kDadosAlterados = "Dados alterados. Deseja gravar o registro?";

// Adds changing and deleting to the fixture's insert. The buttons work on the current row of the
// tab's item query, so the item is located before the click.
class Itens : public ItensTest {
protected:
    // Opens order 1, selects the item, presses "..." and lets preenche change it; the order is
    // saved afterwards.
    bool alteraItem(int item, const std::function<void(db::Query&)>& preenche) {
        // Same path as incluiItem, with "SpeedButton11" in place of "SpeedButton6" and a row
        // chosen first. False means that the dialog refused the change and was left without
        // saving.
        bool gravado = false;
        naAba(1, [&](TF_OrdemCompraDetalhe& d) {
            EXPECT_TRUE(
                d.Q_Item_Ordem_Compra_Gado->locate("ID_ITEM_ORDEM_COMPRA_GADO", Value(item)));
            gravado = gravaPeloBotao(d, "SpeedButton11", preenche);
            EXPECT_TRUE(clickButton(&d, "B_Grava"));
        });
        return gravado;
    }
    // Opens order 1, selects the item and deletes it through "-", confirming.
    void excluiItem(int item) {
        naAba(1, [&](TF_OrdemCompraDetalhe& d) {
            EXPECT_TRUE(
                d.Q_Item_Ordem_Compra_Gado->locate("ID_ITEM_ORDEM_COMPRA_GADO", Value(item)));
            messages.answer(MessageButton::Yes);
            EXPECT_TRUE(clickButton(&d, "SpeedButton13"));
            EXPECT_TRUE(clickButton(&d, "B_Grava"));
        });
    }
    // A stored item of breed NEL.
    void insereItemNelore(int id, int especie, double preco = 290) {
        // insereItem is given no breed, so a second statement sets it. The status is not given
        // either, which is why an item stored this way later reads "10/280/" with nothing after
        // the last slash.
        insereItem(id, 1,
                   {.especie = especie,
                    .quantidade = 10,
                    .pesoMedio = 18,
                    .valorArroba = preco,
                    .formaPagamento = Value("VI")});
        executa(
            "UPDATE zempo_pec.item_ordem_compra_gado SET id_raca = 1 "
            "WHERE id_item_ordem_compra_gado = :i",
            {{"i", id}});
    }
    // Counts over the whole table without filtering by order, so 0 means that no item was stored
    // anywhere.
    int64_t itens() { return linhas("SELECT COUNT(*) FROM zempo_pec.item_ordem_compra_gado"); }
};

// Each missing or unknown value refuses the post with its own message, and nothing is stored.
TEST_F(Itens, ChecksBeforeThePost) {
    // Species 4 exists but has no weight class, which separates the last case from the unknown
    // species 9.
    executa(
        "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao) VALUES (4, "
        "'GARROTE')");
    // Two spaces in the breed count as missing, with the same message as null, while the
    // unregistered code "XYZ" gets a different one.
    const struct {
        const char* nome;
        std::function<void(db::Query&)> estraga;
        const char* mensagem;
    } casos[] = {
        {"no breed", [](db::Query& i) { i.fieldByName("CODIGO_RACA").setValue(Value()); },
         "ATENÇÃO: Raça não informada! "},
        {"blank breed", [](db::Query& i) { i.fieldByName("CODIGO_RACA").setAsString("  "); },
         "ATENÇÃO: Raça não informada! "},
        {"no species", [](db::Query& i) { i.fieldByName("Código").setValue(Value()); },
         "ATENÇÃO: Espécie não informada! "},
        {"no quantity", [](db::Query& i) { i.fieldByName("Quantidade").setValue(Value()); },
         "ATENÇÃO: Quantidade não informada! "},
        {"no weight", [](db::Query& i) { i.fieldByName("Média de Peso").setValue(Value()); },
         "ATENÇÃO: Média de peso não informada! "},
        {"no price", [](db::Query& i) { i.fieldByName("Valor Arroba").setValue(Value()); },
         "ATENÇÃO: Valor unitário não informado! "},
        {"unknown breed", [](db::Query& i) { i.fieldByName("CODIGO_RACA").setAsString("XYZ"); },
         "Atenção: Raça não cadastrada!"},
        {"unknown species", [](db::Query& i) { i.fieldByName("Código").setValue(Value(9)); },
         "Atenção: Espécie não cadastrada!"},
        {"species without weight classes",
         [](db::Query& i) { i.fieldByName("Código").setValue(Value(4)); },
         "Atenção! Não existe classificação pesagem para a Espécie Informada!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The recorder accumulates messages, so without this the second case would also see the
        // first one's texts.
        messages.clear();
        // The item is filled completely and then one value is spoiled, so the expected message can
        // have one cause only.
        EXPECT_FALSE(incluiItem([&](db::Query& i) {
            preencheBoi(i);
            c.estraga(i);
        }));
        EXPECT_EQ(itens(), 0);
        // Checked with ASSERT because the next line takes the first message, which must exist.
        ASSERT_EQ(messages.texts(), (QStringList{QString::fromUtf8(c.mensagem), kDadosAlterados}));
        EXPECT_EQ(messages.shown().front().type, MessageType::Warning);
    }
}

TEST_F(Itens, ANewItemTakesItsDefaultsBreedAndStatePriceList) {
    EXPECT_TRUE(incluiItem([](db::Query& i) {
        // The defaults are read before anything is filled in, so they come from the dialog and not
        // from the test.
        EXPECT_EQ(i.fieldByName("FORMA_PAGAMENTO").asString(), "VI");
        EXPECT_EQ(i.fieldByName("SITUACAO").asString(), "O");
        preencheBoi(i);
        i.fieldByName("CODIGO_RACA").setAsString("ANG");
        // The typed 1 must not survive: São Paulo's list gives 250 for species 1, the value
        // expected in the stored row below.
        i.fieldByName("Valor Pauta").setValue(Value(1));
    }));
    EXPECT_EQ(messages.texts(), QStringList());
    // The row is compared as one string. "ANG" must arrive as breed id 2, and NVL2 reduces the
    // creation date to present or absent because its value differs from run to run.
    EXPECT_EQ(valor("SELECT id_ordem_compra_gado || '/' || id_especie_gado || '/' || id_raca || "
                    "'/' || quantidade || '/' || peso_medio || '/' || valor_arroba || '/' || "
                    "valor_pauta || '/' || forma_pagamento || '/' || situacao || '/' || "
                    "usuario_criacao || '/' || NVL2(data_criacao, 'data', '-') FROM "
                    "zempo_pec.item_ordem_compra_gado")
                  .asString(),
              "1/1/2/10/18/290/250/VI/O/USUARIO1/data");
    // Generated ids start at 1000 or above, clear of the small ids the tests insert by hand.
    // PriceTableStatus depends on this when it reopens its new item as 1000.
    EXPECT_GE(valor("SELECT MIN(id_item_ordem_compra_gado) FROM zempo_pec.item_ordem_compra_gado")
                  .asInteger(),
              1000);
}

// The price list of the order's state replaces the typed value; a state without one keeps it.
TEST_F(Itens, PriceListValueByTheOrdersState) {
    // SP and MG have a list value for species 1, 250 and 260, which replaces the typed 123. GO has
    // no list row, so 123 stays.
    const struct {
        const char* uf;
        double pauta;
    } casos[] = {{"SP", 250}, {"MG", 260}, {"GO", 123}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.uf);
        // Without the delete, the second round would be refused because species 1 is already on
        // the order.
        executa("DELETE FROM zempo_pec.item_ordem_compra_gado");
        // The state is changed on the city, not on the order, and the item is expected to follow
        // it.
        executa("UPDATE zempo_fin.cidade SET uf = :uf WHERE id_cidade = 101", {{"uf", c.uf}});
        EXPECT_TRUE(incluiItem([](db::Query& i) {
            preencheBoi(i);
            i.fieldByName("Valor Pauta").setValue(Value(123));
        }));
        EXPECT_EQ(valor("SELECT valor_pauta FROM zempo_pec.item_ordem_compra_gado").asFloat(),
                  c.pauta);
    }
}

TEST_F(Itens, ASpeciesTwiceOnTheOrderIsRefused) {
    // Item 11 holds species 1 and item 12 holds species 2, so both a new item of species 1 and a
    // move of item 12 to species 1 collide with item 11.
    insereItemNelore(11, 1);
    insereItemNelore(12, 2, 280);
    const QStringList recusa{
        "Atenção: A espécie informada já foi cadastrada para esta ordem de compra.",
        kDadosAlterados};
    // On insert.
    EXPECT_FALSE(incluiItem([](db::Query& i) { preencheBoi(i); }));
    EXPECT_EQ(messages.texts(), recusa);
    // A duplicate species is reported as an error, whereas the refusals in ChecksBeforeThePost are
    // warnings.
    EXPECT_EQ(messages.shown().front().type, MessageType::Error);
    // On a change of species.
    messages.clear();
    EXPECT_FALSE(alteraItem(12, [](db::Query& i) { i.fieldByName("Código").setValue(Value(1)); }));
    EXPECT_EQ(messages.texts(), recusa);
    // The refused change leaves item 12 as inserted: species 2, price 280 and no status.
    EXPECT_EQ(itemGravado(2), "10/280/");
    // Not when the species stays: an order that already holds it twice still saves the item.
    insereItemNelore(13, 1);
    messages.clear();
    EXPECT_TRUE(
        alteraItem(11, [](db::Query& i) { i.fieldByName("Quantidade").setValue(Value(15)); }));
    EXPECT_EQ(messages.texts(), QStringList());
    // Read by item id because species 1 now has two rows, so itemGravado could not tell them
    // apart.
    EXPECT_EQ(valor("SELECT quantidade FROM zempo_pec.item_ordem_compra_gado "
                    "WHERE id_item_ordem_compra_gado = 11")
                  .asInteger(),
              15);
}

TEST_F(Itens, WithoutPriceCheckTheStatusStaysOk) {
    // 999 is far above the cash quota of 300, yet the item is accepted as "O" because this test
    // does not switch the price check on.
    EXPECT_TRUE(incluiItem([](db::Query& i) { preencheBoi(i, 999); }));
    EXPECT_EQ(itemGravado(1), "10/999/O");
    naAba(1, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_EQ(d.Q_Item_Ordem_Compra_Gado->fieldByName("DESCRICAO_SITUACAO").asString(), "Ok");
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
    });
}

// Method "G" refuses above the quota at the save; method "F" stores "A" and the grid shows the
// row in red.
TEST_F(Itens, QuotaMethods) {
    parametro("validar_cota_oc", Value(1));
    parametro("validar_cota_metodo", Value("G"));
    // preencheBoi leaves the payment form at its default "VI", so the price is measured against
    // the cash quota of 300 and not the term quota of 320.
    EXPECT_FALSE(incluiItem([](db::Query& i) { preencheBoi(i, 300.5); }));
    EXPECT_EQ(messages.texts(),
              (QStringList{"Valor ultrapassa a Cota! O Valor à Vista permitido é 300,00",
                           kDadosAlterados}));
    EXPECT_EQ(itens(), 0);
    messages.clear();
    // The limit is inclusive: 300 passes with status "O", where 300.5 was refused.
    EXPECT_TRUE(incluiItem([](db::Query& i) { preencheBoi(i, 300); }));
    EXPECT_EQ(itemGravado(1), "10/300/O");

    // Removes the accepted item so that species 1 can be added again under the other method.
    executa("DELETE FROM zempo_pec.item_ordem_compra_gado");
    parametro("validar_cota_metodo", Value("F"));
    EXPECT_TRUE(incluiItem([](db::Query& i) { preencheBoi(i, 300.5); }));
    EXPECT_EQ(messages.texts(), QStringList());
    // The session converts the price to text with its decimal comma.
    EXPECT_EQ(itemGravado(1), "10/300,5/A");
    naAba(1, [&](TF_OrdemCompraDetalhe& d) {
        db::Query& q = *d.Q_Item_Ordem_Compra_Gado;
        EXPECT_EQ(q.fieldByName("DESCRICAO_SITUACAO").asString(), "Ag. Liberação");
        ui::CellStyle estilo;
        // The grid's style handler is called directly for row 0, so the colour is checked without
        // painting anything.
        d.DBGrid13->onCellStyle(*d.DBGrid13, ui::GridCell{.row = 0, .column = 1}, estilo);
        EXPECT_EQ(estilo.textColor, QColor(Qt::red));
        ui::CellStyle focada;
        d.DBGrid13->onCellStyle(
            *d.DBGrid13,
            ui::GridCell{
                .row = 0, .column = 1, .current = true, .focused = true, .gridFocused = true},
            focada);
        // On the focused cell the text turns white, so the red of a waiting item gives way to the
        // focus style.
        EXPECT_EQ(focada.textColor, QColor(Qt::white));
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
    });
}

// The quota day is the slaughter day, or the day the order was typed when the parameters say
// so.
TEST_F(Itens, QuotaOfTheSlaughterOrOfTheTypingDay) {
    // The seeded quota is for today. With the slaughter moved to tomorrow the lookup finds none,
    // and even 290, below the quota of 300, is refused.
    executa("UPDATE zempo_pec.ordem_compra_gado SET data_abate = TRUNC(SYSDATE) + 1");
    parametro("validar_cota_oc", Value(1));
    parametro("validar_cota_metodo", Value("G"));
    EXPECT_FALSE(incluiItem([](db::Query& i) { preencheBoi(i, 290); }));
    EXPECT_EQ(messages.texts(), (QStringList{"Não existe Cota para esta data! ", kDadosAlterados}));
    messages.clear();
    // With this parameter the typing day is used instead. Today's quota is found, and 290 against
    // 300 gives "O".
    parametro("cota_abate_data_digitacao", Value(1));
    EXPECT_TRUE(incluiItem([](db::Query& i) { preencheBoi(i, 290); }));
    EXPECT_EQ(itemGravado(1), "10/290/O");
}

TEST_F(Itens, PriceTableStatus) {
    // Table 7 is in force from ten days ago until ten days ahead, so today falls inside it. It
    // covers species 1 alone, with base 280 and margin 20.
    executa(
        "INSERT INTO zempo_pec.preco_originacao (id_preco_originacao, codigo_empresa, "
        "descricao, vigencia_inicial, vigencia_final) VALUES (7, 1, 'TABELA DEZEMBRO', "
        "TRUNC(SYSDATE) - 10, TRUNC(SYSDATE) + 10)");
    executa(
        "INSERT INTO zempo_pec.preco_originacao_item (id_preco_originacao, id_especie_gado, "
        "valor_base, valor_margem_negociacao) VALUES (7, 1, 280, 20)");
    executa("UPDATE zempo_pec.ordem_compra_gado SET id_preco_originacao = 7");
    parametro("validar_cota_oc", Value(2));
    // 295 is above the base of 280 but within 280 + 20 = 300; such a price is stored with the
    // status "DM".
    EXPECT_TRUE(incluiItem([](db::Query& i) { preencheBoi(i, 295); }));
    EXPECT_EQ(itemGravado(1), "10/295/DM");
    // Item 1000 is the one just added. Species 2 has no row in table 7, so the change is refused
    // whatever the price, and the low 200 does not help.
    EXPECT_FALSE(alteraItem(1000, [](db::Query& i) {
        i.fieldByName("Código").setValue(Value(2));
        i.fieldByName("Valor Arroba").setValue(Value(200));
    }));
    // The messages are not cleared in between, so this also proves that the accepted insert raised
    // none.
    EXPECT_EQ(messages.texts(),
              (QStringList{"Atenção! Espécie 2-VACA não localizada na Tabela de Preço Originação "
                           "7 - TABELA DEZEMBRO",
                           kDadosAlterados}));
}

TEST_F(Itens, TheCommissionRateOfTheSpeciesFillsAnEmptyRate) {
    executa(
        "INSERT INTO zempo_pec.tipo_comissao (id_tipo_comissao, descricao, metodo_calculo, "
        "tipo_valor_percentual, alterar_aliquota_negociacao) VALUES (4, 'POR ESPECIE', 'P', "
        "'E', 1)");
    executa(
        "INSERT INTO zempo_pec.assessor_pecuario (id_entidade, id_tipo_comissao) VALUES "
        "(201, 4)");
    executa(
        "INSERT INTO zempo_pec.tipo_comissao_especie (id_tipo_comissao, id_especie_gado, "
        "aliquota_comissao) VALUES (4, 1, 2.5)");
    EXPECT_TRUE(incluiItem([](db::Query& i) {
        preencheBoi(i);
        // The rate is emptied explicitly, so the 2.5 stored afterwards must come from the species
        // row of commission type 4.
        i.fieldByName("ALIQUOTA_COMISSAO").setValue(Value());
    }));
    EXPECT_EQ(valor("SELECT aliquota_comissao FROM zempo_pec.item_ordem_compra_gado").asFloat(),
              2.5);
    // A rate typed in the dialog is kept.
    executa("DELETE FROM zempo_pec.item_ordem_compra_gado");
    EXPECT_TRUE(incluiItem([](db::Query& i) {
        preencheBoi(i);
        // Unlike the price list value, which replaces what was typed, the species rate yields to a
        // typed one: 1.75 stays although 2.5 is on file.
        i.fieldByName("ALIQUOTA_COMISSAO").setValue(Value(1.75));
    }));
    EXPECT_EQ(valor("SELECT aliquota_comissao FROM zempo_pec.item_ordem_compra_gado").asFloat(),
              1.75);
}

// Add, change and delete through the tab's buttons; the order's totals and the advances follow,
// and the audit keeps the item as the screen showed it.
TEST_F(Itens, AddChangeAndDeleteThroughTheButtons) {
    executa("INSERT INTO zempo.config_zempo (id_config_zempo, ativa_log_auditoria) VALUES (1, 0)");
    // The three actions share one opening of the detail, so the totals checked inside are those
    // the open form shows before the order is saved.
    naAba(1, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_TRUE(gravaPeloBotao(d, "SpeedButton6", [](db::Query& i) {
            preencheBoi(i, 300);
            // The species code typed as a user does: leaving it shows the species' name.
            EXPECT_TRUE(test::typeInto(F_OrdemCompraItens->DBEdit1, "1"));
            EXPECT_TRUE(test::focusOn(F_OrdemCompraItens->DBEdit2));
            EXPECT_EQ(i.fieldByName("Espécie do Gado").asString(), "BOI");
        }));
        EXPECT_EQ(d.MainTable->fieldByName("CABECA").asInteger(), 10);
        // Head times weight times price: 10 * 18 * 300 = 54000.
        EXPECT_EQ(d.MainTable->fieldByName("Valor Total").asFloat(), 54000);
        EXPECT_TRUE(d.Q_Adiantamento->active());
        EXPECT_EQ(d.Q_Item_Ordem_Compra_Gado->recordCount(), 1);

        EXPECT_TRUE(gravaPeloBotao(d, "SpeedButton11", [](db::Query& i) {
            i.fieldByName("Quantidade").setValue(Value(12));
        }));
        EXPECT_EQ(d.MainTable->fieldByName("CABECA").asInteger(), 12);
        // With 12 head the same product is 12 * 18 * 300 = 64800, so the total follows the change
        // without reopening the order.
        EXPECT_EQ(d.MainTable->fieldByName("Valor Total").asFloat(), 64800);

        // The confirmation appears during the click, so its answer has to be queued beforehand.
        messages.answer(MessageButton::Yes);
        EXPECT_TRUE(clickButton(&d, "SpeedButton13"));
        EXPECT_EQ(d.MainTable->fieldByName("CABECA").asInteger(), 0);
        EXPECT_EQ(d.Q_Item_Ordem_Compra_Gado->recordCount(), 0);
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
    });
    // These two checks run after B_Grava and read the tables, confirming that the zeros seen on
    // the form were stored.
    EXPECT_EQ(itens(), 0);
    EXPECT_EQ(valor("SELECT cabeca FROM zempo_pec.ordem_compra_gado").asInteger(), 0);
    // One audit row for the change and one for the delete, with the item as shown.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM zempo.log_zempo WHERE form = 'F_OrdemCompraItens' "
                     "AND action = 'update'"),
              2);
    // MIN picks the text that sorts first, and "Quantidade: 10" sorts before "Quantidade: 12". The
    // 10 is the quantity before the change, so the audit keeps the old values.
    EXPECT_EQ(valor("SELECT MIN(observacao) FROM zempo.log_zempo").asString(),
              "Espécie: BOI - Quantidade: 10 - Peso: 18,0000 - Valor: 300,0000");
}

}  // namespace
}  // namespace zempo::itens_test
