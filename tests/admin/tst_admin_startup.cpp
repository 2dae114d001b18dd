// The console's start-up as QuelvoAdmin runs it, from the settings file beside the
// program to the end of the event loop: the sign-in window, and after a successful
// sign-in the console window on the association's competition taking entries.
#include "AdminFixture.h"
#include "admin/AssociationSignInWindow.h"
#include "app/AdminStartup.h"
#include "support/DialogDriver.h"
#include "support/Files.h"
#include "support/MessageRecorder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;
using namespace Qt::StringLiterals;

namespace {

// The console's folder with its "Quelvo.ini" (the embedded engine on fresh demo
// databases, or none at all).
struct ProgramFolder
{
    DatabaseCopy dbs;
    QTemporaryDir folder;
    QString programFile = folder.filePath(u"QuelvoAdmin"_s);

    explicit ProgramFolder(bool withSettings = true)
    {
        const QString text =
            u"[Server]\r\nAddress=\r\nPort=3050\r\nDatabaseRoot=%1\r\nUser=%2\r\nPassword=\r\n"_s.arg(
                dbs.root(), clientUser());
        if (withSettings && !writeFile(folder.filePath(Settings::fileName()), text.toUtf8()))
            qFatal("the settings file could not be written");
    }
};

void signIn(AssociationSignInWindow* d, const QString& password)
{
    auto* list = control<QComboBox>(d, "cbAssociation");
    list->setCurrentIndex(list->findText(u"대한태권도협회 경기도지부"_s));
    replaceText(control<QLineEdit>(d, "edtLoginID"), kAdminLogin);
    replaceText(control<QLineEdit>(d, "edtPass"), password);
    QTest::mouseClick(control<QPushButton>(d, "btnLogin"), Qt::LeftButton);
}

} // namespace

class TestAdminStartup : public QObject
{
    Q_OBJECT

private slots:
    // A settings file in this user's own config folder must not stand in for the
    // test's: the user's folders are the test mode's.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void signedIn()
    {
        ProgramFolder p;
        MessageRecorder messages;
        QString titleAtSignIn;
        const auto login = whenShown<AssociationSignInWindow>([&](AssociationSignInWindow* d) {
            titleAtSignIn = QApplication::applicationDisplayName();
            // A wrong password first: the window stays for the next try.
            signIn(d, u"wrong"_s);
            QVERIFY(d->isVisible());
            signIn(d, kAdminPassword);
        });
        QString caption;
        int competition = -1;
        const auto main = whenWindowShown<ConsoleWindow>([&](ConsoleWindow* w) {
            caption = w->windowTitle();
            competition = w->competitionId();
        });
        QCOMPARE(runQuelvoAdmin(p.programFile), 0);
        QCOMPARE(titleAtSignIn, u"Quelvo 관리"_s);
        QCOMPARE(caption, u"Quelvo 관리 [대한태권도협회 경기도지부]"_s);
        QCOMPARE(competition, 2);
        QCOMPARE(messages.texts(), QStringList{u"아이디 또는 비밀번호를 확인하세요."_s});
    }

    void signInClosed()
    {
        ProgramFolder p;
        MessageRecorder messages;
        bool shown = false;
        const auto login = whenShown<AssociationSignInWindow>([&](AssociationSignInWindow* d) {
            shown = true;
            QTest::mouseClick(control<QPushButton>(d, "btnCancel"), Qt::LeftButton);
        });
        bool mainShown = false;
        const auto main = whenWindowShown<ConsoleWindow>([&](ConsoleWindow*) { mainShown = true; });
        QCOMPARE(runQuelvoAdmin(p.programFile), 0);
        QVERIFY(shown);
        QVERIFY(!mainShown);
        QCOMPARE(messages.count(), 0);
    }

    void noSettingsFile()
    {
        ProgramFolder p(false);
        MessageRecorder messages;
        bool shown = false;
        const auto login =
            whenShown<AssociationSignInWindow>([&](AssociationSignInWindow*) { shown = true; });
        QCOMPARE(runQuelvoAdmin(p.programFile), 1);
        QVERIFY(!shown);
        QCOMPARE(messages.count(), 1);
        const QString expected = u"설정 파일 \"Quelvo.ini\"이(가) 없습니다. 찾아본 곳: %1"_s.arg(
            QDir::toNativeSeparators(QDir(p.folder.path()).filePath(Settings::fileName())));
        QVERIFY2(messages.last().startsWith(expected), qPrintable(messages.last()));
    }
};

QTEST_MAIN(TestAdminStartup)
#include "tst_admin_startup.moc"
