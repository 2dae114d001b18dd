/*
 * Runs the competition-day console for one competition through procedures on the
 * AssociationSession's competition connection. The connection is held by reference and must
 * outlive this object. The competition id is fixed at construction and sent with every
 * competition-wide call, such as the lists of divisions, weigh-ins, matches, courts, settings,
 * results and scores. Division, entry and match calls send their own ids instead. Reads return the
 * procedure's RowSet as is. Changes use executeProcedure. makeDivisions, weighIn, saveDraw and
 * saveResultMethod return a single named column of the first result row. No state is kept between
 * calls, so the displayed data is whatever the last read returned.
 */
#include "services/CompetitionDay.h"

#include "db/Connection.h"
#include "services/AssociationSession.h"

using namespace Qt::StringLiterals;

// The competition id cannot change afterwards; another competition needs a new CompetitionDay.
CompetitionDay::CompetitionDay(AssociationSession& session, int competitionId)
    : m_session(session), m_competitionId(competitionId)
{
}

// Returns the DIVISION_COUNT column narrowed to int.
int CompetitionDay::makeDivisions() const
{
    return int(m_session.competition
                   .selectProcedure(u"ADM_DAY_DIVISIONS_MAKE"_s, {{u"COMPET_ID"_s, m_competitionId}})
                   .integer(u"DIVISION_COUNT"_s));
}

RowSet CompetitionDay::divisions() const
{
    return m_session.competition.selectProcedure(u"ADM_DAY_DIVISION_LIST"_s,
                                                 {{u"COMPET_ID"_s, m_competitionId}});
}

RowSet CompetitionDay::divisionEntries(qint64 divisionId) const
{
    return m_session.competition.selectProcedure(u"ADM_DAY_DIVISION_ENTRIES"_s,
                                                 {{u"DIVISION_ID"_s, divisionId}});
}

// format, soloDecision and mergedInto are passed as given. Only bronzeMatch is converted, to 1 or
// 0.
void CompetitionDay::setDivision(qint64 divisionId, int format, bool bronzeMatch, int soloDecision,
                                 qint64 mergedInto) const
{
    m_session.competition.executeProcedure(u"ADM_DAY_DIVISION_SET"_s,
                                           {{u"DIVISION_ID"_s, divisionId},
                                            {u"FORMAT"_s, format},
                                            {u"BRONZE_MATCH"_s, bronzeMatch ? 1 : 0},
                                            {u"SOLO_DECISION"_s, soloDecision},
                                            {u"MERGED_INTO"_s, mergedInto}});
}

// seed is sent unchecked for the given entry within that division.
void CompetitionDay::setSeed(qint64 divisionId, qint64 entryId, int seed) const
{
    m_session.competition.executeProcedure(
        u"ADM_DAY_SEED_SET"_s, {{u"DIVISION_ID"_s, divisionId}, {u"ENTRY_ID"_s, entryId}, {u"SEED"_s, seed}});
}

RowSet CompetitionDay::weighIns() const
{
    return m_session.competition.selectProcedure(u"ADM_DAY_WEIGH_IN_LIST"_s,
                                                 {{u"COMPET_ID"_s, m_competitionId}});
}

// When absent is true, WEIGHT is sent as a null QVariant and the weight text is ignored. For
// example, absent with "52.3" sends WEIGHT NULL and ABSENT 1. The return value is the RESULT
// column narrowed to int.
int CompetitionDay::weighIn(qint64 entryId, const QString& weight, bool absent) const
{
    return int(
        m_session.competition
            .selectProcedure(u"ADM_DAY_WEIGH_IN"_s, {{u"ENTRY_ID"_s, entryId},
                                                     {u"WEIGHT"_s, absent ? QVariant() : QVariant(weight)},
                                                     {u"ABSENT"_s, absent ? 1 : 0}})
            .integer(u"RESULT"_s));
}

// The seed is sent as decimal text, so all 64 unsigned bits reach the server. For example,
// 18446744073709551615 becomes that exact string. The new draw's DRAW_ID is returned as qint64.
qint64 CompetitionDay::saveDraw(qint64 divisionId, quint64 randomSeed, const QString& slotsText,
                                const QString& reason) const
{
    return m_session.competition
        .selectProcedure(u"ADM_DAY_DRAW_SAVE"_s, {{u"DIVISION_ID"_s, divisionId},
                                                  {u"RANDOM_SEED"_s, QString::number(randomSeed)},
                                                  {u"SLOTS"_s, slotsText},
                                                  {u"REASON"_s, reason}})
        .integer(u"DRAW_ID"_s);
}

