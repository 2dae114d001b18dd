#include "db/CallThread.h"

#include "db/SlowCallWatcher.h"

#include <QScopeGuard>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One call handed to the thread, shared by the caller's wait, the thread and the
// cancel's thread, whichever lasts longest.
struct Task
{
    std::function<void(CallProgress&)> work;
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    std::exception_ptr error;
    CallProgress progress;

    // Waits (lock held) up to ms for the work's end.
    bool waitDone(std::unique_lock<std::mutex>& held, int ms)
    {
        return finished.wait_for(held, std::chrono::milliseconds(ms), [this] { return done; });
    }
};

// Call threads retired with a call the server never answered, still running.
std::mutex g_leftLock;
std::condition_variable g_leftDone;
int g_leftBehind = 0;

} // namespace

CallProgress::CallProgress() : m_lastMs(steadyMs()) {}

void CallProgress::moved()
{
    m_lastMs.store(steadyMs());
}

struct CallThread::Queue
{
    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool stop = false;

    void push(std::function<void()> job)
    {
        {
            std::lock_guard guard(lock);
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
    }
    void stopAfter(std::function<void()> last)
    {
        {
            std::lock_guard guard(lock);
            if (last)
                jobs.push_back(std::move(last));
            stop = true;
        }
        wake.notify_one();
    }
    void run()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock guard(lock);
                wake.wait(guard, [this] { return stop || !jobs.empty(); });
                if (jobs.empty())
                    return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            job();
        }
    }
};

CallThread::CallThread() : m_queue(std::make_shared<Queue>())
{
    m_thread = std::thread([queue = m_queue] { queue->run(); });
}

CallThread::~CallThread()
{
    if (!m_thread.joinable())
        return;
    m_queue->stopAfter({});
    m_thread.join();
}

void CallThread::post(std::function<void()> job)
{
    m_queue->push(std::move(job));
}

void CallThread::retire(std::function<void()> last)
{
    {
        std::lock_guard guard(g_leftLock);
        ++g_leftBehind;
    }
    m_queue->stopAfter([last = std::move(last)]() mutable {
        if (last)
            last();
        // What `last` holds goes before the thread stops counting, and the waiter is
        // told with the lock held: once waitForCallsLeftBehind() has seen the count at
        // 0, the program may end and take g_leftDone with it.
        last = nullptr;
        std::lock_guard guard(g_leftLock);
        --g_leftBehind;
        g_leftDone.notify_all();
    });
    m_thread.detach();
}

// A thread of its own for a cancel or a line closed under a call (the client library
// may block in it on a stalled server), counted among the calls left behind until it
// returns: the program's end then skips the client library's teardown meanwhile.
static void detachCounted(std::function<void()> job)
{
    {
        std::lock_guard guard(g_leftLock);
        ++g_leftBehind;
    }
    std::thread([job = std::move(job)]() mutable {
        job();
        job = nullptr;
        std::lock_guard guard(g_leftLock);
        --g_leftBehind;
        g_leftDone.notify_all();
    }).detach();
}

bool CallThread::waitForCallsLeftBehind(int ms)
{
    std::unique_lock guard(g_leftLock);
    return g_leftDone.wait_for(guard, std::chrono::milliseconds(ms), [] { return g_leftBehind == 0; });
}

CallOutcome CallThread::call(std::function<void(CallProgress&)> work, const CallWatch& watch)
{
    auto task = std::make_shared<Task>();
    task->work = std::move(work);
    post([task] {
        try {
            task->work(task->progress);
        } catch (...) {
            task->error = std::current_exception();
        }
        // What the work holds goes here, on the call's thread.
        task->work = nullptr;
        {
            std::lock_guard guard(task->lock);
            task->done = true;
        }
        task->finished.notify_all();
    });

    SlowCallWatcher* const watcher = watch.watcher;
    bool slow = false;
    const auto endSlow = qScopeGuard([&] {
        if (slow && watcher)
            watcher->slowCallEnded();
        if (watcher)
            watcher->callEnded();
    });
    // Set by the watcher's cancel (the user's), looked at by the wait below.
    auto userCancel = std::make_shared<std::atomic<bool>>(false);
    const std::function<void()> cancelByUser = [userCancel] { userCancel->store(true); };
    const int limitMs = watch.timeoutMs;
    std::unique_lock guard(task->lock);
    // Woken by the call's end, or every tenth of a second: the slow mark, the
    // time-out and the program's end are looked at while the call runs.
    const qint64 started = steadyMs();
    CallOutcome outcome;
    while (!task->done) {
        const qint64 now = steadyMs();
        if (!slow && now - started >= watch.slowMs) {
            slow = true;
            if (watcher) {
                guard.unlock();
                watcher->slowCallStarted();
                guard.lock();
            }
            continue;
        }
        if (limitMs > 0 && task->progress.lastMs() + limitMs <= now) {
            outcome.end = CallOutcome::End::TimedOut;
            break;
        }
        if (now - started >= 100 && watch.interrupted && watch.interrupted()) {
            outcome.end = CallOutcome::End::Interrupted;
            break;
        }
        if (userCancel->load()) {
            outcome.end = CallOutcome::End::CancelledByUser;
            break;
        }
        qint64 wait = 100;
        if (watcher && now - started >= watch.waitingAfterMs) {
            // The windows keep painting while the call runs.
            guard.unlock();
            watcher->callWaiting(now - started, cancelByUser);
            guard.lock();
            if (task->done)
                break;
            wait = 10;
        }
        if (!slow)
            wait = std::min<qint64>(wait, started + watch.slowMs - now);
        if (limitMs > 0)
            wait = std::min<qint64>(wait, task->progress.lastMs() + limitMs - now);
        task->finished.wait_for(guard, std::chrono::milliseconds(std::max<qint64>(1, wait)));
    }
    const auto cancel = [fn = watch.cancel](bool abort) {
        if (fn)
            fn(abort);
    };
    // The user's cancel takes the time-out's way: a polite cancel first, the line
    // closed when that does not stop the call.
    const bool stopping =
        outcome.end == CallOutcome::End::TimedOut || outcome.end == CallOutcome::End::CancelledByUser;
    if (outcome.end == CallOutcome::End::Interrupted || (stopping && !watch.cancellable)) {
        // The program is ending, or an attach or detach has nothing to cancel: the
        // network line is closed from a thread of its own (the client library may be
        // waiting on it), and an attach or detach gets a moment to return.
        guard.unlock();
        detachCounted([cancel] { cancel(true); });
        if (stopping) {
            guard.lock();
            task->waitDone(guard, 100);
        }
    } else if (stopping) {
        guard.unlock();
        // A polite cancel first; a call that does not stop within a moment has its
        // network line closed.
        detachCounted([cancel, task] {
            cancel(false);
            std::unique_lock wait(task->lock);
            if (!task->waitDone(wait, 1500)) {
                wait.unlock();
                cancel(true);
            }
        });
        guard.lock();
        task->waitDone(guard, 3000);
    }
    if (!guard.owns_lock())
        guard.lock();
    outcome.returned = task->done;
    if (outcome.returned)
        outcome.error = task->error;
    return outcome;
}
