#pragma once
// The stand-in ERP's triggers: what the ERP's database does by itself when the module writes a
// row. SQLite triggers, written in SQLite's own SQL (the Oracle dialect has no trigger syntax)
// and created once with the schema.
#include <string>
#include <vector>

namespace zempo::erp {

// Creates every trigger in the database file (after the schema files have run).
void createTriggers(const std::string& file);

// The change of a payable by its occurrences (pkg_titulo_pagar_historico.cpp).
const std::vector<const char*>& triggersHistoricoOcorrencia();

}  // namespace zempo::erp
