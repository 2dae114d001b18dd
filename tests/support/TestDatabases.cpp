#include "support/TestDatabases.h"

#include "db/DbError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <sys/types.h>

using namespace Qt::StringLiterals;

namespace TestSupport {

namespace {

QString env(const char* name, const QString& fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}

bool copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        if (it.fileName().startsWith(QLatin1Char('.')))
            continue;
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target))
            return false;
        QFile::setPermissions(target,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    }
    return true;
}

} // namespace

QString clientUser()
{
    return env("QUELVO_CLIENT_USER", u"QUELVO_CLIENT"_s);
}

DatabaseCopy::DatabaseCopy()
{
    const QString from = QString::fromUtf8(QUELVO_TEST_TEMPLATE_DIR);
    m_valid = m_dir.isValid() && QFileInfo::exists(from + u"/user_manager/tkd_user.fdb"_s) &&
              copyTree(from, m_dir.path());
}

QString DatabaseCopy::root() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString DatabaseCopy::directoryPath() const
{
    return root() + u"user_manager/tkd_user.fdb"_s;
}

QString DatabaseCopy::competitionPath(const QString& folder) const
{
    return root() + folder + u"/zolmain.fdb"_s;
}

ConnectionParams embedded(const QString& path, const QString& user)
{
    return {QString(), 3050, path, user, QString()};
}

PrivateServer privateServer()
{
    PrivateServer s;
    QFile portFile(QString::fromUtf8(QUELVO_TEST_SERVER_DIR "/port"));
    if (!portFile.open(QIODevice::ReadOnly)) {
        s.problem = u"The private test server is not running (run the tests through ctest)."_s;
        return s;
    }
    s.port = QString::fromLatin1(portFile.readAll()).trimmed().toInt();
    s.sysdbaPassword = env("QUELVO_SERVER_SYSDBA_PASSWORD", u"test-sysdba"_s);
    s.clientPassword = env("QUELVO_SERVER_CLIENT_PASSWORD", u"test-client"_s);
    QFile pidFile(QString::fromUtf8(QUELVO_TEST_SERVER_DIR "/pid"));
    if (pidFile.open(QIODevice::ReadOnly))
        s.pid = QString::fromLatin1(pidFile.readAll()).trimmed().toLongLong();
    s.running = s.port > 0;
    return s;
}

OwnServer::OwnServer()
{
    m_server.sysdbaPassword = env("QUELVO_SERVER_SYSDBA_PASSWORD", u"test-sysdba"_s);
    m_server.clientPassword = env("QUELVO_SERVER_CLIENT_PASSWORD", u"test-client"_s);
}

OwnServer::~OwnServer()
{
    stop();
}

bool OwnServer::run(const QString& command)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(u"bash"_s, {QString::fromUtf8(QUELVO_SOURCE_DIR "/tools/fb-server"), command, m_dir.path()});
    const bool ok = script.waitForFinished(60000) && script.exitStatus() == QProcess::NormalExit &&
                    script.exitCode() == 0;
    if (!ok) {
        m_server.problem =
            u"tools/fb-server %1 failed: "_s.arg(command) + QString::fromLocal8Bit(script.readAll());
        m_server.running = false;
        return false;
    }
    const auto number = [&](const QString& name) {
        QFile file(m_dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed().toLongLong()
                                              : 0;
    };
    m_server.port = int(number(u"port"_s));
    m_server.pid = number(u"pid"_s);
    m_server.running = command != u"stop"_s && m_server.port > 0 && m_server.pid > 0;
    return true;
}

bool OwnServer::start()
{
    if (!m_dir.isValid()) {
        m_server.problem = u"no temporary folder for the server"_s;
        return false;
    }
    return run(u"start"_s);
}

bool OwnServer::restart()
{
    resume();
    return run(u"restart"_s);
}

void OwnServer::stop()
{
    if (m_server.pid <= 0)
        return;
    resume();
    run(u"stop"_s);
}

