/*
 * Builds the competition day's standings from the server's rows. read collects every list that
 * build needs, through CompetitionDay, the association catalog and the competition connection.
 * build groups results, score sheets and rules by division, runs Standings on each published
 * division, and feeds the placed results into the medal table and the team ranking. pointRulesOf
 * and pointRulesText convert the team point rules between ADM_DAY_POINTS rows and the text that
 * savePointRules takes. build works only on the sources it is given, so read must run first.
 */
#include "services/DayStandings.h"

#include "db/Connection.h"
#include "services/AssociationCatalog.h"
#include "services/AssociationSession.h"
#include "services/CompetitionDay.h"

#include <QMap>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The judges' scores as the list gives them ("7.65 8.10 9.00") in hundredths; a
// score that cannot be read counts as out of range, so the sheet is reported.
QList<int> scoresOf(const QString& text)
{
    QList<int> scores;
    for (const QString& score : text.split(u' ', Qt::SkipEmptyParts))
        scores << Placings::scoreOf(score).value_or(-1);
    return scores;
}

PoomsaeTie tieOf(qint64 rule)
{
    // Rule 1 is the highest score and 2 is shared; 0 and any other value fall back to the total of
    // all scores.
    return rule == 1 ? PoomsaeTie::HighestScore : rule == 2 ? PoomsaeTie::Shared : PoomsaeTie::AllScores;
}

} // namespace

TeamPointRules DayStandings::pointRulesOf(const RowSet& rows)
{
    // With no rows the rules are 3, 2 and 1 points for gold, silver and bronze, and medals break
    // ties.
    TeamPointRules rules{{3, 2, 1}, {}, true};
    for (int r = 0; r < rows.rowCount(); ++r) {
        const MedalPoints points{int(rows.integer(r, u"GOLD"_s)), int(rows.integer(r, u"SILVER"_s)),
                                 int(rows.integer(r, u"BRONZE"_s))};
        const int kind = int(rows.integer(r, u"EVENT_KIND"_s));
        // Kind 0 sets the points for every kind that has no row of its own.
        if (kind == 0)
            rules.points = points;
        else
            rules.byEventKind.insert(kind, points);
        // Every row carries the flag, and the last row read decides it.
        rules.medalsBreakTies = rows.integer(r, u"MEDALS_BREAK_TIES"_s) != 0;
    }
    return rules;
}

QString DayStandings::pointRulesText(const TeamPointRules& rules)
{
    const auto line = [](int kind, const MedalPoints& p) {
        return u"%1 %2 %3 %4"_s.arg(kind).arg(p.gold).arg(p.silver).arg(p.bronze);
    };
    // Kind 0 always comes first, even when no other kind is listed, and the other kinds follow in
    // ascending order. The default rules give the single line "0 3 2 1".
    QStringList lines{line(0, rules.points)};
    QList<int> kinds = rules.byEventKind.keys();
    std::sort(kinds.begin(), kinds.end());
    for (const int kind : std::as_const(kinds))
        lines << line(kind, rules.byEventKind.value(kind));
    return lines.join(u'\n');
}

