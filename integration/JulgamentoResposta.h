#pragma once
// The judgement of the integration API's reply body, apart from the transport, the database and
// the log, so that it can be tried on any bytes by itself.
#include <string>

#include "platform/net/json.h"

namespace zempo {

// What a reply body says, judged as RequestJson judges it once the transport is done: the first
// "mensagem" member renamed, the form test, and in mode "N" the reply's "status". Never throws,
// whatever the bytes: a reply that is no JSON object (invalid UTF-8, a number out of range,
// nesting too deep) is a refusal with a message that does not quote the reply.
struct TJulgamentoResposta {
    enum class TResultado {
        ForaDoPadrao,  // "status" or "message" missing: the form error
        Devolvida,     // returned as it came (a mode other than "N", or no member "status")
        Aceita,        // "status" "OK"
        Recusada,      // any other "status", or no JSON object: mensagem is the failure
    };
    TResultado Resultado = TResultado::ForaDoPadrao;
    std::string Resposta;  // the reply with its first "mensagem" renamed
    std::string Mensagem;  // Recusada: the failure's message (a server's quoted, see text::quote)
};
TJulgamentoResposta JulgaRespostaJson(std::string AResposta, const std::string& AJsonRetorno);

// {"errorCode":"404","status":"Erro","message":AMensagem}, always valid JSON: bytes of the
// message that are not UTF-8 become U+FFFD (a failure's text may quote a server or a library).
net::Json ErroJsonIntegracao(const std::string& AMensagem);

}  // namespace zempo
