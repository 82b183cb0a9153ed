#pragma once
// The statements of the payable row: the list statement of TF_Titulo_Pagar (tag "/*PRG #4043*/")
// with its twenty optional blocks, and the insert, modify and delete statements its cached
// updates are written through.
#include <string>
#include <vector>

namespace zempo::db {
class UpdateSql;
}

namespace zempo {

// The list statement as designed: every optional block switched off.
const std::string& SqlListaTituloPagar();
// The tags of the optional blocks, in the order they are switched off before every opening.
const std::vector<std::string>& BlocosListaTituloPagar();
// The insert, modify and delete statements of the payable row.
void ConfiguraUpdateTituloPagar(db::UpdateSql& upd);

}  // namespace zempo
