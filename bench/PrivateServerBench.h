#pragma once

// What the benchmarks against the private server (tools/fb-server) share: copies of
// the test template databases, and the server's users from the environment as
// tools/fb-server makes them.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

namespace BenchSupport {

inline QString env(const char* name, const QString& fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}

// Copies the folder `from` with everything in it to `to`.
inline bool copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo& info : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = to + u'/' + info.fileName();
        if (info.isDir() ? !copyTree(info.filePath(), target) : !QFile::copy(info.filePath(), target))
            return false;
    }
    return true;
}

// Makes every database file under folder reachable by alias on the private server
// that listens on port (tools/fb-server notes each server's folder by its port in
// $TMPDIR/quelvo-fb-ports), which opens no database by its path, as an
// association's server does not. Returns the aliases' root, the DatabaseRoot of
// settings that reach them (they stay in its databases.conf until it starts again);
// empty when it could not.
inline QString serverDatabaseRoot(int port, const QString& folder)
{
    using namespace Qt::StringLiterals;
    QFile note(env("TMPDIR", u"/tmp"_s) + u"/quelvo-fb-ports/"_s + QString::number(port));
    if (!note.open(QIODevice::ReadOnly))
        return {};
    const QString state = QString::fromLocal8Bit(note.readAll()).trimmed();
    QProcess tool;
    tool.start(u"bash"_s,
               {QString::fromUtf8(QUELVO_SOURCE_DIR "/tools/fb-server"), u"databases"_s, state, folder});
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

} // namespace BenchSupport
