#include "admin/AdminEntriesPage.h"

#include "admin/AdminSession.h"
#include "admin/BankStatement.h"
#include "admin/DepositImportDialog.h"
#include "admin/DepositMatch.h"
#include "admin/EntryLedger.h"
#include "admin/Invoice.h"
#include "core/Clock.h"
#include "db/Connection.h"
#include "ui/HandlerGuard.h"
#include "ui/Icons.h"
#include "ui_AdminEntriesPage.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// A confirmation names at most this many entries or centers, then how many more.
constexpr int kNamedInConfirmation = 10;

QString won(double amount)
{
    return formatAmount(amount) + u"원"_s;
}

QString paidWord(bool paid)
{
    return paid ? u"완납"_s : u"미납"_s;
}

// "lines\n(외 3건)": the first lines and how many are left out.
QString listed(const QStringList& lines, const QString& unit)
{
    QStringList shown = lines.mid(0, kNamedInConfirmation);
    if (lines.size() > kNamedInConfirmation)
        shown << u"(외 %1%2)"_s.arg(lines.size() - kNamedInConfirmation).arg(unit);
    return shown.join(u'\n');
}

// The wait cursor for as long as the returned guard lives.
auto waitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return qScopeGuard([] { QApplication::restoreOverrideCursor(); });
}

int selectedId(const QComboBox* box)
{
    return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}

// Refills a choice box with "all" and the given id -> text pairs, keeping the chosen id where it remains.
void fillChoices(QComboBox* box, const QString& all, const QList<std::pair<qint64, QString>>& choices)
{
    const int chosen = selectedId(box);
    box->clear();
    box->addItem(all, 0);
    for (const auto& [id, text] : choices)
        box->addItem(text, id);
    const int at = box->findData(chosen);
    box->setCurrentIndex(at < 0 ? 0 : at);
}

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

// The rows of `rows` the predicate keeps, with all their columns.
RowSet rowsWhere(const RowSet& rows, const std::function<bool(int row)>& keep)
{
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

AdminEntriesPage::AdminEntriesPage(AdminSession& session, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::AdminEntriesPage>()), m_session(session)
{
    ui->setupUi(this);
    defineColumns();
    ui->gridEntries->setMultiSelection(true);
    ui->cboCategory->setEnabled(false);
    ui->splitEntries->setStretchFactor(0, 3);
    ui->splitEntries->setStretchFactor(1, 1);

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
        const int at = ui->cboCenter->findData(int(ui->gridCenterSums->rows().integer(row, u"CENTER_ID"_s)));
        if (at >= 0)
            ui->cboCenter->setCurrentIndex(at);
    });
}

AdminEntriesPage::~AdminEntriesPage() = default;

void AdminEntriesPage::defineColumns()
{
    const ColourRule teamEvent = [](const RowSet& rows, int row) -> std::optional<CellStyle> {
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
        GridColumn::amount(u"PRICE_ORG"_s, u"학년부 참가비"_s).offered(),
        GridColumn::hiddenField(u"A_GUID"_s),
    });
    ui->gridEntries->setFooterSums({u"ATT_PRICE"_s, u"ATHLETE_CNT"_s});

    const ColourRule owing = [](const RowSet& rows, int row) -> std::optional<CellStyle> {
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
    });
    ui->gridCenterSums->setFooterSums({u"ENTRY_COUNT"_s, u"TOTAL"_s, u"PAID"_s, u"UNPAID"_s});
}

void AdminEntriesPage::setCompetition(int id)
{
    m_competitionId = id;
    refresh();
}

void AdminEntriesPage::refresh()
{
    if (m_competitionId <= 0)
        return;
    guarded(this, [&] {
        const auto cursor = waitCursor();
        readCompetition();
        readEntries();
    });
}

