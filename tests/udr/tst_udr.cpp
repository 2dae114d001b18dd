// The password functions of the UDR quelvo_udr (server/udr/), declared by
// functions.sql in a scratch database and called through the embedded engine and
// through the private server. Both engines load the copy that tools/install-udr
// put into Firebird's plugins folder.
#include "db/Connection.h"
#include "db/DbError.h"
#include "support/TestDatabases.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sodium.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

using namespace TestSupport;

namespace {

// The statements of functions.sql, without comments.
QStringList functionDeclarations()
{
    QFile file(QString::fromUtf8(QUELVO_UDR_FUNCTIONS_SQL));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString sql = QString::fromUtf8(file.readAll());
    sql.remove(QRegularExpression(u"--[^\n]*"_s));
    QStringList out;
    for (const QString& s : sql.split(QLatin1Char(';'))) {
        if (!s.trimmed().isEmpty())
            out.append(s.trimmed());
    }
    return out;
}

// Creates an empty UTF8 database at path with isql-fb through the embedded engine.
QString createDatabase(const QString& path)
{
    QProcess isql;
    isql.start(u"isql-fb"_s, {u"-q"_s, u"-bail"_s, u"-user"_s, u"SYSDBA"_s});
    if (!isql.waitForStarted())
        return u"isql-fb did not start: "_s + isql.errorString();
    isql.write(u"create database '%1' default character set utf8;\n"_s.arg(path).toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(60000) || isql.exitCode() != 0)
        return u"isql-fb failed: "_s + QString::fromUtf8(isql.readAllStandardError());
    return {};
}

const QString kArgon2idPrefix = u"$argon2id$v=19$m=65536,t=2,p=1$"_s;

} // namespace

class TestUdr : public QObject
{
    Q_OBJECT

private:
    enum Mode
    {
        Embedded,
        Server
    };

    ConnectionParams params(Mode mode) const
    {
        return mode == Embedded ? embedded(m_paths[Embedded], u"SYSDBA"_s)
                                : m_server.asSysdba(m_paths[Server]);
    }

    Connection& conn(Mode mode) { return *m_conns[mode]; }

    Mode currentMode()
    {
        QFETCH(int, mode);
        return Mode(mode);
    }

    void modes()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("embedded") << int(Embedded);
        QTest::newRow("server") << int(Server);
    }

    static QString hash(Connection& c, const QVariant& password)
    {
        return c.statement(u"select quelvo_hash_password(:P) as H from rdb$database"_s, {{u"P"_s, password}})
            .text(u"H"_s);
    }

    static qint64 verify(Connection& c, const QVariant& password, const QVariant& hash)
    {
        return c
            .statement(u"select quelvo_verify_password(:P, :H) as OK from rdb$database"_s,
                       {{u"P"_s, password}, {u"H"_s, hash}})
            .integer(u"OK"_s);
    }

    QTemporaryDir m_dir;
    PrivateServer m_server;
    QString m_paths[2];
    std::unique_ptr<Connection> m_conns[2];

