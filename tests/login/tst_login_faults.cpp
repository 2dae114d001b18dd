// The sign-in window over a real server that fails under it: restarted between two
// clicks, or slow to answer; and the competition data going on on the sign-in window's
// competition connection.
#include "services/CompetitionData.h"
#include "support/LoginFixture.h"
#include "support/MessageRecorder.h"
#include "ui/CallWait.h"

#include <QCursor>
#include <QGuiApplication>
#include <QtTest>
#include <thread>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// The wait cursor as the program has it, noting which cursor the application shows
// once a call has been found slow.
struct CursorProbe : CallWait
{
    int slowCalls = 0;
    Qt::CursorShape shown = Qt::ArrowCursor;
    void slowCallStarted() override
    {
        CallWait::slowCallStarted();
        ++slowCalls;
        if (const QCursor* cursor = QGuiApplication::overrideCursor())
            shown = cursor->shape();
    }
};

qint64 clientAttachments(const PrivateServer& server, const QString& path)
{
    Connection admin(u"admin"_s);
    admin.open(server.asSysdba(path));
    return admin
        .statement(u"select count(*) as n from mon$attachments where mon$user = :u and mon$system_flag = 0"_s,
                   {{u"u"_s, clientUser().toUpper()}})
        .integer(u"N"_s);
}

} // namespace

class TestLoginFaults : public QObject
{
    Q_OBJECT

    OwnServer m_server;

    void useServer(LoginFixture& f)
    {
        f.settings.address = m_server.server().host;
        f.settings.port = m_server.server().port;
        f.settings.databaseRoot = m_server.server().databaseRoot(f.dbs);
        f.settings.password = m_server.server().clientPassword;
    }

private slots:
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.problem())); }

    // A server restarted while the window waits: the click says the connection was
    // lost, the next click signs in. The competition data then goes on on the sign-in
    // window's competition attachment, bound already: the center has one attachment
    // to the competition database, and sees its entries.
    void lostServerThenSignIn()
    {
        LoginFixture f;
        useServer(f);
        MessageRecorder messages;
        auto w = f.openWindow();
        QVERIFY(w);

        // Restarted before the association is chosen: what is read ahead for it
        // fails, and the click does it again and meets the lost connection itself.
        QVERIFY2(m_server.restart(), qPrintable(m_server.problem()));
        chooseAssociation(w.get(), kGyeonggi);
        signIn(w.get(), u"suwon.hanul@demo.kr"_s, u"hanul2026"_s);
        QCOMPARE(messages.last(), u"서버와의 연결이 끊어졌습니다. 다시 시도하세요."_s);
        QCOMPARE(w->result(), int(QDialog::Rejected));
        QVERIFY(w->isVisible());

        messages.clear();
        signIn(w.get(), u"suwon.hanul@demo.kr"_s, u"hanul2026"_s);
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(f.session.centerId, 1);

        const QString competition = f.settings.competitionDatabasePath(u"gyeonggi"_s);
        CompetitionData dm(f.session);
        dm.shareSignedInConnection(w->competitionConnection());
        QVERIFY_THROWS_NO_EXCEPTION(dm.open(f.settings));
        QCOMPARE(&dm.connection(), &w->competitionConnection());
        QCOMPARE(clientAttachments(m_server.server(), competition), 1);
        const int active = dm.activeCompetition();
        QVERIFY(!dm.entriesOfCenter(active, 1).isEmpty());
    }

    // A server that answers late: the sign-in waits it out under the wait cursor,
    // which goes once the call has returned.
    void slowServerShowsWaitCursor()
    {
        LoginFixture f;
        useServer(f);
        MessageRecorder messages;
        CursorProbe cursor;
        auto w = f.openWindow();
        QVERIFY(w);
        chooseAssociation(w.get(), kGyeonggi);
        replaceText(control<QLineEdit>(w.get(), "edtLoginID"), u"suwon.hanul@demo.kr"_s);
        replaceText(control<QLineEdit>(w.get(), "edtPass"), u"hanul2026"_s);

        m_server.pause();
        std::thread resume([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            m_server.resume();
        });
        QTest::mouseClick(control<QPushButton>(w.get(), "btnLogin"), Qt::LeftButton);
        resume.join();
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QVERIFY(cursor.slowCalls >= 1);
        QCOMPARE(cursor.shown, Qt::WaitCursor);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(TestLoginFaults)
#include "tst_login_faults.moc"
