// The database layer when the server fails: restarted, killed, down, paused, or not
// there at all. Each case runs against a private server of this test's own, over
// loopback TCP, which it restarts, kills and pauses for real.
#include "core/Settings.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "services/CenterSession.h"
#include "services/CompetitionData.h"
#include "support/TestDatabases.h"

#include <QElapsedTimer>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

const QString kLost = u"서버와의 연결이 끊어졌습니다. 다시 시도하세요."_s;

// Counts what the layer tells a watcher, and when.
struct RecordingWatcher : SlowCallWatcher
{
    QElapsedTimer clock;
    int started = 0;
    int ended = 0;
    qint64 startedAt = -1;
    void slowCallStarted() override
    {
        ++started;
        startedAt = clock.elapsed();
    }
    void slowCallEnded() override { ++ended; }
};

// The limits the program starts with, back after each case.
struct LimitsScope
{
    explicit LimitsScope(const CallLimits& limits) { Connection::setLimits(limits); }
    ~LimitsScope() { Connection::setLimits(CallLimits()); }
};

qint64 count(Connection& c)
{
    return c.statement(u"select count(*) as n from fault_log"_s).integer(u"N"_s);
}

void insert(Connection& c, int n)
{
    c.statement(u"insert into fault_log (n) values (:n)"_s, {{u"n"_s, n}});
}

// A port on loopback whose connections the kernel accepts and nobody ever answers.
class SilentPort
{
public:
    SilentPort()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket >= 0 && ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::listen(m_socket, 8) == 0 &&
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~SilentPort()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

} // namespace

class TestFaults : public QObject
{
    Q_OBJECT

    // Who is signed in, as the sign-in window would leave it.
    CenterSession session;

    OwnServer m_server;
    std::unique_ptr<DatabaseCopy> m_dbs;

