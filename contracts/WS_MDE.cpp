/*
 * Declares the ISDM interface and its invoice types from constant rows and registers them.
 * MontaWS_MDE turns the rows into a finished unit; RegistraWS_MDE takes such a unit and enters it
 * in the registries it is given. Both read the same kTipos and kClasses rows, so the unit passed
 * for registration has to come from these declarations.
 */
#include "contracts/WS_MDE.h"

#include "contracts/contract.h"
#include "contracts/namespaces.h"
#include "contracts/registry.h"
#include "contracts/tables.h"

namespace zempo::contracts::ws_mde {

namespace {

// The declarations as rows, in declaration order.
constexpr ParamSpec k_AS_ApplyUpdates[] = {
    {"ProviderName", "widestring"},
    {"Delta", "variant"},
    {"MaxErrors", "integer"},
    {"OwnerData", "variant", Direction::Var},
    {"ErrorCount", "integer", Direction::Out},
};
constexpr ParamSpec k_AS_GetRecords[] = {
    {"ProviderName", "widestring"},
    {"Count", "integer"},
    {"Options", "integer"},
    {"CommandText", "widestring"},
    {"Params", "variant", Direction::Var},
    {"OwnerData", "variant", Direction::Var},
    {"RecsOut", "integer", Direction::Out},
};
constexpr ParamSpec k_AS_DataRequest[] = {
    {"ProviderName", "widestring"},
    {"Data", "variant"},
};
constexpr ParamSpec k_AS_GetParams[] = {
    {"ProviderName", "widestring"},
    {"OwnerData", "variant", Direction::Var},
};
constexpr ParamSpec k_AS_RowRequest[] = {
    {"ProviderName", "widestring"},
    {"Row", "variant"},
    {"RequestType", "integer"},
    {"OwnerData", "variant", Direction::Var},
};
constexpr ParamSpec k_AS_Execute[] = {
    {"ProviderName", "widestring"},
    {"CommandText", "widestring"},
    {"Params", "variant", Direction::Var},
    {"OwnerData", "variant", Direction::Var},
};
constexpr ParamSpec k_XmlArmazenado[] = {
    {"grupo", "widestring"},
    {"chave", "widestring"},
};
// All values but limit travel as text, the two dates included, so the declaration itself does not
// fix a date format.
constexpr ParamSpec k_ConsultaNotasDestinadas[] = {
    {"grupo", "widestring"},     {"cnpj", "widestring"}, {"datainicial", "widestring"},
    {"datafinal", "widestring"}, {"limit", "integer"},   {"customwhere", "widestring"},
};
// Each row joins a name, its parameter rows and a result word; {} means no parameters and "" no
// result. NFeStructArray is only a word here and is resolved in finish().
constexpr OperationRow kOperacoes[] = {
    {"AS_ApplyUpdates", k_AS_ApplyUpdates, "variant"},
    {"AS_GetRecords", k_AS_GetRecords, "variant"},
    {"AS_DataRequest", k_AS_DataRequest, "variant"},
    {"AS_GetProviderNames", {}, "variant"},
    {"AS_GetParams", k_AS_GetParams, "variant"},
    {"AS_RowRequest", k_AS_RowRequest, "variant"},
    {"AS_Execute", k_AS_Execute, ""},
    {"XmlArmazenado", k_XmlArmazenado, "byte"},
    {"ConsultaNotasDestinadas", k_ConsultaNotasDestinadas, "NFeStructArray"},
};
// Field names must be unique: finish() records each with its position, chave at 0 and situacao at
// 1, and throws on a repeat.
constexpr FieldSpec kNFeStruct[] = {
    {"chave", "widestring", ""},
    {"situacao", "widestring", ""},
    {"serie", "widestring", ""},
    {"dtautorizacao", "widestring", ""},
    {"dtemissao", "widestring", ""},
    {"dtcancelamento", "widestring", ""},
    {"docdestinatario", "widestring", ""},
    {"nomedestinatario", "widestring", ""},
    {"cnpj", "widestring", ""},
    {"nnf", "integer", ""},
    {"codnf", "integer", ""},
    {"xmldestinatario", "widestring", ""},
    {"eventos", "integer", ""},
    {"email", "widestring", ""},
};
constexpr ClassRow kClasses[] = {
    {"NFeStruct", "NFeStruct", "urn:U_SDM", "", kNFeStruct},
};
// Refers to NFeStruct by name, so renaming that class means changing this row as well as kClasses.
constexpr TypeRow kTipos[] = {
    {"NFeStructArray", "", "urn:U_SDM", "NFeStruct", {}},
};

}  // namespace

std::unique_ptr<ContractUnit> MontaWS_MDE() {
    auto u = std::make_unique<ContractUnit>("WS_MDE");
    u->addInterfaceRows("ISDM", "{2F7A9C44-0B6E-4D3A-8C21-5E9B1A7D3F20}", kOperacoes);
    declareTypes(*u, kTipos, kClasses);
    // Has to come last: it resolves the type words of the rows and refuses an unknown one, and
    // nothing can be added afterwards.
    u->finish();
    return u;
}

void RegistraWS_MDE(const ContractUnit& u, InvokableRegistry& interfaces,
                    RemotableTypeRegistry& tipos, const LeituraConfiguracao&) {
    const std::string ns = urnNamespace("urn:U_SDM-ISDM");
    // Throws std::out_of_range when the unit does not declare ISDM, before either registry is
    // touched.
    const InterfaceDef& sdm = u.interfaceDef("ISDM");
    interfaces.RegisterInterface(sdm, ns, "utf-8", "", "");
    interfaces.RegisterDefaultSOAPAction(sdm, ns + "#%operationName%");
    // The empty list stands where the PamCard unit passes its item names; this contract gives
    // none.
    registerTypes(u, tipos, kTipos, kClasses, {}, ns);
}

}  // namespace zempo::contracts::ws_mde
