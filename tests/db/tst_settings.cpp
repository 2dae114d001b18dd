// Reading "Quelvo.ini" and the plain INI reader/writer.
#include "IniFile.h"
#include "Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A failing QVERIFY here returns only from this helper; the QFile closes when it goes out of
// scope, so the bytes are on disk before the caller loads them.
void writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}
} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    // The root may end with a separator or not; the paths built from it use the root's own kind of
    // separator, backslash for drive-letter roots and slash for Unix ones.
    void databasePaths_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("competition");
        QTest::newRow("default root") << QStringLiteral("d:\\fb_data\\tkd_compet\\")
                                      << QStringLiteral("d:\\fb_data\\tkd_compet\\user_manager\\tkd_user.fdb")
                                      << QStringLiteral("d:\\fb_data\\tkd_compet\\seoul\\zolmain.fdb");
        QTest::newRow("unix root") << QStringLiteral("/srv/fb/") << QStringLiteral("/srv/fb/user_manager/tkd_user.fdb")
                                   << QStringLiteral("/srv/fb/seoul/zolmain.fdb");
        // Without a trailing separator one is inserted: "/srv/fb" gives
        // "/srv/fb/user_manager/tkd_user.fdb".
        QTest::newRow("unix root without separator") << QStringLiteral("/srv/fb") << QStringLiteral("/srv/fb/user_manager/tkd_user.fdb")
                                                     << QStringLiteral("/srv/fb/seoul/zolmain.fdb");
        QTest::newRow("windows root without separator") << QStringLiteral("e:\\db") << QStringLiteral("e:\\db\\user_manager\\tkd_user.fdb")
                                                        << QStringLiteral("e:\\db\\seoul\\zolmain.fdb");
    }
    void databasePaths()
    {
        QFETCH(QString, root);
        QFETCH(QString, directory);
        QFETCH(QString, competition);
        Settings s;
        s.databaseRoot = root;
        QCOMPARE(s.directoryDatabasePath(), directory);
        QCOMPARE(s.competitionDatabasePath(QStringLiteral("seoul")), competition);
    }

    // One Settings object is reused across the loads, so each successful load must set every
    // field, including those the file leaves out.
    void load()
    {
        QTemporaryDir dir;
        Settings s;
        QString error;
        // An empty folder has no settings file: load fails and the message names the file.
        QVERIFY(!Settings::load(dir.path(), &s, &error));
        QVERIFY2(error.contains(QStringLiteral("Quelvo.ini")), qPrintable(error));

        // With only a password given, the rest fall back to their defaults: no address, port 3050,
        // the default root and user "sysdba"; CRLF line ends are accepted.
        writeFile(dir.filePath(QStringLiteral("Quelvo.ini")), "[Server]\r\nPassword=secret1\r\n");
        QVERIFY(Settings::load(dir.path(), &s, &error));
        QCOMPARE(s.address, QString());
        QCOMPARE(s.port, 3050);
        QCOMPARE(s.databaseRoot, QStringLiteral("d:\\fb_data\\tkd_compet\\"));
        QCOMPARE(s.user, QStringLiteral("sysdba"));
        QCOMPARE(s.password, QStringLiteral("secret1"));

        // The section name is matched regardless of case, a ";" line is skipped, blanks around "="
        // are dropped, and a blank inside a value is kept.
        writeFile(dir.filePath(QStringLiteral("Quelvo.ini")),
                  "; demo\n[server]\naddress = db.example.org\nPort=3051\nDatabaseRoot=/data/\nUser=QUELVO_CLIENT\nPassword=p w\n");
        QVERIFY(Settings::load(dir.path(), &s, &error));
        QCOMPARE(s.address, QStringLiteral("db.example.org"));
        QCOMPARE(s.port, 3051);
        QCOMPARE(s.databaseRoot, QStringLiteral("/data/"));
        QCOMPARE(s.user, QStringLiteral("QUELVO_CLIENT"));
        QCOMPARE(s.password, QStringLiteral("p w"));

        // A port that is not a number fails the load, and the message names both the file and the
        // bad value.
        writeFile(dir.filePath(QStringLiteral("Quelvo.ini")), "[Server]\nPort=abc\n");
        QVERIFY(!Settings::load(dir.path(), &s, &error));
        QVERIFY2(error.contains(QStringLiteral("Quelvo.ini")) && error.contains(QStringLiteral("abc")), qPrintable(error));

        // An unreadable file (a folder of that name) is reported with its name too.
        QFile::remove(dir.filePath(QStringLiteral("Quelvo.ini")));
        // A folder under the file's name makes the read itself fail.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Quelvo.ini")));
        QVERIFY(!Settings::load(dir.path(), &s, &error));
        QVERIFY2(error.contains(QStringLiteral("Quelvo.ini")), qPrintable(error));
    }

    void iniKeysStandAsWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LoginInfo.ini"));
        IniFile ini;
        // Loading a file that does not exist still succeeds; exists() then reports false and
        // value() returns the given default.
        QVERIFY(ini.load(path));
        QVERIFY(!ini.exists());
        QCOMPARE(ini.value(QStringLiteral("Login"), QStringLiteral("Association"), QStringLiteral("-1")), QStringLiteral("-1"));
        ini.setValue(QStringLiteral("Login"), QStringLiteral("Login ID"), QStringLiteral("a@b.kr"));
        ini.setValue(QStringLiteral("Login"), QStringLiteral("Association"), QStringLiteral("2"));
        // Setting a key that is already there replaces its value in place, so "Login ID" stays
        // before "Association"; the saved file uses CRLF line ends.
        ini.setValue(QStringLiteral("Login"), QStringLiteral("Login ID"), QStringLiteral("c@d.kr"));
        QVERIFY(ini.save(path));

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("[Login]\r\nLogin ID=c@d.kr\r\nAssociation=2\r\n"));

        // Other sections and comments survive; lookups ignore case; a key can be removed.
        ini.setText(QStringLiteral("; kept\n[Other]\nLogin ID=x\n\n[LOGIN]\nlogin id = 한글 \nLogin PW=old\n"));
        // Section and key are found regardless of case, and the value is trimmed, though the line
        // in the text keeps its blanks.
        QCOMPARE(ini.value(QStringLiteral("Login"), QStringLiteral("Login ID")), QString::fromUtf8("한글"));
        ini.remove(QStringLiteral("Login"), QStringLiteral("Login PW"));
        // The new key is added to the existing "[LOGIN]" section, which keeps its own spelling,
        // rather than opening a second "[Login]".
        ini.setValue(QStringLiteral("Login"), QStringLiteral("Association"), QStringLiteral("3"));
        QCOMPARE(ini.text(), QString::fromUtf8("; kept\r\n[Other]\r\nLogin ID=x\r\n\r\n[LOGIN]\r\nlogin id = 한글 \r\nAssociation=3\r\n"));
        QVERIFY(!ini.contains(QStringLiteral("Login"), QStringLiteral("Login PW")));

        // An unwritable place is reported with the file's name.
        QString error;
        // Saving into a folder that does not exist fails, and the message names the file.
        QVERIFY(!ini.save(dir.filePath(QStringLiteral("no/such/folder/LoginInfo.ini")), &error));
        QVERIFY2(error.contains(QStringLiteral("LoginInfo.ini")), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
