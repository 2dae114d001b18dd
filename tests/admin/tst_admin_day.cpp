// The console's competition-day page on the second demo association's closed
// competition (embedded engine), driven as the association would on the day before
// and of the competition: the divisions made, a weigh-in passed at the limit and one
// failed just over it, every division drawn with teammates kept apart, a redraw
// with and without its reason, publishing and the lock it puts on the draw, the
// courts' plan and a division moved to another court, and the files read back.
#include "AdminFixture.h"
#include "admin/AdminDayPage.h"
#include "support/Files.h"
#include "support/MessageRecorder.h"
#include "support/WidgetDriver.h"
#include "ui/BracketView.h"
#include "ui/DataGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

class TestAdminDay : public QObject
{
    Q_OBJECT

    std::unique_ptr<AdminFixture> f;
    AdminDayPage* page = nullptr;
    int competition = 0;

    DataGrid* grid(const char* name) const { return control<DataGrid>(page, name); }
    void click(const char* name) const
    {
        QPushButton* b = control<QPushButton>(page, name);
        QVERIFY2(b, name);
        b->click();
    }
    void openTab(int index) const { control<QTabWidget>(page, "dayTabs")->setCurrentIndex(index); }
    // A statement as the database owner; one that fails ends the test with its words.
    RowSet owner(const QString& sql, const Params& params = {})
    {
        try {
            return f->owner(sql, params);
        } catch (const DbError& e) {
            qFatal("%s: %s", qPrintable(sql), qPrintable(e.message()));
        }
    }
    qint64 ownerNumber(const QString& sql, const Params& params = {})
    {
        return RowSet::toInteger(owner(sql, params).value(0, 0));
    }

private slots:
    void init()
    {
        f = std::make_unique<AdminFixture>(u"seoul"_s);
        f->show();
        f->openPage(u"대진·계체"_s);
        page = control<AdminDayPage>(f->window.get(), "AdminDayPage");
        QVERIFY(page);
        competition = page->competitionId();
        QVERIFY(competition > 0);
        QCOMPARE(ownerNumber(u"select is_active from competitions where id = :c"_s, {{u"c"_s, competition}}),
                 1);
    }
    void cleanup()
    {
        page = nullptr;
        f.reset();
    }

    // The divisions of the closed competition: one per event, category and weight
    // class with entries, each with its count and centers; the single entry marked.
    void divisionsMade()
    {
        MessageRecorder messages;
        click("btnMakeDivisions");
        QCOMPARE(messages.texts(), QStringList());
        const RowSet& divisions = page->divisions();
        const RowSet expected =
            owner(u"select count(*) as n from (select distinct jongmok_id, category_id, a_weight "
                  "from applied_athlete_data where compet_id = :c)"_s,
                  {{u"c"_s, competition}});
        QCOMPARE(divisions.rowCount(), int(RowSet::toInteger(expected.value(0, 0))));
        QCOMPARE(divisions.rowCount(), 8);
        int entries = 0, solos = 0;
        for (int r = 0; r < divisions.rowCount(); ++r) {
            entries += int(divisions.integer(r, u"ENTRY_COUNT"_s));
            if (divisions.integer(r, u"ENTRY_COUNT"_s) == 1) {
                ++solos;
                QVERIFY(divisions.text(r, u"SOLO_TEXT"_s).startsWith(u"단독출전"_s));
            }
        }
        QCOMPARE(entries, int(ownerNumber(u"select count(*) from applied_athlete_data where compet_id = :c"_s,
                                          {{u"c"_s, competition}})));
        QCOMPARE(solos, 1);
        // Made again: nothing doubles.
        click("btnMakeDivisions");
        QCOMPARE(page->divisions().rowCount(), 8);
    }

