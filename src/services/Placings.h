#pragma once

#include "services/Bracket.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <optional>

// The results of the competition day and what they give: who goes on in a bracket
// from the matches recorded so far, a division's placings and medals, the poomsae
// judges' scores and their ranking, the medal table by center and the team ranking
// by points. Pure rules over what the draw made and what the courts report;
// widget-free, so the console's pages and their tests share them.

// A match's result as the court reports it. A later report of the same match
// replaces the earlier one (a correction); what follows from it is worked out again.
struct MatchResult
{
    int round = 1; // as BracketMatch: round and index name the match
    int index = 0;
    qint64 winner = 0; // entry id
    QString method;    // how it was won, the association's code (점수승, 기권승, ...), kept as given
    QString score;     // optional, e.g. "12:7"
};

// One side of a match: not known yet (its source match is still to be played),
// an entrant, or nobody (a bye, or a source match from which no one came on).
struct MatchSide
{
    enum State
    {
        Open,
        Entrant,
        Nobody
    };
    State state = Open;
    qint64 entryId = 0; // when Entrant
};

struct MatchOutcome
{
    enum Decision
    {
        Waiting,  // a side is still open, or no valid result is in
        Played,   // decided by the result recorded
        Bye,      // one side is nobody: the other moves on without a match
        Walkover, // a side is out of the weigh-in: the other moves on
        NoOneOn   // nobody comes on: both sides nobody or out
    };
    int round = 1;
    int index = 0;
    bool bronze = false;
    MatchSide top;
    MatchSide bottom;
    Decision decision = Waiting;
    qint64 winner = 0; // entry id once decided; 0 none
    qint64 loser = 0;  // entry id of the other side once decided (Played, Walkover); 0 none
    QString method;    // Played: as recorded
    QString score;
};

// A result or a score sheet that cannot be taken. It is left out (the match stays
// waiting, the athlete unranked) and reported; nothing recorded before is lost.
struct PlacingProblem
{
    enum Kind
    {
        NoSuchMatch,    // the bracket has no match of that round and index
        NotReady,       // a side of the match is not known yet
        NotAnEntrant,   // the winner is neither of the match's two entrants
        AlreadyDecided, // a bye decided the match for another (or nobody came on)
        NotPerforming,  // scores for an entry that does not perform in the round
        ScoredTwice,    // a second score sheet for one athlete in one round
        JudgeCount,     // not one score per judge
        ScoreRange      // a score outside 0.00..10.00
    };
    Kind kind = NoSuchMatch;
    int round = 0; // the match's (results); 0 for scores
    int index = 0;
    qint64 entryId = 0; // the winner named, or the athlete scored
};

enum class Medal
{
    None,
    Gold,
    Silver,
    Bronze
};

struct Placing
{
    qint64 entryId = 0;
    int place = 0; // 1, 2, 3 (both bronzes of an elimination without a bronze match), 4, ...
    Medal medal = Medal::None;
};

struct DivisionPlacings
{
    bool complete = false;   // every match (or score sheet of the final) is in
    QList<Placing> placings; // empty until complete; by place
};

// What advance() makes of a bracket.
struct BracketProgress
{
    QList<qint64> positions;     // as given
    QSet<qint64> out;            // as given
    QList<MatchOutcome> matches; // in the order of the bracket's matches
    QList<PlacingProblem> problems;
};

// --- Poomsae ---------------------------------------------------------------------

// The association's rule for athletes with the same total of the counted scores.
enum class PoomsaeTie
{
    AllScores,    // the higher total of all scores, the dropped ones included; then shared
    HighestScore, // the higher single highest score; then shared
    Shared        // the place is shared
};

struct PoomsaeRules
{
    int judges = 5;          // per division: 3, 5, 7, ...
    bool dropHighLow = true; // leave out one highest and one lowest score (only with 3 judges or more)
    PoomsaeTie tie = PoomsaeTie::AllScores;
};

struct ScoreSheet
{
    qint64 entryId = 0;
    QList<int> scores; // one per judge, in hundredths (7.65 -> 765)
};

struct PoomsaeRank
{
    qint64 entryId = 0;
    int place = 0;    // 1.., shared places skip the next (1, 1, 3)
    int total = 0;    // counted scores, hundredths
    int counted = 0;  // how many scores count
    int allTotal = 0; // every score, dropped ones included
    int highest = 0;
    int lowest = 0;
    // The counted scores' average in hundredths, rounded half up: shown only; the
    // ranking goes by the total, which the same number of counted scores makes the same order.
    int average() const;
};

struct PoomsaeRound
{
    bool complete = false;      // every performer has a valid score sheet
    QList<PoomsaeRank> ranking; // those with valid sheets, best first (a shared place in entry order)
    QList<PlacingProblem> problems;
};

