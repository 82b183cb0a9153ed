#pragma once
// The post of an order's document to the integration API that the approval makes
// (AprovaOrdemCompra, purchasing/rules/AprovacaoOrdemCompra.h, takes it from the screens).
#include <string>

#include "purchasing/rules/AprovacaoOrdemCompra.h"

namespace zempo {

// Posts the order's document (AOperacao "I" or "D") when the resource "OrdemCompraAnimais" of
// "KorvantaWebhooks" is available; raises "Erro ao comunicar com o WebHooks " + CR + the
// reason when the post fails or is refused.
void EnviaOrdemCompraAnimais(const std::string& AId_OrdemCompraAnimais,
                             const std::string& AOperacao);

}  // namespace zempo
