#pragma once
// The dialogs the payable detail makes at its creation and keeps until its destruction: the
// cost row, the payment instruction, the instalments, the occurrence and the attachment.
#include "forms/base/DetailGrid2.h"
#include "payables/GerarParcelasContasPagar.h"
#include "payables/TituloPagarAnexos.h"
#include "payables/TituloPagarDetalheCusto.h"
#include "payables/TituloPagarOcorrencia.h"
#include "payment_instructions/TituloPagarDetalheModalidade.h"
#include "platform/ui/form.h"

namespace zempo {}  // namespace zempo