// --- Medals and team points ------------------------------------------------------

struct DivisionResult
{
    qint64 divisionId = 0;
    int eventKind = 0; // the event's kind (JONGMOK: 1 겨루기, 2 품새, ...)
    QList<Placing> placings;
};

struct CenterMedals
{
    int centerId = 0;
    QString name;
    int gold = 0;
    int silver = 0;
    int bronze = 0;
    int points = 0; // team ranking only
    int place = 0;  // 1..; shared places skip the next
};

struct MedalPoints
{
    int gold = 0;
    int silver = 0;
    int bronze = 0;
};

struct TeamPointRules
{
    MedalPoints points;                  // for every event kind not listed below
    QHash<int, MedalPoints> byEventKind; // the association's own points for an event kind
    bool medalsBreakTies = true;         // equal points: more golds, then silvers, then bronzes; else shared
};

namespace Placings {

// --- Elimination -----------------------------------------------------------------

// Who meets whom in every match of a bracket, from its positions (entry id per
// position, 0 = bye), its matches (Bracket::eliminationMatches, the bronze match
// after the semifinals), the results recorded so far and the entries out of the
// weigh-in. Round by round: a result counts when both sides are entrants and its
// winner is one of them (a match played before the weigh-in put one out stands);
// otherwise it is reported and left out. A match without a result that counts is
// decided without play when it can be: a round-1 pairing with a bye moves its
// entrant on (out or not: the bye is no match); an entrant out loses by walkover as
// soon as the other side is known; nobody comes on when both sides are out, or when
// one is nobody and the other out. A result for a bye is reported when it names
// another. The bronze match takes the semifinals' losers; a semifinal without a
// loser (a bye, nobody on) sends nobody. A corrected earlier result thus changes the
// later matches' sides, and their results that no longer fit are reported, not kept.
BracketProgress advance(const QList<qint64>& positions, const QList<BracketMatch>& matches,
                        const QList<MatchResult>& results, const QSet<qint64>& out);

// The division's placings once every match is decided: gold the final's winner,
// silver its loser; bronze both semifinals' losers (place 3), or with a bronze match
// its winner (place 3) and its loser 4th (no medal). A semifinal won by a bye gives
// no bronze. A division of one entrant (no match) gives that entrant gold, one of two
// gold and silver. An entrant out of the weigh-in is placed nowhere.
DivisionPlacings eliminationPlacings(const BracketProgress& progress);

// --- Poomsae ---------------------------------------------------------------------

// A judge's score as typed: "7.65", "8.6", "9" (0.00 to 10.00, up to two decimals)
// in hundredths; nullopt for anything else.
std::optional<int> scoreOf(const QString& text);

// The ranking of one round: per performer the counted scores (all, or without one
// highest and one lowest), ranked by their total, ties by the association's rule.
// Sheets for others, second sheets, a wrong number of scores or a score out of
// range are reported and left out.
PoomsaeRound rankRound(const QList<qint64>& performers, const QList<ScoreSheet>& sheets,
                       const PoomsaeRules& rules);

// Who goes on from a cut-off round, best first: the better half of its performers
// (rounded down), and with them everyone who shares the last place within it. Empty
// until the round is complete.
QList<qint64> goingOn(const PoomsaeRound& round);

// The final's medals: place 1 gold, 2 silver, 3 bronze, with twoBronzes place 4
// bronze too; a shared place gives each the medal of that place (two golds, then
// bronze at place 3). Nothing until the final is complete.
DivisionPlacings poomsaePlacings(const PoomsaeRound& final, bool twoBronzes);

// --- Medals and team points ------------------------------------------------------

// Every center with a medal, by golds, then silvers, then bronzes (the place shared
// when all three are the same), then by name (Unicode order, which is 가나다 order).
QList<CenterMedals> medalTable(const QList<DivisionResult>& divisions,
                               const QHash<qint64, int>& centerOfEntry,
                               const QHash<int, QString>& centerNames);

// Every center with a medal, by points (each medal worth its event kind's points),
// ties as the rules say, then by name.
QList<CenterMedals> teamRanking(const QList<DivisionResult>& divisions,
                                const QHash<qint64, int>& centerOfEntry,
                                const QHash<int, QString>& centerNames, const TeamPointRules& rules);

// A problem in Korean for the operator, e.g. "2회전 1경기: 기록된 승자가 이 경기의 선수가 아닙니다."
QString problemText(const PlacingProblem& problem);

// A medal as the pages and lists name it: 금, 은, 동; empty for none.
QString medalName(Medal medal);

} // namespace Placings
