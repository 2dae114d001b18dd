/*
 * Builds the division tab of the competition-day page and runs it. `setCompetition` swaps the
 * `CompetitionDay` for the chosen competition, and `refresh` reads only the tab that is showing.
 * `readDivisions` rebuilds `m_divisions` with two computed columns (TITLE, SOLO_TEXT). The grid,
 * the merge combo and every later lookup by row read from that one list. Focusing a division reads
 * its entrants and sets the format, bronze, solo and merge combos from its row, then shows its
 * bracket once it is drawn. Draws, seeds, publishing and format changes each write through
 * `CompetitionDay` and then read the divisions again, focusing the same division.
 */
#include "admin/AdminDayPage.h"

#include "admin/PageButton.h"
#include "services/AssociationSession.h"
#include "services/CompetitionAdministration.h"
#include "services/CompetitionDay.h"
#include "services/CompetitionDayPlan.h"
#include "ui/BracketRows.h"
#include "ui/BracketView.h"
#include "ui/DataGrid.h"
#include "ui/HandlerGuard.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// STATE values: 0 not drawn, 1 drawn, 2 published. `readDivisions` counts >= 1 as drawn and == 2
// as published, and `showBracket` draws nothing for 0.
const QHash<qint64, QString> kStates = {{0, u"추첨 전"_s}, {1, u"추첨됨"_s}, {2, u"공개(잠금)"_s}};
// SOLO_DECISION texts, shown in SOLO_TEXT only when SOLO is set. The keys are the same values as
// `m_solo`'s item data: 0 undecided, 1 gold without a bout, 2 merged.
const QHash<qint64, QString> kSoloDecisions = {
    {0, u"단독출전"_s}, {1, u"단독출전 · 경기 없이 금메달"_s}, {2, u"단독출전 · 합침"_s}};
// Seed 0 shows blank and 1 to 8 show their number, the same 0..8 range `m_seed` allows.
const QHash<qint64, QString> kSeedTexts = {{0, QString()}, {1, u"1"_s}, {2, u"2"_s}, {3, u"3"_s}, {4, u"4"_s},
                                           {5, u"5"_s},    {6, u"6"_s}, {7, u"7"_s}, {8, u"8"_s}};
// OUT_STATE: 0 blank, 1 over the weight limit, 2 absent.
const QHash<qint64, QString> kOutStates = {{0, QString()}, {1, u"계체 초과"_s}, {2, u"불참"_s}};

} // namespace

AdminDayPage::AdminDayPage(AssociationSession& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(u"AdminDayPage"_s);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_state = new QLabel(this);
    m_state->setObjectName(u"lblDayState"_s);
    top->addWidget(m_state, 1);
    QPushButton* make = pageButton(this, "btnMakeDivisions", u"구분 만들기"_s);
    make->setToolTip(
        u"접수가 마감된 대회의 참가신청으로 구분(종목·학년부·체급)을 만듭니다. 이미 추첨한 구분은 그대로 둡니다."_s);
    QPushButton* refreshButton = pageButton(this, "btnDayRefresh", u"새로고침"_s);
    top->addWidget(make);
    top->addWidget(refreshButton);
    layout->addLayout(top);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"dayTabs"_s);
    layout->addWidget(m_tabs, 1);
    buildDivisionTab();
    buildWeighInTab();
    // The tabs are added in this order, so `refresh` can dispatch on indexes 0, 1 and 2.
    buildScheduleTab();
    connect(make, &QPushButton::clicked, this, &AdminDayPage::btnMakeDivisionsClick);
    connect(refreshButton, &QPushButton::clicked, this, &AdminDayPage::refresh);
    // Each tab switch reads that tab's data, so a tab is only read when it is shown.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int) { refresh(); });
}

AdminDayPage::~AdminDayPage() = default;

