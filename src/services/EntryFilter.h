#pragma once

#include "db/RowSet.h"

#include <QList>
#include <QString>

// Which entries of the association's entry list show (rows of ADM_ENTRY_LIST):
// those of one center, event, category and paid state (0 and Any for all), whose
// athlete or team name, resident number, center, director, event or category holds
// the search text (letter case aside).
struct EntryFilter
{
    enum class Paid
    {
        Any,
        Paid,
        Unpaid,
    };
    int centerId = 0;
    int eventId = 0;
    int categoryId = 0;
    Paid paid = Paid::Any;
    QString text;

    // What the filter looks at in one row, read once per list so that filtering
    // 200,000 entries costs one text search per row.
    struct Facts
    {
        qint64 center = 0;
        qint64 event = 0;
        qint64 category = 0;
        bool paid = false;
        QString searched; // the searched fields, one per line
    };
    static QList<Facts> factsOf(const RowSet& rows);

    bool isEmpty() const;
    bool accepts(const Facts& row) const;
};
