#pragma once
// The arithmetic and the editing rules of a slaughter lot's price lines, apart from the grid
// that shows them: money and weight figures the screen computes and which columns of a line
// may be edited after the price-change login.
#include <map>
#include <optional>
#include <string>

namespace zempo::lote_preco {

// Kilograms in one arroba.
constexpr double PesoArroba = 15;

// The lot's price lines as the lot-price grid lists them (Q_LoteAbatePreco), with their
// computed columns (species of the weight class, typification text, calculated unit price,
// totals); parameters ID_LOTE_ABATE, ID_ORDEM_COMPRA, CODIGO_EMPRESA, TIPO_PESO and
// ADIANTAMENTO.
const char* SqlLoteAbatePreco();

// x rounded to 2 decimals with halves to even (x × 100 to the nearest whole number, ties to
// the even one, then ÷ 100).
double ArredondaValor(double x);

// The negotiated price less the discount percent, plus the bonus: an amount per unit ("V") or
// a percent of the negotiated price (any other type); each term rounded by ArredondaValor.
double UnitarioCalculado(double unitarioOriginal, double descontoPercentual,
                         const std::string& tipoBonus, double valorBonus);

// A line's total: net kg × unit price, ÷ 15 when the purchase unit is the arroba.
double TotalLinha(double pesoLiquido, double valorUnitario, bool arroba);

// Net weight of a line of an order priced by live weight, before the weight discount in kg:
// the gross weight less the line's discount percent when above 0, else the typification's when
// above 0.
double PesoLiquidoVivo(double peso, double descontoEfetuado, double descontoTipificacao);

// Net weight of a line of an order priced by carcass weight from its weighed kilograms, less
// the line's discount percent (none when 0).
double PesoLiquidoCarcaca(double pesoPesado, double descontoEfetuado);

// Net weight a live-weight line is posted with: the gross weight less the line's discount
// percent, times the yield percent, less the weight discount in kg (unrounded). A line without
// a yield keeps its whole weight.
double PesoLiquidoPostado(double peso, double descontoEfetuado,
                          std::optional<double> percentualAproveitamento, double descontoPeso);

// The Funrural of a line.
struct FunruralLinha {
    double aliquotaOrdem = 0;    // the order's rate in percent
    double aliquotaEmpresa = 0;  // the company's rate for the supplier's person type
    bool digitaNaOrdem = false;  // digita_funrural_ordem_compra = 1
    bool funruralLivre = false;  // the order's "Funrural" (Funrural-free) is set
    double total = 0;            // the line's total
    double atual = 0;            // the line's current VALOR_DESCONTO_FUNRURAL
};
// The order's rate when above 0, else the company's; the line's total × rate when the company
// types the Funrural on the order and the order is not Funrural-free, else the current amount.
double CalculaFunruralLinha(const FunruralLinha& f);

// ---- editing rules of the price grid after the price-change login

// What the rules read of the company, the order and the line.
struct RegraEdicao {
    bool pesoMorto = false;          // the order is priced by carcass weight
    bool linhaVivo = true;           // the line's TIPO_PESO is "V"
    int validarCotaOc = 0;           // VALIDAR_COTA_OC
    int utilizaLiberacaoPreco = 0;   // UTILIZA_LIBERACAO_PRECO
    int controleDesconto = 0;        // CONTROLE_DESCONTO
    int pesagemItemRecebimento = 0;  // PESAGEM_ITEM_RECEBIMENTO
    int segmentarAcertoVivoDestino = 0;
    bool condenacao = false;            // ID_LOTE_ABATE_PRECO_CONDENACAO is set
    bool permiteAlterarPrecos = false;  // permite_alterar_precos_lote
    bool loteLiberado = false;          // the lot is released for invoicing
};

// The fields of the columns the rules decide; a column that is not editable cannot take the
// focus either.
extern const char* const kColunasRegra[];
extern const int kNumeroColunasRegra;

// Editable by field name of each column the rules decide.
std::map<std::string, bool> RegrasEdicao(const RegraEdicao& r);

}  // namespace zempo::lote_preco
