#include "platform/erp/lookup_cache.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/db/session.h"

namespace zempo::erp {

namespace {

using db::Value;

constexpr size_t kMaxAnswers = 4096;

// The scopes open on this thread, innermost last: the connection and the scope's number.
thread_local std::vector<std::pair<const void*, uint64_t>> t_scopes;
std::atomic<uint64_t> g_nextScope{1};

// The number of the innermost scope open on the connection; 0 when none is.
uint64_t scopeOf(const void* connection) {
    for (auto it = t_scopes.rbegin(); it != t_scopes.rend(); ++it)
        if (it->first == connection) return it->second;
    return 0;
}

// The answers of one routine within one scope.
struct ScopeCache {
    uint64_t scope = 0;
    sqlite3_int64 changes = -1;
    std::unordered_map<std::string, Value> answers;

    // Ties the cache to the scope and to the session's writes so far, emptying it when
    // either moved.
    void follow(uint64_t s, sqlite3* db) {
        const sqlite3_int64 c = sqlite3_total_changes64(db);
        if (s == scope && c == changes) return;
        answers.clear();
        scope = s;
        changes = c;
    }
};

template <class T>
void appendBytes(std::string& key, const T& v) {
    char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    key.append(b, sizeof v);
}

// The arguments as one key: each value's kind and its exact value (numbers by their bits, so
// 1 and 1.0 are different keys and never the same answer by accident).
std::string keyOf(const std::vector<Value>& args) {
    std::string key;
    for (const Value& v : args) {
        key += static_cast<char>(v.kind());
        switch (v.kind()) {
            case Value::Kind::Null:
                break;
            case Value::Kind::Integer:
                appendBytes(key, v.asInteger());
                break;
            case Value::Kind::Float:
                appendBytes(key, v.asFloat());
                break;
            case Value::Kind::Date:
                appendBytes(key, v.asDateTime().days);
                break;
            case Value::Kind::Text: {
                const std::string& t = *v.textPtr();
                appendBytes(key, t.size());
                key += t;
                break;
            }
            case Value::Kind::Blob: {
                const db::Blob& b = v.asBlob();
                appendBytes(key, b.size());
                key.append(reinterpret_cast<const char*>(b.data()), b.size());
                break;
            }
        }
    }
    return key;
}

}  // namespace

LookupCacheScope::LookupCacheScope(db::Session& session)
    : m_connection(session.handle()), m_id(g_nextScope.fetch_add(1)) {
    t_scopes.emplace_back(m_connection, m_id);
}

LookupCacheScope::~LookupCacheScope() {
    for (auto it = t_scopes.end(); it != t_scopes.begin();) {
        --it;
        if (it->second == m_id) {
            t_scopes.erase(it);
            break;
        }
    }
}

db::RoutineFunction cachedInScope(db::RoutineFunction fn) {
    auto cache = std::make_shared<ScopeCache>();
    return [fn = std::move(fn), cache](db::Session& s, const std::vector<Value>& args) -> Value {
        sqlite3* db = s.handle();
        const uint64_t scope = scopeOf(db);
        if (scope == 0) return fn(s, args);
        cache->follow(scope, db);
        std::string key = keyOf(args);
        if (const auto it = cache->answers.find(key); it != cache->answers.end()) return it->second;
        Value v = fn(s, args);
        // A routine that wrote answers for the state after its write: the cache starts over.
        cache->follow(scope, db);
        if (cache->answers.size() >= kMaxAnswers) cache->answers.clear();
        cache->answers.emplace(std::move(key), v);
        return v;
    };
}

}  // namespace zempo::erp
