// The functions the price lines of a slaughter lot read as columns: the currency sign of an
// index (ZEMPO_FIN.PKG_INDICE.CIFRA_MOEDA) and a weight class's discount amount in an index
// (ZEMPO_PEC.PKG_CLASSIFICACAO_PESAGEM.VALOR_DESCONTO_POR_INDICE).
#include <string>
#include <vector>

#include "platform/db/functions.h"
#include "platform/db/routines.h"
#include "platform/db/session.h"
#include "platform/erp/packages.h"

namespace zempo::erp {

namespace {
using db::Session;
using db::Value;

// The national currency, in which the classes' discount amounts are kept.
constexpr int kIndiceNacional = 1;

// The class's amount (kept in the national currency) in the index, at the latest rate up to
// today; without a rate, or in the national currency, the amount as kept. Null for an unknown
// class.
Value valorDescontoPorIndice(Session& s, const Value& classe, const Value& indice) {
    if (classe.isNull()) return Value();
    const Value valor = s.selectValue(
        "SELECT percentual_desconto FROM zempo_pec.classificacao_pesagem "
        "WHERE id_classificacao_pesagem = :classe",
        {{"classe", classe}});
    if (valor.isNull() || indice.isNull() || indice.asInteger() == kIndiceNacional) return valor;
    const Value taxa = s.selectValue(
        "SELECT valor FROM zempo_fin.cotacao_indice c "
        " WHERE c.codigo_indice = :indice "
        "   AND c.data = (SELECT MAX(c2.data) FROM zempo_fin.cotacao_indice c2 "
        "                  WHERE c2.codigo_indice = :indice AND c2.data <= TRUNC(SYSDATE))",
        {{"indice", indice}});
    if (taxa.isNull() || taxa.asFloat() == 0) return valor;
    return Value(db::roundDecimal(valor.asFloat() / taxa.asFloat(), 4));
}
}  // namespace

void installPackageLoteAbatePreco(db::RoutineRegistry& r) {
    // The sign of the index as registered (Null for an unknown index).
    r.addFunction("zempo_fin.pkg_indice.cifra_moeda", 1,
                  [](Session& s, const std::vector<Value>& a) {
                      return s.selectValue(
                          "SELECT cifra FROM zempo_fin.indice WHERE codigo_indice = :indice",
                          {{"indice", a[0]}});
                  },
                  {"p_codigo_indice"});
    r.addFunction("zempo_pec.pkg_classificacao_pesagem.valor_desconto_por_indice", 2,
                  [](Session& s, const std::vector<Value>& a) {
                      return valorDescontoPorIndice(s, a[0], a[1]);
                  },
                  {"p_id_classificacao_pesagem", "p_codigo_indice"});
}

}  // namespace zempo::erp
