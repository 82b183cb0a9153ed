#include "contracts/Contratos.h"

#include "contracts/WS_CEP.h"

namespace zempo::contracts {

namespace {

struct UnidadeContrato {
    const char* nome;
    void (*registra)();
    void (*libera)();
};

// The contract units in the order of load. Those still to come follow the postal-code
// contract in this order: fleet monitoring (WSIntegracaoRavex), the traceability contract
// (WSIntegracaoSafeTrace), cargo (WSCargas), electronic invoice (WSNFe), transport bill
// (WSCTe), manifest (WSMDFe), invoice care and invoice distribution (InvoiceCareServices1,
// WS_MDE), routing and PamCard (U_RoterizacaoVisilogWS, WS_PamCard), insurance endorsement
// (U_AverbacaoSeguroATM).
constexpr UnidadeContrato kUnidades[] = {
    {"WS_CEP", ws_cep::RegistraWS_CEP, ws_cep::LiberaWS_CEP},
};

LeituraConfiguracao& leitura() {
    static LeituraConfiguracao l;
    return l;
}

}  // namespace

void RegistraContratos(LeituraConfiguracao configuracao) {
    leitura() = std::move(configuracao);
    for (const UnidadeContrato& u : kUnidades) u.registra();
}

void LiberaContratos() {
    for (const UnidadeContrato& u : kUnidades) u.libera();
    leitura() = nullptr;
}

std::string ConfiguracaoContratos(const std::string& section, const std::string& key) {
    const LeituraConfiguracao& l = leitura();
    return l ? l(section, key) : std::string();
}

}  // namespace zempo::contracts
