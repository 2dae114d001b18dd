// The program's Windows side on the system's own calls: the version resource read
// back, the shell's open action, the quit requests (session end and console
// control) ending a running copy in order, the Korean input switch and the
// credential store. Run under Wine by tools/windows-check.
#include "core/CredentialStore.h"
#include "core/Platform.h"
#include "core/VersionRecord.h"
#include "ui/KoreanInput.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <QtEndian>
#include <QtTest>

#include <windows.h>
// after windows.h
#include <imm.h>

using namespace Qt::StringLiterals;

namespace {

QString besideTest(const QString& name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

// The windows_probe in quit mode; its window handle, or null when it showed none.
HWND startQuitProbe(QProcess& probe)
{
    probe.start(besideTest(u"windows_probe.exe"_s), {u"quit"_s});
    if (!probe.waitForStarted(30000) || !probe.waitForReadyRead(30000))
        return nullptr;
    const QByteArray line = probe.readLine().trimmed();
    if (!line.startsWith("ready "))
        return nullptr;
    return reinterpret_cast<HWND>(line.mid(6).toULongLong());
}

} // namespace

class TestWindowsPlatform : public QObject
{
    Q_OBJECT

private slots:
    // The four-part version from the version resource, as the sign-in window shows it.
    void versionRecord_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("version");
        QTest::newRow("3.1.1.111") << besideTest(u"version_probe_3_1_1_111.exe"_s) << u"3.1.1.111"_s;
        QTest::newRow("3.1.0.7, not zero-filled")
            << besideTest(u"version_probe_3_1_0_7.exe"_s) << u"3.1.0.7"_s;
        QTest::newRow("the numbers' limits")
            << besideTest(u"version_probe_65535_0_65535_0.exe"_s) << u"65535.0.65535.0"_s;
        QTest::newRow("the program") << besideTest(QString::fromUtf8(QUELVO_PROGRAM))
                                     << QString::fromUtf8(QUELVO_PROGRAM_VERSION);
        QTest::newRow("a program without a record") << besideTest(u"version_probe_none.exe"_s) << QString();
        QTest::newRow("missing file") << besideTest(u"no-such-program.exe"_s) << QString();
    }
    void versionRecord()
    {
        QFETCH(QString, file);
        QFETCH(QString, version);
        QCOMPARE(GetFileVersionText(file), version);
    }

    // The program is a windowed program: started from the start menu it opens no
    // console window beside it (the PE header's subsystem).
    void windowedProgram()
    {
        QFile program(besideTest(QString::fromUtf8(QUELVO_PROGRAM)));
        QVERIFY(program.open(QIODevice::ReadOnly));
        const QByteArray head = program.read(4096);
        QVERIFY(head.startsWith("MZ"));
        const quint32 pe = qFromLittleEndian<quint32>(head.constData() + 0x3C);
        QVERIFY(pe + 24 + 70 <= quint32(head.size()));
        QCOMPARE(head.mid(pe, 4), QByteArray("PE\0\0", 4));
        const quint16 subsystem = qFromLittleEndian<quint16>(head.constData() + pe + 24 + 68);
        QCOMPARE(subsystem, quint16(IMAGE_SUBSYSTEM_WINDOWS_GUI));
    }

