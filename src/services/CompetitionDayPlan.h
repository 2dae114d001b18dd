#pragma once

#include "db/RowSet.h"
#include "services/Bracket.h"
#include "services/CourtSchedule.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

class CompetitionDay;

// Between the server's rows of the competition day and the draw's and the court
// plan's pure rules: who a division draws from, what its matches ask of the
// courts, and the plan as ADM_DAY_SCHEDULE_SAVE takes it.
namespace CompetitionDayPlan {

// The entrants a division draws from (ADM_DAY_DIVISION_ENTRIES rows): those still
// in (OUT_STATE 0), by entry ID, so that the same seed on the same entries gives the
// same draw.
QList<DrawEntrant> entrants(const RowSet& divisionEntries);

// A random seed for a new draw.
quint64 newRandomSeed();

// The courts' days from the settings' text: lines "yyyy-MM-dd hh:mm hh:mm" (date,
// start, end); a line that is none of these is left out, and `bad` (if given) gets it.
QList<CourtDay> days(const QString& text, QStringList* bad = nullptr);

// One division of the plan: its drawn matches (ADM_DAY_MATCH_LIST rows of that
// division) that are played, with what each waits for.
struct PlannedDivision
{
    qint64 divisionId = 0;
    QList<int> matchRows; // rows of the match list, one per schedule item, in order
    ScheduleDivision schedule;
};

// The divisions of the match list that have played matches, in the order of the
// division list (ADM_DAY_DIVISION_LIST rows), each with the event's minutes
// (ADM_DAY_EVENT_MINUTES rows; 3 where none is set) and the court and order given in
// `fixed` (division ID -> court index, order) or else the ones saved
// (COURT_ID/COURT_ORDER of the division list, court IDs turned into indexes of
// courtIds).
QList<PlannedDivision> divisions(const RowSet& divisionList, const RowSet& matches,
                                 const RowSet& eventMinutes, const QList<qint64>& courtIds,
                                 const QHash<qint64, QPair<int, int>>& fixed);

// The lines of ADM_DAY_SCHEDULE_SAVE's MATCHES for one division of a plan:
// "ROUND IDX MATCH_NO COURT_SEQ yyyy-MM-dd hh:mm".
QString scheduleText(const PlannedDivision& division, int divisionIndex, const RowSet& matches,
                     const CourtPlan& plan);

// Plans every drawn division's played matches over the courts with the days, rest
// and minutes saved, keeping each division in `fixed` (division ID -> court index,
// order) where it is given, and saves each division's matches, court and order
// (ADM_DAY_SCHEDULE_SAVE). Throws UserError when there are no courts, days or drawn
// divisions to plan, DbError when a call fails.
void planAndSave(const CompetitionDay& day, const QHash<qint64, QPair<int, int>>& fixed = {});

} // namespace CompetitionDayPlan