    ConnectionParams sysdba() const { return m_server.server().asSysdba(m_dbs->directoryPath()); }

private slots:
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.problem())); }

    void init()
    {
        m_server.resume();
        if (!m_server.server().running)
            QVERIFY2(m_server.restart(), qPrintable(m_server.problem()));
        m_dbs = std::make_unique<DatabaseCopy>();
        QVERIFY(m_dbs->isValid());
        Connection admin(u"admin"_s);
        admin.open(sysdba());
        admin.statement(u"create table fault_log (n integer)"_s);
    }

    // A server restarted or killed between two calls: the next call fails with our
    // sentence and writes nothing; the call after it connects again by itself (and
    // runs the reconnect hook once); what was written before is there once.
    void lostServer_data()
    {
        QTest::addColumn<bool>("crash");
        QTest::newRow("restarted") << false;
        QTest::newRow("killed and started again") << true;
    }
    void lostServer()
    {
        QFETCH(bool, crash);
        Connection conn(u"client"_s);
        conn.open(sysdba());
        int reconnects = 0;
        conn.setReconnected([&](Connection&) { ++reconnects; });
        insert(conn, 1);

        if (crash)
            m_server.kill();
        QVERIFY2(m_server.restart(), qPrintable(m_server.problem()));

        try {
            insert(conn, 2);
            QFAIL("a call on the lost connection must fail");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), kLost);
            QVERIFY(e.lostConnection());
        }
        QVERIFY(conn.isLost());
        QVERIFY(!conn.isOpen());
        QCOMPARE(reconnects, 0);

        // Connected again: the failed insert was not repeated.
        QCOMPARE(count(conn), 1);
        QCOMPARE(reconnects, 1);
        QVERIFY(conn.isOpen());
        QVERIFY(!conn.isLost());
        insert(conn, 3);
        QCOMPARE(conn.statement(u"select list(n, ',') as l from (select n from fault_log order by n)"_s)
                     .text(u"L"_s),
                 u"1,3"_s);
    }

    // While the server stays down every call says so at once; once it is back the
    // next call goes through.
    void serverDown()
    {
        Connection conn(u"client"_s);
        conn.open(sysdba());
        m_server.stop();
        for (int attempt = 0; attempt < 2; ++attempt) {
            QElapsedTimer t;
            t.start();
            try {
                count(conn);
                QFAIL("a call without a server must fail");
            } catch (const DbError& e) {
                QCOMPARE(e.message(), kLost);
            }
            QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
        }
        QVERIFY2(m_server.restart(), qPrintable(m_server.problem()));
        QCOMPARE(count(conn), 0);
    }

    // A server that stops answering (the process paused): the call is cancelled at
    // its time-out, the wait was announced once after the slow mark, and once the
    // server goes on the connection works again.
    void pausedServer()
    {
        const LimitsScope limits({500, 2000, 10000});
        RecordingWatcher watcher;
        Connection::setSlowCallWatcher(&watcher);
        const auto unwatch = qScopeGuard([] { Connection::setSlowCallWatcher(nullptr); });
        Connection conn(u"client"_s);
        conn.open(sysdba());
        insert(conn, 1);

        m_server.pause();
        watcher.clock.start();
        try {
            insert(conn, 2);
            QFAIL("a call to a paused server must time out");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), u"서버가 2초 동안 응답하지 않아 작업을 멈췄습니다. 다시 시도하세요."_s);
        }
        const qint64 waited = watcher.clock.elapsed();
        QVERIFY2(waited >= 2000 && waited < 6500, qPrintable(QString::number(waited)));
        QCOMPARE(watcher.started, 1);
        QCOMPARE(watcher.ended, 1);
        QVERIFY2(watcher.startedAt >= 450 && watcher.startedAt < 1500,
                 qPrintable(QString::number(watcher.startedAt)));

        m_server.resume();
        // Whatever became of the cancelled insert, the connection answers again, and
        // a quick call is not announced as slow.
        const qint64 rows = count(conn);
        QVERIFY(rows == 1 || rows == 2);
        insert(conn, 3);
        QCOMPARE(count(conn), rows + 1);
        QCOMPARE(watcher.started, 1);
    }

    // Nowhere to connect to: the open gives its message within the connect limit
    // (the program's default of 10 seconds), never after the client library's own
    // minutes.
    void unreachable_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("nothing listens") << u"127.0.0.1"_s << 1;
        QTest::newRow("listens but never answers") << u"127.0.0.1"_s << -1;
        QTest::newRow("unrouted address") << u"192.0.2.1"_s << 3050;
    }
    void unreachable()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        const SilentPort silent;
        if (port < 0) {
            QVERIFY(silent.port() > 0);
            port = silent.port();
        }
        Connection conn(u"client"_s);
        ConnectionParams params = sysdba();
        params.host = host;
        params.port = port;
        QElapsedTimer t;
        t.start();
        QVERIFY_THROWS_EXCEPTION(DbError, conn.open(params));
        QVERIFY2(t.elapsed() <= 10500, qPrintable(QString::number(t.elapsed())));
        QVERIFY(!conn.isOpen());
    }

    // The competition data after a lost server: connected again, its new attachment is
    // bound to the center again before the call, so the center still sees its own
    // entries (an unbound attachment sees none).
    void dataModuleBindsAgain()
    {
        Settings settings;
        settings.address = m_server.server().host;
        settings.port = m_server.server().port;
        settings.databaseRoot = m_server.server().databaseRoot(*m_dbs);
        settings.user = clientUser();
        settings.password = m_server.server().clientPassword;
        session = CenterSession();
        session.serverAddress = settings.address;
        session.databasePath = settings.competitionDatabasePath(u"gyeonggi"_s);
        session.loginEmail = u"suwon.hanul@demo.kr"_s;
        session.loginPassword = u"hanul2026"_s;
        CompetitionData dm(session);
        QVERIFY_THROWS_NO_EXCEPTION(dm.open(settings));
        const int competition = dm.activeCompetition();
        const int before = dm.entriesOfCenter(competition, 1).rowCount();
        QVERIFY(before > 0);

        QVERIFY2(m_server.restart(), qPrintable(m_server.problem()));
        try {
            dm.entriesOfCenter(competition, 1);
            QFAIL("the first call after the restart must fail");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), kLost);
        }
        QCOMPARE(dm.entriesOfCenter(competition, 1).rowCount(), before);
        session = CenterSession();
    }
};

QTEST_GUILESS_MAIN(TestFaults)
#include "tst_faults.moc"
