#pragma once

#include "db/RowSet.h"
#include "services/Standings.h"

#include <QHash>
#include <QList>
#include <QString>

class CompetitionDay;
struct AssociationSession;

// The competition day's standings as the console shows them: every division's
// state and placings, the medal table by center and the team ranking by the
// association's points, from the server's rows through the Standings and
// Placings rules. A division counts once published (its draw locked); a division
// merged into another is not one of its own.

// What the standings are built from, each as its procedure gives it.
struct DayStandingsSources
{
    RowSet divisions;      // ADM_DAY_DIVISION_LIST
    RowSet events;         // APPLIED_JONGMOK_SEL: ID, JONGMOK (the event's kind)
    RowSet kindNames;      // JONGMOK_NAME_SEL: ID, JONGMOK_NAME
    RowSet publishedSlots; // the published divisions' slots with their entries: ADM_DAY_PUBLISHED_SLOTS
    RowSet matches;        // ADM_DAY_MATCH_LIST
    RowSet results;        // ADM_DAY_RESULT_LIST
    RowSet poomsaeRules;   // ADM_DAY_POOMSAE_RULES
    RowSet poomsaeScores;  // ADM_DAY_POOMSAE_SCORE_LIST
    RowSet pointRules;     // ADM_DAY_POINTS
};

struct DayEntrant
{
    QString name;
    int centerId = 0;
    QString center;
};

struct DayDivision
{
    enum State
    {
        NotDrawn,
        NotPublished,
        Running,  // published, its last match or score sheet not in yet
        Complete, // placed
    };
    int row = -1; // its row of the division list
    State state = NotDrawn;
    bool closed = false; // its results closed on the server
    StandingsDivision division;
    DivisionStanding standing;
};

struct DayStandings
{
    RowSet divisionList;                // ADM_DAY_DIVISION_LIST as read (titles, states)
    QList<DayDivision> divisions;       // in the division list's order
    QHash<qint64, DayEntrant> entrants; // the published divisions' entries, by entry id
    QHash<int, QString> centerNames;
    QHash<int, QString> kindNames; // by JONGMOK_KIND id
    QList<int> eventKinds;         // the kinds of the competition's events, ascending
    TeamPointRules points;
    QList<CenterMedals> medalTable;
    QList<CenterMedals> teamRanking;

    static DayStandings build(const DayStandingsSources& sources);
    // Reads what build() needs of the day's competition. Throws DbError.
    static DayStandingsSources read(const CompetitionDay& day, AssociationSession& session);

    // The points as ADM_DAY_POINTS_SAVE takes them: "KIND GOLD SILVER BRONZE" lines,
    // kind 0 (every kind not listed) first.
    static QString pointRulesText(const TeamPointRules& rules);
    // The points of ADM_DAY_POINTS rows; gold 3, silver 2, bronze 1 and medals
    // breaking ties without any.
    static TeamPointRules pointRulesOf(const RowSet& rows);
};
