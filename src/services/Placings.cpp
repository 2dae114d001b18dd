/*
 * Computes division results from brackets and score sheets and turns them into center rankings.
 * advance replays the recorded match results over a bracket round by round, carrying winners
 * forward (and losers into the bronze match) and collecting reports it cannot apply as problems;
 * eliminationPlacings reads medals off a fully decided bracket. rankRound orders one poomsae round
 * from the judges' sheets, goingOn picks who reaches the next round and poomsaePlacings gives
 * medals from the final. medalTable and teamRanking add up every division's medals per center and
 * rank the centers.
 */
#include "services/Placings.h"

#include "services/WeightLimit.h"

#include <QMap>

#include <algorithm>
#include <numeric>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using MatchKey = std::pair<int, int>; // round, index

MatchSide entrant(qint64 entryId)
{
    return MatchSide{MatchSide::Entrant, entryId};
}

MatchSide nobody()
{
    return MatchSide{MatchSide::Nobody, 0};
}

// The side a decided (or waiting) source match sends on: its winner, or for the
// bronze match its loser.
MatchSide sideFrom(const MatchOutcome& source, bool loser)
{
    // A waiting source gives a default-constructed side; a decided one with no entrant (0) in the
    // wanted slot sends nobody on.
    if (source.decision == MatchOutcome::Waiting)
        return MatchSide{};
    const qint64 id = loser ? source.loser : source.winner;
    return id != 0 ? entrant(id) : nobody();
}

// A match whose sides are known and that no valid result decided: a bye, a walkover
// or nobody on. Leaves the outcome Waiting when the two entrants must play.
void decideWithoutPlay(MatchOutcome& m, const QSet<qint64>& out)
{
    const bool topIn = m.top.state == MatchSide::Entrant;
    const bool bottomIn = m.bottom.state == MatchSide::Entrant;
    // With fewer than two entrants, a single entrant passes on a bye unless it is out after round
    // 1; with no entrant nobody goes on.
    if (!topIn || !bottomIn) {
        const MatchSide& only = topIn ? m.top : m.bottom;
        // A round-1 bye moves its entrant on even when it is out: the bye is no match.
        if (only.state == MatchSide::Entrant && (m.round == 1 || !out.contains(only.entryId))) {
            m.decision = MatchOutcome::Bye;
            m.winner = only.entryId;
        } else {
            m.decision = MatchOutcome::NoOneOn;
        }
        return;
    }
    const bool topOut = out.contains(m.top.entryId);
    const bool bottomOut = out.contains(m.bottom.entryId);
    // If both entrants are out, neither goes on; if exactly one is out, the other wins by
    // walkover; if neither is out, the decision is left as it was, to wait for a result.
    if (topOut && bottomOut) {
        m.decision = MatchOutcome::NoOneOn;
    } else if (topOut || bottomOut) {
        m.decision = MatchOutcome::Walkover;
        m.winner = topOut ? m.bottom.entryId : m.top.entryId;
        m.loser = topOut ? m.top.entryId : m.bottom.entryId;
    }
}

PlacingProblem matchProblem(PlacingProblem::Kind kind, const MatchResult& result)
{
    PlacingProblem problem;
    problem.kind = kind;
    problem.round = result.round;
    problem.index = result.index;
    // The reported winner is kept as the problem's entry.
    problem.entryId = result.winner;
    return problem;
}

PlacingProblem scoreProblem(PlacingProblem::Kind kind, qint64 entryId)
{
    PlacingProblem problem;
    problem.kind = kind;
    problem.entryId = entryId;
    return problem;
}

