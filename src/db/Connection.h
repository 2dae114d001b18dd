#pragma once

#include "db/RowSet.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <utility>

// Where and as whom a connection attaches. An empty host opens the file through
// the embedded engine.
struct ConnectionParams
{
    QString host;
    int port = 3050;
    QString path;
    QString user;
    QString password;

    // The same database as the same login: reopening to it keeps the connection.
    bool sameDatabase(const ConnectionParams& other) const;
};

// Inputs of a call, by name. A null QVariant sends NULL.
using Params = QList<std::pair<QString, QVariant>>;

// One connection of the program: one attachment through Firebird's own client
// library (fbclient). Every call commits by itself before it returns and reads all
// its rows; a repeated call costs one network round trip (see Connection.cpp for
// the transactions and the statement cache that make it so).
class Connection
{
public:
    explicit Connection(const QString& role);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens to params. Already open to the same database: kept. Open to another:
    // closed and replaced. Throws DbError on failure and is then closed.
    void open(const ConnectionParams& params);
    void close();
    bool isOpen() const;
    bool isOpenTo(const ConnectionParams& params) const;
    const ConnectionParams& params() const { return m_params; }
    QString name() const { return m_name; }

    // select * from NAME(inputs in the procedure's declared order)
    RowSet selectProcedure(const QString& procedure, const Params& inputs = {});
    // execute procedure NAME inputs
    void executeProcedure(const QString& procedure, const Params& inputs = {});
    // A fixed SQL statement with named parameters (:NAME).
    RowSet statement(const QString& sql, const Params& params = {});

    // Asks the server to stop the call running on this connection; the call then
    // throws a DbError whose cancelled() is true. Safe from any thread, also while
    // no call runs (then nothing happens). False when there was nothing to cancel
    // or the request did not reach the server.
    bool cancel();

    // Statements sent to the server so far through this object, catalogue reads
    // included (for measuring how many calls an action makes).
    quint64 callCount() const { return m_callCount; }

private:
    struct Impl;
    struct Prepared;
    struct ProcedureInput
    {
        QString name;
        int fieldType = 0;
        int scale = 0;
    };

    const QList<ProcedureInput>& procedureInputs(const QString& procedure);
    QString procedureCall(const QString& procedure, const Params& inputs, QList<QVariant>* values);
    void loadCatalogue();
    Prepared& prepared(const QString& sql, bool namedParams);
    RowSet run(const QString& sql, bool namedParams, const Params& named, const QList<QVariant>& positional,
               const QString& owner);

    QString m_name;
    ConnectionParams m_params;
    std::unique_ptr<Impl> d;
    quint64 m_callCount = 0;
};
