#pragma once
// The host's side of the ERP database: the file (created with the schema and the demo data on
// first use), the session of the configured user with its NLS settings and company, and the
// handover rows the module reads at DBSync.
#include <memory>
#include <string>

#include "platform/db/session.h"

namespace zempo::host {

struct Login {
    std::string file;
    std::string user;
    std::string password;
    int company = 1;
    int language = 1;
};

// Creates a new database file with every schema, the demo data and the login's user (with
// access to every company). On failure nothing is left behind.
void createDemoDatabase(const Login& login);

// Connects as the login's user (a wrong password fails), sets the session's NLS settings and
// makes the login's company the session company after checking that the user may work for it.
std::unique_ptr<db::Session> openSession(const Login& login);

// The handover rows of the session: "*BDE*" + SERVER NAME, USER NAME, PASSWORD, DEFAULT
// COMPANY, LANGUAGE in zempo.zempo_session (private to the session, never in the file).
void writeHandoverRows(db::Session& session, const Login& login);

}  // namespace zempo::host
