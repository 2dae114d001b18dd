// AssociationData's reads: the PUBLIC_* views' rows made into the snapshots'
// divisions, entries, matches and score sheets, and each division's standing.
#include "web/PublicData.h"

#include <QDateTime>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A date or timestamp column as "yyyy-MM-dd" (dates) or as the view gives it.
QString dateText(const RowSet& rows, int r, const QString& column)
{
    // A NULL column gives an empty string, not the text of a null variant.
    const QVariant v = rows.value(r, column);
    if (v.isNull())
        return QString();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(u"yyyy-MM-dd"_s);
    // The timestamp form "yyyy-MM-dd hh:mm" is exactly 16 characters, which PublicView::startText
    // relies on when it cuts out the time part.
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(u"yyyy-MM-dd hh:mm"_s);
    return RowSet::toText(v).trimmed();
}

PublicCompetition competitionOf(const RowSet& rows, int r)
{
    PublicCompetition c;
    c.id = rows.integer(r, u"ID"_s);
    c.name = rows.text(r, u"COMPET_NAME"_s).trimmed();
    c.startDate = dateText(rows, r, u"S_DATE"_s);
    c.endDate = dateText(rows, r, u"E_DATE"_s);
    c.place = rows.text(r, u"PLACE"_s).trimmed();
    c.notice = rows.text(r, u"NOTICE"_s);
    c.active = rows.integer(r, u"IS_ACTIVE"_s) != 0;
    // A NULL MEDALS_BREAK_TIES counts as true, so only an explicit 0 turns tie breaking by medals
    // off.
    c.medalsBreakTies =
        rows.value(r, u"MEDALS_BREAK_TIES"_s).isNull() || rows.integer(r, u"MEDALS_BREAK_TIES"_s);
    return c;
}

// Compares every loaded field except the id; loadList uses it to decide whether a cached snapshot
// must be reread whole.
bool sameInfo(const PublicCompetition& a, const PublicCompetition& b)
{
    return a.name == b.name && a.startDate == b.startDate && a.endDate == b.endDate && a.place == b.place &&
           a.notice == b.notice && a.active == b.active && a.medalsBreakTies == b.medalsBreakTies;
}

// Returned as a shared pointer so that snapshots can share unchanged divisions between
// generations.
std::shared_ptr<PublicDivision> divisionOf(const RowSet& rows, int r)
{
    auto d = std::make_shared<PublicDivision>();
    d->id = rows.integer(r, u"ID"_s);
    d->competitionId = rows.integer(r, u"COMPET_ID"_s);
    d->eventName = rows.text(r, u"EVENT_NAME"_s).trimmed();
    d->eventKind = int(rows.integer(r, u"EVENT_KIND"_s));
    d->kyorugi = rows.integer(r, u"IS_KYORUGI"_s) != 0;
    d->categoryName = rows.text(r, u"CATEGORY_NAME"_s).trimmed();
    d->weightName = rows.text(r, u"WEIGHT_NAME"_s).trimmed();
    d->weightDesc = rows.text(r, u"W_DESC"_s).trimmed();
    d->format = int(rows.integer(r, u"FORMAT"_s));
    d->bronzeMatch = rows.integer(r, u"BRONZE_MATCH"_s) != 0;
    d->courtId = rows.integer(r, u"COURT_ID"_s);
    d->courtOrder = int(rows.integer(r, u"COURT_ORDER"_s));
    d->closed = rows.integer(r, u"CLOSED"_s) != 0;
    d->eventOrder = int(rows.integer(r, u"EVENT_ORDER"_s));
    d->categoryOrder = int(rows.integer(r, u"CATEGORY_ORDER"_s));
    d->weightOrder = int(rows.integer(r, u"WEIGHT_ORDER"_s));
    PoomsaeRules& rules = d->input.rules;
    // JUDGES and DROP_HIGH_LOW overwrite the PoomsaeRules defaults only when the column is
    // non-NULL.
    if (!rows.value(r, u"JUDGES"_s).isNull())
        rules.judges = int(rows.integer(r, u"JUDGES"_s));
    if (!rows.value(r, u"DROP_HIGH_LOW"_s).isNull())
        rules.dropHighLow = rows.integer(r, u"DROP_HIGH_LOW"_s) != 0;
    const int tie = int(rows.integer(r, u"TIE_RULE"_s));
    // A TIE_RULE of 1 gives HighestScore and 2 gives Shared; any other value gives AllScores.
    rules.tie = tie == 1 ? PoomsaeTie::HighestScore : tie == 2 ? PoomsaeTie::Shared : PoomsaeTie::AllScores;
    return d;
}

