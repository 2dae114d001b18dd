/*
 * Shows one competition's entries from the server, with a per-center sums grid and filter boxes
 * that narrow the entries grid. setCompetition or refresh first reads the competition's lookups,
 * then the entries, then rebuilds the filter choices and applies the filter, in that order.
 * m_facts holds one filter record per row of m_entries and must stay aligned with it, because
 * filtering and totals index both with the same row. m_filling stops filterChanged from running
 * while the boxes are being refilled, and takePaidState updates the loaded rows in place after a
 * paid change instead of reading them again.
 */
#include "admin/AdminEntriesPage.h"

#include "core/NumberFormat.h"
#include "services/AssociationSession.h"
#include "services/EntryLedger.h"
#include "ui/HandlerGuard.h"
#include "ui/Icons.h"
#include "ui/WaitCursor.h"
#include "ui_AdminEntriesPage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

int selectedId(const QComboBox* box)
{
    // With no current item the result is 0, the same id the "all" item carries, so both mean no
    // filter.
    return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}

// Refills a choice box with "all" and the given id -> text pairs, keeping the chosen id where it remains.
void fillChoices(QComboBox* box, const QString& all, const QList<std::pair<qint64, QString>>& choices)
{
    // The current id is read before clear(), because clearing loses the selection.
    const int chosen = selectedId(box);
    box->clear();
    box->addItem(all, 0);
    for (const auto& [id, text] : choices)
        box->addItem(text, id);
    const int at = box->findData(chosen);
    // If the earlier id is gone from the new choices, the box falls back to the "all" item at
    // index 0.
    box->setCurrentIndex(at < 0 ? 0 : at);
}

// The flag filtered tells an empty only set meaning "none of them" apart from "no restriction":
// with filtered true and only empty, the result is empty.
QList<std::pair<qint64, QString>> lookupChoices(const RowSet& lookup, const QString& textField,
                                                const QSet<qint64>& only = {}, bool filtered = false)
{
    QList<std::pair<qint64, QString>> out;
    for (int r = 0; r < lookup.rowCount(); ++r) {
        const qint64 id = lookup.integer(r, u"ID"_s);
        if (!filtered || only.contains(id))
            out.append({id, lookup.text(r, textField)});
    }
    return out;
}

} // namespace

AdminEntriesPage::AdminEntriesPage(AssociationSession& session, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::AdminEntriesPage>()), m_session(session),
      m_competitions(session), m_catalog(session)
{
    ui->setupUi(this);
    defineColumns();
    ui->gridEntries->setMultiSelection(true);
    // The category box stays off until an event is chosen, which eventChanged handles.
    ui->cboCategory->setEnabled(false);
    ui->splitEntries->setStretchFactor(0, 3);
    ui->splitEntries->setStretchFactor(1, 1);

    // Every filter control leads to filterChanged. The event box goes through eventChanged first,
    // because the category choices depend on the event.
    connect(ui->cboCenter, &QComboBox::currentIndexChanged, this, &AdminEntriesPage::filterChanged);
    connect(ui->cboEvent, &QComboBox::currentIndexChanged, this, &AdminEntriesPage::eventChanged);
    connect(ui->cboCategory, &QComboBox::currentIndexChanged, this, &AdminEntriesPage::filterChanged);
    connect(ui->cboPaid, &QComboBox::currentIndexChanged, this, &AdminEntriesPage::filterChanged);
    connect(ui->edtSearch, &QLineEdit::textChanged, this, &AdminEntriesPage::filterChanged);
    connect(ui->btnRefresh, &QPushButton::clicked, this, &AdminEntriesPage::refresh);
    connect(ui->btnEntriesPaid, &QPushButton::clicked, this, &AdminEntriesPage::btnEntriesPaidClick);
    connect(ui->btnEntriesUnpaid, &QPushButton::clicked, this, &AdminEntriesPage::btnEntriesUnpaidClick);
    connect(ui->btnCenterPaid, &QPushButton::clicked, this, &AdminEntriesPage::btnCenterPaidClick);
    connect(ui->btnCenterUnpaid, &QPushButton::clicked, this, &AdminEntriesPage::btnCenterUnpaidClick);
    connect(ui->btnImportDeposits, &QPushButton::clicked, this, &AdminEntriesPage::btnImportDepositsClick);
    connect(ui->btnExportCsv, &QPushButton::clicked, this, &AdminEntriesPage::btnExportCsvClick);
    connect(ui->btnExportXlsx, &QPushButton::clicked, this, &AdminEntriesPage::btnExportXlsxClick);
    connect(ui->btnInvoice, &QPushButton::clicked, this, &AdminEntriesPage::btnInvoiceClick);
    // Choosing a center below shows its entries above.
    connect(ui->gridCenterSums, &DataGrid::rowDoubleClicked, this, [this](int row) {
        // Setting cboCenter fires its index-changed signal, so filterChanged runs without being
        // called here. A center missing from the box is ignored.
        const int at = ui->cboCenter->findData(int(ui->gridCenterSums->rows().integer(row, u"CENTER_ID"_s)));
        if (at >= 0)
            ui->cboCenter->setCurrentIndex(at);
    });
}