    // The weigh-in: the class's upper limit passes to the hundredth, a hundredth
    // more fails, and the athlete who failed is left out of the draw.
    void weighInAtTheLimit()
    {
        MessageRecorder messages;
        click("btnMakeDivisions");
        openTab(1);
        DataGrid* weighIns = grid("gridWeighIn");
        QVERIFY(weighIns->rowCount() > 0);
        // Two athletes of one class with an upper limit ("-NNkg" or "NN-MMkg").
        const RowSet& rows = weighIns->rows();
        int first = -1, second = -1;
        QString limit;
        for (int r = 0; r < rows.rowCount() && second < 0; ++r) {
            const QString desc = rows.text(r, u"W_DESC"_s);
            if (desc.startsWith(u'+'))
                continue;
            if (first < 0) {
                first = r;
                limit = desc;
            } else if (desc == limit &&
                       rows.integer(r, u"DIVISION_ID"_s) == rows.integer(first, u"DIVISION_ID"_s)) {
                second = r;
            }
        }
        QVERIFY2(second >= 0, "no class with two athletes and an upper limit");
        const QString upTo = limit.section(u'-', -1).remove(u"kg"_s);
        const qint64 passing = rows.integer(first, u"ENTRY_ID"_s);
        const qint64 failing = rows.integer(second, u"ENTRY_ID"_s);
        const qint64 division = rows.integer(first, u"DIVISION_ID"_s);

        QVERIFY(weighIns->locate(u"ENTRY_ID"_s, passing));
        control<QLineEdit>(page, "edWeight")->setText(upTo + u".00"_s);
        click("btnWeighIn");
        QVERIFY(weighIns->locate(u"ENTRY_ID"_s, failing));
        control<QLineEdit>(page, "edWeight")->setText(upTo + u".01"_s);
        click("btnWeighIn");
        // A weight that is no weight: refused in words, nothing stored.
        control<QLineEdit>(page, "edWeight")->setText(u"31,5"_s);
        click("btnWeighIn");
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY(!messages.texts().constFirst().isEmpty());
        QCOMPARE(ownerNumber(u"select count(*) from day_weigh_in where entry_id = :e"_s, {{u"e"_s, failing}}),
                 1);

        QVERIFY(weighIns->locate(u"ENTRY_ID"_s, passing));
        QCOMPARE(weighIns->integer(u"OUT_STATE"_s), 0);
        QVERIFY(weighIns->text(u"FIRST"_s).contains(upTo + u".00"_s));
        QVERIFY(weighIns->locate(u"ENTRY_ID"_s, failing));
        QCOMPARE(weighIns->integer(u"OUT_STATE"_s), 1);

        // The draw leaves the failed athlete out.
        openTab(0);
        QVERIFY(page->focusDivision(division));
        control<QLineEdit>(page, "edRedrawReason")->clear();
        click("btnDraw");
        const RowSet slotRows = owner(
            u"select entry_id from day_slot where division_id = :d and entry_id > 0"_s, {{u"d"_s, division}});
        QList<qint64> drawn;
        for (int r = 0; r < slotRows.rowCount(); ++r)
            drawn << slotRows.integer(r, u"ENTRY_ID"_s);
        QVERIFY(drawn.contains(passing));
        QVERIFY(!drawn.contains(failing));
    }

