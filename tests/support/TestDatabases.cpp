#include "TestDatabases.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcessEnvironment>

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
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    }
    return true;
}

} // namespace

QString clientUser()
{
    return env("QUELVO_CLIENT_USER", QStringLiteral("QUELVO_CLIENT"));
}

DatabaseCopy::DatabaseCopy()
{
    const QString from = QStringLiteral(QUELVO_TEST_TEMPLATE_DIR);
    m_valid = m_dir.isValid() && QFileInfo::exists(from + QStringLiteral("/user_manager/tkd_user.fdb")) &&
              copyTree(from, m_dir.path());
}

QString DatabaseCopy::root() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString DatabaseCopy::directoryPath() const
{
    return root() + QStringLiteral("user_manager/tkd_user.fdb");
}

QString DatabaseCopy::competitionPath(const QString& folder) const
{
    return root() + folder + QStringLiteral("/zolmain.fdb");
}

ConnectionParams embedded(const QString& path, const QString& user)
{
    return {QString(), 3050, path, user, QString()};
}

PrivateServer privateServer()
{
    PrivateServer s;
    QFile portFile(QStringLiteral(QUELVO_TEST_SERVER_DIR "/port"));
    if (!portFile.open(QIODevice::ReadOnly)) {
        s.problem = QStringLiteral("The private test server is not running (run the tests through ctest).");
        return s;
    }
    s.port = QString::fromLatin1(portFile.readAll()).trimmed().toInt();
    s.sysdbaPassword = env("QUELVO_SERVER_SYSDBA_PASSWORD", QStringLiteral("test-sysdba"));
    s.clientPassword = env("QUELVO_SERVER_CLIENT_PASSWORD", QStringLiteral("test-client"));
    s.running = s.port > 0;
    return s;
}

ConnectionParams PrivateServer::asClient(const QString& path) const
{
    return {host, port, path, clientUser(), clientPassword};
}

ConnectionParams PrivateServer::asSysdba(const QString& path) const
{
    return {host, port, path, QStringLiteral("SYSDBA"), sysdbaPassword};
}

} // namespace TestSupport

namespace TestSupport {

QStringList procedureSignature(Connection& connection, const QString& procedure)
{
    const RowSet rows = connection.statement(
        QStringLiteral("select trim(pp.rdb$parameter_name) as name, pp.rdb$parameter_type as kind, "
                       "f.rdb$field_type as field_type, f.rdb$character_length as chars, "
                       "f.rdb$field_sub_type as sub_type "
                       "from rdb$procedure_parameters pp "
                       "join rdb$fields f on f.rdb$field_name = pp.rdb$field_source "
                       "where pp.rdb$procedure_name = :P "
                       "order by pp.rdb$parameter_type, pp.rdb$parameter_number"),
        {{QStringLiteral("P"), procedure.toUpper()}});
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QString type;
        switch (rows.integer(r, QStringLiteral("FIELD_TYPE"))) {
        case 7: type = QStringLiteral("smallint"); break;
        case 8: type = QStringLiteral("integer"); break;
        case 16: type = QStringLiteral("bigint"); break;
        case 27: type = QStringLiteral("double"); break;
        case 37: type = QStringLiteral("varchar(%1)").arg(rows.integer(r, QStringLiteral("CHARS"))); break;
        case 14: type = QStringLiteral("char(%1)").arg(rows.integer(r, QStringLiteral("CHARS"))); break;
        case 261:
            type = rows.integer(r, QStringLiteral("SUB_TYPE")) == 1 ? QStringLiteral("blob text") : QStringLiteral("blob");
            break;
        default: type = QStringLiteral("type%1").arg(rows.integer(r, QStringLiteral("FIELD_TYPE")));
        }
        out.append(QStringLiteral("%1 %2 %3")
                       .arg(rows.integer(r, QStringLiteral("KIND")) == 0 ? QStringLiteral("in") : QStringLiteral("out"),
                            rows.text(r, QStringLiteral("NAME")), type));
    }
    return out;
}

} // namespace TestSupport
