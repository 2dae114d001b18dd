// What the windows read from a resident registration number and from the
// registration period: plain functions, checked as tables.
#include "core/Deadline.h"
#include "core/EntryDoubts.h"
#include "core/ResidentNumber.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Each pair of slots below is a Qt data-driven test: the _data slot adds columns and named rows,
// and QTest runs the slot of the same name once per row, reading that row with QFETCH.
class TestHints : public QObject
{
    Q_OBJECT

private slots:
    void residentNumbers_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<bool>("male");
        QTest::addColumn<bool>("foreigner");
        // The seventh digit carries century and sex, as these rows read: 1 and 2 give a man and a
        // woman of the 1900s, 3 and 4 the same for the 2000s, 5 a foreign man of the 1900s, 8 a
        // foreign woman of the 2000s, and 9 a man born in the 1800s.
        QTest::newRow("1900s man") << u"8501151234567"_s << true << QDate(1985, 1, 15) << true << false;
        QTest::newRow("1900s woman") << u"9912312234567"_s << true << QDate(1999, 12, 31) << false << false;
        QTest::newRow("2000s boy") << u"1503123012345"_s << true << QDate(2015, 3, 12) << true << false;
        QTest::newRow("2000s girl") << u"1611024234567"_s << true << QDate(2016, 11, 2) << false << false;
        QTest::newRow("with a dash") << u"160229-4234567"_s << true << QDate(2016, 2, 29) << false << false;
        QTest::newRow("foreign man, 1900s")
            << u"7005055123456"_s << true << QDate(1970, 5, 5) << true << true;
        QTest::newRow("foreign woman, 2000s")
            << u"1207078123456"_s << true << QDate(2012, 7, 7) << false << true;
        QTest::newRow("1800s") << u"9901019123456"_s << true << QDate(1899, 1, 1) << true << false;
        // 2015 is not a leap year, so 150229 is no date and the number is unreadable, while 160229
        // in the dash row passes because 2016 is a leap year.
        QTest::newRow("February 29 of a common year")
            << u"1502294123456"_s << false << QDate() << false << false;
        QTest::newRow("month 13") << u"1513013123456"_s << false << QDate() << false << false;
        // Only 13 ASCII digits are read, with a dash accepted after the sixth; 12 or 14 digits, a
        // letter, an empty string or full-width digits make the number unreadable.
        QTest::newRow("short") << u"150312301234"_s << false << QDate() << false << false;
        QTest::newRow("long") << u"15031230123456"_s << false << QDate() << false << false;
        QTest::newRow("letters") << u"15031230123a5"_s << false << QDate() << false << false;
        QTest::newRow("empty") << QString() << false << QDate() << false << false;
        QTest::newRow("full-width digits")
            << u"１５０３１２３０１２３４５"_s << false << QDate() << false << false;
    }
    void residentNumbers()
    {
        QFETCH(QString, number);
        QFETCH(bool, readable);
        QFETCH(QDate, birth);
        QFETCH(bool, male);
        QFETCH(bool, foreigner);
        // readResidentNumber returns an optional that is empty for every row marked unreadable,
        // and the remaining columns are checked only when it holds a value.
        const auto info = readResidentNumber(number);
        QCOMPARE(info.has_value(), readable);
        if (!readable) {
            // An unreadable number yields a hint with empty text rather than a partial one.
            QCOMPARE(residentNumberHint(number, QDate(2027, 1, 23)).text, QString());
            return;
        }
        QCOMPARE(info->birthDate, birth);
        QCOMPARE(info->male, male);
        QCOMPARE(info->foreigner, foreigner);
    }

    // What the screens and printouts show of a number.
    void masking_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("masked");
        // The result is six digits, a dash, the seventh digit, then one star per remaining digit:
        // 13 digits give six stars, 14 give seven. A dash in the input is not counted, seven
        // digits get no stars, and six or fewer come back unchanged.
        QTest::newRow("13 digits") << u"1503123012345"_s << u"150312-3******"_s;
        QTest::newRow("with a dash") << u"150312-3012345"_s << u"150312-3******"_s;
        QTest::newRow("seven digits") << u"1503123"_s << u"150312-3"_s;
        QTest::newRow("too short to mask") << u"150312"_s << u"150312"_s;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("fourteen digits") << u"15031230123456"_s << u"150312-3*******"_s;
    }
    void masking()
    {
        QFETCH(QString, number);
        QFETCH(QString, masked);
        QCOMPARE(maskResidentNumber(number), masked);
    }

    // Born in one calendar year, at school together from March seven years later.
    void schoolYears_data()
    {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QDate>("on");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("text");
        // Every row follows one count: the school year starts in the given date's year from March,
        // and in the year before in January and February. Year 1 starts in the birth year plus 7,
        // so on 2027-01-23 the count starts from 2026, and a child born in 2015 gets 2026 - 2022 +
        // 1 = 5.
        QTest::newRow("January child before March")
            << QDate(2015, 1, 1) << QDate(2027, 1, 23) << 5 << u"초5"_s;
        QTest::newRow("December child, same class")
            << QDate(2015, 12, 31) << QDate(2027, 1, 23) << 5 << u"초5"_s;
        QTest::newRow("moves up in March") << QDate(2015, 12, 31) << QDate(2027, 3, 1) << 6 << u"초6"_s;
        QTest::newRow("last day of February") << QDate(2015, 6, 1) << QDate(2027, 2, 28) << 5 << u"초5"_s;
        QTest::newRow("first March at school") << QDate(2020, 5, 5) << QDate(2027, 3, 2) << 1 << u"초1"_s;
        // Zero means before school: for a birth in 2020, year 1 begins in March 2027, so on
        // 2027-02-01 the count is 2026 - 2027 + 1 = 0.
        QTest::newRow("not yet at school") << QDate(2020, 5, 5) << QDate(2027, 2, 1) << 0 << u"취학 전"_s;
        // The number counts on past six: year 8 reads as 중2, 11 as 고2, and 35 falls past the last
        // school label.
        QTest::newRow("middle school") << QDate(2012, 4, 4) << QDate(2027, 1, 23) << 8 << u"중2"_s;
        QTest::newRow("high school") << QDate(2009, 9, 9) << QDate(2027, 1, 23) << 11 << u"고2"_s;
        QTest::newRow("after school")
            << QDate(1985, 1, 15) << QDate(2027, 1, 23) << 35 << u"고교 졸업 이후"_s;
    }
    void schoolYears()
    {
        QFETCH(QDate, birth);
        QFETCH(QDate, on);
        QFETCH(int, year);
        QFETCH(QString, text);
        // schoolYearOn gives the number and schoolYearText turns it into the label, so each row
        // checks both steps.
        QCOMPARE(schoolYearOn(birth, on), year);
        QCOMPARE(schoolYearText(year), text);
    }

    void hintsAgainstTheCategory_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("sex");
        QTest::addColumn<int>("division");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        // sex 1 accepts the boy and 2 the girl, and the row below accepts the girl with 0 for both
        // sex and division. The text is birth date, sex and school year, with any mismatches added
        // after " · " and joined by ", ".
        QTest::newRow("fits") << u"1503123012345"_s << 1 << 2 << u"2015-03-12 남자 초5"_s << true;
        QTest::newRow("mixed, all divisions")
            << u"1611024234567"_s << 0 << 0 << u"2016-11-02 여자 초4"_s << true;
        QTest::newRow("wrong sex") << u"1611024234567"_s << 1 << 2
                                   << u"2016-11-02 여자 초4 · 성별이 종목과 다릅니다"_s << false;
        QTest::newRow("wrong division")
            << u"1503123012345"_s << 1 << 3 << u"2015-03-12 남자 초5 · 학년부가 다릅니다"_s << false;
        QTest::newRow("both wrong") << u"1503123012345"_s << 2 << 4
                                    << u"2015-03-12 남자 초5 · 성별이 종목과 다릅니다, 학년부가 다릅니다"_s
                                    << false;
        // Division 5 accepts a man past high school, division 3 accepts 중2 but not 초5, division 2
        // accepts 초4 and 초5, and division 4 refuses 초5.
        QTest::newRow("adult in the university division")
            << u"8501151234567"_s << 1 << 5 << u"1985-01-15 남자 고교 졸업 이후"_s << true;
        // A foreign registration adds (외국인) straight after the sex.
        QTest::newRow("foreigner") << u"1207078123456"_s << 2 << 3 << u"2012-07-07 여자(외국인) 중2"_s
                                   << true;
    }
    void hintsAgainstTheCategory()
    {
        QFETCH(QString, number);
        QFETCH(int, sex);
        QFETCH(int, division);
        QFETCH(QString, text);
        QFETCH(bool, fits);
        // Every hint is computed for 2027-01-23, the date the school years in these rows are
        // counted from.
        const ResidentNumberHint hint = residentNumberHint(number, QDate(2027, 1, 23), sex, division);
        QCOMPARE(hint.text, text);
        QCOMPARE(hint.fits, fits);
    }

    // What a save asks about: a number that cannot be one, a category that does not
    // fit the athlete. Each row: the number, the school year given (0 none), the
    // category (text, name, sex, division) and the doubts expected.
    void entryDoubts_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("category"); // K_NAME
        QTest::addColumn<int>("sex");
        QTest::addColumn<int>("division");
        QTest::addColumn<QStringList>("doubts");
        // none is an empty QString, used both for no number and for no category name.
        const QString none;
        // Born 2015-03-12, a boy: 초5 on 2027-01-23 (the school year starts in March).
        const QString boy = u"1503123012345"_s;
        // QTEST compares the returned list whole, so doubts must come in the order the last row
        // shows: the number first, then the sex, then the school year.
        QTest::newRow("fits") << boy << 0 << u"5-6학년"_s << 1 << 2 << QStringList();
        QTest::newRow("fits, with the dash")
            << u"150312-3012345"_s << 0 << u"고학년"_s << 0 << 2 << QStringList();
        // This number's last digit raises no doubt, while 1503123012346 below does; the foreign
        // number in the next row is also accepted as written.
        QTest::newRow("issued after 2020-10: no check digit")
            << u"2101013123456"_s << 0 << none << 0 << 0 << QStringList();
        QTest::newRow("foreigner's check digit")
            << u"1503127012348"_s << 0 << none << 0 << 0 << QStringList();
        QTest::newRow("12 digits") << u"150312301234"_s << 0 << none << 0 << 0
                                   << QStringList{u"주민번호 150312301234: 13자리 숫자가 아닙니다"_s};
        QTest::newRow("a letter") << u"15031230123a5"_s << 0 << none << 0 << 0
                                  << QStringList{u"주민번호 15031230123a5: 13자리 숫자가 아닙니다"_s};
        QTest::newRow("wrong check digit")
            << u"1503123012346"_s << 0 << none << 0 << 0
            << QStringList{u"주민번호 1503123012346: 마지막 자리(검증번호)가 맞지 않습니다"_s};
        QTest::newRow("February 30th")
            << u"1502303012345"_s << 0 << none << 0 << 0
            << QStringList{u"주민번호 1502303012345: 생년월일 150230은(는) 없는 날짜입니다"_s};
        // readResidentNumber reads a 9 as a man of the 1800s, yet the entry check allows only 1 to
        // 8 here.
        QTest::newRow("sex digit 9")
            << u"1503129012345"_s << 0 << none << 0 << 0
            << QStringList{u"주민번호 1503129012345: 7번째 자리(성별)는 1부터 8까지여야 합니다"_s};
        QTest::newRow("girls' category") << boy << 0 << u"5-6학년"_s << 2 << 2
                                         << QStringList{u"학년부 시험부: 남자 선수는 성별이 맞지 않습니다"_s};
        QTest::newRow("outside the category's years")
            << boy << 0 << u"3-4학년"_s << 0 << 2
            << QStringList{u"학년부 시험부: 초5 선수는 학년이 맞지 않습니다"_s};
        // A category name without a year range checks only the sex: the boy fits 저학년 although he
        // is in year 5.
        QTest::newRow("저학년 gives no years") << boy << 0 << u"저학년"_s << 1 << 2 << QStringList();
        // A year given with the entry outranks the number: 3 fits 3-4학년 although the number makes
        // the boy 초5.
        QTest::newRow("the year given counts first") << boy << 3 << u"3-4학년"_s << 0 << 2 << QStringList();
        // With division 3 the range 1-2 counts middle-school years, so a 초5 fails on school level
        // rather than on year.
        QTest::newRow("middle school's years")
            << boy << 0 << u"1-2학년"_s << 0 << 3
            << QStringList{u"학년부 시험부: 초5 선수는 학교급이 맞지 않습니다"_s};
        // An empty number raises no number doubt, and the given year is checked alone: 초6 against
        // 1-2.
        QTest::newRow("no number, a year outside")
            << none << 6 << u"1-2학년"_s << 0 << 2
            << QStringList{u"학년부 시험부: 초6 선수는 학년이 맞지 않습니다"_s};
        // A wrong check digit does not stop the number being used: its seventh digit 4 still makes
        // a girl for the sex doubt, and its birth date still gives 초5.
        QTest::newRow("every doubt at once")
            << u"1503124012340"_s << 0 << u"3-4학년"_s << 1 << 2
            << QStringList{u"주민번호 1503124012340: 마지막 자리(검증번호)가 맞지 않습니다"_s,
                           u"학년부 시험부: 여자 선수는 성별이 맞지 않습니다"_s,
                           u"학년부 시험부: 초5 선수는 학년이 맞지 않습니다"_s};
    }
    void entryDoubts()
    {
        QFETCH(QString, number);
        QFETCH(int, year);
        QFETCH(QString, category);
        QFETCH(int, sex);
        QFETCH(int, division);
        // The first field is the label that follows 학년부 in each doubt; the second is the name the
        // year range is read from.
        const EntryDoubts::Category c{u"시험부"_s, category, sex, division};
        // QTEST fetches the "doubts" column itself and compares the returned list with it.
        QTEST(EntryDoubts::individualEntryDoubts(number, year, c, QDate(2027, 1, 23)), "doubts");
    }
    void doubtQuestion()
    {
        // A single doubt gives the list, a blank line, then the question.
        QCOMPARE(EntryDoubts::question({u"주민번호 1: 13자리 숫자가 아닙니다"_s}),
                 u"주민번호 1: 13자리 숫자가 아닙니다\n\n그래도 저장할까요?"_s);
        QStringList many;
        for (int i = 0; i < 12; ++i)
            many << QString::number(i);
        // With a limit of 10, twelve doubts show the first ten and then a line counting the other
        // 12 - 10 = 2.
        QCOMPARE(EntryDoubts::question(many, 10),
                 u"0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n… 그 밖에 2건\n\n그래도 저장할까요?"_s);
    }

    void deadlines_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("urgent");
        const QString period = u"접수기간 2026-12-01 ~ 2027-01-10 · "_s;
        // Before the period opens, the count runs to the first day: 2026-11-28 to 2026-12-01 is
        // D-3.
        QTest::newRow("not started") << QDate(2026, 11, 28) << period + u"접수 시작 D-3"_s << false;
        // From the first day on, the count runs to the last day: 30 days left in December plus 10
        // in January give D-40 on 2026-12-01.
        QTest::newRow("first day") << QDate(2026, 12, 1) << period + u"접수마감 D-40"_s << false;
        QTest::newRow("open") << QDate(2026, 12, 13) << period + u"접수마감 D-28"_s << false;
        QTest::newRow("three days before") << QDate(2027, 1, 7) << period + u"접수마감 D-3"_s << false;
        // Only D-2, D-1 and D-day are urgent; D-3 and a closed period are not.
        QTest::newRow("last three days") << QDate(2027, 1, 8) << period + u"접수마감 D-2"_s << true;
        QTest::newRow("day before") << QDate(2027, 1, 9) << period + u"접수마감 D-1"_s << true;
        QTest::newRow("last day") << QDate(2027, 1, 10) << period + u"접수마감 D-day"_s << true;
        QTest::newRow("past") << QDate(2027, 1, 11) << period + u"접수 마감됨"_s << false;
    }
    void deadlines()
    {
        QFETCH(QDate, today);
        QFETCH(QString, text);
        QFETCH(bool, urgent);
        const RegistrationDeadline deadline = registrationDeadline(u"2026-12-01"_s, u"2027-01-10"_s, today);
        QCOMPARE(deadline.text, text);
        QCOMPARE(deadline.urgent, urgent);
        // Without a start date there is no text, whatever the date.
        QCOMPARE(registrationDeadline(QString(), u"2027-01-10"_s, today).text, QString());
    }
};

QTEST_GUILESS_MAIN(TestHints)
#include "tst_hints.moc"