PublicEntry entryOf(const RowSet& rows, int r)
{
    PublicEntry e;
    e.id = rows.integer(r, u"ENTRY_ID"_s);
    e.divisionId = rows.integer(r, u"DIVISION_ID"_s);
    e.name = rows.text(r, u"A_NAME"_s).trimmed();
    e.centerId = int(rows.integer(r, u"CENTER_ID"_s));
    e.centerName = rows.text(r, u"CENTER_NAME"_s).trimmed();
    e.seed = int(rows.integer(r, u"SEED"_s));
    e.outState = int(rows.integer(r, u"OUT_STATE"_s));
    return e;
}

PublicMatch matchOf(const RowSet& rows, int r)
{
    PublicMatch m;
    m.id = rows.integer(r, u"MATCH_ID"_s);
    m.divisionId = rows.integer(r, u"DIVISION_ID"_s);
    m.round = int(rows.integer(r, u"ROUND_NO"_s));
    m.index = int(rows.integer(r, u"IDX"_s));
    m.bye = rows.integer(r, u"BYE"_s) != 0;
    m.bronze = rows.integer(r, u"BRONZE"_s) != 0;
    m.units = int(rows.integer(r, u"UNITS"_s));
    m.matchNo = int(rows.integer(r, u"MATCH_NO"_s));
    m.courtId = rows.integer(r, u"COURT_ID"_s);
    m.courtSeq = int(rows.integer(r, u"COURT_SEQ"_s));
    m.estStart = dateText(rows, r, u"EST_START"_s);
    m.walkoverEntry = rows.integer(r, u"WALKOVER_ENTRY"_s);
    m.winnerEntry = rows.integer(r, u"WINNER_ENTRY"_s);
    m.method = rows.text(r, u"METHOD_NAME"_s).trimmed();
    m.score = rows.text(r, u"SCORE"_s).trimmed();
    return m;
}

// "765 810 900" -> {765, 810, 900}; a part that is no number is kept as -1 so that
// the rules report the sheet instead of reading a wrong score.
QList<int> scoresOf(const QString& text)
{
    QList<int> out;
    for (const QString& part : text.split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = part.toInt(&ok);
        out << (ok ? v : -1);
    }
    return out;
}

// The division's rows grouped: entries, slotRows, matches and score sheets.
struct DivisionRows
{
    QList<PublicEntry> entries;
    // The position numbers only order the slots; complete() drops them after sorting.
    QList<std::pair<int, qint64>> slotRows; // position, entry
    QList<PublicMatch> matches;
    // Keyed by the 1-based ROUND_NO.
    QHash<int, QList<ScoreSheet>> sheets;
};

