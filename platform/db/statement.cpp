#include "platform/db/statement.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>

#include "platform/db/block.h"
#include "platform/db/compiled.h"
#include "platform/db/datetime.h"
#include "platform/db/error.h"
#include "platform/db/functions_internal.h"
#include "platform/db/session.h"
#include "platform/db/sqlite_values.h"
#include "platform/db/tokenizer.h"

namespace zempo::db {

namespace {
// Digits of a declared size; a size beyond any type's saturates (the text is the schema's).
int parseInt(const std::string& s, size_t& i) {
    int v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        const int digit = s[i++] - '0';
        v = v > 100000000 ? 1000000000 : v * 10 + digit;
    }
    return v;
}
}  // namespace

void applyDeclType(ColumnInfo& info, const std::string& declType) {
    info.declType = declType;
    const std::string t = toUpperAscii(declType);
    auto sizeArgs = [&](int& a, int& b) {
        a = 0;
        b = -1;
        size_t p = t.find('(');
        if (p == std::string::npos) return;
        size_t i = p + 1;
        while (i < t.size() && t[i] == ' ') ++i;
        a = parseInt(t, i);
        while (i < t.size() && t[i] == ' ') ++i;
        if (i < t.size() && t[i] == ',') {
            ++i;
            while (i < t.size() && t[i] == ' ') ++i;
            bool neg = i < t.size() && t[i] == '-';
            if (neg) ++i;
            b = parseInt(t, i);
            if (neg) b = -b;
        }
    };
    auto starts = [&](const char* p) { return t.rfind(p, 0) == 0; };
    if (starts("VARCHAR") || starts("NVARCHAR") || starts("CHAR") || starts("NCHAR") ||
        starts("TEXT")) {
        int a, b;
        sizeArgs(a, b);
        info.type = DataType::String;
        info.size = a;
    } else if (starts("CLOB") || starts("NCLOB") || (starts("LONG") && !starts("LONG RAW"))) {
        info.type = DataType::Memo;
    } else if (starts("BLOB") || starts("RAW") || starts("LONG RAW")) {
        info.type = DataType::Blob;
    } else if (starts("DATE") || starts("TIMESTAMP")) {
        info.type = DataType::DateTime;
    } else if (starts("INTEGER") || starts("INT") || starts("SMALLINT")) {
        info.type = DataType::Integer;
        info.precision = 38;
        info.scale = 0;
    } else if (starts("NUMBER") || starts("NUMERIC") || starts("DECIMAL")) {
        int p, s;
        sizeArgs(p, s);
        info.precision = p;
        if (p > 0 && s <= 0) {
            info.scale = 0;
            info.type = p <= 4   ? DataType::SmallInt
                        : p <= 9 ? DataType::Integer
                                 : DataType::LargeInt;
        } else {
            info.scale = s;
            info.type = DataType::Float;
        }
    } else if (starts("FLOAT") || starts("REAL") || starts("DOUBLE") || starts("BINARY_")) {
        info.type = DataType::Float;
    } else {
        info.type = DataType::Unknown;
    }
}

Statement::Statement(Session& session, std::shared_ptr<const CompiledSql> compiled)
    : m_session(session), m_compiled(std::move(compiled)) {
    m_binds.resize(m_compiled->paramNames.size());
}

Statement::~Statement() {
    if (m_stmt) m_session.releaseStatement(*m_compiled, m_stmt);
}

StatementKind Statement::kind() const {
    return m_compiled->kind;
}
const std::string& Statement::oracleText() const {
    return m_compiled->oracleText;
}
const std::string& Statement::sqliteText() const {
    return m_compiled->sqliteText;
}
const std::vector<std::string>& Statement::paramNames() const {
    return m_compiled->paramNames;
}

int Statement::paramIndex(std::string_view name) const {
    const auto& names = m_compiled->paramNames;
    for (size_t i = 0; i < names.size(); ++i)
        if (iequals(names[i], name)) return static_cast<int>(i);
    return -1;
}

void Statement::bind(int index, const Value& v) {
    if (index < 0 || index >= static_cast<int>(m_binds.size()))
        throw Error(1006, "bind variable does not exist");
    m_binds[static_cast<size_t>(index)] = v;
}

