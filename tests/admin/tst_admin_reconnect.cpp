// The console's competition connection over a server that is restarted: the call
// that meets the lost connection fails with the layer's sentence, and the next one
// connects again and is signed in again as the association before it runs, with
// the password in force (also after a change from the console). A password changed
// elsewhere meanwhile fails that call with a sentence saying so.
#include "AdminFixture.h"
#include "support/TestDatabases.h"

#include <QtTest>

using namespace TestSupport;
using namespace Qt::StringLiterals;

class TestAdminReconnect : public QObject
{
    Q_OBJECT

    OwnServer m_server;

    // The association signed in on its competition database through the server.
    struct ServerSession
    {
        DatabaseCopy dbs;
        Settings settings;
        Connection directory{u"directory"_s};
        Connection competition{u"competition"_s};
        std::unique_ptr<AssociationSession> session;

        explicit ServerSession(const PrivateServer& server)
        {
            settings.address = server.host;
            settings.port = server.port;
            settings.databaseRoot = server.databaseRoot(dbs);
            settings.user = clientUser();
            settings.password = server.clientPassword;
            competition.open(server.asClient(dbs.competitionPath(u"gyeonggi"_s)));
            const std::optional<int> id = AssociationSignIn::signIn(competition, kAdminLogin, kAdminPassword);
            if (!id)
                qFatal("the demo association could not sign in");
            session.reset(new AssociationSession{directory, competition, settings, *id,
                                                 u"대한태권도협회 경기도지부"_s, u"gyeonggi"_s, kAdminLogin,
                                                 kAdminPassword});
            AssociationSignIn::keepBound(*session);
        }

        // The sentence a console call fails with; empty when it runs.
        QString call()
        {
            try {
                competition.selectProcedure(u"ADM_COMPETITION_LIST"_s);
            } catch (const DbError& e) {
                return e.message();
            }
            return {};
        }
    };

private slots:
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.problem())); }

    void signedInAgain_data()
    {
        QTest::addColumn<QString>("change"); // how the password changed before the restart
        QTest::addColumn<QString>("afterwards");
        QTest::newRow("unchanged") << QString() << QString();
        QTest::newRow("changed from the console") << u"console"_s << QString();
        QTest::newRow("changed elsewhere")
            << u"elsewhere"_s
            << u"협회 로그인 정보가 바뀌어 다시 연결할 수 없습니다. 프로그램을 다시 시작하여 로그인하세요."_s;
    }
    void signedInAgain()
    {
        QFETCH(QString, change);
        QFETCH(QString, afterwards);
        ServerSession s(m_server.server());
        QCOMPARE(s.call(), QString());
        const Params newPassword{{u"OLD_PASS"_s, kAdminPassword}, {u"NEW_PASS"_s, u"새-비밀번호"_s}};
        if (change == u"console"_s) {
            s.competition.executeProcedure(u"ASSOCIATION_UPD_PASS"_s, newPassword);
            s.session->password = u"새-비밀번호"_s; // as the password dialog keeps it
        } else if (change == u"elsewhere"_s) {
            Connection other(u"other"_s);
            other.open(m_server.server().asClient(s.dbs.competitionPath(u"gyeonggi"_s)));
            QVERIFY(AssociationSignIn::signIn(other, kAdminLogin, kAdminPassword));
            other.executeProcedure(u"ASSOCIATION_UPD_PASS"_s, newPassword);
        }
        QVERIFY2(m_server.restart(), qPrintable(m_server.problem()));
        QCOMPARE(s.call(), u"서버와의 연결이 끊어졌습니다. 다시 시도하세요."_s);
        QCOMPARE(s.call(), afterwards);
        if (afterwards.isEmpty())
            QCOMPARE(s.call(), QString());
    }
};

QTEST_MAIN(TestAdminReconnect)
#include "tst_admin_reconnect.moc"
