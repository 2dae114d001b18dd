// The program as it runs on a desktop: SIGTERM, SIGINT and SIGHUP end it promptly
// (within 10 seconds on a busy machine; a stalled call once held it for 20) with exit code 0, at the sign-in
// window (the real program in a process of its own, over the embedded engine and over the private server),
// with the entry window open and with a modal dialog open (start-up run here, the signal sent to this
// process), and its databases open again at once. A second copy on the same embedded databases says so at
// once.
#include "app/QuitSignals.h"
#include "app/Startup.h"
#include "centers/CenterRegistrationDialog.h"
#include "centers/PasswordChangeDialog.h"
#include "db/DbError.h"
#include "entries/EntryDialog.h"
#include "entries/EntryWindow.h"
#include "login/SignInWindow.h"
#include "support/DialogDriver.h"
#include "support/LoginFixture.h"
#include "support/MessageRecorder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Whether process pid has the file at path open.
bool holdsFile(qint64 pid, const QString& path)
{
    const QString wanted = QFileInfo(path).canonicalFilePath();
    const QDir fds(u"/proc/%1/fd"_s.arg(pid));
    const QStringList entries = fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& fd : entries) {
        if (QFile::symLinkTarget(fds.filePath(fd)) == wanted)
            return true;
    }
    return false;
}

// Opens the databases the program used, as the next start would, through the same
// engine; empty when both open, else what failed.
QString openAgain(Engine engine, const DatabaseCopy& dbs)
{
    for (const QString& path : {dbs.directoryPath(), dbs.competitionPath(u"gyeonggi"_s)}) {
        try {
            Connection c(u"next start"_s);
            c.open(asClient(engine, path));
            c.statement(u"select 1 from rdb$database"_s);
            c.close();
        } catch (const DbError& e) {
            return path + u": "_s + e.message();
        }
    }
    return QString();
}

// The real program, copied beside a settings file that reaches fresh demo
// databases through the embedded engine or the private server.
struct ProgramCopy
{
    explicit ProgramCopy(Engine engine, const PrivateServer* own = nullptr) : engine(engine)
    {
        if (!f.valid)
            return;
        if (engine == Engine::Server) {
            const PrivateServer server = own ? *own : privateServer();
            if (!server.running) {
                problem = server.problem;
                return;
            }
            serverPid = server.pid;
            f.settings.address = server.host;
            f.settings.port = server.port;
            f.settings.databaseRoot = server.databaseRoot(f.dbs);
            f.settings.password = server.clientPassword;
        }
        QFile::remove(f.programFile);
        valid =
            QFile::copy(QString::fromUtf8(QUELVO_PROGRAM), f.programFile) &&
            QFile::setPermissions(f.programFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
            f.writeSettingsFile();
    }

    // Starts the program and waits until it holds the directory database open (the
    // server does, for a program that reaches it through the server).
    bool start()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        process.setProcessEnvironment(environment);
        process.setProgram(f.programFile);
        process.start();
        if (!process.waitForStarted())
            return false;
        const qint64 holder = engine == Engine::Server ? serverPid : process.processId();
        return QTest::qWaitFor([&] { return holdsFile(holder, f.dbs.directoryPath()); }, 30000);
    }

    const Engine engine;
    LoginFixture f;
    QProcess process;
    qint64 serverPid = 0;
    bool valid = false;
    QString problem;
};

bool signalPending()
{
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    return sigismember(&pending, SIGTERM) == 1 || sigismember(&pending, SIGINT) == 1 ||
           sigismember(&pending, SIGHUP) == 1;
}

// Sends signal to this thread (where start-up runs) and waits until start-up has
// taken it; window, when given, must then be closed by start-up, not by the test's
// drivers that close what an action leaves open.
void raiseInWindow(int signal, QElapsedTimer& sent, QWidget* window = nullptr)
{
    sent.start();
    QVERIFY(std::raise(signal) == 0);
    QVERIFY(QTest::qWaitFor([] { return !signalPending(); }, 2000));
    if (window)
        QVERIFY(!window->isVisible());
}

} // namespace

class TestRunningProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As main() does first, so that the database client leaves the signals to us.
        QVERIFY(QuitSignals::install());
    }

    void signalAtSignIn_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("signal");
        for (const auto& [engine, name] :
             {std::pair{Engine::Embedded, "embedded"}, std::pair{Engine::Server, "server"}}) {
            QTest::addRow("%s, SIGTERM", name) << engine << SIGTERM;
            QTest::addRow("%s, SIGINT", name) << engine << SIGINT;
            QTest::addRow("%s, SIGHUP", name) << engine << SIGHUP;
        }
    }
    void signalAtSignIn()
    {
        QFETCH(Engine, engine);
        QFETCH(int, signal);
        ProgramCopy program(engine);
        if (!program.problem.isEmpty())
            QFAIL(qPrintable(program.problem));
        QVERIFY(program.valid);
        QVERIFY2(program.start(), "the program did not open its directory database");

        QVERIFY(::kill(pid_t(program.process.processId()), signal) == 0);
        QVERIFY2(program.process.waitForFinished(10000), "the program did not end within 10 seconds");
        QCOMPARE(program.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.process.exitCode(), 0);
        QCOMPARE(openAgain(engine, program.f.dbs), QString());
    }

    // Start-up run here, signed in through the window; the signal comes with the
    // entry window open or with a modal dialog open over it or over the sign-in window.
    void signalInSession_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<int>("signal");
        for (const char* moment : {"entry window", "password change", "entry dialog", "registration"}) {
            QTest::addRow("%s, SIGTERM", moment) << QString::fromUtf8(moment) << SIGTERM;
            QTest::addRow("%s, SIGINT", moment) << QString::fromUtf8(moment) << SIGINT;
            QTest::addRow("%s, SIGHUP", moment) << QString::fromUtf8(moment) << SIGHUP;
        }
    }
    void signalInSession()
    {
        QFETCH(QString, moment);
        QFETCH(int, signal);
        LoginFixture f;
        QVERIFY(f.valid);
        QVERIFY(f.writeSettingsFile());
        MessageRecorder messages;
        QElapsedTimer sent;
        bool mainShown = false;

        std::unique_ptr<QTimer> dialogWatch;
        if (moment == u"password change"_s)
            dialogWatch = whenShown<PasswordChangeDialog>(
                [&](PasswordChangeDialog* d) { raiseInWindow(signal, sent, d); });
        else if (moment == u"entry dialog"_s)
            dialogWatch = whenShown<EntryDialog>([&](EntryDialog* d) { raiseInWindow(signal, sent, d); });
        else if (moment == u"registration"_s)
            dialogWatch = whenShown<CenterRegistrationDialog>(
                [&](CenterRegistrationDialog* d) { raiseInWindow(signal, sent, d); });

        const auto signInWatch = whenShown<SignInWindow>([&](SignInWindow* d) {
            chooseAssociation(d, kGyeonggi);
            if (moment == u"registration"_s)
                QTest::keyClick(control<QPushButton>(d, "btnAddCenter"), Qt::Key_Space);
            else
                signIn(d, u"suwon.hanul@demo.kr"_s, u"hanul2026"_s);
        });
        const auto mainWatch = whenWindowShown<EntryWindow>([&](EntryWindow* w) {
            mainShown = true;
            if (moment == u"entry window"_s)
                raiseInWindow(signal, sent);
            else if (moment == u"password change"_s)
                QTest::keyClick(control<QPushButton>(w, "btnChangePassword"), Qt::Key_Space);
            else if (moment == u"entry dialog"_s)
                QTest::keyClick(control<QPushButton>(w, "btnAthleteAdd"), Qt::Key_Space);
        });

        const int code = runQuelvo(f.programFile, f.store);
        const qint64 elapsed = sent.isValid() ? sent.elapsed() : -1;
        QCOMPARE(code, 0);
        QVERIFY2(sent.isValid(), "the moment of the signal never came");
        QVERIFY2(elapsed < 10000, qPrintable(u"ended %1 ms after the signal"_s.arg(elapsed)));
        QCOMPARE(mainShown, moment != u"registration"_s);
        QCOMPARE(messages.texts(), QStringList());
        // Every window is gone, the sign-in window with its connections among them.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!qobject_cast<SignInWindow*>(w) && !qobject_cast<EntryWindow*>(w),
                     w->metaObject()->className());
        QVERIFY(!signalPending());
        QCOMPARE(openAgain(Engine::Embedded, f.dbs), QString());
    }

    // A server that stops answering (paused) while the program runs does not hold
    // its end up: a call waiting on it and the connections it cannot close in a
    // moment are left behind, at the sign-in window (the real program, whose exit
    // must not crash on them; the server paused as the window reads its list or
    // once it is idle) and with the entry window open (start-up run here). Once the
    // server goes on, the databases open again.
    void signalWithServerStalled_data()
    {
        QTest::addColumn<bool>("mainWindow");
        QTest::addColumn<int>("idleMs"); // from the directory open to the pause
        QTest::newRow("sign-in window reading, the real program") << false << 0;
        QTest::newRow("sign-in window idle, the real program") << false << 1500;
        QTest::newRow("entry window") << true << 0;
    }
    void signalWithServerStalled()
    {
        QFETCH(bool, mainWindow);
        QFETCH(int, idleMs);
        OwnServer server;
        QVERIFY2(server.start(), qPrintable(server.problem()));
        const auto goOn = qScopeGuard([&] { server.resume(); });
        qint64 elapsed = -1;
        DatabaseCopy* dbs = nullptr;
        ProgramCopy program(Engine::Server, &server.server());
        QVERIFY(program.valid);
        dbs = &program.f.dbs;
        if (!mainWindow) {
            QVERIFY2(program.start(), "the program did not open its directory database");
            QTest::qWait(idleMs);
            server.pause();
            QElapsedTimer sent;
            sent.start();
            QVERIFY(::kill(pid_t(program.process.processId()), SIGTERM) == 0);
            // A margin beyond the call time-out (CallTimeout, 30 s), here and below: a
            // signal that comes while a read is stalled can be read only once that
            // call has timed out (seen under the full CI load); a program held up by
            // the stalled server for good never ends.
            QVERIFY2(program.process.waitForFinished(60000), "the program did not end within 60 seconds");
            elapsed = sent.elapsed();
            QCOMPARE(program.process.exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.process.exitCode(), 0);
        } else {
            MessageRecorder messages;
            QElapsedTimer sent;
            const auto signInWatch = whenShown<SignInWindow>([&](SignInWindow* d) {
                chooseAssociation(d, kGyeonggi);
                signIn(d, u"suwon.hanul@demo.kr"_s, u"hanul2026"_s);
            });
            const auto mainWatch = whenWindowShown<EntryWindow>([&](EntryWindow*) {
                QTest::qWait(300); // the window's first reads done
                server.pause();
                raiseInWindow(SIGTERM, sent);
            });
            QCOMPARE(runQuelvo(program.f.programFile, program.f.store), 0);
            QVERIFY2(sent.isValid(), "the entry window never came");
            elapsed = sent.elapsed();
            QCOMPARE(messages.texts(), QStringList());
        }
        QVERIFY2(elapsed < 60000, qPrintable(u"ended %1 ms after the signal"_s.arg(elapsed)));
        server.resume();
        QVERIFY(Connection::waitForCallsLeftBehind(10000));
        for (const QString& path : {dbs->directoryPath(), dbs->competitionPath(u"gyeonggi"_s)}) {
            Connection again(u"next start"_s);
            again.open(server.server().asClient(path));
            QCOMPARE(again.statement(u"select 1 as one from rdb$database"_s).integer(u"ONE"_s), 1);
        }
    }

    // A start-up error box (here: no settings file beside the program) does not hold a
    // quit signal up: the box goes and start-up ends.
    void signalAtStartupError()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        MemoryCredentialStore store;
        QElapsedTimer sent;
        const auto watch = whenShown<QMessageBox>([&](QMessageBox* box) {
            QCOMPARE(box->icon(), QMessageBox::Critical);
            raiseInWindow(SIGTERM, sent, box);
        });
        QCOMPARE(runQuelvo(folder.filePath(u"Quelvo"_s), store), 1);
        QVERIFY2(sent.isValid(), "the error box never came");
        QVERIFY(!signalPending());
    }

    // A second copy on the same embedded databases says so at once and ends: no
    // sign-in window, no wait on the first copy's engine locks. Over a server any
    // number of copies may run.
    void secondCopy()
    {
        ProgramCopy first(Engine::Embedded);
        QVERIFY(first.valid);
        QVERIFY2(first.start(), "the first copy did not open its directory database");

        MessageRecorder messages;
        bool shown = false;
        const auto watch = whenShown<SignInWindow>([&shown](SignInWindow*) { shown = true; });
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(runQuelvo(first.f.programFile, first.f.store), 1);
        QVERIFY2(clock.elapsed() < 10000, "the second copy did not answer at once");
        QVERIFY(!shown);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.messages().first().kind, Messages::Kind::Error);
        QCOMPARE(messages.last(), u"같은 데이터베이스를 쓰는 Quelvo가 이 컴퓨터에서 이미 실행 중입니다. "
                                  u"실행 중인 프로그램을 쓰거나, 그 프로그램을 끝낸 뒤 다시 시작하세요."_s);

        // Once the first copy has ended, the next one starts as usual.
        QVERIFY(::kill(pid_t(first.process.processId()), SIGTERM) == 0);
        QVERIFY(first.process.waitForFinished(10000));
        QCOMPARE(first.process.exitCode(), 0);
        const auto cancel = whenShown<SignInWindow>([](SignInWindow* d) { d->reject(); });
        QCOMPARE(runQuelvo(first.f.programFile, first.f.store), 0);
        QCOMPARE(messages.count(), 1);
    }
};

QTEST_MAIN(TestRunningProgram)
#include "tst_running_program.moc"
