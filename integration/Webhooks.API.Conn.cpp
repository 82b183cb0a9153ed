#include "integration/Webhooks.API.Conn.h"

#include <iostream>
#include <optional>
#include <stdexcept>

#include "data/Datamodule_Library.h"
#include "data/settings.h"
#include "integration/LimitesHttp.h"
#include "integration/Textos.h"
#include "platform/db/datetime.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/paramlist.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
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

// The API row of a post.
const char* const kDadosApi =
    "SELECT ia.url, ia.usuario, ia.senha FROM zempo_mat.integracao_api ia\n"
    " WHERE ia.id_integracao_api = " API_DO_NOME;
// The resource row of a logged call: of the API the call went to, with exactly the call's path.
const char* const kRecursoDoLog =
    "SELECT ir.id_integracao_recurso FROM zempo_mat.integracao_recurso ir\n"
    " WHERE UPPER(ir.nome_recurso) = UPPER(:nome_recurso)\n"
    "   AND UPPER(ir.stored_procedure) = UPPER(:stored_procedure)\n"
    "   AND ir.id_integracao_api = " API_DO_NOME
    "\n"
    " ORDER BY ir.id_integracao_recurso";
// Writes nothing: it only takes the companion file's write lock for the log's transaction.
const char* const kTomaLog =
    "UPDATE zempo_mat.integracao_recurso SET ultima_mensagem = ultima_mensagem WHERE 1 = 0";
const char* const kInsereLog =
    "INSERT INTO zempo_mat.integracao_log\n"
    "  (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave,\n"
    "   situacao, json_envio, json_retorno, mensagem_retorno, resolve_integracao)\n"
    "VALUES\n"
    "  (:id_integracao_log, :id_integracao_recurso, :timestamp_log, :identificador, :chave,\n"
    "   :situacao, :json_envio, :json_retorno, :mensagem_retorno, :resolve_integracao)";
// The supersede rule: the earlier pending rows of this resource, operation word and key point
// to the new row.
const char* const kResolvePendentes =
    "UPDATE zempo_mat.integracao_log\n"
    "   SET resolve_integracao = 0, id_resolve_integracao = :id_integracao_log\n"
    " WHERE id_integracao_recurso = :id_integracao_recurso\n"
    "   AND id_integracao_log < :id_integracao_log\n"
    "   AND identificador = :identificador\n"
    "   AND chave = :chave\n"
    "   AND resolve_integracao = 1";
const char* const kUltimaChamada =
    "UPDATE zempo_mat.integracao_recurso\n"
    "   SET ponteiro_integracao = :ponteiro_integracao, ultima_mensagem = :ultima_mensagem\n"
    " WHERE id_integracao_recurso = :id_integracao_recurso";

// Blanks and control characters at both ends removed (the original's Trim).
std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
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
    const LimitesHttp limites = LimitesHttpConfigurados();
    TempoLimiteTotal = limites.PrazoTotal;
    TamanhoMaximoResposta = limites.TamanhoMaximoResposta;
    DataModuleCreate();
}

