// The platform layer's process ending on this system, on the test's own child
// processes only: copies of a probe program under a file name no other program
// has, started by the test from different folders.
#include "core/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// How a copy ended by the platform layer looks to its parent: SIGTERM on Linux; on
// Windows TerminateProcess with exit code 0 (the copies still wait for their input,
// so an end with code 0 is the layer's).
#ifdef Q_OS_WIN
constexpr QProcess::ExitStatus endedFromOutside = QProcess::NormalExit;
#else
constexpr QProcess::ExitStatus endedFromOutside = QProcess::CrashExit;
#endif

// Starts the probe copy at path in mode; null (with the test failed) when it did not start.
std::unique_ptr<QProcess> start(const QString& path, const QString& mode)
{
    auto p = std::make_unique<QProcess>();
    p->start(path, {mode});
    if (!p->waitForStarted()) {
        QTest::qFail("a probe copy did not start", __FILE__, __LINE__);
        return {};
    }
    if (mode == u"wait"_s && !(p->waitForReadyRead() && p->readLine().startsWith("ready"))) {
        QTest::qFail("a probe copy did not get ready", __FILE__, __LINE__);
        return {};
    }
    return p;
}

} // namespace

class TestPlatform : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dirs[3];
    QString m_name;      // the copies' file name
    QString m_copies[3]; // the same name in three folders
    QString m_other;     // the probe under another name

private slots:
    void initTestCase()
    {
        // Beside the test where the build gives the probe's file name only (Windows).
        const QString probe =
            QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(QUELVO_PLATFORM_PROBE));
        const QString suffix =
            QFileInfo(probe).suffix().isEmpty() ? QString() : u"."_s + QFileInfo(probe).suffix();
        const QString stem = u"qprobe-%1"_s.arg(QRandomGenerator::global()->generate());
        m_name = stem + suffix;
        for (int i = 0; i < 3; ++i) {
            QVERIFY(m_dirs[i].isValid());
            m_copies[i] = m_dirs[i].filePath(m_name);
            QVERIFY(QFile::copy(probe, m_copies[i]));
        }
        m_other = m_dirs[0].filePath(stem + u"-other"_s + suffix);
        QVERIFY(QFile::copy(probe, m_other));
    }

    void matchesName_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matches");
        QTest::newRow("file name of a path") << u"/opt/quelvo/Quelvo"_s << u"Quelvo"_s << true;
        QTest::newRow("in upper case") << u"/opt/quelvo/Quelvo.exe"_s << u"QUELVO.EXE"_s << true;
        QTest::newRow("the whole text") << u"Quelvo.exe"_s << u"quelvo.exe"_s << true;
        QTest::newRow("a longer name") << u"/opt/QuelvoX"_s << u"Quelvo"_s << false;
        QTest::newRow("the folder's name") << u"/opt/Quelvo/other"_s << u"Quelvo"_s << false;
        QTest::newRow("no executable") << QString() << u"Quelvo"_s << false;
        QTest::newRow("no name") << u"/opt/Quelvo"_s << QString() << false;
    }
    void matchesName()
    {
        QFETCH(QString, executable);
        QFETCH(QString, name);
        QFETCH(bool, matches);
        QCOMPARE(PlatformDetail::matchesName(executable, name), matches);
    }

    // Copies under the same file name from different folders are found and ended;
    // another name keeps running, and so does the caller.
    void endOtherCopies()
    {
        auto a = start(m_copies[0], u"wait"_s);
        auto b = start(m_copies[1], u"wait"_s);
        auto other = start(m_other, u"wait"_s);
        QVERIFY(a && b && other);
        QList<qint64> expected{a->processId(), b->processId()};
        std::sort(expected.begin(), expected.end());
        QList<qint64> found = PlatformDetail::otherCopies(m_name);
        std::sort(found.begin(), found.end());
        QCOMPARE(found, expected);

        QList<qint64> ended = PlatformDetail::endOtherCopies(m_name);
        std::sort(ended.begin(), ended.end());
        QCOMPARE(ended, expected);
        QVERIFY(a->waitForFinished());
        QVERIFY(b->waitForFinished());
        QCOMPARE(a->exitStatus(), endedFromOutside); // ended from outside
        QCOMPARE(other->state(), QProcess::Running);
        QCOMPARE(PlatformDetail::otherCopies(m_name), QList<qint64>());
        other->closeWriteChannel();
        QVERIFY(other->waitForFinished());
        QCOMPARE(other->exitCode(), 0);
    }

    // A copy that ends the copies of its own name ends the others first and itself
    // last, with exit code 0; the call does not return.
    void callerLast()
    {
        auto a = start(m_copies[0], u"wait"_s);
        auto b = start(m_copies[1], u"wait"_s);
        auto other = start(m_other, u"wait"_s);
        QVERIFY(a && b && other);
        auto caller = start(m_copies[2], u"end-copies"_s);
        QVERIFY(caller);
        QVERIFY(caller->waitForFinished());
        QCOMPARE(caller->exitStatus(), QProcess::NormalExit);
        QCOMPARE(caller->exitCode(), 0);
        QVERIFY(!caller->readAllStandardOutput().contains("returned"));
        QVERIFY(a->waitForFinished());
        QVERIFY(b->waitForFinished());
        QCOMPARE(a->exitStatus(), endedFromOutside);
        QCOMPARE(b->exitStatus(), endedFromOutside);
        QCOMPARE(other->state(), QProcess::Running);
        other->closeWriteChannel();
        QVERIFY(other->waitForFinished());
    }
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
