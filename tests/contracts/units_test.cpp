// The contract units of the load list, each registered alone into registries of its own: what
// each declares and registers, the interfaces' namespaces, styles and SOAP actions, the
// registered return and parameter information, the registered and external names of the types,
// the hosts of the services' own namespaces, and registration run again.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "contracts/Contratos.h"
#include "contracts/contract.h"
#include "contracts/namespaces.h"
#include "contracts/registry.h"
#include "contracts/serializer.h"

namespace zempo {
namespace {

using namespace contracts;

// One unit declared afresh and registered alone.
struct Registered {
    // Owns the declarations that the registry entries point to. Members are destroyed in reverse
    // order, so with the unit declared first, both registries and the copied entries go before it
    // does.
    std::unique_ptr<ContractUnit> unit;
    InvokableRegistry interfaces;
    RemotableTypeRegistry types;

    // The reference points into m_entries, so it stays valid as long as this object does. A call
    // chained on a temporary, such as registerAlone(x)->entry(y).ns, can read it only within the
    // same full expression.
    const InterfaceEntry& entry(std::string_view name) {
        for (const InterfaceEntry& e : m_entries)
            if (e.def->name == name) return e;
        // A misspelt or unregistered interface name throws, which GoogleTest reports as a failure
        // of the running test, instead of leaving the caller with nothing to refer to.
        throw std::out_of_range("no interface " + std::string(name));
    }
    // A snapshot taken once by registerAlone. Anything registered into interfaces after that does
    // not show up here or in entry().
    std::vector<InterfaceEntry> m_entries;
};

// Finds the unit by exact name in the load list. The reference points into that list, so it holds
// only while the list does, and an unlisted name throws std::out_of_range.
const UnidadeContrato& unitOfList(std::string_view name) {
    for (const UnidadeContrato& u : UnidadesContratos())
        if (u.nome == name) return u;
    throw std::out_of_range("no unit " + std::string(name));
}

// Without the second argument the settings reader is a default-constructed one, so the unit
// registers with its default hosts. Tests that check host settings pass a reader of their own.
std::unique_ptr<Registered> registerAlone(std::string_view name,
                                          const LeituraConfiguracao& settings = {}) {
    // Kept on the heap so that the unit, the registries and the entries stay at one address while
    // callers hold references into them.
    auto r = std::make_unique<Registered>();
    const UnidadeContrato& u = unitOfList(name);
    r->unit = u.monta();
    // Registration takes the unit just built and writes into this object's two registries, not
    // into the ones InvRegistry() and RemTypeRegistry() give, so tests using this helper do not
    // see each other's entries.
    u.registra(*r->unit, r->interfaces, r->types, settings);
    // Has to follow the registration: taken earlier, the snapshot would be empty and entry() would
    // throw for any name.
    r->m_entries = r->interfaces.entries();
    return r;
}

// The comparison covers order, spelling and number together, so adding, removing or moving a unit
// in the load list means changing the expected names here as well.
TEST(ContractUnits, TheLoadListInItsOrder) {
    std::vector<std::string> names;
    for (const UnidadeContrato& u : UnidadesContratos()) names.push_back(u.nome);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "WS_CEP", "WSIntegracaoRavex", "WSIntegracaoSafeTrace", "WSCargas",
                         "WSNFe", "WSCTe", "WSMDFe", "InvoiceCareServices1", "WS_MDE",
                         "U_RoterizacaoVisilogWS", "WS_PamCard", "U_AverbacaoSeguroATM"}));
}

