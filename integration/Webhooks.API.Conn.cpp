#include "integration/Webhooks.API.Conn.h"

#include <iostream>
#include <optional>
#include <stdexcept>

#include "data/Datamodule_Library.h"
#include "data/settings.h"
#include "platform/db/datetime.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/paramlist.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/updatesql.h"
#include "platform/net/http.h"

namespace zempo {

namespace {

const char* const kForaDoPadrao =
    "Atenção Json fora do padrão esperado pelo Korvanta ERP! Campos esperados: status e "
    "message, por favor verifique!";
const char* const kUrlNaoInformada = "URL API não informado.";
const char* const kSequenciaLog = "zempo_mat.sq_integracao_log";

// The API row of a name, the same rule for every look-up: the row with a URL whose name equals
// the given one without regard to case; the smallest id when several do.
#define API_DO_NOME                                                      \
    "(SELECT MIN(a.id_integracao_api) FROM zempo_mat.integracao_api a\n" \
    "  WHERE UPPER(a.nome) = UPPER(:nome_api) AND a.url IS NOT NULL)"

// Blanks and control characters at both ends removed (the original's Trim).
std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty()) return;
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

std::string base64(const std::string& in) {
    static const char* const digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(in[i]) << 16) |
                           (static_cast<unsigned char>(in[i + 1]) << 8) |
                           static_cast<unsigned char>(in[i + 2]);
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += digits[(v >> 6) & 63];
        out += digits[v & 63];
    }
    if (i + 1 == in.size()) {
        const unsigned v = static_cast<unsigned char>(in[i]) << 16;
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        const unsigned v = (static_cast<unsigned char>(in[i]) << 16) |
                           (static_cast<unsigned char>(in[i + 1]) << 8);
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += digits[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// The operation word of the log.
std::string palavraDoLog(TTipoOperacao op) {
    switch (op) {
        case TTipoOperacao::toInsert:
            return "INCLUSÃO";
        case TTipoOperacao::toUpdate:
            return "ALTERAÇÃO";
        case TTipoOperacao::toConsulta:
            return "CONSULTA";
        case TTipoOperacao::toDelete:
            return "EXCLUSÃO";
        case TTipoOperacao::toPatch:
            break;
    }
    return "PATCH";
}

struct Situacao {
    const char* situacao;
    const char* mensagemRecurso;
    int pendente;
};

// The situation of a logged call from its HTTP status (10061: a refused connection).
Situacao situacaoDoStatus(int32_t status) {
    if (status >= 200 && status <= 299) return {"Integração Concluida", "Integração OK", 0};
    if (status >= 300 && status <= 414)
        return {"Integração Pendente (Cliente)", "Integração com pendências", 1};
    if (status >= 500 && status <= 511)
        return {"Integração Pendente (Servidor)", "Integração com pendências", 1};
    if (status == 10061)
        return {"Conexão Recusada (Servidor não está online)", "Não Houve Integração", 1};
    return {"ERRO DESCONHECIDO", "Integração com pendências", 1};
}

// A sequence name as the calling code writes it: schema and name, nothing else.
bool nomeDeSequenciaValido(const std::string& nome) {
    if (nome.empty()) return false;
    for (char c : nome) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '$' || c == '#';
        if (!ok) return false;
    }
    return true;
}

// The first column of the first row, or nothing when there is no row.
std::optional<db::Value> primeiroValor(db::Session& s, const std::string& sql,
                                       const db::Binds& binds) {
    auto st = s.prepare(sql);
    for (const auto& [name, value] : binds) st->bind(name, value);
    st->execute();
    if (!st->hasRow()) return std::nullopt;
    return st->value(0);
}

}  // namespace

// ---- creation

TConexao::TConexao() : TConexao(DatabaseByName("Data_Base")) {}

TConexao::TConexao(Database& compartilhada)
    : m_compartilhada(compartilhada), idHTTP(std::make_unique<net::HttpClient>()) {
    DataModuleCreate();
}

TConexao::~TConexao() {
    // The queries go before the connection they run on.
    TIntegracaoLog.reset();
    TIntegracaoRecurso.reset();
    TDadosAPI.reset();
    Conexao.close();
}