    // The shell's open action starts a program file with no arguments; a file that
    // is not there is reported, not started.
    void shellOpen()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString copy = dir.filePath(u"opened-%1.exe"_s.arg(QRandomGenerator::global()->generate()));
        QVERIFY(QFile::copy(besideTest(u"windows_probe.exe"_s), copy));
        QVERIFY(SystemPlatform().openFile(copy));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy + u".opened"_s), 60000);
        QVERIFY(!SystemPlatform().openFile(dir.filePath(u"missing.exe"_s)));
    }

    // The end of the session (the windows' WM_ENDSESSION after WM_QUERYENDSESSION)
    // ends a running copy the orderly way: its event loop ends, exit code 0. (A
    // console's Ctrl+Break takes the same way from its handler on; Wine gives a
    // program started without a terminal a console that takes no control events.)
    void sessionEnd()
    {
        QProcess probe;
        const HWND window = startQuitProbe(probe);
        QVERIFY2(window, "the probe did not show its window");
        DWORD_PTR answer = 0;
        QVERIFY(SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 30000,
                                    &answer));
        QVERIFY(answer); // the session may end
        QVERIFY(PostMessageW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF));
        QVERIFY(probe.waitForFinished(60000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);
        QCOMPARE(probe.readAll().trimmed(), QByteArray("ended 15"));
    }

    // A session end the user cancels (WM_ENDSESSION with FALSE) leaves it running.
    void sessionEndCancelled()
    {
        QProcess probe;
        const HWND window = startQuitProbe(probe);
        QVERIFY2(window, "the probe did not show its window");
        QVERIFY(PostMessageW(window, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF));
        QVERIFY(!probe.waitForFinished(3000));
        QCOMPARE(probe.state(), QProcess::Running);
        QVERIFY(PostMessageW(window, WM_ENDSESSION, TRUE, 0));
        QVERIFY(probe.waitForFinished(60000));
        QCOMPARE(probe.exitCode(), 0);
    }

    // A name box switches the window's input method to Hangul when it gets the focus.
    void koreanInput()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* plain = new QLineEdit(&window);
        auto* name = new QLineEdit(&window);
        layout->addWidget(plain);
        layout->addWidget(name);
        preferKoreanInput(name);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        plain->setFocus();
        QApplication::processEvents();

        const HWND hwnd = reinterpret_cast<HWND>(window.winId());
        HIMC context = ImmGetContext(hwnd);
        QVERIFY2(context, "no input context");
        DWORD conversion = 0, sentence = 0;
        QVERIFY(ImmGetConversionStatus(context, &conversion, &sentence));
        QVERIFY(ImmSetConversionStatus(context, conversion & ~DWORD(IME_CMODE_HANGUL), sentence));
        ImmReleaseContext(hwnd, context);

        name->setFocus();
        QTRY_VERIFY(name->hasFocus());
        context = ImmGetContext(hwnd);
        QVERIFY(context);
        QVERIFY(ImmGetConversionStatus(context, &conversion, &sentence));
        ImmReleaseContext(hwnd, context);
        QVERIFY(conversion & IME_CMODE_HANGUL);
    }

    // Windows Credential Manager keeps a secret per key until removed; nothing is
    // kept in a file of ours.
    void credentialStore()
    {
        const QString service = u"Quelvo-test-%1"_s.arg(QRandomGenerator::global()->generate());
        KeychainCredentialStore store(service);
        const QString key = u"suwon.hanul@demo.kr/2"_s;
        const QString other = u"other@demo.kr/2"_s;
        QCOMPARE(store.read(key), std::nullopt);
        QVERIFY(store.write(key, u"한울2026!"_s));
        QVERIFY(store.write(other, u"x"_s));
        QCOMPARE(store.read(key), std::optional<QString>(u"한울2026!"_s));
        QVERIFY(store.write(key, u"바뀐 비밀번호"_s));
        QCOMPARE(store.read(key), std::optional<QString>(u"바뀐 비밀번호"_s));
        QVERIFY(store.remove(key));
        QCOMPARE(store.read(key), std::nullopt);
        QCOMPARE(store.read(other), std::optional<QString>(u"x"_s));
        QVERIFY(store.remove(key)); // nothing kept: still a success
        QVERIFY(store.remove(other));
        // Another service's entries are its own.
        KeychainCredentialStore elsewhere(service + u"-b"_s);
        QVERIFY(store.write(key, u"a"_s));
        QCOMPARE(elsewhere.read(key), std::nullopt);
        QVERIFY(store.remove(key));
    }
};

QTEST_MAIN(TestWindowsPlatform)
#include "tst_windows_platform.moc"
