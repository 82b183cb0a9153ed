/*
 * Holds what is registered about interfaces and remotable types, and answers the look-ups made
 * when calls are written and read. Definitions are matched by address, so equal names from
 * different units stay apart, and a definition must outlive its entry. An interface or type has to
 * be registered before its details: interface details throw otherwise, while a property name for
 * an unregistered type is dropped. Each registry guards its tables with its own mutex and returns
 * copies, so callers work on snapshots without holding a lock.
 */
#include "contracts/registry.h"

#include <stdexcept>

namespace zempo::contracts {

namespace {

// The same text is written by wcfSoapActionPattern and asmxSoapActionPattern; changing one side
// alone would leave the placeholder in the action sent.
constexpr std::string_view kOperationName = "%operationName%";

[[noreturn]] void badInfo(std::string_view text) {
    throw std::invalid_argument("Informação estendida inválida: " + std::string(text));
}

std::string valueOf(const std::vector<std::pair<std::string, std::string>>& info,
                    std::string_view key) {
    for (const auto& [k, v] : info)
        if (k == key) return v;
    return {};
}

bool hasKey(const std::vector<std::pair<std::string, std::string>>& info, std::string_view key) {
    for (const auto& [k, v] : info)
        if (k == key) return true;
    return false;
}

}  // namespace

// Parses a bracketed list of key="value" pairs. [Namespace="urn:x", ArrayItemName="item"] gives
// two pairs, in that order. Empty text gives none, but "[]" and a trailing comma throw, since a
// key is expected there.
std::vector<std::pair<std::string, std::string>> parseExtendedInfo(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> out;
    if (text.empty()) return out;
    if (text.front() != '[' || text.back() != ']') badInfo(text);
    // Can't underflow: one character can't be both "[" and "]", so the text has at least two here.
    std::string_view rest = text.substr(1, text.size() - 2);
    while (true) {
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        const size_t eq = rest.find('=');
        if (eq == std::string_view::npos || eq == 0) badInfo(text);
        std::string_view key = rest.substr(0, eq);
        while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
        rest.remove_prefix(eq + 1);
        if (rest.empty() || rest.front() != '"') badInfo(text);
        // A value runs to the next quote. It may hold commas, "=" or "]", but there is no escape
        // for a quote inside it.
        const size_t close = rest.find('"', 1);
        if (close == std::string_view::npos) badInfo(text);
        out.emplace_back(std::string(key), std::string(rest.substr(1, close - 1)));
        rest.remove_prefix(close + 1);
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        if (rest.empty()) return out;
        if (rest.front() != ',') badInfo(text);
        rest.remove_prefix(1);
    }
}

// ---- interface entries

const ParamInfo* MethodInfo::param(std::string_view name) const {
    for (const ParamInfo& p : params)
        if (p.name == name) return &p;
    return nullptr;
}

const MethodInfo* InterfaceEntry::method(std::string_view operation) const {
    for (const MethodInfo& m : methods)
        if (m.name == operation) return &m;
    return nullptr;
}

const ParamInfo* InterfaceEntry::param(std::string_view operation, std::string_view param) const {
    const MethodInfo* m = method(operation);
    return m ? m->param(param) : nullptr;
}

std::string InterfaceEntry::soapAction(std::string_view operation) const {
    std::string action = soapActionPattern;
    // Replaces each placeholder: "urn:x/%operationName%" with Get gives "urn:x/Get". The search
    // resumes behind the inserted name, so a name holding the placeholder itself can't loop
    // forever. A pattern without one gives the same action for all operations.
    for (size_t at = action.find(kOperationName); at != std::string::npos;
         at = action.find(kOperationName, at + operation.size()))
        action.replace(at, kOperationName.size(), operation);
    return action;
}

std::string InterfaceEntry::wireName(const OperationDef& operation) const {
    const MethodInfo* m = method(operation.name);
    return m && !m->externalName.empty() ? m->externalName : operation.name;
}

// ---- invokable-interface registry

InterfaceEntry& InvokableRegistry::entry(const InterfaceDef& interface) {
    // Callers hold m_mutex already. The reference points into m_entries and must not be kept once
    // the lock is released.
    for (InterfaceEntry& e : m_entries)
        if (e.def == &interface) return e;
    throw std::logic_error("Interface não registrada: " + interface.name);
}

// Finds the method's record or creates it on first use, after checking that the interface declares
// the operation. The caller must hold the lock.
MethodInfo& InvokableRegistry::method(InterfaceEntry& e, std::string_view operation) {
    if (!e.def->operation(operation))
        throw std::logic_error("A interface " + e.def->name + " não tem a operação " +
                               std::string(operation));
    for (MethodInfo& m : e.methods)
        if (m.name == operation) return m;
    MethodInfo& m = e.methods.emplace_back();
    m.name = operation;
    return m;
}

void InvokableRegistry::RegisterInterface(const InterfaceDef& interface, std::string_view ns,
                                          std::string_view encoding, std::string_view documentation,
                                          std::string_view externalName) {
    std::lock_guard lock(m_mutex);
    // The first registration wins: a repeat changes nothing, even with another namespace or
    // encoding, and details added since are kept.
    for (const InterfaceEntry& e : m_entries)
        if (e.def == &interface) return;
    InterfaceEntry& e = m_entries.emplace_back();
    e.def = &interface;
    e.ns = ns;
    e.encoding = encoding;
    e.documentation = documentation;
    e.externalName = externalName;
}

void InvokableRegistry::RegisterDefaultSOAPAction(const InterfaceDef& interface,
                                                  std::string_view pattern) {
    std::lock_guard lock(m_mutex);
    entry(interface).soapActionPattern = pattern;
}

void InvokableRegistry::RegisterInvokeOptions(const InterfaceDef& interface, InvokeOption option) {
    std::lock_guard lock(m_mutex);
    // Other options have no effect and don't even check that the interface is registered. Document
    // style, once set, isn't taken back by a later call.
    if (option == InvokeOption::Document) entry(interface).document = true;
}

void InvokableRegistry::RegisterMethodInfo(const InterfaceDef& interface,
                                           std::string_view operation,
                                           std::string_view externalName,
                                           std::string_view returnInfo, ElementFlags returnFlags) {
    // Parsed before the lock and before any change, so malformed text throws with the registry as
    // it was.
    const auto info = parseExtendedInfo(returnInfo);
    std::lock_guard lock(m_mutex);
    MethodInfo& m = method(entry(interface), operation);
    // Overwrites rather than merges: a second call with an empty external name or return info
    // clears the earlier one. Parameter records are left alone.
    m.externalName = externalName;
    m.returnName = valueOf(info, "ReturnName");
    m.returnFlags = returnFlags;
}

void InvokableRegistry::RegisterParamInfo(const InterfaceDef& interface, std::string_view operation,
                                          std::string_view param, std::string_view externalName,
                                          std::string_view extendedInfo, ElementFlags flags) {
    const auto info = parseExtendedInfo(extendedInfo);
    std::lock_guard lock(m_mutex);
    MethodInfo& m = method(entry(interface), operation);
    // The return element may be described like a parameter, but only under the name
    // RegisterMethodInfo has stored, so that call must come first. The operation pointer can't be
    // null, because method() has already thrown for an unknown one.
    if (!interface.operation(operation)->param(param) && m.returnName != param)
        throw std::logic_error("A operação " + interface.name + "." + std::string(operation) +
                               " não tem o parâmetro " + std::string(param));
    ParamInfo* p = nullptr;
    for (ParamInfo& candidate : m.params)
        if (candidate.name == param) p = &candidate;
    if (!p) {
        p = &m.params.emplace_back();
        p->name = param;
    }
    // Repeated calls add up: an empty external name or an absent key keeps the earlier value, and
    // flags accumulate. A key that is present with an empty value does replace it, which is why
    // hasKey is asked and not just valueOf.
    if (!externalName.empty()) p->externalName = externalName;
    if (hasKey(info, "Namespace")) p->ns = valueOf(info, "Namespace");
    if (hasKey(info, "ArrayItemName")) p->itemName = valueOf(info, "ArrayItemName");
    p->flags |= flags;
}

std::optional<InterfaceEntry> InvokableRegistry::find(const InterfaceDef& interface) const {
    std::lock_guard lock(m_mutex);
    for (const InterfaceEntry& e : m_entries)
        if (e.def == &interface) return e;
    return std::nullopt;
}

std::vector<InterfaceEntry> InvokableRegistry::entries() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
}

