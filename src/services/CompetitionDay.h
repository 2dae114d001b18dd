#pragma once

#include "db/RowSet.h"

#include <QString>
#include <QStringList>

struct AssociationSession;

// The competition day of one closed competition, as the console's "대진·계체" page
// works on it: its divisions, seeds, weigh-ins, draws, brackets, courts, schedule
// and match results, through the ADM_DAY_* procedures on the session's competition
// connection (bound to the association). One method per procedure; lists come as
// the procedure's rows, writes take plain values. Every call throws DbError, with
// the server's sentence when it refuses.
class CompetitionDay
{
public:
    CompetitionDay(AssociationSession& session, int competitionId);

    int competitionId() const { return m_competitionId; }

    // (Re)makes the divisions from the entries; the number of divisions now.
    int makeDivisions() const; // ADM_DAY_DIVISIONS_MAKE
    // ID, JONGMOK_ID, CATEGORY_ID, A_WEIGHT, IS_KYORUGI, EVENT_NAME, CATEGORY_NAME,
    // WEIGHT_NAME, W_DESC, ENTRY_COUNT, CENTER_COUNT, CENTERS, SOLO, SOLO_DECISION,
    // MERGED_INTO, FORMAT, BRONZE_MATCH, STATE, COURT_ID, COURT_ORDER, DRAW_SEED
    RowSet divisions() const; // ADM_DAY_DIVISION_LIST
    // ENTRY_ID, A_NAME, CENTER_ID, CENTER_NAME, SEED, OUT_STATE, WEIGHT, FROM_DIVISION
    RowSet divisionEntries(qint64 divisionId) const; // ADM_DAY_DIVISION_ENTRIES
    // format 1 elimination, 2 cut-off; soloDecision 0 undecided, 1 gold, 2 merged
    // into mergedInto (0 otherwise).
    void setDivision(qint64 divisionId, int format, bool bronzeMatch, int soloDecision,
                     qint64 mergedInto) const;                       // ADM_DAY_DIVISION_SET
    void setSeed(qint64 divisionId, qint64 entryId, int seed) const; // ADM_DAY_SEED_SET, 0 for none

    // ENTRY_ID, DIVISION_ID, CENTER_ID, CENTER_NAME, A_NAME, A_JUMIN, EVENT_NAME,
    // CATEGORY_NAME, WEIGHT_NAME, W_DESC, ATTEMPT1, RESULT1, AT1, BY1, ATTEMPT2,
    // RESULT2, AT2, BY2, OUT_STATE
    RowSet weighIns() const; // ADM_DAY_WEIGH_IN_LIST
    // The weight as typed ("50.00"), or absent; the result the server decided
    // (1 pass, 2 over the limit, 3 absent).
    int weighIn(qint64 entryId, const QString& weight, bool absent = false) const; // ADM_DAY_WEIGH_IN

    // slotsText as the bracket rules write it (Bracket::slotsText); reason is needed for a redraw.
    // The new draw's id.
    qint64 saveDraw(qint64 divisionId, quint64 randomSeed, const QString& slotsText,
                    const QString& reason) const; // ADM_DAY_DRAW_SAVE
    void publish(qint64 divisionId) const;        // ADM_DAY_PUBLISH
    // DRAW_ID, RANDOM_SEED, DRAWN_BY, DRAWN_AT, REASON, ENTRIES, SLOTS, CURRENT_DRAW
    RowSet drawHistory(qint64 divisionId) const; // ADM_DAY_DRAW_HISTORY
    // POSITION, ENTRY_ID, SEED, A_NAME, CENTER_NAME, OUT_STATE
    RowSet slotList(qint64 divisionId) const; // ADM_DAY_SLOT_LIST
    // Every slot of the published divisions: DIVISION_ID, POSITION, ENTRY_ID (0 a bye),
    // SEED, A_NAME, CENTER_ID, CENTER_NAME, OUT_STATE; by division and position.
    RowSet publishedSlots() const; // ADM_DAY_PUBLISHED_SLOTS
    // MATCH_ID, DIVISION_ID, ROUND_NO, IDX, TOP_SRC, BOTTOM_SRC, BYE, BRONZE, UNITS,
    // MATCH_NO, COURT_ID, COURT_SEQ, EST_START, WALKOVER_ENTRY
    RowSet matches() const; // ADM_DAY_MATCH_LIST