// What a unit declares and what it puts into fresh registries.
TEST(ContractUnits, EachUnitAloneDeclaresAndRegistersItsContract) {
    // The first group of numbers describes what the unit declares, the second what the registries
    // hold after registration. Classes and aliases are counted apart, and fields counts only those
    // declared on classes that are not aliases.
    struct Case {
        const char* unit;
        std::vector<size_t> operations;  // per interface, in declaration order
        size_t classes, aliases, fields, arrays, enumerations, textTypes;
        // typeEntries is the sum of classes, aliases, arrays, enumerations and text types: WSMDFe
        // gives 47 + 47 + 17 + 32 + 0 = 143, and WSIntegracaoRavex 31 + 4 + 16 = 51. A new type in
        // a unit therefore changes two numbers in its row.
        size_t typeEntries, itemNames, methodRegs, paramRegs;
    };
    // The rows cover eight of the twelve units in the load list. In WSMDFe the 28 parameter
    // registrations include one return element for each of its 11 operations, which leaves 17 real
    // parameters.
    const Case cases[] = {
        {"WSIntegracaoRavex", {27, 11, 11}, 31, 4, 346, 16, 0, 0, 51, 6, 0, 0},
        {"WSMDFe", {11}, 47, 47, 453, 17, 32, 0, 143, 21, 11, 28},
        {"WS_MDE", {9}, 1, 0, 14, 1, 0, 0, 2, 0, 0, 0},
        {"InvoiceCareServices1", {2}, 0, 0, 0, 0, 0, 2, 2, 0, 0, 0},
        {"WS_PamCard", {1}, 2, 0, 4, 1, 0, 0, 3, 1, 1, 2},
        {"WSIntegracaoSafeTrace", {1}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"U_AverbacaoSeguroATM", {7}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"U_RoterizacaoVisilogWS", {3}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Names the unit in any failure message below, since the same checks run for each row.
        SCOPED_TRACE(c.unit);
        auto r = registerAlone(c.unit);
        std::vector<size_t> operations;
        for (const InterfaceDef& i : r->unit->interfaces())
            operations.push_back(i.operations.size());
        // Comparing whole vectors checks the number of interfaces and their order as well as the
        // operation counts: WSIntegracaoRavex must give 27, 11, 11 in that sequence.
        EXPECT_EQ(operations, c.operations);
        size_t classes = 0, aliases = 0, fields = 0;
        for (const ClassDef& cls : r->unit->classes()) {
            if (cls.isAlias()) {
                ++aliases;
                // An alias adds no fields of its own. Its fields come through its base, so adding
                // them to the total here would count them twice.
                EXPECT_TRUE(cls.ownFields.empty()) << cls.name;
            } else {
                ++classes;
                fields += cls.ownFields.size();
            }
        }
        EXPECT_EQ(classes, c.classes);
        EXPECT_EQ(aliases, c.aliases);
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(r->unit->arrays().size(), c.arrays);
        EXPECT_EQ(r->unit->enumerations().size(), c.enumerations);
        EXPECT_EQ(r->unit->textTypes().size(), c.textTypes);

        // The operations vector has one element per interface, so its size is also the number of
        // interface entries expected: three for WSIntegracaoRavex, one for the other rows.
        EXPECT_EQ(r->interfaces.size(), c.operations.size());
        const std::vector<TypeEntry> types = r->types.entries();
        EXPECT_EQ(types.size(), c.typeEntries);
        size_t itemNames = 0;
        // Item names are stored per type entry, keyed by field, so the total is the sum over the
        // entries. The six of WSIntegracaoRavex are the six rows for that unit in the
        // ArrayItemNames test.
        for (const TypeEntry& t : types) itemNames += t.propNames.size();
        EXPECT_EQ(itemNames, c.itemNames);
        size_t methods = 0, params = 0;
        // Methods appear on an interface entry only where return or parameter information was
        // registered. An interface may declare operations and still have none here, as WS_MDE does
        // with nine operations and zero methods.
        for (const InterfaceEntry& e : r->interfaces.entries()) {
            methods += e.methods.size();
            for (const MethodInfo& m : e.methods) params += m.params.size();
        }
        EXPECT_EQ(methods, c.methodRegs);
        EXPECT_EQ(params, c.paramRegs);
        // Every declared class, alias, array, enumeration and text type has an entry.
        for (const ClassDef& cls : r->unit->classes())
            EXPECT_TRUE(r->types.entryOf(cls)) << cls.name;
        // Looking up by the declaration itself, not by name, shows that the entry belongs to this
        // unit's own object.
        for (const ArrayDef& a : r->unit->arrays()) EXPECT_TRUE(r->types.entryOf(a)) << a.name;
        for (const EnumDef& e : r->unit->enumerations()) EXPECT_TRUE(r->types.entryOf(e)) << e.name;
    }
}

TEST(ContractUnits, NamespaceEncodingStyleAndSoapActionOfEveryInterface) {
    const std::string tempuri = serviceDefaultNamespace();
    // Has no trailing slash, so the action prefix for the SOAP binding adds one, whereas the rows
    // based on tempuri join the interface or operation name directly.
    const std::string sivira = "http://localhost/sivirafull/Service.asmx";
    struct Case {
        const char* unit;
        const char* interface;
        std::string ns;
        // Compared as exact text, so letter case counts: one row expects UTF-8 where others expect
        // utf-8, and WS_PamCard expects an empty encoding.
        const char* encoding;
        bool document;
        std::string actionPrefix;  // the action is this followed by the operation's name
        // Needed beside actionPrefix because an empty prefix alone would still expect the bare
        // operation name, for example Autenticar, where these bindings must give an empty action.
        bool emptyAction;
    };
    // The two namespaces on localhost without a path differ in their ending: LeitorCarnesWS has a
    // final slash and WSTransacional has none. Namespaces are compared as plain strings, so the
    // slash makes them different.
    const Case cases[] = {
        {"WSIntegracaoRavex", "SiviraFullWebServiceSoap", sivira, "utf-8", true, sivira + "/",
         false},
        {"WSIntegracaoRavex", "SiviraFullWebServiceHttpGet", sivira, "utf-8", false, "", true},
        {"WSIntegracaoRavex", "SiviraFullWebServiceHttpPost", sivira, "utf-8", false, "", true},
        {"WSMDFe", "IMDFe", tempuri, "utf-8", true, tempuri + "IMDFe/", false},
        {"WS_MDE", "ISDM", "urn:U_SDM-ISDM", "utf-8", false, "urn:U_SDM-ISDM#", false},
        {"InvoiceCareServices1", "InvoiceCareServicesSoap", tempuri, "utf-8", true, tempuri, false},
        {"WSIntegracaoSafeTrace", "LeitorCarnesWS", "http://localhost/", "UTF-8", true, "", true},
        {"WS_PamCard", "WSTransacional", "http://localhost", "", true, "", true},
        {"U_AverbacaoSeguroATM", "ATMWebSvrPortType", "urn:ATMWebSvr", "ISO-8859-1", false,
         "urn:ATMWebSvr#", false},
        {"U_RoterizacaoVisilogWS", "VisiLog_Rotas_PRO_WSSoap", tempuri, "utf-8", true, tempuri,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interface);
        auto r = registerAlone(c.unit);
        const InterfaceEntry& e = r->entry(c.interface);
        EXPECT_EQ(e.ns, c.ns);
        EXPECT_EQ(e.encoding, c.encoding);
        EXPECT_EQ(e.document, c.document);
        EXPECT_EQ(e.documentation, "");
        EXPECT_EQ(e.externalName, "");
        // Asks for the action of each operation the interface declares, not just one sample. For
        // ISDM, AS_Execute must give urn:U_SDM-ISDM#AS_Execute.
        for (const OperationDef& o : e.def->operations)
            EXPECT_EQ(e.soapAction(o.name), c.emptyAction ? "" : c.actionPrefix + o.name) << o.name;
    }
}

TEST(ContractUnits, OperationsAsDeclared) {
    auto ravex = registerAlone("WSIntegracaoRavex");
    // These references point into the unit owned by ravex, which therefore has to stay alive until
    // the end of the test.
    const ContractUnit& u = *ravex->unit;
    const InterfaceDef& soap = u.interfaceDef("SiviraFullWebServiceSoap");
    const InterfaceDef& get = u.interfaceDef("SiviraFullWebServiceHttpGet");
    const InterfaceDef& post = u.interfaceDef("SiviraFullWebServiceHttpPost");
    // The result types of the bindings: numbered classes and arrays on SOAP, aliases and the
    // plain arrays on HTTP, travelling under the same XML names.
    const std::pair<const char*, const char*> results[] = {
        {"Autenticar", "Retorno"},
        {"sgrCancelaProgramacao", "sgrCancelaProgramacaoResult"},
        {"sgrRetornaReservasCliente", "sgrRetornaReservasClienteResult"},
        {"RetornarStatusVeiculo", "StatusVeiculo"},
        {"RetornarAnomalias", "ArrayOfAnomalia"},
        {"RetornarNFsEntregues", "ArrayOfNotaEntregue"},
        {"RetornarViagemDevolucao", "ArrayOfRetornoDevolucao"},
    };
    // Works out XML names from the types registered for this unit, which is how two differently
    // named declarations can be shown to have the same name on the wire.
    Serializer s(ravex->types, Style::Document);
    // Each row holds the plain name, and the SOAP side is expected to add a 2. For Autenticar,
    // SOAP returns Retorno2 and HTTP GET returns Retorno, yet both must map to the XML type with
    // local name Retorno.
    for (const auto& [operation, plain] : results) {
        SCOPED_TRACE(operation);
        const OperationDef& onSoap = *soap.operation(operation);
        const OperationDef& onGet = *get.operation(operation);
        EXPECT_EQ(onSoap.resultWord, std::string(plain) + "2");
        EXPECT_EQ(onGet.resultWord, plain);
        EXPECT_EQ(s.xmlType(*onSoap.result), s.xmlType(*onGet.result));
        EXPECT_EQ(s.xmlType(*onGet.result).local, plain);
    }
    // An operation without a return value has an empty result, so code that reads a result must
    // test it first.
    EXPECT_FALSE(soap.operation("GravarLog")->result);
    // The HTTP bindings declare 11 of the SOAP binding's operations with the same parameter
    // names, every parameter text; GET and POST alike.
    for (size_t i = 0; i < get.operations.size(); ++i) {
        // GET and POST operations are paired by position, so both interfaces must declare them in
        // the same order. The SOAP operation is looked up by name because that binding has 27
        // operations and its positions differ.
        const OperationDef& g = get.operations[i];
        const OperationDef& p = post.operations[i];
        const OperationDef* onSoap = soap.operation(g.name);
        // Has to be an ASSERT: the pointer is dereferenced on the lines below, and a missing
        // operation would otherwise crash the test program instead of failing the test.
        ASSERT_TRUE(onSoap) << g.name;
        EXPECT_EQ(p.name, g.name);
        // Also an ASSERT, since the loop below uses one index for both parameter lists and a
        // shorter SOAP list would be read past its end.
        ASSERT_EQ(g.params.size(), onSoap->params.size()) << g.name;
        for (size_t k = 0; k < g.params.size(); ++k) {
            EXPECT_EQ(g.params[k].name, onSoap->params[k].name) << g.name;
            EXPECT_EQ(g.params[k].typeWord, "string") << g.name;
            EXPECT_EQ(p.params[k].typeWord, "string") << g.name;
        }
        EXPECT_EQ(p.resultWord, g.resultWord);
    }
    for (const OperationDef& o : soap.operations) {
        // Guards the two fixed indexes below. The SOAP operations start with the credentials in
        // this order, so a parameter inserted in front of them breaks the test.
        ASSERT_GE(o.params.size(), 2u) << o.name;
        EXPECT_EQ(o.params[0].name, "Login");
        EXPECT_EQ(o.params[1].name, "Senha");
    }
    // Two separate operations share one signature: the same result type and the same parameter
    // types in sequence. Only the types are compared, so their parameter names may differ.
    const OperationDef& importar = *soap.operation("sgrImportarProgramacao");
    const OperationDef& adicionar = *soap.operation("sgrAdicionarProgramacao");
    EXPECT_EQ(importar.resultWord, adicionar.resultWord);
    ASSERT_EQ(importar.params.size(), adicionar.params.size());
    for (size_t k = 0; k < importar.params.size(); ++k)
        EXPECT_EQ(importar.params[k].typeWord, adicionar.params[k].typeWord);

    // The var and out parameters of ISDM, and the named text results of InvoiceCare.
    auto mde = registerAlone("WS_MDE");
    // A parameter's direction is part of the contract: Var travels both ways and Out only comes
    // back. One operation can mix them, as AS_ApplyUpdates does with OwnerData and ErrorCount.
    const InterfaceDef& sdm = mde->unit->interfaceDef("ISDM");
    EXPECT_EQ(sdm.operation("AS_ApplyUpdates")->param("OwnerData")->direction, Direction::Var);
    EXPECT_EQ(sdm.operation("AS_ApplyUpdates")->param("ErrorCount")->direction, Direction::Out);
    EXPECT_EQ(sdm.operation("AS_GetRecords")->param("RecsOut")->direction, Direction::Out);
    EXPECT_FALSE(sdm.operation("AS_Execute")->result);
    EXPECT_EQ(sdm.operation("XmlArmazenado")->result->kind, Kind::Byte);
    // Compares addresses: the result must refer to the unit's own array declaration, and a second
    // declaration with equal content would fail.
    EXPECT_EQ(sdm.operation("ConsultaNotasDestinadas")->result->array,
              &mde->unit->arrayDef("NFeStructArray"));

    auto ic = registerAlone("InvoiceCareServices1");
    Serializer icTypes(ic->types, Style::Document);
    const InterfaceDef& care = ic->unit->interfaceDef("InvoiceCareServicesSoap");
    for (const char* op : {"ObterDadosNFe", "ObterListagemNFe"}) {
        // The result is a plain string in kind but carries a named text type, so its XML type is
        // the operation name plus Result, for example ObterDadosNFeResult, and not the built-in
        // string type.
        const OperationDef& o = *care.operation(op);
        EXPECT_EQ(o.result->kind, Kind::String);
        EXPECT_EQ(icTypes.xmlType(*o.result),
                  (net::soap::QName{serviceDefaultNamespace(), std::string(op) + "Result"}));
        // Checks the opposite direction: looking up the namespace and local name must lead back to
        // the same text type object that the operation's result points to.
        EXPECT_EQ(ic->types.find(serviceDefaultNamespace(), std::string(op) + "Result")->type,
                  o.result->textType);
    }

    auto atm = registerAlone("U_AverbacaoSeguroATM");
    const OperationDef& averba =
        *atm->unit->interfaceDef("ATMWebSvrPortType").operation("averbaATM");
    // Stops the test on a wrong count, so front() and back() below are never called on an empty
    // list. The first and last names together with the count catch a parameter lost at either end.
    ASSERT_EQ(averba.params.size(), 49u);
    EXPECT_EQ(averba.params.front().name, "usuario");
    EXPECT_EQ(averba.params.back().name, "TipoDeViagem");
    for (const ParamDef& p : averba.params) EXPECT_EQ(p.type.kind, Kind::String) << p.name;
}

// The return and parameter information of the manifest and PamCard operations, as one table.
TEST(ContractUnits, RegisteredReturnAndParameterInformation) {
    // Turns a CLR namespace name into its data contract namespace, so the tables below can name
    // just the part that varies.
    const auto dc = [](const char* clr) { return dataContractNamespace(clr); };
    const std::string enums = dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores");
    const std::string ws = dc("SGT.WebService");
    const std::string mdfe = dc("Dominio.ObjetosDeValor.WebService.MDFe");
    // An empty name stands for the return element, whose real name depends on the operation and is
    // filled in during the comparison. An empty item means that no array item name is registered.
    struct Param {
        const char* name;
        std::string ns;
        const char* flags;
        const char* item = "";
    };
    struct Method {
        const char* operation;
        // Flags are written in the text form flagLetters produces, so the string has to match
        // exactly, including the space between letters.
        const char* returnFlags;
        std::vector<Param> params;  // the return element last
    };
    // Expected information for operations whose only parameter is tipoDocumentoRetorno: the
    // parameter carries the enumeration namespace and no flags, the return element the web service
    // namespace and the flag n.
    const auto buscar = [&](const char* op) {
        return Method{op, "o n", {{"tipoDocumentoRetorno", enums, ""}, {"", ws, "n"}}};
    };
    // The same for operations that take only chaveCTe. This parameter has no namespace registered
    // but does carry the flag n, the reverse of tipoDocumentoRetorno above.
    const auto chave = [&](const char* op) {
        return Method{op, "o n", {{"chaveCTe", "", "n"}, {"", ws, "n"}}};
    };
    // Rows are matched to the registered methods by index, so they must stay in registration
    // order. Their parameter lists add up to the 28 registrations counted for WSMDFe in the
    // earlier test.
    const std::vector<Method> manifest = {
        buscar("BuscarMDFes"),
        buscar("BuscarMDFesPorCarga"),
        {"BuscarMDFesPorPeriodo",
         "o n",
         {{"dataInicial", "", "n"},
          {"dataFinal", "", "n"},
          {"tipoDocumentoRetorno", enums, ""},
          {"", ws, "n"}}},
        buscar("BuscarMDFePorProtocolo"),
        chave("SolicitarEncerramentoMDFePorChaveCTe"),
        {"EnviarArquivoXMLMDFe", "o n", {{"arquivo", messageNamespace(), ""}, {"", ws, "n"}}},
        chave("ConsultaStatusMDFePorChaveCTe"),
        {"SolicitarEmissaoMDFe", "o n", {{"mdfeManual", mdfe, "n"}, {"", ws, "n"}}},
        buscar("BuscarMDFesPorMDFeManual"),
        {"EnviarMDFeAquaviario", "o n", {{"mdfeAquaviario", mdfe, "n"}, {"", ws, "n"}}},
        {"AtualizarSituacaoMDFeAquaviario",
         "o n",
         {{"chaveMDFe", "", "n"},
          {"statusMDFe", dc("Dominio.Enumeradores"), ""},
          {"protocolo", "", "n"},
          {"mensagemRetornoSefaz", "", "n"},
          {"motivo", "", "n"},
          {"", ws, "n"}}},
    };
    // The return element here has an item name, fields, and no namespace. It is the only row in
    // either table that sets item.
    const std::vector<Method> pamcard = {
        {"execute", "o q", {{"arg0", "", "q"}, {"", "", "q", "fields"}}},
    };
    // Holds pointers to the two vectors instead of copies, so both must outlive this array.
    const std::pair<const char*, const std::vector<Method>*> units[] = {{"WSMDFe", &manifest},
                                                                        {"WS_PamCard", &pamcard}};
    for (const auto& [unit, methods] : units) {
        SCOPED_TRACE(unit);
        auto r = registerAlone(unit);
        // Both units declare a single interface, so the first entry is the one wanted. It is
        // copied, which keeps it valid whatever happens to the list that entries() gave.
        const InterfaceEntry e = r->interfaces.entries().front();
        ASSERT_EQ(e.methods.size(), methods->size());
        for (size_t i = 0; i < methods->size(); ++i) {
            const Method& want = (*methods)[i];
            const MethodInfo& got = e.methods[i];
            SCOPED_TRACE(want.operation);
            EXPECT_EQ(got.name, want.operation);
            EXPECT_EQ(got.externalName, "");
            // The unit is a const char*, so it is turned into a std::string to compare the text
            // and not the pointers. WS_PamCard names its return element return; WSMDFe uses the
            // operation name plus Result, such as BuscarMDFesResult.
            const std::string returnName = std::string(unit) == std::string("WS_PamCard")
                                               ? std::string("return")
                                               : std::string(want.operation) + "Result";
            EXPECT_EQ(got.returnName, returnName);
            EXPECT_EQ(flagLetters(got.returnFlags), want.returnFlags);
            // The return element is registered as a parameter too, so an operation with one
            // argument has two entries here.
            ASSERT_EQ(got.params.size(), want.params.size());
            for (size_t k = 0; k < want.params.size(); ++k) {
                const Param& p = want.params[k];
                // Puts the return name in place of the empty marker, so the last row of a list is
                // checked in the same way as the real parameters.
                const std::string name = *p.name ? std::string(p.name) : returnName;
                EXPECT_EQ(got.params[k].name, name);
                EXPECT_EQ(got.params[k].externalName, "") << name;
                EXPECT_EQ(got.params[k].ns, p.ns) << name;
                EXPECT_EQ(got.params[k].itemName, p.item) << name;
                EXPECT_EQ(flagLetters(got.params[k].flags), p.flags) << name;
            }
        }
    }
    // Nothing is registered for the other units' operations.
    for (const char* unit :
         {"WSIntegracaoRavex", "WS_MDE", "InvoiceCareServices1", "WSIntegracaoSafeTrace",
          "U_AverbacaoSeguroATM", "U_RoterizacaoVisilogWS"}) {
        auto r = registerAlone(unit);
        for (const InterfaceEntry& e : r->interfaces.entries())
            EXPECT_TRUE(e.methods.empty()) << e.def->name;
    }
}

// A class or type is registered under its name, with its XML name as external name where the
// two differ; a class and its alias are one XML type in one namespace.
TEST(ContractUnits, RegisteredAndExternalNames) {
    const auto dc = [](const char* clr) { return dataContractNamespace(clr); };
    const std::string sivira = "http://localhost/sivirafull/Service.asmx";
    struct Case {
        const char* unit;
        const char* type;
        const char* registered;
        // Empty when the XML name equals the registered name. Retorno2 has the external name
        // Retorno, while Retorno itself has none.
        const char* external;
        std::string ns;
    };
    // Empresa to Empresa4 are four registered names for the XML name Empresa, spread over two
    // namespaces. The namespace column is what tells the pairs apart: Empresa and Empresa3 share
    // one, Empresa2 and Empresa4 the other.
    const Case cases[] = {
        {"WSIntegracaoRavex", "Retorno2", "Retorno2", "Retorno", sivira},
        {"WSIntegracaoRavex", "Retorno", "Retorno", "", sivira},
        {"WSIntegracaoRavex", "ReturnDataset", "ReturnDataset", "", sivira},
        {"WSIntegracaoRavex", "ReturnDataset2", "ReturnDataset2", "ReturnDataset", sivira},
        {"WSIntegracaoRavex", "ArrayOfAnomalia2", "ArrayOfAnomalia2", "ArrayOfAnomalia", sivira},
        {"WSIntegracaoRavex", "ArrayOfAnomalia", "ArrayOfAnomalia", "", sivira},
        {"WSIntegracaoRavex", "Viagem", "Viagem", "", sivira},
        {"WSMDFe", "Empresa3", "Empresa3", "Empresa", dc("Dominio.ObjetosDeValor")},
        {"WSMDFe", "Empresa", "Empresa", "", dc("Dominio.ObjetosDeValor")},
        {"WSMDFe", "Empresa4", "Empresa4", "Empresa",
         dc("Dominio.ObjetosDeValor.Embarcador.Pessoas")},
        {"WSMDFe", "Empresa2", "Empresa2", "Empresa",
         dc("Dominio.ObjetosDeValor.Embarcador.Pessoas")},
        {"WSMDFe", "Veiculo2", "Veiculo2", "Veiculo",
         dc("Dominio.ObjetosDeValor.Embarcador.Frota")},
        {"WSMDFe", "ArrayOfstring", "ArrayOfstring", "", serializationArraysNamespace()},
        {"WSMDFe", "ArrayOfint", "ArrayOfint", "", serializationArraysNamespace()},
        {"WSMDFe", "StreamBody", "StreamBody", "", messageNamespace()},
        {"WSMDFe", "OrgaoEmissorRG", "OrgaoEmissorRG", "", dc("Dominio.ObjetosDeValor.Enumerador")},
        {"WSMDFe", "StatusMDFe", "StatusMDFe", "", dc("Dominio.Enumeradores")},
        {"WS_MDE", "NFeStruct", "NFeStruct", "", "urn:U_SDM"},
        {"WS_MDE", "NFeStructArray", "NFeStructArray", "", "urn:U_SDM"},
        {"InvoiceCareServices1", "ObterDadosNFeResult", "ObterDadosNFeResult", "",
         serviceDefaultNamespace()},
        {"WS_PamCard", "requestTO", "requestTO", "", "http://localhost"},
        {"WS_PamCard", "fieldTO", "fieldTO", "", "http://localhost"},
        {"WS_PamCard", "responseTO", "responseTO", "", "http://localhost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.type);
        auto r = registerAlone(c.unit);
        std::optional<TypeEntry> found;
        // Matches on the declared type's name and not on registeredName, because registeredName is
        // one of the values being checked.
        for (const TypeEntry& e : r->types.entries())
            if (e.type->name == c.type) found = e;
        // Stops here if the type has no entry, since the optional is dereferenced below.
        ASSERT_TRUE(found);
        EXPECT_EQ(found->registeredName, c.registered);
        EXPECT_EQ(found->externalName, c.external);
        EXPECT_EQ(found->ns, c.ns);
        EXPECT_FALSE(found->scalar);
    }
    // The rule over every entry of every unit.
    for (const UnidadeContrato& u : UnidadesContratos()) {
        auto r = registerAlone(u.nome);
        Serializer s(r->types, Style::Document);
        for (const TypeEntry& e : r->types.entries()) {
            EXPECT_EQ(e.registeredName, e.type->name) << u.nome;
            // An external name is stored only when it differs, so no entry may repeat its
            // registered name there. An empty string satisfies this check.
            EXPECT_NE(e.externalName, e.registeredName) << u.nome;
        }
        for (const ClassDef& cls : r->unit->classes()) {
            if (cls.isAlias()) {
                // An alias must give the same namespace and local name as its base, so a peer
                // cannot tell which of the two was serialized.
                EXPECT_EQ(s.classXmlType(cls), s.classXmlType(*cls.base)) << cls.name;
            }
        }
    }
}

// The array item names, each on its class's entry.
TEST(ContractUnits, ArrayItemNames) {
    struct Case {
        const char* unit;
        const char* cls;
        const char* field;
        // The XML name of one element inside the array, as opposed to field, which names the array
        // itself. Veiculo2 has the field Reboques, whose elements are each named Veiculo.
        const char* item;
    };
    const Case cases[] = {
        {"WSIntegracaoRavex", "sgrRetornaReservasCliente", "Table", "Table1"},
        {"WSIntegracaoRavex", "programacao", "destinatarios", "DestinatarioProgramacao"},
        {"WSIntegracaoRavex", "Anomalia", "ItensDevolvidos", "ItemAnomalia"},
        {"WSIntegracaoRavex", "RetornoDevolucao", "ItensDevolvidos", "ItemDevolucao"},
        {"WSIntegracaoRavex", "RoteiroViagem", "Coordenadas", "CoordenadaRoteiro"},
        {"WSIntegracaoRavex", "ViagemPlanejada", "Entregas", "EntregaPlanejada"},
        {"WSMDFe", "PaginacaoOfMDFeUBGeyIFJ2", "Itens", "MDFe"},
        {"WSMDFe", "MDFe2", "ChavesDeCTe", "string"},
        {"WSMDFe", "MDFe2", "ProtocolosDeCTe", "int"},
        {"WSMDFe", "Veiculo2", "Reboques", "Veiculo"},
        {"WSMDFe", "MDFeManual2", "ProtocolosDasCargas", "int"},
        {"WSMDFe", "GrupoPessoa2", "TiposOperacaoes", "TipoOperacao"},
        {"WSMDFe", "TipoOperacao2", "CNPJsDestinatariosNaoAutorizados", "string"},
        {"WS_PamCard", "requestTO", "fields", "fields"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + "." + c.field);
        auto r = registerAlone(c.unit);
        const ClassDef& cls = r->unit->classDef(c.cls);
        // Makes sure the field is really declared on the class, so that an item name registered
        // for a misspelt field does not pass.
        EXPECT_GE(cls.indexOf(c.field), 0);
        EXPECT_EQ(r->types.entryOf(cls)->arrayItemName(c.field), c.item);
        // Never on the alias.
        for (const ClassDef& other : r->unit->classes()) {
            // Finds the aliases of this class by the address of their base. Item names belong on
            // the class's own entry, and an alias entry must hold none.
            if (other.base == &cls) {
                EXPECT_TRUE(r->types.entryOf(other)->propNames.empty());
            }
        }
    }
}

// Classes that share an XML name stay distinct: each field holds the one its schema names.
TEST(ContractUnits, FieldsOfClassesSharingAnXmlName) {
    struct Case {
        const char* unit;
        const char* cls;
        const char* field;
        const char* holds;
    };
    // In the first two rows both classes have a field called ReturnDataset, but one holds
    // ReturnDataset and the other ReturnDataset2, which share an XML name. Swapping them would not
    // show in the XML type name, only in the class.
    const Case cases[] = {
        {"WSIntegracaoRavex", "sgrAdicionarProgramacaoResult", "ReturnDataset", "ReturnDataset"},
        {"WSIntegracaoRavex", "sgrEditarProgramacaoResult", "ReturnDataset", "ReturnDataset2"},
        {"WSMDFe", "MDFeAquaviario2", "TransportadoraEmitente", "Empresa3"},
        {"WSMDFe", "MDFe2", "TransportadoraEmitente", "Empresa4"},
        {"WSMDFe", "Proprietario2", "TransportadorTerceiro", "Empresa4"},
        {"WSMDFe", "Porto2", "Empresa", "Empresa4"},
        {"WSMDFe", "Motorista2", "Transportador", "Empresa4"},
        {"WSMDFe", "Veiculo2", "Transportador", "Empresa4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + "." + c.field);
        auto r = registerAlone(c.unit);
        const ClassDef& cls = r->unit->classDef(c.cls);
        const int i = cls.indexOf(c.field);
        // A missing field gives -1, which the cast to size_t below would turn into a huge index,
        // so the test has to stop here.
        ASSERT_GE(i, 0);
        // The class is compared by address, because a comparison of XML names could not tell
        // Empresa3 and Empresa4 apart by local name.
        EXPECT_EQ(cls.fields()[static_cast<size_t>(i)].type.cls, &r->unit->classDef(c.holds));
    }
    auto mdfe = registerAlone("WSMDFe");
    Serializer s(mdfe->types, Style::Document);
    const net::soap::QName e3 = s.classXmlType(mdfe->unit->classDef("Empresa3"));
    const net::soap::QName e4 = s.classXmlType(mdfe->unit->classDef("Empresa4"));
    EXPECT_EQ(e3.local, "Empresa");
    EXPECT_EQ(e4.local, "Empresa");
    EXPECT_NE(e3.ns, e4.ns);
    // Empresa2 has the same XML name and namespace, yet the lookup must give Empresa4, the class
    // that the fields above hold.
    EXPECT_EQ(mdfe->types.find(e4.ns, "Empresa")->type, &mdfe->unit->classDef("Empresa4"));
}

// Names peers rely on stay as spelt.
TEST(ContractUnits, NamesAsSpelt) {
    // The spellings are part of the wire format, odd ones included. Correcting Orderm, for
    // instance, would change the element name that is sent and expected.
    const std::pair<const char*, const char*> fields[] = {
        {"CoordenadaRoteiro", "Orderm"},
        {"ItemDevolucao", "CubagemDevolida"},
        {"Table1", "NRCONTROLEPROGRAMACAO6"},
    };
    auto ravex = registerAlone("WSIntegracaoRavex");
    for (const auto& [cls, field] : fields)
        EXPECT_GE(ravex->unit->classDef(cls).indexOf(field), 0) << cls << "." << field;
    const ClassDef& table1 = ravex->unit->classDef("Table1");
    // The numbering skips 5: indexOf gives -1 for it, and the field ending in 6 stands directly
    // after the one ending in 4. Filling the gap or renumbering would break the contract.
    EXPECT_EQ(table1.indexOf("NRCONTROLEPROGRAMACAO5"), -1);
    EXPECT_EQ(table1.indexOf("NRCONTROLEPROGRAMACAO6"),
              table1.indexOf("NRCONTROLEPROGRAMACAO4") + 1);

    auto mdfe = registerAlone("WSMDFe");
    const std::pair<const char*, const char*> mdfeFields[] = {
        {"GrupoPessoa2", "TiposOperacaoes"},
        {"Pessoa2", "ExigirNumeroNumeroReferenciaCliente"},
        {"PaginacaoOfMDFeUBGeyIFJ2", "NumeroTotalDeRegistro"},
    };
    for (const auto& [cls, field] : mdfeFields)
        EXPECT_GE(mdfe->unit->classDef(cls).indexOf(field), 0) << cls << "." << field;
    // Enumeration members travel as text, so capitals and accents count. The accented names also
    // need this source and the declarations to be stored in the same character encoding.
    const std::pair<const char*, const char*> members[] = {
        {"TipoPropostaMultimodal", "TAkePayCabotagem"},
        {"TipoContaBanco", "Poupança"},
        {"TipoEmbarcacao", "LançamentoDeLinhas"},
        {"ParametroRateioFormula", "porNotaFiscal"},
    };
    for (const auto& [enumeration, member] : members)
        EXPECT_TRUE(mdfe->unit->enumDef(enumeration).has(member)) << member;
}

// A host setting shows in the namespace of its service; without one the unit registers with
// the host localhost.
TEST(ContractUnits, HostSettingsOfTheServicesOwnNamespaces) {
    const std::map<std::string, std::string> settings = {
        {"sivirafull_host", "https://sivira.example"},
        {"safetrace_host", "safetrace.example/"},
        {"pamcard_host", " pamcard.example "},
    };
    // Answers only for the section contratos and gives an empty string for another section or an
    // unknown key, which the units treat as not set. It captures settings by reference, so it must
    // not outlive this test.
    const LeituraConfiguracao reader = [&](const std::string& section, const std::string& key) {
        if (section != "contratos") return std::string();
        const auto it = settings.find(key);
        return it == settings.end() ? std::string() : it->second;
    };
    struct Case {
        const char* unit;
        const char* interface;
        const char* withSetting;
        const char* without;
    };
    const Case cases[] = {
        {"WSIntegracaoRavex", "SiviraFullWebServiceSoap",
         "https://sivira.example/sivirafull/Service.asmx",
         "http://localhost/sivirafull/Service.asmx"},
        {"WSIntegracaoRavex", "SiviraFullWebServiceHttpPost",
         "https://sivira.example/sivirafull/Service.asmx",
         "http://localhost/sivirafull/Service.asmx"},
        {"WSIntegracaoSafeTrace", "LeitorCarnesWS", "http://safetrace.example/",
         "http://localhost/"},
        {"WS_PamCard", "WSTransacional", "http://pamcard.example", "http://localhost"},
    };
    // Returns only blanks for any key, which must count as no setting and fall back to localhost.
    const LeituraConfiguracao blank = [](const std::string&, const std::string&) {
        return std::string("  ");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interface);
        // Each case runs with settings, with no reader and with the blank one. The last two must
        // agree, so a missing and a blank setting have the same effect.
        EXPECT_EQ(registerAlone(c.unit, reader)->entry(c.interface).ns, c.withSetting);
        EXPECT_EQ(registerAlone(c.unit)->entry(c.interface).ns, c.without);
        EXPECT_EQ(registerAlone(c.unit, blank)->entry(c.interface).ns, c.without);
    }
    auto ravex = registerAlone("WSIntegracaoRavex", reader);
    // The host reaches beyond the interface's namespace: the SOAP action is built on it, and the
    // entries of the unit's types carry it too. If only one of them followed the setting, the
    // messages would mix two hosts.
    EXPECT_EQ(ravex->entry("SiviraFullWebServiceSoap").soapAction("Autenticar"),
              "https://sivira.example/sivirafull/Service.asmx/Autenticar");
    EXPECT_EQ(ravex->types.entryOf(ravex->unit->classDef("Viagem"))->ns,
              "https://sivira.example/sivirafull/Service.asmx");
    auto pamcard = registerAlone("WS_PamCard", reader);
    EXPECT_EQ(pamcard->types.entryOf(pamcard->unit->classDef("requestTO"))->ns,
              "http://pamcard.example");

    // The host lookup on its own: an empty reader gives localhost, a padded value comes back
    // trimmed, and a key the reader does not know gives localhost again.
    EXPECT_EQ(HostServicoContratos({}, "pamcard_host"), "localhost");
    EXPECT_EQ(HostServicoContratos(reader, "pamcard_host"), "pamcard.example");
    EXPECT_EQ(HostServicoContratos(reader, "outro_host"), "localhost");
}

// Every entry of both registries as text, in the order registered.
std::string listing() {
    // Writes names, namespaces and flags but no addresses, so two listings are equal when the
    // registered content is, even if the entries were created again in between.
    std::ostringstream out;
    for (const InterfaceEntry& e : InvRegistry().entries()) {
        out << e.def->unit->name() << " " << e.def->name << " " << e.ns << " " << e.encoding << " "
            << e.soapActionPattern << " " << e.document << "\n";
        for (const MethodInfo& m : e.methods) {
            // Flags go out in their stored form, not through flagLetters, which is enough here
            // because listings are only compared with each other.
            out << "  " << m.name << " " << m.returnName << " " << m.returnFlags << "\n";
            for (const ParamInfo& p : m.params)
                out << "    " << p.name << " " << p.ns << " " << p.itemName << " " << p.flags
                    << "\n";
        }
    }
    for (const TypeEntry& t : RemTypeRegistry().entries()) {
        out << t.type->unit->name() << " " << t.registeredName << " " << t.externalName << " "
            << t.ns << "\n";
        // Item names are part of the listing, so one lost or added on a repeated registration
        // shows up as a difference.
        for (const auto& [in, ex] : t.propNames) out << "  " << in << " " << ex << "\n";
    }
    return out.str();
}

TEST(ContractRegistration, ASecondRegistrationOrReleaseAndRegisterAgainChangesNothing) {
    // This test works on the registries shared by the whole program, unlike the ones above. They
    // are left registered at the end, so a later test in the same run cannot assume they are
    // empty.
    RegistraContratos();
    const std::string first = listing();
    // Registers again without a release in between. Entries added twice would make the listing
    // longer, and a different order would change it as well.
    RegistraContratos();
    EXPECT_EQ(listing(), first);
    // Releasing first tests the other path: the registries are filled anew and must end up with
    // the same content in the same sequence.
    LiberaContratos();
    RegistraContratos();
    EXPECT_EQ(listing(), first);
    // The module's registries hold the kept declarations of every unit of the list.
    for (const UnidadeContrato& u : UnidadesContratos())
        for (const InterfaceDef& i : UnidadeContratos(u.nome).interfaces())
            EXPECT_TRUE(InvRegistry().find(i)) << i.name;
    // Asking twice must give one and the same object, not a freshly built unit as monta() does, so
    // references taken from it earlier still name the same declarations.
    EXPECT_EQ(&UnidadeContratos("WSMDFe"), &UnidadeContratos("WSMDFe"));
    EXPECT_THROW(UnidadeContratos("WSDesconhecida"), std::out_of_range);
}

}  // namespace
}  // namespace zempo
