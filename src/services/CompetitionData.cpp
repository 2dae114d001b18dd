/*
 * Provides a center's view of the competition database through one Connection. That connection is
 * either its own, named "datamodule", or the sign-in window's shared one, and it is bound to the
 * center by CENTER_BIND. readAhead can run first, on a connection that is still opening. Then
 * shareSignedInConnection, if used, must come before open. open connects, binds, and fills the six
 * lookup RowSets. prepareAhead and the read and write methods follow, each on m_connection. Reads
 * and writes go either to stored procedures or to inline SQL on the same connection, so they all
 * share one attachment and its binding.
 */
#include "services/CompetitionData.h"

#include "core/Settings.h"
#include "db/DbError.h"
#include "services/EntryFees.h"

using namespace Qt::StringLiterals;

// m_connection starts out pointing at m_ownConnection, so open works even when no sign-in
// connection is shared.
CompetitionData::CompetitionData(CenterSession& session)
    : m_session(session), m_ownConnection(u"datamodule"_s)
{
}

namespace {

// The server shows a connection only the records of the center it is bound to, and
// binds it only by a password check on that same connection.
void bindCenter(Connection& connection, const CenterSession& session)
{
    // Sends the session's stored credentials on the given connection. The binding holds only for
    // that connection.
    connection.executeProcedure(u"CENTER_BIND"_s,
                                {{u"E_MAIL"_s, session.loginEmail}, {u"L_PASS"_s, session.loginPassword}});
}

} // namespace

namespace {

// The six code lookups, in the order the competition data reads them.
const QString kLookups[] = {u"ATHLETE_WEIGHT_LOOKUP2"_s, u"JONGMOK_NAME_SEL"_s,
                            u"SEX_KIND_LOOKUP"_s,        u"AB_JO_KIND_LOOKUP"_s,
                            u"PUMDAN_KIND_LOOKUP"_s,     u"SINGLE_GROUP_KIND_LOOKUP"_s};

// The same text is used by prepareAhead and by membersOfEntry, so the statement prepared ahead is
// the one that runs later.
const QString q_athlete_team_sql =
    u"select * from applied_athlete_team where athlete_guid = :a_guid order by athlete_id"_s;

} // namespace

// Runs in two steps. The six lookups take no parameters and are queued at once. The
// competition-specific reads need the active competition's id, so they are queued only inside the
// callback, once ACTIVE_COMPETITION_SEL's rows arrive.
void CompetitionData::readAhead(Connection& competition, QObject* context)
{
    for (const QString& procedure : kLookups)
        competition.readAhead(procedure);
    // The lambda captures a pointer to the connection, so the connection must still exist when the
    // callback runs on context.
    Connection* connection = &competition;
    competition.readAhead(u"ACTIVE_COMPETITION_SEL"_s, {}, context, [connection](const RowSet& rows) {
        // The id is narrowed to int, the same type competitionRecord, eventNames and categoryNames
        // later pass as C_ID. For example, ACTIVE_COMPETITION 12 gives C_ID 12 to all three reads.
        const Params competitionId{{u"C_ID"_s, int(rows.integer(u"ACTIVE_COMPETITION"_s))}};
        for (const QString& procedure :
             {u"COMPETITIONS_SEL_ID"_s, u"JONGMOK_MIX_LOOKUP"_s, u"CATEGORY_MIX_LOOKUP"_s})
            connection->readAhead(procedure, competitionId);
    });
}

// Needs the connection that open has already bound. The entry fees' statements are prepared on the
// same connection.
void CompetitionData::prepareAhead()
{
    m_connection->prepareAhead(u"APPLIED_ATHLETE_LIST"_s);
    m_connection->prepareStatementAhead(q_athlete_team_sql);
    m_connection->prepareAhead(u"APPLIED_ATHLETE_INS"_s, true);
    EntryFees::prepareAhead(*m_connection);
}

// Only the pointer and the flag change here; the own connection stays unopened unless the shared
// one is dropped.
void CompetitionData::shareSignedInConnection(Connection& signedIn)
{
    m_connection = &signedIn;
    m_shared = true;
}

