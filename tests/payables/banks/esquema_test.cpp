// What the database gives the register: the layout row's key from its sequence, the view's
// bar-code type (the bank's default type), the bank key the rows must name, and the dictionary
// view of the columns.
#include <gtest/gtest.h>

#include "platform/db/error.h"
#include "tests/payables/banks/bancos_fixture.h"

namespace zempo::titulos_test {
namespace {

using Esquema = BancosTest;

TEST_F(Esquema, ALayoutRowTakesTheSequenceAndTheBanksDefaultType) {
    for (const char* sql : {
             "INSERT INTO zempo_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao, "
             "codigo_barra_padrao) VALUES (7, 341, 'OUTRO', 0)",
             "INSERT INTO zempo_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao, "
             "codigo_barra_padrao) VALUES (9, 341, 'PADRAO', 1)",
             "INSERT INTO zempo_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao, "
             "codigo_barra_padrao) VALUES (5, 237, 'PADRAO BRADESCO', 1)",
         })
        executa(sql);
    layout(341, 0, 1, "MOEDA", 4, 1);
    layout(1, 0, 2, "MOEDA", 4, 1);
    EXPECT_GE(
        valor("SELECT MIN(sequencial_config_boleto) FROM zempo_fin.config_boleto").asInteger(),
        1000);
    EXPECT_EQ(valor("SELECT id_tipo_codbar FROM zempo_fin.v_config_boleto WHERE codigo_banco = "
                    "341")
                  .asInteger(),
              9);
    // A bank without a default type has none.
    EXPECT_TRUE(valor("SELECT id_tipo_codbar FROM zempo_fin.v_config_boleto WHERE codigo_banco = 1")
                    .isNull());
    EXPECT_THROW(layout(999, 0, 1, "MOEDA", 4, 1), db::Error);
}

TEST_F(Esquema, TheDictionaryListsTheColumnsOfEveryTable) {
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE OWNER = 'ZEMPO_FIN' AND "
                    "TABLE_NAME = 'CONFIG_BOLETO'")
                  .asInteger(),
              8);
    EXPECT_EQ(valor("SELECT COLUMN_ID FROM ALL_TAB_COLUMNS WHERE OWNER = 'ZEMPO_FIN' AND "
                    "TABLE_NAME = 'BANCO' AND COLUMN_NAME = 'NOME'")
                  .asInteger(),
              2);
    // Views and the session's own tables too, not the stand-in's accounts.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE OWNER = 'ZEMPO_FIN' AND "
                    "TABLE_NAME = 'V_CONFIG_BOLETO' AND COLUMN_NAME = 'ID_TIPO_CODBAR'")
                  .asInteger(),
              1);
    EXPECT_GT(valor("SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE OWNER = 'ZEMPO' AND TABLE_NAME "
                    "= 'CLAUSULA_IN'")
                  .asInteger(),
              0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE OWNER = 'SYS'").asInteger(), 0);
}

}  // namespace
}  // namespace zempo::titulos_test

namespace zempo::titulos_test {
namespace {

// The demo database's register: web pages, Banco do Brasil's default account and the cheque
// layouts.
TEST(BancosDemo, TheRegisterHasItsDemoRows) {
    test::isolateSettings();
    test::TestDatabase demo(true);
    auto s = demo.connect();
    EXPECT_EQ(
        s->selectValue("SELECT home_page FROM zempo_fin.banco WHERE codigo_banco = 341").asString(),
        "www.itau.com.br");
    EXPECT_EQ(s->selectValue("SELECT cc.numero_conta FROM zempo_fin.banco b JOIN "
                             "zempo_fin.conta_corrente cc ON cc.sequencial_conta_corrente = "
                             "b.sequencial_conta_corrente WHERE b.codigo_banco = 1")
                  .asString(),
              "45012-3");
    EXPECT_EQ(s->selectValue("SELECT COUNT(*) FROM zempo_fin.banco WHERE quantidade_cheques = 1 "
                             "AND largura = 80")
                  .asInteger(),
              2);
}

}  // namespace
}  // namespace zempo::titulos_test
