#pragma once

#include "db/Connection.h"
#include "db/RowSet.h"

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

// The data module: the competition connection that every window after sign-in
// uses, the six code lookups read once at creation, and the catalog reads.
// It holds no windows; whoever creates it shows what DataModuleCreate reports.
class TDataModule1
{
public:
    TDataModule1();

    // Opens the competition connection from ServerAddress and DatabasePath (with the
    // port and login of the settings), binds it to the signed-in center with
    // LoginEmail and LoginPassword (CENTER_BIND), then reads the six lookups in
    // their fixed order.
    // The first failure ends it: its message is returned (empty on success) and the
    // lookups not yet read stay empty.
    // When the connection is lost and connects again by itself, the binding goes
    // with the old attachment: the new one is bound again (CENTER_BIND) before its
    // first call.
    QString DataModuleCreate(const Settings& settings);

    // Uses `signedIn`, the sign-in window's competition connection on which the
    // sign-in check of LoginEmail and LoginPassword has just bound the center, in
    // place of a connection of its own: one attachment instead of two, and no
    // second password check. DataModuleCreate then opens and binds only if that
    // connection is no longer open to the competition database. Call it before
    // DataModuleCreate; `signedIn` must outlive the data module's use of it.
    void shareSignedInConnection(Connection& signedIn);

    Connection& UniConnection1() { return *m_connection; }

    // What the data module and the main window read first, read ahead on the
    // competition connection (opened, or being opened ahead) while the sign-in
    // window waits for the password: the six lookups, the active competition and,
    // once that is in, its record and its event and category lookups. None of it
    // needs the binding. context receives the second step (a window).
    static void readAhead(Connection& competition, QObject* context);
    // The statements of the entry page and of a new entry, prepared on the (bound)
    // connection while the director reads the notice.
    void prepareAhead();

    // The code lookups, kept for the whole run (key ID, text column as named).
    const RowSet& ATHLETE_WEIGHT_LOOKUP2() const { return m_weightLookup; }
    const RowSet& JONGMOK_NAME_SEL() const { return m_jongmokNames; }
    const RowSet& SEX_KIND_LOOKUP() const { return m_sexKinds; }
    const RowSet& AB_JO_KIND_LOOKUP() const { return m_joKinds; }
    const RowSet& PUMDAN_KIND_LOOKUP() const { return m_pumdanKinds; }
    const RowSet& SINGLE_GROUP_KIND_LOOKUP() const { return m_singleGroupKinds; }

    // ACTIVE_COMPETITION of ACTIVE_COMPETITION_SEL's first row; 0 without a row or for NULL.
    int GetActiveCompetition();

    RowSet COMPETITIONS_SEL_ID(int competitionId);
    RowSet APPLIED_JONGMOK_SEL(int competitionId);
    RowSet APPLIED_KIND_SEL(int jongmokId);
    RowSet ATHLETE_WEIGHT_SEL(int categoryId);
    RowSet JONGMOK_MIX_LOOKUP(int competitionId);
    RowSet CATEGORY_MIX_LOOKUP(int competitionId);
    RowSet APPLIED_ATHLETE_LIST(int competitionId, int centerId);
    // The member list of one entry (q_athlete_team), in member-number order.
    RowSet q_athlete_team(const QString& athleteGuid);
    // The member list's own statements: a row added (the server gives its ID), a row
    // changed (name, resident number, school year and number; its entry and
    // competition stay) and a row deleted, each by the ID the row was read with.
    void q_athlete_teamInsert(const TeamMember& member);
    void q_athlete_teamUpdate(int oldId, const TeamMember& member);
    void q_athlete_teamDelete(int oldId);
    // APPLIED_ATHLETE_TEAM_INS: one member row, for members taken from earlier athletes.
    void APPLIED_ATHLETE_TEAM_INS(const TeamMember& member);

    // The center's athletes of earlier competitions (A_NAME, A_JUMIN), as the server orders them.
    RowSet APPLIED_ATHLETE_SEL_OLD(int centerId);

    // Every member row of the competition's entries that this connection may see,
    // by entry and member number (for the entry sheet).
    RowSet MembersOfCompetition(int competitionId);

    // The weight-class test: the category has weight classes.
    bool HasWeightClasses(int categoryId);

    // APPLIED_ATHLETE_INS: one new entry; the server gives its ID.
    void APPLIED_ATHLETE_INS(const NewEntry& entry);
    // qUpdateAthlete: rewrites what the entry dialog edits of the entry `id`, with
    // its fee (sent as whole won) and head count.
    void qUpdateAthlete(int id, const NewEntry& values);
    // APPLIED_ATHLETE_TEAM_DEL: every member of the entry aGuid (none is no error).
    void APPLIED_ATHLETE_TEAM_DEL(const QString& aGuid);
    // APPLIED_ATHLETE_DEL: the entry `id`.
    void APPLIED_ATHLETE_DEL(int id);

private:
    Connection m_ownConnection;
    Connection* m_connection = &m_ownConnection;
    bool m_shared = false;
    RowSet m_weightLookup;
    RowSet m_jongmokNames;
    RowSet m_sexKinds;
    RowSet m_joKinds;
    RowSet m_pumdanKinds;
    RowSet m_singleGroupKinds;
};
