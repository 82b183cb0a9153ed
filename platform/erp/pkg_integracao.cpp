// Package ZEMPO_MAT.PKG_INTEGRACAO_LOG of the stand-in ERP: the call log of the integrations
// that write it through the database (the origin-monitoring client).
#include <string>

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/erp/packages.h"

namespace zempo::erp {

void installPackageIntegracao(db::RoutineRegistry& r) {
    // One log row of an exchange, in the caller's transaction. The id comes from the log's
    // sequence, which never hands a value out twice, so a row written in a transaction that is
    // later rolled back cannot collide with a later one.
    r.addProcedure(
        "zempo_mat.pkg_integracao_log.inserir_log", 9,
        [](db::Session& s, std::vector<db::Value>& a) {
            if (a[0].isNull())
                db::raiseApplicationError(20001, "Recurso da integração não informado.");
            const int64_t id = s.nextVal("zempo_mat.sq_integracao_log");
            s.execute(
                "INSERT INTO zempo_mat.integracao_log (id_integracao_log, id_integracao_recurso, "
                "timestamp_log, identificador, chave, situacao, json_envio, json_retorno, "
                "mensagem_retorno, resolve_integracao) VALUES (:id, :recurso, SYSDATE, "
                ":identificador, :chave, :situacao, :envio, :retorno, :mensagem, :resolve)",
                {{"id", db::Value(static_cast<long long>(id))},
                 {"recurso", a[0]},
                 {"identificador", a[1]},
                 {"chave", a[2]},
                 {"situacao", a[3]},
                 {"envio", a[4]},
                 {"retorno", a[5]},
                 {"mensagem", a[6]},
                 {"resolve", db::Value(a[7].isNull() ? 0 : (a[7].asInteger() != 0 ? 1 : 0))}});
        },
        {"p_id_integracao_recurso", "p_identificador", "p_chave", "p_situacao", "p_jsonenvio",
         "p_jsonretorno", "p_mensagemretorno", "p_resolve_pendencia",
         "p_id_korvantaapi_contingencia"});
}

}  // namespace zempo::erp
