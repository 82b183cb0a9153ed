/*
 * Declares the two operations of InvoiceCareServicesSoap and the named text types they answer
 * with, then registers both. The unit is built from the rows first; registration reads the
 * interface and the text types back from it.
 */
#include "contracts/InvoiceCareServices1.h"

#include "contracts/contract.h"
#include "contracts/namespaces.h"
#include "contracts/registry.h"
#include "contracts/tables.h"

namespace zempo::contracts::invoice_care_services1 {

namespace {

// The declarations as rows, in declaration order.
constexpr ParamSpec k_ObterDadosNFe[] = {
    {"userName", "widestring"},
    {"Password", "widestring"},
    {"chaveNFe", "widestring"},
};
// tipoNfe is the one integer; the period goes as text, so the caller formats it.
constexpr ParamSpec k_ObterListagemNFe[] = {
    {"userName", "widestring"},
    {"Password", "widestring"},
    {"tipoNfe", "integer"},
    {"PeriodoMesAno", "widestring"},
};
constexpr OperationRow kOperacoes[] = {
    {"ObterDadosNFe", k_ObterDadosNFe, "ObterDadosNFeResult"},
    {"ObterListagemNFe", k_ObterListagemNFe, "ObterListagemNFeResult"},
};
// These names have to match the result types in kOperacoes letter for letter, or an operation
// would name a result that is not declared here.
constexpr const char* kTextos[] = {"ObterDadosNFeResult", "ObterListagemNFeResult"};

}  // namespace

std::unique_ptr<ContractUnit> MontaInvoiceCareServices1() {
    auto u = std::make_unique<ContractUnit>("InvoiceCareServices1");
    u->addInterfaceRows("InvoiceCareServicesSoap", "{C3B81E5A-6D2F-4A97-B40E-7F1D9A2C5E30}",
                        kOperacoes);
    for (const char* t : kTextos) u->addTextType(t);
    u->finish();
    return u;
}

void RegistraInvoiceCareServices1(const ContractUnit& u, InvokableRegistry& interfaces,
                                  RemotableTypeRegistry& tipos, const LeituraConfiguracao&) {
    const std::string ns = serviceDefaultNamespace();
    const InterfaceDef& ic = u.interfaceDef("InvoiceCareServicesSoap");
    interfaces.RegisterInterface(ic, ns, "utf-8", "", "");
    interfaces.RegisterDefaultSOAPAction(ic, asmxSoapActionPattern(ns));
    interfaces.RegisterInvokeOptions(ic, InvokeOption::Document);
    // Takes the list from the unit, not from kTextos, so a text type added to the unit is
    // registered without a change here.
    for (const TextDef& t : u.textTypes()) tipos.RegisterXSInfo(t, ns, t.name, "");
}

}  // namespace zempo::contracts::invoice_care_services1
