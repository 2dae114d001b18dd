#pragma once

#include "services/Placings.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QtGlobal>

// Where a division stands on the competition day: from its draw and what the courts
// have reported, who meets whom or performs in each round, its placings once the
// last match or score sheet is in, and what could not be taken. Pure rules over the
// Placings rules, the same for the association's console and the public site.

// One division as its draw and the results recorded so far give it.
struct StandingsDivision
{
    qint64 id = 0;
    int eventKind = 0;        // JONGMOK_KIND id (1 겨루기, 2 품새, ...)
    int format = 1;           // 1 elimination, 2 cut-off rounds
    bool bronzeMatch = false; // elimination: a bronze match; cut-off: false = two bronzes (places 3 and 4)
    QList<qint64>
        positions;    // the current draw: entry id per position (0 a bye); cut-off: the performance order
    QSet<qint64> out; // entries out of the weigh-in
    QList<MatchResult> results; // elimination: the recorded results by (round, index)
    QList<int>
        roundUnits; // cut-off: performers planned per round (the UNITS of its match rows, in round order)
    QHash<int, QList<ScoreSheet>> sheets; // cut-off: per round number (1..), the score sheets
    PoomsaeRules rules;
};

struct DivisionStanding
{
    qint64 id = 0;
    BracketProgress progress; // elimination
    QList<QList<qint64>>
        performers; // cut-off: who performs in each round reached (round 1: the performance order)
    QList<PoomsaeRound> rounds; // cut-off: each round reached, ranked
    DivisionPlacings placings;
    QList<PlacingProblem> problems;
};

namespace Standings {

// Elimination: the bracket's matches (Bracket::eliminationMatches) advanced by the
// results, placed once every match is decided. Cut-off: round 1's performers are the
// performance order without the entries out; each later round's are those going on
// from the round before, once that round is complete, up to the last round planned
// (the final), whose ranking gives the medals (two bronzes unless bronzeMatch).
// Score sheets of a round not reached (or not planned) are reported. A division of
// one entrant has its gold without a match or a score sheet; a division not drawn
// (no entrant in its positions) is not complete.
DivisionStanding divisionStanding(const StandingsDivision& division);

// The medal table's and team ranking's input: every division whose placings are
// complete, matched with its standing by id, in the order of the standings.
QList<DivisionResult> divisionResults(const QList<StandingsDivision>& divisions,
                                      const QList<DivisionStanding>& standings);

} // namespace Standings
