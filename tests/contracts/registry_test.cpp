// The registries' operations and look-up rules, the contract tables' notation (flags, extended
// information, type words) and the namespaces by kind.
#include <gtest/gtest.h>

#include <functional>

#include "contracts/namespaces.h"
#include "tests/contracts/support/fixture.h"
#include "tests/contracts/support/xmltree.h"

namespace zempo {
namespace {

using namespace contracts;
using test::ContractFixture;

// Checks the contract notation and the registries by small examples of input and answer. Each unit
// built here is declared from tables, closed with finish(), and only then are its definitions
// handed to a registry. Definitions are compared by address, so two classes with the same name in
// different units stay distinct. The type registry is asked by class or by namespace and XML name,
// the invokable registry by interface; both keep the first registration when a later one claims
// the same key.
TEST(ContractNotation, FlagLettersAndExtendedInformation) {
    EXPECT_EQ(parseFlags(""), 0u);
    EXPECT_EQ(parseFlags("o n"), flag::optional | flag::nillable);
    EXPECT_EQ(parseFlags("o u n q"),
              flag::optional | flag::unbounded | flag::nillable | flag::unqualified);
    EXPECT_EQ(parseFlags("a t r"), flag::attribute | flag::text | flag::ref);
    // Letters come back in the fixed order o, u, n, q, whatever order they were read in. The input
    // also has no blanks, so blanks between letters are optional.
    EXPECT_EQ(flagLetters(parseFlags("nuqo")), "o u n q");
    // One unknown letter refuses the whole text, even after a valid one.
    EXPECT_THROW(parseFlags("o x"), std::invalid_argument);

    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(parseExtendedInfo(""), Pairs{});
    EXPECT_EQ(parseExtendedInfo(R"([ReturnName="BuscarMDFesResult"])"),
              (Pairs{{"ReturnName", "BuscarMDFesResult"}}));
    // The result is a vector, so pairs must come back in the order they were written.
    EXPECT_EQ(parseExtendedInfo(R"([Namespace="http://x/y", ArrayItemName="string"])"),
              (Pairs{{"Namespace", "http://x/y"}, {"ArrayItemName", "string"}}));
    // Each text breaks one rule: no brackets, a name without a value, a value without quotes, two
    // pairs without a comma, an empty name, and a quote that is not closed.
    for (const char* bad : {"ReturnName=\"x\"", "[ReturnName]", "[ReturnName=x]",
                            "[ReturnName=\"x\" Namespace=\"y\"]", "[=\"x\"]", "[A=\"x]"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(parseExtendedInfo(bad), std::invalid_argument);
    }
}

TEST(ContractNotation, NamespacesByKind) {
    EXPECT_EQ(serviceDefaultNamespace(), "http://tempuri.org/");
    EXPECT_EQ(dataContractNamespace("Dominio.ObjetosDeValor.WebService.Carga"),
              "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga");
    EXPECT_EQ(serializationArraysNamespace(),
              "http://schemas.microsoft.com/2003/10/Serialization/Arrays");
    EXPECT_EQ(messageNamespace(), "http://schemas.microsoft.com/Message");
    // A urn is passed through unchanged; text with another scheme throws.
    EXPECT_EQ(urnNamespace("urn:U_SDM-ISDMCep"), "urn:U_SDM-ISDMCep");
    EXPECT_THROW(urnNamespace("http://x"), std::invalid_argument);
    EXPECT_EQ(serviceOwnNamespace("www.example.com", "/ws/"), "http://www.example.com/ws/");
    // A scheme already present is kept, and an empty path adds nothing.
    EXPECT_EQ(serviceOwnNamespace("https://ws.example.com/", ""), "https://ws.example.com/");
    // A blank host is refused even when the path is usable.
    EXPECT_THROW(serviceOwnNamespace(" ", "ws"), std::invalid_argument);
    // The placeholder stays in the pattern here; the interface's entry fills it in when asked for
    // an operation's action. This form puts the contract name before the operation, the asmx one
    // does not.
    EXPECT_EQ(wcfSoapActionPattern("http://tempuri.org/", "IMDFe"),
              "http://tempuri.org/IMDFe/%operationName%");
    EXPECT_EQ(asmxSoapActionPattern("http://tempuri.org/"), "http://tempuri.org/%operationName%");
}

// Veiculo2 names itself, Pessoa2 and TipoVeiculo before the last two are declared, so the order of
// declarations must not matter. The fields are inspected only after finish(), when every name is
// known.
TEST(ContractUnitDeclaration, ResolvesTypeWordsIncludingLaterDeclarations) {
    ContractUnit u("U");
    u.addClass("Veiculo2", {{"Reboques", "array of Veiculo2", "o n"},
                            {"Dono", "Pessoa2", "o n"},
                            {"Chaves", "array of string", "o n"},
                            {"Arquivo", "array of byte", "o"},
                            {"Tipo", "TipoVeiculo", "o"}});
    u.addClass("Pessoa2", {{"Nome", "widestring"}});
    u.addEnumeration("TipoVeiculo", {"Tracao", "Reboque"});
    u.addArray("ArrayOfstring", "string");
    u.finish();
    const std::vector<FieldDef>& f = u.classDef("Veiculo2").fields();
    EXPECT_EQ(f[0].type.kind, Kind::Array);
    // The element type points at the class definition itself, not a copy, which is what lets a
    // class hold an array of its own type.
    EXPECT_EQ(f[0].type.array->element.cls, &u.classDef("Veiculo2"));
    EXPECT_EQ(f[1].type.cls, &u.classDef("Pessoa2"));
    // A field's array of string is the unit's array type of string.
    EXPECT_EQ(f[2].type.array, &u.arrayDef("ArrayOfstring"));
    // An array of byte is the exception among the array words: it becomes a byte stream, with no
    // array type behind it.
    EXPECT_EQ(f[3].type.kind, Kind::ByteStream);
    EXPECT_EQ(f[4].type.enumeration, &u.enumDef("TipoVeiculo"));
    EXPECT_EQ(typeWord(f[0].type), "array of Veiculo2");
}

TEST(ContractUnitDeclaration, RefusesTablesThatNameNothing) {
    // Each case pairs a label with a function that makes one faulty declaration, so the label can
    // be traced when a case fails.
    const std::pair<const char*, std::function<void(ContractUnit&)>> cases[] = {
        {"unknown type word",
         [](ContractUnit& u) {
             u.addClass("A", {{"x", "Inexistente"}});
         }},
        {"unknown item type",
         [](ContractUnit& u) {
             // The word after "array of" has to name a known type just as a plain field type does.
             u.addClass("A", {{"x", "array of Nada"}});
         }},
        {"alias of no class", [](ContractUnit& u) { u.addAlias("A", "A2"); }},
        {"name declared twice",
         [](ContractUnit& u) {
             // Classes and enumerations share one set of names within a unit, so a different kind
             // does not make the second A acceptable.
             u.addClass("A", {});
             u.addEnumeration("A", {"x"});
         }},
        {"field declared twice",
         [](ContractUnit& u) {
             u.addClass("A", {{"x", "string"}, {"x", "integer"}});
         }},
        {"unknown flag letter",
         [](ContractUnit& u) {
             u.addClass("A", {{"x", "string", "o z"}});
         }},
        {"object as attribute",
         [](ContractUnit& u) {
             // An XML attribute can carry only text, so a field that holds an object cannot be
             // one.
             u.addClass("A", {{"x", "A", "a"}});
         }},
        {"unbounded scalar",
         [](ContractUnit& u) {
             // The u flag repeats the field's element once per array item, which has no meaning
             // for a single string.
             u.addClass("A", {{"x", "string", "u"}});
         }},
        {"operation result",
         [](ContractUnit& u) {
             // The parameter's type is valid, so the refusal must come from the unknown result
             // type.
             u.addInterface("I", "{}", {{"Op", {{"p", "string"}}, "Nada"}});
         }},
    };
    for (const auto& [what, declare] : cases) {
        SCOPED_TRACE(what);
        ContractUnit u("U");
        // The refusal may come from the declaration or from finish(), so both calls are inside.
        // Expecting std::logic_error also covers std::invalid_argument, which derives from it and
        // is what a bad flag letter throws.
        EXPECT_THROW(
            {
                declare(u);
                u.finish();
            },
            std::logic_error);
    }
}

// Adds a second unit with its own Pessoa2, a different definition under the same name as the one
// in the shared fixture. It is finished in the constructor, before a test can register its class.
// GoogleTest builds the fixture object anew for each test.
class RemotableTypeRegistryTest : public ::testing::Test {
protected:
    RemotableTypeRegistryTest() {
        other.addClass("Pessoa2", {{"Apelido", "string", "o"}});
        other.finish();
    }
    ContractFixture f;
    ContractUnit other{"Outra"};
};

TEST_F(RemotableTypeRegistryTest, TheEarliestRegistrationWinsOnNamespaceAndXmlName) {
    // A second unit registers its own Pessoa2 as the same XML type.
    f.types.RegisterXSClass(other.classDef("Pessoa2"), f.pessoasNs, "Pessoa2", "Pessoa");
    std::optional<TypeEntry> found = f.types.find(f.pessoasNs, "Pessoa");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->type, &f.cls("Pessoa2"));
    // The later entry loses the look-up by name but is not dropped: asking by class still finds
    // it.
    EXPECT_EQ(f.types.entryOf(other.classDef("Pessoa2"))->xmlName(), "Pessoa");
    // Namespace and name must both match. Pessoa2 below fails as well, because the external name
    // Pessoa replaces the registered name in look-ups.
    EXPECT_FALSE(f.types.find(dataContractNamespace("Outro"), "Pessoa"));
    EXPECT_FALSE(f.types.find(f.pessoasNs, "Pessoa2"));

    // The order of registration decides, not the unit.
    RemotableTypeRegistry fresh;
    // The same two classes in reverse order give the opposite winner.
    fresh.RegisterXSClass(other.classDef("Pessoa2"), f.pessoasNs, "Pessoa2", "Pessoa");
    fresh.RegisterXSClass(f.cls("Pessoa2"), f.pessoasNs, "Pessoa2", "Pessoa");
    EXPECT_EQ(fresh.find(f.pessoasNs, "Pessoa")->type, &other.classDef("Pessoa2"));
}

// An entry is identified by its class and registered name together. Namespace and external name
// are not part of that identity, so a repeat that differs only in those is ignored as a whole.
TEST_F(RemotableTypeRegistryTest, TheSameClassUnderTheSameNameIsOneEntry) {
    RemotableTypeRegistry r;
    r.RegisterXSClass(f.cls("Banco2"), f.pessoasNs, "Banco2", "Banco");
    r.RegisterXSClass(f.cls("Banco2"), "urn:outro", "Banco2", "Outro");
    EXPECT_EQ(r.size(), 1u);
    EXPECT_EQ(r.entryOf(f.cls("Banco2"))->ns, f.pessoasNs);
    // Under another name it is a second entry; the class's entry stays the first.
    r.RegisterXSClass(f.cls("Banco2"), "urn:outro", "BancoAntigo");
    EXPECT_EQ(r.size(), 2u);
    EXPECT_EQ(r.entryOf(f.cls("Banco2"))->registeredName, "Banco2");
    // Without an external name, the registered name serves as the XML name.
    EXPECT_EQ(r.find("urn:outro", "BancoAntigo")->type, &f.cls("Banco2"));
    r.RegisterXSInfo(f.unit.enumDef("TipoPessoa"), f.enumNs, "TipoPessoa");
    r.RegisterXSInfo(f.unit.enumDef("TipoPessoa"), f.enumNs, "TipoPessoa");
    // Two entries for Banco2 plus one for the enumeration, whose repeated registration adds
    // nothing.
    EXPECT_EQ(r.size(), 3u);
    // A class is refused here even though it is already registered; classes go through
    // RegisterXSClass.
    EXPECT_THROW(r.RegisterXSInfo(f.cls("Banco2"), f.pessoasNs, "Banco2"), std::logic_error);
}

TEST_F(RemotableTypeRegistryTest, AnExternalPropertyNameForAnUnregisteredTypeIsIgnored) {
    RemotableTypeRegistry r;
    // The name is dropped, not held back until the class arrives, so a class must be registered
    // before its property names.
    r.RegisterExternalPropName(f.cls("Pessoa2"), "CodigoInterno", "Codigo");
    EXPECT_EQ(r.size(), 0u);
    r.RegisterXSClass(f.cls("Pessoa2"), f.pessoasNs, "Pessoa2", "Pessoa");
    EXPECT_TRUE(r.entryOf(f.cls("Pessoa2"))->propNames.empty());

    r.RegisterExternalPropName(f.cls("Pessoa2"), "CodigoInterno", "Codigo");
    // Text in brackets is read as extended information: it names the array's items and leaves the
    // property's external name empty.
    r.RegisterExternalPropName(f.cls("Pessoa2"), "Contas", R"([ArrayItemName="Conta"])");
    r.RegisterExternalPropName(f.cls("Pessoa2"), "CodigoInterno", "Codigo");
    const TypeEntry e = *r.entryOf(f.cls("Pessoa2"));
    // Three calls leave two names, because the last repeats the first.
    EXPECT_EQ(e.propNames.size(), 2u);
    EXPECT_EQ(e.externalPropName("CodigoInterno"), "Codigo");
    EXPECT_EQ(e.arrayItemName("Contas"), "Conta");
    EXPECT_EQ(e.externalPropName("Contas"), "");
    EXPECT_EQ(e.arrayItemName("Nome"), "");
}

// Banco2 is registered with the external name "Banco"; its alias Banco under its own name.
TEST_F(RemotableTypeRegistryTest, AClassAndItsAliasTravelAsTheSameXmlType) {
    EXPECT_EQ(f.types.entryOf(f.cls("Banco2"))->xmlName(), "Banco");
    EXPECT_EQ(f.types.entryOf(f.cls("Banco"))->xmlName(), "Banco");
    Serializer doc(f.types, Style::Document);
    // Compares the complete XML types, not just their local names.
    EXPECT_EQ(doc.classXmlType(f.cls("Banco")), doc.classXmlType(f.cls("Banco2")));

    // An alias without an entry of its own travels as its class.
    ContractUnit u("U");
    u.addClass("Empresa4", {{"Nome", "string", "o"}});
    u.addAlias("Empresa2", "Empresa4");
    u.finish();
    RemotableTypeRegistry r;
    r.RegisterXSClass(u.classDef("Empresa4"), f.pessoasNs, "Empresa4", "Empresa");
    // With no entry for Empresa2, the look-up falls back to the class it stands for.
    EXPECT_EQ(Serializer(r, Style::Rpc).classXmlType(u.classDef("Empresa2")).local, "Empresa");
    r.RegisterXSClass(u.classDef("Empresa2"), f.pessoasNs, "Empresa2", "Empresa");
    EXPECT_EQ(r.entryOf(u.classDef("Empresa2"))->xmlName(), "Empresa");

    // Written: in a field of its class an alias needs no xsi:type; SOAP encoding names it.
    auto p = f.make("Pessoa2");
    auto alias = f.make("Banco");
    alias->set("NomeBanco", std::string("Banco do Brasil"));
    p->set("Banco", std::move(alias));
    EXPECT_EQ(f.write(*p).find(":type="), std::string::npos);

    pugi::xml_document out;
    pugi::xml_node root = out.append_child("r");
    // Both prefixes are declared up front so that the type attribute can be expected by its exact
    // name and value.
    root.append_attribute("xmlns:xsi") = net::soap::kXsiNs;
    root.append_attribute("xmlns:p") = f.pessoasNs.c_str();
    Serializer rpc(f.types, Style::Rpc);
    // The member is declared as Banco2 but the value is a Banco, so the written type name shows
    // what an alias becomes.
    const TypeRef bancoType{Kind::Object, &f.cls("Banco2")};
    auto b = f.make("Banco");
    b->set("CodigoBanco", std::string("001"));
    rpc.writeMember(root, Member{"banco", "", &bancoType, 0, ""}, Value{std::move(b)});
    EXPECT_STREQ(root.child("banco").attribute("xsi:type").value(), "p:Banco");
}

TEST(InvokableRegistry, OperationsAndTheirRegisteredExtras) {
    ContractUnit u("U");
    const InterfaceDef& i = u.addInterface(
        "IServico", "{}",
        {{"Buscar", {{"codigo", "integer"}, {"nome", "string"}}, "string"}, {"Limpar", {}}});
    u.finish();
    InvokableRegistry r;
    // An action needs an existing entry, so RegisterInterface has to come first.
    EXPECT_THROW(r.RegisterDefaultSOAPAction(i, "x"), std::logic_error);

    r.RegisterInterface(i, "http://tempuri.org/", "utf-8");
    // The repeated registration changes neither the namespace nor the encoding.
    r.RegisterInterface(i, "urn:outro", "ISO-8859-1");
    EXPECT_EQ(r.size(), 1u);
    EXPECT_EQ(r.find(i)->ns, "http://tempuri.org/");
    EXPECT_EQ(r.find(i)->encoding, "utf-8");
    EXPECT_FALSE(r.find(i)->document);
    r.RegisterInvokeOptions(i, InvokeOption::Document);
    EXPECT_TRUE(r.find(i)->document);

    r.RegisterMethodInfo(i, "Buscar", "", R"([ReturnName="Velho"])", flag::nillable);
    // Later information replaces earlier names: the result was Velho and is now BuscarResult.
    r.RegisterMethodInfo(i, "Buscar", "BuscarExterno", R"([ReturnName="BuscarResult"])",
                         flag::optional | flag::nillable);
    r.RegisterParamInfo(i, "Buscar", "nome", "", "", flag::nillable);
    // Flags add up over repeated calls: nillable from the first and optional from this one are
    // both set afterwards.
    r.RegisterParamInfo(i, "Buscar", "nome", "", R"([Namespace="urn:n"])", flag::optional);
    // The operation's result is addressed like a parameter, under the ReturnName given just above.
    r.RegisterParamInfo(i, "Buscar", "BuscarResult", "", R"([Namespace="urn:r"])", flag::nillable);
    const InterfaceEntry e = *r.find(i);
    const MethodInfo* m = e.method("Buscar");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->externalName, "BuscarExterno");
    EXPECT_EQ(m->returnName, "BuscarResult");
    EXPECT_EQ(m->returnFlags, flag::optional | flag::nillable);
    EXPECT_EQ(e.param("Buscar", "nome")->flags, flag::optional | flag::nillable);
    EXPECT_EQ(e.param("Buscar", "nome")->ns, "urn:n");
    EXPECT_EQ(e.param("Buscar", "BuscarResult")->ns, "urn:r");
    EXPECT_EQ(e.wireName(*i.operation("Buscar")), "BuscarExterno");
    // An operation with no registered external name travels under its own.
    EXPECT_EQ(e.wireName(*i.operation("Limpar")), "Limpar");

    EXPECT_THROW(r.RegisterMethodInfo(i, "Apagar", "", ""), std::logic_error);
    EXPECT_THROW(r.RegisterParamInfo(i, "Buscar", "idade", "", ""), std::logic_error);
    // The parameter exists, so this fails only on the extended information, which lacks its
    // brackets and quotes.
    EXPECT_THROW(r.RegisterParamInfo(i, "Buscar", "nome", "", "Namespace=x"),
                 std::invalid_argument);
}

// The placeholder is replaced by the operation's name wherever it stands. A pattern without one,
// even an empty one, is returned unchanged and so would be the same for every operation.
TEST(InvokableRegistry, TheSoapActionOfAnOperationComesFromThePattern) {
    ContractUnit u("U");
    const InterfaceDef& i = u.addInterface("IMDFe", "{}", {{"BuscarMDFes", {}}});
    u.finish();
    const std::pair<std::string, std::string> cases[] = {
        {wcfSoapActionPattern(serviceDefaultNamespace(), "IMDFe"),
         "http://tempuri.org/IMDFe/BuscarMDFes"},
        {asmxSoapActionPattern(serviceDefaultNamespace()), "http://tempuri.org/BuscarMDFes"},
        {"urn:U_SDM-ISDMCep#%operationName%", "urn:U_SDM-ISDMCep#BuscarMDFes"},
        {"", ""},
        {"urn:fixo", "urn:fixo"},
    };
    for (const auto& [pattern, action] : cases) {
        // A registry per case keeps the pattern of one case from reaching the next.
        InvokableRegistry r;
        r.RegisterInterface(i, "urn:x", "");
        r.RegisterDefaultSOAPAction(i, pattern);
        EXPECT_EQ(r.find(i)->soapAction("BuscarMDFes"), action) << pattern;
    }
}

}  // namespace
}  // namespace zempo