void AdminDayPage::buildDivisionTab()
{
    auto* tab = new QWidget(m_tabs);
    auto* layout = new QHBoxLayout(tab);
    auto* split = new QSplitter(Qt::Horizontal, tab);
    layout->addWidget(split);

    m_divisionGrid = new DataGrid(split);
    m_divisionGrid->setObjectName(u"gridDivisions"_s);
    // ID is hidden but `locate`, `focusedDivision` and every button find the division by it. TITLE
    // and SOLO_TEXT do not come from the server; `readDivisions` appends them.
    m_divisionGrid->setColumns({
        GridColumn::hiddenField(u"ID"_s),
        GridColumn::text(u"TITLE"_s, u"구분"_s).widthShare(220),
        GridColumn::number(u"ENTRY_COUNT"_s, u"참가"_s).widthShare(40),
        GridColumn::number(u"CENTER_COUNT"_s, u"도장"_s).widthShare(40),
        GridColumn::text(u"SOLO_TEXT"_s, u"비고"_s).widthShare(120),
        GridColumn::fixedTexts(u"STATE"_s, u"상태"_s, kStates).widthShare(70),
        GridColumn::text(u"CENTERS"_s, u"도장 목록"_s).widthShare(160).hidden(),
    });

    auto* right = new QWidget(split);
    auto* rightLayout = new QVBoxLayout(right);
    m_entryGrid = new DataGrid(right);
    m_entryGrid->setObjectName(u"gridDivisionEntries"_s);
    m_entryGrid->setColumns({
        GridColumn::hiddenField(u"ENTRY_ID"_s),
        GridColumn::text(u"A_NAME"_s, u"선수(팀)"_s).widthShare(120),
        GridColumn::text(u"CENTER_NAME"_s, u"도장"_s).widthShare(140),
        GridColumn::fixedTexts(u"SEED"_s, u"시드"_s, kSeedTexts).widthShare(40).centred(),
        GridColumn::text(u"WEIGHT"_s, u"계체(kg)"_s).widthShare(60),
        GridColumn::fixedTexts(u"OUT_STATE"_s, u"탈락"_s, kOutStates).widthShare(60),
    });
    m_entryGrid->setMinimumHeight(170);
    rightLayout->addWidget(m_entryGrid, 1);

    auto* form = new QFormLayout;
    auto* seedRow = new QHBoxLayout;
    m_seed = new QSpinBox(right);
    m_seed->setObjectName(u"spinSeed"_s);
    // 0 is the minimum, so the special value text stands for "no seed"; the range matches
    // `kSeedTexts`.
    m_seed->setRange(0, 8);
    m_seed->setSpecialValueText(u"없음"_s);
    QPushButton* seedButton = pageButton(right, "btnSeed", u"시드 지정"_s);
    seedRow->addWidget(m_seed);
    seedRow->addWidget(seedButton);
    seedRow->addStretch();
    form->addRow(u"시드(전 대회 입상자)"_s, seedRow);
    m_format = new QComboBox(right);
    m_format->setObjectName(u"cbFormat"_s);
    // The item data is the FORMAT value. `drawDivision` draws a performance order for 2 and an
    // elimination bracket for anything else.
    m_format->addItem(u"싱글 엘리미네이션(토너먼트)"_s, 1);
    m_format->addItem(u"컷오프(상위 절반 진출)"_s, 2);
    m_bronze = new QComboBox(right);
    m_bronze->setObjectName(u"cbBronze"_s);
    // The item data is BRONZE_MATCH; `btnDivisionSetClick` sends data == 1 as the bool.
    m_bronze->addItem(u"동메달 2명(준결승 패자 모두)"_s, 0);
    m_bronze->addItem(u"3·4위전"_s, 1);
    m_solo = new QComboBox(right);
    m_solo->setObjectName(u"cbSolo"_s);
    // The item data matches SOLO_DECISION; `btnDrawAllClick` and `drawDivision` both branch on
    // these values.
    m_solo->addItem(u"결정 전"_s, 0);
    m_solo->addItem(u"경기 없이 금메달"_s, 1);
    m_solo->addItem(u"다른 구분에 합치기"_s, 2);
    // `readDivisions` fills this combo: a blank item with data 0 first, then every division by ID.
    m_mergeInto = new QComboBox(right);
    m_mergeInto->setObjectName(u"cbMergeInto"_s);
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(m_format);
    formatRow->addWidget(m_bronze);
    form->addRow(u"방식"_s, formatRow);
    auto* soloRow = new QHBoxLayout;
    soloRow->addWidget(m_solo);
    soloRow->addWidget(m_mergeInto, 1);
    form->addRow(u"단독출전"_s, soloRow);
    QPushButton* setButton = pageButton(right, "btnDivisionSet", u"방식 저장"_s);
    form->addRow(QString(), setButton);
    m_redrawReason = new QLineEdit(right);
    m_redrawReason->setObjectName(u"edRedrawReason"_s);
    m_redrawReason->setPlaceholderText(u"다시 추첨할 때 그 사유(감사 기록에 남습니다)"_s);
    form->addRow(u"재추첨 사유"_s, m_redrawReason);
    rightLayout->addLayout(form);

    auto* drawRow = new QHBoxLayout;
    QPushButton* drawButton = pageButton(right, "btnDraw", u"추첨"_s);
    QPushButton* drawAllButton = pageButton(right, "btnDrawAll", u"추첨 안 된 구분 모두 추첨"_s);
    QPushButton* publishButton = pageButton(right, "btnPublish", u"공개(잠금)"_s);
    QPushButton* pdfButton = pageButton(right, "btnBracketPdf", u"대진표 PDF"_s);
    QPushButton* printButton = pageButton(right, "btnBracketPrint", u"대진표 인쇄"_s);
    for (QPushButton* b : {drawButton, drawAllButton, publishButton, pdfButton, printButton})
        drawRow->addWidget(b);
    drawRow->addStretch();
    rightLayout->addLayout(drawRow);
    m_bracket = new BracketView(right);
    m_bracket->setObjectName(u"bracketView"_s);
    rightLayout->addWidget(m_bracket, 3);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    split->setSizes({460, 760});
    m_tabs->addTab(tab, u"구분·추첨"_s);

    connect(m_divisionGrid, &DataGrid::focusedRowChanged, this, [this](int) { divisionFocused(); });
    connect(seedButton, &QPushButton::clicked, this, &AdminDayPage::btnSeedClick);
    connect(setButton, &QPushButton::clicked, this, &AdminDayPage::btnDivisionSetClick);
    connect(drawButton, &QPushButton::clicked, this, &AdminDayPage::btnDrawClick);
    connect(drawAllButton, &QPushButton::clicked, this, &AdminDayPage::btnDrawAllClick);
    connect(publishButton, &QPushButton::clicked, this, &AdminDayPage::btnPublishClick);
    // The PDF button writes every drawn division, not just the focused one.
    connect(pdfButton, &QPushButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getSaveFileName(this, u"대진표 저장"_s, u"대진표.pdf"_s, u"PDF 파일 (*.pdf)"_s);
        if (!path.isEmpty())
            saveBrackets(path, true);
    });
    connect(printButton, &QPushButton::clicked, this, [this] {
        // The printer is set to landscape before the dialog, so the dialog opens with that
        // orientation.
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageOrientation(QPageLayout::Landscape);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            printBrackets(printer, true);
    });
}

