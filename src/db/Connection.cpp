#include "db/Connection.h"

#include "db/DbError.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QTime>
#include <QScopeGuard>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

#include <firebird/Interface.h>
#include <ibase.h>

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

using namespace Qt::StringLiterals;

namespace fb = Firebird;

namespace {

// Field type codes of RDB$FIELDS.RDB$FIELD_TYPE.
constexpr int kSmallInt = 7;
constexpr int kInteger = 8;
constexpr int kBigInt = 16;

constexpr unsigned kUtf8 = 4;   // character set id of UTF8
constexpr unsigned kNone = 0;   // character set id of NONE
constexpr unsigned kSegment = 65535; // the largest blob segment the protocol carries
constexpr short kNull = -1;

fb::IMaster* master()
{
    static fb::IMaster* const instance = fb::fb_get_master_interface();
    return instance;
}

// The status vector's words as the client library writes them, joined with " - ".
QString statusText(const fb::IStatus* status)
{
    QString text;
    const ISC_STATUS* vector = status->getErrors();
    char buffer[1024];
    while (fb_interpret(buffer, sizeof buffer, &vector) > 0) {
        if (!text.isEmpty())
            text += u" - "_s;
        text += QString::fromUtf8(buffer);
    }
    return text.trimmed();
}

QList<qint64> statusCodes(const fb::IStatus* status)
{
    QList<qint64> codes;
    const ISC_STATUS* v = status->getErrors();
    while (v && *v != isc_arg_end) {
        const ISC_STATUS kind = v[0];
        if (kind == isc_arg_gds)
            codes.append(qint64(v[1]));
        v += kind == isc_arg_cstring ? 3 : 2;
    }
    return codes;
}

// The engine's codes of a value it could not convert.
constexpr qint64 kArithExcept = 335544321;       // isc_arith_except
constexpr qint64 kConvertError = 335544334;      // isc_convert_error
constexpr qint64 kNumericOutOfRange = 335544779; // isc_numeric_out_of_range
constexpr qint64 kStringTruncation = 335544914;  // isc_string_truncation

DbError errorOf(const fb::FbException& e)
{
    const QString text = statusText(e.getStatus());
    // An exception our procedures raise speaks to the user: its own text is the
    // message, without the engine's framing of number, name and source line.
    static const QRegularExpression raised(
        uR"(^exception \d+ - ([A-Z][A-Z0-9_$]*) - (.+?)(?: - At (?:procedure|trigger|block|function)\b.*)?$)"_s,
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = raised.match(text);
    const QList<qint64> codes = statusCodes(e.getStatus());
    // Another workstation changed the same rows while this statement waited for
    // them: nothing of the statement was written, and saying so in the engine's
    // English would leave the director guessing.
    if (codes.contains(DbError::kUpdateConflict) || codes.contains(DbError::kDeadlock))
        return DbError(u"다른 곳에서 같은 자료를 막 바꾸어 저장하지 못했습니다. 다시 시도하세요."_s, codes);
    if (match.hasMatch())
        return DbError(match.captured(2).trimmed(), codes, match.captured(1));
    // The engine refused a value while converting it to its column's type (the fixed
    // statements' parameters take their columns' types): nothing was written.
    if (codes.contains(kStringTruncation) || codes.contains(kNumericOutOfRange) || codes.contains(kArithExcept))
        return DbError(u"입력한 값이 너무 길거나 허용 범위를 벗어나 저장하지 않았습니다."_s, codes);
    if (codes.contains(kConvertError))
        return DbError(u"입력한 값의 형식이 올바르지 않아 저장하지 않았습니다."_s, codes);
    return DbError(text, codes);
}

// A status wrapper that throws FbException on any error; one per call.
struct Status
{
    fb::IStatus* status = master()->getStatus();
    fb::ThrowStatusWrapper wrapper{status};
    ~Status() { status->dispose(); }
    fb::ThrowStatusWrapper* operator&() { return &wrapper; }
};

bool isIntegerField(int fieldType, int scale)
{
    return scale == 0 && (fieldType == kSmallInt || fieldType == kInteger || fieldType == kBigInt);
}

bool isFractional(const QVariant& value)
{
    if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float)
        return false;
    const double v = value.toDouble();
    return !std::isfinite(v) || v != std::trunc(v);
}

void checkInput(const QString& owner, const QString& name, int fieldType, int scale, const QVariant& value)
{
    if (value.isNull() || !isIntegerField(fieldType, scale))
        return;
    const QString who = owner.isEmpty() ? QString() : owner + u"의 "_s;
    if (isFractional(value))
        throw DbError(u"%3입력 %2 값 %1은(는) 정수가 아니므로 보낼 수 없습니다."_s.arg(value.toString(), name, who));
    if (fieldType == kBigInt)
        return;
    bool ok = false;
    const qlonglong v = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float
                            ? (std::abs(value.toDouble()) < 9.0e18 ? (ok = true, qlonglong(value.toDouble())) : 0)
                            : value.toLongLong(&ok);
    const qlonglong lo = fieldType == kSmallInt ? std::numeric_limits<qint16>::min()
                                                : std::numeric_limits<qint32>::min();
    const qlonglong hi = fieldType == kSmallInt ? std::numeric_limits<qint16>::max()
                                                : std::numeric_limits<qint32>::max();
    if (!ok || v < lo || v > hi)
        throw DbError(u"%3입력 %2 값 %1이(가) 허용 범위(%4 ~ %5)를 벗어났습니다."_s.arg(
            value.toString(), name, who, QString::number(lo), QString::number(hi)));
}

// The field type code of a message item's SQL type, for checkInput.
int fieldTypeOf(unsigned sqlType)
{
    switch (sqlType) {
    case SQL_SHORT:
        return kSmallInt;
    case SQL_LONG:
        return kInteger;
    case SQL_INT64:
        return kBigInt;
    default:
        return 0;
    }
}

// ":NAME" placeholders to "?", outside quotes and comments; the name of each
// placeholder in order. A name may come more than once.
QString positional(const QString& sql, QStringList* names)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            qsizetype j = sql.indexOf(c, i + 1);
            if (j < 0)
                j = n - 1;
            out += QStringView(sql).mid(i, j - i + 1);
            i = j;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            qsizetype j = sql.indexOf(u'\n', i);
            if (j < 0)
                j = n - 1;
            out += QStringView(sql).mid(i, j - i + 1);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            qsizetype j = sql.indexOf(u"*/"_s, i + 2);
            j = j < 0 ? n - 1 : j + 1;
            out += QStringView(sql).mid(i, j - i + 1);
            i = j;
        } else if (c == u':' && i + 1 < n && (sql.at(i + 1).isLetter() || sql.at(i + 1) == u'_')) {
            qsizetype j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_' || sql.at(j) == u'$'))
                ++j;
            names->append(sql.mid(i + 1, j - i - 1));
            out += u'?';
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

struct Connection::Prepared
{
    fb::IStatement* statement = nullptr;
    fb::IMessageMetadata* input = nullptr;
    fb::IMessageMetadata* output = nullptr;
    unsigned type = 0;
    bool writes = false;
    bool monitoring = false;
    QStringList names;   // named statements: the name behind each '?'
    QStringList columns; // result column names
    QList<unsigned> outOffsets, outNullOffsets, outTypes, outLengths;
    QList<int> outScales;
    unsigned outLength = 0;

    void release()
    {
        // The client library defers the free to the next packet: no round trip.
        if (input)
            input->release();
        if (output)
            output->release();
        if (statement) {
            try {
                Status st;
                statement->free(&st);
                statement = nullptr;
            } catch (const fb::FbException&) {
            }
            if (statement)
                statement->release();
        }
        statement = nullptr;
        input = output = nullptr;
    }
};

namespace {

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One call handed to the connection's call thread. Whatever its work needs it holds
// by value, so that a call left running after its time-out touches nothing of the
// caller's.
struct Task
{
    std::function<void()> work;
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    std::exception_ptr error;
    // When the call last moved on (started, or a row or blob segment came in).
    std::atomic<qint64> progress{0};
};

std::atomic<bool (*)()> g_interrupted{nullptr};

// Call threads retired with a call the server never answered, still running.
std::mutex g_leftLock;
std::condition_variable g_leftDone;
int g_leftBehind = 0;

std::mutex g_limitsLock;
CallLimits g_limits;
std::atomic<SlowCallWatcher*> g_watcher{nullptr};

const QString kConnectionLost = u"서버와의 연결이 끊어졌습니다. 다시 시도하세요."_s;

QString timedOutText(int ms)
{
    return u"서버가 %1초 동안 응답하지 않아 작업을 멈췄습니다. 다시 시도하세요."_s.arg((ms + 999) / 1000);
}

QString connectTimedOutText(int ms)
{
    return u"서버가 %1초 안에 응답하지 않아 연결하지 못했습니다. 서버 주소와 네트워크를 확인하세요."_s.arg(
        (ms + 999) / 1000);
}

} // namespace

// The thread that runs a connection's calls while the caller waits with a clock:
// the caller can then tell the user a call is slow, cancel it at its time-out, and
// leave a call the server never answers behind (the thread is retired with it).
class Connection::CallThread
{
public:
    CallThread() : m_queue(std::make_shared<Queue>())
    {
        m_thread = std::thread([queue = m_queue] { queue->run(); });
    }
    ~CallThread()
    {
        if (!m_thread.joinable())
            return;
        m_queue->stopAfter({});
        m_thread.join();
    }
    void post(std::function<void()> job) { m_queue->push(std::move(job)); }
    // The thread finishes what it is running, then `last`, then ends on its own.
    void retire(std::function<void()> last)
    {
        {
            std::lock_guard guard(g_leftLock);
            ++g_leftBehind;
        }
        m_queue->stopAfter([last = std::move(last)] {
            if (last)
                last();
            {
                std::lock_guard guard(g_leftLock);
                --g_leftBehind;
            }
            g_leftDone.notify_all();
        });
        m_thread.detach();
    }

private:
    struct Queue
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
    std::shared_ptr<Queue> m_queue;
    std::thread m_thread;
};

struct Connection::Impl
{
    fb::IProvider* provider = master()->getDispatcher();
    fb::IAttachment* attachment = nullptr;
    fb::ITransaction* reader = nullptr;
    fb::ITransaction* writer = nullptr;
    std::mutex cancelLock; // guards `attachment` between cancel() and close()
    QHash<QString, Prepared*> statements;
    QHash<QString, QList<ProcedureInput>> procedures;
    std::atomic<qint64>* progress = nullptr; // of the task running on this attachment

    ~Impl()
    {
        close();
        provider->release();
    }

    void moved()
    {
        if (progress)
            progress->store(steadyMs());
    }

    void attach(const ConnectionParams& params, int connectTimeoutMs)
    {
        Status st;
        fb::IUtil* util = master()->getUtilInterface();
        fb::IXpbBuilder* dpb = util->getXpbBuilder(&st, fb::IXpbBuilder::DPB, nullptr, 0);
        try {
            dpb->insertString(&st, isc_dpb_user_name, params.user.toUtf8().constData());
            dpb->insertString(&st, isc_dpb_password, params.password.toUtf8().constData());
            dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
            if (!params.host.isEmpty() && connectTimeoutMs > 0)
                dpb->insertInt(&st, isc_dpb_connect_timeout, (connectTimeoutMs + 999) / 1000);
            const QByteArray target = params.host.isEmpty()
                                          ? params.path.toUtf8()
                                          : (params.host + u'/' + QString::number(params.port) + u':' + params.path)
                                                .toUtf8();
            fb::IAttachment* opened =
                provider->attachDatabase(&st, target.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
            std::lock_guard lock(cancelLock);
            attachment = opened;
        } catch (...) {
            dpb->dispose();
            throw;
        }
        dpb->dispose();
        try {
            transaction(false);
        } catch (...) {
            close();
            throw;
        }
    }

    // Ends both transactions and detaches; a failure on the way (the server gone)
    // only releases what is left.
    void close()
    {
        clearStatements();
        procedures.clear();
        fb::IAttachment* detaching = nullptr;
        {
            std::lock_guard lock(cancelLock);
            std::swap(detaching, attachment);
        }
        if (!detaching)
            return;
        // Both transactions hold nothing uncommitted; ending them is a formality the
        // server asks for before a detach.
        for (fb::ITransaction** t : {&reader, &writer}) {
            if (!*t)
                continue;
            try {
                Status st;
                (*t)->commit(&st);
            } catch (const fb::FbException&) {
                (*t)->release();
            }
            *t = nullptr;
        }
        try {
            Status st;
            detaching->detach(&st);
        } catch (const fb::FbException&) {
            detaching->release();
        }
    }

    bool cancel(int option)
    {
        std::lock_guard lock(cancelLock);
        if (!attachment)
            return false;
        try {
            Status st;
            attachment->cancelOperation(&st, option);
            return true;
        } catch (const fb::FbException&) {
            return false;
        }
    }

    fb::ITransaction* start(bool write)
    {
        static const unsigned char readTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                                isc_tpb_rec_version, isc_tpb_wait};
        static const unsigned char writeTpb[] = {isc_tpb_version3, isc_tpb_write,       isc_tpb_read_committed,
                                                 isc_tpb_rec_version, isc_tpb_wait, isc_tpb_autocommit};
        Status st;
        return write ? attachment->startTransaction(&st, sizeof writeTpb, writeTpb)
                     : attachment->startTransaction(&st, sizeof readTpb, readTpb);
    }

    fb::ITransaction* transaction(bool write)
    {
        fb::ITransaction*& t = write ? writer : reader;
        if (!t)
            t = start(write);
        return t;
    }

    QByteArray readBlob(fb::ITransaction* tx, ISC_QUAD id)
    {
        Status st;
        fb::IBlob* blob = attachment->openBlob(&st, tx, &id, 0, nullptr);
        QByteArray data;
        try {
            QByteArray chunk(kSegment, Qt::Uninitialized);
            for (;;) {
                unsigned got = 0;
                const int result = blob->getSegment(&st, kSegment, chunk.data(), &got);
                if (result == fb::IStatus::RESULT_NO_DATA)
                    break;
                data.append(chunk.constData(), got);
                moved();
            }
            blob->close(&st);
        } catch (...) {
            blob->release();
            throw;
        }
        return data;
    }

    ISC_QUAD writeBlob(fb::ITransaction* tx, const QByteArray& data)
    {
        Status st;
        ISC_QUAD id{};
        fb::IBlob* blob = attachment->createBlob(&st, tx, &id, 0, nullptr);
        try {
            for (qsizetype at = 0; at < data.size(); at += kSegment) {
                const unsigned length = unsigned(std::min<qsizetype>(kSegment, data.size() - at));
                blob->putSegment(&st, length, data.constData() + at);
                moved();
            }
            blob->close(&st);
        } catch (...) {
            blob->release();
            throw;
        }
        return id;
    }

    void clearStatements()
    {
        for (Prepared* p : std::as_const(statements)) {
            p->release();
            delete p;
        }
        statements.clear();
    }

    Prepared& prepared(const QString& sql, bool namedParams, bool writes);
    RowSet run(const QString& sql, bool namedParams, const Params& named, const QList<QVariant>& positional,
               const QString& owner, bool writes);
};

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
    std::unique_lock guard(g_leftLock);
    return g_leftDone.wait_for(guard, std::chrono::milliseconds(ms), [] { return g_leftBehind == 0; });
}

