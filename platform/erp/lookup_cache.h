#pragma once
// Look-ups that a list's query calls once per row (the forecast state of a line's day, the
// monitoring status of an order, the road distances of a property, the purchase unit of a
// company) can answer from a cache keyed by their arguments while the list reads its rows, so
// that thousands of orders over a few days and properties cost what a join would.
//
// The cache lives exactly as long as a LookupCacheScope that the reader holds around the
// statement: each scope starts with an empty cache, and any write of the session inside it (the
// session's count of changed rows moves) empties it again. Outside a scope every call reaches
// the routine. A scope is for reading: a rollback inside it is not noticed.
#include <cstdint>

#include "platform/db/routines.h"

namespace zempo::db {
class Session;
}

namespace zempo::erp {

class LookupCacheScope {
public:
    explicit LookupCacheScope(db::Session& session);
    ~LookupCacheScope();
    LookupCacheScope(const LookupCacheScope&) = delete;
    LookupCacheScope& operator=(const LookupCacheScope&) = delete;

private:
    const void* m_connection;
    uint64_t m_id;
};

// fn behind a cache of its own, used while a scope is open on the calling session, keyed by
// the argument values (kind and exact value). A failure is not cached. The cache keeps at most
// a few thousand answers and starts afresh when full.
db::RoutineFunction cachedInScope(db::RoutineFunction fn);

}  // namespace zempo::erp
