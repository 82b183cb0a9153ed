// What the ERP's database does for the payment receipts and an advance's compensation:
//
// - the lists of ZEMPO_FIN.PKG_TITULO_PAGAR (CONCATENA_NUMERO_TITULO, CONCATENA_DATA_EMISSAO,
//   CONCATENA_DATA_VENCIMENTO, CONCATENA_OBS_TITULO_RECIBO) over the payables the session
//   selected (ZEMPO.CLAUSULA_IN key 0, private to the session) of one party: the supplier, or
//   the customer of a payable without a supplier. With a date, only the payables with a payment
//   or an invoice payment on that day. Each value once, in the order of the payables' keys,
//   joined by ", " (the observations by "; ");
// - ZEMPO_FIN.VALOR_LIQUIDO_PAGAR: the net value of a payable, what its payments and invoice
//   payments paid (less the reversed ones) plus what it still costs today (VALOR_ATUALIZADO);
// - ZEMPO.FORMATA_RG_INSCRICAO: an identity card of 9 digits as "99.999.999-9", a state
//   registration of 12 digits as "999.999.999.999", anything else as it was typed;
// - ZEMPO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO: what is still to be received of a receivable on
//   a day (nothing once it is settled).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/db/functions.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/erp/packages.h"

namespace zempo::erp {

namespace {
using db::Session;
using db::Value;

// The selected payables of the party :fornecedor (with :dia, those paid on that day), each with
// the listed column.
std::string sqlListaRecibo(const char* coluna) {
    return std::string("SELECT ") + coluna +
           " FROM zempo_fin.titulo_pagar t "
           "WHERE t.sequencial_titulo_pagar IN (SELECT c.numero FROM zempo.clausula_in c WHERE "
           "c.chave = 0) "
           "AND NVL(t.codigo_fornecedor, t.codigo_cliente) = :fornecedor "
           "AND (:dia IS NULL OR EXISTS (SELECT 1 FROM zempo_fin.pagamento_titulo p WHERE "
           "p.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND TRUNC(p.data) = :dia) OR "
           "EXISTS (SELECT 1 FROM zempo_fin.pagamento_fatura f WHERE f.sequencial_titulo_pagar = "
           "t.sequencial_titulo_pagar AND TRUNC(f.data) = :dia)) "
           "ORDER BY t.sequencial_titulo_pagar";
}

Value listaRecibo(Session& s, const char* coluna, const char* separador, const Value& fornecedor,
                  const Value& data) {
    if (fornecedor.isNull()) return Value();
    auto st = s.prepare(sqlListaRecibo(coluna));
    st->bind("fornecedor", fornecedor);
    st->bind("dia", data.isNull() ? Value() : Value::date(std::floor(data.asFloat())));
    st->execute();
    std::vector<std::string> itens;
    for (bool linha = st->hasRow(); linha; linha = st->next()) {
        if (st->isNull(0)) continue;
        std::string v = st->value(0).asString();
        if (!v.empty() && std::find(itens.begin(), itens.end(), v) == itens.end())
            itens.push_back(std::move(v));
    }
    if (itens.empty()) return Value();
    std::string out;
    for (const std::string& i : itens) {
        if (!out.empty()) out += separador;
        out += i;
    }
    return Value(out);
}

Value valorLiquidoPagar(Session& s, const Value& chave) {
    if (chave.isNull()) return Value();
    const Value v = s.selectValue(
        "SELECT (SELECT NVL(SUM(p.valor_liquido), 0) FROM zempo_fin.pagamento_titulo p WHERE "
        "p.sequencial_titulo_pagar = t.sequencial_titulo_pagar) + "
        "(SELECT NVL(SUM(f.valor_liquido), 0) FROM zempo_fin.pagamento_fatura f WHERE "
        "f.sequencial_titulo_pagar = t.sequencial_titulo_pagar) - "
        "(SELECT NVL(SUM(e.valor_liquido), 0) FROM zempo_fin.estorno_pagamento_titulo e WHERE "
        "e.sequencial_titulo_pagar = t.sequencial_titulo_pagar) + "
        "NVL(zempo_fin.pkg_titulo_pagar.valor_atualizado(t.sequencial_titulo_pagar, SYSDATE), 0) "
        "FROM zempo_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = :chave",
        {{"chave", chave}});
    if (v.isNull()) return Value();
    return Value(db::roundDecimal(v.asFloat(), 2));
}

Value formataRgInscricao(const Value& v) {
    if (v.isNull()) return Value();
    const std::string texto = v.asString();
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9') d.push_back(c);
    // Only a number written with digits and the usual separators is reformatted.
    const bool soNumero = std::all_of(texto.begin(), texto.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '/' || c == ' ';
    });
    if (soNumero && d.size() == 9)
        return Value(d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "-" +
                     d.substr(8, 1));
    if (soNumero && d.size() == 12)
        return Value(d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "." +
                     d.substr(9, 3));
    return Value(texto);
}

Value valorAbertoReceber(Session& s, const Value& chave, const Value& data) {
    if (chave.isNull() || data.isNull()) return Value();
    auto st = s.prepare(
        "SELECT NVL(r.valor, 0), NVL(r.valor_recebido, 0), r.data_baixa FROM "
        "zempo_fin.titulo_receber r WHERE r.sequencial_titulo_receber = :chave");
    st->bind("chave", chave);
    st->execute();
    if (!st->hasRow()) return Value();
    const Value baixa = st->value(2);
    if (!baixa.isNull() && std::floor(baixa.asFloat()) <= std::floor(data.asFloat()))
        return Value(0.0);
    const double aberto = std::max(0.0, st->value(0).asFloat() - st->value(1).asFloat());
    return Value(db::roundDecimal(aberto, 2));
}

void listaDoRecibo(db::RoutineRegistry& r, const char* nome, const char* coluna,
                   const char* separador) {
    r.addFunction(std::string("zempo_fin.pkg_titulo_pagar.") + nome, 2,
                  [coluna, separador](Session& s, const std::vector<Value>& a) {
                      return listaRecibo(s, coluna, separador, a[0], a[1]);
                  });
}
}  // namespace

void installPackageTituloPagarRecibo(db::RoutineRegistry& r) {
    listaDoRecibo(r, "concatena_numero_titulo", "t.numero_titulo", ", ");
    listaDoRecibo(r, "concatena_data_emissao", "TO_CHAR(t.data_emissao, 'DD/MM/YYYY')", ", ");
    listaDoRecibo(r, "concatena_data_vencimento", "TO_CHAR(t.data_vencimento, 'DD/MM/YYYY')", ", ");
    listaDoRecibo(r, "concatena_obs_titulo_recibo", "t.observacao", "; ");
    r.addFunction("zempo_fin.valor_liquido_pagar", 1, [](Session& s, const std::vector<Value>& a) {
        return valorLiquidoPagar(s, a[0]);
    });
    r.addFunction("zempo.formata_rg_inscricao", 1,
                  [](Session&, const std::vector<Value>& a) { return formataRgInscricao(a[0]); });
    r.addFunction(
        "zempo_fin.pkg_titulo_receber.valor_aberto", 2,
        [](Session& s, const std::vector<Value>& a) { return valorAbertoReceber(s, a[0], a[1]); });
}

}  // namespace zempo::erp
