// Start-up as the program runs it, from the settings file beside the program to
// the end of the event loop: the sign-in window shown modally, and after a
// successful sign-in the entry window, the competition data and the application title.
#include "app/Startup.h"
#include "entries/EntryWindow.h"
#include "login/SignInWindow.h"
#include "support/DialogDriver.h"
#include "support/LoginFixture.h"
#include "support/MessageRecorder.h"

#include <QApplication>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Notes whether a entry window came into being at all, shown or not: building its
// controls already sends events (children added) to it through the application.
class MainWindowWatch : public QObject
{
public:
    MainWindowWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~MainWindowWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool created() const { return m_created; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (qobject_cast<EntryWindow*>(watched))
            m_created = true;
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_created = false;
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // A settings file in this user's own config folder must not stand in for the
    // test's: the user's folders are the test mode's.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // As in a program that has not set its title yet.
        QApplication::setApplicationDisplayName(QCoreApplication::applicationName());
    }

    // Cancel, Escape and the close box of the sign-in window end the program at
    // once: exit code 0, no entry window, no message.
    void signInNotCompleted_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel button") << u"cancel"_s;
        QTest::newRow("Escape") << u"escape"_s;
        QTest::newRow("close box") << u"close"_s;
    }
    void signInNotCompleted()
    {
        QFETCH(QString, how);
        LoginFixture f;
        QVERIFY(f.valid);
        QVERIFY(f.writeSettingsFile());
        MessageRecorder messages;
        MainWindowWatch mainWindow;
        bool shown = false;
        const auto watch = whenShown<SignInWindow>([&](SignInWindow* d) {
            shown = true;
            chooseAssociation(d, kGyeonggi);
            if (how == u"cancel"_s)
                QTest::mouseClick(control<QPushButton>(d, "btnQuit"), Qt::LeftButton);
            else if (how == u"escape"_s)
                QTest::keyClick(control<QWidget>(d, "edtLoginID"), Qt::Key_Escape);
            else
                d->close();
        });
        QCOMPARE(runQuelvo(f.programFile, f.store), 0);
        QVERIFY(shown);
        QVERIFY(!mainWindow.created());
        QCOMPARE(messages.count(), 0);
        QVERIFY(!QFile::exists(f.iniPath()));
    }

    // Without its settings file or its directory database the program cannot start:
    // the error, exit code 1, and neither window.
    void cannotStart_data()
    {
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("message"); // a part of it; "%1": the settings file
        QTest::newRow("no settings file")
            << u"settings"_s << u"설정 파일 \"Quelvo.ini\"이(가) 없습니다. 찾아본 곳: %1"_s;
        QTest::newRow("directory database unreachable") << u"directory"_s << u"사용한 설정 파일: %1"_s;
    }
    void cannotStart()
    {
        QFETCH(QString, problem);
        QFETCH(QString, message);
        LoginFixture f;
        QVERIFY(f.valid);
        QTemporaryDir empty;
        if (problem == u"directory"_s) {
            f.settings.databaseRoot = empty.path() + u'/';
            QVERIFY(f.writeSettingsFile());
        }
        MessageRecorder messages;
        MainWindowWatch mainWindow;
        bool shown = false;
        const auto watch = whenShown<SignInWindow>([&shown](SignInWindow*) { shown = true; });
        QCOMPARE(runQuelvo(f.programFile, f.store), 1);
        QVERIFY(!shown);
        QVERIFY(!mainWindow.created());
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.messages().first().kind, Messages::Kind::Error);
        const QString settingsFile =
            QDir::toNativeSeparators(QDir(f.programDir.path()).filePath(Settings::fileName()));
        const QString expected = message.contains(u"%1"_s) ? message.arg(settingsFile) : message;
        QVERIFY2(messages.last().contains(expected), qPrintable(messages.last()));
    }

    // A successful sign-in leads to the entry window, the competition data behind it, and
    // the application title set after both exist; closing the window ends the
    // program. Competition data that cannot open its lookups says so in a plain
    // message and start-up goes on to the entry window all the same.
    void signedIn_data()
    {
        QTest::addColumn<QString>("deniedLookup"); // taken from the client before start
        QTest::addColumn<QString>("message");      // part of the one message; empty: none
        QTest::newRow("competition data ready") << QString() << QString();
        QTest::newRow("competition data fails") << u"SEX_KIND_LOOKUP"_s << u"SEX_KIND_LOOKUP"_s;
    }
    void signedIn()
    {
        QFETCH(QString, deniedLookup);
        QFETCH(QString, message);
        LoginFixture f;
        QVERIFY(f.valid);
        QVERIFY(f.writeSettingsFile());
        if (!deniedLookup.isEmpty())
            revokeFromClient(f.dbs.competitionPath(u"gyeonggi"_s), deniedLookup);
        MessageRecorder messages;
        MainWindowWatch mainWindow;

        QString titleAtSignIn;
        const auto signInWatch = whenShown<SignInWindow>([&titleAtSignIn](SignInWindow* d) {
            titleAtSignIn = QApplication::applicationDisplayName();
            chooseAssociation(d, kGyeonggi);
            signIn(d, u"suwon.hanul@demo.kr"_s, u"hanul2026"_s);
        });
        QString titleAtMain;
        QString mainCaption;
        int competitionAtMain = -1;
        QString directorAtMain;
        const auto mainWatch = whenWindowShown<EntryWindow>([&](EntryWindow* w) {
            titleAtMain = QApplication::applicationDisplayName();
            mainCaption = w->windowTitle();
            competitionAtMain = w->session().activeCompetitionId;
            directorAtMain = w->session().directorName;
            // The sign-in window stays, hidden, until the program ends.
            const QList<SignInWindow*> logins = findLogins();
            QCOMPARE(logins.size(), 1);
            QVERIFY(!logins.first()->isVisible());
            QVERIFY(logins.first()->competitionConnection().isOpen());
        });

        QCOMPARE(runQuelvo(f.programFile, f.store), 0);
        QVERIFY(mainWindow.created());
        QCOMPARE(titleAtSignIn, QCoreApplication::applicationName()); // not yet the title
        QCOMPARE(titleAtMain, u"Quelvo"_s);
        QCOMPARE(mainCaption, u"Quelvo["_s + kGyeonggi + u"]"_s);
        QCOMPARE(competitionAtMain, 2); // the entry window's first showing read it
        QCOMPARE(directorAtMain, u"김민수"_s);
        if (message.isEmpty()) {
            QCOMPARE(messages.texts(), QStringList());
        } else {
            QCOMPARE(messages.count(), 1);
            QCOMPARE(messages.messages().first().kind, Messages::Kind::Information);
            QVERIFY2(messages.last().contains(message), qPrintable(messages.last()));
        }
        QVERIFY(findLogins().isEmpty()); // everything is gone when the program ends
    }

private:
    static QList<SignInWindow*> findLogins()
    {
        QList<SignInWindow*> found;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* login = qobject_cast<SignInWindow*>(w))
                found.append(login);
        }
        return found;
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
