// The program update from the sign-in window's update page: only an installer the
// release key signed for the offered version is written and started, then the
// program's copies are ended. A test launcher stands in for the operating system,
// so no installer really starts and no process ends.
#include "core/Platform.h"
#include "core/UpdateSignature.h"
#include "login/SignInWindow.h"
#include "support/Files.h"
#include "support/LoginFixture.h"
#include "support/MessageRecorder.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

const QString kOffered = u"3.1.1.112"_s; // newer than the probe's 3.1.1.111
const QString kRefused =
    u"내려받은 업데이트 파일이 정식 배포 파일임을 확인할 수 없어 설치하지 않았습니다. 고객지원에 문의하세요."_s;
const QString kDone = u"Quelvo 파일 다운로드가 완료되었습니다.\n업데이트 프로그램을 자동으로 설치합니다.\n"
                      u"설치가 완료되면 새버전의 프로그램을 다시 실행합니다."_s;
// The download page after a refused or failed download.
const QString kWhatNow = u"업데이트를 설치하지 못했습니다.\n\n이 창을 닫고 프로그램을 다시 실행하세요. "
                         u"다시 실행해도 같으면 고객지원(02-6953-2100)에 문의하세요."_s;

// Records what the program asks of the operating system; starts and ends nothing.
class TestLauncher : public Platform
{
public:
    bool openFile(const QString& path) override
    {
        opened << path;
        openedBytes = readFile(path); // what the installer would have run from
        return true;
    }
    void TerminateProcessesByName(const QString& fileName) override { terminated << fileName; }

    QStringList opened;
    QByteArray openedBytes;
    QStringList terminated;
};

QByteArray sampleInstaller()
{
    QByteArray bytes("MZ");
    for (int i = 0; i < 300000; ++i)
        bytes.append(char((quint32(i) * 7919u) % 253u));
    return bytes;
}

// Stores the update entry as the association's administrator would; a null
// signature stores NULL.
void storeUpdate(const LoginFixture& f, const QString& version, const QByteArray& installer,
                 const QString& signature)
{
    Connection admin(u"admin"_s);
    admin.open(embedded(f.dbs.directoryPath(), u"SYSDBA"_s));
    admin.statement(u"update update_files set version_number = :V, update_file = :F, update_signature = :S "
                    u"where file_id = '2'"_s,
                    {{u"V"_s, version}, {u"F"_s, installer}, {u"S"_s, signature}});
}

// Signs in with a newer version on the server, which stops at the update page.
std::unique_ptr<SignInWindow> openUpdatePage(LoginFixture& f)
{
    auto w = f.openWindow();
    if (!w)
        return w;
    chooseAssociation(w.get(), kGyeonggi);
    signIn(w.get(), u"suwon.hanul@demo.kr"_s, u"hanul2026"_s);
    if (control<QStackedWidget>(w.get(), "pages")->currentWidget()->objectName() != u"pageUpdate"_s) {
        QTest::qFail("the update page is not shown", __FILE__, __LINE__);
        return {};
    }
    return w;
}

// The files beside the program, hidden ones too, sorted by their code points.
QStringList filesIn(const QString& dir)
{
    QStringList files = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    files.sort();
    return files;
}

QString currentPage(QWidget* w)
{
    return control<QStackedWidget>(w, "pages")->currentWidget()->objectName();
}

// Counts the download page's waiting text being painted, with the directory
// connection's statement count at the first paint.
class PaintWatch : public QObject
{
public:
    PaintWatch(QLabel* label, SignInWindow* w) : m_w(w) { label->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && paints++ == 0) {
            callsAtFirstPaint = m_w->directoryConnection().callCount();
            visibleAtFirstPaint = static_cast<QWidget*>(watched)->isVisible();
        }
        return false;
    }
    int paints = 0;
    quint64 callsAtFirstPaint = 0;
    bool visibleAtFirstPaint = false;

private:
    SignInWindow* m_w;
};

} // namespace

class TestUpdate : public QObject
{
    Q_OBJECT

