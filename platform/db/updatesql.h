#pragma once
// The update object of a cached-updates query (the original's TUpdateSQL): one modify, one
// insert and one delete statement that write a cached record back. A statement names the
// record's new values as ":FIELD" and its values as read as ":OLD_FIELD" (any case; quoted
// names such as :"Valor Pauta" and :"OLD_Valor Pauta" too); each name resolves to the first
// field of that name. A statement that is empty or only comments runs as a no-op. The texts
// may be swapped at any time (the next apply uses them).
//
// Names map to the original's API: ModifySQL -> modifySql(), InsertSQL -> insertSql(),
// DeleteSQL -> deleteSql(), SQL[UpdateKind] -> sql(kind).
#include <string>

#include "platform/db/sqllines.h"

namespace zempo::db {

enum class UpdateKind { Modify, Insert, Delete };

class UpdateSql {
public:
    explicit UpdateSql(std::string name = {}) : m_name(std::move(name)) {}
    UpdateSql(const UpdateSql&) = delete;
    UpdateSql& operator=(const UpdateSql&) = delete;

    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }

    SqlLines& modifySql() { return m_modify; }
    SqlLines& insertSql() { return m_insert; }
    SqlLines& deleteSql() { return m_delete; }
    const SqlLines& modifySql() const { return m_modify; }
    const SqlLines& insertSql() const { return m_insert; }
    const SqlLines& deleteSql() const { return m_delete; }
    SqlLines& sql(UpdateKind k);
    const SqlLines& sql(UpdateKind k) const;

    // True when the statement of that kind has nothing but blanks and comments.
    bool isNoOp(UpdateKind k) const;

private:
    std::string m_name;
    SqlLines m_modify, m_insert, m_delete;
};

}  // namespace zempo::db