void Statement::bind(std::string_view name, const Value& v) {
    const int i = paramIndex(name);
    if (i < 0) throw Error(1006, "bind variable does not exist: " + std::string(name));
    m_binds[static_cast<size_t>(i)] = v;
}

void Statement::bindAll(const std::vector<Value>& values) {
    for (size_t i = 0; i < values.size() && i < m_binds.size(); ++i) m_binds[i] = values[i];
}

const Value& Statement::boundValue(int index) const {
    return m_binds.at(static_cast<size_t>(index));
}

void Statement::clearBindings() {
    for (auto& b : m_binds) b = Value();
}

void Statement::ensurePrepared() {
    if (!m_stmt) m_stmt = m_session.acquireStatement(*m_compiled);
}

const std::vector<ColumnInfo>& Statement::columns() const {
    if (!m_compiled->columnsKnown) const_cast<Statement*>(this)->ensurePrepared();
    return m_compiled->columns;
}

int Statement::columnCount() const {
    return static_cast<int>(columns().size());
}
const ColumnInfo& Statement::column(int i) const {
    return columns().at(static_cast<size_t>(i));
}

void Statement::bindToSqlite() {
    const auto& hints = m_compiled->paramHints;
    const int count = sqlite3_bind_parameter_count(m_stmt);
    for (size_t i = 0; i < m_binds.size(); ++i) {
        const int idx = static_cast<int>(i) + 1;
        if (idx > count) break;
        const Value& v = m_binds[i];
        const ParamHint hint = i < hints.size() ? hints[i] : ParamHint::None;
        int rc;
        if (v.kind() == Value::Kind::Text && hint != ParamHint::None) {
            // Text bound into a NUMBER or DATE column converts as the session's NLS says.
            if (hint == ParamHint::Number) {
                auto n = m_session.nls().textToNumber(*v.textPtr());
                if (!n || !std::isfinite(*n)) throw Error(ora::InvalidNumber, "invalid number");
                if (std::abs(*n) < 9e15 && *n == std::trunc(*n))
                    rc = sqlite3_bind_int64(m_stmt, idx, static_cast<int64_t>(*n));
                else
                    rc = sqlite3_bind_double(m_stmt, idx, *n);
            } else {
                // The date format's own refusal: ORA-01843 for a month 13, ORA-01847 for a
                // 31st of February, ORA-01858 for letters, ...
                const double d = detail::parseDateImplicit(m_session.nls(), *v.textPtr());
                rc = sqlite3_bind_double(m_stmt, idx, d);
            }
        } else {
            rc = bindValue(m_stmt, idx, v);
        }
        if (rc != SQLITE_OK) m_session.throwSqliteError(rc, "bind");
    }
}

int Statement::step() {
    m_session.refuseDuringWait();
    Session::StepScope scope(m_session, sqlite3_stmt_readonly(m_stmt) != 0);
    const int rc = sqlite3_step(m_stmt);
    // A write that waited for another session's lock has it (or gave up): the wait is over.
    m_session.endWait();
    return rc;
}

int64_t Statement::execute() {
    const CompiledSql& c = *m_compiled;
    m_hasRow = false;
    switch (c.kind) {
        case StatementKind::Block: {
            runBlock(m_session, *c.block, m_binds);
            return 0;
        }
        case StatementKind::SetRole:
            // Roles carry no rights in the stand-in; the statement is accepted and forgotten.
            return 0;
        case StatementKind::Control: {
            const std::string w = toUpperAscii(c.sqliteText);
            if (w.rfind("COMMIT", 0) == 0) {
                m_session.commit();
            } else if (w.rfind("SAVEPOINT ", 0) == 0) {
                m_session.savepoint(c.sqliteText.substr(10));
            } else if (w.rfind("ROLLBACK TO SAVEPOINT ", 0) == 0) {
                m_session.rollbackToSavepoint(c.sqliteText.substr(22));
            } else if (w.rfind("ROLLBACK TO ", 0) == 0) {
                m_session.rollbackToSavepoint(c.sqliteText.substr(12));
            } else if (w.rfind("ROLLBACK", 0) == 0) {
                m_session.rollback();
            } else {
                throw Error(ora::InvalidSql, "unsupported SQL construct: " + c.sqliteText);
            }
            return 0;
        }
        default:
            break;
    }
    // A statement that is only a comment (an update object's placeholder) does nothing.
    if (c.sqliteText.empty()) return 0;
    ensurePrepared();
    if (m_started) {
        sqlite3_reset(m_stmt);
        m_started = false;
    }
    bindToSqlite();
    m_session.logStatement(c.sqliteText);
    m_started = true;
    const int rc = step();
    if (rc == SQLITE_ROW) {
        m_hasRow = true;
        m_rowNumber = 1;
        return 0;
    }
    if (rc != SQLITE_DONE) {
        sqlite3_reset(m_stmt);
        m_started = false;
        m_session.throwSqliteError(rc, "execute");
    }
    const int64_t changes =
        c.kind == StatementKind::Dml ? sqlite3_changes64(m_session.handle()) : 0;
    sqlite3_reset(m_stmt);
    m_started = false;
    return changes;
}