// Fills d's rows and works out its standing.
void complete(PublicDivision& d, DivisionRows rows)
{
    // rows is taken by value so that its lists can be moved into the division instead of copied.
    d.entries = std::move(rows.entries);
    d.matches = std::move(rows.matches);
    d.sheets = std::move(rows.sheets);
    // Entries are ordered by center name, then name, then id, so the lists group entrants by
    // center and the order is fully determined.
    std::sort(d.entries.begin(), d.entries.end(), [](const PublicEntry& a, const PublicEntry& b) {
        return std::tie(a.centerName, a.name, a.id) < std::tie(b.centerName, b.name, b.id);
    });
    std::sort(d.matches.begin(), d.matches.end(), [](const PublicMatch& a, const PublicMatch& b) {
        return std::tie(a.round, a.index) < std::tie(b.round, b.index);
    });
    // Pairs compare by position first and entry id second, so positions ends up as the entry ids
    // in slot order.
    std::sort(rows.slotRows.begin(), rows.slotRows.end());
    StandingsDivision& in = d.input;
    in.id = d.id;
    in.eventKind = d.eventKind;
    in.format = d.format;
    in.bronzeMatch = d.bronzeMatch;
    in.positions.clear();
    for (const auto& slot : std::as_const(rows.slotRows))
        in.positions << slot.second;
    // Any nonzero outState, whether weigh-in or absence, marks the entry as out for the standings.
    in.out.clear();
    for (const PublicEntry& e : std::as_const(d.entries)) {
        if (e.outState != 0)
            in.out.insert(e.id);
    }
    in.results.clear();
    in.roundUnits.clear();
    for (const PublicMatch& m : std::as_const(d.matches)) {
        // Only matches that already have a winner become results.
        if (m.winnerEntry != 0)
            in.results << MatchResult{m.round, m.index, m.winnerEntry, m.method, m.score};
        // roundUnits grows with zeros up to the round number, so a first match in round 3 gives
        // {0, 0, units}. Round numbers must therefore start at 1. When a round has several
        // matches, the last one in sorted order sets the value.
        if (d.format == 2) {
            while (in.roundUnits.size() < m.round)
                in.roundUnits << 0;
            in.roundUnits[m.round - 1] = m.units;
        }
    }
    in.sheets = d.sheets;
    // The standing is computed last, after every input field above has been rebuilt from this
    // division's rows.
    d.standing = Standings::divisionStanding(in);
}

// Orders divisions by event, category and weight order, with the id as the final tie-break so the
// order is fixed.
bool divisionOrder(const std::shared_ptr<const PublicDivision>& a,
                   const std::shared_ptr<const PublicDivision>& b)
{
    return std::tie(a->eventOrder, a->categoryOrder, a->weightOrder, a->id) <
           std::tie(b->eventOrder, b->categoryOrder, b->weightOrder, b->id);
}

// Groups each row set by DIVISION_ID. operator[] creates a group the first time a division id is
// seen, so rows for divisions missing from the division list also get groups; callers take out
// only the ones they need.
void addRows(QHash<qint64, DivisionRows>& byDivision, const RowSet& entries, const RowSet& slotRows,
             const RowSet& matches, const RowSet& scores)
{
    for (int r = 0; r < entries.rowCount(); ++r) {
        const PublicEntry e = entryOf(entries, r);
        byDivision[e.divisionId].entries << e;
    }
    for (int r = 0; r < slotRows.rowCount(); ++r)
        byDivision[slotRows.integer(r, u"DIVISION_ID"_s)].slotRows.append(
            {int(slotRows.integer(r, u"POSITION"_s)), slotRows.integer(r, u"ENTRY_ID"_s)});
    for (int r = 0; r < matches.rowCount(); ++r) {
        const PublicMatch m = matchOf(matches, r);
        byDivision[m.divisionId].matches << m;
    }
    for (int r = 0; r < scores.rowCount(); ++r)
        byDivision[scores.integer(r, u"DIVISION_ID"_s)].sheets[int(scores.integer(r, u"ROUND_NO"_s))]
            << ScoreSheet{scores.integer(r, u"ENTRY_ID"_s), scoresOf(scores.text(r, u"SCORES"_s))};
}

