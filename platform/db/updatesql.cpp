/*
 * Picks the statement text for an update kind and tells, by running it through the tokenizer,
 * whether it holds anything to run.
 */
#include "platform/db/updatesql.h"

#include "platform/db/tokenizer.h"

namespace zempo::db {

SqlLines& UpdateSql::sql(UpdateKind k) {
    switch (k) {
        case UpdateKind::Modify:
            return m_modify;
        case UpdateKind::Insert:
            return m_insert;
        case UpdateKind::Delete:
            return m_delete;
    }
    return m_modify;
}

const SqlLines& UpdateSql::sql(UpdateKind k) const {
    return const_cast<UpdateSql*>(this)->sql(k);
}

// Throws the tokenizer's error when the text has an unterminated string, quoted name or comment.
bool UpdateSql::isNoOp(UpdateKind k) const {
    // Kept in a local because the tokens are views into it.
    const std::string text = sql(k).text();
    for (const Token& t : tokenize(text)) {
        if (t.kind == TokenKind::End) break;
        if (t.isTrivia()) continue;
        // A lone ';' after a comment is still nothing to run.
        if (t.isOp(";")) continue;
        return false;
    }
    return true;
}

}  // namespace zempo::db
