/*
 * Turns the competition day's rows into inputs for the draw and the court planner, and writes the
 * resulting plan back. entrants feeds the draw, and days parses the saved day lines. divisions
 * builds one ScheduleDivision per division that has played matches and records which match row
 * each item came from. planAndSave reads the divisions, matches, courts, settings and event
 * minutes through CompetitionDay, runs CourtSchedule::plan, works out each division's order on its
 * court and saves each division with the lines from scheduleText. Division indexes in the plan are
 * positions in the list that divisions returns, not rows of the division list, so scheduleText and
 * planAndSave must both use that same list.
 */
#include "services/CompetitionDayPlan.h"

#include "core/UserError.h"
#include "services/CompetitionDay.h"

#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace CompetitionDayPlan {

QList<DrawEntrant> entrants(const RowSet& divisionEntries)
{
    QList<DrawEntrant> list;
    for (int r = 0; r < divisionEntries.rowCount(); ++r) {
        if (divisionEntries.integer(r, u"OUT_STATE"_s) != 0)
            continue;
        DrawEntrant e;
        e.entryId = divisionEntries.integer(r, u"ENTRY_ID"_s);
        e.centerId = int(divisionEntries.integer(r, u"CENTER_ID"_s));
        e.seed = int(divisionEntries.integer(r, u"SEED"_s));
        list.append(e);
    }
    std::sort(list.begin(), list.end(),
              [](const DrawEntrant& a, const DrawEntrant& b) { return a.entryId < b.entryId; });
    return list;
}

quint64 newRandomSeed()
{
    // Kept to 63 bits: the server stores it as decimal text and reads it back alike.
    return QRandomGenerator::system()->generate64() >> 1;
}

QList<CourtDay> days(const QString& text, QStringList* bad)
{
    // Hours may have one or two digits, while minutes always have two; captures 1 to 3 are the
    // date, the start and the end.
    static const QRegularExpression line(
        u"^(\\d{4}-\\d{2}-\\d{2})\\s+(\\d{1,2}:\\d{2})\\s+(\\d{1,2}:\\d{2})$"_s);
    QList<CourtDay> list;
    for (const QString& raw : text.split(u'\n')) {
        const QString trimmed = raw.trimmed();
        if (trimmed.isEmpty())
            continue;
        const QRegularExpressionMatch m = line.match(trimmed);
        const QDate date = m.hasMatch() ? QDate::fromString(m.captured(1), u"yyyy-MM-dd"_s) : QDate();
        // A one-digit hour is padded so that hh:mm accepts it, so 9:30 becomes 09:30. When the
        // line does not match, the captures are empty and the invalid date already rejects the
        // line.
        const QTime start = QTime::fromString(m.captured(2).rightJustified(5, u'0'), u"hh:mm"_s);
        const QTime end = QTime::fromString(m.captured(3).rightJustified(5, u'0'), u"hh:mm"_s);
        // A day that ends at or before its start, such as 18:00 17:00, is reported as bad rather
        // than kept, so every kept CourtDay ends after it starts.
        if (!date.isValid() || !start.isValid() || !end.isValid() || end <= start) {
            if (bad)
                bad->append(trimmed);
            continue;
        }
        // Start and end share the line's one date, so a day cannot run past midnight.
        list.append({QDateTime(date, start), QDateTime(date, end)});
    }
    return list;
}