    // Every division drawn: the brackets hold each entrant once, byes fill the
    // rest, and three athletes of one center in one division are in different
    // quarters (or halves, where the bracket has only two); a redraw needs its
    // reason and keeps the old draw; a published draw is locked.
    void drawRedrawAndPublish()
    {
        MessageRecorder messages;
        click("btnMakeDivisions");
        click("btnDrawAll");
        QCOMPARE(messages.texts().size(), 1); // "N개 구분을 추첨했습니다."
        const RowSet& divisions = page->divisions();
        qint64 three = 0;
        for (int r = 0; r < divisions.rowCount(); ++r) {
            const qint64 id = divisions.integer(r, u"ID"_s);
            const int count = int(divisions.integer(r, u"ENTRY_COUNT"_s));
            if (count < 2)
                continue;
            QCOMPARE(divisions.integer(r, u"STATE"_s), 1);
            QCOMPARE(ownerNumber(u"select count(*) from day_slot where division_id = :d and entry_id > 0"_s,
                                 {{u"d"_s, id}}),
                     count);
            // The center with the most entrants in the division, and their positions.
            const RowSet most = owner(
                u"select first 1 a.school_id, count(*) as n from day_slot s join applied_athlete_data a "
                "on a.id = s.entry_id where s.division_id = :d group by a.school_id order by 2 desc"_s,
                {{u"d"_s, id}});
            if (most.integer(0, u"N"_s) == 3 && divisions.integer(r, u"FORMAT"_s) == 1) {
                three = id;
                const RowSet positions = owner(
                    u"select s.\"POSITION\" from day_slot s join applied_athlete_data a on a.id = s.entry_id "
                    "where s.division_id = :d and a.school_id = :s"_s,
                    {{u"d"_s, id}, {u"s"_s, most.integer(0, u"SCHOOL_ID"_s)}});
                const int size = int(
                    ownerNumber(u"select count(*) from day_slot where division_id = :d"_s, {{u"d"_s, id}}));
                const int quarter = std::max(1, size / 4);
                QSet<int> quarters;
                for (int p = 0; p < positions.rowCount(); ++p)
                    quarters.insert(int(positions.integer(p, u"POSITION"_s)) / quarter);
                QCOMPARE(quarters.size(), 3);
            }
        }
        QVERIFY2(three, "the demo has no division with three athletes of one center");

        // A redraw without a reason is refused before anything is sent.
        messages.clear();
        QVERIFY(page->focusDivision(three));
        control<QLineEdit>(page, "edRedrawReason")->clear();
        click("btnDraw");
        QCOMPARE(messages.texts().size(), 1);
        QCOMPARE(ownerNumber(u"select count(*) from day_draw where division_id = :d"_s, {{u"d"_s, three}}),
                 1);
        control<QLineEdit>(page, "edRedrawReason")->setText(u"시드 누락"_s);
        click("btnDraw");
        QCOMPARE(messages.texts().size(), 1);
        QCOMPARE(ownerNumber(u"select count(*) from day_draw where division_id = :d"_s, {{u"d"_s, three}}),
                 2);
        QCOMPARE(
            owner(u"select reason from day_draw where division_id = :d order by id desc"_s, {{u"d"_s, three}})
                .value(0, 0)
                .toString(),
            u"시드 누락"_s);

        // Published: the bracket is shown, and a redraw is refused by the server.
        QVERIFY(page->focusDivision(three));
        click("btnPublish");
        QVERIFY(control<BracketView>(page, "bracketView")->hasSheet());
        QVERIFY(page->focusDivision(three));
        control<QLineEdit>(page, "edRedrawReason")->setText(u"다시"_s);
        const QString slotsBefore = owner(u"select list(entry_id, ',') from (select entry_id from day_slot "
                                          "where division_id = :d order by \"POSITION\")"_s,
                                          {{u"d"_s, three}})
                                        .value(0, 0)
                                        .toString();
        click("btnDraw");
        // The confirmation of publishing, then the server's refusal.
        QCOMPARE(messages.texts().size(), 3);
        QVERIFY2(messages.texts().last().contains(u"공개"_s), qPrintable(messages.texts().last()));
        QCOMPARE(owner(u"select list(entry_id, ',') from (select entry_id from day_slot "
                       "where division_id = :d order by \"POSITION\")"_s,
                       {{u"d"_s, three}})
                     .value(0, 0)
                     .toString(),
                 slotsBefore);
    }

