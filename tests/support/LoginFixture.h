#pragma once

#include "core/CredentialStore.h"
#include "core/Settings.h"
#include "login/SignInWindow.h"
#include "services/CenterSession.h"
#include "support/Files.h"
#include "support/TestDatabases.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

// The association of the demo data whose competition takes entries.
inline const QString kGyeonggi = u"대한태권도협회 경기도지부"_s;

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
    }

    QString iniPath() const { return programDir.filePath(u"LoginInfo.ini"_s); }
    QByteArray iniText() const { return readFile(iniPath()); }

    // Writes the settings as "Quelvo.ini" beside the program file, where start-up reads them.
    [[nodiscard]] bool writeSettingsFile() const
    {
        const QString text =
            u"[Server]\r\nAddress=%1\r\nPort=%2\r\nDatabaseRoot=%3\r\nUser=%4\r\nPassword=%5\r\n"_s.arg(
                settings.address, QString::number(settings.port), settings.databaseRoot, settings.user,
                settings.password);
        return writeFile(programDir.filePath(Settings::fileName()), text.toUtf8());
    }

    // A sign-in window on these databases, shown and active; null (with the test
    // failed) when it could not be made.
    std::unique_ptr<SignInWindow> openWindow()
    {
        if (!valid) {
            QTest::qFail("the fixture could not be made", __FILE__, __LINE__);
            return {};
        }
        auto w = std::make_unique<SignInWindow>(settings, programFile, store, session);
        w->show();
        if (!QTest::qWaitForWindowActive(w.get())) {
            QTest::qFail("the sign-in window did not become active", __FILE__, __LINE__);
            return {};
        }
        return w;
    }

    TestSupport::DatabaseCopy dbs;
    QTemporaryDir programDir;
    QString programFile;
    Settings settings;
    MemoryCredentialStore store;
    CenterSession session; // what the sign-in window fills
    bool valid = false;
};

// Chooses an association of the sign-in window's list by its shown name.
inline void chooseAssociation(QWidget* login, const QString& name)
{
    auto* list = control<QComboBox>(login, "cbAssociation");
    list->setCurrentIndex(list->findText(name));
}

// Types the login id and the password into the sign-in window's boxes, replacing
// what they held, and clicks "로그인".
inline void signIn(QWidget* login, const QString& loginId, const QString& password)
{
    replaceText(control<QLineEdit>(login, "edtLoginID"), loginId);
    replaceText(control<QLineEdit>(login, "edtPass"), password);
    QTest::mouseClick(control<QPushButton>(login, "btnLogin"), Qt::LeftButton);
}