TConexao::~TConexao() {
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
    // The approval's own gate asks the same; a resource this answers for but RequestJson finds
    // no API row of exactly that name for ends in "URL API não informado.", never in a post
    // silently skipped.
    return primeiroValor(
               m_compartilhada.session(),
               "SELECT 1 FROM zempo_mat.integracao_api ia\n"
               "  JOIN zempo_mat.integracao_recurso ir ON ir.id_integracao_api = "
               "ia.id_integracao_api\n"
               " WHERE UPPER(ir.nome_recurso) = UPPER(:nome_recurso)\n"
               "   AND UPPER(ia.nome) LIKE '%' || UPPER(:nome_api) || '%'\n"
               "   AND ia.url IS NOT NULL",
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
    return ErroJsonIntegracao(AMensagem);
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
    // The body, the method and the log word.
    const std::string envio = net::toJsonText(AJson);
    const TTipoOperacao operacao = RetornaTipoOperacao(AOperacao);
    RetornaTipoOperacao(AMetodoLog);

    std::string respostaBruta;  // a reply out of form, kept for the log
    std::string usuario, senha;
    // Stored copies and error texts never show the credentials, also when a server echoes
    // the request back.
    auto mascara = [&](std::string texto) {
        if (!usuario.empty() || !senha.empty())
            texto = MascaraOcorrencias(texto, base64(usuario + ":" + senha));
        if (senha.size() >= 6) texto = MascaraOcorrencias(texto, senha);
        return texto;
    };
    try {
        // The API row (TDadosAPI), read afresh on the own connection for every post: a plain
        // statement, as it is read once and dropped.
        std::string url;
        {
            auto api = Conexao.session().prepare(kDadosApi);
            api->bind("nome_api", db::Value(ANomeApi));
            api->execute();
            if (!api->hasRow() || api->value(0).isNull())
                return net::toJsonText(RetornaErroJson(kUrlNaoInformada));
            url = api->value(0).asString();
            usuario = trim(api->value(1).asString());
            senha = trim(api->value(2).asString());
        }
        if (!url.empty() && url.back() == '/') url.pop_back();

        // The request; "G" and the other letters send none.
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
            req.deadline = TempoLimiteTotal;
            req.maxReplyBytes = TamanhoMaximoResposta;
            req.caFile = ArquivoCertificados;
            const net::Response res = idHTTP->send(req);
            // The status, and the reply with the credentials masked.
            AStatusCode = res.status;
            resposta = mascara(res.text());
            // An HTTP error status: a result, logged, not raised.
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

        // The form test, the log row of the exchange, the judgement.
        TJulgamentoResposta julgamento = JulgaRespostaJson(std::move(resposta), AJsonRetorno);
        if (julgamento.Resultado == TJulgamentoResposta::TResultado::ForaDoPadrao) {
            respostaBruta = std::move(julgamento.Resposta);
            throw std::runtime_error(kForaDoPadrao);
        }
        GravaLogIntegracao(AServico, AMetodoLog, AStatusCode, Aid_integracao, envio,
                           julgamento.Resposta, ANomeApi, "");
        switch (julgamento.Resultado) {
            case TJulgamentoResposta::TResultado::Aceita:
                return "OK";
            case TJulgamentoResposta::TResultado::Recusada:
                throw std::runtime_error(julgamento.Mensagem);
            default:
                return std::move(julgamento.Resposta);
        }
    } catch (const std::exception& e) {
        // Logged with the raw reply or the error object, then raised again.
        const std::string mensagem = net::toValidUtf8(mascara(e.what()));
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
    // The log word, the state the status stands for, and the text kept as the reply.
    const std::string identificador = palavraDoLog(RetornaTipoOperacao(metodoLog));
    const Situacao situacao = situacaoDoStatus(status);
    const std::string& mensagemRetorno = mensagem.empty() ? jsonRetorno : mensagem;

    // The resource row, without which nothing is logged, and the new row's id, drawn
    // before anything is written and before the log's transaction takes the companion file:
    // the sequences live there too, on a connection of their own.
    db::Session& propria = Conexao.session();
    const std::string nomeRecurso = RetornaNomeRecurso(nomeApi, servico);
    const db::Value idLog(RetornaSequencial(kSequenciaLog));
    const db::Value agora(db::dateTimeToStr(db::localNowDays()));
    // The companion file's write lock first, so that the resource row read next is the one
    // written beside; the database file stays free for the shared connection's transaction.
    db::Transaction transacao(propria, db::Session::WriteLock::CompanionFile);
    propria.execute(kTomaLog);
    const auto recurso = primeiroValor(propria, kRecursoDoLog,
                                       {{"nome_recurso", db::Value(nomeRecurso)},
                                        {"stored_procedure", db::Value(servico)},
                                        {"nome_api", db::Value(nomeApi)}});
    if (!recurso) return;
    const db::Value idRecurso = *recurso;

    // The log rows in one transaction of the own connection, which nothing else uses: the rows
    // appear together and cost one commit, and the caller's transaction on the shared
    // connection is none of theirs. The new row goes first, so the transaction holds the
    // write lock from its first statement on; it is not among the rows it supersedes (those
    // are older).
    // A write the database rejects does not fail the call it logs (the document has already
    // gone out), but it is not silent either: it is reported on the diagnostic output.
    // One refused write drops the whole log entry, so a pending row is never superseded by a
    // row that was not stored.
    bool recusada = false;
    auto grava = [&](const char* oque, const char* sql, const db::Binds& binds) -> int64_t {
        if (recusada) return 0;
        try {
            return propria.execute(sql, binds);
        } catch (const std::exception& e) {
            std::cerr << "zempo: gravação do log de integração recusada (" << oque
                      << "): " << e.what() << std::endl;
            recusada = true;
            return 0;
        }
    };
    grava("TIntegracaoLog", kInsereLog,
          {{"id_integracao_log", idLog},
           {"id_integracao_recurso", idRecurso},
           {"timestamp_log", agora},
           {"identificador", db::Value(identificador)},
           {"chave", db::Value(chave)},
           {"situacao", db::Value(std::string(situacao.situacao))},
           {"json_envio", db::Value(jsonEnvio)},
           {"json_retorno", db::Value(jsonRetorno)},
           {"mensagem_retorno", db::Value(mensagemRetorno)},
           {"resolve_integracao", db::Value(situacao.pendente)}});
    const int64_t resolvidas = grava("TIntegracaoLog", kResolvePendentes,
                                     {{"id_integracao_log", idLog},
                                      {"id_integracao_recurso", idRecurso},
                                      {"identificador", db::Value(identificador)},
                                      {"chave", db::Value(chave)}});
    // The resource row tells the last call only when no earlier row was pending.
    if (resolvidas == 0)
        grava("TIntegracaoRecurso", kUltimaChamada,
              {{"ponteiro_integracao", agora},
               {"ultima_mensagem", db::Value(std::string(situacao.mensagemRecurso))},
               {"id_integracao_recurso", idRecurso}});
    if (recusada) return;  // the transaction rolls back as it goes out of scope
    try {
        transacao.commit();
    } catch (const std::exception& e) {
        std::cerr << "zempo: gravação do log de integração recusada (commit): " << e.what()
                  << std::endl;
    }
}

}  // namespace zempo
