/*
 * Keeps a session's callable routines and package variable defaults in maps keyed by a normalized
 * name, so that registration and look-up agree whatever the case or outer blanks. Functions and
 * procedures live in separate multimaps, where each entry under a name is one overload told apart
 * by its argument count. Routines are registered first, then looked up when a statement is
 * translated or a call runs.
 */
#include "platform/db/routines.h"

#include "platform/db/error.h"

namespace zempo::db {

std::string RoutineRegistry::key(std::string_view name) {
    size_t b = 0, e = name.size();
    while (b < e && (name[b] == ' ' || name[b] == '\t')) ++b;
    while (e > b && (name[e - 1] == ' ' || name[e - 1] == '\t')) --e;
    std::string k(name.substr(b, e - b));
    // Only A to Z are folded, whatever the locale; " Pkg.Run\t" becomes "pkg.run", while blanks
    // inside the name stay.
    for (char& c : k)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return k;
}

void RoutineRegistry::addFunction(std::string_view name, int argc, RoutineFunction fn,
                                  std::vector<std::string> paramNames) {
    // A later registration of the same name and argument count replaces the earlier one (a
    // test's stub over a stand-in, a package over a generic routine).
    auto [b, e] = m_functions.equal_range(key(name));
    for (auto it = b; it != e; ++it)
        if (it->second.argc == argc) {
            // Assigning into the existing node keeps entry pointers handed out by findFunction
            // valid.
            it->second = FunctionEntry{argc, std::move(fn), std::move(paramNames)};
            return;
        }
    m_functions.emplace(key(name), FunctionEntry{argc, std::move(fn), std::move(paramNames)});
}

void RoutineRegistry::addProcedure(std::string_view name, int argc, RoutineProcedure fn,
                                   std::vector<std::string> paramNames) {
    auto [b, e] = m_procedures.equal_range(key(name));
    for (auto it = b; it != e; ++it)
        if (it->second.argc == argc) {
            it->second = ProcedureEntry{argc, std::move(fn), std::move(paramNames)};
            return;
        }
    m_procedures.emplace(key(name), ProcedureEntry{argc, std::move(fn), std::move(paramNames)});
}

const RoutineRegistry::FunctionEntry* RoutineRegistry::findFunction(std::string_view name,
                                                                    int argc) const {
    auto [b, e] = m_functions.equal_range(key(name));
    const FunctionEntry* any = nullptr;
    for (auto it = b; it != e; ++it) {
        // An exact count wins whatever the registration order: with overloads 2 and AnyArgs, a
        // call with 2 arguments gets the first and one with 3 gets the second.
        if (it->second.argc == argc) return &it->second;
        if (it->second.argc == AnyArgs) any = &it->second;
    }
    return any;
}

const RoutineRegistry::ProcedureEntry* RoutineRegistry::findProcedure(std::string_view name,
                                                                      int argc) const {
    auto [b, e] = m_procedures.equal_range(key(name));
    const ProcedureEntry* any = nullptr;
    for (auto it = b; it != e; ++it) {
        if (it->second.argc == argc) return &it->second;
        if (it->second.argc == AnyArgs) any = &it->second;
    }
    return any;
}

bool RoutineRegistry::hasFunction(std::string_view name) const {
    return m_functions.count(key(name)) > 0;
}

bool RoutineRegistry::hasProcedure(std::string_view name) const {
    return m_procedures.count(key(name)) > 0;
}

// Session::connect copies the defaults once, after the installer has run, so a later declaration
// does not change the value that session holds.
void RoutineRegistry::declarePackageVariable(std::string_view name, Value initial) {
    m_vars[key(name)] = std::move(initial);
}

bool RoutineRegistry::hasPackageVariable(std::string_view name) const {
    return m_vars.count(key(name)) > 0;
}

void raiseApplicationError(int code, const std::string& message) {
    // Error takes the code without its sign: -20001 and 20001 both give 20001.
    throw Error(code < 0 ? -code : code, message);
}

}  // namespace zempo::db
