// The calls of a Connection: procedures selected and executed, fixed statements,
// and the work done ahead (opens, prepares and reads on the call thread).

#include "db/Connection.h"

#include "db/AfterCalls.h"
#include "db/Attachment.h"
#include "db/CallThread.h"
#include "db/DbError.h"
#include "db/MessageCoding.h"

#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <mutex>

using namespace Qt::StringLiterals;

// Counts the call, then runs it on the call thread through perform with Work::Call. The job writes
// into a shared RowSet, and run moves the rows out of it once perform returns.
RowSet Connection::run(const QString& sql, bool namedParams, const Params& named,
                       const QList<QVariant>& positional, const QString& owner, bool writes)
{
    if (!isOpen())
        throw DbError(u"데이터베이스에 연결되어 있지 않습니다."_s);
    // Counted before the call is made, so a call that then throws is counted too.
    ++m_callCount;
    auto result = std::make_shared<RowSet>();
    // The job holds its own reference to the attachment. It stays alive even if d is replaced
    // meanwhile, as takeOpenAhead does under m_implLock.
    std::shared_ptr<Attachment> impl = d;
    perform(impl, Work::Call, [impl, result, sql, namedParams, named, positional, owner, writes] {
        *result = impl->run(sql, namedParams, named, positional, owner, writes);
    });
    return std::move(*result);
}

// Returns a procedure's declared inputs, looked up in order: the knownProcedures table, then the
// per-attachment cache in d->procedures, then the server.
const QList<ProcedureInput>& Connection::procedureInputs(const QString& procedure)
{
    // Names run from 1 to 63 characters: a letter, then letters, digits, _ or $. "GET_PRICE"
    // passes, while "1X" or "A-B" is refused. The name is later spliced into statement text by
    // selectText and executeText.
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
    // The returned reference points into d->procedures. A new attachment starts with an empty
    // cache and looks the procedure up again.
    return *d->procedures.insert(key, found.value(key).inputs);
}

// The first pass refuses any given input that the procedure does not declare, compared
// case-insensitively. The second pass walks the declared inputs, so values come out in declaration
// order however they were given. An input that is not given stays a null QVariant, and if a name
// is given twice the last one wins. The result is one "?" per declared input, for example "?, ?,
// ?" for three, or empty when none are declared.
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
        // Appends to *values without clearing it, so the caller passes an empty list.
        values->append(value);
        marks.append(u"?"_s);
    }
    return marks.join(u", "_s);
}

namespace {

// Gives "select * from NAME(?, ?)", or just "select * from NAME" when there are no marks.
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
    // \x1f separates the inputs, and a null is the lone \x1e. Any other value is its type id, a
    // colon and its text. An int 1 and a string "1" have different type ids, so their keys differ.
    // An empty string still carries its type id and colon, so it never matches a null.
    QString key = sql;
    for (const QVariant& v : values)
        key += u'\x1f' + (v.isNull() ? u"\x1e"_s : QString::number(v.typeId()) + u':' + v.toString());
    return key;
}

// Gives "execute procedure NAME ?, ?", with the marks unparenthesised.
QString executeText(const QString& procedure, const QString& marks)
{
    QString sql = u"execute procedure "_s + procedure.toUpper();
    if (!marks.isEmpty())
        sql += u" "_s + marks;
    return sql;
}

} // namespace

// The key built here must equal the one readAhead builds: same selectText, one mark per declared
// input, values in declaration order. A read ahead found here is removed by takeReadAhead, so it
// serves one call at most.
RowSet Connection::selectProcedure(const QString& procedure, const Params& inputs)
{
    reconnectIfLost();
    QList<QVariant> values;
    const QString marks = procedureCall(procedure, inputs, &values);
    const QString sql = selectText(procedure, marks);
    // With no reads ahead pending, building the key is skipped.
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
    // The attachment the work ran on. Results are taken only while it is still d.
    std::shared_ptr<Attachment> impl; // where it ran
    // Guards done, failed and rows. The call thread's job writes them and the caller's thread
    // reads them.
    std::mutex lock;
    bool done = false;
    bool failed = false;
    RowSet rows;
};

// Only procedures in the knownProcedures table are prepared. The marks come from their declared
// input count, so the text matches what selectProcedure or executeProcedure later builds. An
// execute always passes writes as false.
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

// Fire and forget. The open check runs inside the job because an open ahead queued before it may
// have failed. A failed prepare is swallowed and changes nothing for the caller.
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

// Prefers the attachment of a pending open ahead. Otherwise it uses d while open, and returns null
// when there is neither.
std::shared_ptr<Attachment> Connection::aheadTarget() const
{
    if (m_aheadImpl)
        return m_aheadImpl;
    return isOpen() ? d : nullptr;
}

// Returns early when an open ahead to the same database and password is already pending, or when
// there is none and the current connection is already open to params. Otherwise earlier ahead work
// is dropped first.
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
    // Taken now, on the caller's thread, and copied into the job.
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

// Adopts the open ahead only when the database and password match. m_aheadImpl is reset at once so
// no later ahead work targets it.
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
        // Reads ahead ran on the attachment that failed, so they are forgotten.
        m_aheadReads.clear();
        return false;
    }
    bool failed = true;
    {
        std::lock_guard guard(ahead->lock);
        // A job that has not marked itself done after the wait counts as failed as well.
        failed = !ahead->done || ahead->failed;
    }
    if (failed) {
        // Done again by the caller, which meets the failure itself.
        m_aheadReads.clear();
        return false;
    }
    // Only now is the old attachment closed and d swapped, under m_implLock for readers on other
    // threads.
    closeAttachment();
    m_params = params;
    std::lock_guard guard(m_implLock);
    d = ahead->impl;
    return true;
}

// Like procedureCall, values follow declaration order, but given names that are not declared are
// ignored rather than refused. Nothing is read ahead for an unknown procedure or without a target.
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
    // The same read already pending on the same attachment is not queued twice. One pending on
    // another attachment is replaced.
    if (m_aheadReads.contains(key) && m_aheadReads.value(key)->impl == impl)
        return;
    auto ahead = std::make_shared<Ahead>();
    ahead->impl = impl;
    m_aheadReads.insert(key, ahead);
    ++m_callCount;
    const QString owner = procedure.toUpper();
    const bool writes = known->selectableWrites;
    // If the context object is destroyed before the job finishes, then is not called.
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
        // On failure the rows are dropped and then is skipped. The later call runs the procedure
        // itself.
        if (failed || !then || !receiver)
            return;
        postAfterCalls(receiver.data(), [then, rows] { then(rows); });
    });
}

std::optional<RowSet> Connection::takeReadAhead(const QString& key)
{
    // Taken out whatever follows, so a stale or failed read is never tried again.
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
            // An empty job queued behind the read waits for it, within the limits of a call.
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

// Forgets pending reads and the open ahead. The ahead attachment is closed on the call thread,
// behind its own attach job, and only when that thread exists.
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