// Publishes by division; the competition id is not needed.
void CompetitionDay::publish(qint64 divisionId) const
{
    m_session.competition.executeProcedure(u"ADM_DAY_PUBLISH"_s, {{u"DIVISION_ID"_s, divisionId}});
}

// The rows come back in the procedure's order, for this division only.
RowSet CompetitionDay::drawHistory(qint64 divisionId) const
{
    return m_session.competition.selectProcedure(u"ADM_DAY_DRAW_HISTORY"_s, {{u"DIVISION_ID"_s, divisionId}});
}

// Reads one division's slots, whereas publishedSlots reads those of the whole competition.
RowSet CompetitionDay::slotList(qint64 divisionId) const
{
    return m_session.competition.selectProcedure(u"ADM_DAY_SLOT_LIST"_s, {{u"DIVISION_ID"_s, divisionId}});
}

RowSet CompetitionDay::matches() const
{
    return m_session.competition.selectProcedure(u"ADM_DAY_MATCH_LIST"_s,
                                                 {{u"COMPET_ID"_s, m_competitionId}});
}

// The names are joined with '\n'. For example, {"A", "B"} is sent as "A\nB", and an empty list as
// an empty string.
void CompetitionDay::saveCourts(const QStringList& names) const
{
    m_session.competition.executeProcedure(
        u"ADM_DAY_COURTS_SAVE"_s, {{u"COMPET_ID"_s, m_competitionId}, {u"NAMES"_s, names.join(u'\n')}});
}

RowSet CompetitionDay::courts() const
{
    return m_session.competition.selectProcedure(u"ADM_DAY_COURT_LIST"_s,
                                                 {{u"COMPET_ID"_s, m_competitionId}});
}

// days and weighInEnd are sent as the text given, without parsing here.
void CompetitionDay::saveSettings(const QString& days, int restMatches, const QString& weighInEnd) const
{
    m_session.competition.executeProcedure(u"ADM_DAY_SETTINGS_SAVE"_s, {{u"COMPET_ID"_s, m_competitionId},
                                                                        {u"DAYS"_s, days},
                                                                        {u"REST_MATCHES"_s, restMatches},
                                                                        {u"WEIGH_IN_END"_s, weighInEnd}});
}

RowSet CompetitionDay::settings() const
{
    return m_session.competition.selectProcedure(u"ADM_DAY_SETTINGS"_s, {{u"COMPET_ID"_s, m_competitionId}});
}

// Keyed by event id alone; the competition is not passed.
void CompetitionDay::setEventMinutes(int eventId, int minutes) const
{
    m_session.competition.executeProcedure(u"ADM_DAY_EVENT_MINUTES_SET"_s,
                                           {{u"JONGMOK_ID"_s, eventId}, {u"MINUTES"_s, minutes}});
}

RowSet CompetitionDay::eventMinutes() const
{
    return m_session.competition.selectProcedure(u"ADM_DAY_EVENT_MINUTES"_s,
                                                 {{u"COMPET_ID"_s, m_competitionId}});
}

// The division's matches go as one text value, together with the court and that court's order.
void CompetitionDay::saveSchedule(qint64 divisionId, qint64 courtId, int courtOrder,
                                  const QString& matches) const
{
    m_session.competition.executeProcedure(u"ADM_DAY_SCHEDULE_SAVE"_s, {{u"DIVISION_ID"_s, divisionId},
                                                                        {u"COURT_ID"_s, courtId},
                                                                        {u"COURT_ORDER"_s, courtOrder},
                                                                        {u"MATCHES"_s, matches}});
}

// A match is identified by its number together with this competition's id. The result is made of
// the winner's entry id, a method id and a score text.
void CompetitionDay::setResult(int matchNo, qint64 winnerEntryId, int methodId, const QString& score) const
{
    m_session.competition.executeProcedure(u"ADM_DAY_RESULT_SET"_s, {{u"MATCH_NO"_s, matchNo},
                                                                     {u"COMPET_ID"_s, m_competitionId},
                                                                     {u"WINNER_ENTRY_ID"_s, winnerEntryId},
                                                                     {u"METHOD_ID"_s, methodId},
                                                                     {u"SCORE"_s, score}});
}

