// The court schedule without a database, checked from the plan itself: every played
// match once, numbered court by court; a division on one court, the association's
// court and order honoured, the others spread by playing time; rounds in order and
// an athlete's rest between two bouts; times running over the days.
#include "services/Bracket.h"
#include "services/CourtSchedule.h"

#include <QtTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A division of `entrants` drawn as the association would: its played matches (no
// byes) with the matches each waits for, as the server keeps them.
ScheduleDivision elimination(qint64 id, int entrants, int minutes, bool bronze = false)
{
    QList<DrawEntrant> field;
    for (int i = 0; i < entrants; ++i)
        field << DrawEntrant{i + 1, i % 5, 0};
    const BracketDraw draw = Bracket::drawElimination(field, quint64(id));
    const QList<BracketMatch> matches = Bracket::eliminationMatches(draw.size, draw.positions, bronze);
    ScheduleDivision division;
    division.divisionId = id;
    division.minutesPerUnit = minutes;
    QHash<std::pair<int, int>, int> itemOf; // (round, index) of a played match -> its item
    for (const BracketMatch& m : matches) {
        if (m.bye)
            continue;
        ScheduleItem item;
        item.round = m.round;
        item.index = m.index;
        const int from = m.round - 1;
        for (const int source : {m.top, m.bottom}) {
            if (from >= 1 && itemOf.contains({from, source}))
                item.after << itemOf.value({from, source});
        }
        itemOf.insert({m.round, m.index}, int(division.items.size()));
        division.items << item;
    }
    return division;
}

// A poomsae division in cut-off rounds: one item per round, its performers long.
ScheduleDivision cutOff(qint64 id, int entrants, int minutes)
{
    ScheduleDivision division;
    division.divisionId = id;
    division.minutesPerUnit = minutes;
    const QList<int> rounds = Bracket::cutOffRounds(entrants);
    for (int r = 0; r < rounds.size(); ++r) {
        ScheduleItem item;
        item.round = r + 1;
        item.units = rounds.at(r);
        if (r > 0)
            item.after << r - 1;
        division.items << item;
    }
    return division;
}

QDateTime at(const QString& text)
{
    return QDateTime::fromString(text, u"yyyy-MM-dd hh:mm"_s);
}

ScheduleSettings settings(int courts, int rest, const QList<CourtDay>& days = {})
{
    ScheduleSettings s;
    s.courts = courts;
    s.restItems = rest;
    s.days = days.isEmpty() ? QList<CourtDay>{{at(u"2025-05-10 09:00"_s), at(u"2025-05-10 23:00"_s)}} : days;
    return s;
}

QList<ScheduleDivision> mixedDivisions(int count)
{
    QList<ScheduleDivision> divisions;
    const int sizes[] = {2, 3, 5, 8, 12, 16, 4, 7, 32, 1, 6, 9};
    for (int d = 0; d < count; ++d) {
        if (d % 7 == 6)
            divisions << cutOff(100 + d, 10 + d % 13, 2);
        else
            divisions << elimination(100 + d, sizes[d % 12], 2 + d % 2, d % 3 == 0);
    }
    return divisions;
}

using Where = QHash<std::pair<int, int>, const ScheduledItem*>; // (division, item)

// Every item of every division exactly once, on its division's court, numbered 1..n
// court by court and in sequence; the sequence on each court runs 0.. without holes.
Where checkComplete(const QList<ScheduleDivision>& divisions, const CourtPlan& plan, int courts)
{
    Where where;
    int items = 0;
    for (const ScheduleDivision& d : divisions)
        items += int(d.items.size());
    [&] {
        QCOMPARE(plan.items.size(), items);
        QCOMPARE(plan.divisionCourt.size(), divisions.size());
        QList<int> sequence(courts, 0);
        int lastCourt = 0;
        for (int i = 0; i < plan.items.size(); ++i) {
            const ScheduledItem& s = plan.items.at(i);
            QCOMPARE(s.number, i + 1);
            QVERIFY(s.court >= lastCourt && s.court < courts);
            lastCourt = s.court;
            QCOMPARE(s.sequence, sequence[s.court]++);
            QCOMPARE(s.court, plan.divisionCourt.at(s.division));
            QVERIFY(s.item >= 0 && s.item < divisions.at(s.division).items.size());
            QVERIFY(!where.contains({s.division, s.item}));
            where.insert({s.division, s.item}, &s);
        }
    }();
    return where;
}

QDateTime endOf(const QList<ScheduleDivision>& divisions, const ScheduledItem& s)
{
    const ScheduleDivision& d = divisions.at(s.division);
    return s.start.addSecs(qint64(d.items.at(s.item).units) * d.minutesPerUnit * 60);
}

} // namespace

