// The routines that write and read the cost rows of a payable (ZEMPO_FIN.CUSTO_TITULO_PAGAR).
//
// ZEMPO_FIN.PROCURA_CONTA_EMPENHO(commitment, company, cost object): the account (CONTA) the
// pair posts to in the company, from ZEMPO_GER.EMPENHO_CONTA: the row of the object, else the
// commitment's row of the company without an object (0); NULL when neither names an account.
//
// ZEMPO_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(note, payable, due date): the
// payable's cost rows become the invoice's distribution (ZEMPO_MAT.NOTA_ENTRADA_CUSTO) scaled
// to the payable's value, rounded to cents, the last row taking what rounding left; each row
// gets origin "N". An invoice without a distribution leaves the payable's rows alone. The due
// date is not used here.
//
// ZEMPO_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR(table, payable): the payable's
// cost rows become the apportionment table's items, each its percentage of the payable's
// value rounded to cents, the last row taking what rounding left; origin "A" (the rows keep
// their commitment and cost object). An unknown or empty table raises ORA-20001.
//
// Neither procedure commits: the caller's transaction (or the statement's own commit outside
// one) decides.
#include <string>
#include <vector>

#include "platform/db/functions.h"
#include "platform/db/routines.h"
#include "platform/db/session.h"
#include "platform/erp/packages.h"

namespace zempo::erp {

namespace custo_titulo {
using db::Session;
using db::Value;

struct Linha {
    Value empenho, objeto;
    double peso = 0;
};

double centavos(double v) {
    return db::roundDecimal(v, 2);
}

// Replaces the payable's rows by linhas scaled to its value (peso over the total of the
// weights), the last row absorbing the rounding.
void substituiCustos(Session& s, const Value& titulo, const std::vector<Linha>& linhas,
                     double totalPesos, const char* origem) {
    const double valor = s.selectValue(
                              "SELECT NVL(VALOR, 0) FROM ZEMPO_FIN.TITULO_PAGAR WHERE "
                              "SEQUENCIAL_TITULO_PAGAR = :T",
                              {{"T", titulo}})
                             .asFloat();
    s.execute("DELETE FROM ZEMPO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T",
              {{"T", titulo}});
    double distribuido = 0;
    for (size_t i = 0; i < linhas.size(); ++i) {
        double parte = totalPesos == 0 ? 0 : centavos(valor * linhas[i].peso / totalPesos);
        if (i + 1 == linhas.size()) parte = centavos(valor - distribuido);
        distribuido += parte;
        s.execute(
            "INSERT INTO ZEMPO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, "
            "SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) VALUES "
            "(ZEMPO_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :T, :E, :O, :V, :ORIGEM)",
            {{"T", titulo},
             {"E", linhas[i].empenho},
             {"O", linhas[i].objeto},
             {"V", Value(parte)},
             {"ORIGEM", Value(std::string(origem))}});
    }
}

std::vector<Linha> leLinhas(Session& s, const char* sql, const Value& chave, double& total) {
    auto st = s.prepare(sql);
    st->bind("K", chave);
    st->execute();
    std::vector<Linha> linhas;
    total = 0;
    for (; st->hasRow(); st->next()) {
        Linha l{st->value(0), st->value(1), st->value(2).asFloat()};
        total += l.peso;
        linhas.push_back(l);
    }
    return linhas;
}

}  // namespace custo_titulo

void installPackageCustoTitulo(db::RoutineRegistry& r) {
    using namespace custo_titulo;
    using db::Session;
    using db::Value;
    r.addFunction(
        "zempo_fin.procura_conta_empenho", 3,
        [](Session& s, const std::vector<Value>& a) {
            if (a[0].isNull() || a[1].isNull()) return Value();
            const Value objeto = a[2].isNull() ? Value(0) : a[2];
            return s.selectValue(
                "SELECT MAX(CONTA) FROM (SELECT EC.CONTA, CASE WHEN EC.CODIGO_OBJETO_CUSTO = :O "
                "THEN 0 ELSE 1 END ORDEM FROM ZEMPO_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO "
                "= :E AND EC.CODIGO_EMPRESA = :EMP AND EC.CONTA IS NOT NULL AND "
                "EC.CODIGO_OBJETO_CUSTO IN (:O, 0) ORDER BY 2) WHERE ROWNUM = 1",
                {{"E", a[0]}, {"EMP", a[1]}, {"O", objeto}});
        },
        {"p_codigo_empenho", "p_codigo_empresa", "p_codigo_objeto_custo"});

    r.addProcedure("zempo_mat.pkg_nota_entrada_custo.gera_custo_titulo_pagar", 3,
                   [](Session& s, std::vector<Value>& a) {
                       if (a[0].isNull() || a[1].isNull()) return;
                       double total = 0;
                       const auto linhas = leLinhas(
                           s,
                           "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR FROM "
                           "ZEMPO_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = :K ORDER "
                           "BY ID_NOTA_ENTRADA_CUSTO",
                           a[0], total);
                       if (linhas.empty()) return;
                       substituiCustos(s, a[1], linhas, total, "N");
                   },
                   {"p_sequencial_nota_entrada", "p_sequencial_titulo_pagar", "p_data_vencimento"});

    r.addProcedure("zempo_ger.pkg_tabela_rateio_item.incluir_custo_titulo_pagar", 2,
                   [](Session& s, std::vector<Value>& a) {
                       double total = 0;
                       const auto linhas = leLinhas(
                           s,
                           "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL FROM "
                           "ZEMPO_GER.TABELA_RATEIO_ITEM WHERE ID_TABELA_RATEIO = :K ORDER BY "
                           "ID_TABELA_RATEIO_ITEM",
                           a[0], total);
                       if (linhas.empty())
                           db::raiseApplicationError(20001, "Tabela de rateio sem itens!");
                       substituiCustos(s, a[1], linhas, 100, "A");
                   },
                   {"p_id_tabela_rateio", "p_sequencial_titulo_pagar"});
}

}  // namespace zempo::erp
