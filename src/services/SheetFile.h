#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// A table of text handed out as a file: comma-separated text as a Korean
// spreadsheet opens it, or a spreadsheet file (.xlsx, Debian's libxlsxwriter). The
// draw's list and the competition day's medal lists alike go out this way.
namespace SheetFile {

// The row-th row's cells, 0 <= row < rowCount: asked for one row at a time, so that
// a large list is never held twice.
using RowCells = std::function<QStringList(int row)>;

// UTF-8 with a byte-order mark, the header line first, CRLF line ends.
QByteArray csv(const QStringList& header, int rowCount, const RowCells& cells);

// One sheet named sheetName with a bold, frozen header row and a filter over the
// columns; the columns in numberColumns are written as numbers (an empty cell
// stays empty). Written beside the target and renamed once whole: false when the
// file cannot be written, and nothing is left under path then.
bool saveXlsx(const QString& path, const QString& sheetName, const QStringList& header, int rowCount,
              const RowCells& cells, const QSet<int>& numberColumns = {});

} // namespace SheetFile

// A small table held whole (a list of a few hundred rows), with its files.
struct SheetTable
{
    QString title; // the sheet's name and the printed list's title
    QStringList header;
    QList<QStringList> rows;
    QSet<int> numberColumns;

    QByteArray csv() const;
    bool saveXlsx(const QString& path) const;
};
