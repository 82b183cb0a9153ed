// The payables functions of ZEMPO_FIN: the rate of a currency on a day, and the amounts of a
// payable on a day (settled so far, still open, updated with fine, interest and discount) and
// its description.
//
// Amounts of a payable are in its own currency. Settled so far: its payments and invoice
// payments dated up to the day, less the reversed ones. A payable with a settlement date on or
// before the day has nothing open.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/functions.h"
#include "platform/db/session.h"
#include "platform/erp/packages.h"

namespace zempo::erp {

namespace {
using db::Session;
using db::Value;

double dia(const Value& v) {
    return std::floor(v.asFloat());
}

// What a routine read in the outermost query step running on the session, for the calls that
// step repeats: a column the list refers to again calls its function again, the rate of a row
// is asked twice and the rows of a list share a few currencies. The last `Lugares` reads are
// kept; a step's number is never used again, so nothing is kept from one statement, or
// session, to another, and outside a query's step (in a block, under a write) nothing is kept
// at all.
template <class Key, class Val, size_t Lugares>
class Lembranca {
public:
    Val* acha(const Session& s, const Key& k) {
        if (s.stepId() == 0 || m_passo != s.stepId()) return nullptr;
        for (size_t i = 0; i < m_usados; ++i)
            if (m_lugares[i].chave == k) return &m_lugares[i].valor;
        return nullptr;
    }
    Val& guarda(const Session& s, const Key& k, Val v) {
        if (m_passo != s.stepId()) {
            m_passo = s.stepId();
            m_usados = 0;
        }
        Lugar& l = m_usados < Lugares ? m_lugares[m_usados++] : m_lugares[m_proximo++ % Lugares];
        l.chave = k;
        l.valor = std::move(v);
        return l.valor;
    }

private:
    struct Lugar {
        Key chave{};
        Val valor{};
    };
    uint64_t m_passo = 0;
    size_t m_usados = 0, m_proximo = 0;
    Lugar m_lugares[Lugares];
};

bool numero(const Value& v) {
    return v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Float;
}

// A key (a currency, a payable) and a day.
struct DiaDe {
    double codigo = 0, dia = 0;
    bool operator==(const DiaDe&) const = default;
};

// The latest rate of the currency on or before the day; NULL when there is none.
Value valorIndice(Session& s, const Value& indice, const Value& data) {
    if (indice.isNull() || data.isNull()) return Value();
    thread_local Lembranca<DiaDe, Value, 8> lembranca;
    const DiaDe chave{numero(indice) ? indice.asFloat() : 0, dia(data)};
    if (numero(indice))
        if (const Value* v = lembranca.acha(s, chave)) return *v;
    static const std::string sql =
        "SELECT valor FROM zempo_fin.cotacao_indice WHERE codigo_indice = :indice AND data = "
        "(SELECT MAX(data) FROM zempo_fin.cotacao_indice WHERE codigo_indice = :indice AND data "
        "<= :dia)";
    auto st = s.prepare(sql);
    st->bind(0, indice);
    st->bind(1, Value::date(chave.dia));
    st->execute();
    Value v = st->hasRow() ? st->value(0) : Value();
    st->reset();
    if (numero(indice)) lembranca.guarda(s, chave, v);
    return v;
}

struct Titulo {
    bool existe = false;
    double valor = 0, abatimento = 0, multa = 0, mora = 0, juros = 0, desconto = 0,
           descontoDiario = 0, taxa = 0;
    bool percentual = false;
    double liquidado = 0;
    Value baixa, vencimento, dataDesconto;
};

// The payable and what is settled of it up to the day, in one read: its payments and invoice
// payments dated up to the day (before the next day begins), less the reversals dated so (a
// reversal's date is read only for a payable that has one). Kept for the rest of the step,
// where the other amounts of the same row ask for it again.
const Titulo& leTitulo(Session& s, const Value& chave, const Value& data) {
    thread_local Lembranca<DiaDe, Titulo, 1> lembranca;
    const DiaDe k{numero(chave) ? chave.asFloat() : 0, dia(data)};
    if (numero(chave))
        if (const Titulo* t = lembranca.acha(s, k)) return *t;
    static const std::string sql =
        "SELECT NVL(t.valor, 0), NVL(t.abatimento, 0), NVL(t.multa, 0), NVL(t.mora_diaria, 0), "
        "NVL(t.valor_juros, 0), NVL(t.desconto, 0), NVL(t.desconto_diario, 0), "
        "NVL(t.taxa_boleto, 0), t.tipo_desconto, t.data_baixa, t.data_vencimento_original, "
        "t.data_desconto, "
        "(SELECT NVL(SUM(p.valor_bruto), 0) FROM zempo_fin.pagamento_titulo p "
        "  WHERE p.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND p.data < :fim) + "
        "(SELECT NVL(SUM(f.valor_bruto), 0) FROM zempo_fin.pagamento_fatura f "
        "  WHERE f.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND f.data < :fim) - "
        "(SELECT NVL(SUM(e.valor_bruto), 0) FROM zempo_fin.estorno_pagamento_titulo e "
        "  WHERE e.sequencial_titulo_pagar = t.sequencial_titulo_pagar "
        "    AND (SELECT ep.data FROM zempo_fin.estorno_pagamento ep "
        "          WHERE ep.id_estorno_pagamento = e.id_estorno_pagamento) < :fim) "
        "FROM zempo_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = :chave";
    Titulo t;
    auto st = s.prepare(sql);
    st->bind(0, Value::date(k.dia + 1));  // :fim
    st->bind(1, chave);                   // :chave
    st->execute();
    if (st->hasRow()) {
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
    }
    st->reset();
    if (!numero(chave)) {
        thread_local Titulo avulso;
        avulso = std::move(t);
        return avulso;
    }
    return lembranca.guarda(s, k, std::move(t));
}

bool baixado(const Titulo& t, double hoje) {
    return !t.baixa.isNull() && dia(t.baixa) <= hoje;
}

double centavos(double v) {
    return db::roundDecimal(v, 2);
}

// What is still owed on the day: the value less rebate and settled payments. A payable
// settled by the day owes nothing, whatever was paid.
Value valorAberto(Session& s, const Value& chave, const Value& data) {
    if (chave.isNull()) return Value();
    const Titulo& t = leTitulo(s, chave, data);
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
    const Titulo& t = leTitulo(s, chave, data);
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

// Settled up to the day, to the cent; 0 for a key that is not stored.
Value valorLiquidado(Session& s, const Value& chave, const Value& data) {
    if (chave.isNull() || data.isNull()) return Value();
    return Value(centavos(leTitulo(s, chave, data).liquidado));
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
    r.addFunction(
        "zempo_fin.pkg_titulo_pagar.valor_liquidado", 3,
        [](Session& s, const std::vector<Value>& a) { return valorLiquidado(s, a[0], a[1]); });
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
