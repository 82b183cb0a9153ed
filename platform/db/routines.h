#pragma once
// The registry of stored routines of one session: the ERP's packages are C++ functions here,
// found by qualified name without regard to case, overloaded by argument count.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace zempo::db {

class Session;

// A function is callable from SQL and from blocks; a procedure from blocks only. Procedure
// arguments are in-out: a procedure may write back into args (OUT parameters).
using RoutineFunction = std::function<Value(Session&, const std::vector<Value>& args)>;
using RoutineProcedure = std::function<void(Session&, std::vector<Value>& args)>;

class RoutineRegistry {
public:
    static constexpr int AnyArgs = -1;

    // name: "schema.package.routine" or "schema.routine", any case. paramNames (optional, in
    // order) let blocks call with named notation ("p_id => 1").
    void addFunction(std::string_view name, int argc, RoutineFunction fn,
                     std::vector<std::string> paramNames = {});
    void addProcedure(std::string_view name, int argc, RoutineProcedure fn,
                      std::vector<std::string> paramNames = {});

    struct FunctionEntry {
        int argc;
        RoutineFunction fn;
        std::vector<std::string> paramNames;
    };
    struct ProcedureEntry {
        int argc;
        RoutineProcedure fn;
        std::vector<std::string> paramNames;
    };

    // nullptr when no routine of that name takes argc arguments.
    const FunctionEntry* findFunction(std::string_view name, int argc) const;
    const ProcedureEntry* findProcedure(std::string_view name, int argc) const;
    bool hasFunction(std::string_view name) const;   // any argument count
    bool hasProcedure(std::string_view name) const;  // any argument count

    // Package variables are declared here (with their initial value) and live per session.
    void declarePackageVariable(std::string_view name, Value initial);
    bool hasPackageVariable(std::string_view name) const;
    const std::map<std::string, Value>& packageVariableDefaults() const { return m_vars; }

    static std::string key(std::string_view name);  // lower-cased, trimmed

private:
    std::multimap<std::string, FunctionEntry> m_functions;
    std::multimap<std::string, ProcedureEntry> m_procedures;
    std::map<std::string, Value> m_vars;
};

// Raise an application error from a routine: ORA-20nnn with a text, as RAISE_APPLICATION_ERROR.
[[noreturn]] void raiseApplicationError(int code, const std::string& message);

}  // namespace zempo::db
