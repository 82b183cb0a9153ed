// The payables functions of ZEMPO_FIN: the rate of a currency on a day, and the amounts of a
// payable on a day (settled so far, still open, updated with fine, interest and discount) and
// its description.
//
// Amounts of a payable are in its own currency. Settled so far: its payments and invoice
// payments dated up to the day, less the reversed ones. A payable with a settlement date on or
// before the day has nothing open.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/db/error.h"
#include "platform/db/functions.h"
#include "platform/db/session.h"
#include "platform/erp/packages.h"

namespace zempo::erp {

namespace {
using db::Binds;
using db::Session;
using db::Value;

double dia(const Value& v) {
    return std::floor(v.asFloat());
}

// The latest rate of the currency on or before the day; NULL when there is none.
Value valorIndice(Session& s, const Value& indice, const Value& data) {
    if (indice.isNull() || data.isNull()) return Value();
    return s.selectValue(
        "SELECT valor FROM zempo_fin.cotacao_indice WHERE codigo_indice = :indice AND data = "
        "(SELECT MAX(data) FROM zempo_fin.cotacao_indice WHERE codigo_indice = :indice AND data "
        "<= :dia)",
        {{"indice", indice}, {"dia", Value::date(dia(data))}});
}

// Settled so far, as SQL over the payable T and the day :dia.
const char* const kLiquidado =
    "(SELECT NVL(SUM(p.valor_bruto), 0) FROM zempo_fin.pagamento_titulo p "
    "  WHERE p.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND TRUNC(p.data) <= :dia) + "
    "(SELECT NVL(SUM(f.valor_bruto), 0) FROM zempo_fin.pagamento_fatura f "
    "  WHERE f.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND TRUNC(f.data) <= :dia) - "
    "(SELECT NVL(SUM(e.valor_bruto), 0) FROM zempo_fin.estorno_pagamento_titulo e "
    "   JOIN zempo_fin.estorno_pagamento ep ON ep.id_estorno_pagamento = e.id_estorno_pagamento "
    "  WHERE e.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND TRUNC(ep.data) <= :dia)";

double liquidado(Session& s, const Value& chave, const Value& data) {
    return s
        .selectValue(std::string("SELECT ") + kLiquidado +
                         " FROM zempo_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = :chave",
                     {{"chave", chave}, {"dia", Value::date(dia(data))}})
        .asFloat();
}

struct Titulo {
    bool existe = false;
    double valor = 0, abatimento = 0, multa = 0, mora = 0, juros = 0, desconto = 0,
           descontoDiario = 0, taxa = 0;
    bool percentual = false;
    double liquidado = 0;
    Value baixa, vencimento, dataDesconto;
};

// The payable and what is settled of it up to the day, in one read.
Titulo leTitulo(Session& s, const Value& chave, const Value& data) {
    Titulo t;
    auto st = s.prepare(
        std::string("SELECT NVL(t.valor, 0), NVL(t.abatimento, 0), NVL(t.multa, 0), "
                    "NVL(t.mora_diaria, 0), NVL(t.valor_juros, 0), NVL(t.desconto, 0), "
                    "NVL(t.desconto_diario, 0), NVL(t.taxa_boleto, 0), t.tipo_desconto, "
                    "t.data_baixa, t.data_vencimento_original, t.data_desconto, ") +
        kLiquidado + " FROM zempo_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = :chave");
    st->bind("chave", chave);
    st->bind("dia", Value::date(dia(data)));
    st->execute();
    if (!st->hasRow()) return t;
    t.existe = true;
    t.valor = st->value(0).asFloat();
    t.abatimento = st->value(1).asFloat();
    t.multa = st->value(2).asFloat();
    t.mora = st->value(3).asFloat();
    t.juros = st->value(4).asFloat();
    t.desconto = st->value(5).asFloat();
    t.descontoDiario = st->value(6).asFloat();
    t.taxa = st->value(7).asFloat();
    t.percentual = st->value(8).asString() == "P";
    t.baixa = st->value(9);
    t.vencimento = st->value(10);
    t.dataDesconto = st->value(11);
    t.liquidado = st->value(12).asFloat();
    return t;
}

bool baixado(const Titulo& t, double hoje) {
    return !t.baixa.isNull() && dia(t.baixa) <= hoje;
}

double centavos(double v) {
    return db::roundDecimal(v, 2);
}

// What is still owed on the day: the value less rebate and settled payments.
Value valorAberto(Session& s, const Value& chave, const Value& data) {
    if (chave.isNull()) return Value();
    const Titulo t = leTitulo(s, chave, data);
    if (!t.existe) return Value();
    const double hoje = dia(data);
    if (baixado(t, hoje)) return Value(0.0);
    return Value(centavos(std::max(0.0, t.valor - t.abatimento - t.liquidado)));
}

// The open amount as paid on the day: late, the fine and the daily interest since the original
// due date; on or before the discount date, the discount (a percentage of the value or an
// amount); before the due date, the daily discount; plus the interest amount and the slip fee.
Value valorAtualizado(Session& s, const Value& chave, const Value& data) {
    if (chave.isNull() || data.isNull()) return Value();
    const Titulo t = leTitulo(s, chave, data);
    if (!t.existe) return Value();
    const double hoje = dia(data);
    if (baixado(t, hoje)) return Value(0.0);
    double v = t.valor - t.abatimento - t.liquidado;
    if (!t.vencimento.isNull()) {
        const double atraso = hoje - dia(t.vencimento);
        if (atraso > 0)
            v += t.multa + atraso * t.mora;
        else if (t.descontoDiario > 0)
            v -= -atraso * t.descontoDiario;
    }
    if (!t.dataDesconto.isNull() && dia(t.dataDesconto) >= hoje && t.desconto > 0)
        v -= t.percentual ? t.desconto / 100 * t.valor : t.desconto;
    v += t.juros + t.taxa;
    return Value(centavos(std::max(0.0, v)));
}

// The payable's party: the supplier's corporate name, else the customer's name; NULL for a key
// that is not stored.
Value descricaoTitulo(Session& s, const Value& chave) {
    if (chave.isNull()) return Value();
    return s.selectValue(
        "SELECT NVL(f.razao_social, c.nome) FROM zempo_fin.titulo_pagar t "
        "LEFT JOIN zempo_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor "
        "LEFT JOIN zempo_fin.cliente c ON c.codigo_cliente = t.codigo_cliente "
        "WHERE t.sequencial_titulo_pagar = :chave",
        {{"chave", chave}});
}
}  // namespace

void installPackageTituloPagar(db::RoutineRegistry& r) {
    r.addFunction("zempo_fin.valor_indice", 2, [](Session& s, const std::vector<Value>& a) {
        return valorIndice(s, a[0], a[1]);
    });
    r.addFunction("zempo_fin.pkg_titulo_pagar.valor_liquidado", 3,
                  [](Session& s, const std::vector<Value>& a) -> Value {
                      if (a[0].isNull() || a[1].isNull()) return Value();
                      return Value(centavos(liquidado(s, a[0], a[1])));
                  });
    r.addFunction(
        "zempo_fin.pkg_titulo_pagar.valor_aberto", 2,
        [](Session& s, const std::vector<Value>& a) { return valorAberto(s, a[0], a[1]); });
    // Without a day: as of the server's date.
    r.addFunction("zempo_fin.pkg_titulo_pagar.valor_aberto", 1,
                  [](Session& s, const std::vector<Value>& a) {
                      return valorAberto(s, a[0], Value::date(s.sysdate()));
                  });
    r.addFunction(
        "zempo_fin.pkg_titulo_pagar.valor_atualizado", 2,
        [](Session& s, const std::vector<Value>& a) { return valorAtualizado(s, a[0], a[1]); });
    r.addFunction("zempo_fin.descricao_titulo", 1,
                  [](Session& s, const std::vector<Value>& a) { return descricaoTitulo(s, a[0]); });
}

}  // namespace zempo::erp
