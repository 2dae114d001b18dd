// Reading "Quelvo.ini" and the plain INI reader/writer.
#include "core/FileError.h"
#include "core/IniFile.h"
#include "core/Settings.h"
#include "support/Files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// These tests catch FileError and compare its message, so the exact Korean wording and the quoted
// native path are part of what they check.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void databasePaths_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("competition");
        // Both paths join the root with fixed tails, user_manager then tkd_user.fdb, and the
        // competition name then zolmain.fdb, and the separator follows the root's own style.
        QTest::newRow("default root")
            << u"d:\\fb_data\\tkd_compet\\"_s << u"d:\\fb_data\\tkd_compet\\user_manager\\tkd_user.fdb"_s
            << u"d:\\fb_data\\tkd_compet\\seoul\\zolmain.fdb"_s;
        QTest::newRow("unix root") << u"/srv/fb/"_s << u"/srv/fb/user_manager/tkd_user.fdb"_s
                                   << u"/srv/fb/seoul/zolmain.fdb"_s;
        // A root without a closing separator gets one before the tail, so names are not run
        // together.
        QTest::newRow("unix root without separator")
            << u"/srv/fb"_s << u"/srv/fb/user_manager/tkd_user.fdb"_s << u"/srv/fb/seoul/zolmain.fdb"_s;
        QTest::newRow("windows root without separator")
            << u"e:\\db"_s << u"e:\\db\\user_manager\\tkd_user.fdb"_s << u"e:\\db\\seoul\\zolmain.fdb"_s;
    }
    void databasePaths()
    {
        QFETCH(QString, root);
        QFETCH(QString, directory);
        QFETCH(QString, competition);
        Settings s;
        s.databaseRoot = root;
        QCOMPARE(s.directoryDatabasePath(), directory);
        QCOMPARE(s.competitionDatabasePath(u"seoul"_s), competition);
    }

    void load()
    {
        QTemporaryDir dir;
        Settings s;
        QString error;
        const QString file = QDir::toNativeSeparators(dir.filePath(u"Quelvo.ini"_s));
        // The FileError's message of a load, empty when it read the file into s.
        const auto load = [&] {
            try {
                s = Settings::load(dir.path());
            } catch (const FileError& e) {
                return e.message();
            }
            return QString();
        };
        // No file at all is an error that names the file; the load does not fall back to defaults.
        QVERIFY(!(error = load()).isEmpty());
        QCOMPARE(error, u"설정 파일 \"%1\"이(가) 없습니다."_s.arg(file));

        // Only Password is given; the other fields checked show their defaults.
        QVERIFY(writeFile(dir.filePath(u"Quelvo.ini"_s), "[Server]\r\nPassword=secret1\r\n"));
        QCOMPARE(load(), QString());
        QCOMPARE(s.address, QString());
        QCOMPARE(s.port, 3050);
        QCOMPARE(s.databaseRoot, u"d:\\fb_data\\tkd_compet\\"_s);
        QCOMPARE(s.user, u"QUELVO_CLIENT"_s);
        QCOMPARE(s.password, u"secret1"_s);
        QCOMPARE(s.callTimeout, 30);
        QCOMPARE(s.connectTimeout, 10);

        // Section and key names match in any case, blanks around '=' are dropped, ';' lines are
        // comments, LF line ends work, and a blank inside a value stays.
        QVERIFY(writeFile(dir.filePath(u"Quelvo.ini"_s),
                          "; demo\n[server]\naddress = db.example.org\nPort=3051\nDatabaseRoot=/data/\n"
                          "User=QUELVO_CLIENT\nPassword=p w\n"));
        QCOMPARE(load(), QString());
        QCOMPARE(s.address, u"db.example.org"_s);
        QCOMPARE(s.port, 3051);
        QCOMPARE(s.databaseRoot, u"/data/"_s);
        QCOMPARE(s.user, u"QUELVO_CLIENT"_s);
        QCOMPARE(s.password, u"p w"_s);

        // The waits, in seconds: 0 lets a call run as long as it takes; a connection
        // needs at least a second.
        QVERIFY(writeFile(dir.filePath(u"Quelvo.ini"_s), "[Server]\nCallTimeout=0\nConnectTimeout=3\n"));
        QCOMPARE(load(), QString());
        QCOMPARE(s.callTimeout, 0);
        QCOMPARE(s.connectTimeout, 3);
        // Each bad line must fail with a message naming its key and value: section splits
        // CallTimeout=-1 into CallTimeout and -1. ConnectTimeout takes 3 but refuses 0 and 3601;
        // CallTimeout takes 0 but not -1 or text.
        for (const char* bad :
             {"CallTimeout=-1", "CallTimeout=ten", "ConnectTimeout=0", "ConnectTimeout=3601"}) {
            QVERIFY(writeFile(dir.filePath(u"Quelvo.ini"_s), QByteArray("[Server]\n") + bad + "\n"));
            QVERIFY2(!(error = load()).isEmpty(), bad);
            const QString line = QString::fromLatin1(bad);
            QCOMPARE(error, u"설정 파일 \"%1\"의 %2 값이 올바르지 않습니다: %3"_s.arg(
                                file, line.section(u'=', 0, 0), line.section(u'=', 1)));
        }

        // The owner's login is refused for a server (in any case, with blanks), kept for
        // the embedded engine.
        for (const char* owner : {"SYSDBA", "sysdba", " SysDba "}) {
            QVERIFY(
                writeFile(dir.filePath(u"Quelvo.ini"_s),
                          QByteArray("[Server]\nAddress=db.example.org\nUser=") + owner + "\nPassword=x\n"));
            QVERIFY2(!(error = load()).isEmpty(), owner);
            QCOMPARE(
                error,
                u"설정 파일 \"%1\"의 User가 데이터베이스 관리자(SYSDBA)입니다. 서버에는 프로그램용 사용자"
                u"(QUELVO_CLIENT)로 연결하세요."_s.arg(file));
        }
        // With an empty Address the SYSDBA login loads as written.
        QVERIFY(writeFile(dir.filePath(u"Quelvo.ini"_s), "[Server]\nAddress=\nUser=SYSDBA\n"));
        QCOMPARE(load(), QString());
        QCOMPARE(s.user, u"SYSDBA"_s);

        // A bad port is reported under the word 포트, not under its key name as the timeouts are.
        QVERIFY(writeFile(dir.filePath(u"Quelvo.ini"_s), "[Server]\nPort=abc\n"));
        QVERIFY(!(error = load()).isEmpty());
        QCOMPARE(error, u"설정 파일 \"%1\"의 포트 값이 올바르지 않습니다: abc"_s.arg(file));

        // An unreadable file (a folder of that name) is reported with its name too.
        QFile::remove(dir.filePath(u"Quelvo.ini"_s));
        QVERIFY(QDir(dir.path()).mkdir(u"Quelvo.ini"_s));
        QVERIFY(!(error = load()).isEmpty());
        // Only the start of the message is fixed here.
        QVERIFY2(error.startsWith(u"\"%1\" 파일을 읽을 수 없습니다: "_s.arg(file)), qPrintable(error));
    }

    // An installed program finds its file in the first folder that holds one; each
    // folder's own file is read whole (no mixing), and with none at all the error
    // names every place looked in.
    void findInOrder()
    {
        QTemporaryDir program, machine, user;
        const QStringList folders{program.path(), machine.path(), user.path()};
        const auto place = [](const QTemporaryDir& d) { return d.filePath(u"Quelvo.ini"_s); };
        QString error;
        try {
            // With no file in any folder, find throws one error that names all three places.
            Settings::find(folders);
        } catch (const FileError& e) {
            error = e.message();
        }
        for (const QTemporaryDir* d : {&program, &machine, &user})
            QVERIFY2(error.contains(QDir::toNativeSeparators(place(*d))), qPrintable(error));

        QVERIFY(writeFile(place(user), "[Server]\nAddress=user.example.org\n"));
        QCOMPARE(Settings::find(folders).address, u"user.example.org"_s);
        // The machine file wins over the user's and is read alone: its missing Address stays empty
        // instead of taking user.example.org.
        QVERIFY(writeFile(place(machine), "[Server]\nPort=3055\n"));
        Settings s = Settings::find(folders);
        QCOMPARE(s.address, QString());
        QCOMPARE(s.port, 3055);
        // s.file records which file was used, and withFileNamed appends that path to a message.
        QCOMPARE(s.file, place(machine));
        QVERIFY(writeFile(place(program), "[Server]\nAddress=beside.example.org\n"));
        s = Settings::find(folders);
        QCOMPARE(s.address, u"beside.example.org"_s);
        QCOMPARE(s.port, 3050);
        QCOMPARE(s.file, place(program));
        QVERIFY(s.withFileNamed(u"연결할 수 없습니다."_s)
                    .endsWith(u"사용한 설정 파일: "_s + QDir::toNativeSeparators(place(program))));

        // A bad file is reported, not skipped for the next one.
        QVERIFY(writeFile(place(program), "[Server]\nPort=abc\n"));
        // The program folder's bad file throws even though the machine and user files are valid.
        QVERIFY_THROWS_EXCEPTION(FileError, Settings::find(folders));

        // standardFolders puts the program folder first and a folder ending in /quelvo last; on
        // systems other than Windows, /etc/quelvo comes second.
        const QStringList standard = Settings::standardFolders(program.path());
        QCOMPARE(standard.first(), program.path());
        QVERIFY(standard.last().endsWith(u"/quelvo"_s));
#ifndef Q_OS_WIN
        QCOMPARE(standard.at(1), u"/etc/quelvo"_s);
#endif
    }

    void iniKeysStandAsWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"LoginInfo.ini"_s);
        IniFile ini;
        ini.load(path);
        // A missing file loads as empty: exists() is false and value() returns the given default.
        QVERIFY(!ini.exists());
        QCOMPARE(ini.value(u"Login"_s, u"Association"_s, u"-1"_s), u"-1"_s);
        ini.setValue(u"Login"_s, u"Login ID"_s, u"a@b.kr"_s);
        ini.setValue(u"Login"_s, u"Association"_s, u"2"_s);
        // Setting a key again replaces its line in place, so Login ID stays ahead of Association
        // in the saved file, and each line ends in CRLF.
        ini.setValue(u"Login"_s, u"Login ID"_s, u"c@d.kr"_s);
        ini.save(path);

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("[Login]\r\nLogin ID=c@d.kr\r\nAssociation=2\r\n"));

        // Other sections and comments survive; lookups ignore case; a key can be removed.
        ini.setText(u"; kept\n[Other]\nLogin ID=x\n\n[LOGIN]\nlogin id = 한글 \nLogin PW=old\n"_s);
        // The lookup matches [LOGIN] and "login id" in any case and trims the value, while text()
        // keeps the line as written, blanks included; the Login ID under [Other] is a separate
        // key.
        QCOMPARE(ini.value(u"Login"_s, u"Login ID"_s), u"한글"_s);
        ini.remove(u"Login"_s, u"Login PW"_s);
        // Association is new in [LOGIN], so it is added at that section's end, where Login PW's
        // line was just removed; text() gives every line a CRLF end, blank lines included.
        ini.setValue(u"Login"_s, u"Association"_s, u"3"_s);
        QCOMPARE(
            ini.text(),
            u"; kept\r\n[Other]\r\nLogin ID=x\r\n\r\n[LOGIN]\r\nlogin id = 한글 \r\nAssociation=3\r\n"_s);
        QVERIFY(!ini.contains(u"Login"_s, u"Login PW"_s));

        // An unwritable place is reported with the file's name.
        QString error;
        const QString unwritable = dir.filePath(u"no/such/folder/LoginInfo.ini"_s);
        try {
            // save does not create the missing folders here; it throws a FileError that names the
            // file.
            ini.save(unwritable);
        } catch (const FileError& e) {
            error = e.message();
        }
        QVERIFY2(
            error.startsWith(u"\"%1\" 파일에 쓸 수 없습니다: "_s.arg(QDir::toNativeSeparators(unwritable))),
            qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
