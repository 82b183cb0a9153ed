/*
 * Computes the money and weight figures of a slaughter lot's price lines and decides which of
 * their columns may be edited. The functions keep no state and read no database: callers pass each
 * value in and store what comes back. Computed money amounts go through ArredondaValor, while net
 * weights are returned unrounded, so a line's total is rounded once, at the end.
 */
#include "purchasing/LoteAbatePreco.h"

#include <cfenv>
#include <cmath>

namespace zempo::lote_preco {

double ArredondaValor(double x) {
    // Extended precision, so that a value typed with two decimals stays on its side of the half.
    const int modo = std::fegetround();
    // nearbyintl follows the thread's rounding mode, so ties to even is set first and the caller's
    // mode restored after: 0.125 gives 12.5, then 12, hence 0.12, while 0.375 gives 0.38.
    std::fesetround(FE_TONEAREST);
    const long double r = std::nearbyintl(static_cast<long double>(x) * 100.0L) / 100.0L;
    std::fesetround(modo);
    return static_cast<double>(r);
}

double UnitarioCalculado(double unitarioOriginal, double descontoPercentual,
                         const std::string& tipoBonus, double valorBonus) {
    const double bonus = tipoBonus == "V" ? valorBonus : unitarioOriginal * valorBonus / 100;
    // 200 less 2.5% plus a "V" bonus of 3 is 200 - 5 + 3 = 198; as a percent, the bonus of 3 is
    // worth 6 and gives 201.
    return unitarioOriginal - ArredondaValor(descontoPercentual * unitarioOriginal / 100) +
           ArredondaValor(bonus);
}

double TotalLinha(double pesoLiquido, double valorUnitario, bool arroba) {
    // 450 kg at 300 per arroba: 135000 / 15 = 9000.
    return arroba ? ArredondaValor(valorUnitario * pesoLiquido / PesoArroba)
                  : ArredondaValor(pesoLiquido * valorUnitario);
}

double PesoLiquidoVivo(double peso, double descontoEfetuado, double descontoTipificacao) {
    const double d = descontoEfetuado > 0      ? descontoEfetuado
                     : descontoTipificacao > 0 ? descontoTipificacao
                                               : 0;
    return peso - peso * d / 100;
}

double PesoLiquidoCarcaca(double pesoPesado, double descontoEfetuado) {
    return descontoEfetuado != 0 ? pesoPesado - pesoPesado * descontoEfetuado / 100 : pesoPesado;
}

double PesoLiquidoPostado(double peso, double descontoEfetuado,
                          std::optional<double> percentualAproveitamento, double descontoPeso) {
    const double bruto = peso - peso * descontoEfetuado / 100;
    // The yield comes before the kg discount: 1000 kg less 2%, at 50%, less 10 is 480. An absent
    // yield is not a yield of 0, which would leave no weight.
    const double comRendimento =
        percentualAproveitamento ? bruto * *percentualAproveitamento / 100 : bruto;
    return comRendimento - descontoPeso;
}

double CalculaFunruralLinha(const FunruralLinha& f) {
    const double aliquota = (f.aliquotaOrdem > 0 ? f.aliquotaOrdem : f.aliquotaEmpresa) / 100;
    // A total of 10000 at 1.5% gives 150.
    if (f.digitaNaOrdem && !f.funruralLivre) return ArredondaValor(f.total * aliquota);
    return f.atual;
}

const char* const kColunasRegra[] = {
    "ESPECIE PESAGEM",
    "CLASSIFICACAO",
    "TIPIFICACAO",
    "DESCONTO",
    "DESCRICAO",
    "QUANTIDADE",
    "PESO",
    "DESCONTO EFETUADO",
    "PESO_LIQUIDO",
    "ESPECIE_PAUTA",
    "ID_ESPECIE_GADO_NOTA",
    "QUANTIDADE_ACERTO",
    "VALOR_UNITARIO",
    "TOTAL",
    "VALOR_DESCONTO_FUNRURAL",
};
const int kNumeroColunasRegra = int(sizeof(kColunasRegra) / sizeof(kColunasRegra[0]));

std::map<std::string, bool> RegrasEdicao(const RegraEdicao& r) {
    std::map<std::string, bool> e;
    // Every line.
    for (const char* c : {"ESPECIE PESAGEM", "DESCONTO", "PESO_LIQUIDO", "TOTAL", "VALOR_UNITARIO",
                          "CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE", "PESO"})
        e[c] = false;
    e["QUANTIDADE_ACERTO"] = true;
    e["VALOR_DESCONTO_FUNRURAL"] = true;
    e["DESCONTO EFETUADO"] = r.controleDesconto == 0;
    e["ID_ESPECIE_GADO_NOTA"] = !r.loteLiberado;
    e["ESPECIE_PAUTA"] = !r.loteLiberado;

    const bool semLiberacao = r.validarCotaOc == 1 && r.utilizaLiberacaoPreco == 0;
    // Later blocks overwrite earlier answers, so their order counts: a condemnation line of live
    // type has CLASSIFICACAO opened and then closed again.
    if (!r.pesoMorto) {
        e["VALOR_UNITARIO"] = !semLiberacao && r.validarCotaOc != 2 && r.controleDesconto == 0;
        if (r.linhaVivo) {
            for (const char* c : {"CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO"}) e[c] = true;
            const bool pesagem = r.pesagemItemRecebimento == 0;
            e["QUANTIDADE"] = pesagem;
            e["PESO"] = pesagem;
        }
        if (r.condenacao)
            for (const char* c : {"CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE",
                                  "DESCONTO EFETUADO", "QUANTIDADE_ACERTO"})
                e[c] = false;
        if (r.segmentarAcertoVivoDestino == 1)
            for (const char* c : {"TIPIFICACAO", "QUANTIDADE", "PESO"}) e[c] = false;
    } else {
        e["VALOR_UNITARIO"] = r.permiteAlterarPrecos && !semLiberacao && r.validarCotaOc != 2;
    }
    return e;
}

}  // namespace zempo::lote_preco
