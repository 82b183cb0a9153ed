#include "data/session_handover.h"

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "platform/db/query.h"

namespace zempo {

std::vector<std::string> LeParametrosSessaoBDE() {
    std::vector<std::string> linhas;
    db::Query q;
    setDatabaseName(q, "data_base");
    q.sql().setText("select * from zempo.zempo_session where name like '*BDE*%' order by n_value");
    q.open();
    for (; !q.eof(); q.next())
        linhas.push_back(SubstituiTexto(q.fieldByName("name").asString(), "*BDE*", "") + "=" +
                         q.fieldByName("c_value").asString());
    q.close();
    q.sql().setText("delete from zempo.zempo_session where name like '*BDE*%'");
    q.execSql();
    return linhas;
}

}  // namespace zempo
