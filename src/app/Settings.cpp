/*
 * Reads the Server section of the settings file in a given folder into a Settings value. Each key
 * found replaces the struct's default. A missing file, an unreadable file or a bad port is
 * reported as a message naming the file. Also builds database file paths under the configured
 * root.
 */
#include "Settings.h"

#include "IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace {
const auto kSection = QStringLiteral("Server");
}

bool Settings::load(const QString& folder, Settings* out, QString* error)
{
    const QString path = QDir(folder).filePath(fileName());
    if (!QFileInfo::exists(path)) {
        *error = QStringLiteral("The settings file \"%1\" is missing.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    IniFile ini;
    QString reason;
    if (!ini.load(path, &reason)) {
        *error = QStringLiteral("The settings file \"%1\" cannot be read: %2")
                     .arg(QDir::toNativeSeparators(path), reason);
        return false;
    }
    // Values go into a local copy that is handed out only at the end, so a failed load leaves *out
    // as it was.
    Settings s;
    s.address = ini.value(kSection, QStringLiteral("Address"), s.address);
    const QString port = ini.value(kSection, QStringLiteral("Port"));
    // An absent or empty Port keeps the default 3050. Values such as "0", "70000" or "abc" fail.
    if (!port.isEmpty()) {
        bool ok = false;
        s.port = port.toInt(&ok);
        if (!ok || s.port <= 0 || s.port > 65535) {
            *error = QStringLiteral("The settings file \"%1\" has an invalid port: %2")
                         .arg(QDir::toNativeSeparators(path), port);
            return false;
        }
    }
    s.databaseRoot = ini.value(kSection, QStringLiteral("DatabaseRoot"), s.databaseRoot);
    s.user = ini.value(kSection, QStringLiteral("User"), s.user);
    s.password = ini.value(kSection, QStringLiteral("Password"));
    *out = s;
    return true;
}

QString databasePath(const QString& root, const QString& part, const QString& file)
{
    QChar sep = QLatin1Char('\\');
    QString base = root;
    if (base.endsWith(QLatin1Char('/')) || base.endsWith(QLatin1Char('\\'))) {
        sep = base.back();
    } else {
        if (base.contains(QLatin1Char('/')) && !base.contains(QLatin1Char('\\')))
            sep = QLatin1Char('/');
        base += sep;
    }
    return base + part + sep + file;
}

QString Settings::directoryDatabasePath() const
{
    return databasePath(databaseRoot, QStringLiteral("user_manager"), QStringLiteral("tkd_user.fdb"));
}

QString Settings::competitionDatabasePath(const QString& folderName) const
{
    return databasePath(databaseRoot, folderName, QStringLiteral("zolmain.fdb"));
}
