/*
 * Drives the contract units through one table, kUnidades, and one state object. RegistraContratos
 * stores the settings reader, then goes down the table, building each unit at first need and
 * passing it to its own registration; UnidadeContratos reaches the same kept units by name.
 * LiberaContratos clears the flags and the reader but not the units in mantidas, so references to
 * those stay valid.
 */
#include "contracts/Contratos.h"

#include <stdexcept>

#include "contracts/AverbacaoSeguroATM.h"
#include "contracts/InvoiceCareServices1.h"
#include "contracts/RoterizacaoVisilogWS.h"
#include "contracts/WSCTe.h"
#include "contracts/WSCargas.h"
#include "contracts/WSIntegracaoRavex.h"
#include "contracts/WSIntegracaoSafeTrace.h"
#include "contracts/WSMDFe.h"
#include "contracts/WSNFe.h"
#include "contracts/WS_CEP.h"
#include "contracts/WS_MDE.h"
#include "contracts/WS_PamCard.h"
#include "contracts/contract.h"
#include "contracts/registry.h"

namespace zempo::contracts {

namespace {

// The contract units in the order of load. The four contracts of the transport-management
// platform share many XML types, and a look-up finds the earliest class registered for one:
// the cargo contract (WSCargas) goes first, then the electronic invoice (WSNFe), the transport
// bill (WSCTe) and the manifest (WSMDFe).
constexpr UnidadeContrato kUnidades[] = {
    {"WS_CEP", ws_cep::MontaWS_CEP, ws_cep::RegistraUnidadeWS_CEP},
    {"WSIntegracaoRavex", ws_integracao_ravex::MontaWSIntegracaoRavex,
     ws_integracao_ravex::RegistraWSIntegracaoRavex},
    {"WSIntegracaoSafeTrace", ws_integracao_safetrace::MontaWSIntegracaoSafeTrace,
     ws_integracao_safetrace::RegistraWSIntegracaoSafeTrace},
    {"WSCargas", ws_cargas::MontaWSCargas, ws_cargas::RegistraWSCargas},
    {"WSNFe", ws_nfe::MontaWSNFe, ws_nfe::RegistraWSNFe},
    {"WSCTe", ws_cte::MontaWSCTe, ws_cte::RegistraWSCTe},
    {"WSMDFe", ws_mdfe::MontaWSMDFe, ws_mdfe::RegistraWSMDFe},
    {"InvoiceCareServices1", invoice_care_services1::MontaInvoiceCareServices1,
     invoice_care_services1::RegistraInvoiceCareServices1},
    {"WS_MDE", ws_mde::MontaWS_MDE, ws_mde::RegistraWS_MDE},
    {"U_RoterizacaoVisilogWS", roterizacao_visilog_ws::MontaRoterizacaoVisilogWS,
     roterizacao_visilog_ws::RegistraRoterizacaoVisilogWS},
    {"WS_PamCard", ws_pamcard::MontaWS_PamCard, ws_pamcard::RegistraWS_PamCard},
    {"U_AverbacaoSeguroATM", averbacao_seguro_atm::MontaAverbacaoSeguroATM,
     averbacao_seguro_atm::RegistraAverbacaoSeguroATM},
};
constexpr size_t kQuantidade = std::size(kUnidades);

// One slot per row of kUnidades, matched by index. Slot 0 of mantidas stays null, since mantida
// takes that unit from elsewhere.
struct Estado {
    LeituraConfiguracao leitura;
    bool registrada[kQuantidade] = {};
    std::unique_ptr<ContractUnit> mantidas[kQuantidade];
};

Estado& estado() {
    static Estado e;
    return e;
}

// Compares whole names, case included: "AverbacaoSeguroATM" without its "U_" throws.
size_t indice(std::string_view nome) {
    for (size_t i = 0; i < kQuantidade; ++i)
        if (kUnidades[i].nome == nome) return i;
    throw std::out_of_range("Unidade de contrato desconhecida: " + std::string(nome));
}

// Index 0 stands for the WS_CEP row, so that row has to stay first in kUnidades; the other units
// are built on the first request and kept.
const ContractUnit& mantida(size_t i) {
    // The postal-code unit keeps its own declarations, which its proxies use.
    if (i == 0) return ws_cep::UnidadeWS_CEP();
    std::unique_ptr<ContractUnit>& u = estado().mantidas[i];
    if (!u) u = kUnidades[i].monta();
    return *u;
}

}  // namespace

std::span<const UnidadeContrato> UnidadesContratos() {
    return kUnidades;
}

const ContractUnit& UnidadeContratos(std::string_view nome) {
    return mantida(indice(nome));
}

void RegistraContratos(LeituraConfiguracao configuracao) {
    Estado& e = estado();
    // Replaced on every call, even when all units are already registered.
    e.leitura = std::move(configuracao);
    // Goes back to the stored reader at each call instead of copying it, so a unit that keeps this
    // function follows later changes and reads an empty text after LiberaContratos.
    const LeituraConfiguracao leitura = [](const std::string& section, const std::string& key) {
        return ConfiguracaoContratos(section, key);
    };
    for (size_t i = 0; i < kQuantidade; ++i) {
        if (e.registrada[i]) continue;
        kUnidades[i].registra(mantida(i), InvRegistry(), RemTypeRegistry(), leitura);
        // Set only after the registration returns: if one throws, a later call resumes at that
        // unit.
        e.registrada[i] = true;
    }
}

void LiberaContratos() {
    Estado& e = estado();
    for (bool& r : e.registrada) r = false;
    ws_cep::LiberaWS_CEP();
    e.leitura = nullptr;
}

std::string ConfiguracaoContratos(const std::string& section, const std::string& key) {
    const LeituraConfiguracao& l = estado().leitura;
    return l ? l(section, key) : std::string();
}

// Example: " host1/ " loses its trailing blank and slash, then its leading blank, and gives
// "host1". Leading slashes stay; a value of nothing but blanks and slashes gives "localhost".
std::string HostServicoContratos(const LeituraConfiguracao& configuracao,
                                 const std::string& chave) {
    std::string host = configuracao ? configuracao("contratos", chave) : std::string();
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!host.empty() && (blank(host.back()) || host.back() == '/')) host.pop_back();
    size_t start = 0;
    while (start < host.size() && blank(host[start])) ++start;
    host.erase(0, start);
    return host.empty() ? std::string("localhost") : host;
}

}  // namespace zempo::contracts