void AdminEntriesPage::readCompetition()
{
    Connection& c = m_session.competition;
    const RowSet competitions = c.selectProcedure(u"ADM_COMPETITION_LIST"_s);
    for (int r = 0; r < competitions.rowCount(); ++r) {
        if (competitions.integer(r, u"ID"_s) == m_competitionId) {
            m_competitionName = competitions.text(r, u"C_NAME"_s);
            m_bankInfo = competitions.text(r, u"BANK_INFO"_s);
            m_discount = competitions.number(r, u"DISCOUNT_PRICE"_s);
        }
    }
    m_weights = c.selectProcedure(u"ATHLETE_WEIGHT_LOOKUP2"_s);
    m_events = c.selectProcedure(u"JONGMOK_MIX_LOOKUP"_s, {{u"C_ID"_s, m_competitionId}});
    m_categories = c.selectProcedure(u"CATEGORY_MIX_LOOKUP"_s, {{u"C_ID"_s, m_competitionId}});
    ui->gridEntries->setLookup(u"ATHLETE_WEIGHT_LOOKUP2"_s, m_weights);
}

void AdminEntriesPage::readEntries()
{
    const EntryLedger ledger(m_session.competition, m_competitionId);
    const QVariant focused = ui->gridEntries->value(u"ID"_s);
    const QVariant focusedCenter = ui->gridCenterSums->value(u"CENTER_ID"_s);
    m_entries = ledger.entries();
    const RowSet due = ledger.centersDue();
    m_facts = EntryFilter::factsOf(m_entries);
    ui->gridEntries->setRows(m_entries, u"ID"_s, focused);
    ui->gridCenterSums->setRows(due, u"CENTER_ID"_s, focusedCenter);
    fillFilterChoices();
    filterChanged();
}

void AdminEntriesPage::takePaidState(const std::function<bool(int row)>& changed, bool paid)
{
    const int column = m_entries.columnIndex(u"A_PAYED"_s);
    for (int r = 0; r < m_entries.rowCount(); ++r) {
        if (changed(r)) {
            m_entries.setValue(r, column, paid ? 1 : 0);
            m_facts[r].paid = paid;
        }
    }
    const QVariant focused = ui->gridEntries->value(u"ID"_s);
    const QVariant focusedCenter = ui->gridCenterSums->value(u"CENTER_ID"_s);
    ui->gridEntries->setRows(m_entries, u"ID"_s, focused);
    ui->gridCenterSums->setRows(EntryLedger(m_session.competition, m_competitionId).centersDue(),
                                u"CENTER_ID"_s, focusedCenter);
    showTotals();
}

void AdminEntriesPage::fillFilterChoices()
{
    const QScopedValueRollback filling(m_filling, true);
    const RowSet& due = ui->gridCenterSums->rows();
    QList<std::pair<qint64, QString>> centers;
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
    for (const EntryFilter::Facts& f : std::as_const(m_facts)) {
        if (f.event == event)
            categories.insert(f.category);
    }
    {
        const QScopedValueRollback filling(m_filling, true);
        fillChoices(ui->cboCategory, u"전체 학년부"_s,
                    lookupChoices(m_categories, u"K_NAME"_s, categories, true));
        ui->cboCategory->setEnabled(event != 0);
    }
    filterChanged();
}

void AdminEntriesPage::filterChanged()
{
    if (m_filling)
        return;
    EntryFilter f;
    f.centerId = selectedId(ui->cboCenter);
    f.eventId = selectedId(ui->cboEvent);
    f.categoryId = ui->cboCategory->isEnabled() ? selectedId(ui->cboCategory) : 0;
    f.paid = ui->cboPaid->currentIndex() == 1   ? EntryFilter::Paid::Paid
             : ui->cboPaid->currentIndex() == 2 ? EntryFilter::Paid::Unpaid
                                                : EntryFilter::Paid::Any;
    f.text = ui->edtSearch->text();
    m_filter = f;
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
    double total = 0, unpaid = 0;
    const int fee = m_entries.columnIndex(u"ATT_PRICE"_s);
    for (int r = 0; r < m_entries.rowCount(); ++r) {
        if (grid->model()->viewRow(r) < 0)
            continue;
        const double amount = RowSet::toNumber(m_entries.value(r, fee));
        total += amount;
        if (!m_facts.at(r).paid)
            unpaid += amount;
    }
    ui->lblShown->setText(u"표시 %1건 / 전체 %2건 · 참가비 %3 · 미납 %4"_s.arg(grid->rowCount())
                              .arg(m_entries.rowCount())
                              .arg(won(total), won(unpaid)));
}

void AdminEntriesPage::btnEntriesPaidClick()
{
    markSelectedEntries(true);
}

void AdminEntriesPage::btnEntriesUnpaidClick()
{
    markSelectedEntries(false);
}

