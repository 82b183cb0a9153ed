#pragma once
// The parts of the cattle-purchase packages, one installer per package; installPackageCompras
// calls them all.
namespace zempo::db {
class RoutineRegistry;
}

namespace zempo::erp {

// ZEMPO_PEC.PKG_ORDEM_COMPRA_GADO: the states of an order and their texts, the link to a
// receiving order.
void installPkgOrdemCompraGado(db::RoutineRegistry& r);
// ZEMPO_PEC.PKG_ESCALA_ORDEM_COMPRA: closing and reopening the slaughter forecast of a day.
void installPkgEscalaOrdemCompra(db::RoutineRegistry& r);

}  // namespace zempo::erp
