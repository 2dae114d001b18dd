/*
 * Reads a center's draw and bracket rows through procedures on the competition data's connection.
 * The parameterless draw delegates to draw(int) with the active competition, so both return the
 * same columns.
 */
#include "services/CenterDraw.h"

#include "db/Connection.h"
#include "services/CompetitionData.h"

using namespace Qt::StringLiterals;

CenterDraw::CenterDraw(CompetitionData& competitionData) : m_competitionData(competitionData) {}

RowSet CenterDraw::draw(int competitionId) const
{
    return m_competitionData.connection().selectProcedure(u"DAY_CENTER_DRAW"_s,
                                                          {{u"COMPET_ID"_s, competitionId}});
}

RowSet CenterDraw::draw() const
{
    return draw(m_competitionData.activeCompetition());
}

RowSet CenterDraw::bracket(qint64 divisionId) const
{
    // bracket and bracketMatches take the same division ID; one returns the positions and the
    // other the matches.
    return m_competitionData.connection().selectProcedure(u"DAY_CENTER_BRACKET"_s,
                                                          {{u"DIVISION_ID"_s, divisionId}});
}

RowSet CenterDraw::bracketMatches(qint64 divisionId) const
{
    return m_competitionData.connection().selectProcedure(u"DAY_CENTER_BRACKET_MATCHES"_s,
                                                          {{u"DIVISION_ID"_s, divisionId}});
}