// Id 0 leaves no `CompetitionDay`, and `refresh` then only shows the prompt. Emptying
// `m_divisions` stops the row lookups from using the old competition's divisions. Reading waits
// until the page is visible.
void AdminDayPage::setCompetition(int id)
{
    m_competitionId = id;
    m_day = id ? std::make_unique<CompetitionDay>(m_session, id) : nullptr;
    m_divisions = {};
    if (isVisible())
        refresh();
}

void AdminDayPage::refresh()
{
    if (!m_day) {
        m_state->setText(u"대회를 고르세요."_s);
        return;
    }
    guarded(this, [&] {
        const auto cursor = waitCursor();
        // Keeps the focused division's id so the reread list can focus it again.
        if (m_tabs->currentIndex() == 0)
            readDivisions(focusedDivision());
        else if (m_tabs->currentIndex() == 1)
            readWeighIns();
        else
            readSchedule();
    });
}

void AdminDayPage::btnMakeDivisionsClick()
{
    if (!m_day)
        return;
    guarded(this, [&] {
        const auto cursor = waitCursor();
        const int count = m_day->makeDivisions();
        readDivisions(focusedDivision());
        // Replaces the summary `readDivisions` just wrote with the number `makeDivisions`
        // returned.
        m_state->setText(u"구분 %1개"_s.arg(count));
    });
}