void TConexao::DataModuleCreate() {
    Conexao.setParams({
        "SERVER NAME=" + m_compartilhada.paramValue("SERVER NAME"),
        "USER NAME=" + m_compartilhada.paramValue("USER NAME"),
        "PASSWORD=" + m_compartilhada.paramValue("PASSWORD"),
        "DEFAULT COMPANY=" + m_compartilhada.paramValue("DEFAULT COMPANY"),
    });
    Conexao.afterConnect = [this](Database& sender) { ConexaoAfterConnect(sender); };

    auto sessaoPropria = [this]() -> db::Session& { return Conexao.session(); };
    TDadosAPI = std::make_unique<db::Query>(nullptr, "TDadosAPI");
    TDadosAPI->setSessionProvider(sessaoPropria);
    TDadosAPI->sql().setText(
        "SELECT ia.id_integracao_api, ia.nome, ia.url, ia.usuario, ia.senha\n"
        "  FROM zempo_mat.integracao_api ia\n"
        " WHERE ia.id_integracao_api = " API_DO_NOME);

    UPD_IntegracaoRecurso = std::make_unique<db::UpdateSql>("UPD_IntegracaoRecurso");
    UPD_IntegracaoRecurso->modifySql().setText(
        "UPDATE zempo_mat.integracao_recurso\n"
        "   SET ponteiro_integracao = :ponteiro_integracao, ultima_mensagem = :ultima_mensagem\n"
        " WHERE id_integracao_recurso = :OLD_id_integracao_recurso");
    TIntegracaoRecurso = std::make_unique<db::Query>(nullptr, "TIntegracaoRecurso");
    TIntegracaoRecurso->setSessionProvider(sessaoPropria);
    // The resource of the call: of the API the call went to, with exactly the call's path.
    TIntegracaoRecurso->sql().setText(
        "SELECT ir.id_integracao_recurso, ir.id_integracao_api, ir.nome_recurso,\n"
        "       ir.stored_procedure, ir.frequencia, ir.id_job, ir.ponteiro_integracao,\n"
        "       ir.ultima_mensagem, ir.resolve_automatico\n"
        "  FROM zempo_mat.integracao_recurso ir\n"
        " WHERE UPPER(ir.nome_recurso) = UPPER(:nome_recurso)\n"
        "   AND UPPER(ir.stored_procedure) = UPPER(:stored_procedure)\n"
        "   AND ir.id_integracao_api = " API_DO_NOME
        "\n"
        " ORDER BY ir.id_integracao_recurso");
    TIntegracaoRecurso->setCachedUpdates(true);
    TIntegracaoRecurso->setUpdateObject(UPD_IntegracaoRecurso.get());
    TIntegracaoRecurso->afterPost = [this](db::Query& q) { TIntegracaoRecursoAfterPost(q); };

    UPD_IntegracaoLog = std::make_unique<db::UpdateSql>("UPD_IntegracaoLog");
    UPD_IntegracaoLog->modifySql().setText(
        "UPDATE zempo_mat.integracao_log\n"
        "   SET resolve_integracao = :resolve_integracao,\n"
        "       id_resolve_integracao = :id_resolve_integracao\n"
        " WHERE id_integracao_log = :OLD_id_integracao_log");
    UPD_IntegracaoLog->insertSql().setText(
        "INSERT INTO zempo_mat.integracao_log\n"
        "  (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave,\n"
        "   situacao, json_envio, json_retorno, mensagem_retorno, resolve_integracao,\n"
        "   id_resolve_integracao)\n"
        "VALUES\n"
        "  (:id_integracao_log, :id_integracao_recurso, :timestamp_log, :identificador, :chave,\n"
        "   :situacao, :json_envio, :json_retorno, :mensagem_retorno, :resolve_integracao,\n"
        "   :id_resolve_integracao)");
    TIntegracaoLog = std::make_unique<db::Query>(nullptr, "TIntegracaoLog");
    TIntegracaoLog->setSessionProvider(sessaoPropria);
    TIntegracaoLog->sql().setText(
        "SELECT id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave,\n"
        "       situacao, json_envio, json_retorno, mensagem_retorno, resolve_integracao,\n"
        "       id_resolve_integracao\n"
        "  FROM zempo_mat.integracao_log\n"
        " WHERE id_integracao_recurso = :id_integracao_recurso\n"
        "   AND id_integracao_log < :id_integracao_log\n"
        "   AND identificador = :identificador\n"
        "   AND chave = :chave\n"
        "   AND resolve_integracao = 1\n"
        " ORDER BY id_integracao_log");
    TIntegracaoLog->setCachedUpdates(true);
    TIntegracaoLog->setUpdateObject(UPD_IntegracaoLog.get());
    TIntegracaoLog->afterPost = [this](db::Query& q) { TIntegracaoLogAfterPost(q); };

    // A failure to open raises out of the creation: the caller gets no client.
    Conexao.open();
}