bool Statement::next() {
    if (!m_hasRow) return false;
    const int rc = step();
    if (rc == SQLITE_ROW) {
        ++m_rowNumber;
        return true;
    }
    m_hasRow = false;
    sqlite3_reset(m_stmt);
    m_started = false;
    if (rc != SQLITE_DONE) m_session.throwSqliteError(rc, "fetch");
    return false;
}

void Statement::reset() {
    if (m_stmt && m_started) sqlite3_reset(m_stmt);
    m_started = false;
    m_hasRow = false;
}

bool Statement::isNull(int i) const {
    if (!m_hasRow) return true;
    if (i == m_compiled->rownumColumn) return false;
    const int t = sqlite3_column_type(m_stmt, i);
    if (t == SQLITE_NULL) return true;
    if (t == SQLITE_TEXT) return sqlite3_column_bytes(m_stmt, i) == 0;
    return false;
}

Statement::View Statement::view(int i) const {
    View v;
    if (!m_hasRow) return v;
    if (i == m_compiled->rownumColumn) {
        v.kind = Value::Kind::Integer;
        v.i = m_rowNumber;
        return v;
    }
    const ColumnInfo& col = m_compiled->columns[static_cast<size_t>(i)];
    switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_INTEGER:
            if (isDateType(col.type)) {
                v.kind = Value::Kind::Date;
                v.f = static_cast<double>(sqlite3_column_int64(m_stmt, i));
            } else {
                v.kind = Value::Kind::Integer;
                v.i = sqlite3_column_int64(m_stmt, i);
            }
            break;
        case SQLITE_FLOAT:
            v.kind = isDateType(col.type) ? Value::Kind::Date : Value::Kind::Float;
            v.f = sqlite3_column_double(m_stmt, i);
            break;
        case SQLITE_TEXT: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
            const int n = sqlite3_column_bytes(m_stmt, i);
            if (n > 0) {  // an empty text is NULL
                v.kind = Value::Kind::Text;
                v.bytes = std::string_view(p, static_cast<size_t>(n));
            }
            break;
        }
        case SQLITE_BLOB: {
            const auto* p = static_cast<const char*>(sqlite3_column_blob(m_stmt, i));
            v.kind = Value::Kind::Blob;
            v.bytes = std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(m_stmt, i)));
            break;
        }
        default:
            break;
    }
    return v;
}

Value Statement::value(int i) const {
    if (!m_hasRow) return Value();
    if (i == m_compiled->rownumColumn) return Value(static_cast<long long>(m_rowNumber));
    const ColumnInfo& col = m_compiled->columns[static_cast<size_t>(i)];
    switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_INTEGER: {
            const auto v = sqlite3_column_int64(m_stmt, i);
            if (isDateType(col.type)) return Value::date(static_cast<double>(v));
            return Value(static_cast<long long>(v));
        }
        case SQLITE_FLOAT: {
            const double d = sqlite3_column_double(m_stmt, i);
            if (isDateType(col.type)) return Value::date(d);
            return Value(d);
        }
        case SQLITE_TEXT: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
            return Value(std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(m_stmt, i))));
        }
        case SQLITE_BLOB: {
            const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(m_stmt, i));
            const int n = sqlite3_column_bytes(m_stmt, i);
            return Value(Blob(p, p + n));
        }
        default:
            return Value();
    }
}

}  // namespace zempo::db
