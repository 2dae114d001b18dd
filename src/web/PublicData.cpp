/*
 * Reads and caches the public site's data for one association. PublicDivision and
 * CompetitionSnapshot look things up by linear search over their lists, and finish() derives the
 * medal table, team ranking, centre map and entry index once the divisions are filled.
 * AssociationData serves the HTTP threads: competitions() and competition() call refresh(), which
 * under m_state asks needsWork() whether anything is due, then takes m_db to poll PUBLIC_CHANGE,
 * reload the list and reload the requested competition. m_db is always taken before m_state, and
 * refresh() and poll() release m_state before each read.
 */
#include "web/PublicData.h"

#include "db/DbError.h"

#include <QDebug>

using namespace Qt::StringLiterals;

namespace {

// The competition list is read again after this long even without a change in
// PUBLIC_CHANGE (a competition's notice or dates are edited outside the day).
constexpr int kListMaxAgeMs = 30000;

} // namespace

QString PublicDivision::title() const
{
    // Empty names are dropped so the title has no doubled or edge spaces.
    QStringList parts{eventName, categoryName};
    if (!weightName.isEmpty())
        parts << weightName;
    parts.removeAll(QString());
    return parts.join(u' ');
}

const PublicEntry* PublicDivision::entry(qint64 id) const
{
    for (const PublicEntry& e : entries) {
        if (e.id == id)
            return &e;
    }
    return nullptr;
}

const PublicMatch* PublicDivision::match(int round, int index) const
{
    for (const PublicMatch& m : matches) {
        if (m.round == round && m.index == index)
            return &m;
    }
    return nullptr;
}

const PublicDivision* CompetitionSnapshot::division(qint64 id) const
{
    for (const auto& d : divisions) {
        if (d->id == id)
            return d.get();
    }
    return nullptr;
}

