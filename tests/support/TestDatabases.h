#pragma once

#include "db/Connection.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace TestSupport {

// The client's database user that the scripts grant rights to.
QString clientUser();

// The date a client registers a center on: the server's today (this machine's),
// yyyy-mm-dd, since the server refuses any other.
inline QString registrationDate()
{
    return QDate::currentDate().toString(u"yyyy-MM-dd"_s);
}

// A fresh copy of the demo databases (directory and one competition database per
// association) in a temporary folder of its own, removed with the object.
class DatabaseCopy
{
public:
    DatabaseCopy();
    // Removes the aliases a private server was given for the copy too.
    ~DatabaseCopy();
    DatabaseCopy(const DatabaseCopy&) = delete;
    DatabaseCopy& operator=(const DatabaseCopy&) = delete;
    bool isValid() const { return m_valid; }
    // The databases' base folder, ending with '/'.
    QString root() const;
    QString directoryPath() const;
    QString competitionPath(const QString& folder) const;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

// Embedded-engine parameters for a local file.
ConnectionParams embedded(const QString& path, const QString& user = clientUser());

// The private server the test run started (see tools/fb-server). It runs with the
// settings of an association's server, so it opens a database only by an alias of
// its databases.conf, never by a path: a test names a database file by its path,
// and the server's alias of it is made the first time it is asked for (and removed
// with its DatabaseCopy).
struct PrivateServer
{
    bool running = false;
    QString host = u"127.0.0.1"_s;
    int port = 0;
    QString sysdbaPassword;
    QString clientPassword;
    qint64 pid = 0;  // the server's process
    QString problem; // why it is not running
    QString confDir; // its configuration folder: firebird.conf and databases.conf

    // Parameters for the database file at path, by its alias.
    ConnectionParams asClient(const QString& path) const;
    ConnectionParams asSysdba(const QString& path) const;
    // The alias of the database file at path ("test" and the path); an alias given
    // instead of a path is returned as it is.
    QString alias(const QString& path) const;
    // The root of the aliases of every database of a copy: a program's
    // Settings::databaseRoot when it reaches the copy through this server.
    QString databaseRoot(const DatabaseCopy& dbs) const;
};
PrivateServer privateServer();

// A private server of one test's own (tools/fb-server in a temporary folder), which
// the test may restart, kill or pause; stopped with the object.
class OwnServer
{
public:
    OwnServer();
    ~OwnServer();
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    // Starts it; false with the reason in problem().
    bool start();
    // Stops it and starts it again on the same port.
    bool restart();
    void stop();
    // Ends the server process at once (SIGKILL), as a crash would.
    void kill();
    // Stops the process where it stands (SIGSTOP) and lets it go on (SIGCONT).
    void pause();
    void resume();

    const PrivateServer& server() const { return m_server; }
    QString problem() const { return m_server.problem; }
    // Its folder: conf/ holds its firebird.conf and databases.conf.
    QString folder() const { return m_dir.path(); }

private:
    bool run(const QString& command);
    QTemporaryDir m_dir;
    PrivateServer m_server;
};

// How a test reaches a database file: the embedded engine, or the private server
// over loopback TCP.
enum class Engine
{
    Embedded,
    Server
};

// Parameters for the database file at path as the client's user or as SYSDBA.
ConnectionParams asClient(Engine engine, const QString& path);
ConnectionParams asAdmin(Engine engine, const QString& path);

// A fresh copy of the demo databases with two connections open to one of them:
// `client` as the client's user, `admin` as SYSDBA (to arrange and inspect what
// the client may not touch). An empty folder names the directory database, any
// other the competition database of that association folder. Opening throws DbError.
struct ConnectedCopy
{
    explicit ConnectedCopy(const QString& folder = QString(), Engine through = Engine::Embedded);

    QString path() const;
    ConnectionParams clientParams() const;
    ConnectionParams adminParams() const;

    const Engine engine;
    DatabaseCopy dbs;
    Connection admin{u"admin"_s};
    Connection client{u"client"_s};

private:
    QString m_folder;
};

// Takes the client's right to run procedure in the database file at path away, as
// an administrator would on the server: the client's next call of it fails with
// the server's "no permission" error.
void revokeFromClient(const QString& path, const QString& procedure);

} // namespace TestSupport

namespace TestSupport {

// A procedure's declared inputs and outputs as the database's catalogue has them,
// in order: "in A_ID integer", "out A_NAME varchar(100)", "out NOTE blob text"...
QStringList procedureSignature(Connection& connection, const QString& procedure);

} // namespace TestSupport
