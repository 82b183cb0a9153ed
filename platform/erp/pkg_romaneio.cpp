// The weighing-list functions of the stand-in ERP: the pens of a slaughter lot
// (ZEMPO_PEC.PKG_LOTE_ABATE.CURRAIS) and the species received for a lot
// (ZEMPO_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO). Both only read.
#include <cmath>
#include <string>
#include <vector>

#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/erp/junta_textos.h"
#include "platform/erp/packages.h"

namespace zempo::erp {

namespace {
using db::Session;
using db::Value;

// The pens of a lot: the received items put into it, by key, each as its pen number (the item's
// key where the pen has no number).
Value currais(Session& s, const Value& lote) {
    return juntaTextos(s,
                       "SELECT NVL(NUMERO_CURRAL, TO_CHAR(ID_ITEM_RECEBIMENTO_GADO)) "
                       "  FROM ZEMPO_PEC.LOTE_ABATE_CURRAL "
                       " WHERE ID_LOTE_ABATE = :lote ORDER BY ID_ITEM_RECEBIMENTO_GADO",
                       {{"lote", lote}});
}
}  // namespace

void installPackageRomaneio(db::RoutineRegistry& r) {
    r.addFunction("zempo_pec.pkg_lote_abate.currais", 1,
                  [](Session& s, const std::vector<Value>& a) { return currais(s, a[0]); },
                  {"p_id_lote_abate"});
    // The second argument (a flag of the printed reports) changes nothing here.
    r.addFunction("zempo_pec.pkg_lote_abate.currais", 2,
                  [](Session& s, const std::vector<Value>& a) { return currais(s, a[0]); },
                  {"p_id_lote_abate", "p_tipo"});

    // The descriptions of the species received for an order, ", "-separated in key order:
    // those of the receivings of one property when it is given, and only the items put into
    // the lot's pens when a lot is given.
    // With a lot the items are reached from its pens, so a lot costs what its pens cost and
    // not what the order's receivings hold (a list calls this once per lot).
    r.addFunction(
        "zempo_pec.pkg_especie_gado.especie_gado", 3,
        [](Session& s, const std::vector<Value>& a) {
            // The parameters are NUMBERs: a key handed over as text is compared as the number
            // it holds (the unary plus below takes the column's numeric affinity away).
            const auto numero = [](const Value& v) {
                if (v.isNull() || v.isNumber()) return v;
                const double d = v.asFloat();
                return std::fabs(d) < 9.0e15 && d == std::trunc(d)
                           ? Value(static_cast<long long>(d))
                           : Value(d);
            };
            const db::Binds binds = {
                {"ordem", numero(a[0])}, {"propriedade", numero(a[1])}, {"lote", numero(a[2])}};
            if (a[2].isNull())
                return juntaTextos(
                    s,
                    "SELECT E.DESCRICAO FROM ZEMPO_PEC.ESPECIE_GADO E "
                    " WHERE E.ID_ESPECIE_GADO IN ("
                    "   SELECT I.ID_ESPECIE_GADO FROM ZEMPO_PEC.RECEBIMENTO_GADO R "
                    "     JOIN ZEMPO_PEC.ITEM_RECEBIMENTO_GADO I "
                    "       ON I.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO "
                    "    WHERE R.ID_ORDEM_COMPRA_GADO = :ordem "
                    "      AND (:propriedade IS NULL OR R.ID_PROPRIEDADE_RURAL = :propriedade)) "
                    " ORDER BY E.ID_ESPECIE_GADO",
                    binds);
            // The unary plus keeps the order's index out: the lot's pens lead.
            return juntaTextos(
                s,
                "SELECT E.DESCRICAO FROM ZEMPO_PEC.ESPECIE_GADO E "
                " WHERE E.ID_ESPECIE_GADO IN ("
                "   SELECT I.ID_ESPECIE_GADO FROM ZEMPO_PEC.LOTE_ABATE_CURRAL LC "
                "     JOIN ZEMPO_PEC.ITEM_RECEBIMENTO_GADO I "
                "       ON I.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO "
                "     JOIN ZEMPO_PEC.RECEBIMENTO_GADO R "
                "       ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO "
                "    WHERE LC.ID_LOTE_ABATE = :lote "
                "      AND +R.ID_ORDEM_COMPRA_GADO = :ordem "
                "      AND (:propriedade IS NULL OR R.ID_PROPRIEDADE_RURAL = :propriedade)) "
                " ORDER BY E.ID_ESPECIE_GADO",
                binds);
        },
        {"p_id_ordem_compra_gado", "p_id_propriedade_rural", "p_id_lote_abate"});
}

}  // namespace zempo::erp