class TestCourtSchedule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rest between two bouts, in time: an item starts at least restItems match
    // lengths (of the court's shortest division) after the end of every item it
    // waits for; and no two items on a court overlap.
    void restBetweenBouts_data()
    {
        QTest::addColumn<int>("divisions");
        QTest::addColumn<int>("courts");
        QTest::addColumn<int>("rest");
        QTest::newRow("one division alone, idle turns") << 1 << 1 << 2;
        QTest::newRow("a few on one court") << 6 << 1 << 2;
        QTest::newRow("many on three courts") << 60 << 3 << 3;
        QTest::newRow("no rest") << 20 << 2 << 0;
        QTest::newRow("long rest") << 12 << 2 << 6;
    }
    void restBetweenBouts()
    {
        QFETCH(int, divisions);
        QFETCH(int, courts);
        QFETCH(int, rest);
        const QList<ScheduleDivision> list =
            divisions == 1 ? QList<ScheduleDivision>{elimination(1, 16, 2)} : mixedDivisions(divisions);
        const CourtPlan plan = CourtSchedule::plan(list, settings(courts, rest));
        const Where where = checkComplete(list, plan, courts);
        QVERIFY(!QTest::currentTestFailed());
        QList<int> shortest(courts, 1000);
        for (int d = 0; d < list.size(); ++d) {
            if (!list.at(d).items.isEmpty())
                shortest[plan.divisionCourt.at(d)] =
                    std::min(shortest[plan.divisionCourt.at(d)], list.at(d).minutesPerUnit);
        }
        for (int i = 0; i < plan.items.size(); ++i) {
            const ScheduledItem& s = plan.items.at(i);
            if (i > 0 && plan.items.at(i - 1).court == s.court)
                QVERIFY(endOf(list, plan.items.at(i - 1)) <= s.start);
            for (const int source : list.at(s.division).items.at(s.item).after) {
                const ScheduledItem* before = where.value({s.division, source});
                QVERIFY(before->sequence < s.sequence);
                const qint64 restSecs = endOf(list, *before).secsTo(s.start);
                QVERIFY2(restSecs >= qint64(rest) * shortest[s.court] * 60,
                         qPrintable(u"division %1: item %2 after %3, %4 s"_s.arg(s.division)
                                        .arg(s.item)
                                        .arg(source)
                                        .arg(restSecs)));
            }
        }
    }

    // Counted in matches: between an item and each it waits for at least `rest`
    // other items, where the court did not stand idle in between (idle turns count
    // as rest; they show as time between one item's end and the next one's start).
    void restInMatches()
    {
        const QList<ScheduleDivision> list = mixedDivisions(30);
        const CourtPlan plan = CourtSchedule::plan(list, settings(2, 2));
        const Where where = checkComplete(list, plan, 2);
        QVERIFY(!QTest::currentTestFailed());
        QList<int> idleBefore(plan.items.size(), 0); // idle stretches on the court before each item
        for (int i = 1; i < plan.items.size(); ++i) {
            const bool sameCourt = plan.items.at(i - 1).court == plan.items.at(i).court;
            const bool idle = sameCourt && endOf(list, plan.items.at(i - 1)) < plan.items.at(i).start;
            idleBefore[i] = (sameCourt ? idleBefore[i - 1] : 0) + (idle ? 1 : 0);
        }
        int checked = 0;
        for (int i = 0; i < plan.items.size(); ++i) {
            const ScheduledItem& s = plan.items.at(i);
            for (const int source : list.at(s.division).items.at(s.item).after) {
                const ScheduledItem* before = where.value({s.division, source});
                if (idleBefore[i] != idleBefore[before->number - 1])
                    continue;
                QVERIFY(s.sequence - before->sequence - 1 >= 2);
                ++checked;
            }
        }
        QVERIFY(checked > 100);
    }

    // Rounds in order within each division; the items of a round top to bottom.
    void roundsInOrder()
    {
        const QList<ScheduleDivision> list = mixedDivisions(40);
        const CourtPlan plan = CourtSchedule::plan(list, settings(4, 2));
        checkComplete(list, plan, 4);
        QVERIFY(!QTest::currentTestFailed());
        QHash<int, std::pair<int, int>> last; // per division, (round, index) of its latest item
        for (const ScheduledItem& s : plan.items) {
            const ScheduleItem& item = list.at(s.division).items.at(s.item);
            const std::pair<int, int> now{item.round, item.index};
            if (last.contains(s.division))
                QVERIFY(last.value(s.division) < now);
            last.insert(s.division, now);
        }
    }

    // The divisions the planner places, longest first onto the least busy court: no
    // court busier than another by more than the longest division.
    void courtsBalanced()
    {
        const QList<ScheduleDivision> list = mixedDivisions(80);
        const CourtPlan plan = CourtSchedule::plan(list, settings(8, 2));
        checkComplete(list, plan, 8);
        QVERIFY(!QTest::currentTestFailed());
        QList<qint64> load(8, 0);
        qint64 longest = 0;
        for (int d = 0; d < list.size(); ++d) {
            qint64 minutes = 0;
            for (const ScheduleItem& item : list.at(d).items)
                minutes += qint64(item.units) * list.at(d).minutesPerUnit;
            load[plan.divisionCourt.at(d)] += minutes;
            longest = std::max(longest, minutes);
        }
        const auto [low, high] = std::minmax_element(load.cbegin(), load.cend());
        QVERIFY2(*high - *low <= longest, qPrintable(u"%1 - %2 > %3"_s.arg(*high).arg(*low).arg(longest)));
    }

    // The association's court and order: the divisions it placed stay there (an
    // index past the courts counts as none), and on a court a division of lower order
    // starts before one of higher order; equal orders keep the order given.
    void fixedCourtsAndOrder()
    {
        QList<ScheduleDivision> list = mixedDivisions(24);
        list[0].court = 2;
        list[0].order = 5;
        list[3].court = 2;
        list[3].order = 1;
        list[4].court = 2;
        list[4].order = 1;
        list[11].court = 0;
        list[13].court = 7; // only 3 courts
        const CourtPlan plan = CourtSchedule::plan(list, settings(3, 2));
        checkComplete(list, plan, 3);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(plan.divisionCourt.at(0), 2);
        QCOMPARE(plan.divisionCourt.at(3), 2);
        QCOMPARE(plan.divisionCourt.at(4), 2);
        QCOMPARE(plan.divisionCourt.at(11), 0);
        QVERIFY(plan.divisionCourt.at(13) >= 0 && plan.divisionCourt.at(13) < 3);
        QHash<int, int> first; // division -> number of its first item
        for (const ScheduledItem& s : plan.items) {
            if (!first.contains(s.division))
                first.insert(s.division, s.number);
        }
        QVERIFY(first.value(3) < first.value(4));
        QVERIFY(first.value(4) < first.value(0));
        for (int d = 0; d < list.size(); ++d) {
            if (plan.divisionCourt.at(d) == 2 && d != 0 && first.contains(d) && list.at(d).order == 0)
                QVERIFY(first.value(d) < first.value(3));
        }
    }

    // Times from the first day's start; what would end after a day's end starts the
    // next day; past the last day the court goes on.
    void days()
    {
        const QList<CourtDay> days{{at(u"2025-05-10 09:00"_s), at(u"2025-05-10 10:00"_s)},
                                   {at(u"2025-05-11 09:30"_s), at(u"2025-05-11 10:00"_s)}};
        QList<ScheduleDivision> list;
        for (int d = 0; d < 8; ++d)
            list << elimination(d + 1, 8, 3); // 7 matches of 3 minutes each: 168 minutes
        const CourtPlan plan = CourtSchedule::plan(list, settings(1, 1, days));
        checkComplete(list, plan, 1);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(plan.items.first().start, days.at(0).start);
        int onFirst = 0, onSecond = 0, after = 0;
        for (int i = 0; i < plan.items.size(); ++i) {
            const ScheduledItem& s = plan.items.at(i);
            const QDateTime end = endOf(list, s);
            if (s.start.date() == days.at(0).start.date()) {
                QVERIFY(end <= days.at(0).end);
                ++onFirst;
            } else if (end <= days.at(1).end) {
                QVERIFY(s.start >= days.at(1).start);
                if (onSecond++ == 0)
                    QCOMPARE(s.start, days.at(1).start);
            } else {
                ++after; // the last day goes on
                QVERIFY(s.start >= days.at(1).start);
            }
        }
        QCOMPARE(onFirst, 20);  // 60 minutes of 3
        QCOMPARE(onSecond, 10); // 30 minutes of 3
        QCOMPARE(after, 56 - 30);
        // Without days there are no times.
        ScheduleSettings none = settings(1, 1);
        none.days.clear();
        const CourtPlan timeless = CourtSchedule::plan(list, none);
        QCOMPARE(timeless.items.size(), 56);
        QVERIFY(timeless.items.first().start.isNull());
    }

    // Divisions without a match (a single entrant, a gold without a match) get a
    // court but no item; an empty competition an empty plan.
    void divisionsWithoutMatches()
    {
        const QList<ScheduleDivision> list{elimination(1, 1, 2), elimination(2, 2, 2), ScheduleDivision{}};
        const CourtPlan plan = CourtSchedule::plan(list, settings(2, 2));
        checkComplete(list, plan, 2);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(plan.items.size(), 1);
        QCOMPARE(plan.items.first().division, 1);
        QCOMPARE(plan.items.first().number, 1);
        const CourtPlan empty = CourtSchedule::plan({}, settings(2, 2));
        QVERIFY(empty.items.isEmpty());
        QVERIFY(empty.divisionCourt.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCourtSchedule)
#include "tst_court_schedule.moc"
