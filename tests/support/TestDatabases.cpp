/*
 * Builds what database tests stand on. DatabaseCopy copies the template databases into a temporary
 * folder, and PrivateServer describes the server the test run started, read from the files in its
 * folder. Since that server opens files only by alias, asking it for a path writes an alias line
 * into its databases.conf. The aliases are written under a file lock and kept in a mutex-guarded,
 * process-wide record per configuration folder, so each is written once and removed when its copy
 * is destroyed. OwnServer drives tools/fb-server for a test's own server, ConnectedCopy opens
 * SYSDBA and client connections to a copy, and procedureSignature reads a procedure's parameters
 * from the catalogue.
 */
#include "support/TestDatabases.h"

#include "db/DbError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace TestSupport {

namespace {

// A variable that is set but empty falls back just as an unset one does.
QString env(const char* name, const QString& fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}

// Copies every file under from into to with the same relative layout, and returns false at the
// first failure, leaving what was already copied.
bool copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // Files whose own name begins with '.' are not copied.
        if (it.fileName().startsWith(QLatin1Char('.')))
            continue;
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        // The target's folder is made before each file, since the iterator yields files only,
        // never folders.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target))
            return false;
        // Each copy gets read and write for owner and group only, whatever the template file's
        // permissions were.
        QFile::setPermissions(target,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    }
    return true;
}

// The alias of a database file on a private server, as tools/fb-server makes them.
QString aliasOf(const QString& path)
{
    // The full path follows the prefix directly, e.g. "/tmp/x/gyeonggi/zolmain.fdb" becomes
    // "test/tmp/x/gyeonggi/zolmain.fdb". So every alias of one copy starts with aliasOf(root()),
    // which forgetAliases and databaseRoot rely on.
    return u"test"_s + path;
}

// The aliases this process gave each private server (by its configuration folder).
struct Aliases
{
    // Guards made; tests in several threads may ask for aliases at once.
    std::mutex lock;
    // Configuration folder → the aliases this process wrote into its databases.conf.
    std::map<QString, QSet<QString>> made;
};

Aliases& aliases()
{
    // Built on first use, shared by every caller in the process.
    static Aliases a;
    return a;
}

// Rewrites the server's databases.conf without the aliases `drop` names and with
// the lines `add`, as tools/fb-server does: under its lock (tests run at once), the
// new file put in place whole, and its time set past both the last one and now,
// since Firebird reads the file again for a new attachment only when its
// modification time, to the second, has changed.
bool editAliases(const QString& confDir, const std::function<bool(const QString&)>& drop,
                 const QStringList& add)
{
    const QString conf = confDir + u"/databases.conf"_s;
    // The lock file sits beside databases.conf and is created if missing. flock with LOCK_EX waits
    // until no other process holds it.
    const int lock =
        ::open(QFile::encodeName(conf + u".lock"_s).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0)
        return false;
    ::flock(lock, LOCK_EX);
    // Becomes true only when the file was read, written whole and given its new time.
    bool done = false;
    struct stat before = {};
    QFile in(conf);
    // With no readable databases.conf nothing is written and the result is false.
    if (::stat(QFile::encodeName(conf).constData(), &before) == 0 && in.open(QIODevice::ReadOnly)) {
        QByteArray text;
        // The trailing newline leaves an empty last piece, which isEmpty skips, so repeated edits
        // do not pile up blank lines.
        for (const QByteArray& line : in.readAll().split('\n')) {
            const qsizetype equals = line.indexOf('=');
            // A line is dropped only when it has a non-empty name before '=' that drop accepts.
            // Lines without '=' and comment lines are kept as they were.
            if (!line.isEmpty() && !(equals > 0 && drop(QString::fromUtf8(line.left(equals).trimmed()))))
                text += line + '\n';
        }
        in.close();
        // New lines go at the end, after the lines kept.
        for (const QString& line : add)
            text += line.toUtf8() + '\n';
        // QSaveFile writes to a temporary file and renames it on commit, so a reader sees either
        // the old or the new file, never half of one.
        QSaveFile out(conf);
        if (out.open(QIODevice::WriteOnly) && out.write(text) == text.size() && out.commit()) {
            // times[0] is the access time, which UTIME_OMIT leaves alone.
            timespec times[2] = {};
            times[0].tv_nsec = UTIME_OMIT;
            // One second past the later of the old time and now. Old 100 and now 100 give 101, and
            // a second edit in that same second gives 102, so each edit changes the whole-second
            // time.
            times[1].tv_sec = std::max<time_t>(before.st_mtime, std::time(nullptr)) + 1;
            done = ::utimensat(AT_FDCWD, QFile::encodeName(conf).constData(), times, 0) == 0;
        }
    }
    ::flock(lock, LOCK_UN);
    ::close(lock);
    return done;
}

