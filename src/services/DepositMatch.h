#pragma once

#include "db/RowSet.h"
#include "services/BankStatement.h"

#include <QList>
#include <QString>

// What a center owes in one competition (a row of ADM_CENTER_DUE).
struct CenterDue
{
    int centerId = 0;
    QString centerName;
    QString director;
    qint64 unpaid = 0; // whole won

    static QList<CenterDue> fromRows(const RowSet& rows);
};

// Which center a deposit pays for, and why. A deposit is proposed for a center only
// when exactly one center fits both ways: its unpaid total equals the amount, and
// its center name (without "태권도장", "태권도", "도장", "체육관" at the end) or its
// director's name stands in the depositor's name (blanks and brackets aside). A
// deposit that fits no center, or more than one, or a center that another deposit
// fits too, is proposed for none: the association looks at it itself.
struct DepositProposal
{
    enum class Kind
    {
        Proposed,  // centerId pays with this deposit
        NoMatch,   // no center fits both ways
        Ambiguous, // two or more centers fit, or two deposits fit one center
    };
    Kind kind = Kind::NoMatch;
    int centerId = 0; // Proposed only
    QString centerName;
    QString reason; // one Korean sentence: why (or why not)
};

namespace DepositMatch {

// The part of a center's name a depositor writes: the name without blanks and
// without the usual ending ("수원한울태권도장" -> "수원한울").
QString nameCore(const QString& centerName);

// One proposal per deposit, in the deposits' order.
QList<DepositProposal> propose(const QList<Deposit>& deposits, const QList<CenterDue>& centers);

} // namespace DepositMatch
