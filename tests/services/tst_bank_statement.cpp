// Reading a bank's CSV of deposits: the encodings, the column names and layouts of
// Korean banks' exports, amounts and dates as banks write them, and the refusals.
#include "services/BankStatement.h"

#include <QStringEncoder>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The byte forms a test file is written in. Q_DECLARE_METATYPE below lets QTest data columns carry
// it.
enum class Coding
{
    Utf8Bom,
    Utf8,
    Cp949,
    EucKr
};

// Builds a file's bytes from text. The BOM form puts the three UTF-8 BOM bytes before the text.
// The two Korean codings go through QStringEncoder and give an empty array when this Qt lacks the
// codec; the callers check for that and stop or skip.
QByteArray encoded(const QString& text, Coding coding)
{
    switch (coding) {
    case Coding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Coding::Utf8:
        return text.toUtf8();
    case Coding::Cp949:
    case Coding::EucKr: {
        QStringEncoder encoder(coding == Coding::Cp949 ? "windows-949" : "EUC-KR");
        return encoder.isValid() ? QByteArray(encoder(text)) : QByteArray();
    }
    }
    return {};
}

// "row depositor amount yyyy-MM-dd|dateText" per deposit, for comparing whole readings.
QStringList described(const QList<Deposit>& deposits)
{
    // Prints a date that could not be read as empty, e.g. "2 박준호 40000 |어제". row is the 1-based
    // line of the file, counting the header and any lines above it.
    QStringList out;
    for (const Deposit& d : deposits)
        out << u"%1 %2 %3 %4|%5"_s.arg(d.row)
                   .arg(d.depositor)
                   .arg(d.amount)
                   .arg(d.date.toString(u"yyyy-MM-dd"_s), d.dateText);
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Coding)

class TestBankStatement : public QObject
{
    Q_OBJECT

private slots:
    // The same statement in each encoding a Korean bank or spreadsheet writes. "똠"
    // is one of the syllables CP949 adds to EUC-KR.
    void encodings_data()
    {
        QTest::addColumn<Coding>("coding");
        QTest::addColumn<QString>("depositor");
        // The EUC-KR row uses 김민수 because 똠 cannot be written in EUC-KR.
        QTest::newRow("UTF-8 with BOM") << Coding::Utf8Bom << u"똠방각하"_s;
        QTest::newRow("UTF-8 without BOM") << Coding::Utf8 << u"똠방각하"_s;
        QTest::newRow("CP949") << Coding::Cp949 << u"똠방각하"_s;
        QTest::newRow("EUC-KR") << Coding::EucKr << u"김민수"_s;
    }
    void encodings()
    {
        QFETCH(Coding, coding);
        QFETCH(QString, depositor);
        // CRLF line ends and a quoted amount with a thousands separator, as a bank's export writes
        // them.
        const QString text = u"거래일시,입금자명,입금액\r\n2027-01-05 10:12:00,수원한울,\"60,000\"\r\n"
                             "2027-01-06 09:00:00,%1,30000\r\n"_s.arg(depositor);
        const QByteArray bytes = encoded(text, coding);
        QVERIFY(!bytes.isEmpty());
        // decode must give back the exact text: the BOM is dropped and the CRLFs stay.
        QCOMPARE(BankStatement::decode(bytes), text);
        // The date is read from the date-time cell, and dateText keeps the whole cell.
        QCOMPARE(described(BankStatement::read(bytes)),
                 (QStringList{u"2 수원한울 60000 2027-01-05|2027-01-05 10:12:00"_s,
                              u"3 %1 30000 2027-01-06|2027-01-06 09:00:00"_s.arg(depositor)}));
    }

