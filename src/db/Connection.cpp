#include "db/Connection.h"

#include "db/AfterCalls.h"
#include "db/Attachment.h"
#include "db/CallThread.h"
#include "db/DbError.h"
#include "db/DbErrorMapping.h"

#include <QScopeGuard>
#include <algorithm>
#include <atomic>
#include <mutex>

// How the layer talks to the server
// ---------------------------------
// A call over a slow line costs what its network round trips cost, so the layer
// spends as few as Firebird's protocol allows while every call still commits by
// itself:
//
// - Statements are prepared once per connection and kept, by their SQL text
//   (a DDL statement is freed after its one run). The prepare asks for the
//   statement's type and both message descriptions at once, so a first call costs
//   the prepare and the run: two round trips; a repeated call only the run: one.
// - Reads (a statement of type SELECT, so also "select * from PROCEDURE(...)") run
//   in a transaction started when the connection opens and kept until it closes:
//   read only, read committed. It sees every write committed by anyone the moment
//   it is committed, and Firebird 3 starts such a transaction pre-committed, so it
//   holds back neither garbage collection nor the oldest active transaction.
// - Everything else runs in a second long-lived transaction, read committed and
//   with isc_tpb_autocommit: the server commits (retaining) at the end of each
//   statement, itself and without another round trip; a failing statement undoes
//   only its own work (its statement savepoint) and leaves the transaction as it
//   was. It is started by the first write of the connection. Each commit gives it a
//   new transaction number, so it never holds back garbage collection either.
//   A selectable procedure that writes is found out by the server's own
//   "read-only transaction" refusal, which comes before anything is written: such a
//   statement is then run, and from then on kept, in the write transaction.
// - A read of the monitoring tables (MON$...) runs in a short read-only
//   transaction of its own: the server takes their snapshot once per transaction,
//   and the long-lived one would show the same snapshot for ever. It costs two
//   round trips more; no window reads them.
// - Procedure inputs (names, types, order) come from the layer's own table of the
//   project's procedures (KnownProcedures, kept equal to the catalogue by a test),
//   so a new connection reads no catalogue; a procedure the table does not know is
//   looked up once on its own. The table also names the selectable procedures that
//   write, which go to the write transaction at their first call.
// - Over the network the client library fetches the rows of a cursor in batches
//   of its own choosing (some 700 rows of the entry list per round trip; asking
//   for a larger network buffer through the connection's settings changed
//   nothing, measured) and the first batch comes with the execute. Blobs are read
//   and written in 64 KB segments, the most the protocol carries in one, each blob
//   read while its row is current (before the write transaction could commit a
//   temporary blob away).
//
// The parts, one file each: Attachment (an attachment, its two transactions and a
// statement's run), StatementCache, MessageCoding (inputs, rows, blobs),
// NamedParameters, CallThread (the call thread and the caller's wait with its
// clock) and DbErrorMapping (the engine's errors and our sentences). This file keeps
// the public class and wires them together: opening, closing and connecting again,
// and the wait for each call on the call thread; ConnectionCalls.cpp holds the
// calls themselves and the work done ahead.

using namespace Qt::StringLiterals;

namespace {

std::atomic<bool (*)()> g_interrupted{nullptr};
std::mutex g_limitsLock;
CallLimits g_limits;
std::atomic<SlowCallWatcher*> g_watcher{nullptr};
// Calls this thread is waiting for: work done ahead does not hand its rows to a
// window in the middle of one.
thread_local int t_waiting = 0;

} // namespace

int callsWaitingOnThisThread()
{
    return t_waiting;
}

bool ConnectionParams::sameDatabase(const ConnectionParams& other) const
{
    const bool local = host.isEmpty();
    return host.compare(other.host, Qt::CaseInsensitive) == 0 && (local || port == other.port) &&
           path == other.path && user.compare(other.user, Qt::CaseInsensitive) == 0;
}

void Connection::setLimits(const CallLimits& limits)
{
    std::lock_guard guard(g_limitsLock);
    g_limits = limits;
}

CallLimits Connection::limits()
{
    std::lock_guard guard(g_limitsLock);
    return g_limits;
}

void Connection::setInterruptedCheck(bool (*check)())
{
    g_interrupted = check;
}

bool Connection::waitForCallsLeftBehind(int ms)
{
    return CallThread::waitForCallsLeftBehind(ms);
}

void Connection::setSlowCallWatcher(SlowCallWatcher* watcher)
{
    g_watcher = watcher;
}

Connection::Connection(const QString& role) : d(std::make_shared<Attachment>())
{
    static std::atomic<int> counter{0};
    m_name = u"quelvo-%1-%2"_s.arg(role).arg(++counter);
}

Connection::~Connection()
{
    close();
}

bool Connection::isOpen() const
{
    return d->isOpen();
}

bool Connection::isOpenTo(const ConnectionParams& params) const
{
    return isOpen() && m_params.sameDatabase(params);
}

