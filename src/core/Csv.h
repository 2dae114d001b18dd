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

// One record with the line of the text it starts on (the first line is 1).
struct Record
{
    int line = 0;
    QStringList fields;
};

// What parse() read: the records, and the line of a quoted field the text ended
// inside (0 when every quote was closed).
struct Parsed
{
    QList<Record> records;
    int unclosedQuoteLine = 0;
};

// Splits text into records of fields: a field that begins with a quote may hold
// separators, doubled quotes and line breaks; records end with CRLF, LF or CR. A
// line that holds nothing gives no record.
Parsed parse(const QString& text, QChar separator = u',');
// The fields of parse()'s records, without their lines.
QList<QStringList> records(const QString& text, QChar separator = u',');

} // namespace Csv
