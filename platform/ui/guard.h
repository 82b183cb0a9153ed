#pragma once
// The failure guard. Every event handler of the module runs inside guard(): an exception that
// escapes the handler goes to the installed exception handler (the error form once the module
// is synchronised with the host, a plain error message before), and never into the toolkit's
// event loop. The silent abort (Abort) ends the handler without any message.
#include <exception>
#include <functional>

#include "platform/db/abort.h"

class QObject;

namespace zempo::ui {

using Abort = db::Abort;
// Throws Abort: ends the running handler (and the operation it guards) without a message.
[[noreturn]] inline void silentAbort() {
    throw Abort{};
}

// Receives every exception that escapes a guarded handler, except Abort. sender is the object
// whose event ran the handler (may be nullptr).
using ExceptionHandler = std::function<void(const std::exception& error, QObject* sender)>;

// Installs a handler; returns the one it replaces. An empty handler restores the default,
// which shows the error text through the message service.
ExceptionHandler setExceptionHandler(ExceptionHandler handler);

// Runs fn. Returns true when it completed; false when it threw (the exception was handed to
// the installed handler, or swallowed when it was Abort).
bool guard(const std::function<void()>& fn, QObject* sender = nullptr);
// Hands the current exception (inside a catch block) to the handler, as guard() does.
void handleCurrentException(QObject* sender = nullptr);

// Wraps fn so that every call runs inside guard(); for connecting toolkit signals.
template <typename Fn>
auto guarded(Fn fn, QObject* sender = nullptr) {
    return [fn = std::move(fn), sender](auto&&... args) {
        guard([&] { fn(std::forward<decltype(args)>(args)...); }, sender);
    };
}

}  // namespace zempo::ui