TeamPointRules pointRulesOf(const RowSet& rows, bool medalsBreakTies)
{
    TeamPointRules rules;
    // Defaults of 3, 2 and 1 points apply when no rule row exists.
    rules.points = MedalPoints{3, 2, 1};
    rules.medalsBreakTies = medalsBreakTies;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const MedalPoints p{int(rows.integer(r, u"GOLD"_s)), int(rows.integer(r, u"SILVER"_s)),
                            int(rows.integer(r, u"BRONZE"_s))};
        const int kind = int(rows.integer(r, u"EVENT_KIND"_s));
        // EVENT_KIND 0 replaces the defaults, and any other kind adds an override for that kind.
        // When several rows share a kind, the last row wins.
        if (kind == 0)
            rules.points = p;
        else
            rules.byEventKind.insert(kind, p);
    }
    return rules;
}

} // namespace

void AssociationData::loadList()
{
    // The read runs before the lock is taken, so other threads keep using the cached state during
    // the query.
    const RowSet rows = read(u"select * from PUBLIC_COMPETITION order by S_DATE desc, ID desc"_s);
    auto list = std::make_shared<CompetitionList>();
    for (int r = 0; r < rows.rowCount(); ++r)
        list->competitions << competitionOf(rows, r);
    std::lock_guard state(m_state);
    // A competition whose own row changed, or that is no longer public, is read again.
    for (auto it = m_snapshots.begin(); it != m_snapshots.end();) {
        const auto found = std::find_if(list->competitions.cbegin(), list->competitions.cend(),
                                        [&it](const PublicCompetition& c) { return c.id == it.key(); });
        // A competition that is no longer in the public list loses its cached snapshot.
        if (found == list->competitions.cend()) {
            it = m_snapshots.erase(it);
            continue;
        }
        // A changed info row marks the whole competition stale, so the next loadCompetition
        // rereads all of its views rather than single divisions.
        if (!sameInfo(*found, it.value()->info))
            m_wholeStale.insert(it.key());
        ++it;
    }
    // The list and the snapshots take values from the same counter, so every publish gets a larger
    // generation than any earlier one.
    list->generation = ++m_generation;
    m_list = list;
    m_listStale = false;
    m_listAge.start();
}

