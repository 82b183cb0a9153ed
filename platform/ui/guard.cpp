/*
 * Sends what a callback throws to one process-wide handler: guard catches, handleCurrentException
 * sorts the exception by type, and dispatch calls the installed handler or falls back to the
 * message service.
 */
#include "platform/ui/guard.h"

#include <QString>
#include <stdexcept>

#include "platform/ui/messages.h"

namespace zempo::ui {

namespace {

ExceptionHandler& installed() {
    static ExceptionHandler h;
    return h;
}

void defaultHandler(const std::exception& e, QObject*) {
    messages().error(QString::fromUtf8(e.what()));
}

void dispatch(const std::exception& e, QObject* sender) {
    // The handler itself must not throw into the event loop either.
    try {
        if (installed())
            installed()(e, sender);
        else
            defaultHandler(e, sender);
    } catch (...) {
    }
}

}  // namespace

ExceptionHandler setExceptionHandler(ExceptionHandler handler) {
    ExceptionHandler previous = std::move(installed());
    installed() = std::move(handler);
    return previous;
}

void handleCurrentException(QObject* sender) {
    try {
        // Rethrown only to sort it by type; with no exception in flight this ends the program
        // through std::terminate.
        throw;
    } catch (const Abort&) {
    } catch (const std::exception& e) {
        dispatch(e, sender);
    } catch (...) {
        dispatch(std::runtime_error("Unknown error"), sender);
    }
}

bool guard(const std::function<void()>& fn, QObject* sender) {
    // An empty function counts as completed, so unset handlers pass.
    if (!fn) return true;
    try {
        fn();
        return true;
    } catch (...) {
        handleCurrentException(sender);
        return false;
    }
}

}  // namespace zempo::ui
