#pragma once

// What the benchmarks against the private server (tools/fb-server) share: copies of
// the test template databases, and the server's users from the environment as
// tools/fb-server makes them.
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

} // namespace BenchSupport
