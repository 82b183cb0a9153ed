// The demo database: it is created cleanly, its orders cover every state around the day it was
// created, and the purchase-order list's own query with its joins and package columns runs on it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/rules/OrdemCompraRegistro.h"
#include "tests/support/testdb.h"

using namespace zempo;
using db::Value;

namespace {

// Googletest builds a new fixture for each test, so each one opens its own session, and nothing a
// test leaves in an open session reaches the next.
class Demo : public ::testing::Test {
protected:
    // Members are built in the order they are declared, not as listed here: banco must stay above
    // s, or connect() would run on a database not yet constructed.
    Demo() : s(banco.connect()) {}

    test::TestDatabase banco{true};
    // Destroyed before banco, being declared after it, so the session ends while its database
    // still exists.
    std::unique_ptr<db::Session> s;
};

// One row of the list, copied out so that the checks can go over the rows several times after the
// statement is gone. Dates are held as day numbers, which is what lets the tests compare them with
// today plus or minus 14.
struct Linha {
    int numero;
    std::string situacao, escala, pecuarista, cidade, monitoramento;
    double dia, distancia;
    // Zero-based place of the order among those of its own day, as the first test checks it.
    int slot;
};

// Runs the list's own SQL with its parameters bound by name; inicio and fim are day numbers,
// turned into dates when bound.
std::vector<Linha> lista(db::Session& s, int empresa, int linha, double inicio, double fim) {
    auto st = s.prepare(SqlListaOrdemCompra());
    st->bind("EMPRESA", empresa);
    st->bind("ID_LINHA_PRODUCAO", linha);
    const char* estados[] = {"PE", "FE", "RE", "AC", "AP", "CA"};
    // Fills SITUACAO1 to SITUACAO6, one state each. The bound 6 must match both the array and the
    // parameters in the query, so another state means changing all three.
    for (int i = 0; i < 6; ++i) st->bind("SITUACAO" + std::to_string(i + 1), estados[i]);
    st->bind("ABATE", 1);
    st->bind("DATA_INICIO", Value::date(inicio));
    st->bind("DATA_FIM", Value::date(fim));
    // Filters that are not in use are bound to 0. The first test expects the two lists together to
    // hold every purchase order, which fails if one of these zeros leaves rows out.
    for (const char* zero : {"ASSESSOR", "PROPRIETARIO_NOTA", "PROPRIETARIO", "ID_ESPECIE_GADO",
                             "ID_ORDEM_COMPRA_GADO", "ORDEM_COMPRA", "FECHAMENTO", "EMISSAO"})
        st->bind(zero, 0);
    std::vector<Linha> out;
    // Finds a column by its exact name, accents and case included, so the query may reorder its
    // columns freely. An unknown name marks the test as failed and yields an empty Value rather
    // than stopping the run.
    auto col = [&](const char* nome) {
        for (int i = 0; i < st->columnCount(); ++i)
            if (st->column(i).name == nome) return st->value(i);
        ADD_FAILURE() << "no column " << nome;
        return Value();
    };
    // The values must follow the declaration order of Linha: two strings swapped here would still
    // compile. The casts are needed because braces refuse to narrow the 64-bit integers to int.
    for (st->execute(); st->hasRow(); st->next())
        out.push_back({static_cast<int>(col("Número Ordem Compra").asInteger()),
                       col("Situação").asString(), col("SITUACAO_ESCALA_OC").asString(),
                       col("Pecuarista").asString(), col("Cidade").asString(),
                       col("STATUS_MONITORAMENTO").asString(), col("Data Abate").asFloat(),
                       col("Distância Total").asFloat(),
                       static_cast<int>(col("CAMPO_RESOURCE").asInteger())});
    return out;
}

TEST_F(Demo, OrdersInEveryStateAroundTheCreationDay) {
    // Today comes from the database clock with its time cut off, so the window of 14 days either
    // side compares whole days, both ends included.
    const double hoje = s->selectValue("SELECT TRUNC(SYSDATE) FROM DUAL").asFloat();
    const std::vector<Linha> barretos = lista(*s, 1, 1, hoje - 14, hoje + 14);
    const std::vector<Linha> araguaina = lista(*s, 2, 0, hoje - 14, hoje + 14);
    // The two lists must add up to the table's purchase orders: an order dropped by a join or
    // lying outside the window makes the sum too small, and a row doubled by a join makes it too
    // large.
    EXPECT_EQ(
        s->selectValue("SELECT COUNT(*) FROM ZEMPO_PEC.ORDEM_COMPRA_GADO WHERE TIPO_REGISTRO = 'C'")
            .asInteger(),
        static_cast<int64_t>(barretos.size() + araguaina.size()));

    std::set<std::string> estados;
    std::map<double, int> porDia;
    for (const Linha& l : barretos) {
        SCOPED_TRACE(l.numero);
        estados.insert(l.situacao);
        ++porDia[l.dia];
        EXPECT_GE(l.dia, hoje - 14);
        EXPECT_LE(l.dia, hoje + 14);
        EXPECT_FALSE(l.pecuarista.empty());
        EXPECT_FALSE(l.cidade.empty());
        EXPECT_GT(l.distancia, 0);
        // The day's counter has already been raised for this row, so the third order of a day has
        // a count of 3 and must have slot 2. This also requires the rows of a day to arrive in
        // slot order.
        EXPECT_EQ(l.slot, porDia[l.dia] - 1);
    }
    // Set equality fails both on a missing state and on an unexpected one.
    EXPECT_EQ(estados, (std::set<std::string>{"PE", "FE", "AP", "AC", "RE", "CA"}));
    int diasCheios = 0;
    // Each comparison adds 0 or 1: days with 4, 2 and 3 orders give two full days.
    for (const auto& [dia, n] : porDia) diasCheios += n >= 3;
    EXPECT_GE(diasCheios, 2);

    std::set<std::string> estadosAraguaina;
    for (const Linha& l : araguaina) estadosAraguaina.insert(l.situacao);
    EXPECT_GE(estadosAraguaina.size(), 4u);

    // One day's forecast is closed, and every order of that day is settled.
    int fechadas = 0;
    for (const Linha& l : barretos) {
        if (l.escala != "F") continue;
        ++fechadas;
        EXPECT_NE(l.situacao, "PE");
        EXPECT_NE(l.situacao, "AC");
    }
    // Without this minimum the loop above would pass even if no row had a closed schedule.
    EXPECT_GE(fechadas, 2);

    std::set<std::string> monitoramentos;
    for (const Linha& l : barretos) monitoramentos.insert(l.monitoramento);
    // Only presence is asked for here; a further monitoring status would not fail the test.
    EXPECT_TRUE(monitoramentos.count("Liberado") && monitoramentos.count("Bloqueado") &&
                monitoramentos.count("Em Análise") && monitoramentos.count("Não Solicitado"));
}

// Each query counts the orders that break a rule and expects none. An order without payment forms
// has its sum turned into 0 by NVL and so is counted, while forms of 60 and 40 pass.
TEST_F(Demo, OrdersAreConsistentWithTheirStates) {
    // Closing needs payment forms of 100 %; closed and later orders were closed by someone.
    // Receiving orders ('R') are records of cattle received, not purchases, and are left out.
    EXPECT_EQ(s->selectValue(
                   "SELECT COUNT(*) FROM ZEMPO_PEC.ORDEM_COMPRA_GADO C WHERE C.TIPO_REGISTRO = 'C' "
                   "AND C.SITUACAO <> 'PE' AND "
                   "NVL((SELECT SUM(P.PORCENTAGEM) FROM ZEMPO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA P "
                   "WHERE P.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO), 0) <> 100")
                  .asInteger(),
              0);
    // Cancelled orders are not in this list of states, though the payment check above does include
    // them. Either column being null is enough to count an order.
    EXPECT_EQ(s->selectValue("SELECT COUNT(*) FROM ZEMPO_PEC.ORDEM_COMPRA_GADO WHERE TIPO_REGISTRO "
                             "= 'C' AND SITUACAO IN "
                             "('FE','AP','AC','RE') "
                             "AND (DATA_FECHAMENTO IS NULL OR USUARIO_FECHAMENTO IS NULL)")
                  .asInteger(),
              0);
    // Approved orders of the company that approves have their approval and its history row.
    EXPECT_EQ(
        s->selectValue("SELECT COUNT(*) FROM ZEMPO_PEC.ORDEM_COMPRA_GADO C WHERE C.SITUACAO = 'AP' "
                       "AND (C.DATA_APROVACAO IS NULL OR NOT EXISTS (SELECT 1 FROM "
                       "ZEMPO_PEC.HISTORICO_APROVACAO_COMPRA H WHERE H.ID_ORDEM_COMPRA_GADO = "
                       "C.ID_ORDEM_COMPRA_GADO AND H.TIPO = 'AP'))")
            .asInteger(),
        0);
    // Received and calculated orders were slaughtered; the calculated ones are settled.
    EXPECT_EQ(
        s->selectValue(
             "SELECT COUNT(*) FROM ZEMPO_PEC.ORDEM_COMPRA_GADO C WHERE C.TIPO_REGISTRO = 'C' AND "
             "C.SITUACAO IN ('RE','AC') "
             "AND NOT EXISTS (SELECT 1 FROM ZEMPO_PEC.LOTE_ABATE L WHERE L.ID_ORDEM_COMPRA_GADO = "
             "C.ID_ORDEM_COMPRA_GADO)")
            .asInteger(),
        0);
    EXPECT_EQ(
        s->selectValue(
             "SELECT COUNT(*) FROM ZEMPO_PEC.ORDEM_COMPRA_GADO C WHERE C.SITUACAO = 'AC' "
             "AND NOT EXISTS (SELECT 1 FROM ZEMPO_PEC.ACERTO A WHERE A.ID_ORDEM_COMPRA_GADO = "
             "C.ID_ORDEM_COMPRA_GADO)")
            .asInteger(),
        0);
}

TEST_F(Demo, ParametersLinesAndApproverOfEachCompany) {
    for (int empresa : {1, 2}) {
        SCOPED_TRACE(empresa);
        EXPECT_FALSE(s->selectValue("SELECT 1 FROM ZEMPO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :e",
                                    {{"e", empresa}})
                         .isNull());
        // Stricter than the check before it: the result is null when the row is missing and also
        // when the row has no purchase unit.
        EXPECT_FALSE(
            s->selectValue("SELECT UNIDADE_COMPRA FROM ZEMPO_PEC.PARAMETRO_ORDEM_COMPRA_GADO "
                           "WHERE CODIGO_EMPRESA = :e",
                           {{"e", empresa}})
                .isNull());
        EXPECT_TRUE(PermissaoAprovacao(*s, empresa, "comprador"));
        EXPECT_FALSE(PermissaoAprovacao(*s, empresa, "USUARIO1"));
    }
    // Having an approver and using approval are separate: company 2 has a permitted user as well,
    // yet approval is not in use there.
    EXPECT_TRUE(AprovacaoEmUso(*s, 1));
    EXPECT_FALSE(AprovacaoEmUso(*s, 2));
    // The slaughter lines offered to the list: active, of raw material, of permitted companies.
    auto st = s->prepare(
        "SELECT L.ID_LINHA_PRODUCAO FROM ZEMPO_PCP.LINHA_PRODUCAO L JOIN ZEMPO_FIS.EMPRESA E "
        "ON E.CODIGO_EMPRESA = L.CODIGO_EMPRESA WHERE L.ATIVA = 1 AND L.TIPO_PROCESSO = 'M' "
        "AND ZEMPO.PERMISSAO_EMPRESA(L.CODIGO_EMPRESA) = 1 "
        "ORDER BY CASE WHEN L.CODIGO_EMPRESA = ZEMPO.PKG_ZEMPO.GET_EMPRESA THEN 1 ELSE 2 END, "
        "L.DESCRICAO");
    std::vector<int64_t> linhas;
    for (st->execute(); st->hasRow(); st->next()) linhas.push_back(st->value(0).asInteger());
    // Comparing vectors checks the order too: lines of the session's company come first, then the
    // rest, each group by description.
    EXPECT_EQ(linhas, (std::vector<int64_t>{1, 3}));
}

TEST_F(Demo, TheParameterScreensQueriesRun) {
    // The named columns come before P.*, so the positions read below stay the same when the
    // parameter table gains columns.
    auto st =
        s->prepare(R"(SELECT /*PRG# 3380*/ P.CODIGO_EMPRESA "Código", E.RAZAO_SOCIAL "Empresa",
       DECODE(P.UNIDADE_COMPRA, 'A', '@', P.UNIDADE_COMPRA) "Unidade Compra", N.NOME "Natureza Operacao",
       IA.NOME NICEPLANET_NOME_API, AP.NOME DESCRICAO_AUTO_TEXTO_PROP, AA.NOME NOME_AUTO_TEXTO_ACEITE_OC,
       CASE WHEN P.ID_AUTO_TEXTO_PROPRIEDADE IS NULL THEN 0 ELSE 1 END UTILIZA_NOTIFICACAO_PROP_BLOQ,
       NVL(P.INFORMAR_GUIA_RECOLHIMENTO, 0) INFORMAR_GUIA_RECOLHIMENTO, P.*
  FROM ZEMPO_PEC.PARAMETRO_ORDEM_COMPRA_GADO P
  JOIN ZEMPO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
  LEFT JOIN ZEMPO_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = P.NATUREZA_OPERACAO_CT
  LEFT JOIN ZEMPO_MAT.INTEGRACAO_API IA ON IA.ID_INTEGRACAO_API = P.NICEPLANET_ID_API
  LEFT JOIN ZEMPO.AUTO_TEXTO AP ON AP.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO_PROPRIEDADE
  LEFT JOIN ZEMPO.AUTO_TEXTO AA ON AA.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO_ACEITE_OC
 WHERE ZEMPO.PERMISSAO_EMPRESA(P.CODIGO_EMPRESA) = 1
 ORDER BY 1)");
    st->execute();
    ASSERT_TRUE(st->hasRow());
    // DECODE shows a stored 'A' as '@' and passes other units through unchanged.
    EXPECT_EQ(st->value(2).asString(), "@");
    EXPECT_EQ(st->value(3).asString(), "AQUISIÇÃO DE SERVIÇO DE TRANSPORTE");
    EXPECT_EQ(st->value(6).asString(), "ACEITE DE NEGOCIAÇÃO NO MERCADO FUTURO");
    // Exactly two rows are expected, so a join that doubled a company would fail here.
    ASSERT_TRUE(st->next());
    EXPECT_FALSE(st->next());

    // The payment-form template with its forms and kinds of payable, and its total.
    auto pagamento = s->prepare(
        R"(SELECT /*PRG# 3381*/ P.CODIGO_FORMA_PAGAMENTO "Código", F.DESCRICAO "Descrição",
       E.CODIGO_ESPECIE ESPECIE_TITULO, F.DIAS "Quantidade Dias", P.PORCENTAGEM "Porcentagem"
  FROM ZEMPO_PEC.PARAMETRO_FORMA_PAGAMENTO P
  JOIN ZEMPO_MAT.FORMA_PAGAMENTO F ON F.CODIGO_FORMA_PAGAMENTO = P.CODIGO_FORMA_PAGAMENTO
  LEFT JOIN ZEMPO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = P.SEQUENCIAL_ESPECIE_TITULO
 WHERE P.ID_PARAMETRO_ORDEM_COMPRA_GADO = :ID ORDER BY 4)");
    pagamento->bind("ID", 1);
    pagamento->execute();
    ASSERT_TRUE(pagamento->hasRow());
    // The rows are sorted by column 4, the number of days, so the first is the form with the
    // shortest term.
    EXPECT_EQ(pagamento->value(1).asString(), "À VISTA");
    EXPECT_EQ(pagamento->value(2).asString(), "DUP");
    // The template must add up to 100, the same total that the orders past the pending state are
    // held to.
    EXPECT_EQ(
        s->selectValue(
             "SELECT /*PRG# 3381*/ SUM(PORCENTAGEM) TOTAL FROM ZEMPO_PEC.PARAMETRO_FORMA_PAGAMENTO "
             "WHERE ID_PARAMETRO_ORDEM_COMPRA_GADO = 1")
            .asFloat(),
        100);
    EXPECT_EQ(
        s->selectValue("SELECT COUNT(*) FROM ZEMPO_MAT.CATEGORIA_NOTA_ENTRADA WHERE ATIVA = 1")
            .asInteger(),
        3);
    EXPECT_EQ(s->selectValue(
                   "SELECT COUNT(*) FROM ZEMPO_PEC.ESPECIE_GADO WHERE MANTER_PRECO_NEGOCIADO = 1")
                  .asInteger(),
              1);
}

TEST_F(Demo, TheOrdersMoveThroughThePackage) {
    // A closed order of Barretos is approved and undone again; a pending one cannot be approved.
    const Value fechada = s->selectValue(
        "SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM ZEMPO_PEC.ORDEM_COMPRA_GADO WHERE SITUACAO = 'FE' "
        "AND CODIGO_EMPRESA = 1");
    const Value pendente = s->selectValue(
        "SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM ZEMPO_PEC.ORDEM_COMPRA_GADO WHERE SITUACAO = 'PE'");
    ASSERT_FALSE(fechada.isNull());
    // Opened before the first package call so that the approval below is never committed.
    db::Transaction tx(*s);
    s->execute("BEGIN ZEMPO_PEC.PKG_ORDEM_COMPRA_GADO.APROVAR(:ID_ORDEM_COMPRA_GADO); END;",
               {{"ID_ORDEM_COMPRA_GADO", Value(fechada.asFloat())}});
    // The refusal must reach the caller as db::Error. It must also leave the transaction usable,
    // with the earlier approval intact, since the state is read afterwards.
    EXPECT_THROW(
        s->execute("BEGIN ZEMPO_PEC.PKG_ORDEM_COMPRA_GADO.APROVAR(:ID_ORDEM_COMPRA_GADO); END;",
                   {{"ID_ORDEM_COMPRA_GADO", Value(pendente.asFloat())}}),
        db::Error);
    // Read on the same session, which sees its own uncommitted change.
    EXPECT_EQ(
        s->selectValue(
             "SELECT SITUACAO FROM ZEMPO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :i",
             {{"i", fechada}})
            .asString(),
        "AP");
    // Rolled back at the end: the shared demo database stays as created.
}

}  // namespace
