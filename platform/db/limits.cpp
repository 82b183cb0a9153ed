#include "platform/db/limits.h"

#include <pthread.h>
#include <sqlite3.h>

#include <cstring>
#include <exception>

#include "platform/db/error.h"

namespace zempo::db::limits {

namespace {

bool endsValue(const Token& t) {
    switch (t.kind) {
        case TokenKind::Number:
        case TokenKind::String:
        case TokenKind::QuotedName:
        case TokenKind::Parameter:
        case TokenKind::Identifier:
            return true;
        case TokenKind::Operator:
            return t.text == ")";
        default:
            return false;
    }
}

// Open levels: each entry is the nesting when the level opened, so a closing token returns to
// it (the NOT and sign operators inside the level are dropped with it).
struct Estimator {
    std::vector<int> open;
    int depth = 0;
    int max = 0;
    void push() {
        open.push_back(depth);
        bump();
    }
    void bump() {
        if (++depth > max) max = depth;
    }
    void pop() {
        if (open.empty()) return;
        depth = open.back();
        open.pop_back();
    }
};

int estimate(const std::vector<Token>& tokens, bool block) {
    Estimator e;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.isOp("(") || t.isWord("CASE")) {
            e.push();
        } else if (t.isOp(")") || t.isWord("END")) {
            e.pop();
        } else if (block && (t.isWord("BEGIN") || t.isWord("IF") || t.isWord("LOOP"))) {
            // "END IF" and "END LOOP" close the level their END closed already.
            const bool closing = i > 0 && tokens[i - 1].isWord("END");
            if (!closing) e.push();
        } else if (t.isWord("NOT") || t.isWord("PRIOR")) {
            e.bump();
        } else if ((t.isOp("-") || t.isOp("+")) && (i == 0 || !endsValue(tokens[i - 1]))) {
            e.bump();
        }
    }
    return e.max;
}

struct DeepCall {
    const std::function<void()>* fn;
    std::exception_ptr error;
};

void* deepMain(void* p) {
    auto* call = static_cast<DeepCall*>(p);
    try {
        (*call->fn)();
    } catch (...) {
        call->error = std::current_exception();
    }
    return nullptr;
}

}  // namespace

int sqlNestingEstimate(const std::vector<Token>& significant) {
    return estimate(significant, false);
}

int blockNestingEstimate(const std::vector<Token>& significant) {
    return estimate(significant, true);
}

void runOnDeepStack(const std::function<void()>& fn) {
    DeepCall call{&fn, nullptr};
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0)
        throw Error(kLimitCode, "maximum nesting cannot be checked: no thread attributes");
    pthread_attr_setstacksize(&attr, kDeepStackBytes);
    pthread_t thread;
    const int rc = pthread_create(&thread, &attr, deepMain, &call);
    pthread_attr_destroy(&attr);
    if (rc != 0)
        throw Error(kLimitCode,
                    std::string("statement too deeply nested to parse here: ") + std::strerror(rc));
    pthread_join(thread, nullptr);
    if (call.error) std::rethrow_exception(call.error);
}

NestingGuard::NestingGuard(int& depth, int max, const char* what) : m_depth(depth) {
    if (++m_depth > max) {
        --m_depth;
        throw Error(kLimitCode, std::string("maximum nesting exceeded: more than ") +
                                    std::to_string(max) + " " + what);
    }
}

bool isSqliteLimit(int rc, const std::string& msg) {
    if ((rc & 0xff) == SQLITE_TOOBIG) return true;
    static const char* const kTexts[] = {
        "too many columns",      "too many terms",
        "too many arguments",    "too many SQL variables",
        "too many FROM",         "tables in a join",
        "too many references",   "Expression tree is too large",
        "parser stack overflow", "string or blob too big",
    };
    for (const char* t : kTexts)
        if (msg.find(t) != std::string::npos) return true;
    return false;
}

void throwSqliteLimit(const std::string& msg) {
    throw Error(kLimitCode, "maximum of the database engine exceeded: " + msg);
}

}  // namespace zempo::db::limits