void CompetitionData::open(const Settings& settings)
{
    // The server address and database path come from the session; the port and login come from
    // settings.
    const ConnectionParams params{m_session.serverAddress, settings.port, m_session.databasePath,
                                  settings.user, settings.password};
    // This is checked before open. If the shared connection is already open to exactly these
    // params, the center is already bound, so the CENTER_BIND call below is skipped. A non-shared
    // connection always binds.
    const bool bound = m_shared && m_connection->isOpenTo(params);
    m_connection->open(params);
    const CenterSession* session = &m_session;
    // The handler keeps a pointer to the session, so every automatic reconnect rebinds with the
    // current session before the next call; the session must outlive the connection.
    m_connection->setReconnected([session](Connection& connection) { bindCenter(connection, *session); });
    if (!bound)
        bindCenter(*m_connection, m_session);
    // This array and kLookups are matched by index, so reordering one requires reordering the
    // other. A throw at index i leaves entries i through 5 empty.
    RowSet* const lookups[] = {&m_weightLookup, &m_eventNames,  &m_sexKinds,
                               &m_joKinds,      &m_pumdanKinds, &m_singleGroupKinds};
    for (int i = 0; i < 6; ++i)
        *lookups[i] = m_connection->selectProcedure(kLookups[i]);
}

// Reads on each call, with no caching, so a changed active competition is seen at once.
int CompetitionData::activeCompetition()
{
    return int(m_connection->selectProcedure(u"ACTIVE_COMPETITION_SEL"_s).integer(u"ACTIVE_COMPETITION"_s));
}

RowSet CompetitionData::competitionRecord(int competitionId)
{
    return m_connection->selectProcedure(u"COMPETITIONS_SEL_ID"_s, {{u"C_ID"_s, competitionId}});
}

RowSet CompetitionData::eventsOfCompetition(int competitionId)
{
    return m_connection->selectProcedure(u"APPLIED_JONGMOK_SEL"_s, {{u"C_ID"_s, competitionId}});
}

RowSet CompetitionData::categoriesOfEvent(int eventId)
{
    return m_connection->selectProcedure(u"APPLIED_KIND_SEL"_s, {{u"J_ID"_s, eventId}});
}

RowSet CompetitionData::weightClassesOfCategory(int categoryId)
{
    return m_connection->selectProcedure(u"ATHLETE_WEIGHT_SEL"_s, {{u"CAT_ID"_s, categoryId}});
}

RowSet CompetitionData::eventNames(int competitionId)
{
    return m_connection->selectProcedure(u"JONGMOK_MIX_LOOKUP"_s, {{u"C_ID"_s, competitionId}});
}

RowSet CompetitionData::categoryNames(int competitionId)
{
    return m_connection->selectProcedure(u"CATEGORY_MIX_LOOKUP"_s, {{u"C_ID"_s, competitionId}});
}

RowSet CompetitionData::entriesOfCenter(int competitionId, int centerId)
{
    return m_connection->selectProcedure(u"APPLIED_ATHLETE_LIST"_s,
                                         {{u"C_ID"_s, competitionId}, {u"S_ID"_s, centerId}});
}

// Uses the inline statement rather than a procedure, with its lowercase a_guid parameter.
RowSet CompetitionData::membersOfEntry(const QString& athleteGuid)
{
    return m_connection->statement(q_athlete_team_sql, {{u"a_guid"_s, athleteGuid}});
}

namespace {

// A member row's values by name, in the order the insert statement and
// APPLIED_ATHLETE_TEAM_INS both take them.
Params memberValues(const TeamMember& member)
{
    return {{u"ATHLETE_GUID"_s, member.ATHLETE_GUID}, {u"A_NAME"_s, member.A_NAME},
            {u"A_JUMIN"_s, member.A_JUMIN},           {u"A_YEAR"_s, member.A_YEAR},
            {u"ATHLETE_ID"_s, member.ATHLETE_ID},     {u"COMPET_ID"_s, member.COMPET_ID}};
}

} // namespace

// ID is not in the column list, so the server assigns it.
void CompetitionData::insertMemberRow(const TeamMember& member)
{
    m_connection->statement(
        u"INSERT INTO APPLIED_ATHLETE_TEAM (ATHLETE_GUID, A_NAME, A_JUMIN, A_YEAR, ATHLETE_ID, "
        "COMPET_ID) VALUES (:ATHLETE_GUID, :A_NAME, :A_JUMIN, :A_YEAR, :ATHLETE_ID, :COMPET_ID)"_s,
        memberValues(member));
}

// Only four columns are written. member.ATHLETE_GUID and member.COMPET_ID are ignored, and the row
// is found by oldId alone.
void CompetitionData::updateMemberRow(int oldId, const TeamMember& member)
{
    m_connection->statement(
        u"UPDATE APPLIED_ATHLETE_TEAM SET A_NAME = :A_NAME, A_JUMIN = :A_JUMIN, A_YEAR = :A_YEAR, "
        "ATHLETE_ID = :ATHLETE_ID WHERE ID = :Old_ID"_s,
        {{u"A_NAME"_s, member.A_NAME},
         {u"A_JUMIN"_s, member.A_JUMIN},
         {u"A_YEAR"_s, member.A_YEAR},
         {u"ATHLETE_ID"_s, member.ATHLETE_ID},
         {u"Old_ID"_s, oldId}});
}