// Uses the same match-number and competition key as setResult.
void CompetitionDay::clearResult(int matchNo) const
{
    m_session.competition.executeProcedure(u"ADM_DAY_RESULT_CLEAR"_s,
                                           {{u"MATCH_NO"_s, matchNo}, {u"COMPET_ID"_s, m_competitionId}});
}

RowSet CompetitionDay::results() const
{
    return m_session.competition.selectProcedure(u"ADM_DAY_RESULT_LIST"_s,
                                                 {{u"COMPET_ID"_s, m_competitionId}});
}

// Sends no parameters, so the list does not depend on the competition.
RowSet CompetitionDay::resultMethods() const
{
    return m_session.competition.selectProcedure(u"ADM_DAY_METHOD_LIST"_s, {});
}

// Returns the METHOD_ID column narrowed to int.
int CompetitionDay::saveResultMethod(int id, const QString& name) const
{
    return int(
        m_session.competition.selectProcedure(u"ADM_DAY_METHOD_SAVE"_s, {{u"ID"_s, id}, {u"NAME"_s, name}})
            .integer(u"METHOD_ID"_s));
}

void CompetitionDay::closeDivision(qint64 divisionId) const
{
    m_session.competition.executeProcedure(u"ADM_DAY_DIVISION_CLOSE"_s, {{u"DIVISION_ID"_s, divisionId}});
}

// dropHighLow is sent as 1 or 0; judges and tieRule are passed unchanged.
void CompetitionDay::setPoomsaeRules(qint64 divisionId, int judges, bool dropHighLow, int tieRule) const
{
    m_session.competition.executeProcedure(u"ADM_DAY_POOMSAE_RULES_SET"_s,
                                           {{u"DIVISION_ID"_s, divisionId},
                                            {u"JUDGES"_s, judges},
                                            {u"DROP_HIGH_LOW"_s, dropHighLow ? 1 : 0},
                                            {u"TIE_RULE"_s, tieRule}});
}

RowSet CompetitionDay::poomsaeRules() const
{
    return m_session.competition.selectProcedure(u"ADM_DAY_POOMSAE_RULES"_s,
                                                 {{u"COMPET_ID"_s, m_competitionId}});
}

// Scores are keyed by division, round and entry, with the judges' scores packed into one text
// value.
void CompetitionDay::setPoomsaeScores(qint64 divisionId, int round, qint64 entryId,
                                      const QString& scores) const
{
    m_session.competition.executeProcedure(u"ADM_DAY_POOMSAE_SCORE_SET"_s, {{u"DIVISION_ID"_s, divisionId},
                                                                            {u"ROUND_NO"_s, round},
                                                                            {u"ENTRY_ID"_s, entryId},
                                                                            {u"SCORES"_s, scores}});
}

// Uses the same three-part key as setPoomsaeScores.
void CompetitionDay::clearPoomsaeScores(qint64 divisionId, int round, qint64 entryId) const
{
    m_session.competition.executeProcedure(
        u"ADM_DAY_POOMSAE_SCORE_CLEAR"_s,
        {{u"DIVISION_ID"_s, divisionId}, {u"ROUND_NO"_s, round}, {u"ENTRY_ID"_s, entryId}});
}

RowSet CompetitionDay::poomsaeScores() const
{
    return m_session.competition.selectProcedure(u"ADM_DAY_POOMSAE_SCORE_LIST"_s,
                                                 {{u"COMPET_ID"_s, m_competitionId}});
}

// The rules are sent as one text value; medalsBreakTies is sent as 1 or 0.
void CompetitionDay::savePointRules(const QString& rules, bool medalsBreakTies) const
{
    m_session.competition.executeProcedure(u"ADM_DAY_POINTS_SAVE"_s,
                                           {{u"COMPET_ID"_s, m_competitionId},
                                            {u"RULES"_s, rules},
                                            {u"MEDALS_BREAK_TIES"_s, medalsBreakTies ? 1 : 0}});
}

RowSet CompetitionDay::pointRules() const
{
    return m_session.competition.selectProcedure(u"ADM_DAY_POINTS"_s, {{u"COMPET_ID"_s, m_competitionId}});
}

// Covers every published division of this competition at once.
RowSet CompetitionDay::publishedSlots() const
{
    return m_session.competition.selectProcedure(u"ADM_DAY_PUBLISHED_SLOTS"_s,
                                                 {{u"COMPET_ID"_s, m_competitionId}});
}
