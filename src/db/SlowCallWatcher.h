#pragma once

// Told, on the thread that made the call, when a database call has become slow (see
// CallLimits::slowMs) and when that slow call has ended: the windows show the wait
// cursor meanwhile. The widget layer implements it without knowing the connections.
class SlowCallWatcher
{
public:
    virtual ~SlowCallWatcher() = default;
    virtual void slowCallStarted() = 0;
    virtual void slowCallEnded() = 0;
};

// Puts watcher in place for the calls of every connection (null: none).
void installSlowCallWatcher(SlowCallWatcher* watcher);