AdminEntriesPage::~AdminEntriesPage() = default;

void AdminEntriesPage::defineColumns()
{
    const ColourRule teamEvent = [](const RowSet& rows, int row) -> std::optional<CellStyle> {
        // Rows whose SINGLE_GROUP is above 1 get the highlight, shown in bold.
        if (rows.integer(row, u"SINGLE_GROUP"_s) > 1)
            return CellStyle{QColor::fromRgb(0xFFFF00), QColor::fromRgb(0x000000), true};
        return std::nullopt;
    };
    ui->gridEntries->setColumns({
        GridColumn::hiddenField(u"ID"_s),
        GridColumn::hiddenField(u"SCHOOL_ID"_s),
        GridColumn::text(u"CENTER_NAME"_s, u"도장"_s).widthShare(140),
        GridColumn::text(u"C_NAME"_s, u"관장"_s).offered(),
        GridColumn::text(u"JONGMOK_NAME"_s, u"종목"_s).coloured(teamEvent).widthShare(160),
        GridColumn::hiddenField(u"SINGLE_GROUP"_s),
        GridColumn::text(u"CATEGORY_NAME"_s, u"학년부명"_s).widthShare(140),
        GridColumn::lookup(u"A_WEIGHT"_s, u"체급명"_s, u"ATHLETE_WEIGHT_LOOKUP2"_s, u"ID"_s, u"W_NAME"_s),
        GridColumn::text(u"A_NAME"_s, u"성명"_s),
        GridColumn::text(u"A_JUMIN"_s, u"주민번호"_s),
        GridColumn::number(u"A_YEAR"_s, u"학년"_s).widthShare(50),
        GridColumn::text(u"REG_DATE"_s, u"등록일자"_s).centred(),
        GridColumn::icon(u"A_PAYED"_s, u"납부"_s, {{0, Icons::cross()}, {1, Icons::tick()}},
                         {{0, u"미납"_s}, {1, u"완납"_s}})
            .widthShare(50),
        GridColumn::number(u"ATHLETE_CNT"_s, u"인원"_s).centred().widthShare(50),
        GridColumn::amount(u"ATT_PRICE"_s, u"참가비"_s).widthShare(80),
        GridColumn::amount(u"EXTRA_DUE"_s, u"추가 납부"_s).offered(),
        GridColumn::amount(u"PRICE_ORG"_s, u"학년부 참가비"_s).offered(),
        GridColumn::hiddenField(u"A_GUID"_s),
    });
    // Footer sums cover only the fee and the athlete count.
    ui->gridEntries->setFooterSums({u"ATT_PRICE"_s, u"ATHLETE_CNT"_s});

    const ColourRule owing = [](const RowSet& rows, int row) -> std::optional<CellStyle> {
        // Only rows with an unpaid amount above 0 get the bold red text.
        if (rows.number(row, u"UNPAID"_s) > 0)
            return CellStyle{QColor(), QColor::fromRgb(0xC00000), true};
        return std::nullopt;
    };
    ui->gridCenterSums->setColumns({
        GridColumn::hiddenField(u"CENTER_ID"_s),
        GridColumn::text(u"CENTER_NAME"_s, u"도장"_s).widthShare(160),
        GridColumn::text(u"C_NAME"_s, u"관장"_s),
        GridColumn::number(u"ENTRY_COUNT"_s, u"신청"_s).centred().widthShare(60),
        GridColumn::amount(u"TOTAL"_s, u"참가비 합계"_s),
        GridColumn::amount(u"PAID"_s, u"납부"_s),
        GridColumn::amount(u"UNPAID"_s, u"미납"_s).coloured(owing),
        // Part of the unpaid: what paid entries still owe since their discount ended.
        GridColumn::amount(u"EXTRA_DUE"_s, u"추가 납부"_s),
    });
    ui->gridCenterSums->setFooterSums({u"ENTRY_COUNT"_s, u"TOTAL"_s, u"PAID"_s, u"UNPAID"_s, u"EXTRA_DUE"_s});
}

