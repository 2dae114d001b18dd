#pragma once

#include "db/FbInterface.h"
#include "db/MessageCoding.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <unordered_map>

// One statement prepared on an attachment, with what its runs need to know of it.
struct PreparedStatement
{
    FbRef<fb::IStatement> statement;
    FbRef<fb::IMessageMetadata> input;
    FbRef<fb::IMessageMetadata> output;
    unsigned type = 0;       // isc_info_sql_stmt_...
    bool writes = false;     // runs in the write transaction
    bool monitoring = false; // reads MON$ tables: a transaction of its own per run
    QStringList names;       // named statements: the name behind each '?'
    OutputLayout out;

    PreparedStatement() = default;
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;
    // Frees the statement on the server; the client library defers that to the
    // next packet, so it costs no round trip.
    ~PreparedStatement();
};

// Prepares sql on the attachment in tx, asking for the statement's type and both
// message descriptions at once (one round trip). namedParams: sql names its
// parameters (":NAME"); writes: it goes to the write transaction even when it reads.
std::unique_ptr<PreparedStatement> prepareStatement(fb::IAttachment* attachment, fb::ITransaction* tx,
                                                    const QString& sql, bool namedParams, bool writes);

// The statements of one attachment, kept by their SQL text for its life, so that a
// repeated call costs only its run.
class StatementCache
{
public:
    // The kept statement, or null.
    PreparedStatement* find(const QString& sql, bool namedParams) const;
    PreparedStatement& keep(const QString& sql, bool namedParams,
                            std::unique_ptr<PreparedStatement> statement);
    // Freed and forgotten (a DDL statement after its run, one that failed).
    void drop(const QString& sql, bool namedParams);
    void clear() { m_statements.clear(); }

private:
    static QString key(const QString& sql, bool namedParams);
    std::unordered_map<QString, std::unique_ptr<PreparedStatement>> m_statements;
};
