#include "tests/support/sqlscript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"

namespace zempo::test {

namespace {

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

struct Record {
    enum class Kind { Ok, Error, Query } kind = Kind::Ok;
    int line = 0;
    std::string expectedError;
    bool rowsort = false;
    db::Binds binds;
    std::string sql;
    std::vector<std::string> expected;
};

db::Value parseBindValue(const std::string& text, bool& ok) {
    ok = true;
    if (text == "NULL") return db::Value();
    if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') {
        std::string s;
        for (size_t i = 1; i + 1 < text.size(); ++i) {
            s.push_back(text[i]);
            if (text[i] == '\'' && i + 2 < text.size() && text[i + 1] == '\'') ++i;
        }
        return db::Value(s);
    }
    long long i = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), i);
    if (ec == std::errc() && p == text.data() + text.size()) return db::Value(i);
    double d = 0;
    auto [q, ec2] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec2 == std::errc() && q == text.data() + text.size()) return db::Value(d);
    ok = false;
    return db::Value();
}

std::string cellText(const db::Value& v) {
    return v.isNull() ? "NULL" : v.asString();
}

std::string joinLines(const std::vector<std::string>& rows) {
    std::string r;
    for (const auto& row : rows) r += "    " + row + "\n";
    return r.empty() ? "    (no rows)\n" : r;
}

class Runner {
public:
    Runner(db::Session& s, std::string name) : m_session(s), m_name(std::move(name)) {}

    std::vector<std::string> run(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines.push_back(l);
        }
        size_t i = 0;
        while (i < lines.size()) {
            const std::string head = trim(lines[i]);
            if (head.empty() || head[0] == '#') {
                ++i;
                continue;
            }
            Record r;
            r.line = static_cast<int>(i + 1);
            if (!parseHead(head, r)) {
                fail(r.line, "unknown record: " + head);
                // Skip to the next blank line.
                while (i < lines.size() && !trim(lines[i]).empty()) ++i;
                continue;
            }
            ++i;
            bool bindsOk = true;
            while (i < lines.size() && trim(lines[i]).rfind(':', 0) == 0) {
                const std::string b = trim(lines[i]);
                const size_t eq = b.find('=');
                if (eq == std::string::npos) {
                    fail(static_cast<int>(i + 1), "bad bind line: " + b);
                    bindsOk = false;
                } else {
                    bool ok = false;
                    db::Value v = parseBindValue(trim(b.substr(eq + 1)), ok);
                    if (!ok) {
                        fail(static_cast<int>(i + 1), "bad bind value: " + b);
                        bindsOk = false;
                    }
                    r.binds.emplace_back(trim(b.substr(1, eq - 1)), v);
                }
                ++i;
            }
            std::vector<std::string> sql;
            bool separator = false;
            while (i < lines.size() && !trim(lines[i]).empty()) {
                if (r.kind == Record::Kind::Query && trim(lines[i]) == "----") {
                    separator = true;
                    ++i;
                    break;
                }
                sql.push_back(lines[i]);
                ++i;
            }
            if (separator) {
                while (i < lines.size() && !lines[i].empty() && lines[i] != "\r") {
                    r.expected.push_back(lines[i]);
                    ++i;
                }
            }
            for (size_t k = 0; k < sql.size(); ++k) r.sql += (k ? "\n" : "") + sql[k];
            if (r.sql.empty()) {
                fail(r.line, "record without SQL");
                continue;
            }
            if (r.kind == Record::Kind::Query && !separator) {
                fail(r.line, "query without a ---- line");
                continue;
            }
            if (bindsOk) execute(r);
        }
        return std::move(m_failures);
    }

private:
    bool parseHead(const std::string& head, Record& r) {
        if (head == "statement ok") {
            r.kind = Record::Kind::Ok;
            return true;
        }
        if (head.rfind("statement error", 0) == 0) {
            r.kind = Record::Kind::Error;
            r.expectedError = trim(head.substr(15));
            return true;
        }
        if (head == "query" || head == "query rowsort") {
            r.kind = Record::Kind::Query;
            r.rowsort = head == "query rowsort";
            return true;
        }
        return false;
    }

    void fail(int line, const std::string& what) {
        m_failures.push_back(m_name + ":" + std::to_string(line) + ": " + what);
    }

    void execute(const Record& r) {
        const std::string where = "\n  in: " + r.sql;
        try {
            switch (r.kind) {
                case Record::Kind::Ok:
                    m_session.execute(r.sql, r.binds);
                    return;
                case Record::Kind::Error:
                    m_session.execute(r.sql, r.binds);
                    fail(r.line, "expected an error containing \"" + r.expectedError +
                                     "\", but the statement succeeded" + where);
                    return;
                case Record::Kind::Query: {
                    std::vector<std::string> rows = runQuery(r);
                    std::vector<std::string> expected = r.expected;
                    if (r.rowsort) {
                        std::sort(rows.begin(), rows.end());
                        std::sort(expected.begin(), expected.end());
                    }
                    if (rows != expected)
                        fail(r.line, "wrong result" + where + "\n  expected:\n" +
                                         joinLines(expected) + "  actual:\n" + joinLines(rows));
                    return;
                }
            }
        } catch (const std::exception& e) {
            const std::string msg = e.what();
            if (r.kind == Record::Kind::Error) {
                if (msg.find(r.expectedError) == std::string::npos)
                    fail(r.line, "expected an error containing \"" + r.expectedError +
                                     "\", got: " + msg + where);
                return;
            }
            fail(r.line, "unexpected error: " + msg + where);
        }
    }

    std::vector<std::string> runQuery(const Record& r) {
        auto st = m_session.prepare(r.sql);
        for (const auto& [name, v] : r.binds) st->bind(name, v);
        st->execute();
        std::vector<std::string> rows;
        while (st->hasRow()) {
            std::string row;
            for (int c = 0; c < st->columnCount(); ++c) {
                if (c) row += '\t';
                row += cellText(st->value(c));
            }
            rows.push_back(std::move(row));
            st->next();
        }
        return rows;
    }

    db::Session& m_session;
    std::string m_name;
    std::vector<std::string> m_failures;
};

}  // namespace

std::vector<std::string> runSqlScriptText(db::Session& session, const std::string& text,
                                          const std::string& name) {
    return Runner(session, name).run(text);
}

std::vector<std::string> runSqlScript(db::Session& session, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {path + ":0: cannot read the script"};
    std::ostringstream text;
    text << in.rdbuf();
    return runSqlScriptText(session, text.str(), path);
}

}  // namespace zempo::test