void AdminEntriesPage::setCompetition(int id)
{
    m_competitionId = id;
    refresh();
}

void AdminEntriesPage::refresh()
{
    // With no competition chosen (id 0 or less), nothing is read and the grids keep what they
    // show.
    if (m_competitionId <= 0)
        return;
    guarded(this, [&] {
        const auto cursor = waitCursor();
        // readCompetition must come first, because readEntries fills the event and category
        // choices from the lookups it loads.
        readCompetition();
        readEntries();
    });
}

void AdminEntriesPage::readCompetition()
{
    const RowSet competitions = m_competitions.competitions();
    for (int r = 0; r < competitions.rowCount(); ++r) {
        // The loop does not stop at the first match. If no row has the id, the name, bank info and
        // discount keep their earlier values.
        if (competitions.integer(r, u"ID"_s) == m_competitionId) {
            m_competitionName = competitions.text(r, u"C_NAME"_s);
            m_bankInfo = competitions.text(r, u"BANK_INFO"_s);
            m_discount = competitions.number(r, u"DISCOUNT_PRICE"_s);
        }
    }
    m_weights = m_catalog.weightClassNames();
    m_events = m_catalog.eventNames(m_competitionId);
    m_categories = m_catalog.categoryNames(m_competitionId);
    // The weight lookup is handed to the entries grid so that its A_WEIGHT column can show names.
    ui->gridEntries->setLookup(u"ATHLETE_WEIGHT_LOOKUP2"_s, m_weights);
}

void AdminEntriesPage::readEntries()
{
    const EntryLedger ledger(m_session.competition, m_competitionId);
    // The focused IDs are read before setRows replaces the rows, so each grid can put its focus
    // back on the same record.
    const QVariant focused = ui->gridEntries->value(u"ID"_s);
    const QVariant focusedCenter = ui->gridCenterSums->value(u"CENTER_ID"_s);
    m_entries = ledger.entries();
    const RowSet due = ledger.centersDue();
    // The facts are rebuilt from the new rows right away, because filterChanged and showTotals
    // index them by row.
    m_facts = EntryFilter::factsOf(m_entries);
    ui->gridEntries->setRows(m_entries, u"ID"_s, focused);
    ui->gridCenterSums->setRows(due, u"CENTER_ID"_s, focusedCenter);
    fillFilterChoices();
    // This call is what actually applies the filter, because the one reached from
    // fillFilterChoices returned early while m_filling was set.
    filterChanged();
}

void AdminEntriesPage::takePaidState(const std::function<bool(int row)>& changed, bool paid)
{
    // As the server does: what a paid entry still owed goes into its fee.
    const int column = m_entries.columnIndex(u"A_PAYED"_s);
    // Columns are looked up once by name, then indexed inside the loop over possibly many rows.
    const int fee = m_entries.columnIndex(u"ATT_PRICE"_s);
    const int owed = m_entries.columnIndex(u"EXTRA_DUE"_s);
    for (int r = 0; r < m_entries.rowCount(); ++r) {
        if (changed(r)) {
            m_entries.setValue(r, column, paid ? 1 : 0);
            // Example: a fee of 30,000 with 5,000 owed becomes a fee of 35,000 with 0 owed. This
            // happens for every changed row, whichever way the state goes.
            m_entries.setValue(r, fee,
                               RowSet::toNumber(m_entries.value(r, fee)) +
                                   RowSet::toNumber(m_entries.value(r, owed)));
            m_entries.setValue(r, owed, 0.0);
            // m_facts is updated too, so the paid filter and the totals see the new state without
            // rebuilding the facts.
            m_facts[r].paid = paid;
        }
    }
    const QVariant focused = ui->gridEntries->value(u"ID"_s);
    const QVariant focusedCenter = ui->gridCenterSums->value(u"CENTER_ID"_s);
    ui->gridEntries->setRows(m_entries, u"ID"_s, focused);
    // Only the per-center sums are read again from the server. The entries stay as they were
    // mirrored above.
    ui->gridCenterSums->setRows(EntryLedger(m_session.competition, m_competitionId).centersDue(),
                                u"CENTER_ID"_s, focusedCenter);
    showTotals();
}

