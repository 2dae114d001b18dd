#pragma once

#include "db/RowSet.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

class QSqlDatabase;
class QSqlQuery;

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

// One connection of the program, over a uniquely named QSqlDatabase (QIBASE).
// Every call runs in a transaction of its own, reads all rows and commits before
// it returns, so no transaction or cursor stays open between calls.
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

    // Statements sent to the server so far through this object, catalogue reads
    // included (for measuring how many calls an action makes).
    quint64 callCount() const { return m_callCount; }

private:
    struct ProcedureInput
    {
        QString name;
        int fieldType = 0;
    };

    QString procedureCall(const QString& procedure, const Params& inputs, QList<QVariant>* values);
    const QList<ProcedureInput>& procedureInputs(const QString& procedure);
    RowSet run(const QString& sql, const std::function<void(QSqlQuery&)>& bind);
    QSqlDatabase database() const;

    QString m_name;
    ConnectionParams m_params;
    QHash<QString, QList<ProcedureInput>> m_procedures;
    quint64 m_callCount = 0;
};
