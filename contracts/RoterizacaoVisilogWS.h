#pragma once
// The VisiLog routing service's contract (VisiLog_Rotas_PRO_WSSoap, document style).
#include <memory>

#include "contracts/Contratos.h"

namespace zempo::contracts::roterizacao_visilog_ws {

// The unit's declarations, built afresh.
std::unique_ptr<ContractUnit> MontaRoterizacaoVisilogWS();
// Registers the interface.
void RegistraRoterizacaoVisilogWS(const ContractUnit& unidade, InvokableRegistry& interfaces,
                                  RemotableTypeRegistry& tipos,
                                  const LeituraConfiguracao& configuracao);

}  // namespace zempo::contracts::roterizacao_visilog_ws
