// "LoginInfo.ini" beside the program and the remembered password in the
// credential store.
#include "core/CredentialStore.h"
#include "core/FileError.h"
#include "core/LoginInfo.h"
#include "support/Failures.h"
#include "support/Files.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

using TestSupport::messageOf;

class TestLoginInfo : public QObject
{
    Q_OBJECT

private slots:
    void missingFileGivesDefaults()
    {
        QTemporaryDir dir;
        MemoryCredentialStore store;
        // A password left in the store from elsewhere is not filled in without the file.
        QVERIFY(store.write(LoginInfo::passwordKey(), u"stale"_s));
        LoginInfo info;
        info.loginId = u"x"_s;
        info.password = u"y"_s;
        info.association = 7;
        info = LoginInfo::read(dir.path(), store);
        QCOMPARE(info.loginId, QString());
        QCOMPARE(info.password, QString());
        QCOMPARE(info.association, -1);
        QVERIFY(!QFile::exists(dir.filePath(LoginInfo::fileName())));
    }

    // The keys are written exactly so, a key with a blank staying one key.
    void writeThenRead()
    {
        QTemporaryDir dir;
        MemoryCredentialStore store;
        LoginInfo info;
        info.loginId = u"suwon.hanul@demo.kr"_s;
        info.password = u"hanul2026"_s;
        info.association = 1;
        info.write(dir.path(), store);
        const QByteArray text = readFile(dir.filePath(u"LoginInfo.ini"_s));
        QCOMPARE(text, QByteArray("[Login]\r\nLogin ID=suwon.hanul@demo.kr\r\nAssociation=1\r\n"));
        QVERIFY(!text.contains("hanul2026"));
        QCOMPARE(store.read(LoginInfo::passwordKey()), std::optional<QString>(u"hanul2026"_s));

        LoginInfo back;
        back = LoginInfo::read(dir.path(), store);
        QCOMPARE(back.loginId, info.loginId);
        QCOMPARE(back.password, info.password);
        QCOMPARE(back.association, 1);

        // A second sign-in replaces the values in place and keeps the rest of the file.
        QVERIFY(writeFile(
            dir.filePath(u"LoginInfo.ini"_s),
            "; remembered sign-in\r\n[Other]\r\nKey=1\r\n[Login]\r\nLogin ID=a@b.kr\r\nAssociation=3\r\n"));
        info.loginId = u"새도장@demo.kr"_s;
        info.association = 2;
        info.write(dir.path(), store);
        QCOMPARE(QString::fromUtf8(readFile(dir.filePath(u"LoginInfo.ini"_s))),
                 QString::fromUtf8(
                     "; remembered sign-in\r\n[Other]\r\nKey=1\r\n[Login]\r\nLogin ID=새도장@demo.kr\r\n"
                     "Association=2\r\n"));
    }