// A center's medals added up from every division, with points when given.
QList<CenterMedals> tally(const QList<DivisionResult>& divisions, const QHash<qint64, int>& centerOfEntry,
                          const QHash<int, QString>& centerNames, const TeamPointRules* rules)
{
    QMap<int, CenterMedals> centers;
    for (const DivisionResult& division : divisions) {
        const MedalPoints points =
            rules ? rules->byEventKind.value(division.eventKind, rules->points) : MedalPoints{};
        for (const Placing& placing : division.placings) {
            // Placings without a medal, and entries with no known center, add nothing.
            if (placing.medal == Medal::None || !centerOfEntry.contains(placing.entryId))
                continue;
            const int centerId = centerOfEntry.value(placing.entryId);
            CenterMedals& center = centers[centerId];
            center.centerId = centerId;
            center.name = centerNames.value(centerId);
            switch (placing.medal) {
            case Medal::Gold:
                ++center.gold;
                center.points += points.gold;
                break;
            case Medal::Silver:
                ++center.silver;
                center.points += points.silver;
                break;
            case Medal::Bronze:
                ++center.bronze;
                center.points += points.bronze;
                break;
            case Medal::None:
                break;
            }
        }
    }
    // The map yields centers in id order; ranked gives the final order.
    return centers.values();
}

// Sorts by `key` (greater first), then by name and center, and gives places: equal
// keys share a place.
template <typename Key> QList<CenterMedals> ranked(QList<CenterMedals> centers, const Key& key)
{
    std::sort(centers.begin(), centers.end(), [&](const CenterMedals& a, const CenterMedals& b) {
        if (key(a) != key(b))
            return key(a) > key(b);
        if (a.name != b.name)
            return QString::compare(a.name, b.name) < 0;
        return a.centerId < b.centerId;
    });
    // Equal keys share the earlier place and the next key skips: keys (2,1,0), (2,1,0), (1,0,0)
    // take places 1, 1 and 3.
    for (int i = 0; i < centers.size(); ++i)
        centers[i].place =
            i > 0 && key(centers.at(i)) == key(centers.at(i - 1)) ? centers.at(i - 1).place : i + 1;
    return centers;
}

} // namespace

int PoomsaeRank::average() const
{
    // Rounds total / counted half up in integers: a total of 2330 over 3 counted gives (4660 + 3)
    // / 6 = 777; a rank with nothing counted averages 0.
    return counted > 0 ? (2 * total + counted) / (2 * counted) : 0;
}

