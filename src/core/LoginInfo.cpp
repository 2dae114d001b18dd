#include "core/LoginInfo.h"

#include "core/CredentialStore.h"
#include "core/IniFile.h"

#include <QDir>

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

bool LoginInfo::read(const QString& folder, CredentialStore& store, LoginInfo* out, QString* error)
{
    const QString path = pathIn(folder);
    IniFile ini;
    if (!ini.load(path, error))
        return false;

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
        ini.save(path); // if this fails, the next sign-in's write removes it
    } else if (ini.exists()) {
        info.password = store.read(passwordKey()).value_or(QString());
    }
    *out = info;
    return true;
}

bool LoginInfo::write(const QString& folder, CredentialStore& store, QString* error) const
{
    const QString path = pathIn(folder);
    IniFile ini;
    if (!ini.load(path, error))
        return false;
    ini.setValue(kSection, kLoginId, loginId);
    ini.remove(kSection, kPassword);
    ini.setValue(kSection, kAssociation, QString::number(association));
    if (!ini.save(path, error))
        return false;
    store.write(passwordKey(), password);
    return true;
}