    // Layouts of the usual exports: which column each kind comes from, lines above
    // the header, withdrawals passed over.
    void layouts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("deposits");
        // The row with an empty 입금액 and a 출금액 is a withdrawal and is passed over. The remaining
        // deposit is still row 2.
        QTest::newRow("입금자명, 거래일시, 입금액")
            << u"거래일시,입금자명,입금액,출금액,잔액\n2027.01.05 14:23,김민수,\"130,000\",,\"1,130,000\"\n"
               "2027.01.05 15:00,관리비,,\"50,000\",\"1,080,000\"\n"_s
            << QStringList{u"2 김민수 130000 2027-01-05|2027.01.05 14:23"_s};
        QTest::newRow("적요, 날짜, 금액 with a title and an account line above")
            << u"거래내역조회\n계좌번호,351-1234-5678-93\n날짜,적요,금액,잔액\n20270107,이서연제일,90000,0\n"_s
            << QStringList{u"4 이서연제일 90000 2027-01-07|20270107"_s};
        // When both 적요 and 기재내용 are present, 기재내용 gives the depositor. The card line has 0 in
        // 맡기신금액 and is not read as a deposit.
        QTest::newRow("기재내용 wins over 적요, 맡기신금액 over 찾으신금액")
            << u"거래일자,적요,기재내용,찾으신금액,맡기신금액\n2027/1/8,타행이체,성남청룡,0,\"40,000원\"\n"
               "2027/1/8,카드대금,카드,\"12,000\",0\n"_s
            << QStringList{u"2 성남청룡 40000 2027-01-08|2027/1/8"_s};
        // With a single 금액 column, the 구분 value 출금 marks a withdrawal, which is skipped.
        QTest::newRow("a type column says which lines are withdrawals")
            << u"거래일시,구분,입금자명,금액\n2027-01-09,입금,한울,\"60,000\"\n2027-01-09,출금,한울,\"5,000\"\n"_s
            << QStringList{u"2 한울 60000 2027-01-09|2027-01-09"_s};
        // Header names match despite blanks and the "(원)" unit. A quoted comma stays inside the
        // field, and the ₩ sign is dropped from the amount.
        QTest::newRow("header names with blanks and a unit, quoted and with a comma inside")
            << u"\"거래 일시\",\"입금액(원)\",\"입금자 명\"\n\"2027-01-10\",\"₩1,250,000\",\"김, 민수\"\n"_s
            << QStringList{u"2 김, 민수 1250000 2027-01-10|2027-01-10"_s};
        // Tabs are taken as the separator when the header uses them.
        QTest::newRow("tab-separated")
            << u"거래일시\t입금자명\t입금액\n2027-01-11 08:00\t용인제일\t30,000.00\n"_s
            << QStringList{u"2 용인제일 30000 2027-01-11|2027-01-11 08:00"_s};
        // A date that cannot be read does not drop the row: date is null and dateText keeps the
        // cell.
        QTest::newRow("a date the bank writes otherwise is kept as text")
            << u"거래일시,입금자명,입금액\n어제,박준호,40000\n"_s << QStringList{u"2 박준호 40000 |어제"_s};
        // Blank lines are skipped around the header; a header with no rows under it gives no
        // deposits.
        QTest::newRow("blank lines and a header only")
            << u"\n\n거래일시,입금자명,입금액\n\n"_s << QStringList();
    }
    void layouts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, deposits);
        QCOMPARE(described(BankStatement::read(text.toUtf8())), deposits);
    }

    void amounts_data()
    {
        QTest::addColumn<QString>("text");
        // readAmount returns no value for an unreadable amount, and value_or(-1) below turns that
        // into -1.
        QTest::addColumn<qint64>("amount"); // -1: unreadable
        QTest::newRow("plain") << u"30000"_s << qint64(30000);
        QTest::newRow("thousands separators") << u"1,250,000"_s << qint64(1250000);
        QTest::newRow("won after") << u"60,000원"_s << qint64(60000);
        QTest::newRow("won sign and blank") << u"₩ 60,000"_s << qint64(60000);
        QTest::newRow("full-width won sign") << u"￦60,000"_s << qint64(60000);
        QTest::newRow("zero cents") << u"30,000.00"_s << qint64(30000);
        // Empty text reads as 0, not as unreadable.
        QTest::newRow("empty") << QString() << qint64(0);
        // Only whole, non-negative amounts in ASCII digits are read. Nonzero cents, a minus sign,
        // words and full-width digits give no value.
        QTest::newRow("cents") << u"30,000.50"_s << qint64(-1);
        QTest::newRow("negative") << u"-30,000"_s << qint64(-1);
        QTest::newRow("words") << u"삼만원"_s << qint64(-1);
        QTest::newRow("full-width digits") << u"３００００"_s << qint64(-1);
    }
    void amounts()
    {
        QFETCH(QString, text);
        QFETCH(qint64, amount);
        const std::optional<qint64> read = BankStatement::readAmount(text);
        QCOMPARE(read.value_or(-1), amount);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        // The time after the date is ignored. One-digit months and days, eight compact digits and
        // the Korean 년/월/일 form are all read.
        QTest::newRow("dashes with time") << u"2027-01-05 14:23:11"_s << QDate(2027, 1, 5);
        QTest::newRow("dots") << u"2027.01.05"_s << QDate(2027, 1, 5);
        QTest::newRow("slashes, one digit") << u"2027/1/5"_s << QDate(2027, 1, 5);
        QTest::newRow("compact") << u"20270105"_s << QDate(2027, 1, 5);
        QTest::newRow("Korean") << u"2027년 1월 5일"_s << QDate(2027, 1, 5);
        // A date that does not exist on the calendar, a ninth digit, or words give a null QDate.
        QTest::newRow("no such day") << u"2027-02-30"_s << QDate();
        QTest::newRow("too many digits") << u"202701051"_s << QDate();
        QTest::newRow("words") << u"어제"_s << QDate();
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(BankStatement::readDate(text), date);
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // A file with no lines other than blank ones is refused with the same message as an empty
        // one.
        QTest::newRow("empty") << QByteArray() << u"입금 내역 파일이 비어 있습니다."_s;
        QTest::newRow("blank lines") << QByteArray("\r\n\r\n") << u"입금 내역 파일이 비어 있습니다."_s;
        QTest::newRow("no amount column") << u"거래일시,입금자명,출금액\n2027-01-05,한울,1000\n"_s.toUtf8()
                                          << u"입금 내역에서 입금자명, 거래일시, 입금액 열을 찾을 수 "
                                             u"없습니다. 이 열 이름이 있는 은행의 CSV 파일을 "
                                             "고르세요."_s;
        // One unreadable amount refuses the whole file rather than skipping its row. The message
        // names the file's 3rd line, counting the header.
        QTest::newRow("unreadable amount")
            << u"거래일시,입금자명,입금액\n2027-01-05,한울,30000\n2027-01-05,제일,3만원\n"_s.toUtf8()
            << u"입금 내역 3번째 줄의 입금액 \"3만원\"을(를) 읽을 수 없습니다."_s;
    }
    void refusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // got stays empty when read throws nothing, so a missing refusal fails the comparison.
        QString got;
        try {
            BankStatement::read(bytes);
        } catch (const BankStatementError& e) {
            got = e.message();
        }
        QCOMPARE(got, message);
    }

    // A file cut anywhere (a download broken off, in the middle of a double-byte
    // syllable, a quoted field or a row) is read up to where it holds or refused
    // in a sentence; never more deposits than the whole file holds.
    void truncatedFiles_data()
    {
        QTest::addColumn<Coding>("coding");
        QTest::newRow("CP949") << Coding::Cp949;
        QTest::newRow("UTF-8 with BOM") << Coding::Utf8Bom;
    }
    void truncatedFiles()
    {
        QFETCH(Coding, coding);
        const QByteArray whole =
            encoded(u"거래일시,적요,입금자명,입금액,잔액\r\n"
                    u"2027-01-05 10:12:00,타행이체,\"수원한울, 김민수\",\"65,000\",\"1,065,000\"\r\n"
                    u"2027-01-06 09:00:00,인터넷,똠방각하,30000,1095000\r\n"
                    u"2027.01.07,ATM,용인제일태권도장,\"120,000\",1215000\r\n"_s,
                    coding);
        // An empty result means the CP949 codec is missing, which only the CP949 row can hit.
        if (whole.isEmpty())
            QSKIP("this system's Qt has no CP949 codec");
        // The whole file gives 3 deposits; this count bounds what any cut may return.
        QCOMPARE(BankStatement::read(whole).size(), 3);
        int refused = 0;
        // Tries every prefix from 0 to size-1 bytes, so cuts fall inside multi-byte characters,
        // quoted fields and rows. Each prefix either yields at most 3 deposits, none negative, or
        // is refused with a non-empty message.
        for (qsizetype cut = 0; cut < whole.size(); ++cut) {
            try {
                const QList<Deposit> read = BankStatement::read(whole.left(cut));
                QVERIFY2(read.size() <= 3, qPrintable(u"cut at %1"_s.arg(cut)));
                for (const Deposit& d : read)
                    QVERIFY(d.amount >= 0);
            } catch (const BankStatementError& e) {
                QVERIFY(!e.message().isEmpty());
                ++refused;
            }
        }
        // Cut 0 is an empty file, so at least that cut is refused.
        QVERIFY(refused > 0); // at least the cuts inside the header are refused
    }

    // A statement far larger than a season's (100,000 deposits, one depositor's name
    // of a megabyte): every row read, in order.
    void oversizedFile()
    {
        // A BOM and the header, then rows built directly as UTF-8 bytes.
        QByteArray bytes = "\xEF\xBB\xBF" + u"거래일시,입금자명,입금액\n"_s.toUtf8();
        // Row i has depositor "도장i" and amount i*10, so the last generated row is "도장100000" for
        // 1,000,000.
        constexpr int kRows = 100000;
        for (int i = 1; i <= kRows; ++i)
            bytes += u"2027-01-05,도장%1,%2\n"_s.arg(i).arg(i * 10).toUtf8();
        // 1 << 20 gives 1,048,576 syllables in the last depositor's name.
        const QString longName(1 << 20, u'김');
        bytes += (u"2027-01-06,"_s + longName + u",5000\n"_s).toUtf8();
        const QList<Deposit> read = BankStatement::read(bytes);
        // The 100,000 generated rows plus the one long-name row.
        QCOMPARE(read.size(), kRows + 1);
        // Index kRows-1 is the last generated row, which checks that the order is kept.
        QCOMPARE(read.at(kRows - 1).depositor, u"도장%1"_s.arg(kRows));
        QCOMPARE(read.at(kRows - 1).amount, qint64(kRows) * 10);
        QCOMPARE(read.last().depositor.size(), longName.size());
        QCOMPARE(read.last().amount, qint64(5000));
    }
};

QTEST_GUILESS_MAIN(TestBankStatement)
#include "tst_bank_statement.moc"
