// The call thread and the caller's wait with its clock, driven with plain jobs (no
// database): calls that return or throw, the slow mark, the time-out with its
// cancels, the program's end, and calls left behind. Every wait for the other
// thread is bounded by a minute, so a busy machine only makes them slower.
#include "db/CallThread.h"
#include "db/SlowCallWatcher.h"

#include <QtTest>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kPatience = std::chrono::seconds(60);

// What a job and the test tell each other across the threads.
struct Board
{
    std::mutex lock;
    std::condition_variable changed;
    QList<bool> cancels; // the abort flag of each cancel, in order
    bool started = false;
    bool released = false;

    template <typename Predicate> bool waitUntil(Predicate done)
    {
        std::unique_lock held(lock);
        return changed.wait_for(held, kPatience, [&] { return done(); });
    }
    template <typename Change> void change(Change apply)
    {
        {
            std::lock_guard held(lock);
            apply();
        }
        changed.notify_all();
    }
};

enum class StopsAt
{
    Never, // until the test lets it go
    PoliteCancel,
    Abort
};

struct RecordingWatcher : SlowCallWatcher
{
    QStringList told;
    QList<std::thread::id> threads;
    std::function<void()> onStarted;

    void slowCallStarted() override
    {
        told.append(u"started"_s);
        threads.append(std::this_thread::get_id());
        if (onStarted)
            onStarted();
    }
    void slowCallEnded() override
    {
        told.append(u"ended"_s);
        threads.append(std::this_thread::get_id());
    }
};

} // namespace

Q_DECLARE_METATYPE(StopsAt)
Q_DECLARE_METATYPE(CallOutcome::End)

