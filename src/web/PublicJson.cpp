/*
 * Turns the in-memory public snapshot types into compact JSON byte arrays for the /api/ routes,
 * with one function for each public page kind. The anonymous helpers each build one piece:
 * competition info, an entry, a match side, a division head, a match line, placings or medal rows.
 * The PublicJson functions put those pieces into a document and pass it through bytes() as the
 * last step. Court and center match lists come from PublicView::courtMatches and centerMatches, so
 * their order and "now" flag are the same as on the HTML pages. Some absent values are left out
 * (seed, out, winner, method, score, medal), while courtId, matchNo and estimatedStart are written
 * as null.
 */
#include "web/PublicJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

// Compact JSON with '<' written as \u003c (it stands only inside strings): a name
// that looks like markup stays inert even for a reader that guesses the type.
QByteArray bytes(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact).replace("<", "\\u003c");
}

QJsonObject competitionInfo(const PublicCompetition& c)
{
    // Only these six fields are exported; the active flag and medalsBreakTies of PublicCompetition
    // are not.
    return {{u"id"_s, c.id},           {u"name"_s, c.name},   {u"startDate"_s, c.startDate},
            {u"endDate"_s, c.endDate}, {u"place"_s, c.place}, {u"notice"_s, c.notice}};
}

QJsonObject entryJson(const PublicEntry& e)
{
    QJsonObject o{
        {u"id"_s, e.id}, {u"name"_s, e.name}, {u"centerId"_s, e.centerId}, {u"center"_s, e.centerName}};
    // A seed of zero or below means no seed, so the key is left out rather than written as 0.
    if (e.seed > 0)
        o.insert(u"seed"_s, e.seed);
    // An outState of 1 becomes "weighIn"; every other nonzero value becomes "absent". An outState
    // of 0 leaves the key out.
    if (e.outState != 0)
        o.insert(u"out"_s, e.outState == 1 ? u"weighIn"_s : u"absent"_s);
    return o;
}

// Three distinct values: an entrant gives its entry id, Nobody gives 0, and every other state
// gives null. A client can therefore tell "no one in this slot" (0) apart from a side that has
// neither of those states (null).
QJsonValue sideJson(const MatchSide& side)
{
    if (side.state == MatchSide::Entrant)
        return side.entryId;
    if (side.state == MatchSide::Nobody)
        return 0;
    return QJsonValue::Null;
}

// Waiting, and any value not listed in the switch, falls through to "waiting".
QString decisionName(MatchOutcome::Decision d)
{
    switch (d) {
    case MatchOutcome::Played:
        return u"played"_s;
    case MatchOutcome::Bye:
        return u"bye"_s;
    case MatchOutcome::Walkover:
        return u"walkover"_s;
    case MatchOutcome::NoOneOn:
        return u"noOneOn"_s;
    case MatchOutcome::Waiting:
        break;
    }
    return u"waiting"_s;
}

// Medal::None maps to an empty string; the callers here only call it after checking that the medal
// is not None.
QString medalName(Medal m)
{
    switch (m) {
    case Medal::Gold:
        return u"gold"_s;
    case Medal::Silver:
        return u"silver"_s;
    case Medal::Bronze:
        return u"bronze"_s;
    case Medal::None:
        break;
    }
    return QString();
}

// "entries" is a count here, which the competition document keeps. division() later inserts the
// entry array under the same key, and that replaces the count. Format 2 is "cutOff" and every
// other format value is "elimination"; a court id of 0 is written as null.
QJsonObject divisionHead(const PublicDivision& d)
{
    return {{u"id"_s, d.id},
            {u"title"_s, d.title()},
            {u"event"_s, d.eventName},
            {u"category"_s, d.categoryName},
            {u"weight"_s, d.weightName},
            {u"format"_s, d.format == 2 ? u"cutOff"_s : u"elimination"_s},
            {u"courtId"_s, d.courtId ? QJsonValue(d.courtId) : QJsonValue()},
            {u"entries"_s, int(d.entries.size())},
            {u"complete"_s, d.standing.placings.complete}};
}

