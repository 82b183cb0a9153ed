#pragma once
// The plans of every statement a session runs while the screens are walked: each statement is
// taken from the session's own log as it runs, and explained by SQLite on the same connection
// once the walk of a screen is done. A statement that reads the whole of a table growing with
// the plant's history (orders, lots, weighings, settlements, payables, suppliers, ...) is a
// finding naming the statement, the table and the plan; the tables that stay small however old
// the plant is are named, with their reason, in one list (planos.cpp).
//
// A full read is found in the statement's program: the loop that starts at the first row of a
// table or of one of its indexes ("SCAN" in the plan), and the full read that builds an
// automatic index or a Bloom filter. Plans depend on the schema's indexes, not on the rows (the
// stand-in keeps no statistics), so the demo's small tables give the plant's plans.
#include <QStringList>
#include <set>
#include <string>
#include <vector>

namespace zempo::db {
class Session;
}

namespace zempo::forms_walk {

class Planos {
public:
    // Logs every statement the session runs from now on, until the object goes.
    explicit Planos(db::Session& session);
    ~Planos();
    Planos(const Planos&) = delete;
    Planos& operator=(const Planos&) = delete;

    // Explains each statement logged since the last call: the full reads of tables that grow,
    // and the statements SQLite cannot explain.
    QStringList leiturasCompletas();
    // The statements explained so far.
    int explicados() const { return m_explicados; }

    // The tables that may be read whole, with their reasons, one line each.
    static QStringList tabelasFixas();

private:
    db::Session& m_session;
    std::vector<std::string> m_textos;
    std::set<std::string> m_vistos;
    int m_explicados = 0;
};

}  // namespace zempo::forms_walk
