/*
 * Declares the postal-code service's contract, registers it and gives callers a typed proxy for
 * its two lookups. DefineConfiguracaoCep stores the host and token; GetISDMCep then registers the
 * contract if needed, picks the endpoint and wraps a RemoteInterface in the proxy. A lookup packs
 * its arguments by position, invokes the operation by name and turns the untyped reply into
 * CepStruct values. The settings and the registration flag are shared by the whole module, so the
 * host has to be set before a proxy is requested without an address.
 */
#include "contracts/WS_CEP.h"

#include <stdexcept>

#include "contracts/contract.h"
#include "contracts/invoke.h"
#include "contracts/namespaces.h"
#include "contracts/registry.h"

namespace zempo::contracts::ws_cep {

namespace {

namespace soap = net::soap;

constexpr const char* kSoapPath = "/WS/ConsultaCepWS.dll/soap/ISDMCep";
constexpr const char* kWsdlPath = "/WS/ConsultaCepWS.dll/wsdl/ISDMCep";
constexpr const char* kService = "ISDMCepservice";
constexpr const char* kPort = "ISDMCepPort";
constexpr const char* kMascara = "********";

struct Configuracao {
    std::string host;
    std::string token;
};

// Built on the first call and empty until DefineConfiguracaoCep runs; an empty host is what
// GetISDMCep reads as not configured.
Configuracao& configuracao() {
    static Configuracao c;
    return c;
}

bool g_registrado = false;

}  // namespace

std::unique_ptr<ContractUnit> MontaWS_CEP() {
    using D = Direction;
    auto u = std::make_unique<ContractUnit>("WS_CEP");
    // Types are given as words and stay text until finish(), so ConsultaCep can name
    // CepStructArray before that array is declared below. AS_Execute is declared without a result.
    u->addInterface(
        "ISDMCep", "{6C1F3C52-8E0B-4B8E-9B5D-3F0A2C7E9D41}",
        {
            {"AS_ApplyUpdates",
             {{"ProviderName", "widestring"},
              {"Delta", "variant"},
              {"MaxErrors", "integer"},
              {"OwnerData", "variant", D::Var},
              {"ErrorCount", "integer", D::Out}},
             "variant"},
            {"AS_GetRecords",
             {{"ProviderName", "widestring"},
              {"Count", "integer"},
              {"Options", "integer"},
              {"CommandText", "widestring"},
              {"Params", "variant", D::Var},
              {"OwnerData", "variant", D::Var},
              {"RecsOut", "integer", D::Out}},
             "variant"},
            {"AS_DataRequest", {{"ProviderName", "widestring"}, {"Data", "variant"}}, "variant"},
            {"AS_GetProviderNames", {}, "variant"},
            {"AS_GetParams",
             {{"ProviderName", "widestring"}, {"OwnerData", "variant", D::Var}},
             "variant"},
            {"AS_RowRequest",
             {{"ProviderName", "widestring"},
              {"Row", "variant"},
              {"RequestType", "integer"},
              {"OwnerData", "variant", D::Var}},
             "variant"},
            {"AS_Execute",
             {{"ProviderName", "widestring"},
              {"CommandText", "widestring"},
              {"Params", "variant", D::Var},
              {"OwnerData", "variant", D::Var}}},
            {"ConsultaCep",
             {{"pHashAut", "widestring"}, {"cep", "widestring"}, {"pInfo", "widestring"}},
             "CepStructArray"},
            {"ConsultaEndereco",
             {{"pHashAut", "widestring"},
              {"endereco", "widestring"},
              {"bairro", "widestring"},
              {"nome_munic", "widestring"},
              {"uf", "widestring"},
              {"limit", "integer"},
              {"pInfo", "widestring"}},
             "CepStructArray"},
        });
    u->addClass("CepStruct", {{"cod_munic", "widestring"},
                              {"cep", "widestring"},
                              {"endereco", "widestring"},
                              {"uf", "widestring"},
                              {"nome_munic", "widestring"},
                              {"bairro", "widestring"}});
    u->addArray("CepStructArray", "CepStruct");
    u->finish();
    return u;
}

namespace {

// Strips trailing slashes and spaces in any mix, then leading spaces: "host/ / " becomes "host",
// and a text of blanks becomes empty.
std::string semBarraFinal(std::string text) {
    while (!text.empty() && (text.back() == '/' || text.back() == ' ')) text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

// The addresses of a reply; a missing array is an empty one.
CepStructArray enderecos(const CallResult& resultado) {
    CepStructArray out;
    const auto* array = std::get_if<std::shared_ptr<Array>>(&resultado.result);
    if (!array || !*array) return out;
    for (const Value& item : (*array)->items) {
        // Items that are not objects, or are null, are skipped, so the list can be shorter than
        // the reply's array; the order is kept.
        const auto* o = std::get_if<std::unique_ptr<TRemotable>>(&item);
        if (!o || !*o) continue;
        const TRemotable& e = **o;
        out.push_back(CepStruct{e.text("cod_munic"), e.text("cep"), e.text("endereco"),
                                e.text("uf"), e.text("nome_munic"), e.text("bairro")});
    }
    return out;
}

// Error texts are masked with the pHashAut of the call at hand, not with the stored token, so the
// masking follows whatever the caller passed.
class ProxyCep final : public ISDMCep {
public:
    explicit ProxyCep(RemoteInterface remoto) : m_remoto(std::move(remoto)) {}

    CepStructArray ConsultaCep(const std::string& pHashAut, const std::string& cep,
                               const std::string& pInfo) override {
        // invoke() gets values without names, so their order must follow the parameters declared
        // for the operation in MontaWS_CEP.
        std::vector<Value> args;
        args.emplace_back(pHashAut);
        args.emplace_back(cep);
        args.emplace_back(pInfo);
        return enderecos(chama("ConsultaCep", args, pHashAut));
    }

    CepStructArray ConsultaEndereco(const std::string& pHashAut, const std::string& endereco,
                                    const std::string& bairro, const std::string& nome_munic,
                                    const std::string& uf, int limit,
                                    const std::string& pInfo) override {
        std::vector<Value> args;
        args.emplace_back(pHashAut);
        args.emplace_back(endereco);
        args.emplace_back(bairro);
        args.emplace_back(nome_munic);
        args.emplace_back(uf);
        args.emplace_back(std::int64_t{limit});
        args.emplace_back(pInfo);
        return enderecos(chama("ConsultaEndereco", args, pHashAut));
    }

private:
    // A service that echoes the token in its fault must not carry it into an error text.
    static std::string oculta(std::string texto, const std::string& segredo) {
        // An empty string is found at every position, so without this test the loop would insert
        // masks without end.
        if (segredo.empty()) return texto;
        // The search resumes after the mask just written, so a token made of asterisks is not
        // matched again inside it. With the token "abc", "x abc y" matches at 2, becomes "x
        // ******** y" and the search goes on from 10.
        for (size_t at = texto.find(segredo); at != std::string::npos;
             at = texto.find(segredo, at + std::char_traits<char>::length(kMascara)))
            texto.replace(at, segredo.size(), kMascara);
        return texto;
    }

    // Rebuilds the two SOAP exception types with masked texts, keeping the HTTP status of a
    // SoapError; an exception matching neither handler passes through as it was.
    CallResult chama(std::string_view operacao, const std::vector<Value>& args,
                     const std::string& token) {
        try {
            return m_remoto.invoke(operacao, args);
        } catch (const soap::SoapFault& f) {
            throw soap::SoapFault(oculta(f.faultCode(), token), oculta(f.faultString(), token),
                                  oculta(f.faultActor(), token), oculta(f.detail(), token));
        } catch (const soap::SoapError& e) {
            throw soap::SoapError(oculta(e.what(), token), e.httpStatus());
        }
    }

    RemoteInterface m_remoto;
};

}  // namespace

const ContractUnit& UnidadeWS_CEP() {
    // Built on the first call and not touched by LiberaWS_CEP, so references into it outlast a
    // reset of the registration. If building throws, the next call tries again.
    static const std::unique_ptr<ContractUnit> unidade = MontaWS_CEP();
    return *unidade;
}

void RegistraUnidadeWS_CEP(const ContractUnit& u, InvokableRegistry& interfaces,
                           RemotableTypeRegistry& tipos, const LeituraConfiguracao&) {
    const InterfaceDef& cep = u.interfaceDef("ISDMCep");
    const std::string ns = urnNamespace("urn:U_SDM-ISDMCep");
    const std::string nsTipos = urnNamespace("urn:ActionWebService");
    interfaces.RegisterInterface(cep, ns, "utf-8", "", "");
    interfaces.RegisterDefaultSOAPAction(cep, ns + "#%operationName%");
    tipos.RegisterXSClass(u.classDef("CepStruct"), nsTipos, "CepStruct", "", false,
                          MultiRefOption::Default);
    tipos.RegisterXSInfo(u.arrayDef("CepStructArray"), nsTipos, "CepStructArray", "");
}

void RegistraWS_CEP() {
    if (g_registrado) return;
    RegistraUnidadeWS_CEP(UnidadeWS_CEP(), InvRegistry(), RemTypeRegistry(), {});
    // Set only after everything is registered: if a registration throws, the next call runs the
    // whole sequence again.
    g_registrado = true;
}

void LiberaWS_CEP() {
    g_registrado = false;
}

// Replaces host and token together. The token is stored unchanged, while the host loses its final
// slash because the service paths begin with one.
void DefineConfiguracaoCep(const std::string& host, const std::string& token) {
    configuracao() = Configuracao{semBarraFinal(host), token};
}

std::string TokenServicoCep() {
    return configuracao().token;
}

std::unique_ptr<ISDMCep> GetISDMCep(bool UseWSDL, const std::string& Addr) {
    RegistraWS_CEP();
    std::string endereco = Addr;
    // A given Addr is used exactly as passed, without trimming, and needs no configured host;
    // UseWSDL still decides whether it is read as a WSDL or called as the endpoint.
    if (endereco.empty()) {
        const std::string& host = configuracao().host;
        if (host.empty())
            throw std::runtime_error("O host do serviço de CEP não está configurado.");
        endereco = host + (UseWSDL ? kWsdlPath : kSoapPath);
    }
    const InterfaceDef& cep = UnidadeWS_CEP().interfaceDef("ISDMCep");
    soap::CallOptions opcoes;  // 10 s to connect, 30 s without progress on the reply
    if (UseWSDL)
        return std::make_unique<ProxyCep>(
            RemoteInterface::fromWsdl(cep, endereco, kService, kPort, opcoes));
    return std::make_unique<ProxyCep>(RemoteInterface(cep, endereco, opcoes));
}

}  // namespace zempo::contracts::ws_cep