void Connection::perform(const std::shared_ptr<Attachment>& impl, Work kind, std::function<void()> work)
{
    const CallLimits limits = Connection::limits();
    // Closing is a formality (nothing uncommitted is held): a server that does not
    // answer at once is left to the old thread, so that the program ends promptly
    // even then. The embedded engine has no line to wait on and closes in full.
    constexpr int kCloseLimitMs = 200;
    const bool remote = !m_params.host.isEmpty();
    const int limitMs = kind == Work::Call              ? limits.callTimeoutMs
                        : kind == Work::Close && remote ? std::min(limits.connectTimeoutMs, kCloseLimitMs)
                                                        : limits.connectTimeoutMs;
    CallWatch watch;
    watch.slowMs = limits.slowMs;
    watch.watcher = g_watcher.load();
    watch.timeoutMs = limitMs;
    watch.cancellable = kind == Work::Call;
    watch.cancel = [impl](bool abort) { impl->cancel(abort); };
    watch.interrupted = [] {
        bool (*check)() = g_interrupted.load();
        return check && check();
    };
    ++t_waiting;
    const auto waited = qScopeGuard([] { --t_waiting; });
    const CallOutcome outcome = callThread().call(
        [impl, work = std::move(work)](CallProgress& progress) {
            impl->progress = &progress;
            const auto done = qScopeGuard([&] { impl->progress = nullptr; });
            work();
        },
        watch);

    using End = CallOutcome::End;
    if (outcome.end == End::CancelledByUser) {
        if (outcome.returned && !outcome.error)
            return; // it came back before the cancel reached it
        if (kind != Work::Call || !outcome.returned)
            kind == Work::Call ? discard(impl) : retireThread(impl);
        else {
            try {
                std::rethrow_exception(outcome.error);
            } catch (const DbError& e) {
                if (e.lostConnection())
                    discard(impl);
                if (!e.cancelled())
                    throw;
            }
        }
        throw userCancelledError();
    }
    if (outcome.end == End::Interrupted || (outcome.end == End::TimedOut && kind != Work::Call)) {
        // Whatever still runs is left behind on the old thread; the caller hears at once.
        if (kind == Work::Call)
            discard(impl);
        else
            retireThread(impl);
        if (kind == Work::Close)
            return;
        throw outcome.end == End::Interrupted ? interruptedError() : connectTimedOutError(limitMs);
    }
    if (outcome.end == End::TimedOut) {
        if (!outcome.returned) {
            // Left behind on its thread, with its attachment; the next call
            // connects afresh.
            discard(impl);
            throw timedOutError(limitMs, {DbError::kCancelled});
        }
        if (!outcome.error)
            return; // it came back between the time-out and the cancel
        try {
            std::rethrow_exception(outcome.error);
        } catch (const DbError& e) {
            if (e.lostConnection())
                discard(impl);
            throw timedOutError(limitMs, e.codes());
        }
    }
    if (!outcome.error)
        return;
    try {
        std::rethrow_exception(outcome.error);
    } catch (const DbError& e) {
        // A call on a connection the server no longer has: the attachment is of no
        // more use, and the next call connects again.
        if (kind == Work::Call && e.lostConnection()) {
            discard(impl);
            throw lostConnectionError(e.codes());
        }
        throw;
    }
}

void Connection::retireThread(const std::shared_ptr<Attachment>& impl)
{
    if (!m_thread)
        return;
    // The attachment is closed on the old thread once whatever runs there returns;
    // the thread then ends.
    m_thread->retire([impl] {
        try {
            impl->close();
        } catch (...) {
        }
    });
    m_thread.reset();
}

void Connection::discard(const std::shared_ptr<Attachment>& impl)
{
    retireThread(impl);
    std::lock_guard guard(m_implLock);
    if (d == impl) {
        d = std::make_shared<Attachment>();
        m_lost = true;
    }
}

void Connection::open(const ConnectionParams& params)
{
    if (isOpenTo(params))
        return;
    if (takeOpenAhead(params))
        return;
    close();
    m_params = params;
    auto impl = std::make_shared<Attachment>();
    try {
        const int connectTimeoutMs = limits().connectTimeoutMs;
        perform(impl, Work::Attach, [impl, params, connectTimeoutMs] {
            try {
                impl->attach(params, connectTimeoutMs);
            } catch (const fb::FbException& e) {
                throw dbErrorOf(e);
            }
        });
        {
            std::lock_guard guard(m_implLock);
            d = impl;
        }
    } catch (const DbError&) {
        close();
        throw;
    }
}

void Connection::reconnectIfLost()
{
    if (!m_lost)
        return;
    const ConnectionParams params = m_params;
    try {
        open(params);
        if (m_reconnected)
            m_reconnected(*this);
    } catch (const DbError& e) {
        close();
        m_params = params;
        m_lost = true;
        // A server on its way down may still take the connection and then reject it:
        // for a connection that was lost, that is the same loss.
        if (e.lostConnection() || e.hasCode(DbError::kConnectRejected))
            throw lostConnectionError(e.codes());
        throw;
    }
}

void Connection::close()
{
    dropAhead();
    closeAttachment();
}

void Connection::closeAttachment()
{
    m_lost = false;
    std::shared_ptr<Attachment> impl;
    {
        std::lock_guard guard(m_implLock);
        impl = d;
    }
    if (impl->isOpen()) {
        try {
            perform(impl, Work::Close, [impl] { impl->close(); });
        } catch (const DbError&) {
        }
    }
    std::lock_guard guard(m_implLock);
    if (d == impl)
        d = std::make_shared<Attachment>();
}

bool Connection::cancel()
{
    std::shared_ptr<Attachment> impl;
    {
        std::lock_guard guard(m_implLock);
        impl = d;
    }
    return impl->cancel(false);
}

CallThread& Connection::callThread()
{
    if (!m_thread)
        m_thread = std::make_unique<CallThread>();
    return *m_thread;
}
