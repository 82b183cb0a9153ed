#include "platform/db/sqlite_values.h"

namespace zempo::db {

Value valueFromSqlite(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return Value(static_cast<long long>(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return Value(sqlite3_value_double(v));
        case SQLITE_TEXT: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return Value(std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(v))));
        }
        case SQLITE_BLOB: {
            const auto* p = static_cast<const unsigned char*>(sqlite3_value_blob(v));
            const int n = sqlite3_value_bytes(v);
            return Value(Blob(p, p + n));
        }
        default:
            return Value();
    }
}

void resultValue(sqlite3_context* ctx, const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null:
            sqlite3_result_null(ctx);
            break;
        case Value::Kind::Integer:
            sqlite3_result_int64(ctx, v.asInteger());
            break;
        case Value::Kind::Float:
            sqlite3_result_double(ctx, v.asFloat());
            break;
        case Value::Kind::Date:
            sqlite3_result_double(ctx, v.asDateTime().days);
            break;
        case Value::Kind::Text: {
            const std::string* s = v.textPtr();
            sqlite3_result_text64(ctx, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        case Value::Kind::Blob: {
            const Blob& b = v.asBlob();
            sqlite3_result_blob64(ctx, b.data(), b.size(), SQLITE_TRANSIENT);
            break;
        }
    }
}

int bindValue(sqlite3_stmt* stmt, int index, const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null:
            return sqlite3_bind_null(stmt, index);
        case Value::Kind::Integer:
            return sqlite3_bind_int64(stmt, index, v.asInteger());
        case Value::Kind::Float:
            return sqlite3_bind_double(stmt, index, v.asFloat());
        case Value::Kind::Date:
            return sqlite3_bind_double(stmt, index, v.asDateTime().days);
        case Value::Kind::Text: {
            const std::string* s = v.textPtr();
            // 64-bit lengths: a text beyond SQLite's size limit is its SQLITE_TOOBIG.
            return sqlite3_bind_text64(stmt, index, s->data(), s->size(), SQLITE_STATIC,
                                       SQLITE_UTF8);
        }
        case Value::Kind::Blob: {
            const Blob& b = v.asBlob();
            if (b.empty()) return sqlite3_bind_zeroblob(stmt, index, 0);
            return sqlite3_bind_blob64(stmt, index, b.data(), b.size(), SQLITE_STATIC);
        }
    }
    return SQLITE_OK;
}

std::vector<std::string> tableColumns(sqlite3* db, const std::string& table) {
    std::vector<std::string> names;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1) ORDER BY cid", -1, &st,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    return names;
}

}  // namespace zempo::db
