// The purchase-order list's query as it reaches the database: the slaughter-date condition in a
// form that searches the (company, slaughter date) index with the same rows as the text gives,
// and the per-row look-ups answering from their cache only while nothing changed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/erp/lookup_cache.h"
#include "platform/ui/toolbar.h"
#include "tests/purchasing/support/lista_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using db::Value;
using ConsultaLista = ListaOrdemCompraTest;

// The order numbers a query read, in its order.
std::vector<int> numeros(db::Query& q) {
    // The field is looked up once and the rows are read by index. A query without rows gives an
    // empty vector, which the callers compare like any other.
    std::vector<int> out;
    const db::Field& numero = q.fieldByName("Número Ordem Compra");
    for (int r = 0; r < q.rowCount(); ++r) out.push_back(int(q.valueAt(r, numero).asInteger()));
    return out;
}

// The details of SQLite's plan for a text of the module.
std::vector<std::string> plano(db::Session& s, const std::string& oracle) {
    // The text goes through prepare() first, so that the plan is asked for the SQLite form of the
    // statement and not for the Oracle text the module writes.
    const std::string sql = "EXPLAIN QUERY PLAN " + s.prepare(oracle)->sqliteText();
    sqlite3_stmt* st = nullptr;
    // EXPECT and not ASSERT, because a gtest ASSERT can only stand in a function that returns
    // void. After a failure st is null, the loop below is skipped and sqlite3_finalize accepts the
    // null.
    EXPECT_EQ(sqlite3_prepare_v2(s.handle(), sql.c_str(), -1, &st, nullptr), SQLITE_OK)
        << sqlite3_errmsg(s.handle());
    std::vector<std::string> out;
    // Column 3 of EXPLAIN QUERY PLAN is the readable detail. SQLite owns that text only until the
    // next step, so it is copied into a string here.
    while (st && sqlite3_step(st) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return out;
}

// The index name and the three bounds must stand in the same plan row. A search by the company
// alone, "codigo_empresa=?", uses the index too but does not count, since every date of the
// company would still be read.
bool buscaPeloIndiceDeAbate(const std::vector<std::string>& detalhes) {
    // SQLite names the columns as the schema spells them: compare without case.
    for (std::string d : detalhes) {
        // The cast matters: std::tolower is undefined for a negative char, which bytes outside
        // ASCII can be.
        for (char& ch : d) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        if (d.find("ix_ordem_compra_gado_abate") != std::string::npos &&
            d.find("codigo_empresa=? and data_abate>? and data_abate<?") != std::string::npos)
            return true;
    }
    return false;
}

// The same query is opened twice for each case, once as written and once through the hook that
// adjusts the date block, and both must agree field by field as well as with the expected numbers.
TEST_F(ConsultaLista, DateBlockGivesTheRowsOfTheTextWhateverAbateHolds) {
    // Inside the window (base - 14 .. base + 14) and outside it, on the line and elsewhere.
    const Ordem ordens[] = {{1, "PE", -40}, {2, "FE", -15}, {3, "PE", -14}, {4, "AP", 0},
                            {5, "CA", 14},  {6, "RE", 15},  {7, "PE", 90},  {8, "PE", 0, 2, 3}};
    for (const Ordem& o : ordens) insere(o);
    // Without a date no range comparison holds, so order 9 may appear only when every date is
    // asked for.
    session->execute(
        "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, "
        "tipo_registro, situacao, codigo_empresa, id_linha_producao, "
        "codigo_indice) VALUES (9, 'C', 'PE', 1, 1, 1)");  // no slaughter date

    // Order 8 is in no list because it belongs to company 2. The window keeps both of its ends:
    // -14 and 14 are in, -15 and 15 are out.
    const struct {
        const char* nome;
        Value abate;
        std::vector<int> esperados;
    } casos[] = {
        {"every date", Value(0), {1, 2, 3, 4, 5, 6, 7, 9}},
        {"the window", Value(1), {3, 4, 5}},
        {"a null flag filters", Value(), {3, 4, 5}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db::Query texto(session.get(), "Texto");
        db::Query lista(session.get(), "Lista");
        // Only lista gets the hook; texto stays as the reference that shows what the unadjusted
        // text returns.
        lista.beforeOpen = [](db::Query& q) { AjustaBlocoDataAbate(q); };
        for (db::Query* q : {&texto, &lista}) {
            q->sql().setText(SqlListaOrdemCompra());
            ParametrosListaOrdemCompra(*q, 1, 1, hoje - 14, hoje + 14);
            // Set after ParametrosListaOrdemCompra, so that this value is the one ABATE holds when
            // the query opens.
            q->paramByName("ABATE").setValue(c.abate);
            q->open();
        }
        EXPECT_EQ(numeros(lista), c.esperados);
        // These two are assertions because the loops below use the same row and field index on
        // both results.
        ASSERT_EQ(lista.rowCount(), texto.rowCount());
        ASSERT_EQ(lista.fieldCount(), texto.fieldCount());
        for (int r = 0; r < lista.rowCount(); ++r)
            for (int i = 0; i < lista.fieldCount(); ++i)
                EXPECT_EQ(lista.valueAt(r, lista.field(i)), texto.valueAt(r, texto.field(i)))
                    << "row " << r << ", " << lista.field(i).fieldName();
        // Reopened with the other choice, the block follows.
        const bool todas = c.abate == Value(0);
        lista.close();
        // The flag changes while the query is closed, so the hook meets a text it has already
        // adjusted once and must be able to turn it the other way.
        lista.paramByName("ABATE").setValue(todas ? Value(1) : Value(0));
        lista.open();
        // Three orders lie in the window, 3 to 5, and eight are in the full list, 1 to 7 and 9.
        // The null case filters first, so it is reopened with 0 and must give eight.
        EXPECT_EQ(numeros(lista).size(), todas ? 3u : 8u);
    }
}

TEST_F(ConsultaLista, TheListSearchesTheCompanysSlaughterDates) {
    insere({1, "PE", 0});
    auto f = abreLista();
    ASSERT_EQ(numeros(*f->MainTable), std::vector<int>{1});
    // The plan is taken from the text the open list holds at this moment, so it covers what the
    // form really runs and not a text built for the test.
    const std::vector<std::string> detalhes = plano(*session, f->MainTable->sql().text());
    // The plan rows are joined only to be printed when the check fails.
    std::string lidos;
    for (const std::string& d : detalhes) lidos += d + "\n";
    EXPECT_TRUE(buscaPeloIndiceDeAbate(detalhes)) << lidos;
}

TEST_F(ConsultaLista, LookupsAnswerAfreshAfterTheSessionWrites) {
    // The order is two days ahead, on the day that binds() gives to the texts naming :dia.
    insere({1, "PE", 2});
    // Each case pairs a look-up with a write that changes its answer. The value before is the
    // answer the fixture's data give; for the distance that is 0 while no row exists, and 12 once
    // one does.
    const struct {
        const char* consulta;
        const char* escrita;
        Value antes, depois;
    } casos[] = {
        {"SELECT ZEMPO_PEC.PKG_ESCALA_ORDEM_COMPRA.SITUACAO_PREVISAO_EMPRESA(1, :dia) FROM DUAL",
         "INSERT INTO zempo_pec.previsao_escala_abate (id_linha_producao, data_abate, situacao) "
         "VALUES (1, :dia, 'F')",
         Value("P"), Value("F")},
        {"SELECT ZEMPO_PEC.PKG_ORDEM_COMPRA_MONITORAMENTO.STATUS_MONITORAMENTO(1) FROM DUAL",
         "INSERT INTO zempo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, "
         "id_ordem_compra_gado, situacao_solicitacao, situacao_monitoramento) VALUES (1, 1, 2, "
         "3)",
         Value("Não Solicitado"), Value("Bloqueado")},
        {"SELECT ZEMPO_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(301, 1, 'T') "
         "FROM DUAL",
         "INSERT INTO zempo_pec.propriedade_rural_distancia (id_propriedade_rural, "
         "codigo_empresa, distancia_terra, distancia_asfalto) VALUES (301, 1, 12, 40)",
         Value(0), Value(12)},
        {"SELECT ZEMPO_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(1) FROM DUAL",
         "UPDATE zempo_pec.parametro_ordem_compra_gado SET unidade_compra = 'KG' WHERE "
         "codigo_empresa = 1",
         Value("A"), Value("KG")},
    };
    // The day of the forecast, for the texts that name it.
    auto binds = [&](const char* sql) {
        // Only the forecast case names :dia, in both its query and its write; the other texts get
        // an empty set of binds.
        return std::string(sql).find(":dia") == std::string::npos
                   ? db::Binds{}
                   : db::Binds{{"dia", Value::date(hoje + 2)}};
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.consulta);
        // One scope spans both reads and the write between them, so the second read would repeat
        // the first answer if the cache outlived the write. It ends with the case, and the next
        // one starts with its own.
        const erp::LookupCacheScope escopo(*session);
        // Compared as text, so that one check serves both the words and the numbers of the table.
        EXPECT_EQ(session->selectValue(c.consulta, binds(c.consulta)).asString(),
                  c.antes.asString());
        session->execute(c.escrita, binds(c.escrita));
        EXPECT_EQ(session->selectValue(c.consulta, binds(c.consulta)).asString(),
                  c.depois.asString());
    }
}

TEST_F(ConsultaLista, ReopeningTheListShowsAForecastClosedInBetween) {
    insere({1, "PE", 2});
    auto f = abreLista();
    ASSERT_EQ(numeros(*f->MainTable), std::vector<int>{1});
    // The open forecast is checked first, so that the "F" at the end can only come from the
    // closing below.
    EXPECT_EQ(f->MainTable->fieldByName("SITUACAO_ESCALA_OC").asString(), "P");

    // Closed through the session and not through the form, so nothing in the list is told about
    // it; the click on B_Localiza is what has to bring the new state.
    session->execute(
        "BEGIN ZEMPO_PEC.PKG_ESCALA_ORDEM_COMPRA.FECHAR_PREVISAO_ESCALA(1, :dia); END;",
        {{"dia", Value::date(hoje + 2)}});
    f->B_Localiza->click();
    EXPECT_EQ(f->MainTable->fieldByName("SITUACAO_ESCALA_OC").asString(), "F");
}

}  // namespace
}  // namespace zempo::lista_oc_test
