#pragma once

#include "db/Connection.h"
#include "db/FbInterface.h"
#include "db/StatementCache.h"

#include <QHash>
#include <mutex>

class CallProgress;

// One attachment of a connection with its two long-lived transactions and its kept
// statements (see Connection.cpp for how they are used). It is used on its
// connection's call thread only; cancel() and isOpen() from any thread.
class Attachment
{
public:
    Attachment();
    ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    // Throws FbException; closed again when the read transaction cannot start.
    void attach(const ConnectionParams& params, int connectTimeoutMs);
    // Ends both transactions and detaches; a failure on the way (the server gone)
    // only releases what is left.
    void close();
    bool isOpen() const { return bool(m_attachment); }
    // Asks the server to stop the running call (abort: closes its line instead).
    // False when nothing is attached or the request did not reach the server.
    bool cancel(bool abort);

    // Runs a statement to its end and reads all its rows. namedParams: sql names its
    // parameters and named gives them; else positional gives them in order. owner
    // names the procedure whose inputs were checked already; writes sends it to the
    // write transaction at once. Throws DbError.
    RowSet run(const QString& sql, bool namedParams, const Params& named, const QList<QVariant>& positional,
               const QString& owner, bool writes);
    // Prepares sql for a later run (namedParams as run() takes them).
    void prepare(const QString& sql, bool writes, bool namedParams = false)
    {
        prepared(sql, namedParams, writes);
    }

    // Set by the call running on this attachment, for its watchdog.
    CallProgress* progress = nullptr;
    // The inputs of procedures the layer's table does not know, looked up once.
    QHash<QString, QList<ProcedureInput>> procedures;

private:
    void moved();
    fb::ITransaction* start(bool write);
    fb::ITransaction* transaction(bool write);
    PreparedStatement& prepared(const QString& sql, bool namedParams, bool writes);
    RowSet runIn(fb::ITransaction* tx, PreparedStatement& p, const QList<QVariant>& values);

    FbRef<fb::IProvider> m_provider;
    FbRef<fb::IAttachment> m_attachment;
    FbRef<fb::ITransaction> m_reader;
    FbRef<fb::ITransaction> m_writer;
    std::mutex m_cancelLock; // guards m_attachment between cancel() and close()
    StatementCache m_statements;
};