void AdminEntriesPage::markSelectedEntries(bool paid)
{
    QList<int> ids;
    QStringList lines;
    double amount = 0;
    const QList<int> selected = ui->gridEntries->selectedRows();
    for (const int r : selected) {
        if (m_facts.at(r).paid == paid)
            continue;
        ids << int(m_entries.integer(r, u"ID"_s));
        amount += m_entries.number(r, u"ATT_PRICE"_s);
        lines << u"%1 · %2 · %3 · %4"_s.arg(
            m_entries.text(r, u"CENTER_NAME"_s), m_entries.text(r, u"A_NAME"_s),
            m_entries.text(r, u"JONGMOK_NAME"_s), won(m_entries.number(r, u"ATT_PRICE"_s)));
    }
    if (selected.isEmpty()) {
        Messages::information(this, u"%1으로 바꿀 참가신청을 목록에서 선택하세요."_s.arg(paidWord(paid)));
        return;
    }
    if (ids.isEmpty()) {
        Messages::information(this, u"선택한 참가신청은 모두 이미 %1입니다."_s.arg(paidWord(paid)));
        return;
    }
    if (!Messages::confirm(
            this, u"참가신청 %1건(참가비 %2)을 %3으로 바꿉니다.\n\n%4\n\n계속할까요?"_s.arg(ids.size())
                      .arg(won(amount), paidWord(paid), listed(lines, u"건"_s))))
        return;
    guarded(this, [&] {
        const auto cursor = waitCursor();
        EntryLedger(m_session.competition, m_competitionId).setEntriesPaid(ids, paid);
        const QSet<int> marked(ids.begin(), ids.end());
        takePaidState([&](int r) { return marked.contains(int(m_entries.integer(r, u"ID"_s))); }, paid);
    });
}

int AdminEntriesPage::centerIdOfFocus() const
{
    return int(ui->gridCenterSums->integer(u"CENTER_ID"_s));
}

void AdminEntriesPage::btnCenterPaidClick()
{
    markFocusedCenter(true);
}

void AdminEntriesPage::btnCenterUnpaidClick()
{
    markFocusedCenter(false);
}

void AdminEntriesPage::markFocusedCenter(bool paid)
{
    const int center = centerIdOfFocus();
    if (center == 0) {
        Messages::information(this, u"도장별 합계에서 도장을 고르세요."_s);
        return;
    }
    int count = 0;
    double amount = 0;
    for (int r = 0; r < m_entries.rowCount(); ++r) {
        if (m_facts.at(r).center == center && m_facts.at(r).paid != paid) {
            ++count;
            amount += m_entries.number(r, u"ATT_PRICE"_s);
        }
    }
    const QString name = ui->gridCenterSums->text(u"CENTER_NAME"_s);
    if (count == 0) {
        Messages::information(this, u"%1의 참가신청은 모두 이미 %2입니다."_s.arg(name, paidWord(paid)));
        return;
    }
    const QString question =
        paid
            ? u"%1(관장 %2)의 참가신청 %3건을 모두 완납으로 바꿉니다. 미납 %4이(가) 납부한 것으로 됩니다.\n\n계속할까요?"_s
            : u"%1(관장 %2)의 참가신청 %3건을 모두 미납으로 바꿉니다. 납부한 %4이(가) 미납이 됩니다.\n\n계속할까요?"_s;
    if (!Messages::confirm(
            this, question.arg(name, ui->gridCenterSums->text(u"C_NAME"_s)).arg(count).arg(won(amount))))
        return;
    guarded(this, [&] {
        const auto cursor = waitCursor();
        EntryLedger(m_session.competition, m_competitionId).setCentersPaid({center}, paid);
        takePaidState([&](int r) { return m_facts.at(r).center == center; }, paid);
    });
}

void AdminEntriesPage::btnImportDepositsClick()
{
    const QString path = QFileDialog::getOpenFileName(this, u"입금 내역 가져오기"_s, QString(),
                                                      u"은행 입금 내역 (*.csv *.txt);;모든 파일 (*)"_s);
    if (!path.isEmpty())
        importDeposits(path);
}

