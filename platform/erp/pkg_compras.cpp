#include "platform/db/routines.h"
#include "platform/erp/packages.h"

namespace zempo::erp {

void installPackageCompras(db::RoutineRegistry&) {}

}  // namespace zempo::erp
