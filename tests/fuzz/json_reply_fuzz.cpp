// libFuzzer harness of the integration API's reply judgement: whatever the bytes of a reply,
// the judgement returns a verdict without throwing, keeps the reply it was given (but for the
// first "mensagem" renamed), and a refusal's message makes an error object that is valid JSON
// and reads back to the same message.
//   clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -I. tests/fuzz/json_reply_fuzz.cpp \
//       integration/JulgamentoResposta.cpp platform/net/json.cpp platform/text/utf8.cpp \
//       -o json_reply_fuzz
//   mkdir -p corpus-json
//   ./json_reply_fuzz -max_total_time=600 corpus-json tests/fuzz/corpus/json
// (the inputs it finds go to the scratch folder, the first; the committed seeds stay as they
// are).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "integration/JulgamentoResposta.h"
#include "platform/net/json.h"

using namespace zempo;

namespace {
// A broken promise is a crash the fuzzer keeps, with the reason in the stack trace.
[[noreturn]] void falha(const char*) {
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string reply(reinterpret_cast<const char*>(data), size);
    for (const char* modo : {"N", "S"}) {
        const TJulgamentoResposta j = JulgaRespostaJson(reply, modo);
        if (j.Resposta.size() != reply.size() && j.Resposta.size() + 1 != reply.size())
            falha("the reply changed beyond the renamed member");
        using R = TJulgamentoResposta::TResultado;
        if (std::string(modo) != "N" && (j.Resultado == R::Aceita || j.Resultado == R::Recusada))
            falha("the raw mode judged the reply");
        if (j.Resultado == R::Recusada) {
            const std::string texto = net::toJsonText(ErroJsonIntegracao(j.Mensagem));
            const net::Json lido = net::parseJson(texto);
            if (lido["message"].get<std::string>() != net::toValidUtf8(j.Mensagem))
                falha("the error object does not read back");
        }
    }
    return 0;
}
