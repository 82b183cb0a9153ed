// The column-to-JSON field maps: filled at load in their order, freed at unload.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "integration/DeDadosParaJSON.h"
#include "integration/MapeamentoDadosParaJSON.h"

namespace zempo {
namespace {

// Gives the kind as it is spelled in the expected listing. There is no default case, so a compiler
// can warn when a new kind is added; a value outside the cases shows up as "?".
const char* nomeDoTipo(TJSONTipoCampo t) {
    switch (t) {
        case TJSONTipoCampo::tpString:
            return "tpString";
        case TJSONTipoCampo::tpNumeric:
            return "tpNumeric";
        case TJSONTipoCampo::tpInteger:
            return "tpInteger";
        case TJSONTipoCampo::tpBoolean:
            return "tpBoolean";
        case TJSONTipoCampo::tpDate:
            return "tpDate";
        case TJSONTipoCampo::tpDateTime:
            return "tpDateTime";
        case TJSONTipoCampo::tpMoney:
            return "tpMoney";
    }
    return "?";
}

// Holds the address of the global unique_ptr, not of the map. The maps come and go with load and
// unload, so the current one has to be reached through the variable at the moment of use.
struct Mapa {
    const char* nome;
    std::unique_ptr<TListaMapeamento>* variavel;
};

// The order counts twice: the listing prints the maps in this sequence, and RowCountsKindsAndKeys
// picks them by position, for example kMapas[5] for MapeamentoOrdemProducao. A map inserted in the
// middle shifts both.
const Mapa kMapas[] = {
    {"MapeamentoTitulo", &MapeamentoTitulo},
    {"MapeamentoTipoImpressao", &MapeamentoTipoImpressao},
    {"MapeamentoCedente", &MapeamentoCedente},
    {"MapeamentoConta", &MapeamentoConta},
    {"MapeamentoConvenio", &MapeamentoConvenio},
    {"MapeamentoOrdemProducao", &MapeamentoOrdemProducao},
    {"MapeamentoNotaFiscalProdutor", &MapeamentoNotaFiscalProdutor},
    {"MapeamentoClassificacaoCarcaca", &MapeamentoClassificacaoCarcaca},
    {"MapeamentoPesoCarcaca", &MapeamentoPesoCarcaca},
    {"MapeamentoPesoCarcacaSemLote", &MapeamentoPesoCarcacaSemLote},
    {"MapeamentoCarcacaLote", &MapeamentoCarcacaLote},
    {"MapeamentoEscalaFornecedor", &MapeamentoEscalaFornecedor},
    {"MapeamentoLadoCarcaca", &MapeamentoLadoCarcaca},
};

class MapeamentoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The load runs in this order and TearDown unloads in the opposite one.
        InicializaDeDadosParaJSON();
        InicializaMapeamentoDadosParaJSON();
    }
    void TearDown() override {
        FinalizaMapeamentoDadosParaJSON();
        FinalizaDeDadosParaJSON();
    }
};

// Every map as the file lists it: "map rows" lines, then "key|column|field|kind" per row.
std::string listagem() {
    std::string out;
    for (const Mapa& m : kMapas) {
        // The first dereference reaches the global unique_ptr, the second the map itself, so the
        // maps must be loaded before this is called.
        const TListaMapeamento& lista = **m.variavel;
        out += std::string(m.nome) + " " + std::to_string(lista.Count()) + "\n";
        for (int i = 0; i < lista.Count(); ++i) {
            const TDeDadosParaJSON& o = lista.Objeto(i);
            out += lista.Chave(i) + "|" + o.NomeColunaDataSet() + "|" + o.NomeColunaAPI() + "|" +
                   nomeDoTipo(o.TipoDoCampoJSON()) + "\n";
        }
    }
    return out;
}

TEST_F(MapeamentoTest, EveryMapHasItsRowsInOrder) {
    std::ifstream in(std::string(ZEMPO_TEST_DIR) + "/mapeamentos.txt");
    // Stops here when the file cannot be opened, so that a missing file is not reported as a
    // difference in the maps.
    ASSERT_TRUE(in) << "mapeamentos.txt";
    std::string esperado, linha;
    // Lines starting with "#" are remarks and are skipped, but blank lines are kept and take part
    // in the comparison. getline removes the line break and one is added back, so the last line
    // matches with or without its own.
    while (std::getline(in, linha))
        if (linha.empty() || linha[0] != '#') esperado += linha + "\n";
    EXPECT_EQ(listagem(), esperado);
}

