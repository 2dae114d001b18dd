#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// The draw of one division: who stands where in a single-elimination bracket, or in
// which order the athletes of a poomsae division perform. Pure rules, the same on the
// association's console and in the centers' program: the same entrants (in the same
// order) with the same random seed give the same draw on every machine.

// One unit of a division as the draw sees it: an athlete, a pair or a team.
struct DrawEntrant
{
    qint64 entryId = 0;
    int centerId = 0;
    int seed = 0; /* 1..8 set by the association, 0 none */
};

struct BracketDraw
{
    int size = 0; // bracket size (power of two) for elimination; the entrant count for a performance order
    QList<qint64> positions; // entry id per position 0..size-1 (top to bottom); 0 = bye
    QList<int> seeds;        // seed per position, 0 = none
    quint64 randomSeed = 0;
};

struct BracketMatch
{
    int round = 1; // 1 = first round; the final is round log2(size); the bronze match has the final's round
    int index = 0; // 0-based within the round, top to bottom (bronze match: index 1 of the final round)
    int top = 0;   // round 1: slot position; later rounds: index of the match of round-1 whose winner comes
                   // (bronze: the loser of semifinal `top`)
    int bottom = 0;
    bool bye = false; // a round-1 pairing with a bye: not played, the entrant moves on
    bool bronze = false;
};

namespace Bracket {

// The next power of two >= entrants (1 -> 1, 2 -> 2, 3 -> 4, 5 -> 8); 0 for none.
int bracketSize(int entrants);

// [k-1] = position of seed k in the standard seeding order, size entries: seed 1 at
// the top, seed 2 at the bottom, seeds 3 and 4 at the inner ends of the other quarters,
// and so on, so that seeds 1 and 2 can meet only in the final, the first four only in
// the semifinals, the first eight only in the quarterfinals. Seed k meets seed
// size+1-k in the first round.
QList<int> seedPositions(int size);

// Seeds stand where seedPositions puts them (a seed higher than the entrant count, or
// given twice, takes the first free place of the seeds 1..entrants). The byes
// (size - entrants) face seeds 1, 2, ... in that order, seeded or not. The other
// entrants are spread so that every center's entrants, its seeds included, are
// divided as evenly as the numbers allow over the halves, then over the quarters of
// each half, and so on down to the first-round pairs: two of a center meet in the
// final at the earliest, three or four not before the semifinals. Among the ways
// that do so, the random seed chooses.
BracketDraw drawElimination(const QList<DrawEntrant>& entrants, quint64 randomSeed);

// A poomsae division's order of performance: random, except that two of one center
// do not perform one right after the other wherever the other centers' athletes can
// stand between them.
BracketDraw drawPerformanceOrder(const QList<DrawEntrant>& entrants, quint64 randomSeed);

// The matches of a bracket: round 1 pairs positions 2i and 2i+1 (a bye where one of
// them is 0), each later round the winners of two matches of the round before; with
// bronzeMatch, the two semifinal losers meet in a bronze match (index 1 of the final
// round). A bracket of one position has no match, one of two just the final.
QList<BracketMatch> eliminationMatches(int size, const QList<qint64>& positions, bool bronzeMatch);

// Performers per round of a cut-off division: each round the better half (rounded
// down) goes on until 8 or fewer perform, e.g. 20 -> {20, 10, 5}; 6 -> {6}; 0 -> {}.
QList<int> cutOffRounds(int entrants);

// The draw as text, "12/1,0,45,33/2": per position the entry id, "/seed" when seeded,
// "0" for a bye. The random seed is not part of it.
QString slotsText(const BracketDraw& draw);
// nullopt when malformed: empty, not a comma-separated list of decimal ids, a seed
// outside 1..8, a seeded bye, or an entry id twice.
std::optional<BracketDraw> fromSlotsText(const QString& text);

} // namespace Bracket
