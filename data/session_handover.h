#pragma once
// The session handover: the host writes its connection parameters as rows of the
// session-private table zempo.zempo_session ("*BDE*" + parameter name, the value, the order);
// the module reads them once at DBSync and deletes them.
#include <string>
#include <vector>

namespace zempo {

// Reads the rows named "*BDE*..." in n_value order on the connection of "data_base", each as
// one line name=value (every "*BDE*" removed from the name), then deletes them. Rows of other
// names stay.
std::vector<std::string> LeParametrosSessaoBDE();

}  // namespace zempo