class TestCallThread : public QObject
{
    Q_OBJECT

private slots:
    // Posted jobs and a call run in order on one thread of their own; a call's
    // exception comes back to the caller; jobs still queued run before the thread goes.
    void callsRunInOrder_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::newRow("a call that returns") << false;
        QTest::newRow("a call that throws") << true;
    }
    void callsRunInOrder()
    {
        QFETCH(bool, throws);
        // The thread is gone (joined) before these go.
        QStringList ran;
        QList<std::thread::id> threads;
        std::mutex lock;
        const auto record = [&](const QString& what) {
            std::lock_guard held(lock);
            ran.append(what);
            threads.append(std::this_thread::get_id());
        };
        {
            CallThread thread;
            thread.post([&] { record(u"first"_s); });
            thread.post([&] { record(u"second"_s); });
            const CallOutcome outcome = thread.call(
                [&, throws](CallProgress&) {
                    record(u"call"_s);
                    if (throws)
                        throw std::runtime_error("refused");
                },
                CallWatch{});
            QCOMPARE(outcome.end, CallOutcome::End::Returned);
            QVERIFY(outcome.returned);
            QCOMPARE(bool(outcome.error), throws);
            if (throws)
                QVERIFY_THROWS_EXCEPTION(std::runtime_error, std::rethrow_exception(outcome.error));
            thread.post([&] { record(u"after"_s); });
        }
        std::lock_guard held(lock);
        QCOMPARE(ran, (QStringList{u"first"_s, u"second"_s, u"call"_s, u"after"_s}));
        for (const std::thread::id id : std::as_const(threads)) {
            QCOMPARE(id, threads.first());
            QVERIFY(id != std::this_thread::get_id());
        }
    }

    // A call still running after slowMs is marked slow on the caller's thread, and the
    // mark ends before the caller goes on; a quick call is never marked.
    void slowMark_data()
    {
        QTest::addColumn<bool>("slow");
        QTest::newRow("a quick call") << false;
        QTest::newRow("a slow call") << true;
    }
    void slowMark()
    {
        QFETCH(bool, slow);
        auto board = std::make_shared<Board>();
        RecordingWatcher watcher;
        watcher.onStarted = [board] { board->change([&] { board->released = true; }); };
        CallWatch watch;
        watch.slowMs = slow ? 20 : 600000;
        watch.watcher = &watcher;
        CallThread thread;
        // The slow call returns only once the caller has marked it slow.
        const CallOutcome outcome = thread.call(
            [board, slow](CallProgress&) {
                if (slow)
                    board->waitUntil([&] { return board->released; });
            },
            watch);
        QCOMPARE(outcome.end, CallOutcome::End::Returned);
        QCOMPARE(watcher.told, slow ? (QStringList{u"started"_s, u"ended"_s}) : QStringList());
        for (const std::thread::id id : std::as_const(watcher.threads))
            QCOMPARE(id, std::this_thread::get_id());
    }

    // A call that comes in steadily is never cut off: the time-out counts from its
    // last sign of life.
    void steadyProgressIsNoTimeOut()
    {
        CallWatch watch;
        watch.timeoutMs = 2000;
        auto cancels = std::make_shared<std::atomic<int>>(0);
        watch.cancel = [cancels](bool) { ++*cancels; };
        CallThread thread;
        const CallOutcome outcome = thread.call(
            [](CallProgress& progress) {
                QElapsedTimer running;
                running.start();
                while (running.elapsed() < 5000) {
                    progress.moved();
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            },
            watch);
        QCOMPARE(outcome.end, CallOutcome::End::Returned);
        QCOMPARE(cancels->load(), 0);
    }

    // A call that shows no progress for its time-out, or that the program's end
    // interrupts: the cancels it gets, and whether the caller saw it return. One that
    // still runs is left behind with its thread, and counts as such until it ends.
    void callThatHangs_data()
    {
        QTest::addColumn<bool>("cancellable");
        QTest::addColumn<bool>("interrupt");
        QTest::addColumn<StopsAt>("stopsAt");
        QTest::addColumn<CallOutcome::End>("end");
        QTest::addColumn<QList<bool>>("cancels");
        // Whether the caller saw the call return: true, false, or null where that
        // depends on how quickly the machine runs the call after its cancel.
        QTest::addColumn<QVariant>("returned");
        using End = CallOutcome::End;
        QTest::newRow("stops when asked") << true << false << StopsAt::PoliteCancel << End::TimedOut
                                          << QList<bool>{false} << QVariant(true);
        QTest::newRow("stops only when its line is closed")
            << true << false << StopsAt::Abort << End::TimedOut << QList<bool>{false, true} << QVariant();
        QTest::newRow("never stops: left behind") << true << false << StopsAt::Never << End::TimedOut
                                                  << QList<bool>{false, true} << QVariant(false);
        QTest::newRow("an attach or a detach: its line closed at once")
            << false << false << StopsAt::Never << End::TimedOut << QList<bool>{true} << QVariant(false);
        QTest::newRow("the program's end")
            << true << true << StopsAt::Never << End::Interrupted << QList<bool>{true} << QVariant(false);
    }
    void callThatHangs()
    {
        QFETCH(bool, cancellable);
        QFETCH(bool, interrupt);
        QFETCH(StopsAt, stopsAt);
        QFETCH(CallOutcome::End, end);
        QFETCH(QList<bool>, cancels);
        QFETCH(QVariant, returned);
        QVERIFY(CallThread::waitForCallsLeftBehind(60000));

        auto board = std::make_shared<Board>();
        CallWatch watch;
        watch.timeoutMs = interrupt ? 0 : 200;
        watch.cancellable = cancellable;
        watch.cancel = [board](bool abort) { board->change([&] { board->cancels.append(abort); }); };
        if (interrupt) {
            watch.interrupted = [board] {
                std::lock_guard held(board->lock);
                return board->started;
            };
        }
        auto thread = std::make_unique<CallThread>();
        const CallOutcome outcome = thread->call(
            [board, stopsAt](CallProgress&) {
                board->change([&] { board->started = true; });
                board->waitUntil([&] {
                    return board->released ||
                           (stopsAt == StopsAt::PoliteCancel && board->cancels.contains(false)) ||
                           (stopsAt == StopsAt::Abort && board->cancels.contains(true));
                });
                throw std::runtime_error("stopped");
            },
            watch);
        QCOMPARE(outcome.end, end);
        if (returned.isValid())
            QCOMPARE(outcome.returned, returned.toBool());
        // What a call that came back threw reaches the caller.
        QCOMPARE(bool(outcome.error), outcome.returned);

        // The caller leaves the thread behind with its call, as a connection does.
        auto lastRan = std::make_shared<std::atomic<bool>>(false);
        thread->retire([lastRan] { *lastRan = true; });
        thread.reset();
        if (stopsAt == StopsAt::Never)
            QVERIFY(!CallThread::waitForCallsLeftBehind(50));
        // The cancels come from threads of their own; a closed line comes last.
        QVERIFY(board->waitUntil([&] { return board->cancels.size() >= cancels.size(); }));
        board->change([&] { board->released = true; });
        QVERIFY(CallThread::waitForCallsLeftBehind(60000));
        QVERIFY(*lastRan);
        std::lock_guard held(board->lock);
        QCOMPARE(board->cancels, cancels);
    }
};

QTEST_GUILESS_MAIN(TestCallThread)
#include "tst_call_thread.moc"
