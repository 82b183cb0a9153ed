#pragma once
// The postal-code service's contract (interface ISDMCep, rpc style, SOAP encoding) and the
// typed view of it that the postal-code lookup calls.
#include <memory>
#include <string>
#include <vector>

#include "contracts/Contratos.h"

namespace zempo::contracts {
class ContractUnit;
class InvokableRegistry;
class RemotableTypeRegistry;
}  // namespace zempo::contracts

namespace zempo::contracts::ws_cep {

// One address as the service returns it (type CepStruct of "urn:ActionWebService").
struct CepStruct {
    std::string cod_munic;   // IBGE municipality code
    std::string cep;         // eight digits, no "-"
    std::string endereco;    // street
    std::string uf;          // state
    std::string nome_munic;  // city name
    std::string bairro;      // district
};
using CepStructArray = std::vector<CepStruct>;

// The two operations the module calls. Transport failures and SOAP faults throw.
class ISDMCep {
public:
    virtual ~ISDMCep() = default;
    virtual CepStructArray ConsultaCep(const std::string& pHashAut, const std::string& cep,
                                       const std::string& pInfo) = 0;
    virtual CepStructArray ConsultaEndereco(const std::string& pHashAut,
                                            const std::string& endereco, const std::string& bairro,
                                            const std::string& nome_munic, const std::string& uf,
                                            int limit, const std::string& pInfo) = 0;
};

// The installation's host of the service ("https://cep.example", scheme included) and its
// token, read from the settings (section "cep", keys "host" and "token") by the module at load
// and set here; tests set them directly. The token is never logged.
void DefineConfiguracaoCep(const std::string& host, const std::string& token);

// The proxy factory. Addr empty: the default SOAP endpoint (or WSDL location with UseWSDL),
// built from the configured host. A fresh proxy per call of the service.
//
// Every call waits at most 10 s for the connection and 30 s for the reply to go on; an https
// address is verified (trusted chain and host name), and a WSDL read over https must name an
// https endpoint. Throws std::runtime_error when Addr is empty and no host is configured. The
// proxy's calls throw net::TransportError, net::soap::SoapFault (what(): the faultstring) or
// net::soap::SoapError; the token never appears in their texts. Registers the contract first
// when that has not run yet.
std::unique_ptr<ISDMCep> GetISDMCep(bool UseWSDL = false, const std::string& Addr = {});

// The configured token for the service.
std::string TokenServicoCep();

// Registers ISDMCep, CepStruct and CepStructArray once per load; reset at unload.
void RegistraWS_CEP();
void LiberaWS_CEP();

// The unit's declarations: the interface ISDMCep with its nine operations, CepStruct and
// CepStructArray; the module's, built once per load.
const ContractUnit& UnidadeWS_CEP();
// The same declarations built afresh.
std::unique_ptr<ContractUnit> MontaWS_CEP();
// Registers the unit's interface and types into the registries given (no setting is read).
void RegistraUnidadeWS_CEP(const ContractUnit& unidade, InvokableRegistry& interfaces,
                           RemotableTypeRegistry& tipos, const LeituraConfiguracao& configuracao);

}  // namespace zempo::contracts::ws_cep
