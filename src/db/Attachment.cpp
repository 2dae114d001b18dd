/*
 * Holds one database connection with two long-lived transactions, a read-only one and an
 * autocommitting writer, and a cache of prepared statements. attach opens the connection and
 * starts the reader. run then prepares or reuses a statement, puts the named values in parameter
 * order and checks them. It executes through runIn, which encodes inputs, writes and reads blobs,
 * and collects rows. m_cancelLock guards m_attachment, so cancel on another thread sees either the
 * open attachment or none. close releases the statements, ends both transactions and detaches.
 */
#include "db/Attachment.h"

#include "db/CallThread.h"
#include "db/DbError.h"
#include "db/DbErrorMapping.h"
#include "db/MessageCoding.h"

#include <ibase.h>

using namespace Qt::StringLiterals;

Attachment::Attachment() : m_provider(fbMaster()->getDispatcher()) {}

Attachment::~Attachment()
{
    close();
}

void Attachment::moved()
{
    if (progress)
        progress->moved();
}

void Attachment::attach(const ConnectionParams& params, int connectTimeoutMs)
{
    FbStatus st;
    fb::IUtil* util = fbMaster()->getUtilInterface();
    {
        FbRef<fb::IXpbBuilder> dpb(util->getXpbBuilder(&st, fb::IXpbBuilder::DPB, nullptr, 0));
        dpb->insertString(&st, isc_dpb_user_name, params.user.toUtf8().constData());
        dpb->insertString(&st, isc_dpb_password, params.password.toUtf8().constData());
        // The connection character set is UTF-8, matching the toUtf8 text sent with it.
        dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
        if (!params.host.isEmpty() && connectTimeoutMs > 0)
            dpb->insertInt(&st, isc_dpb_connect_timeout, (connectTimeoutMs + 999) / 1000);
        // A remote target reads "host/port:path", for example "server/3050:d:\db\x.fdb"; a local
        // one is the path alone.
        const QByteArray target =
            params.host.isEmpty()
                ? params.path.toUtf8()
                : (params.host + u'/' + QString::number(params.port) + u':' + params.path).toUtf8();
        FbRef<fb::IAttachment> opened(m_provider->attachDatabase(
            &st, target.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st)));
        // Stored under the lock so that cancel sees it only once it is complete.
        std::lock_guard lock(m_cancelLock);
        m_attachment = std::move(opened);
    }
    try {
        // If the reader cannot start, the new connection is closed again before the error goes on.
        transaction(false);
    } catch (...) {
        close();
        throw;
    }
}

void Attachment::close()
{
    // The statements are released while the attachment they were prepared on is still open.
    m_statements.clear();
    procedures.clear();
    FbRef<fb::IAttachment> detaching;
    {
        std::lock_guard lock(m_cancelLock);
        // Swapped out under the lock, so cancel finds no attachment from here on, and a second
        // close, as from the destructor, returns early.
        std::swap(detaching, m_attachment);
    }
    if (!detaching)
        return;
    // Both transactions hold nothing uncommitted; ending them is a formality the
    // server asks for before a detach.
    for (FbRef<fb::ITransaction>* t : {&m_reader, &m_writer}) {
        if (!*t)
            continue;
        try {
            FbStatus st;
            (*t)->commit(&st);
            t->ended();
        } catch (const fb::FbException&) {
        }
        // Reset even after a failed commit, so a later attach starts fresh transactions.
        t->reset();
    }
    try {
        FbStatus st;
        // Detach failures are swallowed, so close does not throw them.
        detaching->detach(&st);
        detaching.ended();
    } catch (const fb::FbException&) {
    }
}

bool Attachment::cancel(bool abort)
{
    std::lock_guard lock(m_cancelLock);
    if (!m_attachment)
        return false;
    try {
        FbStatus st;
        // fb_cancel_raise makes the running call fail with an error, and fb_cancel_abort aborts
        // it. The result is false when nothing is attached or the server refuses.
        m_attachment->cancelOperation(&st, abort ? fb_cancel_abort : fb_cancel_raise);
        return true;
    } catch (const fb::FbException&) {
        return false;
    }
}

fb::ITransaction* Attachment::start(bool write)
{
    // Both are read-committed with record versions and wait on locks. The writer also autocommits,
    // so each statement commits by itself.
    static const unsigned char readTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                            isc_tpb_rec_version, isc_tpb_wait};
    static const unsigned char writeTpb[] = {isc_tpb_version3,    isc_tpb_write, isc_tpb_read_committed,
                                             isc_tpb_rec_version, isc_tpb_wait,  isc_tpb_autocommit};
    FbStatus st;
    return write ? m_attachment->startTransaction(&st, sizeof writeTpb, writeTpb)
                 : m_attachment->startTransaction(&st, sizeof readTpb, readTpb);
}

fb::ITransaction* Attachment::transaction(bool write)
{
    FbRef<fb::ITransaction>& t = write ? m_writer : m_reader;
    // Started on first use and kept for every later call.
    if (!t)
        t.reset(start(write));
    return t.get();
}