const PublicCourt* CompetitionSnapshot::court(qint64 id) const
{
    for (const PublicCourt& c : courts) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

QString CompetitionSnapshot::centerName(int id) const
{
    // Reverse lookup over the name-to-id map; when two names share an id, the alphabetically first
    // one is returned.
    for (auto it = centers.cbegin(); it != centers.cend(); ++it) {
        if (it.value() == id)
            return it.key();
    }
    return QString();
}

const PublicEntry* CompetitionSnapshot::entry(qint64 id) const
{
    return entriesById.value(id, nullptr);
}

void CompetitionSnapshot::finish()
{
    // Cleared first so a second finish() leaves no old pointers or centres behind. The stored
    // pointers point into the divisions' entry lists, so the divisions must be complete before
    // this runs and unchanged afterwards.
    entriesById.clear();
    centers.clear();
    QList<StandingsDivision> inputs;
    QList<DivisionStanding> standings;
    QHash<qint64, int> centerOfEntry;
    QHash<int, QString> centerNames;
    for (const auto& d : std::as_const(divisions)) {
        inputs << d->input;
        standings << d->standing;
        for (const PublicEntry& e : d->entries) {
            entriesById.insert(e.id, &e);
            centerOfEntry.insert(e.id, e.centerId);
            centerNames.insert(e.centerId, e.centerName);
            // A centre name seen under two ids keeps the id seen last.
            centers.insert(e.centerName, e.centerId);
        }
    }
    // inputs and standings are parallel lists, in the divisions' order.
    const QList<DivisionResult> results = Standings::divisionResults(inputs, standings);
    medals = Placings::medalTable(results, centerOfEntry, centerNames);
    teamRanking = Placings::teamRanking(results, centerOfEntry, centerNames, pointRules);
}

AssociationData::AssociationData(QString folder, ConnectionParams params, std::atomic<quint64>& reads,
                                 int pollMs)
    : m_folder(std::move(folder)), m_params(std::move(params)), m_reads(reads), m_pollMs(pollMs),
      m_connection(u"web-"_s + m_folder)
{
}

AssociationData::~AssociationData()
{
    // Taking m_db means no read is using the connection while it closes.
    std::lock_guard db(m_db);
    m_connection.close();
}

std::shared_ptr<const CompetitionList> AssociationData::competitions()
{
    // Id 0 asks for the list alone.
    refresh(0);
    std::lock_guard state(m_state);
    return m_list;
}

std::shared_ptr<const CompetitionSnapshot> AssociationData::competition(qint64 id)
{
    refresh(id);
    std::lock_guard state(m_state);
    return m_snapshots.value(id);
}

bool AssociationData::needsWork(qint64 id) const
{
    // The list is due when missing, marked stale or older than 30 s; a poll is due after pollMs; a
    // competition not yet cached is due only when the public list names it, and a cached one only
    // when marked stale.
    if (!m_list || m_listStale || m_listAge.elapsed() > kListMaxAgeMs)
        return true;
    if (!m_polled.isValid() || m_polled.elapsed() >= m_pollMs)
        return true;
    if (id == 0)
        return false;
    if (!m_snapshots.contains(id)) {
        for (const PublicCompetition& c : m_list->competitions) {
            if (c.id == id)
                return true;
        }
        return false; // not public: nothing to read
    }
    return m_wholeStale.contains(id) || m_divStale.contains(id);
}

void AssociationData::refresh(qint64 id)
{
    bool haveData = false;
    QString failure;
    {
        std::lock_guard state(m_state);
        if (!needsWork(id))
            return;
        // haveData decides whether a busy or failing database may be skipped by serving what is
        // cached.
        haveData = m_list && (id == 0 || m_snapshots.contains(id));
    }
    std::unique_lock db(m_db, std::defer_lock);
    // While another request reads, one that has something to show shows it (at
    // most a poll's time old) instead of waiting in line.
    if (haveData) {
        if (!db.try_lock())
            return;
    } else {
        db.lock();
    }
    {
        std::lock_guard state(m_state);
        // Checked again after getting m_db, because the request that held it may already have done
        // this work.
        if (!needsWork(id))
            return;
        // Right after a failure the database is not asked again until the next
        // poll's time: a crowd does not queue up on a database that is away.
        if (!m_failure.isEmpty() && m_polled.isValid() && m_polled.elapsed() < m_pollMs) {
            if (haveData)
                return;
            failure = m_failure;
        }
    }
    if (!failure.isEmpty())
        throw DbError(failure);
    try {
        bool due = false;
        {
            std::lock_guard state(m_state);
            // Worked out again under m_state, as time passed while waiting for m_db.
            due = !m_polled.isValid() || m_polled.elapsed() >= m_pollMs;
        }
        if (due)
            poll();
        bool listDue = false;
        {
            std::lock_guard state(m_state);
            listDue = !m_list || m_listStale || m_listAge.elapsed() > kListMaxAgeMs;
        }
        if (listDue)
            loadList();
        bool competitionDue = false;
        {
            std::lock_guard state(m_state);
            // Asked after the list is loaded, so a competition that just became public is now seen
            // as due.
            competitionDue = id != 0 && needsWork(id);
        }
        if (competitionDue)
            loadCompetition(id);
        std::lock_guard state(m_state);
        if (!m_failure.isEmpty())
            qInfo().noquote() << u"quelvo-web: %1: 데이터베이스를 다시 읽습니다."_s.arg(m_folder);
        // The recovery message is logged only when a failure was recorded before.
        m_failure.clear();
    } catch (const DbError& e) {
        {
            std::lock_guard state(m_state);
            // Said once when it starts failing (and again when the reason changes),
            // for the service's journal; the visitors see a plain 503 page.
            if (m_failure != e.message())
                qWarning().noquote() << u"quelvo-web: %1: 데이터베이스를 읽을 수 없습니다: %2"_s.arg(
                    m_folder, e.message());
            m_failure = e.message();
            // Restarting m_polled makes the wait before the next try count from the failure.
            m_polled.restart();
        }
        // Callers with cached data keep getting it; those without receive the DbError.
        if (!haveData)
            throw;
    }
}

void AssociationData::poll()
{
    const RowSet top = read(u"select max(CHANGE_ID) as TOP_ID from PUBLIC_CHANGE"_s);
    // An empty log gives a null maximum, taken as 0.
    const qint64 topId = top.value(0, 0).isNull() ? 0 : top.integer(u"TOP_ID"_s);
    qint64 last = 0;
    {
        std::lock_guard state(m_state);
        last = m_changeId;
    }
    RowSet changed;
    // Before the first poll last is -1, so no change rows are read and the poll only records the
    // current top id.
    if (last >= 0 && topId > last)
        changed = read(u"select distinct COMPET_ID, DIVISION_ID from PUBLIC_CHANGE "
                       "where CHANGE_ID > :LAST_ID and CHANGE_ID <= :TOP_ID"_s,
                       {{u"LAST_ID"_s, last}, {u"TOP_ID"_s, topId}});
    std::lock_guard state(m_state);
    if (last >= 0 && topId < last) {
        // The log went back (a database put back from a backup): read all again.
        m_snapshots.clear();
        m_wholeStale.clear();
        m_divStale.clear();
        m_listStale = true;
    }
    for (int r = 0; r < changed.rowCount(); ++r) {
        const qint64 competition = changed.integer(r, u"COMPET_ID"_s);
        // A row without a division marks the whole competition and the list stale; division
        // changes are kept only for cached competitions, since uncached ones are read whole
        // anyway.
        if (changed.value(r, u"DIVISION_ID"_s).isNull()) {
            m_wholeStale.insert(competition);
            m_listStale = true;
        } else if (m_snapshots.contains(competition)) {
            m_divStale[competition].insert(changed.integer(r, u"DIVISION_ID"_s));
        }
    }
    m_changeId = topId;
    m_polled.restart();
}

RowSet AssociationData::read(const QString& sql, const Params& params)
{
    // A lost connection is not reopened here.
    if (!m_connection.isOpen() && !m_connection.isLost())
        m_connection.open(m_params);
    // The count grows before the statement runs, so failing statements are counted too.
    ++m_reads;
    return m_connection.statement(sql, params);
}
