#pragma once
// A small contract unit with every kind of field and flag, registered in registries of its own
// (the module's global registries stay untouched), and the helpers the tests share.
#include <memory>
#include <string>

#include "contracts/contract.h"
#include "contracts/registry.h"
#include "contracts/remotable.h"
#include "contracts/serializer.h"

namespace zempo::test {

// Pessoa2 ("Pessoa", alias Pessoa) with required, optional, nillable, unbounded, unqualified,
// enumeration, holder, byte-stream, variant and object fields; Banco2 ("Banco", alias Banco);
// Valor2 (an attribute and a text member); Retorno2 (a ref XML document). The document-style
// interface IPessoas has one operation with registered extras.
struct ContractFixture {
    ContractFixture();

    contracts::ContractUnit unit{"Fixture"};
    contracts::InvokableRegistry interfaces;
    contracts::RemotableTypeRegistry types;

    std::string pessoasNs;  // of Pessoa2, Banco2, Valor2, Retorno2
    std::string enumNs;     // of TipoPessoa

    const contracts::ClassDef& cls(const char* name) const { return unit.classDef(name); }
    std::unique_ptr<contracts::TRemotable> make(const char* name) const {
        return std::make_unique<contracts::TRemotable>(cls(name));
    }
    std::unique_ptr<contracts::TRemotable> banco(const std::string& codigo) const;
    // The array type of Pessoa2.Contas (array of Banco2, declared in place).
    const contracts::ArrayDef& contas() const {
        const contracts::ClassDef& p = cls("Pessoa2");
        return *p.fields()[static_cast<size_t>(p.indexOf("Contas"))].type.array;
    }

    // The XML of an instance written (document style) as element `name` in pessoasNs.
    std::string write(const contracts::TRemotable& object, const char* name = "Pessoa") const;
    // An instance of the class read from the XML of one element.
    std::unique_ptr<contracts::TRemotable> read(const std::string& xml, const char* cls) const;
};

// Every entry of the registries as text, in registration order: interfaces with their methods
// and parameters (name, namespace, item name, flags), types with their names and property
// renames. Two registrations that leave the same listing registered the same.
std::string registryListing(const contracts::InvokableRegistry& interfaces,
                            const contracts::RemotableTypeRegistry& types);

}  // namespace zempo::test
