#include "integration/LimitesHttp.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "data/settings.h"
#include "platform/net/http.h"

namespace zempo {

namespace {

// A positive whole number of at most maximo; the default when the setting is empty.
uint64_t valorPositivo(const char* chave, uint64_t padrao, uint64_t maximo) {
    const std::string texto = settingValue("http", chave);
    if (texto.empty()) return padrao;
    uint64_t valor = 0;
    bool valido = texto.size() <= 19;
    for (char c : texto) {
        if (c < '0' || c > '9') {
            valido = false;
            break;
        }
        valor = valor * 10 + static_cast<uint64_t>(c - '0');
    }
    if (!valido || valor == 0 || valor > maximo)
        throw std::runtime_error("Configuração inválida: [http] " + std::string(chave) + " = \"" +
                                 texto + "\"; informe um número inteiro entre 1 e " +
                                 std::to_string(maximo) + ".");
    return valor;
}

}  // namespace

LimitesHttp LimitesHttpConfigurados() {
    // A day and a gigabyte: beyond them a value is a typing error, not a need.
    const uint64_t prazo = valorPositivo(
        "deadline_ms", static_cast<uint64_t>(net::kDefaultDeadline.count()), 86'400'000u);
    const uint64_t tamanho =
        valorPositivo("max_reply_bytes", net::kDefaultMaxReplyBytes, 1024u * 1024u * 1024u);
    return {std::chrono::milliseconds(static_cast<int64_t>(prazo)), static_cast<size_t>(tamanho)};
}

std::chrono::milliseconds EsperaPorGravacao(const LimitesHttp& limites) {
    constexpr std::chrono::milliseconds kFolga{30000};
    return limites.PrazoTotal + kFolga;
}

}  // namespace zempo
