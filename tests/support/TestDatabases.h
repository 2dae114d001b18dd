#pragma once

#include "db/Connection.h"

#include <QString>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace TestSupport {

// The client's database user that the scripts grant rights to.
QString clientUser();

// A fresh copy of the demo databases (directory and one competition database per
// association) in a temporary folder of its own, removed with the object.
class DatabaseCopy
{
public:
    DatabaseCopy();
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

// The private server the test run started (see tools/fb-server).
struct PrivateServer
{
    bool running = false;
    QString host = u"127.0.0.1"_s;
    int port = 0;
    QString sysdbaPassword;
    QString clientPassword;
    QString problem; // why it is not running

    ConnectionParams asClient(const QString& path) const;
    ConnectionParams asSysdba(const QString& path) const;
};
PrivateServer privateServer();

} // namespace TestSupport

namespace TestSupport {

// A procedure's declared inputs and outputs as the database's catalogue has them,
// in order: "in A_ID integer", "out A_NAME varchar(100)", "out NOTE blob text"...
QStringList procedureSignature(Connection& connection, const QString& procedure);

} // namespace TestSupport
