/*
 * Reads the settings file from one folder, or from the first folder in a list that holds one, and
 * builds the database file paths from its root. load starts from a default-constructed Settings
 * and overwrites only the keys that are present, so an absent key keeps the struct's default. It
 * throws FileError with the file's path when the port or a timeout is out of range, or when the
 * owner's login is given for a server. find checks the folders in the order it receives them and
 * hands the first hit to load.
 */
#include "core/Settings.h"

#include "core/FileError.h"
#include "core/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {
// Every key is read from this one section; keys in any other section are ignored.
const auto kSection = u"Server"_s;
}

Settings Settings::load(const QString& folder)
{
    const QString path = QDir(folder).filePath(fileName());
    if (!QFileInfo::exists(path))
        throw FileError(u"설정 파일 \"%1\"이(가) 없습니다."_s.arg(QDir::toNativeSeparators(path)));
    IniFile ini;
    ini.load(path); // the reason names the file
    Settings s;
    s.file = path;
    // The field itself is the fallback, so a missing Address leaves it empty and selects the
    // embedded engine.
    s.address = ini.value(kSection, u"Address"_s, s.address);
    const QString port = ini.value(kSection, u"Port"_s);
    if (!port.isEmpty()) {
        bool ok = false;
        s.port = port.toInt(&ok);
        // A port of "0", "70000" or "abc" throws; only 1 to 65535 is kept.
        if (!ok || s.port <= 0 || s.port > 65535)
            throw FileError(u"설정 파일 \"%1\"의 포트 값이 올바르지 않습니다: %2"_s.arg(
                QDir::toNativeSeparators(path), port));
    }
    // Whole seconds; an empty value keeps the default.
    const auto seconds = [&](const QString& key, int fallback, int lowest) {
        const QString text = ini.value(kSection, key);
        if (text.isEmpty())
            return fallback;
        bool ok = false;
        const int v = text.toInt(&ok);
        // The lower bound is per key: CallTimeout may be 0 (no limit), ConnectTimeout must be at
        // least 1, and both stop at 3600. For example, ConnectTimeout=0 throws.
        if (!ok || v < lowest || v > 3600)
            throw FileError(u"설정 파일 \"%1\"의 %2 값이 올바르지 않습니다: %3"_s.arg(
                QDir::toNativeSeparators(path), key, text));
        return v;
    };
    s.callTimeout = seconds(u"CallTimeout"_s, s.callTimeout, 0);
    s.connectTimeout = seconds(u"ConnectTimeout"_s, s.connectTimeout, 1);
    s.databaseRoot = ini.value(kSection, u"DatabaseRoot"_s, s.databaseRoot);
    s.user = ini.value(kSection, u"User"_s, s.user);
    // No fallback here, so a missing Password gives an empty one.
    s.password = ini.value(kSection, u"Password"_s);
    // The owner's login in a file handed to every center would hand each of them the
    // whole database; only the embedded engine (the demo, local files) may use it.
    if (!s.address.isEmpty() && s.user.trimmed().compare(u"SYSDBA"_s, Qt::CaseInsensitive) == 0) {
        // The user is trimmed and compared without case, so " sysdba" is refused as well; with an
        // empty address the check is skipped.
        throw FileError(
            u"설정 파일 \"%1\"의 User가 데이터베이스 관리자(SYSDBA)입니다. 서버에는 프로그램용 사용자"
            u"(QUELVO_CLIENT)로 연결하세요."_s.arg(QDir::toNativeSeparators(path)));
    }
    return s;
}

QStringList Settings::standardFolders(const QString& programFolder)
{
    // The program's own folder is first, so a file there wins over the machine's and the user's.
    QStringList folders{programFolder};
#ifndef Q_OS_WIN
    folders << u"/etc/quelvo"_s;
#endif
    folders << QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                   .filePath(u"quelvo"_s);
    return folders;
}

Settings Settings::find(const QStringList& folders)
{
    QStringList looked;
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(fileName());
        // Only existence is tested: a file that exists but fails to parse throws from load, and no
        // later folder is tried.
        if (QFileInfo::exists(path))
            return load(folder);
        looked << QDir::toNativeSeparators(path);
    }
    throw FileError(
        u"설정 파일 \"%1\"이(가) 없습니다. 찾아본 곳: %2"_s.arg(fileName(), looked.join(u", "_s)));
}

QString Settings::withFileNamed(const QString& failure) const
{
    // A Settings that was not read from a file has no name to add, so the text comes back
    // unchanged.
    if (file.isEmpty())
        return failure;
    return failure + u"\n\n사용한 설정 파일: "_s + QDir::toNativeSeparators(file);
}

QString databasePath(const QString& root, const QString& part, const QString& file)
{
    // A backslash is the separator unless the root shows otherwise.
    QChar sep = QLatin1Char('\\');
    QString base = root;
    if (base.endsWith(QLatin1Char('/')) || base.endsWith(QLatin1Char('\\'))) {
        sep = base.back();
    } else {
        // Only a root with forward slashes and no backslash switches: "/srv/db" gives
        // "/srv/db/part/file". A mixed root without a trailing separator gets backslashes.
        if (base.contains(QLatin1Char('/')) && !base.contains(QLatin1Char('\\')))
            sep = QLatin1Char('/');
        base += sep;
    }
    return base + part + sep + file;
}

QString Settings::directoryDatabasePath() const
{
    return databasePath(databaseRoot, u"user_manager"_s, u"tkd_user.fdb"_s);
}

QString Settings::competitionDatabasePath(const QString& folderName) const
{
    return databasePath(databaseRoot, folderName, u"zolmain.fdb"_s);
}
