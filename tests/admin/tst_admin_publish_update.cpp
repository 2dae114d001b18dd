// Publishing a program update from the console ("프로그램 업데이트 배포") into a
// fresh directory database through the embedded engine: a key pair of the test's
// own stands for the program's release key; the entry is read back as the program
// reads it at sign-in. Every refusal leaves the update entry as it was.
#include "admin/PublishUpdateDialog.h"
#include "core/UpdateSignature.h"
#include "db/Connection.h"
#include "services/UpdatePublishing.h"
#include "support/Files.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabases.h"
#include "support/WidgetDriver.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

const QString kVersion = u"3.1.1.112"_s;
// The confirmation expected after a successful publish. It contains kVersion.
const QString kPublished =
    u"버전 3.1.1.112을(를) 배포했습니다. 도장 프로그램은 다음 로그인 때 업데이트합니다."_s;

// The update entry as the program reads it: version, file and whether the program's key verifies it.
struct Entry
{
    QString version;
    QByteArray file;
    // Starts false, so an entry counts as verified only after UpdateSignature::verify accepts it.
    bool verifies = false;
};

// Reads the entry the way the program does, on its own connection to the directory database. The
// signature row and the installer bytes are both read for FILE_ID 2, and the signature is checked
// against the current release public key, which init sets to the test's key.
Entry readEntry(const QString& directoryPath)
{
    Connection client(u"reader"_s);
    client.open(embedded(directoryPath));
    const Params id{{u"FILE_ID"_s, u"2"_s}};
    const RowSet release = client.selectProcedure(u"UPDATE_FILE_SEL_SIGNATURE"_s, id);
    const QByteArray file = client.selectProcedure(u"UPDATE_FILE_SEL_FILE"_s, id).bytes(0, u"UPDATE_FILE"_s);
    return {release.text(u"VERSION_NUMBER"_s), file,
            UpdateSignature::verify(UpdateSignature::releasePublicKey(), release.text(u"VERSION_NUMBER"_s),
                                    file, UpdateSignature::fromText(release.text(u"UPDATE_SIGNATURE"_s)))};
}

} // namespace

class TestAdminPublishUpdate : public QObject
{
    Q_OBJECT

    std::unique_ptr<DatabaseCopy> m_dbs;
    // Holds the key files and the installer for a single test. It is deleted in cleanup.
    std::unique_ptr<QTemporaryDir> m_files;
    UpdateSignature::KeyPair m_release; // the program's release key in this test
    QString m_keyFile, m_otherKeyFile, m_installerFile;
    // The length is given explicitly so the embedded zero bytes stay in the data. Repeating the
    // block makes a larger binary installer.
    const QByteArray m_installer = QByteArray("MZ the installer\x00\x01\x02", 21).repeated(1000);

    // With no server address, the dialog publishes into the copy's directory database through the
    // embedded engine.
    Settings settings() const
    {
        Settings s;
        s.address.clear();
        s.databaseRoot = m_dbs->root();
        return s;
    }

    // Fills the dialog as the user does and presses "배포".
    void publish(PublishUpdateDialog& dialog, const QString& installer, const QString& version,
                 const QString& keyFile, const QString& owner)
    {
        replaceText(control<QLineEdit>(&dialog, "edtInstaller"), installer);
        replaceText(control<QLineEdit>(&dialog, "edtVersion"), version);
        replaceText(control<QLineEdit>(&dialog, "edtKeyFile"), keyFile);
        replaceText(control<QLineEdit>(&dialog, "edtOwner"), owner);
        // The owner password is always the same. The tests check that the dialog clears the field
        // afterwards, whether publishing succeeded or failed.
        replaceText(control<QLineEdit>(&dialog, "edtOwnerPassword"), u"owner-password"_s);
        QTest::mouseClick(control<QPushButton>(&dialog, "btnPublish"), Qt::LeftButton);
    }

private slots:
    // Every test gets a new database copy, a new temporary directory and a new key pair. Because
    // the public key is replaced each time, an entry signed in an earlier test cannot verify in
    // this one.
    void init()
    {
        m_dbs = std::make_unique<DatabaseCopy>();
        QVERIFY(m_dbs->isValid());
        m_files = std::make_unique<QTemporaryDir>();
        m_release = UpdateSignature::makeKeyPair();
        UpdateSignature::setReleasePublicKey(m_release.publicKey);
        m_keyFile = m_files->filePath(u"quelvo-release.key"_s);
        m_otherKeyFile = m_files->filePath(u"other-release.key"_s);
        m_installerFile = m_files->filePath(u"setup.exe"_s);
        // Key files hold the secret key as hex followed by a newline. secretKeyText shows that
        // secretKeyFromText accepts a trailing line break.
        QVERIFY(writeFile(m_keyFile, m_release.secretKey.toHex() + '\n'));
        // A valid secret key from a different key pair. A signature made with it fails against
        // m_release.publicKey.
        QVERIFY(writeFile(m_otherKeyFile, UpdateSignature::makeKeyPair().secretKey.toHex() + '\n'));
        QVERIFY(writeFile(m_installerFile, m_installer));
    }
    void cleanup()
    {
        // The release public key is reset to empty after each test, so no test key stays in
        // effect.
        UpdateSignature::setReleasePublicKey({});
        m_files.reset();
        m_dbs.reset();
    }