// A match as the court, center and division lists give it.
QJsonObject matchJson(const SiteContext& site, const MatchLine& line)
{
    // Both pointers in the line must be set; matchJson dereferences them without a check.
    const PublicMatch& m = *line.match;
    const PublicDivision& d = *line.division;
    // A match number of 0 means the match is unnumbered and is written as null.
    QJsonObject o{{u"matchNo"_s, m.matchNo ? QJsonValue(m.matchNo) : QJsonValue()},
                  {u"divisionId"_s, d.id},
                  {u"division"_s, d.title()},
                  {u"round"_s, m.round},
                  {u"index"_s, m.index},
                  {u"roundName"_s, PublicView::roundLabel(d, m)},
                  {u"courtId"_s, (m.courtId ? m.courtId : d.courtId)
                                     ? QJsonValue(m.courtId ? m.courtId : d.courtId)
                                     : QJsonValue()},
                  {u"estimatedStart"_s, m.estStart.isEmpty() ? QJsonValue() : QJsonValue(m.estStart)},
                  {u"done"_s, line.done}};
    // The key is present only for bronze matches and is never written as false.
    if (m.bronze)
        o.insert(u"bronze"_s, true);
    // Elimination lines carry an outcome, so the top side goes out as "chung" and the bottom side
    // as "hong". Lines without an outcome, such as cut-off rounds, report the performer count in
    // units instead.
    if (line.outcome) {
        const MatchOutcome& r = *line.outcome;
        o.insert(u"chung"_s, sideJson(r.top));
        o.insert(u"hong"_s, sideJson(r.bottom));
        o.insert(u"decision"_s, decisionName(r.decision));
        // A winner id of 0 means no winner yet, so the key is omitted.
        if (r.winner)
            o.insert(u"winner"_s, r.winner);
        if (!r.method.isEmpty())
            o.insert(u"method"_s, r.method);
        if (!r.score.isEmpty())
            o.insert(u"score"_s, r.score);
    } else {
        o.insert(u"performers"_s, m.units);
    }
    if (line.now)
        o.insert(u"now"_s, true);
    Q_UNUSED(site);
    return o;
}

// Placings are listed in the standing's order even while placings.complete is false. The HTML page
// hides placings until they are complete; this does not.
QJsonArray placingsJson(const PublicDivision& d)
{
    QJsonArray out;
    for (const Placing& p : d.standing.placings.placings) {
        QJsonObject o{{u"entryId"_s, p.entryId}, {u"place"_s, p.place}};
        if (p.medal != Medal::None)
            o.insert(u"medal"_s, medalName(p.medal));
        out << o;
    }
    return out;
}

// The points flag adds a "points" field to each row; the team ranking passes true and the plain
// medal table passes false.
QJsonArray medalRows(const QList<CenterMedals>& rows, bool points)
{
    QJsonArray out;
    for (const CenterMedals& c : rows) {
        QJsonObject o{{u"place"_s, c.place}, {u"centerId"_s, c.centerId}, {u"center"_s, c.name},
                      {u"gold"_s, c.gold},   {u"silver"_s, c.silver},     {u"bronze"_s, c.bronze}};
        if (points)
            o.insert(u"points"_s, c.points);
        out << o;
    }
    return out;
}

// Each line becomes one matchJson object, in the order the list already has.
QJsonArray lines(const SiteContext& site, const QList<MatchLine>& list)
{
    QJsonArray out;
    for (const MatchLine& line : list)
        out << matchJson(site, line);
    return out;
}

} // namespace