// Gives the server of confDir an alias for each of these database files it has none of yet.
void makeAliases(const QString& confDir, const QStringList& paths)
{
    // Without a configuration folder (no server found) no alias is made.
    if (confDir.isEmpty())
        return;
    Aliases& a = aliases();
    const std::lock_guard guard(a.lock);
    // operator[] starts an empty set for a folder not seen before.
    QSet<QString>& made = a.made[confDir];
    QSet<QString> names;
    QStringList lines;
    for (const QString& path : paths) {
        // Only paths not yet given an alias by this process are written.
        if (!made.contains(aliasOf(path))) {
            names.insert(aliasOf(path));
            lines << aliasOf(path) + u" = "_s + path;
        }
    }
    if (lines.isEmpty())
        return;
    // The drop predicate also removes any existing line with one of the new names, so the alias is
    // replaced, not listed twice.
    if (!editAliases(
            confDir, [&](const QString& alias) { return names.contains(alias); }, lines))
        qWarning("could not write the aliases into %s/databases.conf", qPrintable(confDir));
    made.unite(names);
}

// Removes, from every server this process gave any, the aliases of the files under root.
void forgetAliases(const QString& root)
{
    // root ends with '/', so the prefix of "/tmp/a/" does not also match the files of a copy in
    // "/tmp/ab/".
    const QString prefix = aliasOf(root);
    Aliases& a = aliases();
    const std::lock_guard guard(a.lock);
    for (auto& [confDir, made] : a.made) {
        // databases.conf is rewritten only for servers that actually held an alias under this
        // root.
        const qsizetype before = made.size();
        made.removeIf([&](const QString& alias) { return alias.startsWith(prefix); });
        // A server of a test's own may be gone with its folder already: nothing to remove then.
        if (made.size() != before && QFileInfo::exists(confDir))
            editAliases(confDir, [&](const QString& alias) { return alias.startsWith(prefix); }, {});
    }
}