DayStandings DayStandings::build(const DayStandingsSources& s)
{
    DayStandings day;
    day.divisionList = s.divisions;
    QHash<qint64, int> kindOfEvent;
    for (int r = 0; r < s.events.rowCount(); ++r) {
        // Each event maps to its kind (the JONGMOK column), and eventKinds collects each kind
        // once; it is sorted below.
        const int kind = int(s.events.integer(r, u"JONGMOK"_s));
        kindOfEvent.insert(s.events.integer(r, u"ID"_s), kind);
        if (!day.eventKinds.contains(kind))
            day.eventKinds << kind;
    }
    std::sort(day.eventKinds.begin(), day.eventKinds.end());
    for (int r = 0; r < s.kindNames.rowCount(); ++r)
        day.kindNames.insert(int(s.kindNames.integer(r, u"ID"_s)), s.kindNames.text(r, u"JONGMOK_NAME"_s));
    day.points = pointRulesOf(s.pointRules);

    // The rows of every division, by division.
    QHash<qint64, QMap<int, int>> unitsByRound;
    for (int r = 0; r < s.matches.rowCount(); ++r) {
        // A QMap keyed by round makes values() return the units in round order; a second row for
        // the same round replaces the first.
        unitsByRound[s.matches.integer(r, u"DIVISION_ID"_s)].insert(int(s.matches.integer(r, u"ROUND_NO"_s)),
                                                                    int(s.matches.integer(r, u"UNITS"_s)));
    }
    QHash<qint64, QList<MatchResult>> results;
    QSet<qint64> closed;
    for (int r = 0; r < s.results.rowCount(); ++r) {
        const qint64 division = s.results.integer(r, u"DIVISION_ID"_s);
        // A division counts as closed once any of its result rows is closed, whether or not that
        // row has a winner.
        if (s.results.integer(r, u"CLOSED"_s))
            closed.insert(division);
        // A match without a winner yet gives no result.
        if (s.results.integer(r, u"WINNER_ENTRY"_s) == 0)
            continue;
        results[division] << MatchResult{int(s.results.integer(r, u"ROUND_NO"_s)),
                                         int(s.results.integer(r, u"IDX"_s)),
                                         s.results.integer(r, u"WINNER_ENTRY"_s),
                                         s.results.text(r, u"METHOD_NAME"_s), s.results.text(r, u"SCORE"_s)};
    }
    QHash<qint64, QHash<int, QList<ScoreSheet>>> sheets;
    for (int r = 0; r < s.poomsaeScores.rowCount(); ++r) {
        const qint64 division = s.poomsaeScores.integer(r, u"DIVISION_ID"_s);
        // A closed score sheet marks its division closed in the same way.
        if (s.poomsaeScores.integer(r, u"CLOSED"_s))
            closed.insert(division);
        sheets[division][int(s.poomsaeScores.integer(r, u"ROUND_NO"_s))] << ScoreSheet{
            s.poomsaeScores.integer(r, u"ENTRY_ID"_s), scoresOf(s.poomsaeScores.text(r, u"SCORES"_s))};
    }
    QHash<qint64, PoomsaeRules> rules;
    for (int r = 0; r < s.poomsaeRules.rowCount(); ++r) {
        // A division without a rules row gets a default-constructed PoomsaeRules when build calls
        // value() below.
        rules.insert(s.poomsaeRules.integer(r, u"DIVISION_ID"_s),
                     PoomsaeRules{int(s.poomsaeRules.integer(r, u"JUDGES"_s)),
                                  s.poomsaeRules.integer(r, u"DROP_HIGH_LOW"_s) != 0,
                                  tieOf(s.poomsaeRules.integer(r, u"TIE_RULE"_s))});
    }

    QHash<qint64, QList<int>> slotRows; // division -> its rows of the slots
    for (int p = 0; p < s.publishedSlots.rowCount(); ++p)
        slotRows[s.publishedSlots.integer(p, u"DIVISION_ID"_s)] << p;
    QHash<qint64, int> centerOfEntry;
    QList<DivisionStanding> standings;
    QList<StandingsDivision> counted;
    for (int r = 0; r < s.divisions.rowCount(); ++r) {
        // A solo division merged into another one is left out of the standings entirely.
        if (s.divisions.integer(r, u"SOLO_DECISION"_s) == 2 && s.divisions.integer(r, u"MERGED_INTO"_s) != 0)
            continue;
        DayDivision d;
        d.row = r;
        StandingsDivision& division = d.division;
        division.id = s.divisions.integer(r, u"ID"_s);
        division.eventKind = kindOfEvent.value(s.divisions.integer(r, u"JONGMOK_ID"_s));
        division.format = int(s.divisions.integer(r, u"FORMAT"_s));
        division.bronzeMatch = s.divisions.integer(r, u"BRONZE_MATCH"_s) != 0;
        const qint64 state = s.divisions.integer(r, u"STATE"_s);
        // STATE 0 means not drawn and 2 means published; any other state shows as drawn but not
        // published.
        d.state = state == 0 ? DayDivision::NotDrawn : DayDivision::NotPublished;
        d.closed = closed.contains(division.id);
        if (state == 2) {
            // The QMap keeps the slots in ascending position order, so positions lists entry IDs
            // in that order, with 0 where there is a bye.
            QMap<int, qint64> byPosition;
            for (const int p : slotRows.value(division.id)) {
                const qint64 id = s.publishedSlots.integer(p, u"ENTRY_ID"_s);
                byPosition.insert(int(s.publishedSlots.integer(p, u"POSITION"_s)), id);
                // A bye takes a position but adds no entrant or center.
                if (id == 0)
                    continue;
                const int center = int(s.publishedSlots.integer(p, u"CENTER_ID"_s));
                const QString centerName = s.publishedSlots.text(p, u"CENTER_NAME"_s);
                day.entrants.insert(id,
                                    DayEntrant{s.publishedSlots.text(p, u"A_NAME"_s), center, centerName});
                day.centerNames.insert(center, centerName);
                centerOfEntry.insert(id, center);
                // Entrants who are out stay in their slots and are only marked in division.out.
                if (s.publishedSlots.integer(p, u"OUT_STATE"_s) != 0)
                    division.out.insert(id);
            }
            division.positions = byPosition.values();
            division.results = results.value(division.id);
            division.roundUnits = unitsByRound.value(division.id).values();
            division.sheets = sheets.value(division.id);
            division.rules = rules.value(division.id);
            // Only published divisions get a standing. standings and counted grow together so that
            // their indexes match for divisionResults.
            d.standing = Standings::divisionStanding(division);
            d.state = d.standing.placings.complete ? DayDivision::Complete : DayDivision::Running;
            standings << d.standing;
            counted << division;
        }
        day.divisions << d;
    }
    // Divisions that are not yet published add nothing to the medal table or the team ranking.
    const QList<DivisionResult> placed = Standings::divisionResults(counted, standings);
    day.medalTable = Placings::medalTable(placed, centerOfEntry, day.centerNames);
    day.teamRanking = Placings::teamRanking(placed, centerOfEntry, day.centerNames, day.points);
    return day;
}

DayStandingsSources DayStandings::read(const CompetitionDay& day, AssociationSession& session)
{
    DayStandingsSources s;
    // Each of these calls goes to the server, and the first one that fails throws, so no partial
    // sources are returned.
    s.divisions = day.divisions();
    s.events = AssociationCatalog(session).events(day.competitionId());
    s.kindNames = session.competition.selectProcedure(u"JONGMOK_NAME_SEL"_s);
    s.publishedSlots = day.publishedSlots();
    s.matches = day.matches();
    s.results = day.results();
    s.poomsaeRules = day.poomsaeRules();
    s.poomsaeScores = day.poomsaeScores();
    s.pointRules = day.pointRules();
    return s;
}
