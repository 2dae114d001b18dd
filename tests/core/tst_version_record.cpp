// The version record of a program file and the update check's version comparison.
#include "core/VersionRecord.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

using namespace Qt::StringLiterals;

class TestVersionRecord : public QObject
{
    Q_OBJECT

private slots:
    void fileVersion_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("version");
        // The QUELVO_PROBE_* names are paths to program files built with a known record; the test
        // reads them directly as files.
        QTest::newRow("3.1.1.111") << QString::fromUtf8(QUELVO_PROBE_3_1_1_111) << u"3.1.1.111"_s;
        // The fields come out as plain numbers, with no zero filling.
        QTest::newRow("3.1.0.7, not zero-filled") << QString::fromUtf8(QUELVO_PROBE_3_1_0_7) << u"3.1.0.7"_s;
        // 65535 is the largest value a 16-bit field holds.
        QTest::newRow("the numbers' limits")
            << QString::fromUtf8(QUELVO_PROBE_65535_0_65535_0) << u"65535.0.65535.0"_s;
        // The real program must report the version that the build states for it.
        QTest::newRow("the program") << QString::fromUtf8(QUELVO_PROGRAM)
                                     << QString::fromUtf8(QUELVO_PROGRAM_VERSION);
        QTest::newRow("a program without a record") << QString::fromUtf8(QUELVO_PROBE_NONE) << QString();
        QTest::newRow("a system program") << u"/bin/true"_s << QString();
        QTest::newRow("missing file") << u"/nonexistent/Quelvo"_s << QString();
    }
    void fileVersion()
    {
        QFETCH(QString, file);
        QFETCH(QString, version);
        // Every failure, from a missing file to a damaged one, gives an empty string and never an
        // error.
        QCOMPARE(GetFileVersionText(file), version);
    }

    // Files that are no ELF program, or a damaged one, have no record.
    void filesWithoutRecord_data()
    {
        QTest::addColumn<QByteArray>("content");
        QFile probe(QString::fromUtf8(QUELVO_PROBE_3_1_1_111));
        QVERIFY(probe.open(QIODevice::ReadOnly));
        const QByteArray program = probe.readAll();
        // Larger than 4096 bytes, so the 2048-byte prefix below is sure to be a cut program.
        QVERIFY(program.size() > 4096);

        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("Version: 3.1.1.111\n[Login]\nLogin ID=x\n");
        // The literal is split because "\x7fELF" would read the hex digit E as part of the escape.
        QTest::newRow("magic only") << QByteArray("\x7f"
                                                  "ELF");
        QTest::newRow("truncated program") << program.left(2048);
        QByteArray noSections = program;
        // Zeroing the eight-byte section header offset leaves the reader no section table in which
        // to look for the record.
        std::memset(noSections.data() + 0x28, 0, 8); // e_shoff
        QTest::newRow("no section headers") << noSections;
        QByteArray badIndex = program;
        // The two bytes make an index far past any section count, whichever byte order is used.
        badIndex[0x3E] = char(0xFF); // e_shstrndx beyond the table
        badIndex[0x3F] = char(0xFE);
        QTest::newRow("bad name table index") << badIndex;
        QByteArray wrongMagic = program;
        // The magic marks the record inside the file; changing its first byte must make the record
        // unreadable even though the rest of it stays.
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
        // The file is given the program's own name, so only its content differs between rows;
        // QTemporaryDir removes it when the slot ends.
        const QString path = dir.filePath(u"Quelvo"_s);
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
        const QString copy = dir.filePath(u"Quelvo"_s);
        QVERIFY(QFile::copy(QString::fromUtf8(QUELVO_PROBE_3_1_0_7), copy));
        QCOMPARE(GetFileVersionText(copy), u"3.1.0.7"_s);
    }

    // The comparison is by text, character by character, and not by number, as the rows below
    // show.
    void comparison_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("newer");
        QTest::newRow("higher last number") << u"3.1.1.112"_s << u"3.1.1.111"_s << true;
        QTest::newRow("equal") << u"3.1.1.111"_s << u"3.1.1.111"_s << false;
        QTest::newRow("lower") << u"3.1.1.110"_s << u"3.1.1.111"_s << false;
        // "99" sorts after "111" because '9' comes after '1', so the server counts as newer.
        QTest::newRow("by text: 99 after 111") << u"3.1.1.99"_s << u"3.1.1.111"_s << true;
        QTest::newRow("by text: 111 before 99") << u"3.1.1.111"_s << u"3.1.1.99"_s << false;
        // '1' comes before '9', so "10" counts as older than "9".
        QTest::newRow("by text: 10 before 9") << u"10.0.0.0"_s << u"9.0.0.0"_s << false;
        // With the same start, the longer text is the greater.
        QTest::newRow("longer with the same start") << u"3.1.1.1110"_s << u"3.1.1.111"_s << true;
        QTest::newRow("shorter with the same start") << u"3.1.1.11"_s << u"3.1.1.111"_s << false;
        // An empty server version is never newer.
        QTest::newRow("empty server version") << QString() << u"3.1.1.111"_s << false;
        QTest::newRow("both empty") << QString() << QString() << false;
        // A program without a version is older than any non-empty text, even a single blank.
        QTest::newRow("program without version") << u"0.0.0.0"_s << QString() << true;
        QTest::newRow("any text beats no version") << u" "_s << QString() << true;
        // 'a' has a higher code than 'B', so it counts as newer; case is not folded.
        QTest::newRow("case counts by code") << u"a"_s << u"B"_s << true;
    }
    void comparison()
    {
        QFETCH(QString, server);
        QFETCH(QString, program);
        QFETCH(bool, newer);
        QCOMPARE(IsNewerVersion(server, program), newer);
    }
};

QTEST_GUILESS_MAIN(TestVersionRecord)
#include "tst_version_record.moc"