    UpdateSignature::KeyPair m_release;
    TestLauncher* m_launcher = nullptr;

private slots:
    void initTestCase()
    {
        m_release = UpdateSignature::makeKeyPair();
        QCOMPARE(m_release.publicKey.size(), UpdateSignature::kPublicKeySize);
        UpdateSignature::setReleasePublicKey(m_release.publicKey);
    }
    void cleanupTestCase() { UpdateSignature::setReleasePublicKey({}); }
    void init()
    {
        m_launcher = new TestLauncher;
        Platform::setCurrent(m_launcher);
    }
    void cleanup()
    {
        Platform::setCurrent(nullptr);
        delete m_launcher;
        m_launcher = nullptr;
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    // The signature has a procedure of its own; the installer's keeps its contract.
    void contracts()
    {
        DatabaseCopy dbs;
        QVERIFY(dbs.isValid());
        Connection conn(u"directory"_s);
        conn.open(embedded(dbs.directoryPath()));
        QCOMPARE(procedureSignature(conn, u"UPDATE_FILE_SEL_SIGNATURE"_s),
                 (QStringList{u"in FILE_ID varchar(17)"_s, u"out VERSION_NUMBER varchar(20)"_s,
                              u"out UPDATE_SIGNATURE varchar(128)"_s}));
        QCOMPARE(procedureSignature(conn, u"UPDATE_FILE_SEL_FILE"_s),
                 (QStringList{u"in FILE_ID varchar(17)"_s, u"out UPDATE_FILE blob"_s}));
        QVERIFY(conn.selectProcedure(u"UPDATE_FILE_SEL_SIGNATURE"_s, {{u"FILE_ID"_s, u"3"_s}}).isEmpty());
    }

    void download_data()
    {
        QTest::addColumn<QString>("signedFor"); // the version the signature was made for
        QTest::addColumn<QString>("fault");     // what is wrong with the stored entry
        QTest::addColumn<bool>("earlierFile");  // an "online_update.exe" lies there already
        QTest::addColumn<bool>("accepted");
        QTest::newRow("signed") << kOffered << QString() << false << true;
        QTest::newRow("signed, replacing an earlier file") << kOffered << QString() << true << true;
        QTest::newRow("a byte changed") << kOffered << u"tampered"_s << false << false;
        QTest::newRow("signed with another key") << kOffered << u"wrong key"_s << false << false;
        QTest::newRow("signature for another version") << u"3.1.1.113"_s << QString() << false << false;
        QTest::newRow("older signed installer offered as newer")
            << u"3.1.1.100"_s << QString() << false << false;
        QTest::newRow("no signature") << kOffered << u"no signature"_s << false << false;
        QTest::newRow("signature not hex") << kOffered << u"garbled"_s << false << false;
        QTest::newRow("file cut short") << kOffered << u"truncated"_s << false << false;
        QTest::newRow("no file") << kOffered << u"empty"_s << false << false;
    }
    void download()
    {
        QFETCH(QString, signedFor);
        QFETCH(QString, fault);
        QFETCH(bool, earlierFile);
        QFETCH(bool, accepted);
        LoginFixture f;
        const QByteArray installer = sampleInstaller();
        const QByteArray key =
            fault == u"wrong key"_s ? UpdateSignature::makeKeyPair().secretKey : m_release.secretKey;
        QString signature = UpdateSignature::toText(UpdateSignature::sign(key, signedFor, installer));
        QByteArray stored = installer;
        if (fault == u"tampered"_s)
            stored[150000] = char(stored[150000] ^ 0x01);
        else if (fault == u"truncated"_s)
            stored.chop(4096);
        else if (fault == u"empty"_s)
            stored.clear();
        else if (fault == u"no signature"_s)
            signature = QString();
        else if (fault == u"garbled"_s)
            signature = QString(128, u'z');
        storeUpdate(f, kOffered, stored, signature);

        const QString target = f.programDir.filePath(u"online_update.exe"_s);
        if (earlierFile)
            QVERIFY(writeFile(target, "an earlier installer"));
        MessageRecorder messages;
        auto w = openUpdatePage(f);
        QVERIFY(w);
        const QStringList filesBefore = filesIn(f.programDir.path());
        QTest::mouseClick(control<QPushButton>(w.get(), "btnDownload"), Qt::LeftButton);

        QCOMPARE(currentPage(w.get()), u"pageDownload"_s);
        if (accepted) {
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            QCOMPARE(messages.texts(), QStringList{kDone});
            QCOMPARE(messages.messages().first().kind, Messages::Kind::Information);
            QCOMPARE(QDir::fromNativeSeparators(m_launcher->opened.value(0)),
                     QDir::fromNativeSeparators(target));
            QCOMPARE(m_launcher->opened.size(), 1);
            QVERIFY(m_launcher->openedBytes == installer);
            QCOMPARE(m_launcher->terminated, QStringList{u"Quelvo"_s});
            QVERIFY(readFile(target) == installer);
            // Nothing else beside the program: no temporary file left over.
            QCOMPARE(filesIn(f.programDir.path()), (QStringList{u"Quelvo"_s, u"online_update.exe"_s}));
        } else {
            QCOMPARE(messages.texts(), QStringList{kRefused});
            QCOMPARE(messages.messages().first().kind, Messages::Kind::Error);
            QCOMPARE(m_launcher->opened, QStringList());
            QCOMPARE(m_launcher->terminated, QStringList());
            QCOMPARE(filesIn(f.programDir.path()), filesBefore);
            QVERIFY(!QFile::exists(target));
            QVERIFY(w->isVisible());
            QCOMPARE(w->result(), 0);
            // No more waiting: the page says what to do instead.
            QVERIFY(!QApplication::overrideCursor());
            QCOMPARE(control<QLabel>(w.get(), "lblDownloadWarning")->text(), kWhatNow);
        }
        // The sign-in never happened.
        QCOMPARE(f.session.centerId, 0);
        QVERIFY(!QFile::exists(f.iniPath()));
    }

    // The installer cannot be written beside the program: the error names the file,
    // nothing is started or ended, nothing is left, the window stays on the page.
    void unwritable_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("program folder gone") << u"folder gone"_s;
        QTest::newRow("a folder in the installer's place") << u"folder in place"_s;
    }
    void unwritable()
    {
        QFETCH(QString, obstacle);
        LoginFixture f;
        const QByteArray installer = sampleInstaller();
        storeUpdate(f, kOffered, installer,
                    UpdateSignature::toText(UpdateSignature::sign(m_release.secretKey, kOffered, installer)));
        MessageRecorder messages;
        auto w = openUpdatePage(f);
        QVERIFY(w);
        const QString target = f.programDir.filePath(u"online_update.exe"_s);
        if (obstacle == u"folder gone"_s)
            QVERIFY(QDir(f.programDir.path()).removeRecursively());
        else
            QVERIFY(QDir().mkpath(target));
        QTest::mouseClick(control<QPushButton>(w.get(), "btnDownload"), Qt::LeftButton);

        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.messages().first().kind, Messages::Kind::Error);
        QVERIFY2(messages.last().contains(QDir::toNativeSeparators(target)) &&
                     messages.last().contains(u"파일에 쓸 수 없습니다"_s),
                 qPrintable(messages.last()));
        QCOMPARE(m_launcher->opened, QStringList());
        QCOMPARE(m_launcher->terminated, QStringList());
        QCOMPARE(currentPage(w.get()), u"pageDownload"_s);
        QVERIFY(w->isVisible());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(control<QLabel>(w.get(), "lblDownloadWarning")->text(), kWhatNow);
        if (obstacle == u"folder in place"_s) {
            QVERIFY(QFileInfo(target).isDir());
            QCOMPARE(filesIn(f.programDir.path()), QStringList{u"Quelvo"_s});
        }
    }

    // The waiting text is on the screen before the download sends its first call.
    void waitingTextFirst()
    {
        LoginFixture f;
        storeUpdate(f, kOffered, QByteArray(), QString());
        MessageRecorder messages;
        auto w = openUpdatePage(f);
        QVERIFY(w);
        auto* label = control<QLabel>(w.get(), "lblDownloadWarning");
        PaintWatch watch(label, w.get());
        const quint64 callsBefore = w->directoryConnection().callCount();
        QTest::mouseClick(control<QPushButton>(w.get(), "btnDownload"), Qt::LeftButton);
        QVERIFY(watch.paints > 0);
        QVERIFY(watch.visibleAtFirstPaint);
        QCOMPARE(watch.callsAtFirstPaint, callsBefore);
        QVERIFY(w->directoryConnection().callCount() > callsBefore);
        // The update entry carries no installer: refused, nothing started.
        QCOMPARE(messages.texts(), QStringList{kRefused});
        QCOMPARE(m_launcher->opened, QStringList());
    }

    // The release tools: a key pair made outside the source tree, an installer
    // published with it, and the program downloading exactly that installer.
    void publishedWithTheTools()
    {
        LoginFixture f;
        QTemporaryDir keys;
        QVERIFY(keys.isValid());
        const QString tool = QString::fromUtf8(QUELVO_RELEASE_TOOL);
        QProcess keygen;
        keygen.start(tool, {u"keygen"_s, keys.path()});
        QVERIFY(keygen.waitForFinished());
        QVERIFY2(keygen.exitCode() == 0, keygen.readAllStandardError().constData());
        QCOMPARE(QFile(keys.filePath(u"quelvo-release.key"_s)).permissions() &
                     (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
        // A second key pair never overwrites the first.
        keygen.start(tool, {u"keygen"_s, keys.path()});
        QVERIFY(keygen.waitForFinished());
        QVERIFY(keygen.exitCode() != 0);
        const QByteArray publicKey =
            QByteArray::fromHex(readFile(keys.filePath(u"quelvo-release.pub"_s)).trimmed());
        QCOMPARE(publicKey.size(), UpdateSignature::kPublicKeySize);

        // Only a Windows program is published as the update.
        const QString notAProgram = keys.filePath(u"notes.txt"_s);
        QVERIFY(writeFile(notAProgram, "release notes"));
        QProcess refused;
        refused.start(tool, {u"publish"_s, u"--key"_s, keys.filePath(u"quelvo-release.key"_s),
                             u"--database"_s, f.dbs.directoryPath(), u"--version"_s, kOffered, notAProgram});
        QVERIFY(refused.waitForFinished());
        QVERIFY(refused.exitCode() != 0);
        QVERIFY(refused.readAllStandardError().contains("not a Windows program"));

        const QByteArray installer = sampleInstaller();
        const QString installerFile = keys.filePath(u"setup.exe"_s);
        QVERIFY(writeFile(installerFile, installer));
        QProcess publish;
        publish.start(tool,
                      {u"publish"_s, u"--key"_s, keys.filePath(u"quelvo-release.key"_s), u"--database"_s,
                       f.dbs.directoryPath(), u"--version"_s, kOffered, installerFile});
        QVERIFY(publish.waitForFinished());
        QVERIFY2(publish.exitCode() == 0, publish.readAllStandardError().constData());

        UpdateSignature::setReleasePublicKey(publicKey);
        MessageRecorder messages;
        auto w = openUpdatePage(f);
        QVERIFY(w);
        QTest::mouseClick(control<QPushButton>(w.get(), "btnDownload"), Qt::LeftButton);
        UpdateSignature::setReleasePublicKey(m_release.publicKey);
        QCOMPARE(messages.texts(), QStringList{kDone});
        QVERIFY(m_launcher->openedBytes == installer);
        QCOMPARE(m_launcher->terminated, QStringList{u"Quelvo"_s});
    }

    // The key pair is never made inside the source tree.
    void keygenRefusesTheSourceTree()
    {
        const QString inside = QString::fromUtf8(QUELVO_SOURCE_DIR) + u"/release-key-test"_s;
        QProcess keygen;
        keygen.start(QString::fromUtf8(QUELVO_RELEASE_TOOL), {u"keygen"_s, inside});
        QVERIFY(keygen.waitForFinished());
        const bool created = QFileInfo::exists(inside);
        QDir(inside).removeRecursively();
        QVERIFY(keygen.exitCode() != 0);
        QVERIFY(keygen.readAllStandardError().contains("outside the source tree"));
        QVERIFY(!created);
    }
};

QTEST_MAIN(TestUpdate)
#include "tst_update.moc"
