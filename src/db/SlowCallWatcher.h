#pragma once

#include <QtGlobal>
#include <functional>

// Told, on the thread that made the call, when a database call has become slow (see
// CallLimits::slowMs) and when that slow call has ended: the windows show the wait
// cursor meanwhile. The widget layer implements it without knowing the connections.
class SlowCallWatcher
{
public:
    virtual ~SlowCallWatcher() = default;
    virtual void slowCallStarted() = 0;
    virtual void slowCallEnded() = 0;
    // Every few milliseconds while a call has been running for a moment, on the
    // thread that waits for it (the windows repaint there, running no handler).
    // cancel stops the call as the user's cancel: it then fails saying so.
    virtual void callWaiting(qint64 elapsedMs, const std::function<void()>& cancel)
    {
        Q_UNUSED(elapsedMs);
        Q_UNUSED(cancel);
    }
    // After every call's wait, on the same thread (after slowCallEnded).
    virtual void callEnded() {}
};

// Puts watcher in place for the calls of every connection (null: none).
void installSlowCallWatcher(SlowCallWatcher* watcher);