bool AdminEntriesPage::importDeposits(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Messages::error(this, u"입금 내역 파일을 읽을 수 없습니다: %1"_s.arg(QDir::toNativeSeparators(path)));
        return false;
    }
    QList<Deposit> deposits;
    try {
        deposits = BankStatement::read(file.readAll());
    } catch (const BankStatementError& e) {
        Messages::error(this, e.message());
        return false;
    }
    if (deposits.isEmpty()) {
        Messages::information(this, u"입금 내역에 입금이 없습니다."_s);
        return false;
    }
    const EntryLedger ledger(m_session.competition, m_competitionId);
    QList<CenterDue> due;
    if (!guarded(this, [&] { due = CenterDue::fromRows(ledger.centersDue()); }))
        return false;
    const QList<DepositProposal> proposals = DepositMatch::propose(deposits, due);

    DepositImportDialog dialog(deposits, proposals, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QList<int> chosen = dialog.chosen();
    QStringList lines;
    for (const int i : chosen)
        lines << u"%1 · 입금 %2 (%3, %4)"_s.arg(proposals.at(i).centerName,
                                                won(double(deposits.at(i).amount)), deposits.at(i).depositor,
                                                deposits.at(i).dateText);
    if (chosen.isEmpty() ||
        !Messages::confirm(this, u"다음 도장 %1곳의 참가신청을 모두 완납으로 바꿉니다.\n\n%2\n\n계속할까요?"_s
                                     .arg(chosen.size())
                                     .arg(listed(lines, u"곳"_s))))
        return false;
    return guarded(this, [&] {
        const auto cursor = waitCursor();
        // What a center owes may have changed since the statement was matched (an
        // entry added meanwhile): only centers that still owe the deposit's amount.
        QHash<int, qint64> owing;
        for (const CenterDue& c : CenterDue::fromRows(ledger.centersDue()))
            owing.insert(c.centerId, c.unpaid);
        QList<int> centers;
        QStringList changed;
        for (const int i : chosen) {
            if (owing.value(proposals.at(i).centerId) == deposits.at(i).amount)
                centers << proposals.at(i).centerId;
            else
                changed << proposals.at(i).centerName;
        }
        const int entries = ledger.setCentersPaid(centers, true);
        const QSet<qint64> marked(centers.begin(), centers.end());
        takePaidState([&](int r) { return marked.contains(m_facts.at(r).center); }, true);
        QString done = u"도장 %1곳, 참가신청 %2건을 완납으로 바꿨습니다."_s.arg(centers.size()).arg(entries);
        if (!changed.isEmpty())
            done += u"\n\n미납 합계가 그사이 바뀌어 처리하지 않은 도장: %1"_s.arg(changed.join(u", "_s));
        Messages::information(this, done);
    });
}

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
    for (int r = 0; r < m_categories.rowCount(); ++r) {
        const RowSet ofCategory = m_session.competition.selectProcedure(
            u"ATHLETE_WEIGHT_SEL"_s, {{u"CAT_ID"_s, m_categories.integer(r, u"ID"_s)}});
        for (int w = 0; w < ofCategory.rowCount(); ++w)
            weights.append({ofCategory.value(w, u"ID"_s), ofCategory.value(w, u"W_NAME"_s)});
    }
    sources.weights = RowSet({u"ID"_s, u"W_NAME"_s}, weights);
    return DrawList::build(sources);
}

bool AdminEntriesPage::saveDrawList(const QString& path, bool spreadsheet)
{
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
    if (read && !saved)
        Messages::error(this, u"파일을 저장할 수 없습니다: %1"_s.arg(QDir::toNativeSeparators(path)));
    return read && saved;
}

void AdminEntriesPage::exportDrawList(bool spreadsheet)
{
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
        invoice.entries = rowsWhere(
            m_entries, [&](int r) { return RowSet::toInteger(m_entries.value(r, center)) == centerId; });
        invoice.center = invoice.entries.text(u"CENTER_NAME"_s);
        invoice.director = invoice.entries.text(u"C_NAME"_s);
        QSet<QString> teams;
        for (int r = 0; r < invoice.entries.rowCount(); ++r)
            teams.insert(invoice.entries.text(r, u"A_GUID"_s));
        const RowSet members = EntryLedger(m_session.competition, m_competitionId).members();
        invoice.members =
            rowsWhere(members, [&](int m) { return teams.contains(members.text(m, u"ATHLETE_GUID"_s)); });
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
