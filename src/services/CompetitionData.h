#pragma once

#include "db/Connection.h"
#include "db/RowSet.h"
#include "services/CenterSession.h"

#include <QString>

struct Settings;

// The values of one new entry, as APPLIED_ATHLETE_INS takes them.
struct NewEntry
{
    int JONGMOK_ID = 0;
    int CATEGORY_ID = 0;
    QString A_NAME;
    int A_WEIGHT = 0;
    QString REG_DATE;
    int A_PAYED = 0;
    int A_IDX = 0;
    int SCHOOL_ID = 0;
    int COMPET_ID = 0;
    int DIRECTOR_ID = 0;
    QString A_JUMIN;
    int A_YEAR = 0;
    double ATT_PRICE = 0;
    QString A_GUID;
    int ATHLETE_CNT = 1;
};

// The values of one team-member row, as the member list and
// APPLIED_ATHLETE_TEAM_INS write them.
struct TeamMember
{
    QString ATHLETE_GUID;
    QString A_NAME;
    QString A_JUMIN;
    int A_YEAR = 0;
    int ATHLETE_ID = 0;
    int COMPET_ID = 0;
};

// The competition data: the competition connection that every window after sign-in
// uses, the six code lookups read once at creation, and the catalog reads.
// It holds no windows; whoever creates it shows the error open throws.
class CompetitionData
{
public:
    // session names the center (and where its database is); it must outlive this.
    explicit CompetitionData(CenterSession& session);

    CenterSession& session() { return m_session; }
    const CenterSession& session() const { return m_session; }

    // Opens the competition connection from the session's serverAddress and databasePath (with the
    // port and login of the settings), binds it to the signed-in center with
    // its loginEmail and loginPassword (CENTER_BIND), then reads the six lookups in
    // their fixed order.
    // The first failure ends it with a DbError; the lookups not yet read stay empty.
    // When the connection is lost and connects again by itself, the binding goes
    // with the old attachment: the new one is bound again (CENTER_BIND) before its
    // first call.
    void open(const Settings& settings);

    // Uses `signedIn`, the sign-in window's competition connection on which the
    // sign-in check of LoginEmail and LoginPassword has just bound the center, in
    // place of a connection of its own: one attachment instead of two, and no
    // second password check. open then opens and binds only if that
    // connection is no longer open to the competition database. Call it before
    // open; `signedIn` must outlive the competition data's use of it.
    void shareSignedInConnection(Connection& signedIn);

    Connection& connection() { return *m_connection; }

    // What the competition data and the entry window read first, read ahead on the
    // competition connection (opened, or being opened ahead) while the sign-in
    // window waits for the password: the six lookups, the active competition and,
    // once that is in, its record and its event and category lookups. None of it
    // needs the binding. context receives the second step (a window).
    static void readAhead(Connection& competition, QObject* context);
    // The statements of the entry page and of a new entry, prepared on the (bound)
    // connection while the director reads the notice.
    void prepareAhead();

    // The code lookups, kept for the whole run (key ID, text column as named).
    const RowSet& weightClassLookup() const { return m_weightLookup; }
    const RowSet& eventLookup() const { return m_eventNames; }
    const RowSet& sexLookup() const { return m_sexKinds; }
    const RowSet& groupLookup() const { return m_joKinds; }
    const RowSet& rankLookup() const { return m_pumdanKinds; }
    const RowSet& singleOrTeamLookup() const { return m_singleGroupKinds; }

    // ACTIVE_COMPETITION of ACTIVE_COMPETITION_SEL's first row; 0 without a row or for NULL.
    int activeCompetition();

    RowSet competitionRecord(int competitionId);
    RowSet eventsOfCompetition(int competitionId);
    RowSet categoriesOfEvent(int eventId);
    RowSet weightClassesOfCategory(int categoryId);
    RowSet eventNames(int competitionId);
    RowSet categoryNames(int competitionId);
    RowSet entriesOfCenter(int competitionId, int centerId);
    // The member list of one entry (q_athlete_team), in member-number order.
    RowSet membersOfEntry(const QString& athleteGuid);
    // The member list's own statements: a row added (the server gives its ID), a row
    // changed (name, resident number, school year and number; its entry and
    // competition stay) and a row deleted, each by the ID the row was read with.
    void insertMemberRow(const TeamMember& member);
    void updateMemberRow(int oldId, const TeamMember& member);
    void deleteMemberRow(int oldId);
    // APPLIED_ATHLETE_TEAM_INS: one member row, for members taken from earlier athletes.
    void addMember(const TeamMember& member);

    // The center's athletes of earlier competitions (A_NAME, A_JUMIN), as the server orders them.
    RowSet earlierAthletes(int centerId);

    // Every member row of the competition's entries that this connection may see,
    // by entry and member number (for the entry sheet).
    RowSet membersOfCompetition(int competitionId);

    // The weight-class test: the category has weight classes.
    bool hasWeightClasses(int categoryId);

    // APPLIED_ATHLETE_INS: one new entry; the server gives its ID.
    void addEntry(const NewEntry& entry);
    // qUpdateAthlete: rewrites what the entry dialog edits of the entry `id`, with
    // its fee (sent as whole won) and head count.
    void updateEntry(int id, const NewEntry& values);
    // APPLIED_ATHLETE_TEAM_DEL: every member of the entry aGuid (none is no error).
    void deleteMembers(const QString& aGuid);
    // APPLIED_ATHLETE_DEL: the entry `id`.
    void deleteEntry(int id);

private:
    CenterSession& m_session;
    Connection m_ownConnection;
    Connection* m_connection = &m_ownConnection;
    bool m_shared = false;
    RowSet m_weightLookup;
    RowSet m_eventNames;
    RowSet m_sexKinds;
    RowSet m_joKinds;
    RowSet m_pumdanKinds;
    RowSet m_singleGroupKinds;
};