void TConexao::ConexaoAfterConnect(Database& sender) {
    // Only the application role: no language settings and no company on this connection.
    db::Query q(sender.handle());
    q.sql().setText(setRoleStatement(loadConnectionSettings().rolePassword));
    q.execSql();
}

// ---- look-ups on the shared connection

bool TConexao::RecursoHabilitado(const std::string& ANomeApi, const std::string& ANomeRecurso) {
    return primeiroValor(
               m_compartilhada.session(),
               "SELECT 1 FROM zempo_mat.integracao_recurso ir\n"
               " WHERE UPPER(ir.nome_recurso) = UPPER(:nome_recurso)\n"
               "   AND ir.id_integracao_api = " API_DO_NOME,
               {{"nome_recurso", db::Value(ANomeRecurso)}, {"nome_api", db::Value(ANomeApi)}})
        .has_value();
}

std::string TConexao::RetornaNomeServico(const std::string& ANomeApi,
                                         const std::string& ANomeRecurso) {
    const auto v = primeiroValor(
        m_compartilhada.session(),
        "SELECT ir.stored_procedure FROM zempo_mat.integracao_recurso ir\n"
        " WHERE UPPER(ir.nome_recurso) = UPPER(:nome_recurso)\n"
        "   AND ir.id_integracao_api = " API_DO_NOME
        "\n"
        " ORDER BY ir.id_integracao_recurso",
        {{"nome_recurso", db::Value(ANomeRecurso)}, {"nome_api", db::Value(ANomeApi)}});
    return v ? v->asString() : ANomeRecurso;
}

std::string TConexao::RetornaNomeRecurso(const std::string& ANomeApi, const std::string& AServico) {
    const auto v =
        primeiroValor(m_compartilhada.session(),
                      "SELECT ir.nome_recurso FROM zempo_mat.integracao_recurso ir\n"
                      " WHERE UPPER(ir.stored_procedure) = UPPER(:servico)\n"
                      "   AND ir.id_integracao_api = " API_DO_NOME
                      "\n"
                      " ORDER BY ir.id_integracao_recurso",
                      {{"servico", db::Value(AServico)}, {"nome_api", db::Value(ANomeApi)}});
    return v ? v->asString() : AServico;
}

std::string TConexao::RetornaOperacao(const std::string& AOperacao) {
    switch (RetornaTipoOperacao(AOperacao)) {
        case TTipoOperacao::toDelete:
            return "delete";
        case TTipoOperacao::toInsert:
            return "insert";
        default:
            return "update";
    }
}

TTipoOperacao TConexao::RetornaTipoOperacao(const std::string& AOperacao) {
    if (AOperacao.empty()) throw std::invalid_argument("Operação da integração não informada.");
    switch (AOperacao[0]) {
        case 'I':
            return TTipoOperacao::toInsert;
        case 'U':
            return TTipoOperacao::toUpdate;
        case 'G':
            return TTipoOperacao::toConsulta;
        case 'D':
            return TTipoOperacao::toDelete;
        default:
            return TTipoOperacao::toPatch;
    }
}

net::Json TConexao::RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao,
                                    const std::string& Aid_integracao) {
    net::Json head = net::Json::object();
    head["documento"] = ADocumento;
    head["operacao"] = AOperacao;
    head["id_integracao"] = net::jsonNumber(Aid_integracao);
    return head;
}

net::Json TConexao::RetornaErroJson(const std::string& AMensagem) {
    net::Json erro = net::Json::object();
    erro["errorCode"] = "404";
    erro["status"] = "Erro";
    erro["message"] = AMensagem;
    return erro;
}

double TConexao::RetornaSequencial(const std::string& ANome) {
    const std::string nome = trim(ANome);
    try {
        if (!nomeDeSequenciaValido(nome)) throw std::invalid_argument(nome);
        return m_compartilhada.session()
            .selectValue("SELECT " + nome + ".NEXTVAL SEQUENCIAL FROM DUAL")
            .asFloat();
    } catch (const std::exception&) {
        throw std::runtime_error("Sequence " + nome + " não existe!");
    }
}

// ---- the post

