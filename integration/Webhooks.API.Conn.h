#pragma once
// TConexao: the client of the company's integration API (the webhooks endpoint). It answers
// whether a resource of an API is enabled, which service path a resource has and which
// operation word a document carries, and posts a JSON document with RequestJson: it sends it,
// judges the reply, writes the call to the integration log and returns the outcome.
//
// Two database connections serve it. The look-ups run on the module's shared connection,
// inside whatever transaction the caller has open there (the approval's). The client also
// opens a connection of its own from the shared connection's parameters, on which it reads
// the API row and writes the log, each write committed at once: the log rows survive a
// rollback of the caller's transaction.
//
// The API row that is posted to, and whose resources give the service path and the log's
// resource, is the integracao_api row with a URL whose name equals the given name without
// regard to case (the smallest id when several do). Whether a resource is enabled is asked as
// the approval asks it: of any API with a URL whose name contains the given name. So a
// resource of a misnamed API (a name with a suffix) counts as enabled, and its post then
// fails with "URL API não informado." instead of being skipped as if done. The password and
// the Authorization header never reach the log, an error text or a result.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "data/core/database.h"
#include "integration/JulgamentoResposta.h"
#include "platform/net/json.h"

namespace zempo::net {
class HttpClient;
}

namespace zempo {

// The operation of an operation text's first character (capital letters only).
enum class TTipoOperacao {
    toInsert,    // "I": POST
    toUpdate,    // "U": PUT
    toConsulta,  // "G": no request
    toDelete,    // "D": DELETE with the body
    toPatch,     // anything else: no request
};

class TConexao {
public:
    // DataModuleCreate on the data module's shared connection (Database1, alias "Data_Base").
    TConexao();
    // The same on a given shared connection.
    explicit TConexao(Database& compartilhada);
    ~TConexao();
    TConexao(const TConexao&) = delete;
    TConexao& operator=(const TConexao&) = delete;

    // The client's own connection; open from creation to destruction.
    Database Conexao{"Conexao"};

    // Time-outs of each request, its overall deadline and the largest reply it takes (these two
    // from the settings, LimitesHttp.h), and a PEM file of further trusted certificates (empty:
    // the system's). Certificates are always verified.
    std::chrono::milliseconds TempoLimiteConexao{10000};
    std::chrono::milliseconds TempoLimiteLeitura{30000};
    std::chrono::milliseconds TempoLimiteTotal;
    size_t TamanhoMaximoResposta;
    std::string ArquivoCertificados;

    // Whether an API with a URL whose name contains ANomeApi has a resource named ANomeRecurso
    // (any case).
    bool RecursoHabilitado(const std::string& ANomeApi, const std::string& ANomeRecurso);
    // The resource's service path (empty when its column is null), else ANomeRecurso.
    std::string RetornaNomeServico(const std::string& ANomeApi, const std::string& ANomeRecurso);
    // The name of the API's resource whose service path this is (any case), else the path.
    std::string RetornaNomeRecurso(const std::string& ANomeApi, const std::string& AServico);
    // "delete" for "D", "insert" for "I", "update" for anything else.
    static std::string RetornaOperacao(const std::string& AOperacao);
    // Throws std::invalid_argument for an empty text.
    static TTipoOperacao RetornaTipoOperacao(const std::string& AOperacao);
    // {"documento", "operacao", "id_integracao"}: the id a JSON number written exactly as
    // passed; std::invalid_argument when it is no number.
    static net::Json RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao,
                                     const std::string& Aid_integracao);
    // {"errorCode":"404","status":"Erro","message":AMensagem}
    static net::Json RetornaErroJson(const std::string& AMensagem);
    // The next value of a sequence, on the shared connection; "Sequence <name> não existe!" on
    // any failure.
    double RetornaSequencial(const std::string& ANome);

    // Sends AJson to the API's URL + "/" + AServico (POST for "I", PUT for "U", DELETE for
    // "D"), judges the reply and logs the call. AStatusCode receives the HTTP status;
    // AJsonRetorno "N" judges the reply's "status" ("OK" is returned as "OK"), any other mode
    // returns the reply as it came. Returns an error object's text, without raising, when the
    // API has no URL or the server answers with an HTTP error status; raises (after logging)
    // for a transport failure, a reply out of form or a "status" other than "OK".
    std::string RequestJson(const std::string& ANomeApi, const std::string& AOperacao,
                            const std::string& AServico, const std::string& Aid_integracao,
                            const net::Json& AJson, int32_t& AStatusCode,
                            const std::string& AMetodoLog, const std::string& AJsonRetorno);

private:
    void DataModuleCreate();
    void ConexaoAfterConnect(Database& sender);
    void GravaLogIntegracao(const std::string& servico, const std::string& metodoLog,
                            int32_t status, const std::string& chave, const std::string& jsonEnvio,
                            const std::string& jsonRetorno, const std::string& nomeApi,
                            const std::string& mensagem);

    Database& m_compartilhada;
    std::unique_ptr<net::HttpClient> idHTTP;
};

}  // namespace zempo
