/*
 * Builds the bank data and the two ways in which the register tests drive the forms. cadastro
 * opens the list and hands it to the test; altera goes through it to one bank's detail and
 * afterwards drops whatever the test left unsaved. Both register their modal handler before the
 * action that shows the form, since the form is handled inside that action. layout and linhas
 * write and read the slip layout rows straight in the database, so results are checked apart from
 * the forms.
 */
#include "tests/payables/banks/bancos_fixture.h"

#include "platform/db/query.h"
#include "platform/ui/toolbar.h"

namespace zempo::titulos_test {

BancosTest::BancosTest() {
    // Bank 341 names account 10 three inserts before that account exists, so the test schema must
    // accept the reference at insert time.
    for (const char* sql : {
             "INSERT INTO zempo_fin.banco (codigo_banco, nome) VALUES (1, 'BANCO DO BRASIL')",
             "INSERT INTO zempo_fin.banco (codigo_banco, nome) VALUES (237, 'BRADESCO')",
             "INSERT INTO zempo_fin.banco (codigo_banco, nome, sequencial_conta_corrente) VALUES "
             "(341, 'ITAU', 10)",
             "INSERT INTO zempo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia) "
             "VALUES (1, 341, '0350')",
             "INSERT INTO zempo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia) "
             "VALUES (2, 1, '0295')",
             "INSERT INTO zempo_fin.conta_corrente (sequencial_conta_corrente, "
             "sequencial_agencia, numero_conta, nome) VALUES (10, 1, '12345-6', 'CONTA "
             "MOVIMENTO')",
             "INSERT INTO zempo_fin.conta_corrente (sequencial_conta_corrente, "
             "sequencial_agencia, numero_conta, nome) VALUES (11, 1, '98765-4', 'CONTA "
             "COBRANCA')",
             "INSERT INTO zempo_fin.conta_corrente (sequencial_conta_corrente, "
             "sequencial_agencia, numero_conta, nome) VALUES (12, 2, '55555-5', 'CONTA BB')",
         })
        executa(sql);
    pesquisa5 = ui::make<TF_PesquisaGlobal5>();
    F_PesquisaGlobal5 = pesquisa5.get();
}

BancosTest::~BancosTest() {
    // The destructor body runs before pesquisa5 is destroyed, so the global never points to a dead
    // form.
    F_PesquisaGlobal5 = nullptr;
}

void BancosTest::layout(int banco, int tipo, int ordem, const std::string& campo, int posicao,
                        int tamanho, const std::string& descricao) {
    executa(
        "INSERT INTO zempo_fin.config_boleto (codigo_banco, ordem, nome_campo, posicao, tamanho, "
        "descricao, tipo) VALUES (:b, :o, :c, :p, :t, :d, :tipo)",
        {{"b", banco},
         {"o", ordem},
         {"c", campo},
         {"p", posicao},
         {"t", tamanho},
         {"d", descricao},
         {"tipo", tipo}});
}

std::vector<std::string> BancosTest::linhas(int banco) {
    db::Query q(*session);
    q.sql().add(
        "SELECT tipo || ' ' || ordem || ' ' || nome_campo || ' ' || posicao || ' ' || tamanho "
        "|| ' ' || descricao L FROM zempo_fin.config_boleto WHERE codigo_banco = :b ORDER BY "
        "tipo, ordem");
    q.paramByName("b").setAsInteger(banco);
    q.open();
    std::vector<std::string> out;
    for (q.first(); !q.eof(); q.next()) out.push_back(q.fieldByName("L").asString());
    return out;
}

void BancosTest::cadastro(const std::function<void(TF_Banco&)>& acao) {
    bool rodou = false;
    modal.on("F_Banco", [&](ui::Form& f) {
        rodou = true;
        acao(static_cast<TF_Banco&>(f));
    });
    MostraCadastroBancos();
    // Without this flag, expectations inside acao would be skipped silently if the list never
    // appeared.
    EXPECT_TRUE(rodou);
}

void BancosTest::altera(int banco, const std::function<void(TF_BancoDetalhe&)>& acao) {
    cadastro([&](TF_Banco& lista) {
        // ASSERT leaves only this lambda, so a missing bank fails the test without opening a
        // detail.
        ASSERT_TRUE(lista.MainTable->locate("CODIGO_BANCO", db::Value(banco)));
        modal.on("F_BancoDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_BancoDetalhe&>(f);
            acao(d);
            // Does nothing when acao has already closed the detail.
            descarta(d);
        });
        EXPECT_TRUE(test::clickButton(&lista, "B_Altera"));
    });
}

void BancosTest::descarta(TF_BancoDetalhe& d) {
    if (!d.isVisible()) return;
    if (d.MainTable) {
        // The open edit is cancelled first, then the posted but unsaved changes, so nothing is
        // pending when the form closes.
        if (d.MainTable->isEditing()) d.MainTable->cancel();
        if (d.MainTable->updatesPending()) d.MainTable->cancelUpdates();
    }
    d.close();
}

}  // namespace zempo::titulos_test
