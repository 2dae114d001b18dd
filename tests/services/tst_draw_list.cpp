// The draw's list built from the console's rows: one row per athlete, members of
// pair and team entries expanded, the order of the draw (the catalogue's event,
// category and weight-class order, then center and name), birth date and sex from
// the resident number, the number itself only when asked; the CSV as written.
#include "services/DrawList.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Column order of every entry row in this file: each value list in sources() and csvAsWritten is
// positional, so a column added here needs a value added to each row.
const QStringList kEntryColumns{u"JONGMOK_ID"_s,    u"CATEGORY_ID"_s, u"A_WEIGHT"_s,     u"JONGMOK_NAME"_s,
                                u"CATEGORY_NAME"_s, u"CENTER_NAME"_s, u"SINGLE_GROUP"_s, u"A_NAME"_s,
                                u"A_JUMIN"_s,       u"A_YEAR"_s,      u"A_GUID"_s};

// The catalogue's order is not the names' order: 품새 before 겨루기, 플라이급 after 핀급.
DrawSources sources()
{
    // Five row sets, each built from column names and positional rows; events, categories and
    // weights map an ID to a name, and the draw follows the order in which they are listed.
    DrawSources s;
    // Listed 12, 11, 15, and the expected rows follow that order rather than ascending IDs: event
    // 12 comes first, then 11, then 15.
    s.events = RowSet({u"ID"_s, u"JONGMOK_NAME"_s},
                      {{12, u"품새 개인"_s}, {11, u"겨루기 개인"_s}, {15, u"품새 단체"_s}});
    // Within event 11 the expected rows put category 11 before 13, as listed here.
    s.categories = RowSet({u"ID"_s, u"K_NAME"_s}, {{23, u"초등부 3-4학년"_s},
                                                   {11, u"초등부 저학년 남자"_s},
                                                   {13, u"초등부 고학년 남자"_s},
                                                   {51, u"초등부"_s}});
    // Forms entries carry weight 0, which has no row here, so their weight cell comes out empty.
    s.weights = RowSet({u"ID"_s, u"W_NAME"_s}, {{1, u"핀급"_s}, {2, u"플라이급"_s}});
    // Team rows (SINGLE_GROUP 3) carry no resident number and year 0. The row with the five-digit
    // number keeps that number in its last cell but gets no birth date or sex.
    s.entries =
        RowSet(kEntryColumns, {
                                  {11, 13, 1, u"겨루기 개인"_s, u"초등부 고학년 남자"_s,
                                   u"용인제일태권도장"_s, 1, u"정우진"_s, u"1402113456789"_s, 5, u"g1"_s},
                                  {11, 11, 2, u"겨루기 개인"_s, u"초등부 저학년 남자"_s,
                                   u"수원한울태권도장"_s, 1, u"김도윤"_s, u"1503123012345"_s, 4, u"g2"_s},
                                  {11, 11, 1, u"겨루기 개인"_s, u"초등부 저학년 남자"_s,
                                   u"용인제일태권도장"_s, 1, u"이하준"_s, u"1507083123456"_s, 4, u"g3"_s},
                                  {11, 11, 1, u"겨루기 개인"_s, u"초등부 저학년 남자"_s,
                                   u"수원한울태권도장"_s, 1, u"최민준"_s, u"1509093123456"_s, 4, u"g4"_s},
                                  {15, 51, 0, u"품새 단체"_s, u"초등부"_s, u"수원한울태권도장"_s, 3,
                                   u"한울 품새팀"_s, QString(), 0, u"g5"_s},
                                  {15, 51, 0, u"품새 단체"_s, u"초등부"_s, u"용인제일태권도장"_s, 3,
                                   u"제일팀"_s, QString(), 0, u"g6"_s},
                                  {12, 23, 0, u"품새 개인"_s, u"초등부 3-4학년"_s, u"수원한울태권도장"_s, 1,
                                   u"박서아"_s, u"1611024234567"_s, 3, u"g7"_s},
                                  {12, 23, 0, u"품새 개인"_s, u"초등부 3-4학년"_s, u"수원한울태권도장"_s, 1,
                                   u"가온"_s, u"12345"_s, 3, u"g8"_s},
                              });
    // Members in no particular order; the team of g6 has none yet.
    s.members = RowSet({u"ATHLETE_GUID"_s, u"A_NAME"_s, u"A_JUMIN"_s, u"A_YEAR"_s, u"ATHLETE_ID"_s},
                       {{u"g5"_s, u"최지우"_s, u"1604154345678"_s, 3, 3},
                        {u"g5"_s, u"김도윤"_s, u"1503123012345"_s, 4, 1},
                        {u"g5"_s, u"이하준"_s, u"1507083123456"_s, 4, 2}});
    return s;
}

} // namespace

