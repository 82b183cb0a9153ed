#pragma once
// The silent abort: a validation or an event handler throws it to stop the operation in
// progress (a post, an insert, a delete, a scroll) after showing its own message, or without
// any. Every guard of the module swallows it without a message; the dataset leaves the record
// in the state it had (a refused post stays in edit).
#include <exception>

namespace zempo::db {

struct Abort : std::exception {
    const char* what() const noexcept override { return "Operation aborted"; }
};

// Throws Abort.
[[noreturn]] inline void silentAbort() {
    throw Abort{};
}

}  // namespace zempo::db
