#pragma once
// The carcass weighing record (ZEMPO_PEC.CARCACA_PESAGEM) and the rules its writers share: the
// origin code, the carcass numbering of a lot, the weight class lookup, the received and
// weighed heads of a lot, its dead animals and its totals. Plain functions on a session; the
// SQL texts the weighing screen's own queries carry are given here too, so both run the same
// statement.
#include <optional>
#include <string>

namespace zempo::db {
class Session;
}

namespace zempo {

// The origin of every weighing the module writes.
inline constexpr const char* kOrigemModulo = "M";

// ---- weight class

// The weight classes of a species and company that contain :PESO (both ends included), active
// ones only, in key order (parameters ID_ESPECIE_GADO, PESO, CODIGO_EMPRESA; columns
// ID_CLASSIFICACAO_PESAGEM, DESCRICAO).
const std::string& SqlClassificacaoPesagem();

// The message of a weight without class.
inline constexpr const char* kClassificacaoNaoCadastrada =
    "Classificação Pesagem não cadastrada para a empresa selecionada.";

struct ClassificacaoPesagem {
    double id = 0;
    std::string descricao;
};

// The first class of the species and company for the weight; none when no class holds it.
std::optional<ClassificacaoPesagem> BuscaClassificacaoPesagem(db::Session& s, double especie,
                                                              double empresa, double peso);
// The same, raising kClassificacaoNaoCadastrada (std::runtime_error) when no class holds it.
ClassificacaoPesagem ClassificacaoPesagemObrigatoria(db::Session& s, double especie, double empresa,
                                                     double peso);

// ---- heads of a lot

// CABECAS: the heads of the lot's pens that belong to receivings of the lot's order (null as
// 0); PESADAS: the lot's weighings. Each is summed on its own, so no join multiplies the other.
struct CabecasLote {
    double cabecas = 0;
    double pesadas = 0;
    double restantes() const { return cabecas - pesadas; }
    // Whether q more weighings fit into the lot.
    bool cabem(double q) const { return q <= restantes(); }
};
// A lot that does not exist has no heads.
CabecasLote LeCabecasLote(db::Session& s, double lote);

// ---- dead animals

// A lot's dead animals in one row (parameter ID_LOTE_ABATE; a lot that does not exist has
// none): QUANTIDADE_MORTOS_VIAGEM, PESO_MORTOS_VIAGEM (weighings of the destination
// TIPIFICACAO_MORTOS of the parameters of the order's company), QUANTIDADE_MORTOS_SEQUESTRO,
// PESO_MORTOS_SEQUESTRO (TIPIFICACAO_SEQUESTRO) and quantidade_morto (found dead in the pens).
// Weights are PESO1 + PESO2 summed, 0 without rows. The lot's weighings are read once.
const std::string& SqlMortosLote();

struct MortosLote {
    double mortosViagem = 0;
    double pesoMortosViagem = 0;
    double mortosSequestro = 0;
    double pesoMortosSequestro = 0;
    double mortosCurral = 0;
};
MortosLote LeMortosLote(db::Session& s, double lote);

// ---- totals

// PESO_TOTAL (PESO1 + PESO2 summed), TOTAL_CABECAS (rows) and MEDIA_PESO (their average rounded
// to a whole kilogram) over every weighing of :ID_LOTE_ABATE, whatever its origin.
const std::string& SqlTotalLote();

struct TotaisLote {
    double pesoTotal = 0;
    double totalCabecas = 0;
    double mediaPeso = 0;
};
TotaisLote LeTotaisLote(db::Session& s, double lote);

// ---- numbering

// The numbers of the next head of a lot: after the highest half-carcass number in use (0 when
// the lot has none), odd first.
struct NumerosCarcaca {
    double carcaca1 = 1;
    double carcaca2 = 2;
};
NumerosCarcaca ProximasCarcacas(db::Session& s, double lote);

}  // namespace zempo
