#pragma once

#include "db/RowSet.h"

#include <QByteArray>
#include <QDate>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

class QTextDocument;

// The center's entry sheet for the active competition, as the association takes it:
// who enters, every entry grouped by event and category with its members under it
// (a discounted fee explained, an athlete entered twice marked), the totals with the
// bank account, and the director's signed request. Printed or saved as PDF from one
// document (resident numbers masked), or saved as CSV for a spreadsheet (numbers as
// typed, one line an entry and one each of its members).
struct EntrySheet
{
    QString association;
    QString competition;
    QString center;
    QString director;
    QString phone; // the center's telephone
    QDate date;
    QString bankInfo;
    // The entry list's rows (APPLIED_ATHLETE_LIST) and what its cells show.
    RowSet entries;
    std::function<QString(int row, const QString& field)> shown;
    // Member rows of those entries (ATHLETE_GUID, ATHLETE_ID, A_NAME, A_JUMIN, A_YEAR).
    RowSet members;

    std::unique_ptr<QTextDocument> document() const;
    // UTF-8 with a byte-order mark, so that a Korean spreadsheet opens it as such.
    QByteArray csv() const;

    // Writes the document as a PDF file; false when the file cannot be written.
    bool savePdf(const QString& path) const;
};

// Rows of the entry list (APPLIED_ATHLETE_LIST) whose athlete, by name and resident
// number, stands more than once in one event and category.
QSet<int> duplicateEntries(const RowSet& rows);
