/*
 * Turns a header and rows, asked for one at a time, into CSV bytes or an .xlsx file written
 * through libxlsxwriter; SheetTable hands its held rows to both through a lambda over its list.
 */
#include "services/SheetFile.h"

#include "core/Csv.h"

#include <QFile>

#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace SheetFile {

QByteArray csv(const QStringList& header, int rowCount, const RowCells& cells)
{
    QString text = Csv::record(header) + u"\r\n"_s;
    for (int r = 0; r < rowCount; ++r)
        text += Csv::record(cells(r)) + u"\r\n"_s;
    return Csv::utf8Bom() + text.toUtf8();
}

bool saveXlsx(const QString& path, const QString& sheetName, const QStringList& header, int rowCount,
              const RowCells& cells, const QSet<int>& numberColumns)
{
    // Written beside the target under a name of its own and renamed once whole.
    const QString partial = path + u".part"_s;
    // A .part left over from an earlier failed save is cleared first.
    QFile::remove(partial);
    const QByteArray partialName = QFile::encodeName(partial);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // rows go to disk as written: 200,000 athletes in little memory
    lxw_workbook* book = workbook_new_opt(partialName.constData(), &options);
    if (!book)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName.toUtf8().constData());
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    // An empty header counts as a failure: header.size() - 1 would otherwise wrap in the unsigned
    // column type.
    bool written = sheet != nullptr && !header.isEmpty();
    if (written) {
        worksheet_set_column(sheet, 0, lxw_col_t(header.size() - 1), 14, nullptr);
        worksheet_freeze_panes(sheet, 1, 0);
        // Data rows sit at r + 1, so the filter runs from the header row 0 to row rowCount: 3 rows
        // give rows 0..3.
        worksheet_autofilter(sheet, 0, 0, lxw_row_t(rowCount), lxw_col_t(header.size() - 1));
    }
    for (int c = 0; written && c < header.size(); ++c)
        written = worksheet_write_string(sheet, 0, lxw_col_t(c), header.at(c).toUtf8().constData(), bold) ==
                  LXW_NO_ERROR;
    for (int r = 0; written && r < rowCount; ++r) {
        const QStringList line = cells(r);
        const lxw_row_t at = lxw_row_t(r + 1);
        for (int c = 0; written && c < line.size(); ++c) {
            if (line.at(c).isEmpty())
                continue;
            if (numberColumns.contains(c))
                written = worksheet_write_number(sheet, at, lxw_col_t(c), line.at(c).toDouble(), nullptr) ==
                          LXW_NO_ERROR;
            else
                written = worksheet_write_string(sheet, at, lxw_col_t(c), line.at(c).toUtf8().constData(),
                                                 nullptr) == LXW_NO_ERROR;
        }
    }
    // Closing runs even after a failed write, since it frees the workbook; only a clean close has
    // finished the file.
    const bool closed = workbook_close(book) == LXW_NO_ERROR;
    if (!written || !closed) {
        QFile::remove(partial);
        return false;
    }
    // QFile::rename does not replace an existing file, so the old target goes first; a failed
    // rename returns false with the .part still in place.
    QFile::remove(path);
    return QFile::rename(partial, path);
}

} // namespace SheetFile

QByteArray SheetTable::csv() const
{
    return SheetFile::csv(header, int(rows.size()), [this](int r) { return rows.at(r); });
}

bool SheetTable::saveXlsx(const QString& path) const
{
    return SheetFile::saveXlsx(
        path, title, header, int(rows.size()), [this](int r) { return rows.at(r); }, numberColumns);
}
