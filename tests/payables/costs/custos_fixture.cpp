/*
 * Fills the database with commitments, cost objects and ledger accounts, and gives the cost tests
 * their steps through the payable's detail. A test usually adds cost rows to a payable, opens its
 * detail through the list with an action to run there, and then reads the sum and count of the
 * rows back from the table. The rows inserted at construction are shared by the tests built on
 * this fixture, so changing one can alter what several of them expect. The helpers that write and
 * read costs go straight to the table, without passing through the forms.
 */
#include "tests/payables/costs/custos_fixture.h"

#include "platform/db/query.h"

namespace zempo::titulos_test {

using db::Value;

// The rows cover different combinations. Commitment 501 is in group 11 of type X, the others in
// group 10 of type D. Object 73 is the only one not linked to employee 1. Only the pair 500 and 70
// names an account in empenho_conta; commitments 600, 610 and 620 have no row there, but accounts
// with their numbers exist.
CustosTest::CustosTest() {
    // The statements run in this order. The UPDATE has no WHERE, so it gives both permissions to
    // every employee present at that moment, but not to one inserted later. Accounts 500 and 600
    // have possui_centro_custo 1 and their objects listed: 70 for the first, 70 and 71 for the
    // second. Accounts 610 and 620 have 0, and 621 is a child of 620.
    for (const char* sql : {
             "UPDATE zempo_rh.funcionario SET permite_excluir_distrib_fin = 1, "
             "alterar_distribuicao = 1",
             "INSERT INTO zempo_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) VALUES "
             "(10, 'DESPESAS', 'D')",
             "INSERT INTO zempo_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) VALUES "
             "(11, 'ESTOQUE', 'X')",
             "INSERT INTO zempo_ger.empenho (codigo_empenho, descricao, ativo, "
             "tipo_empenho_financeiro, codigo_grupo_empenho) VALUES (500, 'FRETES', 1, 1, 10)",
             "INSERT INTO zempo_ger.empenho (codigo_empenho, descricao, ativo, "
             "tipo_empenho_financeiro, codigo_grupo_empenho) VALUES (501, 'GADO', 1, 1, 11)",
             "INSERT INTO zempo_ger.empenho (codigo_empenho, descricao, ativo, "
             "tipo_empenho_financeiro, codigo_grupo_empenho) VALUES (503, 'ENERGIA', 1, 1, 10)",
             "INSERT INTO zempo_ger.empenho (codigo_empenho, descricao, ativo, "
             "tipo_empenho_financeiro, codigo_grupo_empenho) VALUES (600, 'MANUTENCAO', 1, 1, 10)",
             "INSERT INTO zempo_ger.empenho (codigo_empenho, descricao, ativo, "
             "tipo_empenho_financeiro, codigo_grupo_empenho) VALUES (610, 'TAXAS', 1, 1, 10)",
             "INSERT INTO zempo_ger.empenho (codigo_empenho, descricao, ativo, "
             "tipo_empenho_financeiro, codigo_grupo_empenho) VALUES (620, 'GERAIS', 1, 1, 10)",
             "INSERT INTO zempo_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES "
             "(70, 'ABATE', 1)",
             "INSERT INTO zempo_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES "
             "(71, 'DESOSSA', 1)",
             "INSERT INTO zempo_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES "
             "(73, 'CALDEIRA', 1)",
             "INSERT INTO zempo_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES "
             "(74, 'EXPEDICAO', 1)",
             "INSERT INTO zempo_ger.objeto_custo_funcionario (codigo_objeto_custo, "
             "codigo_funcionario) VALUES (70, 1)",
             "INSERT INTO zempo_ger.objeto_custo_funcionario (codigo_objeto_custo, "
             "codigo_funcionario) VALUES (71, 1)",
             "INSERT INTO zempo_ger.objeto_custo_funcionario (codigo_objeto_custo, "
             "codigo_funcionario) VALUES (74, 1)",
             "INSERT INTO zempo_ger.empenho_conta (codigo_empenho, codigo_objeto_custo, "
             "codigo_empresa, conta) VALUES (500, 70, 1, 500)",
             "INSERT INTO zempo_ger.empenho_conta (codigo_empenho, codigo_objeto_custo, "
             "codigo_empresa) VALUES (500, 73, 1)",
             "INSERT INTO zempo_ger.empenho_conta (codigo_empenho, codigo_objeto_custo, "
             "codigo_empresa) VALUES (501, 70, 1)",
             "INSERT INTO zempo_ger.empenho_conta (codigo_empenho, codigo_objeto_custo, "
             "codigo_empresa) VALUES (503, 73, 1)",
             "INSERT INTO zempo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
             "descricao, possui_centro_custo) VALUES (9500, 1, 500, 'FRETES SOBRE COMPRAS', 1)",
             "INSERT INTO zempo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
             "descricao, possui_centro_custo) VALUES (9600, 1, 600, 'MANUTENCAO', 1)",
             "INSERT INTO zempo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
             "descricao, possui_centro_custo) VALUES (9610, 1, 610, 'TAXAS', 0)",
             "INSERT INTO zempo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
             "descricao, possui_centro_custo) VALUES (9620, 1, 620, 'GERAIS', 0)",
             "INSERT INTO zempo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
             "descricao, codigo_conta_contabil_pai) VALUES (9621, 1, 621, 'GERAIS FILHA', 9620)",
             "INSERT INTO zempo_fis.conta_contabil_objeto_custo (codigo_conta_contabil, "
             "codigo_objeto_custo) VALUES (9500, 70)",
             "INSERT INTO zempo_fis.conta_contabil_objeto_custo (codigo_conta_contabil, "
             "codigo_objeto_custo) VALUES (9600, 70)",
             "INSERT INTO zempo_fis.conta_contabil_objeto_custo (codigo_conta_contabil, "
             "codigo_objeto_custo) VALUES (9600, 71)",
             "INSERT INTO zempo_fis.historico (id_historico, codigo_historico, descricao) VALUES "
             "(1, 15, 'PAGTO FORNECEDOR')",
         })
        executa(sql);
}

void CustosTest::altera(int chave, const Acao& acao) {
    // The list is kept in the member, not in a local, so it outlives this call and a test can
    // still use it afterwards.
    lista = abreLista();
    abreNaChave(*lista, chave);
    // Registered before the click that opens the detail. The action is captured by copy, so the
    // handler does not depend on the caller's reference staying alive.
    modal.on("F_Titulo_Pagar_Detalhe",
             [acao](ui::Form& f) { acao(static_cast<TF_Titulo_Pagar_Detalhe&>(f)); });
    EXPECT_TRUE(test::clickButton(lista.get(), "B_Altera"));
}

void CustosTest::saiDoCusto(ui::Form& dialogo) {
    // A dialog the test has already closed is left alone; clicking its button again would fail the
    // expectation.
    if (!dialogo.isVisible()) return;
    // The answer is set before the click because the question comes up while leaving. No gives up
    // the changes, so a test that wants them kept must save them first.
    messages.answerWhen("Dados alterados", ui::MessageButton::No);
    EXPECT_TRUE(test::clickButton(&dialogo, "B_Sair"));
}

// The caller chooses the id, which must not repeat within a test. The object is a Value so that a
// row without a cost object can be written as NULL. A null origem also becomes NULL; it is tested
// first because a std::string cannot be built from a null pointer. Nothing here compares the
// amount with that of the payable.
void CustosTest::custo(int id, int titulo, int empenho, Value objeto, double valor,
                       const char* origem) {
    executa(
        "INSERT INTO zempo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, "
        "codigo_empenho, codigo_objeto_custo, valor, origem) VALUES (:id, :t, :e, :o, :v, :origem)",
        {{"id", id},
         {"t", titulo},
         {"e", empenho},
         {"o", objeto},
         {"v", valor},
         {"origem", origem ? Value(std::string(origem)) : Value()}});
}

// SUM over no rows is NULL, and NVL turns it into 0, so a payable without costs gives 0.0. Rows of
// 60 and 40 give 100. A result of 0 does not prove that there are no rows; contaCustos tells the
// two apart.
double CustosTest::somaCustos(int titulo) {
    return valor(
               "SELECT NVL(SUM(valor), 0) FROM zempo_fin.custo_titulo_pagar WHERE "
               "sequencial_titulo_pagar = :t",
               {{"t", titulo}})
        .asFloat();
}

// Counts rows whatever their amount, so rows of zero or without a value are included; a payable
// without costs gives 0.
int CustosTest::contaCustos(int titulo) {
    return int(valor("SELECT COUNT(*) FROM zempo_fin.custo_titulo_pagar WHERE "
                     "sequencial_titulo_pagar = :t",
                     {{"t", titulo}})
                   .asInteger());
}

}  // namespace zempo::titulos_test
