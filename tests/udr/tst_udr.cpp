// The functions of the UDR quelvo_udr (server/udr/), password hashing and the
// texts' checks, declared by functions.sql in a scratch database and called through
// the embedded engine and through the private server. Both engines load the copy
// that tools/install-udr put into Firebird's plugins folder.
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
    // Reads the file named by QUELVO_UDR_FUNCTIONS_SQL. If it cannot be opened, the empty list
    // returned makes initTestCase fail and report that path.
    QFile file(QString::fromUtf8(QUELVO_UDR_FUNCTIONS_SQL));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString sql = QString::fromUtf8(file.readAll());
    // Comments are cut from each "--" to the end of its line before splitting, so that a semicolon
    // inside a comment cannot split a statement.
    sql.remove(QRegularExpression(u"--[^\n]*"_s));
    QStringList out;
    // Each piece between semicolons is one statement, trimmed. Pieces that are only whitespace,
    // such as the text after the last semicolon, are dropped.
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
    // No database is named on the command line, so isql-fb starts unattached and the piped "create
    // database" statement makes the file. With -bail, an error stops the script and gives the
    // nonzero exit code checked below.
    isql.start(u"isql-fb"_s, {u"-q"_s, u"-bail"_s, u"-user"_s, u"SYSDBA"_s});
    if (!isql.waitForStarted())
        return u"isql-fb did not start: "_s + isql.errorString();
    isql.write(u"create database '%1' default character set utf8;\n"_s.arg(path).toUtf8());
    isql.closeWriteChannel();
    // An empty result means success. Failing to finish within 60 seconds, or exiting nonzero,
    // returns the standard error text as the problem.
    if (!isql.waitForFinished(60000) || isql.exitCode() != 0)
        return u"isql-fb failed: "_s + QString::fromUtf8(isql.readAllStandardError());
    return {};
}

// Every hash the UDR makes must begin with this. It is 31 characters long, which the "cut short"
// case in garbageHash_data measures against.
const QString kArgon2idPrefix = u"$argon2id$v=19$m=65536,t=2,p=1$"_s;

} // namespace

class TestUdr : public QObject
{
    Q_OBJECT

private:
    // The values 0 and 1 index m_paths and m_conns, and travel through the test data as the int
    // column "mode".
    enum Mode
    {
        Embedded,
        Server
    };

    // The embedded engine opens the file directly as SYSDBA. Server mode reaches its own file
    // through the private server with SYSDBA credentials.
    ConnectionParams params(Mode mode) const
    {
        return mode == Embedded ? embedded(m_paths[Embedded], u"SYSDBA"_s)
                                : m_server.asSysdba(m_paths[Server]);
    }

    // Valid only between initTestCase, which fills m_conns, and cleanupTestCase, which empties it.
    Connection& conn(Mode mode) { return *m_conns[mode]; }

    // QFETCH needs a "mode" column in the current data row. Call this only from test functions
    // whose _data function added that column.
    Mode currentMode()
    {
        QFETCH(int, mode);
        return Mode(mode);
    }