void AdminEntriesPage::fillFilterChoices()
{
    // The rollback holds m_filling for the whole function, including the eventChanged call at the
    // end, and restores its earlier value on return.
    const QScopedValueRollback filling(m_filling, true);
    const RowSet& due = ui->gridCenterSums->rows();
    QList<std::pair<qint64, QString>> centers;
    // The center choices come from the sums grid, so only centers the server lists as due appear.
    for (int r = 0; r < due.rowCount(); ++r)
        centers.append({due.integer(r, u"CENTER_ID"_s),
                        u"%1 (%2)"_s.arg(due.text(r, u"CENTER_NAME"_s), due.text(r, u"C_NAME"_s))});
    fillChoices(ui->cboCenter, u"전체 도장"_s, centers);
    fillChoices(ui->cboEvent, u"전체 종목"_s, lookupChoices(m_events, u"JONGMOK_NAME"_s));
    eventChanged();
}

void AdminEntriesPage::eventChanged()
{
    // The categories of the chosen event that have entries, in the catalogue's order.
    const int event = selectedId(ui->cboEvent);
    QSet<qint64> categories;
    // Only categories that have entries under the chosen event are kept. With "all events" (id 0),
    // no fact is expected to match, so the list stays empty and the box is disabled.
    for (const EntryFilter::Facts& f : std::as_const(m_facts)) {
        if (f.event == event)
            categories.insert(f.category);
    }
    {
        // The inner scope ends the rollback before filterChanged below, so a change of event made
        // by the user does filter.
        const QScopedValueRollback filling(m_filling, true);
        fillChoices(ui->cboCategory, u"전체 학년부"_s,
                    lookupChoices(m_categories, u"K_NAME"_s, categories, true));
        ui->cboCategory->setEnabled(event != 0);
    }
    filterChanged();
}

void AdminEntriesPage::filterChanged()
{
    // Returns while the boxes are being refilled, so a half-filled box never drives the filter.
    if (m_filling)
        return;
    EntryFilter f;
    f.centerId = selectedId(ui->cboCenter);
    f.eventId = selectedId(ui->cboEvent);
    // A disabled category box counts as "all", even when it still shows a choice.
    f.categoryId = ui->cboCategory->isEnabled() ? selectedId(ui->cboCategory) : 0;
    // Index 1 of the paid box means paid only, index 2 unpaid only, and any other index means no
    // paid filter.
    f.paid = ui->cboPaid->currentIndex() == 1   ? EntryFilter::Paid::Paid
             : ui->cboPaid->currentIndex() == 2 ? EntryFilter::Paid::Unpaid
                                                : EntryFilter::Paid::Any;
    f.text = ui->edtSearch->text();
    m_filter = f;
    // An empty filter removes the row filter completely instead of installing one that accepts
    // every row.
    if (f.isEmpty())
        ui->gridEntries->setRowFilter({});
    else
        ui->gridEntries->setRowFilter(
            [this, f](const RowSet&, int row) { return f.accepts(m_facts.at(row)); });
    showTotals();
}

void AdminEntriesPage::showTotals()
{
    const DataGrid* grid = ui->gridEntries;
    double total = 0, unpaid = 0, extra = 0;
    const int fee = m_entries.columnIndex(u"ATT_PRICE"_s);
    const int owed = m_entries.columnIndex(u"EXTRA_DUE"_s);
    for (int r = 0; r < m_entries.rowCount(); ++r) {
        // A negative view row means the filter hides that row, so hidden rows stay out of the
        // totals.
        if (grid->model()->viewRow(r) < 0)
            continue;
        const double amount = RowSet::toNumber(m_entries.value(r, fee));
        extra += RowSet::toNumber(m_entries.value(r, owed));
        total += amount;
        // Only the fee of an unpaid row counts as unpaid. The extra still owed is added to both
        // totals in the text below.
        if (!m_facts.at(r).paid)
            unpaid += amount;
    }
    QString text = u"표시 %1건 / 전체 %2건 · 참가비 %3 · 미납 %4"_s.arg(grid->rowCount())
                       .arg(m_entries.rowCount())
                       .arg(formatWon(total + extra), formatWon(unpaid + extra));
    if (extra > 0)
        text += u" (추가 납부 %1 포함)"_s.arg(formatWon(extra));
    ui->lblShown->setText(text);
}