std::string TConexao::RequestJson(const std::string& ANomeApi, const std::string& AOperacao,
                                  const std::string& AServico, const std::string& Aid_integracao,
                                  const net::Json& AJson, int32_t& AStatusCode,
                                  const std::string& AMetodoLog, const std::string& AJsonRetorno) {
    // 1. The body, the method and the log word.
    const std::string envio = net::toJsonText(AJson);
    const TTipoOperacao operacao = RetornaTipoOperacao(AOperacao);
    RetornaTipoOperacao(AMetodoLog);

    std::string respostaBruta;  // a reply out of form, kept for the log
    std::string usuario, senha;
    // Stored copies and error texts never show the credentials, also when a server echoes
    // the request back.
    auto mascara = [&](std::string texto) {
        if (!usuario.empty() || !senha.empty())
            replaceAll(texto, base64(usuario + ":" + senha), "********");
        if (senha.size() >= 6) replaceAll(texto, senha, "********");
        return texto;
    };
    try {
        // 2. The API row.
        TDadosAPI->close();
        TDadosAPI->paramByName("nome_api").setAsString(ANomeApi);
        TDadosAPI->open();
        if (TDadosAPI->isEmpty() || TDadosAPI->fieldByName("url").isNull()) {
            TDadosAPI->close();
            return net::toJsonText(RetornaErroJson(kUrlNaoInformada));
        }
        std::string url = TDadosAPI->fieldByName("url").asString();
        if (!url.empty() && url.back() == '/') url.pop_back();
        usuario = trim(TDadosAPI->fieldByName("usuario").asString());
        senha = trim(TDadosAPI->fieldByName("senha").asString());
        TDadosAPI->close();

        // 3. and 4. The request; "G" and the other letters send none.
        std::string resposta;
        const char* metodo = operacao == TTipoOperacao::toInsert   ? "POST"
                             : operacao == TTipoOperacao::toUpdate ? "PUT"
                             : operacao == TTipoOperacao::toDelete ? "DELETE"
                                                                   : nullptr;
        if (metodo) {
            net::Request req;
            req.method = metodo;
            req.url = url + "/" + AServico;
            req.body = envio;
            req.headers = {
                {"Content-Type", "application/json"},
                {"Content-Encoding", "UTF-8"},
                {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
                {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"},
            };
            req.basicAuth = net::BasicAuth{usuario, senha};
            req.connectTimeout = TempoLimiteConexao;
            req.readTimeout = TempoLimiteLeitura;
            req.caFile = ArquivoCertificados;
            const net::Response res = idHTTP->send(req);
            // 5.
            AStatusCode = res.status;
            resposta = mascara(res.text());
            // 9. An HTTP error status: a result, logged, not raised.
            if (!res.isSuccess()) {
                std::string resultado;
                if (trim(resposta).empty()) {
                    const std::string motivo = res.reason.empty() ? "Erro HTTP" : res.reason;
                    resultado = net::toJsonText(RetornaErroJson(
                        res.status == 403 ? std::string("403 : Permissão negada")
                                          : std::to_string(res.status) + " : " + motivo));
                } else {
                    resultado = resposta;
                }
                GravaLogIntegracao(AServico, AMetodoLog, res.status, Aid_integracao, envio,
                                   resultado, ANomeApi, "");
                return resultado;
            }
        }

        // 6. The first "mensagem" member is "message".
        if (const size_t at = resposta.find("\"mensagem\""); at != std::string::npos)
            resposta.replace(at, 10, "\"message\"");

        // 7. The form test.
        if (resposta.find("status") == std::string::npos ||
            resposta.find("message") == std::string::npos) {
            respostaBruta = resposta;
            throw std::runtime_error(kForaDoPadrao);
        }

        // 8. Logged, then judged.
        GravaLogIntegracao(AServico, AMetodoLog, AStatusCode, Aid_integracao, envio, resposta,
                           ANomeApi, "");
        if (AJsonRetorno != "N") return resposta;
        net::Json objeto;
        try {
            objeto = net::parseJson(resposta);
        } catch (const std::invalid_argument&) {
        }
        if (!objeto.is_object())
            throw std::runtime_error("Resposta da integração não é um objeto JSON: " + resposta);
        if (!objeto.contains("status")) return resposta;
        const std::string status = net::jsonValueText(objeto["status"]);
        if (status == "OK") return status;
        throw std::runtime_error(objeto.contains("message") ? net::jsonValueText(objeto["message"])
                                                            : resposta);
    } catch (const std::exception& e) {
        // 10. Logged with the raw reply or the error object, then raised again.
        const std::string mensagem = mascara(e.what());
        const std::string resultado =
            !respostaBruta.empty() ? respostaBruta : net::toJsonText(RetornaErroJson(mensagem));
        const auto* transporte = dynamic_cast<const net::TransportError*>(&e);
        const int32_t statusLog =
            transporte && transporte->kind() == net::FailureKind::Refused ? 10061 : 404;
        try {
            GravaLogIntegracao(AServico, AMetodoLog, statusLog, Aid_integracao, envio, resultado,
                               ANomeApi, respostaBruta.empty() ? std::string() : mensagem);
        } catch (const std::exception& falhaLog) {
            throw std::runtime_error(mensagem + " (" + falhaLog.what() + ")");
        }
        throw std::runtime_error(mensagem);
    }
}

// ---- the log, on the own connection

void TConexao::GravaLogIntegracao(const std::string& servico, const std::string& metodoLog,
                                  int32_t status, const std::string& chave,
                                  const std::string& jsonEnvio, const std::string& jsonRetorno,
                                  const std::string& nomeApi, const std::string& mensagem) {
    // 1. to 3.
    const std::string identificador = palavraDoLog(RetornaTipoOperacao(metodoLog));
    const Situacao situacao = situacaoDoStatus(status);
    const std::string mensagemRetorno = mensagem.empty() ? jsonRetorno : mensagem;

    // 4. The resource row; without one nothing is logged.
    const std::string nomeRecurso = RetornaNomeRecurso(nomeApi, servico);
    db::Query& recurso = *TIntegracaoRecurso;
    recurso.close();
    recurso.paramByName("nome_recurso").setAsString(nomeRecurso);
    recurso.paramByName("stored_procedure").setAsString(servico);
    recurso.paramByName("nome_api").setAsString(nomeApi);
    recurso.open();
    if (recurso.isEmpty()) {
        recurso.close();
        return;
    }
    const double idRecurso = recurso.fieldByName("id_integracao_recurso").asFloat();

    // 5. The new row's id, before anything is written.
    const double idLog = RetornaSequencial(kSequenciaLog);

    // 6. The earlier pending rows of this resource, word and key point to the new row.
    db::Query& log = *TIntegracaoLog;
    log.close();
    log.paramByName("id_integracao_recurso").setAsFloat(idRecurso);
    log.paramByName("id_integracao_log").setAsFloat(idLog);
    log.paramByName("identificador").setAsString(identificador);
    log.paramByName("chave").setAsString(chave);
    log.open();
    const bool resolveuPendencias = !log.isEmpty();
    for (log.first(); !log.eof(); log.next()) {
        log.edit();
        log.fieldByName("id_resolve_integracao").setAsFloat(idLog);
        log.fieldByName("resolve_integracao").setAsInteger(0);
        log.post();
    }

    // 7. The new row.
    const std::string agora = db::dateTimeToStr(db::localNowDays());
    log.append();
    log.fieldByName("id_integracao_log").setAsFloat(idLog);
    log.fieldByName("id_integracao_recurso").setAsFloat(idRecurso);
    log.fieldByName("timestamp_log").setAsString(agora);
    log.fieldByName("identificador").setAsString(identificador);
    log.fieldByName("chave").setAsString(chave);
    log.fieldByName("situacao").setAsString(situacao.situacao);
    log.fieldByName("json_envio").setAsString(jsonEnvio);
    log.fieldByName("json_retorno").setAsString(jsonRetorno);
    log.fieldByName("mensagem_retorno").setAsString(mensagemRetorno);
    log.fieldByName("resolve_integracao").setAsInteger(situacao.pendente);
    log.post();
    log.close();

    // 8. The resource row tells the last call only when no earlier row was pending.
    if (!resolveuPendencias) {
        recurso.edit();
        recurso.fieldByName("ponteiro_integracao").setAsString(agora);
        recurso.fieldByName("ultima_mensagem").setAsString(situacao.mensagemRecurso);
        recurso.post();
    }
    recurso.close();
}

void TConexao::TIntegracaoLogAfterPost(db::Query& dataSet) {
    aplicaAtualizacoes(dataSet);
}

void TConexao::TIntegracaoRecursoAfterPost(db::Query& dataSet) {
    aplicaAtualizacoes(dataSet);
}

// Writes every cached change at once, going on past one the database rejects. A rejected write
// does not fail the call it logs (the document has already gone out), but it is not silent
// either: it is reported on the diagnostic output.
void TConexao::aplicaAtualizacoes(db::Query& dataSet) {
    dataSet.onUpdateError = [](db::Query& q, db::UpdateKind, const std::exception& e) {
        std::cerr << "zempo: gravação do log de integração recusada (" << q.name()
                  << "): " << e.what() << std::endl;
        return db::UpdateAction::Skip;
    };
    dataSet.applyUpdates();
    dataSet.commitUpdates();
}

}  // namespace zempo