namespace Placings {

BracketProgress advance(const QList<qint64>& positions, const QList<BracketMatch>& matches,
                        const QList<MatchResult>& results, const QSet<qint64>& out)
{
    BracketProgress progress;
    progress.positions = positions;
    progress.out = out;
    QMap<MatchKey, int> at; // match -> its place in progress.matches
    for (const BracketMatch& match : matches) {
        MatchOutcome outcome;
        outcome.round = match.round;
        outcome.index = match.index;
        outcome.bronze = match.bronze;
        // Outcomes keep the order of matches, so index i means the same match in progress.matches
        // and in matches; at finds that index by round and index.
        at.insert({match.round, match.index}, int(progress.matches.size()));
        progress.matches << outcome;
    }

    // The last report of each match counts: a correction replaces what came before.
    QMap<MatchKey, MatchResult> recorded;
    for (const MatchResult& result : results) {
        // A report for a round and index the bracket lacks becomes a NoSuchMatch problem and is
        // otherwise ignored.
        if (at.contains({result.round, result.index}))
            recorded.insert({result.round, result.index}, result);
        else
            progress.problems << matchProblem(PlacingProblem::NoSuchMatch, result);
    }

    // QMap's order is by round, then index: every source comes before the matches it feeds.
    for (auto it = at.cbegin(); it != at.cend(); ++it) {
        MatchOutcome& m = progress.matches[it.value()];
        const BracketMatch& match = matches.at(it.value());
        if (m.round == 1) {
            // QList::value gives 0 for an index outside positions, so such a slot, like a 0 in it,
            // puts nobody there.
            m.top = positions.value(match.top) != 0 ? entrant(positions.value(match.top)) : nobody();
            m.bottom = positions.value(match.bottom) != 0 ? entrant(positions.value(match.bottom)) : nobody();
        } else {
            // Later rounds take their sides from matches of the round before, by index; a missing
            // source sends nobody, and a bronze match takes the sources' losers instead of their
            // winners.
            const auto source = [&](int index) {
                const int s = at.value({m.round - 1, index}, -1);
                return s < 0 ? nobody() : sideFrom(progress.matches.at(s), m.bronze);
            };
            m.top = source(match.top);
            m.bottom = source(match.bottom);
        }
        const bool known = m.top.state != MatchSide::Open && m.bottom.state != MatchSide::Open;
        const auto result = recorded.constFind(it.key());
        const bool reported = result != recorded.cend();
        // A side still open means an earlier match has not been decided; a report for this match
        // is flagged NotReady and the match is left undecided.
        if (!known) {
            if (reported)
                progress.problems << matchProblem(PlacingProblem::NotReady, *result);
            continue;
        }
        const bool pair = m.top.state == MatchSide::Entrant && m.bottom.state == MatchSide::Entrant;
        // A report counts as played only when both sides are entrants and it names one of them.
        if (pair && reported && (result->winner == m.top.entryId || result->winner == m.bottom.entryId)) {
            // Played, even by one out since: the walkover is for its next match not decided.
            m.decision = MatchOutcome::Played;
            m.winner = result->winner;
            m.loser = result->winner == m.top.entryId ? m.bottom.entryId : m.top.entryId;
            m.method = result->method;
            m.score = result->score;
            continue;
        }
        decideWithoutPlay(m, out);
        if (!reported)
            continue;
        // A report reaching here was not applied as played: with two entrants its winner names
        // neither (NotAnEntrant); for a bye, walkover or empty match it must agree with the winner
        // already decided, and then only its method and score are kept.
        if (pair) {
            progress.problems << matchProblem(PlacingProblem::NotAnEntrant, *result);
        } else if (result->winner != m.winner) {
            progress.problems << matchProblem(PlacingProblem::AlreadyDecided, *result);
        } else {
            m.method = result->method;
            m.score = result->score;
        }
    }
    return progress;
}

DivisionPlacings eliminationPlacings(const BracketProgress& progress)
{
    DivisionPlacings division;
    for (const MatchOutcome& m : progress.matches) {
        // Any waiting match leaves the division incomplete and without placings.
        if (m.decision == MatchOutcome::Waiting)
            return division;
    }
    division.complete = true;
    const auto place = [&](qint64 entryId, int place, Medal medal) {
        // Nobody (0) and entrants who are out get no placing, so a place can stay empty.
        if (entryId != 0 && !progress.out.contains(entryId))
            division.placings << Placing{entryId, place, medal};
    };
    if (progress.matches.isEmpty()) { // a division of one: gold without a match
        QList<qint64> entrants;
        for (const qint64 id : progress.positions) {
            if (id != 0)
                entrants << id;
        }
        // With no matches only a single entrant is placed; none or several give a complete
        // division without placings.
        if (entrants.size() == 1)
            place(entrants.constFirst(), 1, Medal::Gold);
        return division;
    }
    int finalRound = 0;
    for (const MatchOutcome& m : progress.matches)
        finalRound = std::max(finalRound, m.round);
    const MatchOutcome* bronzeMatch = nullptr;
    for (const MatchOutcome& m : progress.matches) {
        // A final is a match of the highest round other than the bronze match; its winner takes
        // gold and its loser silver.
        if (m.round == finalRound && !m.bronze) {
            place(m.winner, 1, Medal::Gold);
            place(m.loser, 2, Medal::Silver);
        } else if (m.bronze) {
            bronzeMatch = &m;
        }
    }
    if (bronzeMatch) {
        place(bronzeMatch->winner, 3, Medal::Bronze);
        place(bronzeMatch->loser, 4, Medal::None);
    } else {
        // Without a bronze match every loser of the round before the final takes a bronze at place
        // 3, for example two when that round holds two matches; a one-round bracket gives no
        // bronze.
        for (const MatchOutcome& m : progress.matches) {
            if (m.round == finalRound - 1)
                place(m.loser, 3, Medal::Bronze);
        }
    }
    return division;
}

std::optional<int> scoreOf(const QString& text)
{
    // The value hundredthsOf reads from the trimmed text; text it cannot read, or a value above
    // 1000, gives no score.
    const std::optional<int> score = hundredthsOf(QStringView(text).trimmed());
    if (!score || *score > 1000)
        return std::nullopt;
    return score;
}

PoomsaeRound rankRound(const QList<qint64>& performers, const QList<ScoreSheet>& sheets,
                       const PoomsaeRules& rules)
{
    PoomsaeRound round;
    QSet<qint64> scored;
    for (const ScoreSheet& sheet : sheets) {
        // Sheets are checked in this order, and a failing sheet is skipped with one problem; only
        // a valid sheet marks its performer scored, so a valid sheet after an invalid one still
        // counts, while any sheet after a valid one is ScoredTwice.
        if (!performers.contains(sheet.entryId)) {
            round.problems << scoreProblem(PlacingProblem::NotPerforming, sheet.entryId);
            continue;
        }
        if (scored.contains(sheet.entryId)) {
            round.problems << scoreProblem(PlacingProblem::ScoredTwice, sheet.entryId);
            continue;
        }
        if (sheet.scores.size() != rules.judges) {
            round.problems << scoreProblem(PlacingProblem::JudgeCount, sheet.entryId);
            continue;
        }
        if (std::any_of(sheet.scores.cbegin(), sheet.scores.cend(),
                        [](int s) { return s < 0 || s > 1000; })) {
            round.problems << scoreProblem(PlacingProblem::ScoreRange, sheet.entryId);
            continue;
        }
        scored.insert(sheet.entryId);
        PoomsaeRank rank;
        rank.entryId = sheet.entryId;
        rank.allTotal = std::accumulate(sheet.scores.cbegin(), sheet.scores.cend(), 0);
        rank.highest = *std::max_element(sheet.scores.cbegin(), sheet.scores.cend());
        rank.lowest = *std::min_element(sheet.scores.cbegin(), sheet.scores.cend());
        // Dropping the highest and lowest needs at least three judges: five scores 750, 780, 800,
        // 790, 760 give allTotal 3880 and total 3880 - 800 - 750 = 2330, over 3 counted.
        const bool drop = rules.dropHighLow && rules.judges >= 3;
        rank.total = drop ? rank.allTotal - rank.highest - rank.lowest : rank.allTotal;
        rank.counted = drop ? rules.judges - 2 : rules.judges;
        round.ranking << rank;
    }
    // The round is complete when every distinct performer has a valid sheet; a performer listed
    // twice counts once.
    round.complete = scored.size() == QSet<qint64>(performers.cbegin(), performers.cend()).size();

    // The key pairs the total with the tie rule's second value; under Shared that value is 0, so
    // equal totals tie.
    const auto key = [&rules](const PoomsaeRank& r) {
        switch (rules.tie) {
        case PoomsaeTie::AllScores:
            return std::pair(r.total, r.allTotal);
        case PoomsaeTie::HighestScore:
            return std::pair(r.total, r.highest);
        case PoomsaeTie::Shared:
            break;
        }
        return std::pair(r.total, 0);
    };
    const auto order = [&performers](const PoomsaeRank& r) { return performers.indexOf(r.entryId); };
    std::sort(round.ranking.begin(), round.ranking.end(), [&](const PoomsaeRank& a, const PoomsaeRank& b) {
        if (key(a) != key(b))
            return key(a) > key(b);
        // Ties that the key cannot break keep the performers' order.
        return order(a) < order(b);
    });
    for (int i = 0; i < round.ranking.size(); ++i) {
        const bool shares = i > 0 && key(round.ranking.at(i)) == key(round.ranking.at(i - 1));
        // Equal keys share a place and the next place skips, as in 1, 1, 3.
        round.ranking[i].place = shares ? round.ranking.at(i - 1).place : i + 1;
    }
    return round;
}

QList<qint64> goingOn(const PoomsaeRound& round)
{
    QList<qint64> on;
    if (!round.complete)
        return on;
    // Half the ranked performers, rounded down, go on by place, so a shared place at the cut takes
    // everyone who shares it: with seven ranked and places 1, 2, 3, 3, four go on; with one
    // ranked, nobody goes on.
    const int half = int(round.ranking.size()) / 2;
    for (const PoomsaeRank& rank : round.ranking) {
        if (rank.place <= half)
            on << rank.entryId;
    }
    return on;
}

DivisionPlacings poomsaePlacings(const PoomsaeRound& final, bool twoBronzes)
{
    DivisionPlacings division;
    // An incomplete final gives an incomplete division without placings.
    if (!final.complete)
        return division;
    division.complete = true;
    for (const PoomsaeRank& rank : final.ranking) {
        Medal medal = Medal::None;
        // Shared places share the medal: two at place 1 both take gold and the next, at place 3,
        // takes bronze; places past the medals get no placing at all.
        if (rank.place == 1)
            medal = Medal::Gold;
        else if (rank.place == 2)
            medal = Medal::Silver;
        else if (rank.place == 3 || (rank.place == 4 && twoBronzes))
            medal = Medal::Bronze;
        if (medal != Medal::None)
            division.placings << Placing{rank.entryId, rank.place, medal};
    }
    return division;
}

QList<CenterMedals> medalTable(const QList<DivisionResult>& divisions,
                               const QHash<qint64, int>& centerOfEntry,
                               const QHash<int, QString>& centerNames)
{
    // Centers rank by gold, then silver, then bronze count.
    return ranked(tally(divisions, centerOfEntry, centerNames, nullptr),
                  [](const CenterMedals& c) { return std::tuple(c.gold, c.silver, c.bronze); });
}

QList<CenterMedals> teamRanking(const QList<DivisionResult>& divisions,
                                const QHash<qint64, int>& centerOfEntry,
                                const QHash<int, QString>& centerNames, const TeamPointRules& rules)
{
    const bool medals = rules.medalsBreakTies;
    return ranked(tally(divisions, centerOfEntry, centerNames, &rules), [medals](const CenterMedals& c) {
        // Without medalsBreakTies only points count, so centers level on points share a place and
        // are listed by name, then by id.
        return medals ? std::tuple(c.points, c.gold, c.silver, c.bronze) : std::tuple(c.points, 0, 0, 0);
    });
}

QString medalName(Medal medal)
{
    switch (medal) {
    case Medal::Gold:
        return u"금"_s;
    case Medal::Silver:
        return u"은"_s;
    case Medal::Bronze:
        return u"동"_s;
    case Medal::None:
        break;
    }
    // Medal::None has no name and gives an empty string.
    return QString();
}

QString problemText(const PlacingProblem& problem)
{
    // By PlacingProblem::Kind: the match's problems first, then the score sheets'.
    static const QStringList texts{u"대진에 없는 경기입니다."_s,
                                   u"아직 두 선수가 정해지지 않은 경기입니다."_s,
                                   u"기록된 승자가 이 경기의 선수가 아닙니다."_s,
                                   u"부전승이나 계체 탈락으로 이미 승자가 정해진 경기입니다."_s,
                                   u"이 라운드에 출전하지 않는 선수의 점수입니다."_s,
                                   u"이미 점수가 기록된 선수입니다."_s,
                                   u"심판 수만큼 점수를 넣어야 합니다."_s,
                                   u"점수는 0.00부터 10.00까지입니다."_s};
    // Match problems name the round and a match number counted from 1; score problems name the
    // entry.
    const QString where = problem.kind < PlacingProblem::NotPerforming
                              ? u"%1회전 %2경기: "_s.arg(problem.round).arg(problem.index + 1)
                              : u"참가 %1: "_s.arg(problem.entryId);
    // A kind beyond the end of texts gets an empty text after the prefix.
    return where + texts.value(problem.kind);
}

} // namespace Placings