// Built from the raw EVENT_NAME, CATEGORY_NAME, WEIGHT_NAME and W_DESC columns, which the rebuilt
// `m_divisions` still carries.
QString AdminDayPage::divisionTitle(int row) const
{
    return ::divisionTitle(m_divisions.text(row, u"EVENT_NAME"_s), m_divisions.text(row, u"CATEGORY_NAME"_s),
                           m_divisions.text(row, u"WEIGHT_NAME"_s), m_divisions.text(row, u"W_DESC"_s));
}

void AdminDayPage::readDivisions(qint64 focus)
{
    // Scans the whole competition list for the name printed on the bracket sheets. When the id is
    // not found, the previous name stays.
    const RowSet competitions = CompetitionAdministration(m_session).competitions();
    for (int r = 0; r < competitions.rowCount(); ++r) {
        if (competitions.integer(r, u"ID"_s) == m_competitionId)
            m_competitionName = competitions.text(r, u"C_NAME"_s);
    }
    const RowSet read = m_day->divisions();
    // The title and the solo note as the list shows them.
    QStringList columns = read.columns();
    columns << u"TITLE"_s << u"SOLO_TEXT"_s;
    QList<QList<QVariant>> rows;
    // Assigned first because `divisionTitle(r)` inside the loop reads `m_divisions`. It is
    // replaced by the widened set once the loop ends.
    m_divisions = read;
    for (int r = 0; r < read.rowCount(); ++r) {
        QList<QVariant> row;
        for (int c = 0; c < read.columnCount(); ++c)
            row.append(read.value(r, c));
        row.append(divisionTitle(r));
        QString solo;
        // A division that is not solo gets an empty note, whatever SOLO_DECISION says.
        if (read.integer(r, u"SOLO"_s))
            solo = kSoloDecisions.value(read.integer(r, u"SOLO_DECISION"_s));
        row.append(solo);
        rows.append(row);
    }
    m_divisions = RowSet(columns, rows);
    m_divisionGrid->setRows(m_divisions);
    // The list includes the division itself; `btnDivisionSetClick` refuses a merge into itself.
    m_mergeInto->clear();
    m_mergeInto->addItem(QString(), 0);
    for (int r = 0; r < m_divisions.rowCount(); ++r)
        m_mergeInto->addItem(m_divisions.text(r, u"TITLE"_s), m_divisions.integer(r, u"ID"_s));
    // Example: states 0, 1, 2, 2 give 4 divisions, 3 drawn, 2 published.
    int drawn = 0, published = 0;
    for (int r = 0; r < m_divisions.rowCount(); ++r) {
        drawn += m_divisions.integer(r, u"STATE"_s) >= 1;
        published += m_divisions.integer(r, u"STATE"_s) == 2;
    }
    m_state->setText(
        u"구분 %1개 · 추첨 %2 · 공개 %3"_s.arg(m_divisions.rowCount()).arg(drawn).arg(published));
    // `divisionFocused` is called here directly only when there is no focus id or the id is no
    // longer in the list.
    if (!focus || !m_divisionGrid->locate(u"ID"_s, focus))
        divisionFocused();
}

