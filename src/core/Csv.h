#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Comma-separated text as spreadsheets write and read it: a field holding the
// separator, a quote or a line break is quoted, with its quotes doubled.
namespace Csv {

// The UTF-8 byte-order mark, so that a Korean spreadsheet opens a file as UTF-8.
inline QByteArray utf8Bom()
{
    return QByteArrayLiteral("\xEF\xBB\xBF");
}

// One field as written: as it is, or quoted where it must be.
QString field(const QString& text);
// The fields of one record, each written by field(), joined by commas.
QString record(const QStringList& fields);

// Splits text into records of fields: quoted fields may hold separators, doubled
// quotes and line breaks; records end with CRLF, LF or CR. A line that holds
// nothing gives no record.
QList<QStringList> records(const QString& text, QChar separator = u',');

} // namespace Csv