PreparedStatement& Attachment::prepared(const QString& sql, bool namedParams, bool writes)
{
    // Cached by text and parameter style; a new statement is prepared against the read
    // transaction.
    if (PreparedStatement* kept = m_statements.find(sql, namedParams))
        return *kept;
    return m_statements.keep(
        sql, namedParams, prepareStatement(m_attachment.get(), transaction(false), sql, namedParams, writes));
}

RowSet Attachment::runIn(fb::ITransaction* tx, PreparedStatement& p, const QList<QVariant>& values)
{
    FbStatus st;
    // Blob inputs are written in the same transaction the statement runs in.
    InputMessage input = encodeInput(p.input.get(), values, [&](const QByteArray& bytes) {
        return writeBlob(m_attachment.get(), tx, bytes, [this] { moved(); });
    });
    // At least one byte, so the buffer exists even for a statement without output columns.
    QByteArray outBuffer(int(std::max(1u, p.out.length)), '\0');
    const auto* out = reinterpret_cast<const unsigned char*>(outBuffer.constData());
    // A blob column is read while its row is current.
    const std::function<QByteArray(ISC_QUAD)> blob = [&](ISC_QUAD id) {
        return readBlob(m_attachment.get(), tx, id, [this] { moved(); });
    };
    const auto row = [&] { return decodeRow(p.out, out, blob); };

    // Each row goes into the set as it is fetched: the rows are never held twice.
    RowSet rows(p.out.columns);
    const bool hasColumns = !p.out.columns.isEmpty();
    // Select-type statements open a cursor. Any other statement executes once and gives at most
    // one row, such as a procedure's output values.
    if (hasColumns && (p.type == isc_info_sql_stmt_select || p.type == isc_info_sql_stmt_select_for_upd)) {
        // In the write transaction (a selectable procedure that writes) the server
        // commits when the last row has been fetched.
        FbRef<fb::IResultSet> cursor(
            p.statement->openCursor(&st, tx, input.metadata.get(), input.data(), p.output.get(), 0));
        while (cursor->fetchNext(&st, outBuffer.data()) == fb::IStatus::RESULT_OK) {
            rows.appendRow(row());
            moved();
        }
        cursor->close(&st);
        cursor.ended();
    } else {
        p.statement->execute(&st, tx, input.metadata.get(), input.data(),
                             hasColumns ? p.output.get() : nullptr, hasColumns ? outBuffer.data() : nullptr);
        if (hasColumns)
            rows.appendRow(row());
    }
    return rows;
}

RowSet Attachment::run(const QString& sql, bool namedParams, const Params& named,
                       const QList<QVariant>& positional, const QString& owner, bool writes)
{
    try {
        PreparedStatement& p = prepared(sql, namedParams, writes);
        FbStatus st;

        // The inputs in the order of the statement's '?'.
        QList<QVariant> values = positional;
        QStringList names;
        if (namedParams) {
            for (const QString& name : std::as_const(p.names)) {
                QVariant value;
                // Names match without case; a name given twice takes its last value, and a missing
                // one gives a null value.
                for (const auto& given : named) {
                    if (given.first.compare(name, Qt::CaseInsensitive) == 0)
                        value = given.second;
                }
                values.append(value);
                names.append(name.toUpper());
            }
        }
        // The positional values come first and the named ones after them; the total must equal the
        // statement's parameter count before anything runs.
        const unsigned inCount = p.input->getCount(&st);
        if (unsigned(values.size()) != inCount)
            throw DbError(
                u"문장의 입력 수(%1)와 넘긴 값의 수(%2)가 다릅니다."_s.arg(inCount).arg(values.size()));
        // The inputs are checked only when no owner is given.
        if (owner.isEmpty()) {
            for (unsigned i = 0; i < inCount; ++i)
                checkInput(QString(), names.value(int(i)), fieldTypeOf(p.input->getType(&st, i)),
                           p.input->getScale(&st, i), values.at(i));
        }

        RowSet result;
        // Such a statement gets a new read transaction on each run, committed at once or rolled
        // back on failure.
        if (p.monitoring) {
            FbRef<fb::ITransaction> tx(start(false));
            try {
                result = runIn(tx.get(), p, values);
                tx->commit(&st);
                tx.ended();
            } catch (...) {
                try {
                    FbStatus rollback;
                    tx->rollback(&rollback);
                    tx.ended();
                } catch (const fb::FbException&) {
                }
                throw;
            }
        } else {
            try {
                result = runIn(transaction(p.writes), p, values);
            } catch (const fb::FbException& e) {
                // A statement that fails in the reader with a read-only error is run again in the
                // writer. p.writes then stays set, so later runs go straight to the writer.
                if (p.writes || !statusCodes(e.getStatus()).contains(DbError::kReadOnlyTransaction))
                    throw;
                p.writes = true;
                result = runIn(transaction(true), p, values);
            }
        }
        // Once the database's objects have changed, this statement is dropped from the cache.
        if (p.type == isc_info_sql_stmt_ddl)
            m_statements.drop(sql, namedParams);
        return result;
    } catch (const fb::FbException& e) {
        // A statement that failed may have been made stale by a change of the
        // database's objects: it is prepared afresh next time.
        m_statements.drop(sql, namedParams);
        // The server's exception leaves as a DbError.
        throw dbErrorOf(e);
    }
}
