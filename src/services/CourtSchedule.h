#pragma once

#include <QDateTime>
#include <QList>
#include <QtGlobal>

// The competition day's order of play: which court each division plays on, the
// order of the matches on each court, their numbers and estimated start times.
// Pure rules over what the draw made; widget-free.

struct ScheduleItem
{ // one match (or, for a cut-off round, the whole round's performances)
    int round = 1;
    int index = 0;
    QList<int> after; // indexes (into the division's items) that must be played before this one (its sources
                      // that are real matches)
    int units = 1;    // how many match-lengths it takes (a cut-off round: its performers)
};

struct ScheduleDivision
{
    qint64 divisionId = 0;
    int minutesPerUnit = 2; // the event's minutes per match/performance
    QList<ScheduleItem> items;
    int court = -1; // a court index chosen by the association, or -1: the planner chooses
    int order = 0;  // the association's order on its court (lower first); ties: the planner's order
};

struct CourtDay
{
    QDateTime start;
    QDateTime end;
};

struct ScheduleSettings
{
    int courts = 1;
    QList<CourtDay> days;
    int restItems = 2; /* matches an athlete rests at least between two bouts */
};

struct ScheduledItem
{
    int division = 0;
    int item = 0;
    int court = 0;
    int sequence = 0; /* on its court, from 0 */
    int number = 0;   /* match number, 1.. across the competition */
    QDateTime start;
};

struct CourtPlan
{
    QList<ScheduledItem> items;
    QList<int> divisionCourt; /* per division */
};

namespace CourtSchedule {

// Every division on one court: the association's court where it chose one (a court
// index outside 0..courts-1 counts as none), the others the longest first onto the
// court with the least playing time so far. On a court the divisions go by `order`,
// then in the order given. The court plays them interleaved: at each turn the first
// division (in that order) whose next item (items go by round, then index) is ready
// plays it; an item is ready when at least restItems turns have passed on the court
// since each item of its `after` list (an `after` that does not come earlier in the
// division's order is not waited for). When no division is ready the court stands idle
// for one unit of its shortest division, which counts as a turn but gets no number.
// Times run from the first day's start, each item taking units × minutesPerUnit; an
// item that would end after its day's end starts at the next day's start (on the last
// day it goes on past the end). Without days the start times stay null. Numbers run
// across the competition, court 0's items first, then court 1's, and so on; the plan's
// items are in that order.
CourtPlan plan(const QList<ScheduleDivision>& divisions, const ScheduleSettings& settings);

} // namespace CourtSchedule
