// The carcass-weighing packages of the stand-in ERP: the received heads of an order
// (ZEMPO_PEC.PKG_ESPECIE_GADO.SOMA_ESPECIE_GADO) and the quartering of a weighed carcass into
// the stock and its reversal (ZEMPO_PCP.PKG_QUARTEIO). Nothing commits here: the callers' blocks
// commit.
#include <string>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/erp/packages.h"

namespace zempo::erp {

namespace {
using db::Session;
using db::Value;

// The weighing's stock state; raises when there is no such weighing.
struct EstadoCarcaca {
    bool liberada;
    bool baixada;
};

EstadoCarcaca leCarcaca(Session& s, const Value& id) {
    auto st = s.prepare(
        "SELECT NVL(liberado_entrada, 0), data_baixa FROM zempo_pec.carcaca_pesagem "
        "WHERE id_carcaca_pesagem = :id");
    st->bind("id", id);
    st->execute();
    if (id.isNull() || !st->hasRow())
        db::raiseApplicationError(20601, "Carcaça " + id.asString() + " não encontrada.");
    return {st->value(0).asInteger() == 1, !st->value(1).isNull()};
}

void marcaEntrada(Session& s, const Value& id, int liberado) {
    s.execute(
        "UPDATE zempo_pec.carcaca_pesagem SET liberado_entrada = :liberado "
        "WHERE id_carcaca_pesagem = :id",
        {{"liberado", Value(liberado)}, {"id", id}});
}
}  // namespace

void installPackagePesagem(db::RoutineRegistry& r) {
    // Heads received for an order: the items of its receivings, of one property when given,
    // and only the heads put into the lot's pens when a lot is given.
    r.addFunction(
        "zempo_pec.pkg_especie_gado.soma_especie_gado", 3,
        [](Session& s, const std::vector<Value>& a) {
            const Value v = s.selectValue(
                "SELECT SUM(CASE WHEN :lote IS NULL THEN I.QUANTIDADE ELSE NVL(LC.QUANTIDADE, 0) "
                "END) "
                "  FROM ZEMPO_PEC.RECEBIMENTO_GADO R "
                "  JOIN ZEMPO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_RECEBIMENTO_GADO = "
                "R.ID_RECEBIMENTO_GADO "
                "  LEFT JOIN ZEMPO_PEC.LOTE_ABATE_CURRAL LC ON LC.ID_ITEM_RECEBIMENTO_GADO = "
                "I.ID_ITEM_RECEBIMENTO_GADO AND LC.ID_LOTE_ABATE = :lote "
                " WHERE R.ID_ORDEM_COMPRA_GADO = :ordem "
                "   AND (:propriedade IS NULL OR R.ID_PROPRIEDADE_RURAL = :propriedade)",
                {{"ordem", a[0]}, {"propriedade", a[1]}, {"lote", a[2]}});
            return v.isNull() ? Value(0) : v;
        },
        {"p_id_ordem_compra_gado", "p_id_propriedade_rural", "p_id_lote_abate"});

    // Puts a weighed carcass into the stock (its quarters); a carcass already there stays as
    // it is.
    r.addProcedure("zempo_pcp.pkg_quarteio.gera_quarteio_pesagem_carcaca", 2,
                   [](Session& s, std::vector<Value>& a) {
                       if (!leCarcaca(s, a[0]).liberada) marcaEntrada(s, a[0], 1);
                   },
                   {"p_id_carcaca_pesagem", "p_tipo"});

    // Takes a carcass's quarters out of the stock again; one not in the stock stays as it is.
    // Quarters that already left the stock (the carcass has its DATA_BAIXA) cannot come back.
    r.addProcedure("zempo_pcp.pkg_quarteio.estorna_quart_pesagem_carcaca", 2,
                   [](Session& s, std::vector<Value>& a) {
                       const EstadoCarcaca e = leCarcaca(s, a[0]);
                       if (!e.liberada) return;
                       if (e.baixada)
                           db::raiseApplicationError(20602,
                                                     "Carcaça " + a[0].asString() +
                                                         " já baixada do estoque: o quarteio não "
                                                         "pode ser estornado.");
                       marcaEntrada(s, a[0], 0);
                   },
                   {"p_id_carcaca_pesagem", "p_tipo"});
}

}  // namespace zempo::erp