// Linear scan over `m_divisions`; -1 when the id is absent, which callers check before using the
// row.
int AdminDayPage::divisionRow(qint64 divisionId) const
{
    for (int r = 0; r < m_divisions.rowCount(); ++r) {
        if (m_divisions.integer(r, u"ID"_s) == divisionId)
            return r;
    }
    return -1;
}

qint64 AdminDayPage::focusedDivision() const
{
    // 0 on an empty grid, so `readDivisions` then takes the no-focus path.
    return m_divisionGrid->rowCount() ? m_divisionGrid->integer(u"ID"_s) : 0;
}

bool AdminDayPage::focusDivision(qint64 divisionId)
{
    return m_divisionGrid->locate(u"ID"_s, divisionId);
}

void AdminDayPage::divisionFocused()
{
    const int row = m_divisionGrid->focusedRow();
    // With no row or no competition, the entrants and bracket are cleared so nothing from an
    // earlier division stays shown.
    if (row < 0 || !m_day) {
        m_entryGrid->setRows({});
        m_bracket->clear();
        return;
    }
    guarded(this, [&] {
        const qint64 id = m_divisions.integer(row, u"ID"_s);
        m_divisionEntries = m_day->divisionEntries(id);
        m_entryGrid->setRows(m_divisionEntries);
        // `findData` gives -1 for a value with no item, and `max` turns that into index 0.
        // Example: FORMAT 3 selects the first format.
        m_format->setCurrentIndex(
            std::max(0, m_format->findData(int(m_divisions.integer(row, u"FORMAT"_s)))));
        m_bronze->setCurrentIndex(
            std::max(0, m_bronze->findData(int(m_divisions.integer(row, u"BRONZE_MATCH"_s)))));
        m_solo->setCurrentIndex(
            std::max(0, m_solo->findData(int(m_divisions.integer(row, u"SOLO_DECISION"_s)))));
        // MERGED_INTO 0, or an id not in the combo, lands on the blank first item.
        m_mergeInto->setCurrentIndex(
            std::max(0, m_mergeInto->findData(m_divisions.integer(row, u"MERGED_INTO"_s))));
        showBracket();
    });
}

BracketSheetData AdminDayPage::bracketSheet(qint64 divisionId)
{
    const int row = divisionRow(divisionId);
    // Matches are read only when the cache is empty or lacks DIVISION_ID. `showBracket` empties it
    // to force a fresh read; `sheetsFor` fills it once for all sheets.
    if (m_matches.isEmpty() || !m_matches.hasColumn(u"DIVISION_ID"_s))
        m_matches = m_day->matches();
    // Keeps only this division's matches, with the same columns, in the order read.
    RowSet matches(m_matches.columns());
    for (int r = 0; r < m_matches.rowCount(); ++r) {
        if (m_matches.integer(r, u"DIVISION_ID"_s) != divisionId)
            continue;
        QList<QVariant> values;
        for (int c = 0; c < m_matches.columnCount(); ++c)
            values.append(m_matches.value(r, c));
        matches.appendRow(values);
    }
    QString court;
    // The court name stays blank when the division has no COURT_ID. Courts are read only when the
    // cache is empty.
    if (row >= 0 && m_divisions.integer(row, u"COURT_ID"_s)) {
        if (m_courts.isEmpty())
            m_courts = m_day->courts();
        for (int c = 0; c < m_courts.rowCount(); ++c) {
            if (m_courts.integer(c, u"ID"_s) == m_divisions.integer(row, u"COURT_ID"_s))
                court = m_courts.text(c, u"COURT_NAME"_s);
        }
    }
    // For an id not in the list, the sheet gets an empty title and format 1 (elimination).
    return bracketSheetFromRows(m_day->slotList(divisionId), matches,
                                row >= 0 ? divisionTitle(row) : QString(), m_competitionName, court,
                                row >= 0 ? int(m_divisions.integer(row, u"FORMAT"_s)) : 1);
}