void OwnServer::kill()
{
    if (m_server.pid > 0)
        ::kill(pid_t(m_server.pid), SIGKILL);
}

void OwnServer::pause()
{
    if (m_server.pid > 0)
        ::kill(pid_t(m_server.pid), SIGSTOP);
}

void OwnServer::resume()
{
    if (m_server.pid > 0)
        ::kill(pid_t(m_server.pid), SIGCONT);
}

ConnectionParams PrivateServer::asClient(const QString& path) const
{
    return {host, port, path, clientUser(), clientPassword};
}

ConnectionParams PrivateServer::asSysdba(const QString& path) const
{
    return {host, port, path, u"SYSDBA"_s, sysdbaPassword};
}

ConnectedCopy::ConnectedCopy(const QString& folder, Engine through) : engine(through), m_folder(folder)
{
    if (!dbs.isValid())
        throw DbError(u"The test databases could not be copied."_s);
    admin.open(adminParams());
    client.open(clientParams());
}

QString ConnectedCopy::path() const
{
    return m_folder.isEmpty() ? dbs.directoryPath() : dbs.competitionPath(m_folder);
}

ConnectionParams ConnectedCopy::clientParams() const
{
    return asClient(engine, path());
}

ConnectionParams ConnectedCopy::adminParams() const
{
    return asAdmin(engine, path());
}

ConnectionParams asClient(Engine engine, const QString& path)
{
    return engine == Engine::Embedded ? embedded(path) : privateServer().asClient(path);
}

ConnectionParams asAdmin(Engine engine, const QString& path)
{
    return engine == Engine::Embedded ? embedded(path, u"SYSDBA"_s) : privateServer().asSysdba(path);
}

void revokeFromClient(const QString& path, const QString& procedure)
{
    Connection admin(u"admin"_s);
    admin.open(embedded(path, u"SYSDBA"_s));
    admin.statement(u"revoke execute on procedure %1 from user %2"_s.arg(procedure, clientUser()));
}

} // namespace TestSupport

namespace TestSupport {

QStringList procedureSignature(Connection& connection, const QString& procedure)
{
    const RowSet rows =
        connection.statement(u"select trim(pp.rdb$parameter_name) as name, pp.rdb$parameter_type as kind, "
                             "f.rdb$field_type as field_type, f.rdb$character_length as chars, "
                             "f.rdb$field_sub_type as sub_type "
                             "from rdb$procedure_parameters pp "
                             "join rdb$fields f on f.rdb$field_name = pp.rdb$field_source "
                             "where pp.rdb$procedure_name = :P "
                             "order by pp.rdb$parameter_type, pp.rdb$parameter_number"_s,
                             {{u"P"_s, procedure.toUpper()}});
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QString type;
        switch (rows.integer(r, u"FIELD_TYPE"_s)) {
        case 7:
            type = u"smallint"_s;
            break;
        case 8:
            type = u"integer"_s;
            break;
        case 16:
            type = u"bigint"_s;
            break;
        case 27:
            type = u"double"_s;
            break;
        case 35:
            type = u"timestamp"_s;
            break;
        case 37:
            type = u"varchar(%1)"_s.arg(rows.integer(r, u"CHARS"_s));
            break;
        case 14:
            type = u"char(%1)"_s.arg(rows.integer(r, u"CHARS"_s));
            break;
        case 261:
            type = rows.integer(r, u"SUB_TYPE"_s) == 1 ? u"blob text"_s : u"blob"_s;
            break;
        default:
            type = u"type%1"_s.arg(rows.integer(r, u"FIELD_TYPE"_s));
        }
        out.append(u"%1 %2 %3"_s.arg(rows.integer(r, u"KIND"_s) == 0 ? u"in"_s : u"out"_s,
                                     rows.text(r, u"NAME"_s), type));
    }
    return out;
}

} // namespace TestSupport