size_t InvokableRegistry::size() const {
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

void InvokableRegistry::clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

// ---- remotable-type registry

std::string TypeEntry::externalPropName(std::string_view internal) const {
    // propNames mixes two kinds of text for a property: a plain external name, and extended info
    // that starts with "[". This look-up skips the second kind and arrayItemName the first, so one
    // property can have both.
    for (const auto& [in, ex] : propNames)
        if (in == internal && !ex.empty() && ex.front() != '[') return ex;
    return {};
}

std::string TypeEntry::arrayItemName(std::string_view internal) const {
    for (const auto& [in, ex] : propNames) {
        if (in != internal || ex.empty() || ex.front() != '[') continue;
        const std::string item = valueOf(parseExtendedInfo(ex), "ArrayItemName");
        if (!item.empty()) return item;
    }
    return {};
}

void RemotableTypeRegistry::add(const TypeDef& type, std::string_view ns,
                                std::string_view registeredName, std::string_view externalName,
                                bool scalar, MultiRefOption multiRef) {
    std::lock_guard lock(m_mutex);
    // A type may have several entries under different registered names; the same name again is
    // ignored. The index holds positions, not pointers, so it stays valid as m_entries grows.
    std::vector<size_t>& positions = m_byType[&type];
    for (size_t i : positions)
        if (m_entries[i].registeredName == registeredName) return;
    // Taken before the append, when the size equals the new entry's position: with 5 entries the
    // new one is number 5.
    positions.push_back(m_entries.size());
    TypeEntry& e = m_entries.emplace_back();
    e.type = &type;
    e.ns = ns;
    e.registeredName = registeredName;
    e.externalName = externalName;
    e.scalar = scalar;
    e.multiRef = multiRef;
}

void RemotableTypeRegistry::RegisterXSClass(const ClassDef& cls, std::string_view ns,
                                            std::string_view registeredName,
                                            std::string_view externalName, bool scalar,
                                            MultiRefOption multiRef) {
    add(cls, ns, registeredName, externalName, scalar, multiRef);
}

void RemotableTypeRegistry::RegisterXSInfo(const TypeDef& type, std::string_view ns,
                                           std::string_view registeredName,
                                           std::string_view externalName) {
    // Classes are turned away because this path fixes scalar and the multi-reference option at
    // their defaults, which RegisterXSClass lets the caller choose.
    if (type.category == TypeDef::Category::Class)
        throw std::logic_error("Classes registram-se com RegisterXSClass: " + type.name);
    add(type, ns, registeredName, externalName, false, MultiRefOption::Default);
}

void RemotableTypeRegistry::RegisterExternalPropName(const TypeDef& type, std::string_view internal,
                                                     std::string_view external) {
    // The parsed pairs are dropped; the call serves to make malformed info throw at registration
    // rather than later in arrayItemName.
    if (!external.empty() && external.front() == '[') parseExtendedInfo(external);
    std::lock_guard lock(m_mutex);
    const auto positions = m_byType.find(&type);
    if (positions == m_byType.end() || positions->second.empty()) return;
    // Names attach to the type's first entry, the same one entryOf returns. Later entries of the
    // type don't receive them.
    TypeEntry& e = m_entries[positions->second.front()];
    // A unit registered again after its guard was reset adds the same pairs again.
    for (const auto& [in, ex] : e.propNames)
        if (in == internal && ex == external) return;
    e.propNames.emplace_back(std::string(internal), std::string(external));
}

std::optional<TypeEntry> RemotableTypeRegistry::entryOf(const TypeDef& type) const {
    std::lock_guard lock(m_mutex);
    const auto positions = m_byType.find(&type);
    if (positions == m_byType.end() || positions->second.empty()) return std::nullopt;
    return m_entries[positions->second.front()];
}

std::optional<TypeEntry> RemotableTypeRegistry::classEntry(const ClassDef& cls) const {
    // Gives the nearest registered ancestor when the class itself has no entry. No lock is taken
    // here because entryOf takes it at each step.
    for (const ClassDef* c = &cls; c; c = c->base)
        if (std::optional<TypeEntry> e = entryOf(*c)) return e;
    return std::nullopt;
}

std::optional<TypeEntry> RemotableTypeRegistry::find(std::string_view ns,
                                                     std::string_view xmlName) const {
    std::lock_guard lock(m_mutex);
    // Goes in registration order, so the first of several entries with the same namespace and XML
    // name is returned.
    for (const TypeEntry& e : m_entries)
        if (e.ns == ns && e.xmlName() == xmlName) return e;
    return std::nullopt;
}

std::vector<TypeEntry> RemotableTypeRegistry::entries() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
}

size_t RemotableTypeRegistry::size() const {
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

void RemotableTypeRegistry::clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
    // Must be emptied together with m_entries, or its positions would point at entries that are
    // gone.
    m_byType.clear();
}

InvokableRegistry& InvRegistry() {
    // Constructed on the first call, so registrations run from static initializers of other source
    // files find it ready. C++ makes that construction thread-safe.
    static InvokableRegistry registry;
    return registry;
}

RemotableTypeRegistry& RemTypeRegistry() {
    static RemotableTypeRegistry registry;
    return registry;
}

}  // namespace zempo::contracts