void AdminDayPage::showBracket()
{
    const int row = m_divisionGrid->focusedRow();
    // A division not drawn yet has no bracket, so the view is cleared instead.
    if (row < 0 || m_divisions.integer(row, u"STATE"_s) == 0) {
        m_bracket->clear();
        return;
    }
    m_matches = {};
    m_bracket->setSheet(bracketSheet(m_divisions.integer(row, u"ID"_s)));
}

bool AdminDayPage::drawDivision(qint64 divisionId, const QString& reason)
{
    const int row = divisionRow(divisionId);
    if (row < 0)
        return false;
    const QList<DrawEntrant> entrants = CompetitionDayPlan::entrants(m_day->divisionEntries(divisionId));
    // Fewer than two entrants can still be drawn only when SOLO_DECISION is 1 (gold without a
    // bout). Example: one entrant with decision 0 returns false and nothing is saved.
    if (entrants.size() < 2 && m_divisions.integer(row, u"SOLO_DECISION"_s) != 1)
        return false;
    // Each draw uses a new random seed, saved with the slots so the draw is recorded as made.
    const quint64 seed = CompetitionDayPlan::newRandomSeed();
    const BracketDraw draw = m_divisions.integer(row, u"FORMAT"_s) == 2
                                 ? Bracket::drawPerformanceOrder(entrants, seed)
                                 : Bracket::drawElimination(entrants, seed);
    m_day->saveDraw(divisionId, seed, Bracket::slotsText(draw), reason);
    return true;
}

void AdminDayPage::btnDrawClick()
{
    const int row = m_divisionGrid->focusedRow();
    if (row < 0 || !m_day)
        return;
    const qint64 id = m_divisions.integer(row, u"ID"_s);
    // Any drawn state (1 or 2) counts as a redraw and needs a reason.
    const bool redraw = m_divisions.integer(row, u"STATE"_s) >= 1;
    const QString reason = m_redrawReason->text().trimmed();
    if (redraw && reason.isEmpty()) {
        Messages::error(this, u"이미 추첨한 구분입니다. 다시 추첨하려면 그 사유를 적으세요."_s);
        m_redrawReason->setFocus();
        return;
    }
    guarded(this, [&] {
        const auto cursor = waitCursor();
        // The reason is sent only for a redraw; a first draw sends an empty string.
        if (!drawDivision(id, redraw ? reason : QString())) {
            Messages::error(
                this,
                u"추첨할 선수가 둘이 안 됩니다. 단독출전은 경기 없이 금메달로 하거나 다른 구분에 합치세요."_s);
            return;
        }
        // Cleared only after a successful draw, so a refused draw keeps the typed reason.
        m_redrawReason->clear();
        readDivisions(id);
    });
}

void AdminDayPage::btnDrawAllClick()
{
    if (!m_day)
        return;
    guarded(this, [&] {
        const auto cursor = waitCursor();
        int drawn = 0;
        for (int r = 0; r < m_divisions.rowCount(); ++r) {
            // Skips divisions already drawn and divisions merged into another.
            if (m_divisions.integer(r, u"STATE"_s) != 0 || m_divisions.integer(r, u"SOLO_DECISION"_s) == 2)
                continue;
            // A solo division with no decision yet is left alone; one decided as gold without a
            // bout is drawn.
            if (m_divisions.integer(r, u"SOLO"_s) && m_divisions.integer(r, u"SOLO_DECISION"_s) == 0)
                continue;
            // The bool adds 1 per division drawn. The loop reads the `m_divisions` taken before
            // the loop; it is reread only afterwards.
            drawn += drawDivision(m_divisions.integer(r, u"ID"_s), QString());
        }
        readDivisions(focusedDivision());
        Messages::information(this, u"%1개 구분을 추첨했습니다."_s.arg(drawn));
    });
}

