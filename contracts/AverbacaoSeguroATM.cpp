/*
 * Declares the ATMWebSvrPortType interface as constant rows and registers it. One function turns
 * the rows into a ContractUnit; the other finds the interface in such a unit by name and enters it
 * in the interface registry with its namespace, encoding and SOAPAction pattern. The unit has to
 * be built first and has to stay alive while the registries hold its declarations. Every parameter
 * and result here is a widestring, so no type is registered.
 */
#include "contracts/AverbacaoSeguroATM.h"

#include "contracts/contract.h"
#include "contracts/namespaces.h"
#include "contracts/registry.h"
#include "contracts/tables.h"

namespace zempo::contracts::averbacao_seguro_atm {

namespace {

constexpr ParamSpec k_averbaCTe[] = {
    {"usuario", "widestring"},
    {"senha", "widestring"},
    {"codatm", "widestring"},
    {"xmlCTe", "widestring"},
};
// Same four parameters as averbaCTe, in an array of its own, so a change to one signature leaves
// the other as it is.
constexpr ParamSpec k_averbaCTe20[] = {
    {"usuario", "widestring"},
    {"senha", "widestring"},
    {"codatm", "widestring"},
    {"xmlCTe", "widestring"},
};
constexpr ParamSpec k_averbaNFe[] = {
    {"usuario", "widestring"},
    {"senha", "widestring"},
    {"codatm", "widestring"},
    {"xmlNFe", "widestring"},
};
// Matches k_averbaNFe row for row; the document travels in xmlNFe, not in xmlCTe as for the two
// CTe operations.
constexpr ParamSpec k_averbaNFe20[] = {
    {"usuario", "widestring"},
    {"senha", "widestring"},
    {"codatm", "widestring"},
    {"xmlNFe", "widestring"},
};
// The variant without an XML document: usuario, senha and codatm, then 46 data fields, 49 rows in
// all. Amounts, dates and times are text too, so the caller has to format them before the call.
constexpr ParamSpec k_averbaATM[] = {
    {"usuario", "widestring"},
    {"senha", "widestring"},
    {"codatm", "widestring"},
    {"Serie", "widestring"},
    {"Numero", "widestring"},
    {"UFOrigem", "widestring"},
    {"UFDestino", "widestring"},
    {"Urbano", "widestring"},
    {"TipoMercadoria", "widestring"},
    {"ValorMercadoria", "widestring"},
    {"Placa", "widestring"},
    {"CodigoLiberacao", "widestring"},
    {"CPFMotorista", "widestring"},
    {"CNPJEmissor", "widestring"},
    {"OCD", "widestring"},
    {"IC", "widestring"},
    {"RI", "widestring"},
    {"TranspProprio", "widestring"},
    {"DataEmissao", "widestring"},
    {"TipoDocto", "widestring"},
    {"TipoTransporte", "widestring"},
    {"TipoMovimento", "widestring"},
    {"TaxaRCFDC", "widestring"},
    {"PercursoComplementar", "widestring"},
    {"PercursoComplementarTransporte", "widestring"},
    {"PercursoComplementarUFOrigem", "widestring"},
    {"PercursoComplementarUFDestino", "widestring"},
    {"RGMotorista", "widestring"},
    {"Ramo", "widestring"},
    {"Filial", "widestring"},
    {"Rastreado", "widestring"},
    {"Escolta", "widestring"},
    {"Observacoes", "widestring"},
    {"ValorContainner", "widestring"},
    {"ValorAcessorios", "widestring"},
    {"MeiosProprios", "widestring"},
    {"DataEmbarque", "widestring"},
    {"ValorFrete", "widestring"},
    {"ValorDespesas", "widestring"},
    {"ValorImpostos", "widestring"},
    {"ValorLucrosEsperados", "widestring"},
    {"ValorAvarias", "widestring"},
    {"CodigoDaMercadoria", "widestring"},
    {"HoraEmbarque", "widestring"},
    {"CEPOrigem", "widestring"},
    {"CEPDestino", "widestring"},
    {"CNPJDDR", "widestring"},
    {"MercadoriaNova", "widestring"},
    {"TipoDeViagem", "widestring"},
};
// Just the three rows that open every other table here.
constexpr ParamSpec k_listaErros[] = {
    {"usuario", "widestring"},
    {"senha", "widestring"},
    {"codatm", "widestring"},
};
constexpr ParamSpec k_AddBackMail[] = {
    {"usuario", "widestring"},       {"senha", "widestring"},   {"codatm", "widestring"},
    {"aplicacao", "widestring"},     {"assunto", "widestring"}, {"remetentes", "widestring"},
    {"destinatarios", "widestring"}, {"corpo", "widestring"},   {"chave", "widestring"},
    {"chaveresp", "widestring"},
};
// Ties an operation name to its parameter array and result type; an array has no effect until a
// row here names it.
constexpr OperationRow kOperacoes[] = {
    {"averbaCTe", k_averbaCTe, "widestring"},     {"averbaCTe20", k_averbaCTe20, "widestring"},
    {"averbaNFe", k_averbaNFe, "widestring"},     {"averbaNFe20", k_averbaNFe20, "widestring"},
    {"averbaATM", k_averbaATM, "widestring"},     {"listaErros", k_listaErros, "widestring"},
    {"AddBackMail", k_AddBackMail, "widestring"},
};

}  // namespace

std::unique_ptr<ContractUnit> MontaAverbacaoSeguroATM() {
    auto u = std::make_unique<ContractUnit>("U_AverbacaoSeguroATM");
    // The registration looks the interface up by this name, so both spellings have to change
    // together.
    u->addInterfaceRows("ATMWebSvrPortType", "{6E2A8D35-4F1C-4B79-9A06-2C8E5B3D1F60}", kOperacoes);
    u->finish();
    return u;
}

void RegistraAverbacaoSeguroATM(const ContractUnit& u, InvokableRegistry& interfaces,
                                RemotableTypeRegistry&, const LeituraConfiguracao&) {
    const std::string ns = urnNamespace("urn:ATMWebSvr");
    const InterfaceDef& atm = u.interfaceDef("ATMWebSvrPortType");
    interfaces.RegisterInterface(atm, ns, "ISO-8859-1", "", "");
    // The pattern is the namespace, "#" and a placeholder for the operation, so the action for
    // averbaCTe ends in "#averbaCTe". No Document option follows, as the service is rpc style.
    interfaces.RegisterDefaultSOAPAction(atm, ns + "#%operationName%");
}

}  // namespace zempo::contracts::averbacao_seguro_atm
