// The statements the weighing lists read, on the fixture lot: the header record and its
// supplier rule, the rows and their layout branch, the totals with sanitary slaughters, the
// half-carcass and whole-carcass summaries and the lot's prices.
#include <functional>
#include <map>
#include <vector>

#include "platform/db/query.h"
#include "tests/weighing/lists/fixture.h"
#include "weighing/RomaneioPesagemSql.h"

namespace zempo::romaneio_test {
namespace {

using db::Value;

// Googletest builds a new object for each test, so the constructor of Mundo inserts the fixture
// rows before each body runs. A test can therefore change settings or delete rows and still state
// its expected numbers from the same starting lot.
class Consultas : public ::testing::Test, public Mundo {
protected:
    // Opens sql with the lot, head range and species (each bound when the text names it).
    std::unique_ptr<db::Query> abre(const std::string& sql, double lote, double especie = 0,
                                    double primeira = 1, double ultima = 9) {
        auto q = std::make_unique<db::Query>(s(), "Q");
        // The text goes in before the loop below, because the parameters that findParam looks up
        // are those of the statement. The query opens last, once its values are set.
        q->sql().setText(sql);
        // The lot is offered under two names because the statements don't agree on one, and names
        // absent from the text are passed over. Species 0 stands for all species, and the default
        // range 1 to 9 covers the nine weighings of lot 10.
        for (const auto& [nome, valor] : {std::pair<const char*, double>{"ID_LOTE_ABATE", lote},
                                          {"LOTE_ABATE", lote},
                                          {"PRIMEIRA_CABECA", primeira},
                                          {"ULTIMA_CABECA", ultima},
                                          {"ID_ESPECIE_GADO", especie}})
            if (db::Param* p = q->findParam(nome)) p->setAsFloat(valor);
        q->open();
        return q;
    }
    // DESCRICAO -> "Quantidade" of every row.
    std::map<std::string, double> quantidades(db::Query& q, const char* chave = "DESCRICAO") {
        // Rows that share a key are added together, so the map shows the total per description and
        // not how many rows made it up. Quantities here are whole or half heads, which a double
        // holds exactly, so tests can compare the maps with plain equality.
        std::map<std::string, double> m;
        for (q.first(); !q.eof(); q.next())
            m[q.fieldByName(chave).asString()] += q.fieldByName("Quantidade").asFloat();
        return m;
    }
};

TEST_F(Consultas, CabecalhoDoLote) {
    auto q = abre(SqlPesagemCarcaca(), 10);
    ASSERT_EQ(1, q->recordCount());
    EXPECT_EQ("JOSE CARLOS MENEZES", q->fieldByName("Pecuarista").asString());
    EXPECT_EQ("FAZENDA SANTA RITA", q->fieldByName("Propriedade Rural").asString());
    EXPECT_EQ("BARRETOS", q->fieldByName("Cidade").asString());
    EXPECT_EQ("SP", q->fieldByName("UF").asString());
    EXPECT_EQ("BOI, VACA, OVINO", q->fieldByName("Espécie").asString());
    // The pens of lot 10 hold 6 + 4 + 2 = 12 heads, while the fixture inserts nine weighings. The
    // two figures differ on purpose of the data: a statement that mixed them up would fail here.
    EXPECT_EQ(12, q->fieldByName("Cabeças").asFloat());
    EXPECT_EQ(9, q->fieldByName("Pesadas").asFloat());
    EXPECT_EQ("15/12/2026", q->fieldByName("DATA_INICIO").asString());
    EXPECT_EQ("07:30", q->fieldByName("HORA_INICIO").asString());
    EXPECT_EQ("09:10", q->fieldByName("HORA_FIM").asString());
    EXPECT_EQ("NOR - NORMAL", q->fieldByName("DESCRICAO_DESTINO").asString());
    EXPECT_EQ("11, 12, 13", q->fieldByName("Curral").asString());
    // The printed form carries SEQUENCIA and the file form must leave it out, so both forms are
    // opened to check the column list.
    EXPECT_NE(nullptr, q->findField("SEQUENCIA"));
    EXPECT_EQ(nullptr, abre(SqlPesagemCarcaca(FormaRomaneio::Arquivo), 10)->findField("SEQUENCIA"));
}

// Supplier 77 points to entity 102, and the settlement ties purchase order 1 to lot 10. The header
// should then name the supplier of the settlement's entry note instead of entity 101, the owner on
// the purchase order.
TEST_F(Consultas, FornecedorDaNotaDoAcertoSalvoNotaCancelada) {
    executa(
        "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (102, 5502, "
        "'AGROPECUARIA BOA VISTA')");
    executa(
        "INSERT INTO zempo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) VALUES "
        "(77, 102, 'AGROPECUARIA BOA VISTA')");
    executa("INSERT INTO zempo_pec.acerto (id_acerto, id_ordem_compra_gado) VALUES (1, 1)");
    executa("INSERT INTO zempo_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (1, 10)");
    struct Caso {
        const char* nome;
        const char* tipoNota;
        const char* situacaoNota;
        const char* pecuarista;
    };
    // Either mark alone is enough to drop the note: "C" as the type in the settlement's link, or
    // "C" as the status of the entry note itself. In both cases the name falls back to the owner
    // on the order.
    const Caso casos[] = {
        {"nota viva", "N", "A", "AGROPECUARIA BOA VISTA"},
        {"nota do acerto cancelada", "C", "A", "JOSE CARLOS MENEZES"},
        {"nota de entrada cancelada", "N", "C", "JOSE CARLOS MENEZES"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case reuses note number 500, so the previous one has to go first. The link row is
        // deleted before the note it refers to and inserted after it.
        executa("DELETE FROM zempo_pec.acerto_nota_fiscal");
        executa("DELETE FROM zempo_mat.nota_entrada");
        executa(
            "INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, "
            "codigo_fornecedor, situacao) VALUES (500, 1, 77, :s)",
            {{"s", Value(std::string(c.situacaoNota))}});
        executa(
            "INSERT INTO zempo_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada, "
            "tipo_nota) VALUES (1, 500, :t)",
            {{"t", Value(std::string(c.tipoNota))}});
        auto q = abre(SqlPesagemCarcaca(), 10);
        ASSERT_EQ(1, q->recordCount());
        EXPECT_EQ(c.pecuarista, q->fieldByName("Pecuarista").asString());
    }
}

TEST_F(Consultas, LinhasLeavamSoPesagensCompletasEmOrdem) {
    // Either branch of the rows (the layout decides which one has rows) in the weighings'
    // order, "Item" numbering them in that order.
    for (const char* layout : {"LAYOUT_K", "LAYOUT_I"}) {
        SCOPED_TRACE(layout);
        // The layout is read from the configuration row, so it must be stored before the statement
        // opens.
        config(layout, nullptr);
        auto q = abre(SqlPrincipal(), 10);
        std::vector<double> ids;
        for (q->first(); !q->eof(); q->next()) {
            ids.push_back(q->fieldByName("ID_CARCACA_PESAGEM").asFloat());
            EXPECT_EQ(double(ids.size()), q->fieldByName("Item").asFloat());
        }
        // Weighing 9 is absent because the fixture gives it no quality, which makes it incomplete
        // for the rows. It still counts in the totals, where BOI has five items.
        EXPECT_EQ((std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}), ids);
    }
    // With a null layout the rows must still come out. The query is left on its first row,
    // weighing 1, whose halves of 120.5 and 122.0 make 242.5; divided by 15 that is 16.1667, shown
    // rounded as 16.17.
    config(nullptr, nullptr);
    auto q = abre(SqlPrincipal(), 10);
    EXPECT_EQ(16.17, q->fieldByName("Peso@").asFloat());  // 242.5 / 15
    EXPECT_EQ(1, q->fieldByName("SEQUENCIA_ABATE_REGISTRO").asFloat());
    EXPECT_EQ(nullptr, abre(SqlPrincipal(FormaRomaneio::Arquivo), 10)->findField("Peso@"));
}

TEST_F(Consultas, LayoutIListaSoPesagensComRegistro) {
    // Removing one slaughter record separates the two branches: LAYOUT_I drops weighing 2 and
    // lists seven rows, while the other branch keeps all eight.
    executa("DELETE FROM zempo_pec.registro_abate WHERE id_carcaca_pesagem = 2");
    struct Caso {
        const char* layout;
        size_t linhas;
        double sequenciaAbate;  // of weighing 3
        double sequenciaRegistro;
    };
    // The lower-case name checks that the layout is matched without regard to case, and null must
    // behave like LAYOUT_K. Each branch fills one of the two sequence columns and the other reads
    // 0. Weighing 3 keeps sequence 3 even when weighing 2 is no longer listed.
    const Caso casos[] = {{"LAYOUT_K", 8, 0, 3}, {"layout_i", 7, 3, 0}, {nullptr, 8, 0, 3}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.layout ? c.layout : "(nulo)");
        config(c.layout, nullptr);
        for (FormaRomaneio f : {FormaRomaneio::Impressa, FormaRomaneio::Arquivo}) {
            auto q = abre(SqlPrincipal(f), 10);
            EXPECT_EQ(int(c.linhas), q->recordCount());
            ASSERT_TRUE(q->locate("ID_CARCACA_PESAGEM", Value(3)));
            EXPECT_EQ(c.sequenciaAbate, q->fieldByName("Sequência Abate").asFloat());
            // Only the printed form is asked for this column; the file form is checked through
            // "Sequência Abate" alone.
            if (f == FormaRomaneio::Impressa) {
                EXPECT_EQ(c.sequenciaRegistro,
                          q->fieldByName("SEQUENCIA_ABATE_REGISTRO").asFloat());
            }
        }
    }
}

TEST_F(Consultas, TotaisContamAbatesSanitariosComoCabecasNaoComoItens) {
    struct Caso {
        const char* nome;
        double lote, especie, primeira, ultima;
        double total, cabecas, itens, totalItens, mediaItens;
    };
    // The sanitary slaughter of 230 explains the gap between the paired columns. For BOI,
    // weighings 1, 2, 3, 4 and 9 add up to 1251.9 in five items, an average of 250.38; with the
    // slaughter the total is 1481.9 over six heads. The slaughter has no head number to filter on,
    // so the range 1 to 2 still includes it: 500.9 + 230 = 730.9. Lot 20 has nothing to add or
    // divide, and every column must read 0.
    const Caso casos[] = {
        {"BOI", 10, 1, 1, 9, 1481.9, 6, 5, 1251.9, 250.38},
        {"todas", 10, 0, 1, 9, 1924.7, 10, 9, 1694.7, 188.3},
        {"faixa de cabeças 1 a 2", 10, 0, 1, 2, 730.9, 3, 2, 500.9, 250.45},
        {"lote sem pesagens: divisor 1", 20, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto q = abre(SqlTotalizacao(), c.lote, c.especie, c.primeira, c.ultima);
        // Sums of decimal weights can carry a tiny binary error, hence the tolerance on both
        // totals.
        EXPECT_NEAR(c.total, q->fieldByName("Total Final").asFloat(), 1e-9);
        EXPECT_EQ(c.cabecas, q->fieldByName("Qtde Cabeças").asFloat());
        EXPECT_EQ(c.itens, q->fieldByName("QTDE_CABECAS_ITENS").asFloat());
        EXPECT_NEAR(c.totalItens, q->fieldByName("TOTAL_FINAL_ITENS").asFloat(), 1e-9);
        EXPECT_EQ(c.mediaItens, q->fieldByName("MEDIA_ITENS").asFloat());
        auto a =
            abre(SqlTotalizacao(FormaRomaneio::Arquivo), c.lote, c.especie, c.primeira, c.ultima);
        EXPECT_EQ(c.cabecas, a->fieldByName("Qtde_Cabecas").asFloat());
        EXPECT_EQ(c.itens, a->fieldByName("QTDE_CABECAS_ITENS").asFloat());
    }
    // The two figures are cut differently. 1481.9 / 6 / 15 is 16.4656, so 16.47 is a rounded
    // value, and truncating it would give 16.46.
    auto q = abre(SqlTotalizacao(), 10, 1);
    EXPECT_EQ(98.79, q->fieldByName("TOTAL@").asFloat());        // trunc(1481.9 / 15, 2)
    EXPECT_EQ(16.47, q->fieldByName("Média Arroba").asFloat());  // 1481.9 / 6 / 15
}

TEST_F(Consultas, TipificacaoEQualidadePorMeiaCarcacaOuCarcacaInteira) {
    struct Caso {
        const char* nome;
        FormaRomaneio forma;
        std::map<std::string, double> tipificacao, qualidade;
    };
    // Weighing 3 makes the difference: its first half is NORMAL in both respects, its second TOURO
    // and REGULAR. By halves it gives 0.5 to each side; as a whole carcass it counts once, under
    // its first half. Weighing 9 has a type but no quality, so the types add up to 6 heads and the
    // qualities to 5, the sanitary slaughter included in both.
    const Caso casos[] = {
        {"meias carcaças",
         FormaRomaneio::Impressa,
         {{"NORMAL", 3.5}, {"DENTE DE LEITE", 1}, {"TOURO", 1.5}},
         {{"NORMAL", 3.5}, {"REGULAR", 1.5}}},
        {"carcaças inteiras",
         FormaRomaneio::Arquivo,
         {{"NORMAL", 4}, {"DENTE DE LEITE", 1}, {"TOURO", 1}},
         {{"NORMAL", 4}, {"REGULAR", 1}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto t = abre(SqlTotalTipificacao(c.forma), 10, 1);
        EXPECT_EQ(c.tipificacao, quantidades(*t));
        auto q = abre(SqlTotalQualidade(c.forma), 10, 1);
        EXPECT_EQ(c.qualidade, quantidades(*q));
    }
}

// Every value of every row, as text, in order.
std::vector<std::vector<std::string>> linhasDe(db::Query& q, int desde = 0) {
    std::vector<std::vector<std::string>> r;
    for (q.first(); !q.eof(); q.next()) {
        r.emplace_back();
        for (int i = desde; i < q.fieldCount(); ++i) r.back().push_back(q.field(i).asString());
    }
    return r;
}

// A list reads each per-species summary once, grouped by species: its rows of a species are
// those of the statement run for that species alone, in the same order; a weighing without
// species or outside the head range counts nowhere.
TEST_F(Consultas, ResumosDeTodasAsEspeciesNumaLeituraIguaisAosDeCadaEspecie) {
    executa(
        "UPDATE ZEMPO_PEC.CARCACA_PESAGEM SET ID_ESPECIE_GADO = NULL "
        "WHERE ID_CARCACA_PESAGEM = 2");
    using Sql = std::function<std::string(FormaRomaneio, bool)>;
    // Each entry takes the form and a flag: true asks for the statement grouped by species, false
    // for the one that filters a single species.
    const std::pair<const char*, Sql> resumos[] = {
        {"totais", [](FormaRomaneio f, bool g) { return SqlTotalizacao(f, g); }},
        {"classificação", [](FormaRomaneio f, bool g) { return SqlCalcTotalClassif(f, g); }},
        {"tipificação", [](FormaRomaneio f, bool g) { return SqlTotalTipificacao(f, g); }},
        {"qualidade", [](FormaRomaneio f, bool g) { return SqlTotalQualidade(f, g); }},
    };
    for (const FormaRomaneio forma : {FormaRomaneio::Impressa, FormaRomaneio::Arquivo})
        for (const auto& [nome, sql] : resumos)
            for (const auto& [primeira, ultima] : {std::pair{1.0, 9.0}, std::pair{3.0, 7.0}}) {
                SCOPED_TRACE(std::string(nome) +
                             (forma == FormaRomaneio::Arquivo ? " arquivo" : "") + " cabeças " +
                             std::to_string(primeira));
                auto todas = abre(sql(forma, true), 10, 0, primeira, ultima);
                std::map<std::string, std::vector<std::vector<std::string>>> agrupadas;
                // Column 0 of the grouped form is the species and the remaining columns must match
                // the single-species form, so the species becomes the key and is left out of the
                // row. Appending keeps the statement's order within each species, which the
                // comparison relies on.
                for (todas->first(); !todas->eof(); todas->next()) {
                    std::vector<std::string> l;
                    for (int i = 1; i < todas->fieldCount(); ++i)
                        l.push_back(todas->field(i).asString());
                    agrupadas[todas->field(0).asString()].push_back(l);
                }
                auto especies = abre(SqlTotalEspecie(), 10, 0, primeira, ultima);
                ASSERT_FALSE(especies->isEmpty());
                size_t vistas = 0;
                for (especies->first(); !especies->eof(); especies->next()) {
                    const double e = especies->fieldByName("ID_ESPECIE_GADO").asFloat();
                    auto uma = abre(sql(forma, false), 10, e, primeira, ultima);
                    auto esperadas = linhasDe(*uma);
                    // The whole-lot form always answers one row; a species with none has none.
                    const auto it =
                        agrupadas.find(especies->fieldByName("ID_ESPECIE_GADO").asString());
                    // A species missing from the grouped reading is acceptable only if its own
                    // statement also returns no rows.
                    EXPECT_EQ(esperadas, it == agrupadas.end() ? decltype(esperadas){} : it->second)
                        << "espécie " << e;
                    if (it != agrupadas.end()) ++vistas;
                }
                // The loop above looks only at species that SqlTotalEspecie lists. Comparing the
                // counts catches a group outside that list, such as one formed by the weighing
                // whose species was set to null.
                EXPECT_EQ(agrupadas.size(), vistas) << "linhas de espécies sem bloco";
            }
}

TEST_F(Consultas, TabelaDeEspeciesMediaDeMeiaCarcacaSozinha) {
    auto q = abre(SqlTotalLayoutD(), 10);
    bool meia = false, sanitario = false;
    for (q->first(); !q->eof(); q->next()) {
        const std::string classe = q->fieldByName("Classificação").asString();
        // This row comes from the second half of weighing 3, the only TOURO in that class. It
        // counts as 0.5 head, and its average stays at the half's own 139 instead of being scaled
        // up to 278.
        if (classe == "BOI ACIMA 270" && q->fieldByName("Tipificação").asString() == "TOURO") {
            meia = true;
            EXPECT_EQ(0.5, q->fieldByName("Quantidade").asFloat());
            EXPECT_EQ(139, q->fieldByName("Média").asFloat());
        }
        // The sanitary slaughter: one head without classification.
        if (classe.empty()) {
            sanitario = true;
            EXPECT_EQ("BOI", q->fieldByName("Espécie").asString());
            EXPECT_EQ(1, q->fieldByName("Quantidade").asFloat());
            EXPECT_EQ(230, q->fieldByName("Média").asFloat());
        }
    }
    // The checks inside the loop run only when their row turns up, so the flags make a missing row
    // fail the test.
    EXPECT_TRUE(meia);
    EXPECT_TRUE(sanitario);
}

TEST_F(Consultas, ClassificacaoComPrecosSoDasClassesComPreco) {
    auto q = abre(SqlClassificacaoPreco(), 10, 1);
    // BOI has weighings in three classes but the fixture prices only 11 and 12, so "BOI ATE 240",
    // with weighing 4, is left out.
    ASSERT_EQ(2, q->recordCount());
    q->first();
    EXPECT_EQ("BOI 240 A 270", q->fieldByName("DESCRICAO").asString());
    // Weighings 1, 2 and 9: 242.5 + 258.4 + 250 = 750.9. The missing quality of weighing 9 doesn't
    // matter here.
    EXPECT_EQ(3, q->fieldByName("Quantidade").asFloat());
    EXPECT_EQ(310.5, q->fieldByName("Valor@").asFloat());
    EXPECT_EQ(16.686, q->fieldByName("Média@").asFloat());  // 750.9 / 15 / 3 cut to 3 places
    q->next();
    EXPECT_EQ("BOI ACIMA 270", q->fieldByName("DESCRICAO").asString());
    // Classes and species counted whatever the prices: the summaries still see every class.
    EXPECT_EQ(3, abre(SqlCalcTotalClassif(), 10, 1)->recordCount());
    EXPECT_EQ(3, abre(SqlQtdeEspecies(), 10)->fieldByName("QTDE").asFloat());
}

}  // namespace
}  // namespace zempo::romaneio_test