void Connection::setSlowCallWatcher(SlowCallWatcher* watcher)
{
    g_watcher = watcher;
}

Connection::Connection(const QString& role) : d(std::make_shared<Impl>())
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
    return d->attachment != nullptr;
}

bool Connection::isOpenTo(const ConnectionParams& params) const
{
    return isOpen() && m_params.sameDatabase(params);
}

void Connection::perform(const std::shared_ptr<Impl>& impl, Work kind, std::function<void()> work)
{
    const CallLimits limits = Connection::limits();
    // Closing is a formality (nothing uncommitted is held): a server that does not
    // answer at once is left to the old thread, so that the program ends promptly
    // even then. The embedded engine has no line to wait on and closes in full.
    constexpr int kCloseLimitMs = 200;
    const bool remote = !m_params.host.isEmpty();
    const int limitMs = kind == Work::Call                ? limits.callTimeoutMs
                        : kind == Work::Close && remote ? std::min(limits.connectTimeoutMs, kCloseLimitMs)
                                                          : limits.connectTimeoutMs;
    auto task = std::make_shared<Task>();
    task->progress = steadyMs();
    task->work = std::move(work);
    if (!m_thread)
        m_thread = std::make_unique<CallThread>();
    m_thread->post([impl, task] {
        impl->progress = &task->progress;
        try {
            task->work();
        } catch (...) {
            task->error = std::current_exception();
        }
        impl->progress = nullptr;
        task->work = nullptr;
        {
            std::lock_guard guard(task->lock);
            task->done = true;
        }
        task->finished.notify_all();
    });

    SlowCallWatcher* const watcher = g_watcher.load();
    bool slow = false;
    const auto endSlow = qScopeGuard([&] {
        if (slow && watcher)
            watcher->slowCallEnded();
    });
    std::unique_lock guard(task->lock);
    // Woken by the call's end, or every tenth of a second: the slow mark, the
    // time-out and the program's end are looked at while the call runs. The time-out
    // counts from the call's last sign of life, so a long list or a large blob
    // coming in steadily is never cut off.
    const qint64 started = steadyMs();
    bool timedOut = false;
    bool interrupted = false;
    while (!task->done) {
        const qint64 now = steadyMs();
        if (!slow && now - started >= limits.slowMs) {
            slow = true;
            if (watcher) {
                guard.unlock();
                watcher->slowCallStarted();
                guard.lock();
            }
            continue;
        }
        if (limitMs > 0 && task->progress.load() + limitMs <= now) {
            timedOut = true;
            break;
        }
        if (bool (*check)() = g_interrupted.load(); check && now - started >= 100 && check()) {
            interrupted = true;
            break;
        }
        qint64 wait = 100;
        if (!slow)
            wait = std::min<qint64>(wait, started + limits.slowMs - now);
        if (limitMs > 0)
            wait = std::min<qint64>(wait, task->progress.load() + limitMs - now);
        task->finished.wait_for(guard, std::chrono::milliseconds(std::max<qint64>(1, wait)));
    }
    if (interrupted || (timedOut && kind != Work::Call)) {
        // The program is ending, or an attach or detach has nothing to cancel: the
        // network line is closed from a thread of its own (the client library may be
        // waiting on it), an attach or detach gets a moment to return, and whatever
        // still runs is left behind on the old thread; the caller hears at once.
        guard.unlock();
        std::thread([impl] { impl->cancel(fb_cancel_abort); }).detach();
        if (!interrupted) {
            guard.lock();
            task->finished.wait_for(guard, std::chrono::milliseconds(100), [&] { return task->done; });
            guard.unlock();
        }
        if (kind == Work::Call)
            discard(impl);
        else
            retireThread(impl);
        if (kind == Work::Close)
            return;
        throw DbError(interrupted ? u"프로그램을 끝내는 중이라 작업을 멈췄습니다."_s : connectTimedOutText(limitMs),
                      {DbError::kCancelled});
    }
    if (timedOut) {
        guard.unlock();
        // The cancel goes from a thread of its own: a client library waiting on a
        // dead line must not hold the caller. A polite cancel first; a call that
        // does not stop within a moment has its network line closed.
        std::thread([impl, task] {
            impl->cancel(fb_cancel_raise);
            std::unique_lock wait(task->lock);
            if (!task->finished.wait_for(wait, std::chrono::milliseconds(1500), [&] { return task->done; })) {
                wait.unlock();
                impl->cancel(fb_cancel_abort);
            }
        }).detach();
        guard.lock();
        task->finished.wait_for(guard, std::chrono::milliseconds(3000), [&] { return task->done; });
        const bool stopped = task->done;
        guard.unlock();
        const QString sentence = timedOutText(limitMs);
        if (!stopped) {
            // Left behind on its thread, with its attachment; the next call
            // connects afresh.
            discard(impl);
            throw DbError(sentence, {DbError::kCancelled});
        }
        if (!task->error)
            return; // it came back between the time-out and the cancel
        try {
            std::rethrow_exception(task->error);
        } catch (const DbError& e) {
            if (e.lostConnection())
                discard(impl);
            throw DbError(sentence, e.codes());
        }
    }
    guard.unlock();
    if (!task->error)
        return;
    try {
        std::rethrow_exception(task->error);
    } catch (const DbError& e) {
        // A call on a connection the server no longer has: the attachment is of no
        // more use, and the next call connects again.
        if (kind == Work::Call && e.lostConnection()) {
            discard(impl);
            throw DbError(kConnectionLost, e.codes());
        }
        throw;
    }
}

