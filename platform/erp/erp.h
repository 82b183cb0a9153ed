#pragma once
// The stand-in ERP database: schema, demo data and the stored packages of every ERP schema.
#include <memory>
#include <string>
#include <vector>

#include "platform/db/session.h"

namespace zempo::erp {

// Fills a session's registry with every package of the stand-in ERP, from one ordered list.
void installRoutines(db::RoutineRegistry& registry);

// Connects with the ERP's routines installed.
std::unique_ptr<db::Session> connect(const db::ConnectOptions& options);

struct DatabaseUser {
    std::string name;
    std::string password;
};

struct CreateOptions {
    bool demoData = false;
    std::vector<DatabaseUser> users;  // created before the demo data runs
};

// Creates a new ERP database file: system tables, every schema file in order, then users and
// (optionally) the demo data. Fails when the file exists.
void createDatabase(const std::string& file, const CreateOptions& options);

// Gives a database file an earlier build made the look-up indexes of today's schema that it
// lacks (its tables and rows stay as they are); a file that has them all is not written.
void addMissingIndexes(const std::string& file);

// Schema and demo files in the order they run.
std::vector<std::string> schemaFileNames();
std::vector<std::string> demoFileNames();
std::string embeddedText(const std::string& name);

// Runs a script of ';'-separated statements on a session (blocks end with a line "/").
void runScript(db::Session& session, const std::string& script);

}  // namespace zempo::erp
