/*
 * Wraps the console's stored procedures for one competition. Three readers return the procedures'
 * rows as they stand, and two writers change the paid state entry by entry or center by center,
 * calling progress after each finished call with the count done so far.
 */
#include "services/EntryLedger.h"

#include "db/Connection.h"

using namespace Qt::StringLiterals;

EntryLedger::EntryLedger(Connection& competition, int competitionId)
    : m_competition(competition), m_competitionId(competitionId)
{
}

RowSet EntryLedger::entries() const
{
    return m_competition.selectProcedure(u"ADM_ENTRY_LIST"_s, {{u"C_ID"_s, m_competitionId}});
}

RowSet EntryLedger::members() const
{
    return m_competition.selectProcedure(u"ADM_MEMBER_LIST"_s, {{u"COMPET_ID"_s, m_competitionId}});
}

RowSet EntryLedger::centersDue() const
{
    return m_competition.selectProcedure(u"ADM_CENTER_DUE"_s, {{u"COMPET_ID"_s, m_competitionId}});
}

void EntryLedger::setEntriesPaid(const QList<int>& entryIds, bool paid,
                                 const std::function<void(qsizetype done)>& progress) const
{
    // Calls run one after another in list order; if one throws, the loop stops there and progress
    // has reported only the calls finished before it.
    for (qsizetype i = 0; i < entryIds.size(); ++i) {
        m_competition.executeProcedure(u"ADM_ENTRY_SET_PAID"_s,
                                       {{u"ID"_s, entryIds.at(i)}, {u"A_PAYED"_s, paid ? 1 : 0}});
        if (progress)
            progress(i + 1);
    }
}

int EntryLedger::setCentersPaid(const QList<int>& centerIds, bool paid,
                                const std::function<void(qsizetype done)>& progress) const
{
    int changed = 0;
    for (qsizetype i = 0; i < centerIds.size(); ++i) {
        changed += int(m_competition
                           .selectProcedure(u"ADM_CENTER_SET_PAID"_s, {{u"COMPET_ID"_s, m_competitionId},
                                                                       {u"CENTER_ID"_s, centerIds.at(i)},
                                                                       {u"A_PAYED"_s, paid ? 1 : 0}})
                           .integer(u"CHANGED"_s));
        if (progress)
            progress(i + 1);
    }
    // The sum of each center's CHANGED value; an empty list gives 0 without calling the server or
    // progress.
    return changed;
}
