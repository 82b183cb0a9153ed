#pragma once
// The two registries of the SOAP run time: the invokable-interface registry (interfaces with
// their namespace, encoding, SOAP-action pattern, style and the registered extras of operations
// and parameters) and the remotable-type registry (classes, array types and enumerations bound
// to namespace and XML name). Contract units add entries at load; the serialiser and the
// proxies read them. Each call locks the registry; readers get copies of the entries.
//
// Look-up rules:
// - registering an interface already present changes nothing; a class or type already
//   registered under the same name is not added again;
// - a class or type found by namespace and XML name is the earliest registered of that pair,
//   so several units may register the same XML type, each for its own class;
// - the XML name of an entry is its external name where one is given, else its registered name;
// - an external property name for a type that has no entry yet is ignored.
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "contracts/contract.h"

namespace zempo::contracts {

// The bracketed attribute list of the registries' extended information:
// [ReturnName="X"], [Namespace="uri", ArrayItemName="Y"]. Empty text gives an empty list; throws
// std::invalid_argument for any other form.
std::vector<std::pair<std::string, std::string>> parseExtendedInfo(std::string_view text);

enum class InvokeOption { Document };  // document style with literal use (WSDL 1.1)
enum class MultiRefOption { Default };

struct ParamInfo {
    std::string name;  // the parameter's name, or the operation's return name
    std::string externalName;
    std::string ns;
    std::string itemName;  // the item element of an array parameter
    ElementFlags flags = 0;
};

struct MethodInfo {
    std::string name;
    std::string externalName;  // empty: the operation's own name
    std::string returnName;
    ElementFlags returnFlags = 0;
    std::vector<ParamInfo> params;
    const ParamInfo* param(std::string_view name) const;
};

struct InterfaceEntry {
    const InterfaceDef* def = nullptr;
    std::string ns;
    std::string encoding;  // "utf-8", "ISO-8859-1" or empty
    std::string documentation;
    std::string externalName;
    std::string soapActionPattern;
    bool document = false;            // else rpc with SOAP section 5 encoding
    std::vector<MethodInfo> methods;  // operations with registered extras

    const MethodInfo* method(std::string_view operation) const;
    const ParamInfo* param(std::string_view operation, std::string_view param) const;
    // The pattern with "%operationName%" replaced by the operation's name; empty pattern, empty
    // action.
    std::string soapAction(std::string_view operation) const;
    // The element name of the operation on the wire.
    std::string wireName(const OperationDef& operation) const;
};

class InvokableRegistry {
public:
    InvokableRegistry() = default;
    InvokableRegistry(const InvokableRegistry&) = delete;
    InvokableRegistry& operator=(const InvokableRegistry&) = delete;

    void RegisterInterface(const InterfaceDef& interface, std::string_view ns,
                           std::string_view encoding, std::string_view documentation = {},
                           std::string_view externalName = {});
    void RegisterDefaultSOAPAction(const InterfaceDef& interface, std::string_view pattern);
    void RegisterInvokeOptions(const InterfaceDef& interface, InvokeOption option);
    // returnInfo: [ReturnName="..."] or empty. Replaces earlier information of the operation.
    void RegisterMethodInfo(const InterfaceDef& interface, std::string_view operation,
                            std::string_view externalName, std::string_view returnInfo,
                            ElementFlags returnFlags = 0);
    // extendedInfo: [Namespace="..."], [ArrayItemName="..."], both, or empty. The flags are
    // added to those already held. The return element is registered under its return name.
    void RegisterParamInfo(const InterfaceDef& interface, std::string_view operation,
                           std::string_view param, std::string_view externalName,
                           std::string_view extendedInfo, ElementFlags flags = 0);

    // The other calls throw std::logic_error for an interface that is not registered, an
    // operation or a parameter it does not declare.
    std::optional<InterfaceEntry> find(const InterfaceDef& interface) const;
    // A copy of every entry, in the order registered.
    std::vector<InterfaceEntry> entries() const;
    size_t size() const;
    void clear();

private:
    InterfaceEntry& entry(const InterfaceDef& interface);
    MethodInfo& method(InterfaceEntry& entry, std::string_view operation);

    mutable std::mutex m_mutex;
    std::vector<InterfaceEntry> m_entries;
};

struct TypeEntry {
    const TypeDef* type = nullptr;
    std::string ns;
    std::string registeredName;
    std::string externalName;
    bool scalar = false;
    MultiRefOption multiRef = MultiRefOption::Default;
    // (internal, external) pairs: an element name, or [ArrayItemName="..."].
    std::vector<std::pair<std::string, std::string>> propNames;

    const std::string& xmlName() const {
        return externalName.empty() ? registeredName : externalName;
    }
    // The element name of a property ("" when none is registered).
    std::string externalPropName(std::string_view internal) const;
    // The item element name of an array property ("" when none is registered).
    std::string arrayItemName(std::string_view internal) const;
};

class RemotableTypeRegistry {
public:
    RemotableTypeRegistry() = default;
    RemotableTypeRegistry(const RemotableTypeRegistry&) = delete;
    RemotableTypeRegistry& operator=(const RemotableTypeRegistry&) = delete;

    void RegisterXSClass(const ClassDef& cls, std::string_view ns, std::string_view registeredName,
                         std::string_view externalName = {}, bool scalar = false,
                         MultiRefOption multiRef = MultiRefOption::Default);
    // An array type, an enumeration or a named text type.
    void RegisterXSInfo(const TypeDef& type, std::string_view ns, std::string_view registeredName,
                        std::string_view externalName = {});
    void RegisterExternalPropName(const TypeDef& type, std::string_view internal,
                                  std::string_view external);

    // The earliest entry of the type.
    std::optional<TypeEntry> entryOf(const TypeDef& type) const;
    // The entry of a class, or else of the class its alias derives from: a class and its alias
    // travel as the same XML type.
    std::optional<TypeEntry> classEntry(const ClassDef& cls) const;
    // The earliest entry registered under that namespace and XML name.
    std::optional<TypeEntry> find(std::string_view ns, std::string_view xmlName) const;
    // A copy of every entry, in the order registered.
    std::vector<TypeEntry> entries() const;
    size_t size() const;
    void clear();

private:
    void add(const TypeDef& type, std::string_view ns, std::string_view registeredName,
             std::string_view externalName, bool scalar, MultiRefOption multiRef);

    mutable std::mutex m_mutex;
    std::vector<TypeEntry> m_entries;
    // The positions in m_entries of each type's entries, in the order registered.
    std::unordered_map<const TypeDef*, std::vector<size_t>> m_byType;
};

// The module's two global registries.
InvokableRegistry& InvRegistry();
RemotableTypeRegistry& RemTypeRegistry();

}  // namespace zempo::contracts
