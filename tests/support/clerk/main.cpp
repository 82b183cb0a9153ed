// zempo_test_clerk: a clerk's process on one database file, for the tests that run several
// processes on it (tests/support/clerk.h starts and drives it). It reads one command a line on
// standard input and answers each with one line on standard output: "ok ..." or "error TEXT".
// The end of its input ends it, closing every connection it holds.
//
//   zempo_test_clerk FILE NAME
//   connect USER PASSWORD   a session on FILE; the first one is the one that writes
//   session                 one more session of the process, kept open (a second database
//                           of the data module, the integration log's own)
//   indexes                 the host's start-up: the schema's missing indexes, on a connection
//                           of its own that closes at once
//   write N                 N one-row transactions on the first session, each row with a value
//                           of a sequence: answers "ok" and the values, in order
//   close                   ends every session of the process
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/erp/erp.h"

using namespace zempo;

namespace {

struct Clerk {
    std::string file;
    std::string name;
    std::string user, password;
    std::vector<std::unique_ptr<db::Session>> sessions;
    long rows = 0;  // rows this clerk committed, numbered from 1

    std::string connect(const std::string& u, const std::string& p) {
        sessions.push_back(erp::connect({file, u, p}));
        user = u;
        password = p;
        return "ok";
    }

    std::string write(long count) {
        if (sessions.empty()) return "error no session";
        db::Session& s = *sessions.front();
        std::string reply = "ok";
        for (long i = 0; i < count; ++i) {
            db::Transaction tx(s);
            const int64_t value = s.nextVal("zempo_fin.sq_titulo_pagar");
            s.execute(
                "INSERT INTO zempo.log_zempo (usuario, form, action, observacao) "
                "VALUES (USER, :clerk, :row, :value)",
                {{"clerk", db::Value(name)},
                 {"row", db::Value(std::to_string(rows + 1))},
                 {"value", db::Value(std::to_string(value))}});
            tx.commit();
            ++rows;
            reply += " " + std::to_string(value);
        }
        return reply;
    }

    std::string run(const std::string& line) {
        const size_t space = line.find(' ');
        const std::string verb = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (verb == "connect") {
            const size_t sp = rest.find(' ');
            return connect(rest.substr(0, sp), sp == std::string::npos ? "" : rest.substr(sp + 1));
        }
        if (verb == "session") {
            if (sessions.empty()) return "error no session";
            sessions.push_back(erp::connect({file, user, password}));
            return "ok";
        }
        if (verb == "indexes") {
            erp::addMissingIndexes(file);
            return "ok";
        }
        if (verb == "write") return write(std::stol(rest));
        if (verb == "close") {
            sessions.clear();
            return "ok";
        }
        return "error unknown command " + verb;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: zempo_test_clerk FILE NAME\n";
        return 2;
    }
    Clerk clerk;
    clerk.file = argv[1];
    clerk.name = argv[2];
    std::string line;
    while (std::getline(std::cin, line)) {
        std::string reply;
        try {
            reply = clerk.run(line);
        } catch (const std::exception& e) {
            reply = std::string("error ") + e.what();
            for (char& c : reply)
                if (c == '\n') c = ' ';
        }
        std::cout << reply << std::endl;
    }
    return 0;
}