class TestAdminDrawList : public QObject
{
    Q_OBJECT

private slots:
    // Every row's cells with the resident number, joined by '|' so that a whole row compares as
    // one string. The columns are event, category, weight, center, team, name, birth date, sex,
    // year and number.
    void rowsInDrawOrder()
    {
        const DrawList list = DrawList::build(sources());
        QStringList rows;
        for (int r = 0; r < list.rows.size(); ++r)
            rows << list.cells(r, true).join(u'|');
        // Worked case: 1611024234567 gives 2016-11-02 from its first six digits and 여 from its
        // seventh digit, 4, while a seventh digit of 3 gives 남. Rows with the same event, category
        // and weight are ordered by center, then name. Team members come out sorted although they
        // are listed unsorted, and the team with no members yields one row with its team name in
        // the name cell.
        QCOMPARE(
            rows,
            (QStringList{
                u"품새 개인|초등부 3-4학년||수원한울태권도장||가온|||3|12345"_s,
                u"품새 개인|초등부 3-4학년||수원한울태권도장||박서아|2016-11-02|여|3|1611024234567"_s,
                u"겨루기 개인|초등부 저학년 남자|핀급|수원한울태권도장||최민준|2015-09-09|남|4|1509093123456"_s,
                u"겨루기 개인|초등부 저학년 남자|핀급|용인제일태권도장||이하준|2015-07-08|남|4|1507083123456"_s,
                u"겨루기 개인|초등부 저학년 남자|플라이급|수원한울태권도장||김도윤|2015-03-12|남|4|"
                "1503123012345"_s,
                u"겨루기 개인|초등부 고학년 남자|핀급|용인제일태권도장||정우진|2014-02-11|남|5|1402113456789"_s,
                u"품새 단체|초등부||수원한울태권도장|한울 품새팀|김도윤|2015-03-12|남|4|1503123012345"_s,
                u"품새 단체|초등부||수원한울태권도장|한울 품새팀|이하준|2015-07-08|남|4|1507083123456"_s,
                u"품새 단체|초등부||수원한울태권도장|한울 품새팀|최지우|2016-04-15|여|3|1604154345678"_s,
                u"품새 단체|초등부||용인제일태권도장|제일팀|제일팀|||0|"_s,
            }));
    }

    // The resident number's column only when asked for.
    void residentNumberOnlyWhenAsked()
    {
        const DrawList list = DrawList::build(sources());
        QCOMPARE(DrawList::header(false),
                 (QStringList{u"종목"_s, u"학년부"_s, u"체급"_s, u"도장"_s, u"팀명"_s, u"성명"_s,
                              u"생년월일"_s, u"성별"_s, u"학년"_s}));
        QCOMPARE(DrawList::header(true).last(), u"주민번호"_s);
        // kSchoolYearColumn has to index the year column of the header that has no resident number
        // column.
        QCOMPARE(DrawList::header(false).at(DrawList::kSchoolYearColumn), u"학년"_s);
        for (int r = 0; r < list.rows.size(); ++r) {
            QCOMPARE(list.cells(r, false).size(), DrawList::header(false).size());
            // The empty case is exempt because the cells already hold empty strings, such as the
            // weight of forms entries, so contains() would find an empty number.
            QVERIFY(!list.cells(r, false).contains(list.rows.at(r).residentNumber) ||
                    list.rows.at(r).residentNumber.isEmpty());
        }
        // csv() returns bytes, and the number may appear only in the export that asks for it.
        QVERIFY(!list.csv(false).contains("1503123012345"));
        QVERIFY(list.csv(true).contains("1503123012345"));
    }

    void csvAsWritten()
    {
        DrawSources s = sources();
        // A single entry whose center name holds a comma and quotes, with no members, so the
        // export has exactly one data row.
        s.entries =
            RowSet(kEntryColumns, {{12, 23, 0, u"품새 개인"_s, u"초등부 3-4학년"_s, u"한울, \"본관\""_s, 1,
                                    u"박서아"_s, u"1611024234567"_s, 3, u"g7"_s}});
        s.members = RowSet();
        const QByteArray csv = DrawList::build(s).csv(false);
        // The expected bytes are a three-byte prefix, then the header and one row, each ended by
        // CRLF and UTF-8 encoded. The field with the comma is wrapped in double quotes with each
        // inner quote doubled, and empty cells stay empty.
        QCOMPARE(
            csv,
            QByteArray("\xEF\xBB\xBF") +
                u"종목,학년부,체급,도장,팀명,성명,생년월일,성별,학년\r\n"
                "품새 개인,초등부 3-4학년,,\"한울, \"\"본관\"\"\",,박서아,2016-11-02,여,3\r\n"_s.toUtf8());
    }
};

// Runs the slots under a core application, without a GUI.
QTEST_GUILESS_MAIN(TestAdminDrawList)
#include "tst_draw_list.moc"