void AdminDayPage::btnPublishClick()
{
    const int row = m_divisionGrid->focusedRow();
    if (row < 0 || !m_day)
        return;
    // Asks first because publishing locks the draw against redrawing.
    if (!Messages::confirm(
            this, u"이 구분의 대진을 공개합니다. 공개한 대진은 다시 추첨할 수 없습니다. 공개할까요?"_s))
        return;
    guarded(this, [&] {
        const qint64 id = m_divisions.integer(row, u"ID"_s);
        m_day->publish(id);
        readDivisions(id);
    });
}

void AdminDayPage::btnSeedClick()
{
    const int row = m_divisionGrid->focusedRow();
    if (row < 0 || !m_day || m_entryGrid->focusedRow() < 0)
        return;
    guarded(this, [&] {
        const qint64 id = m_divisions.integer(row, u"ID"_s);
        // The entry id is kept before `divisionFocused` rereads the entrants, so the same entrant
        // can be focused again afterwards.
        m_day->setSeed(id, m_entryGrid->integer(u"ENTRY_ID"_s), m_seed->value());
        const qint64 entry = m_entryGrid->integer(u"ENTRY_ID"_s);
        divisionFocused();
        m_entryGrid->locate(u"ENTRY_ID"_s, entry);
    });
}

void AdminDayPage::btnDivisionSetClick()
{
    const int row = m_divisionGrid->focusedRow();
    if (row < 0 || !m_day)
        return;
    guarded(this, [&] {
        const qint64 id = m_divisions.integer(row, u"ID"_s);
        const int solo = m_solo->currentData().toInt();
        // The merge target is read only for decision 2; any other decision sends 0.
        const qint64 into = solo == 2 ? m_mergeInto->currentData().toLongLong() : 0;
        // A merge needs a target other than the division itself.
        if (solo == 2 && (into == 0 || into == id)) {
            Messages::error(this, u"합칠 구분을 고르세요."_s);
            return;
        }
        m_day->setDivision(id, m_format->currentData().toInt(), m_bronze->currentData().toInt() == 1, solo,
                           into);
        readDivisions(id);
    });
}

QList<BracketSheetData> AdminDayPage::sheetsFor(bool allDivisions)
{
    QList<BracketSheetData> sheets;
    // Matches and courts are read fresh once here, so each `bracketSheet` call below finds full
    // caches and reads only the slots.
    m_matches = m_day->matches();
    m_courts = m_day->courts();
    for (int r = 0; r < m_divisions.rowCount(); ++r) {
        if (m_divisions.integer(r, u"STATE"_s) == 0)
            continue;
        // With `allDivisions` false, only the focused row makes a sheet, and only when it is
        // drawn.
        if (!allDivisions && r != m_divisionGrid->focusedRow())
            continue;
        sheets.append(bracketSheet(m_divisions.integer(r, u"ID"_s)));
    }
    return sheets;
}

bool AdminDayPage::saveBrackets(const QString& path, bool allDivisions)
{
    // Stays false when there are no drawn divisions or the PDF cannot be written; both cases show
    // an error box first.
    bool saved = false;
    guarded(this, [&] {
        const auto cursor = waitCursor();
        const QList<BracketSheetData> sheets = sheetsFor(allDivisions);
        if (sheets.isEmpty()) {
            Messages::error(this, u"추첨한 구분이 없습니다."_s);
            return;
        }
        saved = BracketSheet::writePdf(path, sheets, u"대진표"_s);
        if (!saved)
            Messages::error(this, u"대진표 파일을 쓸 수 없습니다: %1"_s.arg(path));
    });
    return saved;
}

void AdminDayPage::printHtml(const std::function<QString()>& html)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    guarded(this, [&] {
        const auto cursor = waitCursor();
        QTextDocument document;
        // The html is built only after the dialog is accepted, inside `guarded`.
        document.setHtml(html());
        document.print(&printer);
    });
}

void AdminDayPage::printBrackets(QPagedPaintDevice& device, bool allDivisions)
{
    guarded(this, [&] {
        const auto cursor = waitCursor();
        // Unlike `saveBrackets`, an empty sheet list is passed on with no error box.
        BracketSheet::print(device, sheetsFor(allDivisions));
    });
}
