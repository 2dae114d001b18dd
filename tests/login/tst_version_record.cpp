// The version record of a program file and the update check's version comparison.
#include "VersionRecord.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

// Data-driven tests of two free functions. GetFileVersionText reads the version record stored in a
// program file, and IsNewerVersion decides whether the server's version text beats the program's.
class TestVersionRecord : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a path with the text the reader must return. An empty QString stands for "no
    // record", the answer expected for a probe built without one, for a system program and for a
    // path that does not exist.
    void fileVersion_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("version");
        QTest::newRow("3.1.1.111") << QStringLiteral(QUELVO_PROBE_3_1_1_111) << QStringLiteral("3.1.1.111");
        QTest::newRow("3.1.0.7, not zero-filled")
            << QStringLiteral(QUELVO_PROBE_3_1_0_7) << QStringLiteral("3.1.0.7");
        QTest::newRow("the numbers' limits")
            << QStringLiteral(QUELVO_PROBE_65535_0_65535_0) << QStringLiteral("65535.0.65535.0");
        QTest::newRow("the program") << QStringLiteral(QUELVO_PROGRAM)
                                     << QStringLiteral(QUELVO_PROGRAM_VERSION);
        QTest::newRow("a program without a record") << QStringLiteral(QUELVO_PROBE_NONE) << QString();
        // An ordinary ELF program of the host is readable but has no record, so the reader must
        // answer empty instead of failing.
        QTest::newRow("a system program") << QStringLiteral("/bin/true") << QString();
        QTest::newRow("missing file") << QStringLiteral("/nonexistent/Quelvo") << QString();
    }
    void fileVersion()
    {
        QFETCH(QString, file);
        QFETCH(QString, version);
        QCOMPARE(GetFileVersionText(file), version);
    }

    // Files that are no ELF program, or a damaged one, have no record.
    void filesWithoutRecord_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Every damaged variant below starts from the same real probe, read whole into memory, so
        // each one differs from a readable program by a single change.
        QFile probe(QStringLiteral(QUELVO_PROBE_3_1_1_111));
        QVERIFY(probe.open(QIODevice::ReadOnly));
        const QByteArray program = probe.readAll();
        // A file longer than 4096 bytes makes sure that left(2048) really cuts it short.
        QVERIFY(program.size() > 4096);

        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("Version: 3.1.1.111\n[Login]\nLogin ID=x\n");
        // The literal is split after the escape because a hex escape takes every following hex
        // digit, and "E" would otherwise join "\x7f".
        QTest::newRow("magic only") << QByteArray("\x7f"
                                                  "ELF");
        QTest::newRow("truncated program") << program.left(2048);
        QByteArray noSections = program;
        // Offset 0x28 is where the 64-bit ELF header keeps e_shoff, so eight zero bytes say the
        // file has no section header table.
        std::memset(noSections.data() + 0x28, 0, 8); // e_shoff
        QTest::newRow("no section headers") << noSections;
        QByteArray badIndex = program;
        // Both bytes of e_shstrndx at 0x3E are overwritten, so the index of the section-name table
        // points past the end of the table.
        badIndex[0x3E] = char(0xFF); // e_shstrndx beyond the table
        badIndex[0x3F] = char(0xFE);
        QTest::newRow("bad name table index") << badIndex;
        QByteArray wrongMagic = program;
        // The record is found by this marker text. Overwriting its first byte leaves the program
        // intact but the record unrecognisable, and the check at > 0 makes sure the marker was
        // found at all.
        const qsizetype at = wrongMagic.indexOf("QVERSION");
        QVERIFY(at > 0);
        wrongMagic[at] = 'X';
        QTest::newRow("record without its magic") << wrongMagic;
    }
    void filesWithoutRecord()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Quelvo"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        QCOMPARE(GetFileVersionText(path), QString());
    }

    // A copy reads the same: the record is data in the file, not something the
    // running program answers.
    void copiedProgram()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString copy = dir.filePath(QStringLiteral("Quelvo"));
        // The copy lives at another path, so the version can only come from the copied bytes.
        QVERIFY(QFile::copy(QStringLiteral(QUELVO_PROBE_3_1_0_7), copy));
        QCOMPARE(GetFileVersionText(copy), QStringLiteral("3.1.0.7"));
    }

    void comparison_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("newer");
        QTest::newRow("higher last number")
            << QStringLiteral("3.1.1.112") << QStringLiteral("3.1.1.111") << true;
        QTest::newRow("equal") << QStringLiteral("3.1.1.111") << QStringLiteral("3.1.1.111") << false;
        QTest::newRow("lower") << QStringLiteral("3.1.1.110") << QStringLiteral("3.1.1.111") << false;
        QTest::newRow("by text: 99 after 111")
            << QStringLiteral("3.1.1.99") << QStringLiteral("3.1.1.111") << true;
        QTest::newRow("by text: 111 before 99")
            << QStringLiteral("3.1.1.111") << QStringLiteral("3.1.1.99") << false;
        QTest::newRow("by text: 10 before 9")
            << QStringLiteral("10.0.0.0") << QStringLiteral("9.0.0.0") << false;
        QTest::newRow("longer with the same start")
            << QStringLiteral("3.1.1.1110") << QStringLiteral("3.1.1.111") << true;
        QTest::newRow("shorter with the same start")
            << QStringLiteral("3.1.1.11") << QStringLiteral("3.1.1.111") << false;
        QTest::newRow("empty server version") << QString() << QStringLiteral("3.1.1.111") << false;
        QTest::newRow("both empty") << QString() << QString() << false;
        QTest::newRow("program without version") << QStringLiteral("0.0.0.0") << QString() << true;
        QTest::newRow("any text beats no version") << QStringLiteral(" ") << QString() << true;
        // Case is not folded: 'a' has code 0x61 and 'B' has 0x42, so "a" is newer than "B".
        QTest::newRow("case counts by code") << QStringLiteral("a") << QStringLiteral("B") << true;
    }
    void comparison()
    {
        QFETCH(QString, server);
        QFETCH(QString, program);
        QFETCH(bool, newer);
        // The server's version comes first and the program's second; swapping them flips the
        // answer of every row whose two texts differ.
        QCOMPARE(IsNewerVersion(server, program), newer);
    }
};

QTEST_GUILESS_MAIN(TestVersionRecord)
#include "tst_version_record.moc"