QList<PlannedDivision> divisions(const RowSet& divisionList, const RowSet& matches,
                                 const RowSet& eventMinutes, const QList<qint64>& courtIds,
                                 const QHash<qint64, QPair<int, int>>& fixed)
{
    QHash<qint64, int> minutes;
    for (int r = 0; r < eventMinutes.rowCount(); ++r)
        minutes.insert(eventMinutes.integer(r, u"JONGMOK_ID"_s), int(eventMinutes.integer(r, u"MINUTES"_s)));
    // The match rows of each division, by round and index.
    QHash<qint64, QList<int>> rowsOf;
    for (int r = 0; r < matches.rowCount(); ++r)
        rowsOf[matches.integer(r, u"DIVISION_ID"_s)].append(r);
    QList<PlannedDivision> list;
    for (int d = 0; d < divisionList.rowCount(); ++d) {
        const qint64 id = divisionList.integer(d, u"ID"_s);
        QList<int> rows = rowsOf.value(id);
        // Rows sort by round, then BRONZE, then index. A round's bronze match therefore comes
        // after its other matches, and every match of round r-1 is already in itemOf before any
        // match of round r looks up its sources.
        std::sort(rows.begin(), rows.end(), [&](int a, int b) {
            const auto key = [&](int r) {
                return std::tuple(matches.integer(r, u"ROUND_NO"_s), matches.integer(r, u"BRONZE"_s),
                                  matches.integer(r, u"IDX"_s));
            };
            return key(a) < key(b);
        });
        PlannedDivision planned;
        planned.divisionId = id;
        planned.schedule.divisionId = id;
        // An event without saved minutes gets 3, and any value below 1 is raised to 1, so a saved
        // 0 plans as one minute per unit.
        planned.schedule.minutesPerUnit =
            std::max(1, minutes.value(divisionList.integer(d, u"JONGMOK_ID"_s), 3));
        // Each match's place among the items, by (round, index) for the sources.
        QHash<QPair<qint64, qint64>, int> itemOf;
        // FORMAT 2 is the cut-off format, whose rounds follow one another instead of linking
        // through TOP_SRC and BOTTOM_SRC.
        const bool cutOff = divisionList.integer(d, u"FORMAT"_s) == 2;
        for (int r : std::as_const(rows)) {
            // A bye is no schedule item, so a later match whose source is a bye finds nothing in
            // itemOf and waits only for its other source.
            if (matches.integer(r, u"BYE"_s) != 0)
                continue;
            const qint64 round = matches.integer(r, u"ROUND_NO"_s);
            const qint64 index = matches.integer(r, u"IDX"_s);
            const bool bronze = matches.integer(r, u"BRONZE"_s) != 0;
            ScheduleItem item;
            item.round = int(round);
            item.index = int(index);
            item.units = std::max<int>(1, int(matches.integer(r, u"UNITS"_s)));
            if (cutOff) {
                // A cut-off round waits only for the item registered as index 0 of the round
                // before it.
                if (round > 1 && itemOf.contains({round - 1, 0}))
                    item.after.append(itemOf.value({round - 1, 0}));
            } else if (round > 1) {
                // The winners (or, for the bronze match, the losers) of the round
                // before's matches TOP_SRC and BOTTOM_SRC; a bye is no match to wait for.
                for (const QString& source : {u"TOP_SRC"_s, u"BOTTOM_SRC"_s}) {
                    // TOP_SRC and BOTTOM_SRC are indexes within the previous round, which is why
                    // the lookup key is (round - 1, source).
                    const auto found = itemOf.constFind({round - 1, matches.integer(r, source)});
                    if (found != itemOf.constEnd())
                        item.after.append(*found);
                }
            }
            // Only non-bronze matches are registered. This also stops a bronze match with the same
            // round and index from replacing that match's entry in itemOf.
            if (!bronze)
                itemOf.insert({round, index}, int(planned.schedule.items.size()));
            planned.schedule.items.append(item);
            // matchRows grows together with items, so schedule item i is row matchRows[i] of the
            // match list, and scheduleText relies on this.
            planned.matchRows.append(r);
        }
        // A division with only byes, or with no drawn matches, is left out of the plan, so
        // planAndSave saves nothing for it.
        if (planned.schedule.items.isEmpty())
            continue;
        const auto fix = fixed.constFind(id);
        if (fix != fixed.constEnd()) {
            planned.schedule.court = fix->first;
            planned.schedule.order = fix->second;
        } else {
            const qint64 court = divisionList.integer(d, u"COURT_ID"_s);
            // A COURT_ID of 0, or one that is no longer among the saved courts (indexOf gives -1),
            // leaves the choice of court to the planner.
            planned.schedule.court = court ? int(courtIds.indexOf(court)) : -1;
            planned.schedule.order = int(divisionList.integer(d, u"COURT_ORDER"_s));
        }
        list.append(planned);
    }
    return list;
}