void AssociationData::loadCompetition(qint64 id)
{
    std::shared_ptr<const CompetitionSnapshot> old;
    bool whole = false;
    QSet<qint64> divisions;
    {
        std::lock_guard state(m_state);
        old = m_snapshots.value(id);
        // A full read is needed when nothing is cached yet or when loadList has marked the
        // competition stale. Otherwise only the divisions marked stale are reread.
        whole = !old || m_wholeStale.contains(id);
        divisions = m_divStale.value(id);
    }
    // Many divisions changed at once: one read each of the whole is fewer.
    if (divisions.size() > 6)
        whole = true;
    auto snapshot = std::make_shared<CompetitionSnapshot>();
    const Params c{{u"C"_s, id}};
    if (whole) {
        const RowSet info = read(u"select * from PUBLIC_COMPETITION where ID = :C"_s, c);
        // The competition has stopped being public: its cache and stale marks are dropped, and the
        // list is marked stale so it gets reread too.
        if (info.isEmpty()) {
            std::lock_guard state(m_state);
            m_snapshots.remove(id);
            m_wholeStale.remove(id);
            m_divStale.remove(id);
            m_listStale = true;
            return;
        }
        snapshot->info = competitionOf(info, 0);
        const RowSet courts =
            read(u"select * from PUBLIC_COURT where COMPET_ID = :C order by ORDER_IDX, ID"_s, c);
        for (int r = 0; r < courts.rowCount(); ++r)
            snapshot->courts << PublicCourt{courts.integer(r, u"ID"_s),
                                            courts.text(r, u"COURT_NAME"_s).trimmed(),
                                            int(courts.integer(r, u"ORDER_IDX"_s))};
        const RowSet divisionRows = read(u"select * from PUBLIC_DIVISION where COMPET_ID = :C"_s, c);
        const RowSet entries = read(u"select * from PUBLIC_ENTRY where COMPET_ID = :C"_s, c);
        // Slots and scores are filtered through PUBLIC_DIVISION's COMPET_ID, so only rows of this
        // competition's divisions are read.
        const RowSet slotRows =
            read(u"select s.* from PUBLIC_SLOT s join PUBLIC_DIVISION d on d.ID = s.DIVISION_ID "
                 "where d.COMPET_ID = :C"_s,
                 c);
        const RowSet matches = read(u"select * from PUBLIC_MATCH where COMPET_ID = :C"_s, c);
        const RowSet scores =
            read(u"select s.* from PUBLIC_POOMSAE_SCORE s join PUBLIC_DIVISION d on d.ID = s.DIVISION_ID "
                 "where d.COMPET_ID = :C"_s,
                 c);
        const RowSet points = read(u"select * from PUBLIC_POINT_RULE where COMPET_ID = :C"_s, c);
        // The point rules take their tie-break flag from the competition row read just above.
        snapshot->pointRules = pointRulesOf(points, snapshot->info.medalsBreakTies);
        QHash<qint64, DivisionRows> byDivision;
        addRows(byDivision, entries, slotRows, matches, scores);
        for (int r = 0; r < divisionRows.rowCount(); ++r) {
            std::shared_ptr<PublicDivision> d = divisionOf(divisionRows, r);
            // take() removes the division's group. A division with no rows at all gets a
            // default-constructed, empty DivisionRows, and its standing is still computed.
            complete(*d, byDivision.take(d->id));
            snapshot->divisions << d;
        }
    } else {
        *snapshot = *old;
        for (const qint64 divisionId : std::as_const(divisions)) {
            std::shared_ptr<PublicDivision> d = loadDivision(divisionId, id);
            // The old version is always removed. The new one is added only if loadDivision found
            // the division still public in this competition, so a division that has gone
            // disappears from the snapshot.
            snapshot->divisions.removeIf([divisionId](const auto& x) { return x->id == divisionId; });
            if (d)
                snapshot->divisions << d;
        }
    }
    // Reread divisions were appended at the end, so the order has to be restored before finishing.
    std::sort(snapshot->divisions.begin(), snapshot->divisions.end(), divisionOrder);
    snapshot->finish();
    std::lock_guard state(m_state);
    // The new snapshot is published under the lock and replaces the old pointer; readers that
    // still hold the old one keep it alive.
    snapshot->generation = ++m_generation;
    m_snapshots.insert(id, snapshot);
    m_wholeStale.remove(id);
    m_divStale.remove(id);
}

std::shared_ptr<PublicDivision> AssociationData::loadDivision(qint64 id, qint64 competitionId)
{
    const Params d{{u"D"_s, id}};
    const RowSet row = read(u"select * from PUBLIC_DIVISION where ID = :D"_s, d);
    // Gives null when the division is gone or now belongs to another competition; loadCompetition
    // then drops it.
    if (row.isEmpty() || row.integer(u"COMPET_ID"_s) != competitionId)
        return nullptr;
    std::shared_ptr<PublicDivision> division = divisionOf(row, 0);
    const RowSet entries = read(u"select * from PUBLIC_ENTRY where DIVISION_ID = :D"_s, d);
    const RowSet slotRows = read(u"select * from PUBLIC_SLOT where DIVISION_ID = :D"_s, d);
    const RowSet matches = read(u"select * from PUBLIC_MATCH where DIVISION_ID = :D"_s, d);
    // Score sheets exist only for cut-off divisions, so other formats skip the query and pass an
    // empty RowSet.
    const RowSet scores = division->format == 2
                              ? read(u"select * from PUBLIC_POOMSAE_SCORE where DIVISION_ID = :D"_s, d)
                              : RowSet();
    QHash<qint64, DivisionRows> byDivision;
    addRows(byDivision, entries, slotRows, matches, scores);
    // The hash holds at most this division's rows, since every query above is filtered by its id.
    complete(*division, byDivision.take(id));
    return division;
}
