#include "integration/JulgamentoResposta.h"

#include <exception>
#include <utility>

#include "integration/Textos.h"
#include "platform/text/utf8.h"

namespace zempo {

namespace {
const char* const kNaoEObjeto = "Resposta da integração não é um objeto JSON";
const char* const kRecusadaSemMensagem = "Resposta da integração recusada sem mensagem.";
}  // namespace

TJulgamentoResposta JulgaRespostaJson(std::string AResposta, const std::string& AJsonRetorno) {
    using R = TJulgamentoResposta::TResultado;
    TJulgamentoResposta j;
    if (const size_t at = AResposta.find("\"mensagem\""); at != std::string::npos)
        AResposta.replace(at, 10, "\"message\"");
    j.Resposta = std::move(AResposta);
    const std::string& r = j.Resposta;
    if (r.find("status") == std::string::npos || r.find("message") == std::string::npos) {
        j.Resultado = R::ForaDoPadrao;
        return j;
    }
    j.Resultado = R::Devolvida;
    if (AJsonRetorno != "N") return j;
    // The reply is in the log already: a failure's message names the fault, not the reply.
    try {
        const net::Json objeto = net::parseJson(r);
        if (!objeto.is_object()) {
            j.Resultado = R::Recusada;
            j.Mensagem = std::string(kNaoEObjeto) + ".";
            return j;
        }
        const auto status = objeto.find("status");
        if (status == objeto.end()) return j;
        if (net::jsonValueText(*status) == "OK") {
            j.Resultado = R::Aceita;
            return j;
        }
        j.Resultado = R::Recusada;
        // The server's message is quoted, not carried whole: the reply itself is in the log.
        const auto mensagem = objeto.find("message");
        j.Mensagem = mensagem == objeto.end() ? std::string(kRecusadaSemMensagem)
                                              : text::quote(net::jsonValueText(*mensagem));
    } catch (const std::exception& e) {
        // parseJson's own refusal (invalid UTF-8, a number out of range, nesting too deep),
        // or anything a library raises on a value it could not write back.
        j.Resultado = R::Recusada;
        j.Mensagem = std::string(kNaoEObjeto) + ": " + net::toValidUtf8(e.what());
    }
    return j;
}

net::Json ErroJsonIntegracao(const std::string& AMensagem) {
    net::Json erro = net::Json::object();
    erro["errorCode"] = "404";
    erro["status"] = "Erro";
    erro["message"] = net::toValidUtf8(AMensagem);
    return erro;
}

}  // namespace zempo
