/*
 * Sends one order to the integration API when that resource is available, and turns a refusal text
 * or an exception into one runtime_error for the caller.
 */
#include "purchasing/AprovacaoOrdemCompra.h"

#include <stdexcept>

#include "data/core/ZEMPO.h"
#include "integration/Webhooks.API.OrdemCompraAnimais.h"

namespace zempo {

void EnviaOrdemCompraAnimais(const std::string& AId_OrdemCompraAnimais,
                             const std::string& AOperacao) {
    if (!IntegracaoApiDisponivel("KorvantaWebhooks", "OrdemCompraAnimais")) return;
    try {
        std::string resultado;
        {
            TOrdemCompraAnimais documento;
            documento.Post_OrdemCompraAnimais(AId_OrdemCompraAnimais, AOperacao, resultado, "N");
        }
        // Thrown inside the try so that a refusal gets the same prefix as a failed post.
        if (resultado != "OK") throw std::runtime_error(resultado);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Erro ao comunicar com o WebHooks \r") + e.what());
    }
}

}  // namespace zempo