    void readValues_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("loginId");
        QTest::addColumn<int>("association");
        QTest::newRow("section and keys in other case")
            << QByteArray("[login]\r\nlogin id=a@b.kr\r\nASSOCIATION=2\r\n") << u"a@b.kr"_s << 2;
        QTest::newRow("no Login section") << QByteArray("[Other]\r\nLogin ID=a@b.kr\r\n") << QString() << -1;
        QTest::newRow("association not a number")
            << QByteArray("[Login]\r\nLogin ID=a@b.kr\r\nAssociation=gyeonggi\r\n") << u"a@b.kr"_s << -1;
        QTest::newRow("association empty") << QByteArray("[Login]\r\nAssociation=\r\n") << QString() << -1;
        QTest::newRow("no choice written") << QByteArray("[Login]\r\nAssociation=-1\r\n") << QString() << -1;
        QTest::newRow("LF line ends")
            << QByteArray("[Login]\nLogin ID=a@b.kr\nAssociation=3\n") << u"a@b.kr"_s << 3;
        QTest::newRow("key without blank is another key")
            << QByteArray("[Login]\r\nLoginID=a@b.kr\r\n") << QString() << -1;
    }
    void readValues()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, loginId);
        QFETCH(int, association);
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(u"LoginInfo.ini"_s), file));
        MemoryCredentialStore store;
        LoginInfo info;
        info = LoginInfo::read(dir.path(), store);
        QCOMPARE(info.loginId, loginId);
        QCOMPARE(info.association, association);
        QCOMPARE(info.password, QString());
    }

    // A password an older version wrote in the clear moves into the store, once,
    // and leaves the file. Without a store it is used this once and not kept.
    void passwordInFileMoves_data()
    {
        QTest::addColumn<bool>("storeAvailable");
        QTest::newRow("store") << true;
        QTest::newRow("no store") << false;
    }
    void passwordInFileMoves()
    {
        QFETCH(bool, storeAvailable);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"LoginInfo.ini"_s);
        QVERIFY(writeFile(
            path, "[Login]\r\nLogin ID=suwon.hanul@demo.kr\r\nLogin PW=hanul2026\r\nAssociation=1\r\n"));
        MemoryCredentialStore store;
        store.setAvailable(storeAvailable);
        LoginInfo info;
        info = LoginInfo::read(dir.path(), store);
        QCOMPARE(info.password, u"hanul2026"_s);
        QCOMPARE(info.loginId, u"suwon.hanul@demo.kr"_s);
        QCOMPARE(info.association, 1);
        QCOMPARE(readFile(path), QByteArray("[Login]\r\nLogin ID=suwon.hanul@demo.kr\r\nAssociation=1\r\n"));

        store.setAvailable(true);
        QCOMPARE(store.contains(LoginInfo::passwordKey()), storeAvailable);
        LoginInfo again;
        again = LoginInfo::read(dir.path(), store);
        QCOMPARE(again.password, storeAvailable ? u"hanul2026"_s : QString());
    }

    // Where no store is available the password is simply not remembered.
    void noStore()
    {
        QTemporaryDir dir;
        MemoryCredentialStore store;
        store.setAvailable(false);
        LoginInfo info;
        info.loginId = u"a@b.kr"_s;
        info.password = u"secret"_s;
        info.association = 2;
        info.write(dir.path(), store);
        QVERIFY(!readFile(dir.filePath(u"LoginInfo.ini"_s)).contains("secret"));
        LoginInfo back;
        back = LoginInfo::read(dir.path(), store);
        QCOMPARE(back.loginId, u"a@b.kr"_s);
        QCOMPARE(back.password, QString());
    }

    // An unwritable or unreadable file is an error naming it.
    void unusableFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"LoginInfo.ini"_s);
        QVERIFY(QDir().mkpath(path)); // a folder where the file should be
        MemoryCredentialStore store;
        LoginInfo info;
        info.loginId = u"a@b.kr"_s;
        info.password = u"secret"_s;
        const QString unreadable = u"\"%1\" 파일을 읽을 수 없습니다: "_s.arg(QDir::toNativeSeparators(path));
        QString error = messageOf<FileError>([&] { info.write(dir.path(), store); });
        QVERIFY2(error.startsWith(unreadable), qPrintable(error));
        QVERIFY(!store.contains(LoginInfo::passwordKey()));
        error = messageOf<FileError>([&] { LoginInfo::read(dir.path(), store); });
        QVERIFY2(error.startsWith(unreadable), qPrintable(error));
    }

    // Beside the program where that folder takes a file; else (an installed
    // program's folder, which not even root may write in when it is read-only) the
    // user's config folder, made by the first write.
    void folderForProgram()
    {
        QTemporaryDir program;
        QCOMPARE(LoginInfo::folderFor(program.path()), program.path());
        QCOMPARE(QDir(program.path()).entryList(QDir::Files), QStringList()); // the probe is gone

        QStandardPaths::setTestModeEnabled(true);
        const QString userFolder =
            QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                .filePath(u"quelvo"_s);
        QDir(userFolder).removeRecursively();
        const QString readOnly = u"/proc"_s; // no file can be created there
        QCOMPARE(LoginInfo::folderFor(readOnly), userFolder);
        MemoryCredentialStore store;
        LoginInfo info;
        info.loginId = u"a@b.kr"_s;
        info.association = 2;
        info.write(LoginInfo::folderFor(readOnly), store);
        QCOMPARE(LoginInfo::read(LoginInfo::folderFor(readOnly), store).loginId, u"a@b.kr"_s);
        QVERIFY(QFile::exists(QDir(userFolder).filePath(LoginInfo::fileName())));
        QDir(userFolder).removeRecursively();
        QStandardPaths::setTestModeEnabled(false);
    }

    // The operating system's store: on this machine there may be none (no Secret
    // Service); either way each call comes back, and what it kept reads back.
    void keychainStore()
    {
        KeychainCredentialStore store(u"Quelvo-test"_s, 3000);
        const QString key = u"tst_login_info/%1"_s.arg(QCoreApplication::applicationPid());
        const bool kept = store.write(key, u"s3cret"_s);
        qInfo("credential store available: %s", kept ? "yes" : "no");
        if (kept) {
            QCOMPARE(store.read(key), std::optional<QString>(u"s3cret"_s));
            QVERIFY(store.remove(key));
            QCOMPARE(store.read(key), std::nullopt);
        } else {
            QCOMPARE(store.read(key), std::nullopt);
        }
    }
};

QTEST_GUILESS_MAIN(TestLoginInfo)
#include "tst_login_info.moc"
