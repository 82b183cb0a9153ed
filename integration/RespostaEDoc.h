#pragma once
// The judgement of the NF-e manager's registration reply, apart from the form, the transport
// and the cache, so that it can be tried on any bytes by itself.
#include <string>

namespace zempo {

// True when the reply is the manager's error: it holds "EXCEPTION" (that case) or
// "EspdManNFeException" outside every registration block. A block is the text from an
// "<infCad>" through the first "</infCad>" after it; the taxpayer's own data lives there, so a
// legal name such as "EXCEPTION ALIMENTOS LTDA" never turns a good reply into an error. An
// "<infCad>" without its closing tag opens no block: the rest of the text is searched.
bool RespostaDeErroEDoc(const std::string& xml);

// The reason of an error reply: the reply with every "EspdManNFeException" and then every
// "EXCEPTION" removed (both in any letter case), then every "|" and every ";".
std::string MotivoDoErroEDoc(std::string xml);

}  // namespace zempo
