#include "db/Connection.h"

#include "db/AfterCalls.h"
#include "db/Attachment.h"
#include "db/CallThread.h"
#include "db/DbError.h"
#include "db/DbErrorMapping.h"
#include "db/MessageCoding.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>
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
// the public class and wires them together.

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
        if (e.lostConnection())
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

RowSet Connection::run(const QString& sql, bool namedParams, const Params& named,
                       const QList<QVariant>& positional, const QString& owner, bool writes)
{
    if (!isOpen())
        throw DbError(u"데이터베이스에 연결되어 있지 않습니다."_s);
    ++m_callCount;
    auto result = std::make_shared<RowSet>();
    std::shared_ptr<Attachment> impl = d;
    perform(impl, Work::Call, [impl, result, sql, namedParams, named, positional, owner, writes] {
        *result = impl->run(sql, namedParams, named, positional, owner, writes);
    });
    return std::move(*result);
}

const QList<ProcedureInput>& Connection::procedureInputs(const QString& procedure)
{
    static const QRegularExpression identifier(u"^[A-Za-z][A-Za-z0-9_$]{0,62}$"_s);
    if (!identifier.match(procedure).hasMatch())
        throw DbError(u"프로시저 이름이 올바르지 않습니다: %1"_s.arg(procedure));
    if (!isOpen())
        throw DbError(u"데이터베이스에 연결되어 있지 않습니다."_s);
    const QString key = procedure.toUpper();
    const auto known = knownProcedures().constFind(key);
    if (known != knownProcedures().constEnd())
        return known->inputs;
    auto it = d->procedures.constFind(key);
    if (it != d->procedures.constEnd())
        return *it;

    // A procedure the table does not know (one made by a tool or a test): looked up
    // on its own, once per connection.
    const QHash<QString, KnownProcedure> found = readProcedureInputs(*this, key);
    if (!found.contains(key))
        throw DbError(u"프로시저 %1을(를) 찾을 수 없습니다."_s.arg(key));
    return *d->procedures.insert(key, found.value(key).inputs);
}

QString Connection::procedureCall(const QString& procedure, const Params& inputs, QList<QVariant>* values)
{
    const QList<ProcedureInput>& declared = procedureInputs(procedure);
    for (const auto& given : inputs) {
        const bool known = std::any_of(declared.begin(), declared.end(), [&](const ProcedureInput& d) {
            return d.name.compare(given.first, Qt::CaseInsensitive) == 0;
        });
        if (!known)
            throw DbError(u"프로시저 %1에는 입력 %2이(가) 없습니다."_s.arg(procedure.toUpper(), given.first));
    }
    QStringList marks;
    for (const ProcedureInput& d : declared) {
        QVariant value;
        for (const auto& given : inputs) {
            if (d.name.compare(given.first, Qt::CaseInsensitive) == 0)
                value = given.second;
        }
        checkInput(procedure.toUpper(), d.name, d.fieldType, d.scale, value);
        values->append(value);
        marks.append(u"?"_s);
    }
    return marks.join(u", "_s);
}

namespace {

QString selectText(const QString& procedure, const QString& marks)
{
    QString sql = u"select * from "_s + procedure.toUpper();
    if (!marks.isEmpty())
        sql += u"("_s + marks + u")"_s;
    return sql;
}

// What a read ahead is kept under: its statement and its inputs, each with its type.
QString aheadKey(const QString& sql, const QList<QVariant>& values)
{
    QString key = sql;
    for (const QVariant& v : values)
        key += u'\x1f' + (v.isNull() ? u"\x1e"_s : QString::number(v.typeId()) + u':' + v.toString());
    return key;
}

QString executeText(const QString& procedure, const QString& marks)
{
    QString sql = u"execute procedure "_s + procedure.toUpper();
    if (!marks.isEmpty())
        sql += u" "_s + marks;
    return sql;
}

} // namespace

RowSet Connection::selectProcedure(const QString& procedure, const Params& inputs)
{
    reconnectIfLost();
    QList<QVariant> values;
    const QString marks = procedureCall(procedure, inputs, &values);
    const QString sql = selectText(procedure, marks);
    if (!m_aheadReads.isEmpty()) {
        if (std::optional<RowSet> rows = takeReadAhead(aheadKey(sql, values)))
            return std::move(*rows);
    }
    // One the table knows to write goes to the write transaction at once, sparing
    // the round trip of the read-only transaction's refusal.
    return run(sql, false, {}, values, procedure.toUpper(),
               knownProcedures().value(procedure.toUpper()).selectableWrites);
}

void Connection::executeProcedure(const QString& procedure, const Params& inputs)
{
    reconnectIfLost();
    QList<QVariant> values;
    const QString marks = procedureCall(procedure, inputs, &values);
    run(executeText(procedure, marks), false, {}, values, procedure.toUpper());
}

RowSet Connection::statement(const QString& sql, const Params& params)
{
    reconnectIfLost();
    // Without inputs the text goes to the server as it stands: any ":word" in it
    // (a procedure body) is no parameter.
    return run(sql, !params.isEmpty(), params, {}, QString());
}

// Work done ahead
// ---------------
// Each piece is a job on the call thread, which runs jobs in the order given: a
// read ahead runs after the open ahead it goes to, and a call that takes a piece
// waits for the thread (an empty call behind it) with the limits of its kind.

struct Connection::Ahead
{
    std::shared_ptr<Attachment> impl; // where it ran
    std::mutex lock;
    bool done = false;
    bool failed = false;
    RowSet rows;
};