TEST_F(MapeamentoTest, RowCountsKindsAndKeys) {
    // The expected number of rows, of keys that are empty and of keys that are a single space. The
    // first map has 58 rows, 26 of them with an empty key; the sixth has 36 rows, 5 of them with a
    // blank one.
    struct Caso {
        const Mapa* mapa;
        int linhas;
        int chavesVazias;
        int chavesEmBranco;
    };
    const Caso casos[] = {
        {&kMapas[0], 58, 26, 0}, {&kMapas[1], 1, 0, 0},  {&kMapas[2], 11, 0, 0},
        {&kMapas[3], 10, 0, 0},  {&kMapas[4], 15, 0, 0}, {&kMapas[5], 36, 0, 5},
        {&kMapas[6], 3, 0, 0},   {&kMapas[7], 23, 0, 0}, {&kMapas[8], 5, 0, 0},
        {&kMapas[9], 4, 0, 0},   {&kMapas[10], 4, 0, 0}, {&kMapas[11], 8, 0, 0},
        {&kMapas[12], 4, 0, 0},
    };
    int total = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mapa->nome);
        const TListaMapeamento& lista = **c.mapa->variavel;
        EXPECT_EQ(lista.Count(), c.linhas);
        int vazias = 0, emBranco = 0;
        for (int i = 0; i < lista.Count(); ++i) {
            vazias += lista.Chave(i).empty();
            emBranco += lista.Chave(i) == " ";
            // tpDateTime exists as a kind, but no row of these maps uses it.
            EXPECT_NE(lista.Objeto(i).TipoDoCampoJSON(), TJSONTipoCampo::tpDateTime);
        }
        EXPECT_EQ(vazias, c.chavesVazias);
        EXPECT_EQ(emBranco, c.chavesEmBranco);
        total += lista.Count();
    }
    // The sum of the row counts above: 58+1+11+10+15+36+3+23+5+4+4+8+4 = 182.
    EXPECT_EQ(total, 182);

    // The title map: money only for the value; the keyed-by-field maps carry only the kind.
    const TListaMapeamento& titulo = *MapeamentoTitulo;
    // Comparing the two conditions checks both directions: the value field must be money, and no
    // other field may be.
    for (int i = 0; i < titulo.Count(); ++i)
        EXPECT_EQ(titulo.Objeto(i).TipoDoCampoJSON() == TJSONTipoCampo::tpMoney,
                  titulo.Objeto(i).NomeColunaAPI() == "TituloValor");
    EXPECT_EQ(titulo.Objeto(titulo.IndexOf("VALOR")).NomeColunaAPI(), "TituloValor");
    EXPECT_EQ(titulo.Objeto(titulo.Count() - 1).NomeColunaAPI(), "TituloTipoCobranca");
    // In these three maps the key is the only name a row has, so it is also what identifies the
    // row when a check fails.
    for (const TListaMapeamento* m :
         {MapeamentoCedente.get(), MapeamentoConta.get(), MapeamentoConvenio.get()})
        for (int i = 0; i < m->Count(); ++i) {
            EXPECT_TRUE(m->Objeto(i).NomeColunaDataSet().empty()) << m->Chave(i);
            EXPECT_TRUE(m->Objeto(i).NomeColunaAPI().empty()) << m->Chave(i);
        }
    EXPECT_EQ(
        MapeamentoConta->Objeto(MapeamentoConta->IndexOf("ContaValidacaoAtiva")).TipoDoCampoJSON(),
        TJSONTipoCampo::tpBoolean);
    EXPECT_EQ(MapeamentoTipoImpressao->Chave(0), "TIPO_IMPRESSAO_PLUGBOLETO");
    EXPECT_EQ(MapeamentoTipoImpressao->Objeto(0).TipoDoCampoJSON(), TJSONTipoCampo::tpInteger);
}

// The expected column is compared exactly as written, so the test also pins its letter case:
// "data_abate" in one map, "DATA_ABATE" in two others.
TEST_F(MapeamentoTest, OneFieldComesFromDifferentColumnsInDifferentMaps) {
    struct Caso {
        const TListaMapeamento* mapa;
        const char* coluna;
    };
    const Caso casos[] = {
        {MapeamentoClassificacaoCarcaca.get(), "data_abate"},
        {MapeamentoPesoCarcaca.get(), "DATA_ABATE"},
        {MapeamentoCarcacaLote.get(), "DATA_ABATE"},
        {MapeamentoLadoCarcaca.get(), "dt_abate"},
    };
    for (const Caso& c : casos) {
        const int i = c.mapa->IndexOf(c.coluna);
        // Leaves the test when the key is missing, since the lines below use the index to fetch
        // the row.
        ASSERT_GE(i, 0) << c.coluna;
        EXPECT_EQ(c.mapa->Objeto(i).NomeColunaAPI(), "in_dt_abate");
        EXPECT_EQ(c.mapa->Objeto(i).NomeColunaDataSet(), c.coluna);
        EXPECT_EQ(c.mapa->Objeto(i).TipoDoCampoJSON(), TJSONTipoCampo::tpDate);
    }
}

// A plain TEST, because it loads and unloads by itself and the fixture would do so around it.
TEST(Mapeamento, UnloadClearsEveryMapAndLoadRunsOnceUntilThen) {
    InicializaDeDadosParaJSON();
    InicializaMapeamentoDadosParaJSON();
    // Keeps the address: the second load must leave the same object in place, and the count of 58
    // shows that no rows were added to it.
    const TListaMapeamento* antes = MapeamentoTitulo.get();
    InicializaDeDadosParaJSON();  // once: the maps stay as they are
    EXPECT_EQ(MapeamentoTitulo.get(), antes);
    EXPECT_EQ(MapeamentoTitulo->Count(), 58);

    FinalizaMapeamentoDadosParaJSON();
    FinalizaDeDadosParaJSON();
    // Only the pointers are looked at here, because after the unload there is no map behind them.
    for (const Mapa& m : kMapas) EXPECT_EQ(m.variavel->get(), nullptr) << m.nome;

    // A later load fills them again.
    InicializaDeDadosParaJSON();
    InicializaMapeamentoDadosParaJSON();
    // Four rows, as after a first load, so nothing was carried over from before the unload.
    EXPECT_EQ(MapeamentoLadoCarcaca->Count(), 4);
    FinalizaMapeamentoDadosParaJSON();
    FinalizaDeDadosParaJSON();
}

}  // namespace
}  // namespace zempo
