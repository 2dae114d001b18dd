#pragma once

#include "db/KnownProcedures.h"
#include "db/RowSet.h"
#include "db/SlowCallWatcher.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

class Attachment;
class CallThread;
class QObject;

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

// How long the layer waits, in milliseconds, for every connection of the program.
struct CallLimits
{
    // A call still running after this is slow: the SlowCallWatcher is told.
    int slowMs = 500;
    // A call that shows no progress (no row, no blob segment) for this long is
    // cancelled and fails with a sentence saying so; 0 waits for ever.
    int callTimeoutMs = 30000;
    // Connecting to a server takes at most this long; closing a connection to a
    // server at most 0.2 s of it (one that does not answer by then is left behind).
    int connectTimeoutMs = 10000;
};

// One connection of the program: one attachment through Firebird's own client
// library (fbclient). Every call commits by itself before it returns and reads all
// its rows; a repeated call costs one network round trip (see Connection.cpp for
// the transactions and the statement cache that make it so).
//
// Faults: a call runs on a thread of the connection while the caller waits for it
// with a clock (CallLimits). A call whose connection the server no longer has (a
// server restarted, a network gone) fails with one sentence of our own, and the
// connection's next call connects again to the same database as the same login
// (then runs the reconnect hook); a failed call is never repeated. A call that
// hangs is cancelled at its time-out and fails with a sentence saying so.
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
    // Attached now. A connection that lost its server is not, until its next call
    // connects again.
    bool isOpen() const;
    // The server was lost: the next call connects again first.
    bool isLost() const { return m_lost; }
    bool isOpenTo(const ConnectionParams& params) const;
    const ConnectionParams& params() const { return m_params; }
    QString name() const { return m_name; }

    // select * from NAME(inputs in the procedure's declared order)
    RowSet selectProcedure(const QString& procedure, const Params& inputs = {});
    // execute procedure NAME inputs
    void executeProcedure(const QString& procedure, const Params& inputs = {});
    // A fixed SQL statement with named parameters (:NAME).
    RowSet statement(const QString& sql, const Params& params = {});

    // Work done ahead, on the connection's call thread without waiting for it, for
    // the calls a window is about to make while the user is still typing or reading:
    // the call, when it comes, takes what was done instead of going to the server. A
    // failure is left for the call to meet: it then goes to the server as usual.
    //
    // Prepares "select * from PROCEDURE(...)" (or "execute procedure PROCEDURE ...")
    // of a procedure the layer's table knows.
    void prepareAhead(const QString& procedure, bool execute = false);
    // Prepares a fixed statement with named parameters, as statement() takes it.
    void prepareStatementAhead(const QString& sql);
    // Opens to params; open() to the same database as the same login takes it. Reads
    // ahead go to that attachment meanwhile.
    void openAhead(const ConnectionParams& params);
    // Reads "select * from PROCEDURE(inputs)" of a procedure the layer's table knows;
    // the next selectProcedure() of it with the same inputs on the same attachment
    // takes the rows, once. `then`, if given, runs with the rows on context's thread
    // once they are in, never while a call waits there (it is then put off).
    void readAhead(const QString& procedure, const Params& inputs = {}, QObject* context = nullptr,
                   std::function<void(const RowSet&)> then = {});

    // Asks the server to stop the call running on this connection; the call then
    // throws a DbError whose cancelled() is true. Safe from any thread, also while
    // no call runs (then nothing happens). False when there was nothing to cancel
    // or the request did not reach the server.
    bool cancel();

    // Runs after the connection connected again by itself, before the call that made
    // it do so (to restore what the server keeps per attachment, such as a
    // binding). If it throws, that call fails with its error and the next call
    // connects again.
    void setReconnected(std::function<void(Connection&)> hook) { m_reconnected = std::move(hook); }

    static void setLimits(const CallLimits& limits);
    static CallLimits limits();
    // Not owned; null for none.
    static void setSlowCallWatcher(SlowCallWatcher* watcher);
    // Asked every tenth of a second while a call waits longer than that, on the
    // waiting thread; true (the program is ending) leaves the call behind at once,
    // and it fails with a sentence saying so. Null for none.
    static void setInterruptedCheck(bool (*check)());
    // Waits up to ms for the calls left behind after a time-out (on threads of their
    // own, inside the client library) to return. False when some still run: the
    // program must then end without the client library's own teardown.
    static bool waitForCallsLeftBehind(int ms);

    // Statements sent to the server so far through this object, catalogue reads
    // included (for measuring how many calls an action makes).
    quint64 callCount() const { return m_callCount; }

private:
    struct Ahead;
    enum class Work
    {
        Attach,
        Call,
        Close
    };
    const QList<ProcedureInput>& procedureInputs(const QString& procedure);
    QString procedureCall(const QString& procedure, const Params& inputs, QList<QVariant>* values);
    void reconnectIfLost();
    // The connection's call thread, started at its first use.
    CallThread& callThread();
    // Prepares sql on the attachment work ahead goes to, without waiting.
    void prepareOnAhead(const QString& sql, bool writes, bool namedParams);
    // The attachment of an open() ahead that is not yet taken, else the current one.
    std::shared_ptr<Attachment> aheadTarget() const;
    // Forgets what was done ahead (an attachment opened ahead and not taken is closed).
    void dropAhead();
    // Takes an open() done ahead to params, if there is one that succeeded.
    bool takeOpenAhead(const ConnectionParams& params);
    // The rows read ahead under key on the current attachment, waited for; none when
    // there are none or the read failed.
    std::optional<RowSet> takeReadAhead(const QString& key);
    void closeAttachment();
    // Runs work on the call thread and waits for it with the limits of its kind.
    void perform(const std::shared_ptr<Attachment>& impl, Work kind, std::function<void()> work);
    // Leaves the call thread to finish what runs there on its own, then close impl.
    void retireThread(const std::shared_ptr<Attachment>& impl);
    // Gives up an attachment (lost, or left hanging): it is closed on the old call
    // thread, and the connection's next call connects again.
    void discard(const std::shared_ptr<Attachment>& impl);
    RowSet run(const QString& sql, bool namedParams, const Params& named, const QList<QVariant>& positional,
               const QString& owner, bool writes = false);

    QString m_name;
    ConnectionParams m_params;
    std::shared_ptr<Attachment> d;
    std::mutex m_implLock; // guards d against cancel() from another thread
    std::unique_ptr<CallThread> m_thread;
    bool m_lost = false;
    std::function<void(Connection&)> m_reconnected;
    quint64 m_callCount = 0;
    std::shared_ptr<Attachment> m_aheadImpl; // opened ahead, not yet taken
    ConnectionParams m_aheadParams;
    std::shared_ptr<Ahead> m_aheadOpen;
    QHash<QString, std::shared_ptr<Ahead>> m_aheadReads; // by statement and inputs
};
