// The demo database holds payables in every state, and the payable list lists them for the
// demo's buyer.
#include <gtest/gtest.h>

#include <memory>

#include "data/Datamodule_Library.h"
#include "payables/TituloPagar.h"
#include "platform/db/query.h"
#include "platform/ui/widgets.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"

namespace zempo {
namespace {

// Tests the demo data twice: SQL counts ask for at least one payable per condition, then the
// payable list is opened and its rows are counted. Both use one session, which the data module is
// attached to after the viewing user has been inserted. The total of 18 is fixed here, so a change
// in the number of demo payables has to be matched in this test.
TEST(DemoTitulos, PayablesInEveryState) {
    test::uiApplication();
    test::isolateSettings();
    test::TestDatabase database(true);
    auto s = database.connect();
    // Pastes the condition into the WHERE clause as it stands, so callers pass complete SQL with
    // its literals.
    auto conta = [&](const char* condicao) {
        return s
            ->selectValue(std::string("SELECT COUNT(*) FROM zempo_fin.titulo_pagar WHERE ") +
                          condicao)
            .asInteger();
    };
    // A payable due today counts as not yet due: TRUNC(SYSDATE) is today's midnight, and the
    // overdue count below takes only earlier dates.
    EXPECT_GT(conta("data_baixa IS NULL AND data_vencimento >= TRUNC(SYSDATE)"), 0);
    EXPECT_GT(conta("data_baixa IS NULL AND data_vencimento < TRUNC(SYSDATE)"), 0);
    EXPECT_GT(conta("data_baixa IS NOT NULL"), 0);
    for (const char* situacao : {"N", "V", "A", "R"})
        EXPECT_GT(conta((std::string("situacao_aprovacao = '") + situacao + "'").c_str()), 0)
            << situacao;
    EXPECT_GT(conta("origem = 'A' AND id_adiantamento_fornecedor IS NOT NULL"), 0);
    EXPECT_GT(conta("codigo_indice = 2"), 0);
    EXPECT_GT(
        conta("EXISTS (SELECT 1 FROM zempo_fin.item_pagamento_eletronico i WHERE "
              "i.sequencial_titulo_pagar = zempo_fin.titulo_pagar.sequencial_titulo_pagar AND "
              "i.retorno IS NULL)"),
        0);
    // Paid at least once and still without a settlement date.
    EXPECT_GT(conta("sequencial_titulo_pagar IN (SELECT sequencial_titulo_pagar FROM "
                    "zempo_fin.pagamento_titulo) AND data_baixa IS NULL"),
              0);

    // The list of a user who sees every payable, all states: every demo payable.
    s->execute(
        "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
        "visualizar_titulo_pagar) VALUES (99, 'ADMINISTRADOR', 'ZEMPO', 1)");
    TDataModule_Library dataModule;
    // The global points at a local object, so it has to be reset before the test returns.
    DataModule_Library = &dataModule;
    dataModule.Database1.attach(s.get());
    {
        // The inner block destroys the list before the database connection under it is closed.
        auto lista = ui::make<TF_Titulo_Pagar>();
        for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3})
            c->setChecked(true);
        lista->B_PesquisaClick(lista->B_Pesquisa);
        EXPECT_EQ(lista->Q_TituloPagar->recordCount(), 18);
    }
    dataModule.Database1.close();
    DataModule_Library = nullptr;
}

}  // namespace
}  // namespace zempo
