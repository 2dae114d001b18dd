#pragma once

#include "db/RowSet.h"

class CompetitionData;

// What a center reads of the competition day (the centers' "대진표" page): its own
// athletes in the published divisions and those divisions' brackets, through the
// DAY_CENTER_* procedures on the competition data's connection, bound to the
// center. The server shows a center nothing of a division that is not published
// or in which it has no entry. Every call throws DbError.
class CenterDraw
{
public:
    explicit CenterDraw(CompetitionData& competitionData);

    // The center's athletes in the competition's published divisions: DIVISION_ID,
    // ENTRY_ID, A_NAME, EVENT_NAME, CATEGORY_NAME, WEIGHT_NAME, FIRST_MATCH_NO,
    // COURT_NAME, EST_START, OPPONENT_NAME, OPPONENT_CENTER, BYE, FORMAT, OUT_STATE, W_DESC,
    // DRAW_ORDER (the place in a performance order, 1 first; NULL in a bracket).
    RowSet draw(int competitionId) const; // DAY_CENTER_DRAW
    // The same for the competition offered now (ACTIVE_COMPETITION_SEL).
    RowSet draw() const;
    // POSITION, A_NAME, CENTER_NAME, SEED, OUT_STATE, BYE, OWN
    RowSet bracket(qint64 divisionId) const; // DAY_CENTER_BRACKET
    // ROUND_NO, IDX, MATCH_NO, BRONZE, BYE, UNITS, COURT_NAME, EST_START
    RowSet bracketMatches(qint64 divisionId) const; // DAY_CENTER_BRACKET_MATCHES

private:
    CompetitionData& m_competitionData;
};
