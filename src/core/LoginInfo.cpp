#include "core/LoginInfo.h"

#include "core/CredentialStore.h"
#include "core/FileError.h"
#include "core/IniFile.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace {

const auto kSection = u"Login"_s;
const auto kLoginId = u"Login ID"_s;
const auto kPassword = u"Login PW"_s;
const auto kAssociation = u"Association"_s;

QString pathIn(const QString& folder)
{
    return QDir(folder).filePath(LoginInfo::fileName());
}

} // namespace

QString LoginInfo::folderFor(const QString& programFolder)
{
    // Tried rather than asked: a folder's permission bits do not tell on every
    // system (Windows' access lists) whether this user may create a file in it.
    QTemporaryFile probe(QDir(programFolder).filePath(u"LoginInfo-XXXXXX.tmp"_s));
    if (probe.open())
        return programFolder;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(u"quelvo"_s);
}

LoginInfo LoginInfo::read(const QString& folder, CredentialStore& store)
{
    const QString path = pathIn(folder);
    IniFile ini;
    ini.load(path);

    LoginInfo info;
    info.loginId = ini.value(kSection, kLoginId);
    bool ok = false;
    const int association = ini.value(kSection, kAssociation).toInt(&ok);
    info.association = ok ? association : -1;

    if (ini.contains(kSection, kPassword)) {
        // Left in the clear by an older version: move it into the store, and out
        // of the file whether or not a store takes it.
        info.password = ini.value(kSection, kPassword);
        if (!info.password.isEmpty())
            store.write(passwordKey(), info.password);
        ini.remove(kSection, kPassword);
        try {
            ini.save(path);
        } catch (const FileError&) {
            // the next sign-in's write removes it
        }
    } else if (ini.exists()) {
        info.password = store.read(passwordKey()).value_or(QString());
    }
    return info;
}

void LoginInfo::write(const QString& folder, CredentialStore& store) const
{
    const QString path = pathIn(folder);
    QDir().mkpath(folder); // a failure shows as the file's
    IniFile ini;
    ini.load(path);
    ini.setValue(kSection, kLoginId, loginId);
    ini.remove(kSection, kPassword);
    ini.setValue(kSection, kAssociation, QString::number(association));
    ini.save(path);
    store.write(passwordKey(), password);
}
