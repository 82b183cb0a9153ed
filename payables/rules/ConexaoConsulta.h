#pragma once
// The connection a query of the payables' rules runs on: its own session, or the module's
// "Data_Base" connection, which the screens' queries name.
#include "data/core/Banco.h"
#include "platform/db/query.h"

namespace zempo {

inline db::Session& ConexaoDaConsulta(const db::Query& query) {
    if (db::Session* s = query.session()) return *s;
    return SessaoDoModulo();
}

}  // namespace zempo
