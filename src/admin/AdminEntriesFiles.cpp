// The entries page's files: the draw's list (CSV or spreadsheet) and a center's
// invoice (PDF).
#include "admin/AdminEntriesPage.h"

#include "admin/Invoice.h"
#include "core/Clock.h"
#include "services/AssociationSession.h"
#include "services/DrawList.h"
#include "services/EntryLedger.h"
#include "ui/HandlerGuard.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"
#include "ui_AdminEntriesPage.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

// The rows of `rows` the predicate keeps, with all their columns.
RowSet rowsWhere(const RowSet& rows, const std::function<bool(int row)>& keep)
{
    // Copies each kept row value by value in column order; when nothing is kept, the result still
    // has all of the columns.
    QList<QList<QVariant>> kept;
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (!keep(r))
            continue;
        QList<QVariant> row;
        row.reserve(rows.columnCount());
        for (int c = 0; c < rows.columnCount(); ++c)
            row << rows.value(r, c);
        kept << row;
    }
    return RowSet(rows.columns(), kept);
}

} // namespace

// Gathers the ledger's entries and members, the page's events and categories, and every category's
// weight classes into DrawSources, and builds the list from them.
DrawList AdminEntriesPage::drawList()
{
    const EntryLedger ledger(m_session.competition, m_competitionId);
    DrawSources sources;
    sources.entries = ledger.entries();
    sources.members = ledger.members();
    sources.events = m_events;
    sources.categories = m_categories;
    // Each category's weight classes, lightest first.
    QList<QList<QVariant>> weights;
    // Weight classes are appended category by category, in the order weightClasses returns them,
    // as ID and name pairs.
    for (int r = 0; r < m_categories.rowCount(); ++r) {
        const RowSet ofCategory = m_catalog.weightClasses(m_categories.integer(r, u"ID"_s));
        for (int w = 0; w < ofCategory.rowCount(); ++w)
            weights.append({ofCategory.value(w, u"ID"_s), ofCategory.value(w, u"W_NAME"_s)});
    }
    sources.weights = RowSet({u"ID"_s, u"W_NAME"_s}, weights);
    return DrawList::build(sources);
}

bool AdminEntriesPage::saveDrawList(const QString& path, bool spreadsheet)
{
    // The resident-number check box decides whether those numbers go into the CSV or the
    // spreadsheet.
    const bool withNumbers = ui->chkResidentNumber->isChecked();
    bool saved = false;
    const bool read = guarded(this, [&] {
        const auto cursor = waitCursor();
        const DrawList list = drawList();
        if (spreadsheet) {
            saved = list.saveXlsx(path, withNumbers);
        } else {
            QSaveFile file(path);
            saved =
                file.open(QIODevice::WriteOnly) && file.write(list.csv(withNumbers)) >= 0 && file.commit();
        }
    });
    // The path error is shown only when guarded returns true and the file was not saved.
    if (read && !saved)
        Messages::error(this, u"파일을 저장할 수 없습니다: %1"_s.arg(QDir::toNativeSeparators(path)));
    return read && saved;
}

void AdminEntriesPage::exportDrawList(bool spreadsheet)
{
    // Suggests the competition name followed by the list's name and the chosen format's extension.
    const QString suggested = m_competitionName + (spreadsheet ? u" 추첨명단.xlsx"_s : u" 추첨명단.csv"_s);
    const QString path = QFileDialog::getSaveFileName(
        this, spreadsheet ? u"추첨용 엑셀 저장"_s : u"추첨용 CSV 저장"_s, suggested,
        spreadsheet ? u"엑셀 파일 (*.xlsx)"_s : u"CSV 파일 (*.csv)"_s);
    if (!path.isEmpty())
        saveDrawList(path, spreadsheet);
}

void AdminEntriesPage::btnExportCsvClick()
{
    exportDrawList(false);
}

void AdminEntriesPage::btnExportXlsxClick()
{
    exportDrawList(true);
}

// Fills an Invoice for one center from the page's state and writes it as a PDF; returns true only
// when guarded returns true and savePdf succeeds.
bool AdminEntriesPage::saveInvoice(int centerId, const QString& path)
{
    bool saved = false;
    const bool read = guarded(this, [&] {
        const auto cursor = waitCursor();
        Invoice invoice;
        invoice.association = m_session.associationName;
        invoice.competition = m_competitionName;
        invoice.date = Clock::now().date();
        invoice.bankInfo = m_bankInfo;
        invoice.discount = m_discount;
        // The center's entries as read last; its members as they are now.
        const int center = m_entries.columnIndex(u"SCHOOL_ID"_s);
        // The column index is looked up once, then each entry's SCHOOL_ID is compared with
        // centerId as an integer.
        invoice.entries = rowsWhere(
            m_entries, [&](int r) { return RowSet::toInteger(m_entries.value(r, center)) == centerId; });
        invoice.center = invoice.entries.text(u"CENTER_NAME"_s);
        invoice.director = invoice.entries.text(u"C_NAME"_s);
        QSet<QString> teams;
        // The entries' A_GUID values gather the teams, whose members are then kept by matching
        // ATHLETE_GUID.
        for (int r = 0; r < invoice.entries.rowCount(); ++r)
            teams.insert(invoice.entries.text(r, u"A_GUID"_s));
        const RowSet members = EntryLedger(m_session.competition, m_competitionId).members();
        invoice.members =
            rowsWhere(members, [&](int m) { return teams.contains(members.text(m, u"ATHLETE_GUID"_s)); });
        // Weight names are keyed by class ID for the invoice.
        for (int w = 0; w < m_weights.rowCount(); ++w)
            invoice.weights.insert(m_weights.integer(w, u"ID"_s), m_weights.text(w, u"W_NAME"_s));
        saved = invoice.savePdf(path);
    });
    if (read && !saved)
        Messages::error(this, u"파일을 저장할 수 없습니다: %1"_s.arg(QDir::toNativeSeparators(path)));
    return read && saved;
}

void AdminEntriesPage::btnInvoiceClick()
{
    const int center = centerIdOfFocus();
    // Center 0 means none is chosen in the center sums, so only a hint is shown and no file dialog
    // opens.
    if (center == 0) {
        Messages::information(this, u"도장별 합계에서 청구서를 만들 도장을 고르세요."_s);
        return;
    }
    const QString path = QFileDialog::getSaveFileName(
        this, u"청구서 PDF 저장"_s, u"%1 청구서.pdf"_s.arg(ui->gridCenterSums->text(u"CENTER_NAME"_s)),
        u"PDF 문서 (*.pdf)"_s);
    if (!path.isEmpty())
        saveInvoice(center, path);
}
