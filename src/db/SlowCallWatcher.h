#pragma once

// Told, on the thread that made the call, when a call has become slow and when that
// slow call has ended (the windows show the wait cursor meanwhile).
class SlowCallWatcher
{
public:
    virtual ~SlowCallWatcher() = default;
    virtual void slowCallStarted() = 0;
    virtual void slowCallEnded() = 0;
};