void Connection::retireThread(const std::shared_ptr<Impl>& impl)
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

void Connection::discard(const std::shared_ptr<Impl>& impl)
{
    retireThread(impl);
    std::lock_guard guard(m_implLock);
    if (d == impl) {
        d = std::make_shared<Impl>();
        m_lost = true;
    }
}

void Connection::open(const ConnectionParams& params)
{
    if (isOpenTo(params))
        return;
    close();
    m_params = params;
    auto impl = std::make_shared<Impl>();
    try {
        const int connectTimeoutMs = limits().connectTimeoutMs;
        perform(impl, Work::Attach, [impl, params, connectTimeoutMs] {
            try {
                impl->attach(params, connectTimeoutMs);
            } catch (const fb::FbException& e) {
                throw errorOf(e);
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
            throw DbError(kConnectionLost, e.codes());
        throw;
    }
}

void Connection::close()
{
    m_lost = false;
    std::shared_ptr<Impl> impl;
    {
        std::lock_guard guard(m_implLock);
        impl = d;
    }
    if (impl->attachment) {
        try {
            perform(impl, Work::Close, [impl] { impl->close(); });
        } catch (const DbError&) {
        }
    }
    std::lock_guard guard(m_implLock);
    if (d == impl)
        d = std::make_shared<Impl>();
}

bool Connection::cancel()
{
    std::shared_ptr<Impl> impl;
    {
        std::lock_guard guard(m_implLock);
        impl = d;
    }
    return impl->cancel(fb_cancel_raise);
}

RowSet Connection::run(const QString& sql, bool namedParams, const Params& named, const QList<QVariant>& positional,
                       const QString& owner, bool writes)
{
    if (!isOpen())
        throw DbError(u"데이터베이스에 연결되어 있지 않습니다."_s);
    ++m_callCount;
    auto result = std::make_shared<RowSet>();
    std::shared_ptr<Impl> impl = d;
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

} // namespace

void Connection::prepareAhead(const QString& procedure)
{
    const auto known = knownProcedures().constFind(procedure.toUpper());
    if (known == knownProcedures().constEnd() || !isOpen())
        return;
    const QString sql = selectText(procedure, QStringList(known->inputs.size(), u"?"_s).join(u", "_s));
    const bool writes = known->selectableWrites;
    std::shared_ptr<Impl> impl = d;
    if (!m_thread)
        m_thread = std::make_unique<CallThread>();
    m_thread->post([impl, sql, writes] {
        try {
            if (impl->attachment)
                impl->prepared(sql, false, writes);
        } catch (...) {
        }
    });
}

RowSet Connection::selectProcedure(const QString& procedure, const Params& inputs)
{
    reconnectIfLost();
    QList<QVariant> values;
    const QString marks = procedureCall(procedure, inputs, &values);
    const QString sql = selectText(procedure, marks);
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
    QString sql = u"execute procedure "_s + procedure.toUpper();
    if (!marks.isEmpty())
        sql += u" "_s + marks;
    run(sql, false, {}, values, procedure.toUpper());
}

RowSet Connection::statement(const QString& sql, const Params& params)
{
    reconnectIfLost();
    // Without inputs the text goes to the server as it stands: any ":word" in it
    // (a procedure body) is no parameter.
    return run(sql, !params.isEmpty(), params, {}, QString());
}

Connection::Prepared& Connection::Impl::prepared(const QString& sql, bool namedParams, bool writes)
{
    const QString key = (namedParams ? u"N"_s : u"T"_s) + sql;
    if (Prepared* p = statements.value(key))
        return *p;
    auto p = std::make_unique<Prepared>();
    const QString text = namedParams ? positional(sql, &p->names) : sql;
    Status st;
    try {
        p->statement = attachment->prepare(&st, transaction(false), 0, text.toUtf8().constData(),
                                              SQL_DIALECT_V6, fb::IStatement::PREPARE_PREFETCH_METADATA);
        p->type = p->statement->getType(&st);
        p->writes = writes || (p->type != isc_info_sql_stmt_select && p->type != isc_info_sql_stmt_select_for_upd);
        p->monitoring = sql.contains(u"mon$"_s, Qt::CaseInsensitive);
        p->input = p->statement->getInputMetadata(&st);
        p->output = p->statement->getOutputMetadata(&st);
        const unsigned count = p->output->getCount(&st);
        for (unsigned i = 0; i < count; ++i) {
            const char* alias = p->output->getAlias(&st, i);
            p->columns.append(QString::fromUtf8(alias && *alias ? alias : p->output->getField(&st, i)));
            p->outOffsets.append(p->output->getOffset(&st, i));
            p->outNullOffsets.append(p->output->getNullOffset(&st, i));
            p->outTypes.append(p->output->getType(&st, i));
            p->outLengths.append(p->output->getLength(&st, i));
            p->outScales.append(p->output->getScale(&st, i));
        }
        p->outLength = p->output->getMessageLength(&st);
    } catch (...) {
        p->release();
        throw;
    }
    return **statements.insert(key, p.release());
}

namespace {

// Scale 0 and subtype 0 for a message item whose type the layer sets.
void setItem(fb::IMetadataBuilder* b, fb::ThrowStatusWrapper* st, unsigned i, unsigned type, unsigned length,
             unsigned charSet = kNone)
{
    b->setType(st, i, type);
    b->setSubType(st, i, 0);
    b->setLength(st, i, length);
    b->setScale(st, i, 0);
    if (type == SQL_VARYING || type == SQL_TEXT)
        b->setCharSet(st, i, charSet);
}

bool isIntegral(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

QVariant nullOf(unsigned type, int scale)
{
    switch (type) {
    case SQL_TEXT:
    case SQL_VARYING:
        return QVariant(QMetaType::fromType<QString>());
    case SQL_SHORT:
    case SQL_LONG:
        return scale == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(QMetaType::fromType<double>());
    case SQL_INT64:
        return scale == 0 ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(QMetaType::fromType<double>());
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QVariant(QMetaType::fromType<double>());
    case SQL_BLOB:
        return QVariant(QMetaType::fromType<QByteArray>());
    case SQL_BOOLEAN:
        return QVariant(QMetaType::fromType<bool>());
    case SQL_TYPE_DATE:
        return QVariant(QMetaType::fromType<QDate>());
    case SQL_TYPE_TIME:
        return QVariant(QMetaType::fromType<QTime>());
    case SQL_TIMESTAMP:
        return QVariant(QMetaType::fromType<QDateTime>());
    default:
        return {};
    }
}

template <typename T>
T load(const unsigned char* at)
{
    T v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

template <typename T>
void store(unsigned char* at, T v)
{
    std::memcpy(at, &v, sizeof v);
}

QVariant scaled(qint64 v, int scale, bool wide)
{
    if (scale == 0)
        return wide ? QVariant(qlonglong(v)) : QVariant(int(v));
    return double(v) * std::pow(10.0, scale);
}

} // namespace

RowSet Connection::Impl::run(const QString& sql, bool namedParams, const Params& named,
                             const QList<QVariant>& positional, const QString& owner, bool writes)
{
    const QString key = (namedParams ? u"N"_s : u"T"_s) + sql;
    try {
        Prepared& p = prepared(sql, namedParams, writes);
        Status st;
        fb::IUtil* util = master()->getUtilInterface();

        // The inputs in the order of the statement's '?'.
        QList<QVariant> values = positional;
        QStringList names;
        if (namedParams) {
            for (const QString& name : std::as_const(p.names)) {
                QVariant value;
                for (const auto& given : named) {
                    if (given.first.compare(name, Qt::CaseInsensitive) == 0)
                        value = given.second;
                }
                values.append(value);
                names.append(name.toUpper());
            }
        }
        const unsigned inCount = p.input->getCount(&st);
        if (unsigned(values.size()) != inCount)
            throw DbError(u"문장의 입력 수(%1)와 넘긴 값의 수(%2)가 다릅니다."_s.arg(inCount).arg(values.size()));
        if (owner.isEmpty()) {
            for (unsigned i = 0; i < inCount; ++i)
                checkInput(QString(), names.value(int(i)), fieldTypeOf(p.input->getType(&st, i)),
                           p.input->getScale(&st, i), values.at(i));
        }

        const auto attempt = [&](fb::ITransaction* tx) -> RowSet {
            // The input message: each item typed after the value sent, so that the
            // server converts it to the declared type (and checks it there).
            fb::IMessageMetadata* inMeta = nullptr;
            QByteArray inBuffer;
            QList<QByteArray> encoded(values.size());
            if (inCount > 0) {
                fb::IMetadataBuilder* b = p.input->getBuilder(&st);
                try {
                    for (unsigned i = 0; i < inCount; ++i) {
                        const QVariant& v = values.at(i);
                        const unsigned declared = p.input->getType(&st, i);
                        if (v.isNull() || declared == SQL_BLOB)
                            continue;
                        if (v.typeId() == QMetaType::QString) {
                            encoded[i] = v.toString().toUtf8();
                            setItem(b, &st, i, SQL_VARYING, unsigned(std::max<qsizetype>(1, encoded[i].size())), kUtf8);
                        } else if (v.typeId() == QMetaType::QByteArray) {
                            encoded[i] = v.toByteArray();
                            setItem(b, &st, i, SQL_VARYING, unsigned(std::max<qsizetype>(1, encoded[i].size())), kNone);
                        } else if (v.typeId() == QMetaType::Bool && declared == SQL_BOOLEAN) {
                            setItem(b, &st, i, SQL_BOOLEAN, 1);
                        } else if (isIntegral(v.typeId()) || v.typeId() == QMetaType::Bool) {
                            setItem(b, &st, i, SQL_INT64, 8);
                        } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
                            setItem(b, &st, i, SQL_DOUBLE, 8);
                        } else if (v.typeId() == QMetaType::QDate) {
                            setItem(b, &st, i, SQL_TYPE_DATE, 4);
                        } else if (v.typeId() == QMetaType::QTime) {
                            setItem(b, &st, i, SQL_TYPE_TIME, 4);
                        } else if (v.typeId() == QMetaType::QDateTime) {
                            setItem(b, &st, i, SQL_TIMESTAMP, 8);
                        } else {
                            encoded[i] = v.toString().toUtf8();
                            setItem(b, &st, i, SQL_VARYING, unsigned(std::max<qsizetype>(1, encoded[i].size())), kUtf8);
                        }
                    }
                    inMeta = b->getMetadata(&st);
                } catch (...) {
                    b->release();
                    throw;
                }
                b->release();
            }
            struct MetaGuard
            {
                fb::IMessageMetadata* m;
                ~MetaGuard()
                {
                    if (m)
                        m->release();
                }
            } metaGuard{inMeta};

            if (inMeta) {
                inBuffer = QByteArray(int(inMeta->getMessageLength(&st)), '\0');
                auto* buf = reinterpret_cast<unsigned char*>(inBuffer.data());
                for (unsigned i = 0; i < inCount; ++i) {
                    const QVariant& v = values.at(i);
                    unsigned char* at = buf + inMeta->getOffset(&st, i);
                    store<short>(buf + inMeta->getNullOffset(&st, i), v.isNull() ? kNull : short(0));
                    if (v.isNull())
                        continue;
                    switch (inMeta->getType(&st, i)) {
                    case SQL_BLOB: {
                        const QByteArray bytes =
                            v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
                        store<ISC_QUAD>(at, writeBlob(tx, bytes));
                        break;
                    }
                    case SQL_VARYING:
                        store<unsigned short>(at, static_cast<unsigned short>(encoded[i].size()));
                        std::memcpy(at + 2, encoded[i].constData(), size_t(encoded[i].size()));
                        break;
                    case SQL_BOOLEAN:
                        store<FB_BOOLEAN>(at, v.toBool() ? FB_TRUE : FB_FALSE);
                        break;
                    case SQL_INT64:
                        store<qint64>(at, v.typeId() == QMetaType::Bool ? qint64(v.toBool()) : v.toLongLong());
                        break;
                    case SQL_DOUBLE:
                        store<double>(at, v.toDouble());
                        break;
                    case SQL_TYPE_DATE: {
                        const QDate date = v.toDate();
                        store<ISC_DATE>(at, util->encodeDate(unsigned(date.year()), unsigned(date.month()),
                                                             unsigned(date.day())));
                        break;
                    }
                    case SQL_TYPE_TIME: {
                        const QTime time = v.toTime();
                        store<ISC_TIME>(at, util->encodeTime(unsigned(time.hour()), unsigned(time.minute()),
                                                             unsigned(time.second()), unsigned(time.msec()) * 10));
                        break;
                    }
                    case SQL_TIMESTAMP: {
                        const QDateTime when = v.toDateTime();
                        ISC_TIMESTAMP ts;
                        ts.timestamp_date = util->encodeDate(unsigned(when.date().year()),
                                                             unsigned(when.date().month()), unsigned(when.date().day()));
                        ts.timestamp_time = util->encodeTime(unsigned(when.time().hour()), unsigned(when.time().minute()),
                                                             unsigned(when.time().second()),
                                                             unsigned(when.time().msec()) * 10);
                        store<ISC_TIMESTAMP>(at, ts);
                        break;
                    }
                    default:
                        break;
                    }
                }
            }

            const int columnCount = int(p.columns.size());
            QByteArray outBuffer(int(std::max(1u, p.outLength)), '\0');
            const auto* out = reinterpret_cast<const unsigned char*>(outBuffer.constData());
            const auto row = [&]() {
                QList<QVariant> values;
                values.reserve(columnCount);
                for (int c = 0; c < columnCount; ++c) {
                    const unsigned type = p.outTypes.at(c);
                    const int scale = p.outScales.at(c);
                    if (load<short>(out + p.outNullOffsets.at(c)) != 0) {
                        values.append(nullOf(type, scale));
                        continue;
                    }
                    const unsigned char* at = out + p.outOffsets.at(c);
                    switch (type) {
                    case SQL_TEXT:
                        values.append(QString::fromUtf8(reinterpret_cast<const char*>(at), p.outLengths.at(c)));
                        break;
                    case SQL_VARYING:
                        values.append(QString::fromUtf8(reinterpret_cast<const char*>(at + 2), load<unsigned short>(at)));
                        break;
                    case SQL_SHORT:
                        values.append(scaled(load<qint16>(at), scale, false));
                        break;
                    case SQL_LONG:
                        values.append(scaled(load<qint32>(at), scale, false));
                        break;
                    case SQL_INT64:
                        values.append(scaled(load<qint64>(at), scale, true));
                        break;
                    case SQL_FLOAT:
                        values.append(double(load<float>(at)));
                        break;
                    case SQL_DOUBLE:
                    case SQL_D_FLOAT:
                        values.append(load<double>(at));
                        break;
                    case SQL_BOOLEAN:
                        values.append(load<FB_BOOLEAN>(at) != FB_FALSE);
                        break;
                    case SQL_BLOB:
                        values.append(readBlob(tx, load<ISC_QUAD>(at)));
                        break;
                    case SQL_TYPE_DATE: {
                        unsigned y = 0, m = 0, dd = 0;
                        util->decodeDate(load<ISC_DATE>(at), &y, &m, &dd);
                        values.append(QDate(int(y), int(m), int(dd)));
                        break;
                    }
                    case SQL_TYPE_TIME: {
                        unsigned h = 0, m = 0, s = 0, f = 0;
                        util->decodeTime(load<ISC_TIME>(at), &h, &m, &s, &f);
                        values.append(QTime(int(h), int(m), int(s), int(f / 10)));
                        break;
                    }
                    case SQL_TIMESTAMP: {
                        const auto ts = load<ISC_TIMESTAMP>(at);
                        unsigned y = 0, mo = 0, dd = 0, h = 0, mi = 0, s = 0, f = 0;
                        util->decodeDate(ts.timestamp_date, &y, &mo, &dd);
                        util->decodeTime(ts.timestamp_time, &h, &mi, &s, &f);
                        values.append(QDateTime(QDate(int(y), int(mo), int(dd)), QTime(int(h), int(mi), int(s), int(f / 10))));
                        break;
                    }
                    default:
                        values.append(QVariant());
                        break;
                    }
                }
                return values;
            };

            QList<QList<QVariant>> rows;
            auto* inData = inMeta ? reinterpret_cast<unsigned char*>(inBuffer.data()) : nullptr;
            if (columnCount > 0 &&
                (p.type == isc_info_sql_stmt_select || p.type == isc_info_sql_stmt_select_for_upd)) {
                // In the write transaction (a selectable procedure that writes) the
                // server commits when the last row has been fetched.
                fb::IResultSet* cursor = p.statement->openCursor(&st, tx, inMeta, inData, p.output, 0);
                try {
                    while (cursor->fetchNext(&st, outBuffer.data()) == fb::IStatus::RESULT_OK) {
                        rows.append(row());
                        moved();
                    }
                    cursor->close(&st);
                } catch (...) {
                    cursor->release();
                    throw;
                }
            } else {
                p.statement->execute(&st, tx, inMeta, inData, columnCount > 0 ? p.output : nullptr,
                                     columnCount > 0 ? outBuffer.data() : nullptr);
                if (columnCount > 0)
                    rows.append(row());
            }
            return RowSet(p.columns, std::move(rows));
        };

        RowSet result;
        if (p.monitoring) {
            fb::ITransaction* tx = start(false);
            try {
                result = attempt(tx);
                tx->commit(&st);
            } catch (...) {
                try {
                    Status rollback;
                    tx->rollback(&rollback);
                } catch (const fb::FbException&) {
                    tx->release();
                }
                throw;
            }
        } else {
            try {
                result = attempt(transaction(p.writes));
            } catch (const fb::FbException& e) {
                if (p.writes || !statusCodes(e.getStatus()).contains(DbError::kReadOnlyTransaction))
                    throw;
                p.writes = true;
                result = attempt(transaction(true));
            }
        }
        if (p.type == isc_info_sql_stmt_ddl) {
            p.release();
            delete statements.take(key);
        }
        return result;
    } catch (const fb::FbException& e) {
        // A statement that failed may have been made stale by a change of the
        // database's objects: it is prepared afresh next time.
        if (Prepared* p = statements.take(key)) {
            p->release();
            delete p;
        }
        throw errorOf(e);
    }
}
