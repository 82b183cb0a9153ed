/*
 * Reads the two limits of outgoing HTTP calls from the [http] settings and derives the wait of a
 * database write from them. Both values pass through one checking reader, so a bad setting raises
 * instead of yielding a limit.
 */
#include "integration/LimitesHttp.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "data/settings.h"
#include "platform/net/http.h"
#include "platform/text/known_settings.h"

namespace zempo {

namespace {

// A positive whole number up to the maximum of the table of known settings; the default when
// the setting is empty.
uint64_t valorPositivo(const char* chave, uint64_t padrao) {
    const std::string texto = settingValue("http", chave);
    if (texto.empty()) return padrao;
    // The table's entry is dereferenced directly, so a key passed here must be listed among the
    // known settings.
    const uint64_t maximo = text::knownSetting("http", chave)->maximum;
    const std::optional<uint64_t> valor = text::wholeNumberSetting(texto, maximo);
    if (!valor)
        throw std::runtime_error("Configuração inválida: [http] " + std::string(chave) + " = \"" +
                                 texto + "\"; informe um número inteiro entre 1 e " +
                                 std::to_string(maximo) + ".");
    return *valor;
}

}  // namespace

LimitesHttp LimitesHttpConfigurados() {
    const uint64_t prazo =
        valorPositivo("deadline_ms", static_cast<uint64_t>(net::kDefaultDeadline.count()));
    const uint64_t tamanho = valorPositivo("max_reply_bytes", net::kDefaultMaxReplyBytes);
    return {std::chrono::milliseconds(static_cast<int64_t>(prazo)), static_cast<size_t>(tamanho)};
}

std::chrono::milliseconds EsperaPorGravacao(const LimitesHttp& limites) {
    // The default deadline of 60000 ms thus gives a wait of 90000 ms.
    constexpr std::chrono::milliseconds kFolga{30000};
    return limites.PrazoTotal + kFolga;
}

}  // namespace zempo