QString scheduleText(const PlannedDivision& division, int divisionIndex, const RowSet& matches,
                     const CourtPlan& plan)
{
    QStringList lines;
    for (const ScheduledItem& item : plan.items) {
        // Only this division's plan items are kept, in the plan's order (court, then sequence);
        // item.item indexes matchRows.
        if (item.division != divisionIndex)
            continue;
        const int r = division.matchRows.at(item.item);
        // For example, round 2, index 1, match number 17 and court sequence 5 give "2 1 17 5"
        // followed by the start date and time.
        lines << u"%1 %2 %3 %4 %5"_s.arg(matches.integer(r, u"ROUND_NO"_s))
                     .arg(matches.integer(r, u"IDX"_s))
                     .arg(item.number)
                     .arg(item.sequence)
                     .arg(item.start.toString(u"yyyy-MM-dd hh:mm"_s));
    }
    return lines.join(u'\n');
}

void planAndSave(const CompetitionDay& day, const QHash<qint64, QPair<int, int>>& fixed)
{
    const RowSet divisionList = day.divisions();
    const RowSet matches = day.matches();
    const RowSet courts = day.courts();
    QList<qint64> courtIds;
    for (int r = 0; r < courts.rowCount(); ++r)
        courtIds << courts.integer(r, u"ID"_s);
    if (courtIds.isEmpty())
        throw UserError(u"경기장을 먼저 적고 설정을 저장하세요."_s);
    const RowSet settings = day.settings();
    // DAYS is read only when a settings row exists. With no row the empty text gives no days and
    // the next check throws, so REST_MATCHES below is read only when a row is there.
    const QList<CourtDay> courtDays = days(settings.rowCount() ? settings.text(u"DAYS"_s) : QString());
    if (courtDays.isEmpty())
        throw UserError(u"경기일을 먼저 적고 설정을 저장하세요."_s);
    const QList<PlannedDivision> planned =
        divisions(divisionList, matches, day.eventMinutes(), courtIds, fixed);
    if (planned.isEmpty())
        throw UserError(u"추첨한 구분이 없습니다. 먼저 추첨하세요."_s);
    QList<ScheduleDivision> schedule;
    for (const auto& p : planned)
        schedule.append(p.schedule);
    ScheduleSettings scheduleSettings;
    scheduleSettings.courts = int(courtIds.size());
    scheduleSettings.days = courtDays;
    scheduleSettings.restItems = int(settings.integer(u"REST_MATCHES"_s));
    const CourtPlan plan = CourtSchedule::plan(schedule, scheduleSettings);
    // Each division's order on its court: by its first match there.
    QHash<int, int> firstSequence;
    // Sequences count from 0 on each court, so a division's smallest sequence is where it starts
    // playing on its court.
    for (const ScheduledItem& item : plan.items) {
        const auto found = firstSequence.constFind(item.division);
        if (found == firstSequence.constEnd() || item.sequence < *found)
            firstSequence.insert(item.division, item.sequence);
    }
    QMap<QPair<int, int>, int> byCourt; // (court, first sequence) -> division index
    for (int d = 0; d < planned.size(); ++d)
        byCourt.insert({plan.divisionCourt.at(d), firstSequence.value(d)}, d);
    QHash<int, int> orderOf;
    int lastCourt = -1, order = 0;
    // QMap walks its keys by court, then by first sequence, so orders restart at 1 on each court.
    // For example, divisions on court 0 starting at sequences 0, 4 and 9 get orders 1, 2 and 3.
    for (auto it = byCourt.constBegin(); it != byCourt.constEnd(); ++it) {
        order = it.key().first == lastCourt ? order + 1 : 1;
        lastCourt = it.key().first;
        orderOf.insert(it.value(), order);
    }
    for (int d = 0; d < planned.size(); ++d) {
        // The plan's court index is turned back into the court's ID. The order saved here becomes
        // COURT_ORDER, which later plans read back for divisions not given in fixed.
        day.saveSchedule(planned.at(d).divisionId, courtIds.at(plan.divisionCourt.at(d)), orderOf.value(d),
                         scheduleText(planned.at(d), d, matches, plan));
    }
}

} // namespace CompetitionDayPlan
