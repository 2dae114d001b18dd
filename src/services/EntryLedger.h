#pragma once

#include "db/RowSet.h"

#include <QList>
#include <functional>

class Connection;

// The entries of every center in one competition and their paid state, through the
// console's procedures on the competition connection bound to the association. The
// paid state changes only here (the centers' program never writes it).
class EntryLedger
{
public:
    EntryLedger(Connection& competition, int competitionId);

    int competitionId() const { return m_competitionId; }

    RowSet entries() const; // ADM_ENTRY_LIST
    RowSet members() const; // ADM_MEMBER_LIST
    RowSet
    centersDue() const; // ADM_CENTER_DUE: CENTER_ID, CENTER_NAME, C_NAME, ENTRY_COUNT, TOTAL, PAID, UNPAID

    // Sets the paid state of each entry, one call each, in order; told after each.
    void setEntriesPaid(const QList<int>& entryIds, bool paid,
                        const std::function<void(qsizetype done)>& progress = {}) const;
    // Sets the paid state of every entry of each center; the entries changed in all.
    int setCentersPaid(const QList<int>& centerIds, bool paid,
                       const std::function<void(qsizetype done)>& progress = {}) const;

private:
    Connection& m_competition;
    int m_competitionId;
};
