#pragma once

#include "db/Connection.h"
#include "services/Standings.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

// What the public site shows of one association, as read from the PUBLIC_* views
// (server/sql/competition/85-public-site.sql): immutable snapshots that the HTTP
// threads share, and the one connection and cache that make them.

struct PublicEntry
{
    qint64 id = 0;
    qint64 divisionId = 0;
    QString name; // the athlete, or the pair or team
    int centerId = 0;
    QString centerName;
    int seed = 0;
    int outState = 0; // 0 in, 1 over the limit at the weigh-in, 2 absent
};

struct PublicMatch
{
    qint64 id = 0;
    qint64 divisionId = 0;
    int round = 1;
    int index = 0;
    bool bye = false;
    bool bronze = false;
    int units = 1;
    int matchNo = 0; // 0 none (a bye)
    qint64 courtId = 0;
    int courtSeq = 0;
    QString estStart; // "yyyy-MM-dd hh:mm", empty for none
    qint64 walkoverEntry = 0;
    qint64 winnerEntry = 0; // the recorded result's; 0 without one
    QString method;
    QString score;
};

struct PublicDivision
{
    qint64 id = 0;
    qint64 competitionId = 0;
    QString eventName;
    int eventKind = 0;
    bool kyorugi = false;
    QString categoryName;
    QString weightName;
    QString weightDesc;
    int format = 1; // 1 elimination, 2 cut-off rounds
    bool bronzeMatch = false;
    qint64 courtId = 0;
    int courtOrder = 0;
    bool closed = false;
    int eventOrder = 0, categoryOrder = 0, weightOrder = 0;
    QList<PublicEntry> entries;
    QList<PublicMatch> matches; // by round and index
    QHash<int, QList<ScoreSheet>> sheets;
    StandingsDivision input;
    DivisionStanding standing;

    // "겨루기 초등부 남자 -32kg"
    QString title() const;
    const PublicEntry* entry(qint64 id) const;
    // The match of this round and index, null when none.
    const PublicMatch* match(int round, int index) const;
};

struct PublicCourt
{
    qint64 id = 0;
    QString name;
    int order = 0;
};

struct PublicCompetition
{
    qint64 id = 0;
    QString name;
    QString startDate; // yyyy-MM-dd
    QString endDate;
    QString place;
    QString notice;
    bool active = false;
    bool medalsBreakTies = true;
};

struct CompetitionList
{
    quint64 generation = 0;
    QList<PublicCompetition> competitions; // as the view orders them (newest first)
};

// One competition as the site shows it: every published division with its standing,
// the medal table and the team ranking. A new snapshot replaces it when something
// changed; generation grows with each.
struct CompetitionSnapshot
{
    quint64 generation = 0;
    PublicCompetition info;
    QList<PublicCourt> courts;
    QList<std::shared_ptr<const PublicDivision>> divisions; // event, category, weight order
    TeamPointRules pointRules;
    QList<CenterMedals> medals;
    QList<CenterMedals> teamRanking;
    QMap<QString, int> centers; // name -> id, of every center with an entry shown

    const PublicDivision* division(qint64 id) const;
    const PublicCourt* court(qint64 id) const;
    QString centerName(int id) const;
    // The entry of this id in any division, null when none.
    const PublicEntry* entry(qint64 id) const;

    QHash<qint64, const PublicEntry*> entriesById; // filled by finish()
    // Builds the medal table, the team ranking, the centers and the lookups.
    void finish();
};

// The data of one association's database: one connection of the web user, its
// reads serialized, and the snapshots made from them. Thread-safe.
//
// PUBLIC_CHANGE is asked at most every pollMs while requests come: its largest
// CHANGE_ID, and when that grew, which divisions (or whole competitions) changed
// since; only those are read again, on the next request that needs them. Every
// statement run is counted in reads.
class AssociationData
{
public:
    AssociationData(QString folder, ConnectionParams params, std::atomic<quint64>& reads, int pollMs = 2000);
    ~AssociationData();

    const QString& folder() const { return m_folder; }

    // The association's competitions; throws DbError when they cannot be read (and
    // none were read before).
    std::shared_ptr<const CompetitionList> competitions();
    // One competition, null when it is not public; throws DbError as above.
    std::shared_ptr<const CompetitionSnapshot> competition(qint64 id);

private:
    // Brings what a request needs up to date: the competition list, and competition
    // `id` when not 0. Called without locks held.
    void refresh(qint64 id);
    bool needsWork(qint64 id) const;                                               // m_state held
    void poll();                                                                   // m_db held
    void loadList();                                                               // m_db held
    void loadCompetition(qint64 id);                                               // m_db held
    std::shared_ptr<PublicDivision> loadDivision(qint64 id, qint64 competitionId); // m_db held
    RowSet read(const QString& sql, const Params& params = {});                    // m_db held

    const QString m_folder;
    const ConnectionParams m_params;
    std::atomic<quint64>& m_reads;
    const int m_pollMs;

    std::mutex m_db; // the connection and the loading; taken before m_state
    Connection m_connection;

    mutable std::mutex m_state; // what follows
    std::shared_ptr<const CompetitionList> m_list;
    QElapsedTimer m_listAge;
    bool m_listStale = true;
    QHash<qint64, std::shared_ptr<const CompetitionSnapshot>> m_snapshots;
    QSet<qint64> m_wholeStale;              // competitions to read again whole
    QHash<qint64, QSet<qint64>> m_divStale; // competition -> divisions to read again
    qint64 m_changeId = -1;                 // the largest CHANGE_ID seen; -1 before the first poll
    QElapsedTimer m_polled;                 // since the last poll (or failure)
    QString m_failure;                      // the last read's failure, until one succeeds
    quint64 m_generation = 0;
};