    // Published through the dialog: the program finds the installer, its version and
    // a signature its release key verifies; the typed password is gone.
    void published()
    {
        MessageRecorder messages;
        PublishUpdateDialog dialog(settings());
        dialog.show();
        publish(dialog, m_installerFile, kVersion, m_keyFile, u"SYSDBA"_s);
        QCOMPARE(messages.texts(), QStringList{kPublished});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The typed password is cleared even when publishing succeeds.
        QCOMPARE(control<QLineEdit>(&dialog, "edtOwnerPassword")->text(), QString());
        const Entry entry = readEntry(m_dbs->directoryPath());
        QCOMPARE(entry.version, kVersion);
        QVERIFY(entry.file == m_installer);
        QVERIFY(entry.verifies);
    }

    // Refused, with its sentence, and nothing written.
    void refused_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("signed with another key")
            << u"other key"_s
            << u"프로그램의 배포 키로 서명한 파일이 아닙니다. 이 프로그램의 배포 비밀 키 파일을 고르세요."_s;
        QTest::newRow("a version of three parts")
            << u"version"_s << u"버전은 3.1.1.112처럼 점으로 나눈 네 개의 숫자로 입력하세요."_s;
        // %1 stands for the path of the file that could not be used. refused() fills it in before
        // comparing.
        QTest::newRow("no key file") << u"no key file"_s << u"배포 비밀 키 파일을 읽을 수 없습니다: %1"_s;
        QTest::newRow("a key file that holds no key")
            << u"not a key"_s << u"배포 비밀 키 파일이 아닙니다: %1"_s;
        QTest::newRow("an empty installer") << u"empty installer"_s << u"설치 파일이 비어 있습니다: %1"_s;
        QTest::newRow("a user who may not write the entry")
            << u"client user"_s << u"업데이트를 저장하지 못했습니다: "_s;
    }
    void refused()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        const Entry before = readEntry(m_dbs->directoryPath());
        QString installer = m_installerFile, version = kVersion, key = m_keyFile, owner = u"SYSDBA"_s;
        if (change == u"other key"_s)
            key = m_otherKeyFile;
        else if (change == u"version"_s)
            version = u"3.1.1"_s;
        else if (change == u"no key file"_s)
            key = m_files->filePath(u"missing.key"_s);
        else if (change == u"not a key"_s)
            QVERIFY(writeFile(key, "not a key\n"));
        else if (change == u"empty installer"_s)
            QVERIFY(writeFile(installer, QByteArray()));
        else if (change == u"client user"_s)
            owner = clientUser();
        MessageRecorder messages;
        PublishUpdateDialog dialog(settings());
        dialog.show();
        publish(dialog, installer, version, key, owner);
        // Each refusal produces exactly one message, and it is of the Error kind.
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.messages().first().kind, Messages::Kind::Error);
        if (message.contains(u"%1"_s))
            QCOMPARE(messages.last(), message.arg(change == u"empty installer"_s ? installer : key));
        else
            QVERIFY2(messages.last().startsWith(message), qPrintable(messages.last()));
        // The dialog stays for the correction; the password is gone all the same.
        QVERIFY(dialog.isVisible());
        QCOMPARE(control<QLineEdit>(&dialog, "edtOwnerPassword")->text(), QString());
        const Entry after = readEntry(m_dbs->directoryPath());
        QCOMPARE(after.version, before.version);
        QVERIFY(after.file == before.file);
        // The fresh directory's entry was never signed with this test's key, so after a refusal it
        // still must not verify.
        QVERIFY(!after.verifies);
    }

    // The unit both the release tool and the dialog stand on.
    void releaseVersions_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("valid");
        QTest::newRow("four parts") << u"3.1.1.112"_s << true;
        // Each part may have up to five digits. Row 430 shows that six digits are refused.
        QTest::newRow("five digits each") << u"65535.0.65535.0"_s << true;
        QTest::newRow("three parts") << u"3.1.1"_s << false;
        QTest::newRow("six digits") << u"3.1.1.123456"_s << false;
        // Surrounding blanks are not trimmed, so a trailing space makes the version invalid.
        QTest::newRow("a trailing blank") << u"3.1.1.112 "_s << false;
        QTest::newRow("letters") << u"3.1.1.a"_s << false;
    }
    void releaseVersions()
    {
        QFETCH(QString, version);
        QFETCH(bool, valid);
        QCOMPARE(UpdatePublishing::isReleaseVersion(version), valid);
    }

    void secretKeyText()
    {
        // A trailing CRLF after the hex is accepted, and the result equals the secret key that was
        // written.
        QCOMPARE(UpdatePublishing::secretKeyFromText(m_release.secretKey.toHex() + "\r\n"),
                 m_release.secretKey);
        // The public key's hex is not taken as a secret key, so the result is empty.
        QCOMPARE(UpdatePublishing::secretKeyFromText(m_release.publicKey.toHex()), QByteArray());
        // Text that is not hex gives an empty key.
        QCOMPARE(UpdatePublishing::secretKeyFromText("zz"), QByteArray());
    }
};

QTEST_MAIN(TestAdminPublishUpdate)
#include "tst_admin_publish_update.moc"