private slots:
    void initTestCase()
    {
        m_server = privateServer();
        QVERIFY2(m_server.running, qPrintable(m_server.problem));
        QVERIFY(m_dir.isValid());
        QVERIFY(sodium_init() >= 0);
        const QStringList declarations = functionDeclarations();
        QVERIFY2(!declarations.isEmpty(), QUELVO_UDR_FUNCTIONS_SQL);
        // One scratch database per engine: the embedded engine and the server do
        // not share a database file.
        for (Mode mode : {Embedded, Server}) {
            m_paths[mode] = m_dir.filePath(mode == Embedded ? u"embedded.fdb"_s : u"server.fdb"_s);
            const QString problem = createDatabase(m_paths[mode]);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            m_conns[mode] = std::make_unique<Connection>(u"udr"_s);
            try {
                m_conns[mode]->open(params(mode));
                for (const QString& declaration : declarations)
                    m_conns[mode]->statement(declaration);
            } catch (const DbError& e) {
                QFAIL(qPrintable(e.message()));
            }
        }
    }

    void cleanupTestCase()
    {
        for (auto& c : m_conns)
            c.reset();
    }

    // An Argon2id string with the parameters functions.sql names, salted afresh
    // each time.
    void hashFormat_data() { modes(); }
    void hashFormat()
    {
        Connection& c = conn(currentMode());
        const QString first = hash(c, u"secret"_s);
        const QString second = hash(c, u"secret"_s);
        QVERIFY2(first.startsWith(kArgon2idPrefix), qPrintable(first));
        QVERIFY2(second.startsWith(kArgon2idPrefix), qPrintable(second));
        QVERIFY(first.size() < 128);
        QVERIFY(first != second);
        QCOMPARE(verify(c, u"secret"_s, first), 1);
        QCOMPARE(verify(c, u"secret"_s, second), 1);
    }

    void verifyPassword_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expected");
        struct Case
        {
            const char* name;
            QString stored, typed;
            int expected;
        };
        const QString longKorean = u"가"_s.repeated(100);
        const Case cases[] = {
            {"right", u"secret"_s, u"secret"_s, 1},
            {"wrong", u"secret"_s, u"secreT"_s, 0},
            {"trailing blank", u"secret"_s, u"secret "_s, 0},
            {"empty stored, empty typed", QString(), QString(), 1},
            {"set stored, empty typed", u"secret"_s, QString(), 0},
            {"korean", u"태권도비밀번호"_s, u"태권도비밀번호"_s, 1},
            {"korean, one syllable off", u"태권도비밀번호"_s, u"태권도비밀반호"_s, 0},
            {"100 korean characters", longKorean, longKorean, 1},
            {"100 korean characters, last off", longKorean, u"가"_s.repeated(99) + u"나"_s, 0},
        };
        for (Mode mode : {Embedded, Server}) {
            for (const Case& c : cases) {
                QTest::addRow("%s/%s", mode == Embedded ? "embedded" : "server", c.name)
                    << int(mode) << c.stored << c.typed << c.expected;
            }
        }
    }
    void verifyPassword()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(int, expected);
        Connection& c = conn(currentMode());
        const QString h = hash(c, stored);
        QVERIFY2(h.startsWith(kArgon2idPrefix), qPrintable(h));
        QCOMPARE(verify(c, typed, h), expected);
    }

    // The functions see the password's UTF-8 bytes: a hash made by the server
    // verifies against them here, and a hash made here verifies on the server.
    void utf8Bytes_data() { modes(); }
    void utf8Bytes()
    {
        Connection& c = conn(currentMode());
        const QString password = u"도장 비밀번호 ☆"_s;
        const QByteArray utf8 = password.toUtf8();
        const QByteArray serverHash = hash(c, password).toLatin1();
        QCOMPARE(crypto_pwhash_str_verify(serverHash.constData(), utf8.constData(), utf8.size()), 0);

        char localHash[crypto_pwhash_STRBYTES];
        QCOMPARE(crypto_pwhash_str(localHash, utf8.constData(), utf8.size(),
                                   crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE),
                 0);
        QCOMPARE(verify(c, password, QString::fromLatin1(localHash)), 1);
        QCOMPARE(verify(c, u"도장 비밀번호 ★"_s, QString::fromLatin1(localHash)), 0);
    }

    void nulls_data() { modes(); }
    void nulls()
    {
        Connection& c = conn(currentMode());
        const QString h = hash(c, u"secret"_s);
        const RowSet rows =
            c.statement(u"select iif(quelvo_hash_password(null) is null, 1, 0) as HASH_IS_NULL, "
                        "quelvo_verify_password(null, :H) as NULL_PASSWORD, "
                        "quelvo_verify_password('secret', null) as NULL_HASH, "
                        "quelvo_verify_password(null, null) as BOTH_NULL, "
                        "iif(quelvo_verify_password(null, null) is null, 1, 0) as VERIFY_IS_NULL "
                        "from rdb$database"_s,
                        {{u"H"_s, h}});
        QCOMPARE(rows.integer(u"HASH_IS_NULL"_s), 1);
        QCOMPARE(rows.integer(u"NULL_PASSWORD"_s), 0);
        QCOMPARE(rows.integer(u"NULL_HASH"_s), 0);
        QCOMPARE(rows.integer(u"BOTH_NULL"_s), 0);
        QCOMPARE(rows.integer(u"VERIFY_IS_NULL"_s), 0);
        // A NULL bound as a parameter is NULL too.
        QCOMPARE(verify(c, QVariant(), h), 0);
    }

    // Whatever is stored in place of a hash gives 0, never an error.
    void garbageHash_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("stored");
        const QString real = u"$argon2id$v=19$m=65536,t=2,p=1$45H/"
                             "jFPuwpPPNkumjHgRZg$3CDYS673WYezlvKo3ypmbiRw/i+EA4BzP3TzOmb9lWQ"_s;
        const QList<std::pair<const char*, QString>> cases = {
            {"empty", QString()},
            {"plain text password", u"secret"_s},
            {"cut short", real.left(40)},
            {"unknown algorithm", QString(real).replace(u"argon2id"_s, u"argon9"_s)},
            {"bad base64", kArgon2idPrefix + u"!!!!$????"_s},
            {"zero memory", u"$argon2id$v=19$m=0,t=2,p=1$45H/jFPuwpPPNkumjHgRZg$AAAA"_s},
            {"other password's hash", real},
        };
        for (Mode mode : {Embedded, Server}) {
            for (const auto& [name, stored] : cases)
                QTest::addRow("%s/%s", mode == Embedded ? "embedded" : "server", name) << int(mode) << stored;
        }
    }
    void garbageHash()
    {
        QFETCH(QString, stored);
        Connection& c = conn(currentMode());
        try {
            QCOMPARE(verify(c, u"secret"_s, stored), 0);
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    // Attachments hashing at the same time, each on its own connection and thread,
    // get hashes of their own passwords.
    void concurrentCalls_data() { modes(); }
    void concurrentCalls()
    {
        const ConnectionParams p = params(currentMode());
        constexpr int kThreads = 4;
        QString hashes[kThreads];
        QString problems[kThreads];
        std::mutex connecting; // connections are made one at a time
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                try {
                    std::unique_ptr<Connection> c;
                    {
                        const std::lock_guard lock(connecting);
                        c = std::make_unique<Connection>(u"udr-thread"_s);
                        c->open(p);
                    }
                    hashes[t] = hash(*c, u"비밀%1"_s.arg(t));
                    const std::lock_guard lock(connecting);
                    c.reset();
                } catch (const DbError& e) {
                    problems[t] = e.message();
                }
            });
        }
        for (std::thread& t : threads)
            t.join();
        Connection& c = conn(currentMode());
        for (int t = 0; t < kThreads; ++t) {
            QVERIFY2(problems[t].isEmpty(), qPrintable(problems[t]));
            QCOMPARE(verify(c, u"비밀%1"_s.arg(t), hashes[t]), 1);
            QCOMPARE(verify(c, u"비밀%1"_s.arg((t + 1) % kThreads), hashes[t]), 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestUdr)
#include "tst_udr.moc"