// Every database file of a folder, with its path.
QStringList databaseFiles(const QString& root)
{
    QStringList files;
    // Recursive: the directory database and each association's competition database are all found.
    QDirIterator it(root, {u"*.fdb"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

} // namespace

QString clientUser()
{
    return env("QUELVO_CLIENT_USER", u"QUELVO_CLIENT"_s);
}

DatabaseCopy::DatabaseCopy()
{
    // QUELVO_TEST_TEMPLATE_DIR is fixed at build time.
    const QString from = QString::fromUtf8(QUELVO_TEST_TEMPLATE_DIR);
    // Short-circuit: without the temporary folder or the template's directory database, nothing is
    // copied and the copy is invalid.
    m_valid = m_dir.isValid() && QFileInfo::exists(from + u"/user_manager/tkd_user.fdb"_s) &&
              copyTree(from, m_dir.path());
}

DatabaseCopy::~DatabaseCopy()
{
    // The body runs before m_dir is destroyed, so the aliases are dropped while the folder still
    // exists.
    if (m_dir.isValid())
        forgetAliases(root());
}

QString DatabaseCopy::root() const
{
    // The trailing '/' lets callers append a relative path, and it keeps alias prefixes of
    // different copies apart.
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
    // Host and password are left empty, and the path is passed as it is, with no alias.
    return {QString(), 3050, path, user, QString()};
}

// The files in the server folder are read again on each call, so the result reflects the server as
// it is now.
PrivateServer privateServer()
{
    PrivateServer s;
    QFile portFile(QString::fromUtf8(QUELVO_TEST_SERVER_DIR "/port"));
    if (!portFile.open(QIODevice::ReadOnly)) {
        s.problem = u"The private test server is not running (run the tests through ctest)."_s;
        return s;
    }
    // A port file that holds no number gives 0, and so running stays false with problem empty.
    s.port = QString::fromLatin1(portFile.readAll()).trimmed().toInt();
    s.confDir = QString::fromUtf8(QUELVO_TEST_SERVER_DIR "/conf");
    s.sysdbaPassword = env("QUELVO_SERVER_SYSDBA_PASSWORD", u"test-sysdba"_s);
    s.clientPassword = env("QUELVO_SERVER_CLIENT_PASSWORD", u"test-client"_s);
    QFile pidFile(QString::fromUtf8(QUELVO_TEST_SERVER_DIR "/pid"));
    // A missing pid file leaves pid at 0. Whether the server counts as running depends on the port
    // alone.
    if (pidFile.open(QIODevice::ReadOnly))
        s.pid = QString::fromLatin1(pidFile.readAll()).trimmed().toLongLong();
    s.running = s.port > 0;
    return s;
}

OwnServer::OwnServer()
{
    // The same variables and defaults as privateServer, so test code and the script agree on the
    // passwords.
    m_server.sysdbaPassword = env("QUELVO_SERVER_SYSDBA_PASSWORD", u"test-sysdba"_s);
    m_server.clientPassword = env("QUELVO_SERVER_CLIENT_PASSWORD", u"test-client"_s);
}

OwnServer::~OwnServer()
{
    // stop does nothing if the server was never started.
    stop();
}

// Runs "bash tools/fb-server <command> <folder>" and waits up to 60 seconds. Any failure (timeout,
// crash or non-zero exit) sets problem, with the merged output appended.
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
    // A missing or unreadable file reads as 0.
    const auto number = [&](const QString& name) {
        QFile file(m_dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed().toLongLong()
                                              : 0;
    };
    m_server.port = int(number(u"port"_s));
    m_server.pid = number(u"pid"_s);
    m_server.confDir = m_dir.filePath(u"conf"_s);
    // After "stop", running is false even if the port and pid files still hold numbers.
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
    // A server left paused by pause() is let go on first, so the script finds it running.
    resume();
    return run(u"restart"_s);
}

void OwnServer::stop()
{
    // With no known process there is nothing to stop.
    if (m_server.pid <= 0)
        return;
    resume();
    run(u"stop"_s);
}

void OwnServer::kill()
{
    // Only the process is signalled; port, pid and running keep their values.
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
    // Asking for the parameters may write the path's alias into databases.conf.
    return {host, port, alias(path), clientUser(), clientPassword};
}

ConnectionParams PrivateServer::asSysdba(const QString& path) const
{
    return {host, port, alias(path), u"SYSDBA"_s, sysdbaPassword};
}

QString PrivateServer::alias(const QString& path) const
{
    // An alias already (only a full path can stand behind one): named as it is.
    if (!QDir::isAbsolutePath(path))
        return path;
    // Written at most once per path and configuration folder for this process.
    makeAliases(confDir, {path});
    return aliasOf(path);
}

QString PrivateServer::databaseRoot(const DatabaseCopy& dbs) const
{
    // Aliases every database file of the copy at once. The returned prefix plus a path relative to
    // the copy's root gives that file's alias, e.g. "test/tmp/x/" + "gyeonggi/zolmain.fdb".
    makeAliases(confDir, databaseFiles(dbs.root()));
    return aliasOf(dbs.root());
}

// Members are built in declaration order: engine, then dbs (the copy), admin, client and m_folder,
// all before this body runs. If an open throws, the members already built are destroyed, copy
// included.
ConnectedCopy::ConnectedCopy(const QString& folder, Engine through) : engine(through), m_folder(folder)
{
    if (!dbs.isValid())
        throw DbError(u"The test databases could not be copied."_s);
    // admin is opened before client.
    admin.open(adminParams());
    client.open(clientParams());
}

QString ConnectedCopy::path() const
{
    // An empty folder names the directory database. Any other names the competition database under
    // that folder.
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
    // For Server, the server's files are read again each time the parameters are built.
    return engine == Engine::Embedded ? embedded(path) : privateServer().asClient(path);
}

ConnectionParams asAdmin(Engine engine, const QString& path)
{
    return engine == Engine::Embedded ? embedded(path, u"SYSDBA"_s) : privateServer().asSysdba(path);
}

void revokeFromClient(const QString& path, const QString& procedure)
{
    Connection admin(u"admin"_s);
    // Goes through the embedded engine as SYSDBA straight to the file, whichever engine the test
    // itself uses.
    admin.open(embedded(path, u"SYSDBA"_s));
    // Both the procedure name and the user are put into the SQL text as they are.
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
        // The catalogue's field-type code is turned into the type name written in the result. A
        // code with no case is shown as "type" followed by the number.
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
            // CHARS is the declared length in characters, so "varchar(100)" reads as it was
            // declared.
            type = u"varchar(%1)"_s.arg(rows.integer(r, u"CHARS"_s));
            break;
        case 14:
            type = u"char(%1)"_s.arg(rows.integer(r, u"CHARS"_s));
            break;
        case 261:
            // Sub-type 1 is shown as "blob text"; every other sub-type as plain "blob".
            type = rows.integer(r, u"SUB_TYPE"_s) == 1 ? u"blob text"_s : u"blob"_s;
            break;
        default:
            type = u"type%1"_s.arg(rows.integer(r, u"FIELD_TYPE"_s));
        }
        // Kind 0 is an input; any other value is shown as an output.
        out.append(u"%1 %2 %3"_s.arg(rows.integer(r, u"KIND"_s) == 0 ? u"in"_s : u"out"_s,
                                     rows.text(r, u"NAME"_s), type));
    }
    return out;
}

} // namespace TestSupport
