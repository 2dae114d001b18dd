#pragma once

#include "db/RowSet.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class QTextDocument;

// The center's entry sheet for the active competition: who enters, every entry
// grouped by event and category with its members under it, and the totals with
// the bank account. Printed or saved as PDF from one document (resident numbers
// masked), or saved as CSV for a spreadsheet (numbers as typed, one line an entry).
struct EntrySheet
{
    QString association;
    QString competition;
    QString center;
    QString director;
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

// "150312-3******": the birth date, a dash, the first digit of the rest, then
// asterisks; a number too short to mask shows as typed.
QString maskResidentNumber(const QString& number);