namespace PublicJson {

// Each (folder, name) pair becomes one object, and the input order is kept.
QByteArray index(const QList<QPair<QString, QString>>& associations)
{
    QJsonArray list;
    for (const auto& [folder, name] : associations)
        list << QJsonObject{{u"folder"_s, folder}, {u"name"_s, name}};
    return bytes({{u"associations"_s, list}});
}

// Competitions keep the order of list.competitions.
QByteArray association(const QString& folder, const QString& name, const CompetitionList& list)
{
    QJsonArray competitions;
    for (const PublicCompetition& c : list.competitions)
        competitions << competitionInfo(c);
    return bytes({{u"folder"_s, folder}, {u"name"_s, name}, {u"competitions"_s, competitions}});
}

// The competition document is the info object with the division heads, courts and centers added
// next to its fields.
QByteArray competition(const SiteContext& site)
{
    const CompetitionSnapshot& s = site.snapshot;
    QJsonObject o = competitionInfo(s.info);
    QJsonArray divisions;
    for (const auto& d : s.divisions)
        divisions << divisionHead(*d);
    QJsonArray courts;
    for (const PublicCourt& c : s.courts)
        courts << QJsonObject{{u"id"_s, c.id}, {u"name"_s, c.name}};
    QJsonArray centers;
    for (auto it = s.centers.cbegin(); it != s.centers.cend(); ++it)
        centers << QJsonObject{{u"id"_s, it.value()}, {u"name"_s, it.key()}};
    o.insert(u"divisions"_s, divisions);
    o.insert(u"courts"_s, courts);
    o.insert(u"centers"_s, centers);
    return bytes(o);
}

QByteArray division(const SiteContext& site, const PublicDivision& d)
{
    QJsonObject o = divisionHead(d);
    QJsonArray entries;
    for (const PublicEntry& e : d.entries)
        entries << entryJson(e);
    // Replaces the entry count that divisionHead put under "entries" with the full entry array.
    o.insert(u"entries"_s, entries);
    QJsonArray positions;
    for (const qint64 id : d.input.positions)
        positions << id;
    // The same slot list is named by format: "performanceOrder" for cut-off divisions and
    // "positions" otherwise.
    o.insert(d.format == 2 ? u"performanceOrder"_s : u"positions"_s, positions);
    if (d.format == 2) {
        QJsonArray rounds;
        // r is 0-based, while the sheets map is keyed by the 1-based round number, hence the r + 1
        // lookup. Scores are kept in hundredths, so a stored 765 goes out as 7.65.
        for (int r = 0; r < d.standing.rounds.size(); ++r) {
            const PoomsaeRound& round = d.standing.rounds[r];
            QJsonArray ranking;
            for (const PoomsaeRank& rank : round.ranking) {
                QJsonArray scores;
                // Every sheet of this entry in the round is appended in turn, so an entry with two
                // sheets gets both sets of scores in one array.
                for (const ScoreSheet& sheet : d.sheets.value(r + 1)) {
                    if (sheet.entryId == rank.entryId) {
                        for (const int v : sheet.scores)
                            scores << v / 100.0;
                    }
                }
                ranking << QJsonObject{{u"entryId"_s, rank.entryId},
                                       {u"place"_s, rank.place},
                                       {u"total"_s, rank.total / 100.0},
                                       {u"average"_s, rank.average() / 100.0},
                                       {u"scores"_s, scores}};
            }
            QJsonArray performers;
            // The performers list can have fewer rounds than the rankings do; in that case the
            // round gets an empty performers array.
            if (r < d.standing.performers.size()) {
                for (const qint64 id : d.standing.performers[r])
                    performers << id;
            }
            rounds << QJsonObject{{u"round"_s, r + 1},
                                  {u"complete"_s, round.complete},
                                  {u"performers"_s, performers},
                                  {u"ranking"_s, ranking}};
        }
        o.insert(u"rounds"_s, rounds);
    } else {
        QJsonArray matches;
        // Elimination matches come from the standing's progress, not from d.matches. This lists
        // every match the standing knows, including ones with no stored match row.
        for (const MatchOutcome& m : d.standing.progress.matches) {
            MatchLine line;
            line.division = &d;
            line.outcome = &m;
            // A match counts as done for every decision except Waiting, including byes and
            // walkovers.
            line.done = m.decision != MatchOutcome::Waiting;
            const PublicMatch* row = d.match(m.round, m.index);
            // A fallback match that carries only the round, index and bronze flag. It is used when
            // no stored row exists. line points at it, so the line must be consumed within this
            // iteration, as matchJson does here.
            PublicMatch none;
            none.round = m.round;
            none.index = m.index;
            none.bronze = m.bronze;
            line.match = row ? row : &none;
            matches << matchJson(site, line);
        }
        o.insert(u"matches"_s, matches);
    }
    // The same placings array is added for both formats.
    o.insert(u"placings"_s, placingsJson(d));
    return bytes(o);
}

QByteArray court(const SiteContext& site, const PublicCourt& court)
{
    // The match list is ordered by courtMatches, and at most one line carries "now".
    return bytes({{u"id"_s, court.id},
                  {u"name"_s, court.name},
                  {u"matches"_s, lines(site, PublicView::courtMatches(site.snapshot, court.id))}});
}

// Gathers every entry of this center across all divisions and tags each one with its division. A
// matching placing adds "place" and, when there is a medal, "medal". This happens even before the
// division's placings are complete.
QByteArray center(const SiteContext& site, int centerId)
{
    const CompetitionSnapshot& s = site.snapshot;
    QJsonArray entries;
    for (const auto& d : s.divisions) {
        for (const PublicEntry& e : d->entries) {
            if (e.centerId != centerId)
                continue;
            QJsonObject o = entryJson(e);
            o.insert(u"divisionId"_s, d->id);
            o.insert(u"division"_s, d->title());
            for (const Placing& p : d->standing.placings.placings) {
                if (p.entryId == e.id) {
                    o.insert(u"place"_s, p.place);
                    if (p.medal != Medal::None)
                        o.insert(u"medal"_s, medalName(p.medal));
                }
            }
            entries << o;
        }
    }
    // The name comes from the snapshot's center lookup, so an id with no entries still gets a
    // document, with empty lists.
    return bytes({{u"id"_s, centerId},
                  {u"name"_s, s.centerName(centerId)},
                  {u"entries"_s, entries},
                  {u"matches"_s, lines(site, PublicView::centerMatches(s, centerId))}});
}

// Only the default medal points are exported; per-event-kind overrides in rules.byEventKind are
// not included.
QByteArray medals(const SiteContext& site)
{
    const TeamPointRules& rules = site.snapshot.pointRules;
    return bytes({{u"medals"_s, medalRows(site.snapshot.medals, false)},
                  {u"teamRanking"_s, medalRows(site.snapshot.teamRanking, true)},
                  {u"points"_s, QJsonObject{{u"gold"_s, rules.points.gold},
                                            {u"silver"_s, rules.points.silver},
                                            {u"bronze"_s, rules.points.bronze},
                                            {u"medalsBreakTies"_s, rules.medalsBreakTies}}}});
}

// The status number is written under "error" next to the message, for example
// {"error":404,"message":"..."}.
QByteArray error(int status, const QString& message)
{
    return bytes({{u"error"_s, status}, {u"message"_s, message}});
}

} // namespace PublicJson
