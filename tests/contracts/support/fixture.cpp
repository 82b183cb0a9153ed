/*
 * Builds a small contract unit, registers its interface and types under their namespaces, and
 * turns instances into XML and back through the document-style serializer. The constructor works
 * in three stages: it declares the types, closes the unit with finish(), and then registers the
 * finished definitions. write and read use the type registry filled there, so both follow the same
 * names and namespaces. registryListing is independent of the fixture and flattens a pair of
 * registries into text that can be compared.
 */
#include "tests/contracts/support/fixture.h"

#include <pugixml.hpp>
#include <sstream>

#include "contracts/namespaces.h"
#include "platform/net/soap.h"

namespace zempo::test {

using namespace contracts;

// Both namespaces are computed in the initializer list because the registrations in the body
// already use them.
ContractFixture::ContractFixture()
    : pessoasNs(dataContractNamespace("Dominio.Pessoas")),
      enumNs(dataContractNamespace("Dominio.Enumeradores")) {
    // The third string of a field holds its flags. Documento in Pessoa2 has none and is the plain
    // required case.
    unit.addClass("Banco2", {{"CodigoBanco", "string", "o n"}, {"NomeBanco", "string", "o n"}});
    // The alias is a definition of its own, so it gets its own type registration further down.
    unit.addAlias("Banco", "Banco2");
    unit.addClass("Pessoa2", {
                                 {"Documento", "string"},
                                 {"Nome", "string", "o n"},
                                 {"Idade", "integer", "o"},
                                 {"Ativo", "boolean", "o"},
                                 {"Tipo", "TipoPessoa", "o"},
                                 {"Nascimento", "dateTime", "o"},
                                 {"Saldo", "decimal", "o"},
                                 {"Peso", "double", "o"},
                                 {"Banco", "Banco2", "o n"},
                                 {"Contas", "array of Banco2", "o n"},
                                 {"Apelidos", "array of string", "o n"},
                                 {"Telefones", "array of string", "o u"},
                                 {"Foto", "StreamBody", "o"},
                                 {"Extra", "variant", "o n"},
                                 {"Interno", "string", "o q"},
                                 {"CodigoInterno", "int64", "o"},
                             });
    unit.addAlias("Pessoa", "Pessoa2");
    unit.addClass("Valor2", {{"moeda", "string", "a"}, {"quantia", "string", "t"}});
    unit.addClass("Retorno2", {{"schema", "XML document", "r"}, {"Valor", "Valor2", "o"}});
    // Pessoa2 names TipoPessoa and StreamBody above, before they are declared here; a field gives
    // its type as text.
    unit.addEnumeration("TipoPessoa", {"Fisica", "Juridica", "Estrangeira"});
    unit.addArray("ArrayOfstring", "string");
    unit.addArray("StreamBody", "byte");
    unit.addInterface("IPessoas", "{00000000-0000-0000-0000-000000000001}",
                      {{"Buscar",
                        {{"protocolo", "integer"},
                         {"tipo", "TipoPessoa"},
                         {"pessoa", "Pessoa2"},
                         {"chaves", "array of string"},
                         {"nota", "string"}},
                        "Pessoa2"}});
    unit.finish();

    const InterfaceDef& i = unit.interfaceDef("IPessoas");
    const std::string ns = serviceDefaultNamespace();
    interfaces.RegisterInterface(i, ns, "utf-8");
    interfaces.RegisterDefaultSOAPAction(i, wcfSoapActionPattern(ns, "IPessoas"));
    interfaces.RegisterInvokeOptions(i, InvokeOption::Document);
    // The return value is given the name BuscarResult here. The last RegisterParamInfo call below
    // uses that name to attach a namespace and a flag to it.
    interfaces.RegisterMethodInfo(i, "Buscar", "", "[ReturnName=\"BuscarResult\"]",
                                  flag::optional | flag::nillable);
    interfaces.RegisterParamInfo(i, "Buscar", "tipo", "", "[Namespace=\"" + enumNs + "\"]");
    interfaces.RegisterParamInfo(i, "Buscar", "pessoa", "", "", flag::nillable);
    interfaces.RegisterParamInfo(
        i, "Buscar", "chaves", "",
        "[Namespace=\"" + serializationArraysNamespace() + "\", ArrayItemName=\"string\"]",
        flag::nillable);
    interfaces.RegisterParamInfo(i, "Buscar", "BuscarResult", "",
                                 "[Namespace=\"" + dataContractNamespace("SGT.WebService") + "\"]",
                                 flag::nillable);

    types.RegisterXSInfo(unit.enumDef("TipoPessoa"), enumNs, "TipoPessoa");
    types.RegisterXSInfo(unit.arrayDef("ArrayOfstring"), serializationArraysNamespace(),
                         "ArrayOfstring");
    types.RegisterXSInfo(unit.arrayDef("StreamBody"), messageNamespace(), "StreamBody");
    // Banco2 is registered with Banco as its external name, while the alias Banco on the next line
    // is registered under its own name alone.
    types.RegisterXSClass(cls("Banco2"), pessoasNs, "Banco2", "Banco");
    types.RegisterXSClass(cls("Banco"), pessoasNs, "Banco");
    types.RegisterXSClass(cls("Pessoa2"), pessoasNs, "Pessoa2", "Pessoa");
    // Items of Contas are named Conta instead of after their type, and CodigoInterno on the next
    // line is bound to the outside name Codigo.
    types.RegisterExternalPropName(cls("Pessoa2"), "Contas", "[ArrayItemName=\"Conta\"]");
    types.RegisterExternalPropName(cls("Pessoa2"), "CodigoInterno", "Codigo");
    types.RegisterXSClass(cls("Pessoa"), pessoasNs, "Pessoa");
    types.RegisterXSClass(cls("Valor2"), pessoasNs, "Valor2", "Valor");
    types.RegisterXSClass(cls("Retorno2"), pessoasNs, "Retorno2", "Retorno");
}

// Only CodigoBanco is set. NomeBanco is optional and stays unset, and the caller owns the result.
std::unique_ptr<TRemotable> ContractFixture::banco(const std::string& codigo) const {
    auto b = make("Banco2");
    b->set("CodigoBanco", codigo);
    return b;
}

std::string ContractFixture::write(const TRemotable& object, const char* name) const {
    pugi::xml_document doc;
    Serializer s(types, Style::Document);
    pugi::xml_node e = net::soap::appendElement(doc, pessoasNs, name);
    // Prefixes for xsi go on the element itself, so that its text stands alone.
    s.setDeclarationScope(e);
    s.writeFields(e, object);
    // pugixml may deliver the output in several chunks, so each call appends to the text instead
    // of replacing it.
    struct W : pugi::xml_writer {
        std::string text;
        void write(const void* d, size_t n) override {
            text.append(static_cast<const char*>(d), n);
        }
    } w;
    // Printing the element rather than the document gives just its own markup, and format_raw adds
    // no indentation or line breaks.
    e.print(w, "", pugi::format_raw);
    return w.text;
}

// Here name chooses the class to create, whereas in write it is the name of the element.
std::unique_ptr<TRemotable> ContractFixture::read(const std::string& xml, const char* name) const {
    pugi::xml_document doc;
    // parse_ws_pcdata_single keeps whitespace that is the only content of an element, so <Nome>
    // </Nome> still holds one blank, while the whitespace between sibling elements is dropped.
    if (!doc.load_string(xml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single))
        throw std::runtime_error("XML inválido no teste");
    Serializer s(types, Style::Document);
    auto object = make(name);
    s.readFields(doc.document_element(), *object);
    return object;
}

std::string registryListing(const InvokableRegistry& interfaces,
                            const RemotableTypeRegistry& types) {
    std::ostringstream out;
    // Indentation shows the level: none for an interface or a type, one space for a method, two
    // for a parameter or a property rename.
    for (const InterfaceEntry& e : interfaces.entries()) {
        out << e.def->name << " " << e.ns << " " << e.soapActionPattern << " " << e.document
            << "\n";
        for (const MethodInfo& m : e.methods) {
            out << " " << m.name << " " << m.returnName << " " << m.returnFlags << "\n";
            for (const ParamInfo& p : m.params)
                out << "  " << p.name << " " << p.ns << " " << p.itemName << " " << p.flags << "\n";
        }
    }
    for (const TypeEntry& t : types.entries()) {
        out << t.type->name << " " << t.ns << " " << t.registeredName << " " << t.externalName
            << "\n";
        // The inner name comes first, so the rename made in the fixture gives the line "
        // CodigoInterno Codigo".
        for (const auto& [in, ex] : t.propNames) out << "  " << in << " " << ex << "\n";
    }
    return out.str();
}

}  // namespace zempo::test