    // The courts' plan: every played match gets a number, a court and a time, the
    // rounds of a division in order on one court; moving a division to the other
    // court plans the times again. The bracket sheets and the schedule as PDF hold
    // their text.
    void scheduleAndFiles()
    {
        MessageRecorder messages;
        click("btnMakeDivisions");
        click("btnDrawAll");
        messages.clear();
        openTab(2);
        control<QPlainTextEdit>(page, "edCourts")->setPlainText(u"1코트\n2코트"_s);
        control<QPlainTextEdit>(page, "edDays")
            ->setPlainText(u"2027-03-13 09:00 18:00\n2027-03-14 09:00 17:00"_s);
        click("btnSaveScheduleSettings");
        QCOMPARE(messages.texts(), QStringList());
        click("btnPlan");
        QCOMPARE(messages.texts(), QStringList());
        const RowSet matches =
            owner(u"select m.division_id, m.round_no, m.match_no, m.court_id, m.court_seq, m.est_start from "
                  u"day_match m "
                  "join day_division d on d.id = m.division_id where d.compet_id = :c and m.bye = 0 "
                  "order by m.match_no"_s,
                  {{u"c"_s, competition}});
        QVERIFY(matches.rowCount() > 0);
        QHash<qint64, qint64> courtOf;
        for (int r = 0; r < matches.rowCount(); ++r) {
            QCOMPARE(matches.integer(r, u"MATCH_NO"_s), r + 1);
            QVERIFY(!matches.text(r, u"EST_START"_s).isEmpty());
            const qint64 division = matches.integer(r, u"DIVISION_ID"_s);
            if (courtOf.contains(division))
                QCOMPARE(matches.integer(r, u"COURT_ID"_s), courtOf.value(division));
            courtOf.insert(division, matches.integer(r, u"COURT_ID"_s));
        }
        // The court's list shows its matches; the first one's division moves to the
        // other court.
        DataGrid* court = grid("gridCourt");
        QVERIFY(court->rowCount() > 0);
        court->focusRow(0);
        const qint64 moved = court->integer(u"DIVISION_ID"_s);
        const qint64 from = courtOf.value(moved);
        auto* moveTo = control<QComboBox>(page, "cbMoveTo");
        const RowSet courts = owner(u"select id from day_court where compet_id = :c order by order_idx"_s,
                                    {{u"c"_s, competition}});
        moveTo->setCurrentIndex(RowSet::toInteger(courts.value(0, 0)) == from ? 1 : 0);
        click("btnMoveCourt");
        QCOMPARE(messages.texts(), QStringList());
        QVERIFY(ownerNumber(u"select first 1 court_id from day_match where division_id = :d and bye = 0"_s,
                            {{u"d"_s, moved}}) != from);

        QTemporaryDir dir;
        const QString brackets = dir.filePath(u"대진표.pdf"_s);
        QVERIFY(page->saveBrackets(brackets, true));
        const QString text = pdfText(brackets);
        const RowSet someone =
            owner(u"select first 1 a.a_name, c.center_name from day_slot s join applied_athlete_data a on "
                  u"a.id = s.entry_id "
                  "join registed_center c on c.id = a.school_id join day_division d on d.id = s.division_id "
                  "where d.compet_id = :c"_s,
                  {{u"c"_s, competition}});
        QVERIFY2(text.contains(someone.value(0, 0).toString()), qPrintable(text.left(2000)));
        QVERIFY(text.contains(someone.value(0, 1).toString()));
        const QString schedule = dir.filePath(u"일정.pdf"_s);
        QVERIFY(page->saveSchedulePdf(schedule));
        QVERIFY(pdfText(schedule).contains(u"2코트"_s));
        const QString weighIn = dir.filePath(u"계체.csv"_s);
        QVERIFY(page->saveWeighInCsv(weighIn));
        QFile csv(weighIn);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QVERIFY(csv.readAll().startsWith("\xEF\xBB\xBF"));
        QVERIFY(page->saveWeighInPdf(dir.filePath(u"계체.pdf"_s), true));
        QCOMPARE(messages.texts(), QStringList());
    }
};

QTEST_MAIN(TestAdminDay)
#include "tst_admin_day.moc"