    // These are the data rows for tests that vary only by engine: one row per Mode.
    void modes()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("embedded") << int(Embedded);
        QTest::newRow("server") << int(Server);
    }

    // rdb$database has exactly one row, so the select yields exactly one value of H.
    static QString hash(Connection& c, const QVariant& password)
    {
        return c.statement(u"select quelvo_hash_password(:P) as H from rdb$database"_s, {{u"P"_s, password}})
            .text(u"H"_s);
    }

    // As the tests use it, OK is 1 for a match and 0 otherwise, including for NULL or malformed
    // input.
    static qint64 verify(Connection& c, const QVariant& password, const QVariant& hash)
    {
        return c
            .statement(u"select quelvo_verify_password(:P, :H) as OK from rdb$database"_s,
                       {{u"P"_s, password}, {u"H"_s, hash}})
            .integer(u"OK"_s);
    }

    // Members are destroyed in reverse order, so m_conns closes before the temporary directory and
    // its database files are removed.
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
        // sodium_init returns 0, or 1 if already initialised, and -1 on failure. It must succeed
        // before utf8Bytes calls crypto_pwhash functions.
        QVERIFY(sodium_init() >= 0);
        const QStringList declarations = functionDeclarations();
        QVERIFY2(!declarations.isEmpty(), QUELVO_UDR_FUNCTIONS_SQL);
        // One scratch database per engine: the embedded engine and the server do
        // not share a database file.
        for (Mode mode : {Embedded, Server}) {
            // Each engine gets its own file, embedded.fdb or server.fdb, in the temporary
            // directory.
            m_paths[mode] = m_dir.filePath(mode == Embedded ? u"embedded.fdb"_s : u"server.fdb"_s);
            const QString problem = createDatabase(m_paths[mode]);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            m_conns[mode] = std::make_unique<Connection>(u"udr"_s);
            // A DbError while opening or declaring fails the whole test case with the engine's
            // message, rather than every test that uses the connection later.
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
        // Closes both attachments before the server and the directory holding their files are torn
        // down.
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
        // The prefix check also covers the second hash, so both calls use the same parameters.
        QVERIFY2(first.startsWith(kArgon2idPrefix), qPrintable(first));
        QVERIFY2(second.startsWith(kArgon2idPrefix), qPrintable(second));
        // Stays under 128 characters, the size of libsodium's crypto_pwhash_STRBYTES buffer
        // including its terminating NUL.
        QVERIFY(first.size() < 128);
        // The same password hashed twice must differ, because each hash carries a fresh random
        // salt. Both must still verify.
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
        // Each 가 is 3 bytes in UTF-8, so this password is 300 bytes. The "last off" case differs
        // only in its final 3 bytes.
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
                // Row names read "embedded/right", "server/korean", and so on: every case runs
                // once per engine.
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
        // Every stored value, including the empty QString() case, must produce a real hash. So
        // here an empty stored password reaches the function as text, unlike the NULL in nulls().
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
        // The hash string is ASCII, so converting to Latin-1 keeps it byte for byte for libsodium.
        const QByteArray serverHash = hash(c, password).toLatin1();
        // crypto_pwhash_str_verify returns 0 on a match. That proves the UDR hashed the UTF-8
        // bytes of the password.
        QCOMPARE(crypto_pwhash_str_verify(serverHash.constData(), utf8.constData(), utf8.size()), 0);

        char localHash[crypto_pwhash_STRBYTES];
        // The parameters are written into localHash itself, so the UDR verifies it by reading them
        // from the string.
        QCOMPARE(crypto_pwhash_str(localHash, utf8.constData(), utf8.size(),
                                   crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE),
                 0);
        QCOMPARE(verify(c, password, QString::fromLatin1(localHash)), 1);
        // ★ and ☆ differ by one character and so in their UTF-8 bytes, so the same hash must
        // reject it.
        QCOMPARE(verify(c, u"도장 비밀번호 ★"_s, QString::fromLatin1(localHash)), 0);
    }

    void nulls_data() { modes(); }
    void nulls()
    {
        Connection& c = conn(currentMode());
        const QString h = hash(c, u"secret"_s);
        // Hashing NULL gives NULL, but verifying with either or both arguments NULL gives 0, never
        // NULL. This is checked through iif and directly.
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
        // A well-formed Argon2id string. The "other password's hash" case relies on it verifying
        // false for "secret".
        const QString real = u"$argon2id$v=19$m=65536,t=2,p=1$45H/"
                             "jFPuwpPPNkumjHgRZg$3CDYS673WYezlvKo3ypmbiRw/i+EA4BzP3TzOmb9lWQ"_s;
        // For example, "cut short" keeps 40 characters: the 31-character prefix plus 9 characters
        // of salt, with no hash part. "zero memory" keeps the format but sets m=0.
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
        // Any DbError is turned into a test failure carrying its message, so an error counts as a
        // failure rather than escaping the test.
        try {
            QCOMPARE(verify(c, u"secret"_s, stored), 0);
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    // What quelvo_text_check finds in a text, bit by bit (functions.sql).
    void textCheck_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flags");
        // These are bit values that add up to the expected result. For example, "only blanks"
        // expects 64|32 = 96, and "C1 U+0085" expects 2|64 = 66.
        enum : int
        {
            lines = 1,
            control = 2,
            direction = 4,
            format = 8,
            noncharacter = 16,
            invisible = 32,
            blank = 64,
            decomposed = 128
        };
        // Tab, new line and carriage return give lines|blank = 65 and not control. NUL, DEL and
        // the C1 codes give control.
        const QList<std::tuple<const char*, QString, int>> cases = {
            {"a name", u"홍길동"_s, 0},
            {"an empty text", QString(), 0},
            {"an emoji", u"😀태권"_s, 0},
            {"a blank between words", u"홍 길동"_s, blank},
            {"only blanks", u"   "_s, blank | invisible},
            {"Hangul filler U+3164", u"\u3164"_s, invisible},
            {"choseong filler U+115F", u"\u115F"_s, invisible},
            {"jungseong filler U+1160", u"\u1160"_s, invisible},
            {"half-width filler U+FFA0", u"\uFFA0"_s, invisible},
            {"a combining mark alone", u"\u0301"_s, invisible},
            {"tab, new line and carriage return", u"a\tb\nc\rd"_s, lines | blank},
            {"NUL", u"a"_s + QChar(u'\0') + u"b"_s, control},
            {"U+0001", u"a\u0001b"_s, control},
            {"DEL", u"a\u007Fb"_s, control},
            {"C1 U+0080", u"a\u0080b"_s, control},
            {"C1 U+0085", u"a\u0085b"_s, control | blank},
            {"C1 U+009F", u"a\u009Fb"_s, control},
            {"line separator U+2028", u"a\u2028b"_s, control | blank},
            {"paragraph separator U+2029", u"a\u2029b"_s, control | blank},
            {"right-to-left mark U+200F", u"a\u200Fb"_s, direction},
            {"Arabic letter mark U+061C", u"a\u061Cb"_s, direction},
            {"left-to-right isolate U+2066", u"a\u2066b"_s, direction},
            {"zero-width space U+200B", u"a\u200Bb"_s, format},
            {"zero-width joiner U+200D", u"a\u200Db"_s, format},
            {"word joiner U+2060", u"a\u2060b"_s, format},
            {"invisible plus U+2064", u"a\u2064b"_s, format},
            {"byte order mark U+FEFF", u"\uFEFFab"_s, format},
            {"soft hyphen U+00AD", u"a\u00ADb"_s, format},
            {"tag letter U+E0041", u"a"_s + QString::fromUcs4(U"\U000E0041"), format},
            {"cancel tag U+E007F", u"a"_s + QString::fromUcs4(U"\U000E007F"), format},
            {"zero-width space alone", u"\u200B"_s, format | invisible},
            {"noncharacter U+FDD0", u"a\uFDD0"_s, noncharacter},
            {"noncharacter U+FDEF", u"a\uFDEF"_s, noncharacter},
            {"noncharacter U+FFFE", u"a\uFFFE"_s, noncharacter},
            {"noncharacter U+1FFFF", u"a"_s + QString::fromUcs4(U"\U0001FFFF"), noncharacter},
            {"noncharacter U+10FFFF", u"a"_s + QString::fromUcs4(U"\U0010FFFF"), noncharacter},
            {"decomposed Hangul", u"\u1112\u1161\u11AB"_s, decomposed},
            {"e and a combining acute", u"e\u0301"_s, decomposed},
            {"no-break space", u"a\u00A0b"_s, blank},
            {"ideographic space", u"a\u3000b"_s, blank},
        };
        for (Mode mode : {Embedded, Server}) {
            for (const auto& [name, text, flags] : cases)
                QTest::addRow("%s/%s", mode == Embedded ? "embedded" : "server", name)
                    << int(mode) << text << flags;
        }
    }
    void textCheck()
    {
        QFETCH(QString, text);
        QFETCH(int, flags);
        Connection& c = conn(currentMode());
        // The whole flag word must match, so an extra or missing bit fails the row.
        QCOMPARE(c.statement(u"select quelvo_text_check(:T) as F from rdb$database"_s, {{u"T"_s, text}})
                     .integer(u"F"_s),
                 flags);
    }

    // quelvo_nfc composes; what NFC would make longer comes back as it was.
    void composed_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Nine Hangul letters compose into three syllables. U+0958 stays as it is because NFC
        // would turn its one code unit into two.
        const QList<std::tuple<const char*, QString, QString>> cases = {
            {"composed already", u"홍길동 😀"_s, u"홍길동 😀"_s},
            {"Hangul letters", u"\u1112\u1169\u11BC\u1100\u1175\u11AF\u1103\u1169\u11BC"_s, u"홍길동"_s},
            {"a letter and a combining mark", u"Jose\u0301"_s, u"José"_s},
            {"Hangul letters among syllables", u"김\u1112\u1161\u11AB울"_s, u"김한울"_s},
            {"ohm sign", u"\u2126"_s, u"\u03A9"_s},
            {"a letter NFC keeps decomposed", u"\u0958"_s, u"\u0958"_s},
            {"empty", QString(), QString()},
        };
        for (Mode mode : {Embedded, Server}) {
            for (const auto& [name, text, expected] : cases) {
                QTest::addRow("%s/%s", mode == Embedded ? "embedded" : "server", name)
                    << int(mode) << text << expected;
            }
        }
    }
    void composed()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        Connection& c = conn(currentMode());
        QCOMPARE(
            c.statement(u"select quelvo_nfc(:T) as N from rdb$database"_s, {{u"T"_s, text}}).text(u"N"_s),
            expected);
    }

    // Two addresses have one key when one is a look-alike of the other.
    void emailKey_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("registered");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("same");
        const QString hanul = u"suwon.hanul@demo.kr"_s;
        const QList<std::tuple<const char*, QString, QString, bool>> cases = {
            {"itself", hanul, hanul, true},
            {"in capitals with blanks around", hanul, u"  SUWON.Hanul@Demo.KR "_s, true},
            {"a no-break space after it", hanul, hanul + u"\u00A0"_s, true},
            {"a zero-width space inside", hanul, u"suwon.\u200Bhanul@demo.kr"_s, true},
            {"a soft hyphen inside", hanul, u"suwon.ha\u00ADnul@demo.kr"_s, true},
            {"full-width letters", hanul, u"ｓｕｗｏｎ.ｈａｎｕｌ@demo.kr"_s, true},
            {"a full-width at sign", hanul, u"suwon.hanul＠demo.kr"_s, true},
            {"a Cyrillic o", hanul, u"suw\u043En.hanul@demo.kr"_s, true},
            {"a Greek omicron", hanul, u"suw\u03BFn.hanul@demo.kr"_s, true},
            {"decomposed Korean", u"한울@demo.kr"_s, u"\u1112\u1161\u11AB\u110B\u116E\u11AF@demo.kr"_s, true},
            {"another address", hanul, u"suwon.hanu@demo.kr"_s, false},
            {"another domain", hanul, u"suwon.hanul@demo.com"_s, false},
            {"another Korean address", u"한울@demo.kr"_s, u"한올@demo.kr"_s, false},
            {"only blanks", u"   "_s, u"\u00A0\t"_s, true},
        };
        for (Mode mode : {Embedded, Server}) {
            for (const auto& [name, registered, address, same] : cases) {
                QTest::addRow("%s/%s", mode == Embedded ? "embedded" : "server", name)
                    << int(mode) << registered << address << same;
            }
        }
    }
    void emailKey()
    {
        QFETCH(QString, registered);
        QFETCH(QString, address);
        QFETCH(bool, same);
        Connection& c = conn(currentMode());
        // Both keys are computed in one select, so they come from the same call context.
        const RowSet keys =
            c.statement(u"select quelvo_email_key(:A) as A, quelvo_email_key(:B) as B from rdb$database"_s,
                        {{u"A"_s, registered}, {u"B"_s, address}});
        // Every registered value, including "only blanks", must yield a non-NULL key. The
        // comparison is then plain text equality.
        QVERIFY(!keys.value(0, u"A"_s).isNull());
        QCOMPARE(keys.text(u"A"_s) == keys.text(u"B"_s), same);
    }

    // NULL in, NULL out; a key too long for its 255 characters is none.
    void textNulls_data() { modes(); }
    void textNulls()
    {
        Connection& c = conn(currentMode());
        // The LONG text is only 20 characters. For its key to pass the 255-character limit, each
        // U+FDFA must grow to at least 13 characters when folded (20 × 13 = 260).
        const RowSet rows =
            c.statement(u"select iif(quelvo_text_check(null) is null, 1, 0) as CHECK_NULL, "
                        "iif(quelvo_nfc(null) is null, 1, 0) as NFC_NULL, "
                        "iif(quelvo_email_key(null) is null, 1, 0) as KEY_NULL, "
                        "iif(quelvo_email_key(:LONG) is null, 1, 0) as KEY_TOO_LONG from rdb$database"_s,
                        {{u"LONG"_s, u"\uFDFA"_s.repeated(20)}});
        // Each column is 1 only when its result IS NULL.
        for (const QString& column : {u"CHECK_NULL"_s, u"NFC_NULL"_s, u"KEY_NULL"_s, u"KEY_TOO_LONG"_s})
            QCOMPARE(rows.integer(column), 1);
    }

    // Attachments hashing at the same time, each on its own connection and thread,
    // get hashes of their own passwords.
    void concurrentCalls_data() { modes(); }
    void concurrentCalls()
    {
        // Each thread opens its own attachment with the same parameters as the shared one. Only
        // the hashing runs concurrently.
        const ConnectionParams p = params(currentMode());
        constexpr int kThreads = 4;
        // Each thread writes only its own index of hashes and problems, so the arrays need no
        // lock. join() makes the results visible afterwards.
        QString hashes[kThreads];
        QString problems[kThreads];
        std::mutex connecting; // connections are made one at a time
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                try {
                    std::unique_ptr<Connection> c;
                    {
                        // Opening is serialised by the mutex. Closing, at the second lock_guard,
                        // is serialised as well.
                        const std::lock_guard lock(connecting);
                        c = std::make_unique<Connection>(u"udr-thread"_s);
                        c->open(p);
                    }
                    // The password differs per thread, for example 비밀0 to 비밀3, so mixed-up results
                    // would show below.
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
        // Verification runs on the shared connection after all threads end, so any hash from
        // another attachment must verify here.
        Connection& c = conn(currentMode());
        for (int t = 0; t < kThreads; ++t) {
            QVERIFY2(problems[t].isEmpty(), qPrintable(problems[t]));
            QCOMPARE(verify(c, u"비밀%1"_s.arg(t), hashes[t]), 1);
            // Each hash must reject the next thread's password. For t = 3 this checks 비밀0.
            QCOMPARE(verify(c, u"비밀%1"_s.arg((t + 1) % kThreads), hashes[t]), 0);
        }
    }
};

// A QCoreApplication main loop: these tests need no GUI.
QTEST_GUILESS_MAIN(TestUdr)
#include "tst_udr.moc"