    void saveCourts(const QStringList& names) const; // ADM_DAY_COURTS_SAVE, in their order
    RowSet courts() const;                           // ADM_DAY_COURT_LIST: ID, COURT_NAME, ORDER_IDX
    // days: one line a day, "yyyy-MM-dd hh:mm hh:mm"; weighInEnd "yyyy-MM-dd hh:mm"
    // or empty for none.
    void saveSettings(const QString& days, int restMatches,
                      const QString& weighInEnd) const; // ADM_DAY_SETTINGS_SAVE
    RowSet settings() const;                            // ADM_DAY_SETTINGS: DAYS, REST_MATCHES, WEIGH_IN_END
    void setEventMinutes(int eventId, int minutes) const; // ADM_DAY_EVENT_MINUTES_SET
    RowSet eventMinutes() const; // ADM_DAY_EVENT_MINUTES: JONGMOK_ID, EVENT_NAME, MINUTES
    // matches: one line per played match, "ROUND IDX MATCH_NO COURT_SEQ yyyy-MM-dd hh:mm";
    // courtId 0 for none.
    void saveSchedule(qint64 divisionId, qint64 courtId, int courtOrder,
                      const QString& matches) const; // ADM_DAY_SCHEDULE_SAVE

    // The result of the match numbered matchNo in the schedule: its winner (one of
    // its two entrants), the method (an ID of resultMethods()) and the score as typed
    // (empty for none). A correction takes away the later results that no longer fit.
    void setResult(int matchNo, qint64 winnerEntryId, int methodId,
                   const QString& score) const; // ADM_DAY_RESULT_SET
    void clearResult(int matchNo) const;        // ADM_DAY_RESULT_CLEAR
    // MATCH_NO, DIVISION_ID, ROUND_NO, IDX, BRONZE, TOP_ENTRY, TOP_NAME, TOP_CENTER,
    // BOTTOM_ENTRY, BOTTOM_NAME, BOTTOM_CENTER (NULL while not known), WINNER_ENTRY,
    // METHOD_ID, METHOD_NAME, SCORE, AT, BY_LOGIN, WALKOVER_ENTRY, CLOSED
    RowSet results() const;       // ADM_DAY_RESULT_LIST
    RowSet resultMethods() const; // ADM_DAY_METHOD_LIST: ID, METHOD_NAME
    // Adds (id 0) or renames a result method; its id.
    int saveResultMethod(int id, const QString& name) const; // ADM_DAY_METHOD_SAVE
    void closeDivision(qint64 divisionId) const;             // ADM_DAY_DIVISION_CLOSE

    // The poomsae rules of a cut-off division: judges 1..9, whether one highest and
    // one lowest score are left out, the tie rule (0 the total of all scores, 1 the
    // highest score, 2 shared). The judges cannot change once a score sheet is in.
    void setPoomsaeRules(qint64 divisionId, int judges, bool dropHighLow,
                         int tieRule) const; // ADM_DAY_POOMSAE_RULES_SET
    // DIVISION_ID, JUDGES, DROP_HIGH_LOW, TIE_RULE of every cut-off division
    RowSet poomsaeRules() const; // ADM_DAY_POOMSAE_RULES
    // One performer's score sheet of a round, the judges' scores as typed
    // ("7.65 8.1 9"); a second one for the same round replaces the first.
    void setPoomsaeScores(qint64 divisionId, int round, qint64 entryId,
                          const QString& scores) const; // ADM_DAY_POOMSAE_SCORE_SET
    void clearPoomsaeScores(qint64 divisionId, int round,
                            qint64 entryId) const; // ADM_DAY_POOMSAE_SCORE_CLEAR
    // DIVISION_ID, ROUND_NO, ENTRY_ID, A_NAME, CENTER_NAME, SCORES ("7.65 8.10 9.00"),
    // AT, BY_LOGIN, CLOSED
    RowSet poomsaeScores() const; // ADM_DAY_POOMSAE_SCORE_LIST
    // The team points: one line per event kind, "KIND GOLD SILVER BRONZE" (kind 0
    // for every kind not listed); whether equal points go by the medals.
    void savePointRules(const QString& rules, bool medalsBreakTies) const; // ADM_DAY_POINTS_SAVE
    // EVENT_KIND, KIND_NAME, GOLD, SILVER, BRONZE, MEDALS_BREAK_TIES (kind 0 first, always)
    RowSet pointRules() const; // ADM_DAY_POINTS

private:
    AssociationSession& m_session;
    int m_competitionId;
};
