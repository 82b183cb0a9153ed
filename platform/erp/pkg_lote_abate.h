#pragma once
// The price lines of a slaughter lot as the stand-in's lot packages build them.
namespace zempo::db {
class Session;
class Value;
}  // namespace zempo::db

namespace zempo::erp {

// Rebuilds the lot's ZEMPO_PEC.LOTE_ABATE_PRECO lines from its carcass weighings: the lot's
// lines (and their price releases) go, then one carcass-weight line ('M') per weight class,
// typification, quality and age band of the weighings, with the weighed heads, the gross
// weight, the net weight less the typification's discount and the unit price of the order's
// item of the class's species. An order priced by live weight (PESO_MORTO 0) whose lot has a
// farm weight also gets one live-weight line ('V') per group, the farm weight shared by the
// group's carcass weight. A lot without weighings is left without lines. Raises when there is
// no such lot.
void GeraLinhasPrecoLote(db::Session& s, const db::Value& lote);

}  // namespace zempo::erp