// Deleting an ID that matches no row is not checked here.
void CompetitionData::deleteMemberRow(int oldId)
{
    m_connection->statement(u"DELETE FROM APPLIED_ATHLETE_TEAM WHERE ID = :Old_ID"_s, {{u"Old_ID"_s, oldId}});
}

// Sends the same six values as insertMemberRow, but through the procedure instead of the inline
// insert.
void CompetitionData::addMember(const TeamMember& member)
{
    m_connection->executeProcedure(u"APPLIED_ATHLETE_TEAM_INS"_s, memberValues(member));
}

RowSet CompetitionData::earlierAthletes(int centerId)
{
    return m_connection->selectProcedure(u"APPLIED_ATHLETE_SEL_OLD"_s, {{u"S_ID"_s, centerId}});
}

// The column names are lowercase, and rows are grouped by entry GUID, then member number.
RowSet CompetitionData::membersOfCompetition(int competitionId)
{
    return m_connection->statement(
        u"select athlete_guid, athlete_id, a_name, a_jumin, a_year from applied_athlete_team "
        "where compet_id = :compet_id order by athlete_guid, athlete_id"_s,
        {{u"compet_id"_s, competitionId}});
}

// Fetches the whole weight-class list and only tests that it has at least one row.
bool CompetitionData::hasWeightClasses(int categoryId)
{
    return !weightClassesOfCategory(categoryId).isEmpty();
}

// ATT_PRICE is sent here as the double it holds. updateEntry, by contrast, rounds it to whole won.
void CompetitionData::addEntry(const NewEntry& entry)
{
    m_connection->executeProcedure(u"APPLIED_ATHLETE_INS"_s, {
                                                                 {u"JONGMOK_ID"_s, entry.JONGMOK_ID},
                                                                 {u"CATEGORY_ID"_s, entry.CATEGORY_ID},
                                                                 {u"A_NAME"_s, entry.A_NAME},
                                                                 {u"A_WEIGHT"_s, entry.A_WEIGHT},
                                                                 {u"REG_DATE"_s, entry.REG_DATE},
                                                                 {u"A_PAYED"_s, entry.A_PAYED},
                                                                 {u"A_IDX"_s, entry.A_IDX},
                                                                 {u"SCHOOL_ID"_s, entry.SCHOOL_ID},
                                                                 {u"COMPET_ID"_s, entry.COMPET_ID},
                                                                 {u"DIRECTOR_ID"_s, entry.DIRECTOR_ID},
                                                                 {u"A_JUMIN"_s, entry.A_JUMIN},
                                                                 {u"A_YEAR"_s, entry.A_YEAR},
                                                                 {u"ATT_PRICE"_s, entry.ATT_PRICE},
                                                                 {u"A_GUID"_s, entry.A_GUID},
                                                                 {u"ATHLETE_CNT"_s, entry.ATHLETE_CNT},
                                                             });
}

// REG_DATE, A_PAYED, A_IDX, SCHOOL_ID, DIRECTOR_ID and A_GUID are left unchanged. The fee is
// rounded half away from zero, so 12500.5 is stored as 12501 and 12500.4 as 12500.
void CompetitionData::updateEntry(int id, const NewEntry& values)
{
    m_connection->statement(
        u"update applied_athlete set compet_id = :compet_id, category_id = :category_id, "
        "jongmok_id = :jongmok_id, a_name = :a_name, a_jumin = :a_jumin, a_weight = :a_weight, "
        "a_year = :a_year, att_price = :att_price, athlete_cnt = :athlete_cnt where (id = :id);"_s,
        {
            {u"compet_id"_s, values.COMPET_ID},
            {u"category_id"_s, values.CATEGORY_ID},
            {u"jongmok_id"_s, values.JONGMOK_ID},
            {u"a_name"_s, values.A_NAME},
            {u"a_jumin"_s, values.A_JUMIN},
            {u"a_weight"_s, values.A_WEIGHT},
            {u"a_year"_s, values.A_YEAR},
            {u"att_price"_s, qRound64(values.ATT_PRICE)},
            {u"athlete_cnt"_s, values.ATHLETE_CNT},
            {u"id"_s, id},
        });
}

// Members are found by the entry's GUID, not its numeric id.
void CompetitionData::deleteMembers(const QString& aGuid)
{
    m_connection->executeProcedure(u"APPLIED_ATHLETE_TEAM_DEL"_s, {{u"A_GUID"_s, aGuid}});
}

// Removes only the entry row by id. Its members go through deleteMembers by GUID.
void CompetitionData::deleteEntry(int id)
{
    m_connection->executeProcedure(u"APPLIED_ATHLETE_DEL"_s, {{u"ID"_s, id}});
}