void Connection::prepareAhead(const QString& procedure, bool execute)
{
    const auto known = knownProcedures().constFind(procedure.toUpper());
    if (known == knownProcedures().constEnd())
        return;
    const QString marks = QStringList(known->inputs.size(), u"?"_s).join(u", "_s);
    const QString sql = execute ? executeText(procedure, marks) : selectText(procedure, marks);
    const bool writes = !execute && known->selectableWrites;
    prepareOnAhead(sql, writes, false);
}

void Connection::prepareStatementAhead(const QString& sql)
{
    prepareOnAhead(sql, false, true);
}

void Connection::prepareOnAhead(const QString& sql, bool writes, bool namedParams)
{
    std::shared_ptr<Attachment> impl = aheadTarget();
    if (!impl)
        return;
    callThread().post([impl, sql, writes, namedParams] {
        try {
            if (impl->isOpen())
                impl->prepare(sql, writes, namedParams);
        } catch (...) {
        }
    });
}

CallThread& Connection::callThread()
{
    if (!m_thread)
        m_thread = std::make_unique<CallThread>();
    return *m_thread;
}

std::shared_ptr<Attachment> Connection::aheadTarget() const
{
    if (m_aheadImpl)
        return m_aheadImpl;
    return isOpen() ? d : nullptr;
}

void Connection::openAhead(const ConnectionParams& params)
{
    if (m_aheadImpl && m_aheadParams.sameDatabase(params) && m_aheadParams.password == params.password)
        return;
    if (!m_aheadImpl && isOpenTo(params))
        return;
    dropAhead();
    auto ahead = std::make_shared<Ahead>();
    ahead->impl = std::make_shared<Attachment>();
    m_aheadImpl = ahead->impl;
    m_aheadParams = params;
    m_aheadOpen = ahead;
    const int connectTimeoutMs = limits().connectTimeoutMs;
    callThread().post([ahead, params, connectTimeoutMs] {
        bool failed = false;
        try {
            ahead->impl->attach(params, connectTimeoutMs);
        } catch (...) {
            failed = true;
        }
        std::lock_guard guard(ahead->lock);
        ahead->failed = failed;
        ahead->done = true;
    });
}

bool Connection::takeOpenAhead(const ConnectionParams& params)
{
    if (!m_aheadOpen || !m_aheadParams.sameDatabase(params) || m_aheadParams.password != params.password)
        return false;
    const std::shared_ptr<Ahead> ahead = std::move(m_aheadOpen);
    m_aheadImpl.reset();
    try {
        // Behind the open on the thread: when this returns, the open has too.
        perform(ahead->impl, Work::Attach, [] {});
    } catch (const DbError&) {
        m_aheadReads.clear();
        return false;
    }
    bool failed = true;
    {
        std::lock_guard guard(ahead->lock);
        failed = !ahead->done || ahead->failed;
    }
    if (failed) {
        // Done again by the caller, which meets the failure itself.
        m_aheadReads.clear();
        return false;
    }
    closeAttachment();
    m_params = params;
    std::lock_guard guard(m_implLock);
    d = ahead->impl;
    return true;
}

void Connection::readAhead(const QString& procedure, const Params& inputs, QObject* context,
                           std::function<void(const RowSet&)> then)
{
    const auto known = knownProcedures().constFind(procedure.toUpper());
    std::shared_ptr<Attachment> impl = aheadTarget();
    if (known == knownProcedures().constEnd() || !impl)
        return;
    QList<QVariant> values;
    for (const ProcedureInput& declared : known->inputs) {
        QVariant value;
        for (const auto& given : inputs) {
            if (declared.name.compare(given.first, Qt::CaseInsensitive) == 0)
                value = given.second;
        }
        values.append(value);
    }
    const QString sql = selectText(procedure, QStringList(values.size(), u"?"_s).join(u", "_s));
    const QString key = aheadKey(sql, values);
    if (m_aheadReads.contains(key) && m_aheadReads.value(key)->impl == impl)
        return;
    auto ahead = std::make_shared<Ahead>();
    ahead->impl = impl;
    m_aheadReads.insert(key, ahead);
    ++m_callCount;
    const QString owner = procedure.toUpper();
    const bool writes = known->selectableWrites;
    QPointer<QObject> receiver(context);
    callThread().post([ahead, sql, values, owner, writes, receiver, then = std::move(then)] {
        RowSet rows;
        bool failed = false;
        try {
            if (!ahead->impl->isOpen())
                throw DbError(u"not open"_s);
            rows = ahead->impl->run(sql, false, {}, values, owner, writes);
        } catch (...) {
            failed = true;
        }
        {
            std::lock_guard guard(ahead->lock);
            ahead->failed = failed;
            ahead->done = true;
            if (!failed)
                ahead->rows = rows;
        }
        if (failed || !then || !receiver)
            return;
        postAfterCalls(receiver.data(), [then, rows] { then(rows); });
    });
}

std::optional<RowSet> Connection::takeReadAhead(const QString& key)
{
    const std::shared_ptr<Ahead> ahead = m_aheadReads.take(key);
    if (!ahead || ahead->impl != d)
        return std::nullopt;
    bool done = false;
    {
        std::lock_guard guard(ahead->lock);
        done = ahead->done;
    }
    if (!done) {
        try {
            perform(ahead->impl, Work::Call, [] {});
        } catch (const DbError&) {
            return std::nullopt;
        }
    }
    std::lock_guard guard(ahead->lock);
    if (!ahead->done || ahead->failed)
        return std::nullopt;
    return std::move(ahead->rows);
}

void Connection::dropAhead()
{
    m_aheadReads.clear();
    m_aheadOpen.reset();
    if (std::shared_ptr<Attachment> impl = std::exchange(m_aheadImpl, nullptr); impl && m_thread) {
        m_thread->post([impl] {
            try {
                impl->close();
            } catch (...) {
            }
        });
    }
}
