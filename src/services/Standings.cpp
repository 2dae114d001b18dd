/*
 * Works out a division's standing from its draw along one of two paths. Elimination builds the
 * bracket's matches, advances them with the recorded results and places them. Cut-off (format 2)
 * ranks each round's sheets in turn, carrying those going on into the next round until a round is
 * incomplete or the final is ranked. divisionResults then gathers the complete placings for the
 * medal and team tables.
 */
#include "services/Standings.h"

#include <algorithm>

namespace {

void eliminationStanding(const StandingsDivision& division, DivisionStanding& standing)
{
    // The bracket's size is the number of positions, byes included.
    const QList<BracketMatch> matches =
        Bracket::eliminationMatches(int(division.positions.size()), division.positions, division.bronzeMatch);
    standing.progress = Placings::advance(division.positions, matches, division.results, division.out);
    standing.placings = Placings::eliminationPlacings(standing.progress);
    standing.problems = standing.progress.problems;
}

void notPerforming(const QList<ScoreSheet>& sheets, QList<PlacingProblem>& problems)
{
    for (const ScoreSheet& sheet : sheets)
        problems << PlacingProblem{PlacingProblem::NotPerforming, 0, 0, sheet.entryId};
}

void cutOffStanding(const StandingsDivision& division, const QList<qint64>& entrants,
                    DivisionStanding& standing)
{
    // Only the count of planned rounds is used here; without stored round units it comes from the
    // entrant count.
    const QList<int> planned =
        division.roundUnits.isEmpty() ? Bracket::cutOffRounds(int(entrants.size())) : division.roundUnits;
    const int finalRound = int(planned.size());
    QList<qint64> performers = entrants;
    // The loop goes on only after a complete non-final round, so it stops at the first incomplete
    // round or after the final: 3 planned rounds with round 2 incomplete leave two rounds ranked
    // and no placings.
    for (int round = 1; round <= finalRound; ++round) {
        const PoomsaeRound ranked =
            Placings::rankRound(performers, division.sheets.value(round), division.rules);
        standing.performers << performers;
        standing.rounds << ranked;
        standing.problems << ranked.problems;
        if (round == finalRound) {
            // Without a bronze match the final gives two bronzes.
            standing.placings = Placings::poomsaePlacings(ranked, !division.bronzeMatch);
        } else if (ranked.complete) {
            performers = Placings::goingOn(ranked);
            continue;
        }
        break;
    }
    // Sheets of the rounds after the last one reached: nobody performs there yet.
    const int reached = int(standing.rounds.size());
    for (auto it = division.sheets.cbegin(); it != division.sheets.cend(); ++it) {
        // With 2 rounds reached, sheets keyed 3 or 0 are reported as NotPerforming; those of
        // reached rounds were judged by rankRound.
        if (it.key() > reached || it.key() < 1)
            notPerforming(it.value(), standing.problems);
    }
}

} // namespace

namespace Standings {

DivisionStanding divisionStanding(const StandingsDivision& division)
{
    DivisionStanding standing;
    standing.id = division.id;
    QList<qint64> entrants; // drawn and not out
    // Positions holding 0 are byes; entries out of the weigh-in are dropped too.
    for (const qint64 id : division.positions) {
        if (id != 0 && !division.out.contains(id))
            entrants << id;
    }
    if (division.format == 2) {
        // Both counts must be one: positions {5, 9} with 9 out leave entrant 5 alone but take the
        // cut-off path.
        if (entrants.size() == 1 && division.positions.size() == 1) {
            // One entrant: gold without a performance, as a solo bracket without a match
            // (a score sheet given anyway is shown with it).
            const PoomsaeRound ranked =
                Placings::rankRound(entrants, division.sheets.value(1), division.rules);
            standing.performers << entrants;
            standing.rounds << ranked;
            standing.problems << ranked.problems;
            standing.placings.complete = true;
            standing.placings.placings << Placing{entrants.constFirst(), 1, Medal::Gold};
            for (auto it = division.sheets.cbegin(); it != division.sheets.cend(); ++it) {
                if (it.key() != 1)
                    notPerforming(it.value(), standing.problems);
            }
        } else if (!entrants.isEmpty()) {
            cutOffStanding(division, entrants, standing);
        }
    } else if (std::any_of(division.positions.cbegin(), division.positions.cend(),
                           [](qint64 id) { return id != 0; })) {
        eliminationStanding(division, standing);
    }
    return standing;
}

QList<DivisionResult> divisionResults(const QList<StandingsDivision>& divisions,
                                      const QList<DivisionStanding>& standings)
{
    QHash<qint64, int> kindOf;
    for (const StandingsDivision& division : divisions)
        kindOf.insert(division.id, division.eventKind);
    QList<DivisionResult> list;
    for (const DivisionStanding& standing : standings) {
        // Standings whose id matches no division are skipped.
        if (standing.placings.complete && kindOf.contains(standing.id))
            list << DivisionResult{standing.id, kindOf.value(standing.id), standing.placings.placings};
    }
    return list;
}

} // namespace Standings
