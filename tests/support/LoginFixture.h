#pragma once

#include "core/CredentialStore.h"
#include "core/GlobalVars.h"
#include "core/Settings.h"
#include "support/TestDatabases.h"
#include "support/WidgetDriver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

// What a sign-in window test starts from: fresh demo databases, a program folder
// holding a copy of a program file with a known version record, settings that
// reach the databases through the embedded engine, and an in-memory credential store.
struct LoginFixture
{
    explicit LoginFixture(const QString& programProbe = QString::fromUtf8(QUELVO_PROBE_3_1_1_111))
    {
        settings.address.clear();
        settings.databaseRoot = dbs.root();
        settings.user = TestSupport::clientUser();
        settings.password.clear();
        programFile = programDir.filePath(u"Quelvo"_s);
        valid = dbs.isValid() && programDir.isValid() && QFile::copy(programProbe, programFile);
        GlobalVars::reset();
    }

    QString iniPath() const { return programDir.filePath(u"LoginInfo.ini"_s); }
    QByteArray iniText() const
    {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TestSupport::DatabaseCopy dbs;
    QTemporaryDir programDir;
    QString programFile;
    Settings settings;
    MemoryCredentialStore store;
    bool valid = false;
};
