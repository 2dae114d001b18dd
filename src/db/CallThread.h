#pragma once

#include <QtGlobal>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

class SlowCallWatcher;

// When a call last moved on (started, or a row or blob segment came in): its
// watchdog counts the time-out from there, so that a long list or a large blob
// coming in steadily is never cut off.
class CallProgress
{
public:
    CallProgress();
    // On the call's thread, at each sign of life.
    void moved();
    qint64 lastMs() const { return m_lastMs.load(); }

private:
    std::atomic<qint64> m_lastMs;
};

// How a caller waits for one call.
struct CallWatch
{
    // Still running after this: watcher->slowCallStarted(), and slowCallEnded() when
    // the wait ends.
    int slowMs = 500;
    SlowCallWatcher* watcher = nullptr;
    // No progress for this long is a time-out; 0 waits for ever.
    int timeoutMs = 0;
    // At its time-out a cancellable call is asked to stop (cancel(false)), has its
    // line closed (cancel(true)) when it does not within 1.5 s, and is waited for 3 s
    // in all. Any other (an attach or a detach, which has nothing to stop) has its
    // line closed at once and is waited for 0.1 s.
    bool cancellable = true;
    // Runs on a thread of its own, so that a client library waiting on a dead line
    // never holds the caller. May be empty.
    std::function<void(bool abort)> cancel;
    // Asked every tenth of a second once the call has run that long; true (the
    // program is ending) closes the call's line and stops waiting at once. May be empty.
    std::function<bool()> interrupted;
    // The watcher's callWaiting() is given the wait once the call has run this long.
    int waitingAfterMs = 50;
};

// How the caller's wait for a call ended.
struct CallOutcome
{
    enum class End
    {
        Returned,
        TimedOut,
        Interrupted,
        CancelledByUser
    };
    End end = End::Returned;
    // The call came back while the caller waited (after a time-out: within the
    // moment its cancel was given); else it still runs.
    bool returned = true;
    // What it threw, when it came back.
    std::exception_ptr error;
};

// The thread that runs a connection's calls while the caller waits with a clock:
// the caller can then tell the user a call is slow, cancel it at its time-out, and
// leave a call the server never answers behind (the thread is retired with it).
class CallThread
{
public:
    CallThread();
    // Finishes what was posted, then ends.
    ~CallThread();
    CallThread(const CallThread&) = delete;
    CallThread& operator=(const CallThread&) = delete;

    // Runs job on the thread without waiting for it.
    void post(std::function<void()> job);
    // Runs work on the thread and waits for it as watch says. The work keeps by
    // value whatever it needs, so that a call left running touches nothing of the
    // caller's.
    CallOutcome call(std::function<void(CallProgress&)> work, const CallWatch& watch);
    // The thread finishes what it is running, then `last`, then ends on its own; it
    // counts as left behind until then. The object may go at once.
    void retire(std::function<void()> last);

    // Waits up to ms for every retired thread to end. False when some still run.
    static bool waitForCallsLeftBehind(int ms);

private:
    struct Queue;
    std::shared_ptr<Queue> m_queue;
    std::thread m_thread;
};
