#pragma once
// What a clerk sees while a save waits for another clerk's write (db::LockWaitNotice): the wait
// cursor at once and, after about a second, a line over the window saying that another user is
// saving and the program waits. Meanwhile the windows repaint; input to the windows that were
// open when the wait began is dropped (a click or key meant for a waiting window must not act
// seconds later on whatever it shows then), as is a request of the desktop to close one; timers
// and socket notifiers wait for the end of the wait, and so do the calls queued with callLater.
// Other queued events of the toolkit (layout, paint) run; should one of them reach the waiting
// session all the same, the session refuses the statement (ORA-00054) instead of re-entering
// its connection.
#include <chrono>
#include <functional>

#include "platform/db/session.h"

class QObject;
class QString;
class QWidget;

namespace zempo::ui {

class LockWaitIndicator final : public db::LockWaitNotice {
public:
    void waitStarted(db::Session& session) override;
    void stillWaiting(db::Session& session, std::chrono::milliseconds waited) override;
    void waitEnded(db::Session& session) override;

    // How long a wait lasts before its message shows.
    std::chrono::milliseconds messageDelay() const;
    void setMessageDelay(std::chrono::milliseconds delay);
    // Whether a wait is shown now (the cursor, and the message once due).
    bool showing() const;
    // The message while it shows, else nullptr.
    QWidget* message() const;
};

// The process's indicator (one per copy of this library).
LockWaitIndicator& lockWaitIndicator();
// The message's text.
QString lockWaitText();

// Shows the waits of session (when given), and of every session connected from now on (by this
// copy of the database layer).
void showLockWaits(db::Session* session);
// Undoes showLockWaits for session (when it shows them) and for later sessions: before the code
// of the indicator goes away (the module's unload).
void stopShowingLockWaits(db::Session* session);

// Runs fn on context's thread once the events being handled now are done (a queued call);
// while a wait is shown it runs after the wait, so that no queued step of a screen runs in the
// middle of a save. Nothing runs when context is gone by then.
void callLater(QObject* context, std::function<void()> fn);

}  // namespace zempo::ui
