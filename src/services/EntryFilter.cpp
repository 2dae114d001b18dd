/*
 * Turns the rows of the association's entry list into per-row facts once, then tests those facts
 * against the filter. factsOf finds the column positions a single time and joins each row's
 * searched fields into one string, so accepts needs only integer comparisons and one
 * case-insensitive substring search per row.
 */
#include "services/EntryFilter.h"

using namespace Qt::StringLiterals;

QList<EntryFilter::Facts> EntryFilter::factsOf(const RowSet& rows)
{
    const int center = rows.columnIndex(u"SCHOOL_ID"_s), event = rows.columnIndex(u"JONGMOK_ID"_s),
              category = rows.columnIndex(u"CATEGORY_ID"_s), paid = rows.columnIndex(u"A_PAYED"_s);
    QList<int> searched;
    for (const QString& field :
         {u"A_NAME"_s, u"A_JUMIN"_s, u"CENTER_NAME"_s, u"C_NAME"_s, u"JONGMOK_NAME"_s, u"CATEGORY_NAME"_s}) {
        // Search columns the rows lack are left out, so searched holds at most six indices, one
        // for each of the six parts slots.
        if (const int at = rows.columnIndex(field); at >= 0)
            searched << at;
    }
    QList<Facts> facts;
    facts.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        // A row counts as paid only when A_PAYED reads exactly 1.
        Facts f{RowSet::toInteger(rows.value(r, center)),
                RowSet::toInteger(rows.value(r, event)),
                RowSet::toInteger(rows.value(r, category)),
                RowSet::toInteger(rows.value(r, paid)) == 1,
                {}};
        QString parts[6];
        qsizetype length = 0;
        for (qsizetype i = 0; i < searched.size(); ++i) {
            parts[i] = RowSet::toText(rows.value(r, searched.at(i)));
            length += parts[i].size() + 1;
        }
        // One allocation a row: 200,000 of them at every reading of the list.
        f.searched.reserve(length);
        for (qsizetype i = 0; i < searched.size(); ++i) {
            f.searched += parts[i];
            // The newline after each field keeps a search text that has no newline from matching
            // across the end of one field and the start of the next.
            f.searched += u'\n';
        }
        facts.append(std::move(f));
    }
    return facts;
}

bool EntryFilter::isEmpty() const
{
    return centerId == 0 && eventId == 0 && categoryId == 0 && paid == Paid::Any && text.isEmpty();
}

bool EntryFilter::accepts(const Facts& row) const
{
    if ((centerId != 0 && row.center != centerId) || (eventId != 0 && row.event != eventId) ||
        (categoryId != 0 && row.category != categoryId))
        return false;
    if (paid != Paid::Any && row.paid != (paid == Paid::Paid))
        return false;
    return text.isEmpty() || row.searched.contains(text, Qt::CaseInsensitive);
}
