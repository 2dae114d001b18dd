/*
 * Runs the results desk of one competition day: a keyboard-driven form for tournament results, a
 * filterable list of every result, and commands to add result methods and close a division. A
 * match number typed and confirmed with Enter goes through refusalFor and showMatch. The winner
 * side and the method follow, and saveResult sends them to CompetitionDay, reads everything back,
 * reports any later results the change wiped out, and moves to the next open match on the same
 * court. m_shownMatch ties the form to the match whose athletes are on view, and m_filling keeps
 * the list's own refills from resetting the form. All key handling goes through eventFilter.
 */
#include "admin/AdminResultsPage.h"

#include "admin/PageButton.h"
#include "core/UserError.h"
#include "services/CompetitionDay.h"
#include "ui/BracketRows.h"
#include "ui/DataGrid.h"
#include "ui/HandlerGuard.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <climits>

using namespace Qt::StringLiterals;

namespace {

// "결과 방식 추가": the name of a new method.
class ResultMethodDialog : public QDialog
{
public:
    // Only asks for a name, trimmed and at most 20 characters long. The caller ignores an empty
    // one.
    explicit ResultMethodDialog(QWidget* parent) : QDialog(parent)
    {
        setObjectName(u"ResultMethodDialog"_s);
        setWindowTitle(u"결과 방식 추가"_s);
        auto* form = new QFormLayout(this);
        m_name = new QLineEdit(this);
        m_name->setObjectName(u"edMethodName"_s);
        m_name->setMaxLength(20);
        m_name->setPlaceholderText(u"예: 감점승"_s);
        form->addRow(u"결과 방식"_s, m_name);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)->setText(u"추가"_s);
        buttons->button(QDialogButtonBox::Cancel)->setText(u"취소"_s);
        form->addRow(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
    QString name() const { return m_name->text().trimmed(); }

private:
    QLineEdit* m_name;
};

// Indexed by the winner side: 1 and 2 name the two corners, and index 0 is left empty so the side
// number can be used directly.
const QString kSideNames[] = {QString(), u"청"_s, u"홍"_s};

} // namespace

AdminResultsPage::AdminResultsPage(AssociationSession& session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    setObjectName(u"AdminResultsPage"_s);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_state = new QLabel(this);
    m_state->setObjectName(u"lblResultsState"_s);
    top->addWidget(m_state, 1);
    QPushButton* refreshButton = pageButton(this, "btnResultsRefresh", u"새로고침"_s);
    top->addWidget(refreshButton);
    layout->addLayout(top);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"resultTabs"_s);
    layout->addWidget(m_tabs, 1);
    buildResultTab();
    buildPoomsaeTab();
    connect(refreshButton, &QPushButton::clicked, this, &AdminResultsPage::refresh);
    // Switching tabs reads again, because refresh loads only what the current tab needs.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int) { refresh(); });
}

AdminResultsPage::~AdminResultsPage() = default;

void AdminResultsPage::buildResultTab()
{
    auto* tab = new QWidget(m_tabs);
    auto* layout = new QVBoxLayout(tab);

    auto* entry = new QGroupBox(
        u"결과 입력 — 경기 번호, Enter, 승자 1(청)·2(홍), 방식(번호·첫 글자), 점수, Enter"_s, tab);
    auto* grid = new QGridLayout(entry);
    m_matchNo = new QLineEdit(entry);
    m_matchNo->setObjectName(u"edMatchNo"_s);
    m_matchNo->setMaxLength(6);
    m_matchNo->setFixedWidth(90);
    m_matchNo->setInputMethodHints(Qt::ImhDigitsOnly);
    m_matchNo->setPlaceholderText(u"경기 번호"_s);
    m_message = new QLabel(entry);
    m_message->setObjectName(u"lblResultMessage"_s);
    m_message->setWordWrap(true);
    grid->addWidget(new QLabel(u"경기 번호"_s, entry), 0, 0);
    grid->addWidget(m_matchNo, 0, 1);
    grid->addWidget(m_message, 0, 2, 1, 4);
    m_matchTitle = new QLabel(entry);
    m_matchTitle->setObjectName(u"lblMatchTitle"_s);
    grid->addWidget(m_matchTitle, 1, 1, 1, 5);
    m_top = new QLabel(entry);
    m_top->setObjectName(u"lblTop"_s);
    m_top->setStyleSheet(
        u"QLabel { background: #dbe8ff; color: #0b3d91; padding: 4px; font-weight: bold; }"_s);
    m_bottom = new QLabel(entry);
    m_bottom->setObjectName(u"lblBottom"_s);
    m_bottom->setStyleSheet(
        u"QLabel { background: #ffdede; color: #9b1111; padding: 4px; font-weight: bold; }"_s);
    grid->addWidget(new QLabel(u"선수"_s, entry), 2, 0);
    grid->addWidget(m_top, 2, 1, 1, 2);
    grid->addWidget(m_bottom, 2, 3, 1, 3);
    m_winner = new QLineEdit(entry);
    m_winner->setObjectName(u"edWinner"_s);
    m_winner->setFixedWidth(90);
    m_winner->setPlaceholderText(u"1 또는 2"_s);
    m_winnerText = new QLabel(entry);
    m_winnerText->setObjectName(u"lblWinner"_s);
    QPushButton* topWins = pageButton(entry, "btnTopWins", u"1 청 승"_s);
    QPushButton* bottomWins = pageButton(entry, "btnBottomWins", u"2 홍 승"_s);
    auto* winnerRow = new QHBoxLayout;
    winnerRow->addWidget(m_winnerText, 1);
    winnerRow->addWidget(topWins);
    winnerRow->addWidget(bottomWins);
    grid->addWidget(new QLabel(u"승자"_s, entry), 3, 0);
    grid->addWidget(m_winner, 3, 1);
    grid->addLayout(winnerRow, 3, 2, 1, 4);
    m_method = new QComboBox(entry);
    m_method->setObjectName(u"cbMethod"_s);
    m_method->setMinimumWidth(160);
    QPushButton* addMethod = pageButton(entry, "btnAddMethod", u"결과 방식 추가"_s);
    grid->addWidget(new QLabel(u"방식"_s, entry), 4, 0);
    grid->addWidget(m_method, 4, 1, 1, 2);
    grid->addWidget(addMethod, 4, 3);
    m_score = new QLineEdit(entry);
    m_score->setObjectName(u"edScore"_s);
    m_score->setMaxLength(40);
    m_score->setPlaceholderText(u"예: 12:7 (없으면 비워 둡니다)"_s);
    QPushButton* save = pageButton(entry, "btnSaveResult", u"저장 (Enter)"_s);
    QPushButton* clear = pageButton(entry, "btnClearResult", u"결과 지우기 (Delete)"_s);
    grid->addWidget(new QLabel(u"점수"_s, entry), 5, 0);
    grid->addWidget(m_score, 5, 1, 1, 2);
    grid->addWidget(save, 5, 3);
    grid->addWidget(clear, 5, 4);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(5, 1);
    layout->addWidget(entry);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(u"경기장"_s, tab));
    m_courtFilter = new QComboBox(tab);
    m_courtFilter->setObjectName(u"cbResultCourt"_s);
    m_courtFilter->setMinimumWidth(120);
    filters->addWidget(m_courtFilter);
    filters->addWidget(new QLabel(u"구분"_s, tab));
    m_divisionFilter = new QComboBox(tab);
    m_divisionFilter->setObjectName(u"cbResultDivision"_s);
    m_divisionFilter->setMinimumWidth(320);
    filters->addWidget(m_divisionFilter, 1);
    QPushButton* closeDivision = pageButton(tab, "btnCloseDivision", u"구분 마감"_s);
    closeDivision->setToolTip(u"고른 구분(또는 목록에서 고른 경기의 구분)의 결과를 마감합니다."_s);
    filters->addWidget(closeDivision);
    layout->addLayout(filters);

    m_resultGrid = new DataGrid(tab);
    m_resultGrid->setObjectName(u"gridResults"_s);
    m_resultGrid->setColumns({
        GridColumn::hiddenField(u"DIVISION_ID"_s),
        GridColumn::hiddenField(u"COURT_ID"_s),
        GridColumn::number(u"MATCH_NO"_s, u"경기"_s).widthShare(45).centred(),
        GridColumn::text(u"COURT_NAME"_s, u"경기장"_s).widthShare(55),
        GridColumn::text(u"TITLE"_s, u"구분"_s).widthShare(230),
        GridColumn::text(u"ROUND_NAME"_s, u"라운드"_s).widthShare(60),
        GridColumn::text(u"TOP_TEXT"_s, u"청"_s).widthShare(150),
        GridColumn::text(u"BOTTOM_TEXT"_s, u"홍"_s).widthShare(150),
        GridColumn::text(u"WINNER_TEXT"_s, u"승자"_s).widthShare(90),
        GridColumn::text(u"METHOD_NAME"_s, u"방식"_s).widthShare(70),
        GridColumn::text(u"SCORE"_s, u"점수"_s).widthShare(55),
        GridColumn::text(u"WHO"_s, u"입력"_s).widthShare(120),
    });
    layout->addWidget(m_resultGrid, 1);
    m_tabs->addTab(tab, u"승패 결과"_s);

    // The entry fields and the result list send their key presses to eventFilter, which provides
    // the Enter, Escape, digit and Delete shortcuts.
    for (QWidget* w :
         {static_cast<QWidget*>(m_matchNo), static_cast<QWidget*>(m_winner), static_cast<QWidget*>(m_method),
          static_cast<QWidget*>(m_score), static_cast<QWidget*>(m_resultGrid->view())})
        w->installEventFilter(this);
    connect(topWins, &QPushButton::clicked, this, [this] { chooseWinner(1); });
    connect(bottomWins, &QPushButton::clicked, this, [this] { chooseWinner(2); });
    connect(save, &QPushButton::clicked, this, &AdminResultsPage::saveResult);
    connect(clear, &QPushButton::clicked, this, &AdminResultsPage::clearFocusedResult);
    connect(addMethod, &QPushButton::clicked, this, &AdminResultsPage::btnAddMethodClick);
    connect(closeDivision, &QPushButton::clicked, this, &AdminResultsPage::btnCloseDivisionClick);
    connect(m_courtFilter, &QComboBox::currentIndexChanged, this, [this] { applyFilter(); });
    connect(m_divisionFilter, &QComboBox::currentIndexChanged, this, [this] { applyFilter(); });
    // Focus changes go through resultFocused, which ignores them while m_filling is set or the
    // list lacks keyboard focus.
    connect(m_resultGrid, &DataGrid::focusedRowChanged, this, [this](int) { resultFocused(); });
    connect(m_resultGrid, &DataGrid::rowDoubleClicked, this, [this](int) {
        resultFocused();
        showMatch();
    });
    connect(m_matchNo, &QLineEdit::textEdited, this, [this] {
        // Another number: the athletes shown are no longer its.
        m_shownMatch = 0;
        m_winnerSide = 0;
    });
}

void AdminResultsPage::setCompetition(int id)
{
    m_competitionId = id;
    // With id 0 there is no CompetitionDay, and every command returns early or shows the
    // choose-a-competition message.
    m_day = id ? std::make_unique<CompetitionDay>(m_session, id) : nullptr;
    m_divisions = {};
    m_results = {};
    m_sheets = {};
    resetEntry(QString());
    // Nothing of the competition before stays on view.
    m_filling = true;
    m_resultGrid->setRows({});
    m_filling = false;
    m_performerGrid->setRows({});
    m_rankingGrid->setRows({});
    // A hidden page is not read now. The tab or refresh button reads it once it is shown.
    if (isVisible())
        refresh();
}

void AdminResultsPage::refresh()
{
    if (!m_day) {
        m_state->setText(u"대회를 고르세요."_s);
        return;
    }
    guarded(this, [&] {
        const auto cursor = waitCursor();
        m_divisions = m_day->divisions();
        // m_divisionRow maps a division id to its row in m_divisions, for the title and state
        // lookups that follow.
        m_divisionRow.clear();
        for (int r = 0; r < m_divisions.rowCount(); ++r)
            m_divisionRow.insert(m_divisions.integer(r, u"ID"_s), r);
        m_courts = m_day->courts();
        if (m_tabs->currentIndex() == 0) {
            // The current method id is passed so that the same method stays chosen after a
            // refresh.
            readMethods(m_method->currentData().toInt());
            readResults();
            m_matchNo->setFocus();
        } else {
            readPoomsae();
        }
    });
}

void AdminResultsPage::readMethods(int focusId)
{
    m_methods = m_day->resultMethods();
    // The blocker keeps the refill from firing index-changed signals.
    const QSignalBlocker quiet(m_method);
    m_method->clear();
    for (int r = 0; r < m_methods.rowCount(); ++r) {
        // Each item is prefixed with its 1-based position, which pickMethod's digit keys rely on
        // and saveResult strips off again.
        m_method->addItem(u"%1 %2"_s.arg(r + 1).arg(m_methods.text(r, u"METHOD_NAME"_s)),
                          int(m_methods.integer(r, u"ID"_s)));
    }
    const int at = m_method->findData(focusId);
    m_method->setCurrentIndex(std::max(0, at));
}

void AdminResultsPage::readResults()
{
    m_matches = m_day->matches();
    m_results = m_day->results();
    int decided = 0, played = 0;
    for (int r = 0; r < m_results.rowCount(); ++r) {
        // Played counts results that have a match number, and decided counts those with a winner
        // or a walkover entry.
        played += m_results.integer(r, u"MATCH_NO"_s) > 0;
        decided += !m_results.value(r, u"WINNER_ENTRY"_s).isNull() ||
                   !m_results.value(r, u"WALKOVER_ENTRY"_s).isNull();
    }
    m_state->setText(u"토너먼트 경기 %1개 · 결과 %2개"_s.arg(played).arg(decided));
    // The filters keep what was chosen when it is still there.
    const qint64 court = m_courtFilter->currentData().toLongLong();
    const qint64 division = m_divisionFilter->currentData().toLongLong();
    {
        // Both boxes are blocked so the refill does not call applyFilter half way through.
        // showResults applies the filter once at the end.
        const QSignalBlocker quietCourts(m_courtFilter);
        const QSignalBlocker quietDivisions(m_divisionFilter);
        m_courtFilter->clear();
        m_courtFilter->addItem(u"전체"_s, 0);
        for (int r = 0; r < m_courts.rowCount(); ++r)
            m_courtFilter->addItem(m_courts.text(r, u"COURT_NAME"_s), m_courts.integer(r, u"ID"_s));
        m_courtFilter->setCurrentIndex(std::max(0, m_courtFilter->findData(court)));
        m_divisionFilter->clear();
        m_divisionFilter->addItem(u"전체"_s, 0);
        // The division choices come from the results, each division listed once, in the order of
        // its first result row.
        QSet<qint64> listed;
        for (int r = 0; r < m_results.rowCount(); ++r) {
            const qint64 id = m_results.integer(r, u"DIVISION_ID"_s);
            if (!listed.contains(id)) {
                listed.insert(id);
                QString title = divisionTitleOf(id);
                // The closed mark is taken from the first result row of each division.
                if (m_results.integer(r, u"CLOSED"_s))
                    title += u" (마감)"_s;
                m_divisionFilter->addItem(title, id);
            }
        }
        m_divisionFilter->setCurrentIndex(std::max(0, m_divisionFilter->findData(division)));
    }
    showResults();
}

QString AdminResultsPage::divisionTitleOf(qint64 divisionId) const
{
    const int r = m_divisionRow.value(divisionId, -1);
    // A division not among those read gives an empty title.
    if (r < 0)
        return QString();
    return divisionTitle(m_divisions.text(r, u"EVENT_NAME"_s), m_divisions.text(r, u"CATEGORY_NAME"_s),
                         m_divisions.text(r, u"WEIGHT_NAME"_s), m_divisions.text(r, u"W_DESC"_s));
}

QString AdminResultsPage::roundNameOf(int matchRow) const
{
    if (m_matches.integer(matchRow, u"BRONZE"_s))
        return u"3·4위전"_s;
    // The matches of round 1 are counted, and twice that number is passed on. Four first-round
    // matches give 8.
    const qint64 division = m_matches.integer(matchRow, u"DIVISION_ID"_s);
    int firstRound = 0;
    for (int r = 0; r < m_matches.rowCount(); ++r) {
        firstRound +=
            m_matches.integer(r, u"DIVISION_ID"_s) == division && m_matches.integer(r, u"ROUND_NO"_s) == 1;
    }
    return roundName(firstRound * 2, int(m_matches.integer(matchRow, u"ROUND_NO"_s)));
}

QString AdminResultsPage::athleteText(int resultRow, const QString& side) const
{
    const QString name = m_results.text(resultRow, side + u"_NAME"_s);
    if (name.isEmpty())
        return QString();
    const QString center = m_results.text(resultRow, side + u"_CENTER"_s);
    // The center is added in parentheses only when there is one.
    return center.isEmpty() ? name : u"%1 (%2)"_s.arg(name, center);
}

void AdminResultsPage::showResults()
{
    QHash<qint64, QString> courtNames;
    for (int r = 0; r < m_courts.rowCount(); ++r)
        courtNames.insert(m_courts.integer(r, u"ID"_s), m_courts.text(r, u"COURT_NAME"_s));
    RowSet shown({u"MATCH_NO"_s, u"DIVISION_ID"_s, u"COURT_ID"_s, u"COURT_NAME"_s, u"TITLE"_s,
                  u"ROUND_NAME"_s, u"TOP_TEXT"_s, u"BOTTOM_TEXT"_s, u"WINNER_TEXT"_s, u"METHOD_NAME"_s,
                  u"SCORE"_s, u"WHO"_s});
    QList<int> order;
    for (int r = 0; r < m_results.rowCount(); ++r)
        order << r;
    // By match number, the matches not numbered yet last.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        const qint64 x = m_results.integer(a, u"MATCH_NO"_s), y = m_results.integer(b, u"MATCH_NO"_s);
        // Unnumbered results (MATCH_NO 0) sort as LLONG_MAX, so they come last. The sort is
        // stable, so ties keep the server's order.
        return (x ? x : LLONG_MAX) < (y ? y : LLONG_MAX);
    });
    for (int r : std::as_const(order)) {
        const int number = int(m_results.integer(r, u"MATCH_NO"_s));
        // A result without a number gets no match row, which leaves its court, round and court
        // name empty.
        const int m = number ? matchRow(number) : -1;
        const qint64 court = m >= 0 ? m_matches.integer(m, u"COURT_ID"_s) : 0;
        QString winner;
        const qint64 winnerEntry = m_results.integer(r, u"WINNER_ENTRY"_s);
        if (winnerEntry && winnerEntry == m_results.integer(r, u"TOP_ENTRY"_s))
            winner = u"청 "_s + m_results.text(r, u"TOP_NAME"_s);
        else if (winnerEntry && winnerEntry == m_results.integer(r, u"BOTTOM_ENTRY"_s))
            winner = u"홍 "_s + m_results.text(r, u"BOTTOM_NAME"_s);
        QString method = m_results.text(r, u"METHOD_NAME"_s);
        // A walkover with no winner is shown under a fixed method text instead of the stored
        // method name.
        if (!m_results.value(r, u"WALKOVER_ENTRY"_s).isNull() && !winnerEntry)
            method = u"부전승(계체)"_s;
        QString who;
        if (!m_results.value(r, u"AT"_s).isNull()) {
            who = u"%1 %2"_s.arg(m_results.value(r, u"AT"_s).toDateTime().toString(u"hh:mm"_s),
                                 m_results.text(r, u"BY_LOGIN"_s));
        }
        shown.appendRow({number ? QVariant(number) : QVariant(), m_results.integer(r, u"DIVISION_ID"_s),
                         court, courtNames.value(court),
                         divisionTitleOf(m_results.integer(r, u"DIVISION_ID"_s)),
                         m >= 0 ? roundNameOf(m) : QString(), athleteText(r, u"TOP"_s),
                         athleteText(r, u"BOTTOM"_s), winner, method, m_results.text(r, u"SCORE"_s), who});
    }
    // m_filling stays set across setRows and applyFilter, so focus changes that come from the
    // refill leave the form alone.
    m_filling = true;
    m_resultGrid->setRows(shown);
    applyFilter();
    m_filling = false;
}

void AdminResultsPage::applyFilter()
{
    const qint64 court = m_courtFilter->currentData().toLongLong();
    const qint64 division = m_divisionFilter->currentData().toLongLong();
    // The earlier m_filling is saved and restored, so a call from showResults leaves it set and a
    // call from a box change leaves it clear.
    const bool filling = m_filling;
    m_filling = true;
    m_resultGrid->setRowFilter([court, division](const RowSet& rows, int row) {
        // An id of 0 in either box means no restriction on that field.
        return (!court || rows.integer(row, u"COURT_ID"_s) == court) &&
               (!division || rows.integer(row, u"DIVISION_ID"_s) == division);
    });
    m_filling = filling;
}

// A linear search by match number, returning -1 when no result row has that number.
int AdminResultsPage::resultRow(int matchNo) const
{
    for (int r = 0; r < m_results.rowCount(); ++r) {
        if (m_results.integer(r, u"MATCH_NO"_s) == matchNo)
            return r;
    }
    return -1;
}

int AdminResultsPage::matchRow(int matchNo) const
{
    for (int r = 0; r < m_matches.rowCount(); ++r) {
        if (m_matches.integer(r, u"MATCH_NO"_s) == matchNo)
            return r;
    }
    return -1;
}

QString AdminResultsPage::refusalFor(int matchNo) const
{
    const int m = matchRow(matchNo);
    if (m < 0)
        return u"경기 번호 %1인 경기가 없습니다."_s.arg(matchNo);
    // The order of checks matters: a missing result row is reported as a bye only after the
    // division's format and state have passed.
    const int d = m_divisionRow.value(m_matches.integer(m, u"DIVISION_ID"_s), -1);
    if (d >= 0 && m_divisions.integer(d, u"FORMAT"_s) == 2)
        return u"경기 %1번은 컷오프(품새) 경기입니다. 점수는 \"품새 채점\"에서 입력하세요."_s.arg(matchNo);
    if (d >= 0 && m_divisions.integer(d, u"STATE"_s) != 2)
        return u"경기 %1번의 구분은 아직 공개하지 않았습니다. 공개한 구분만 결과를 기록할 수 있습니다."_s.arg(
            matchNo);
    const int r = resultRow(matchNo);
    // A match marked as a bye, or one that has no result row, cannot take a result.
    if (m_matches.integer(m, u"BYE"_s) || r < 0)
        return u"경기 %1번은 부전승으로 정해져 치르지 않는 경기입니다."_s.arg(matchNo);
    if (m_results.integer(r, u"CLOSED"_s))
        return u"경기 %1번의 구분은 마감했습니다. 마감한 구분의 결과는 바꿀 수 없습니다."_s.arg(matchNo);
    if (!m_results.value(r, u"WALKOVER_ENTRY"_s).isNull() && m_results.value(r, u"WINNER_ENTRY"_s).isNull()) {
        // The withdrawn athlete's side is found by comparing the walkover entry with the top
        // entry. Any other value is reported as the bottom side.
        const bool topOut = m_results.integer(r, u"WALKOVER_ENTRY"_s) == m_results.integer(r, u"TOP_ENTRY"_s);
        return u"경기 %1번은 %2 %3 선수의 계체 탈락·불참으로 상대가 부전승한 경기입니다."_s.arg(matchNo).arg(
            topOut ? u"청"_s : u"홍"_s, m_results.text(r, topOut ? u"TOP_NAME"_s : u"BOTTOM_NAME"_s));
    }
    // Either athlete still missing means an earlier match has not been decided.
    if (m_results.value(r, u"TOP_ENTRY"_s).isNull() || m_results.value(r, u"BOTTOM_ENTRY"_s).isNull())
        return u"경기 %1번의 두 선수가 아직 정해지지 않았습니다. 앞 경기의 결과를 먼저 기록하세요."_s.arg(
            matchNo);
    return QString();
}

void AdminResultsPage::note(QLabel* label, const QString& text, bool refusal)
{
    // Refusals appear in bold red, other notices in green.
    label->setStyleSheet(refusal ? u"QLabel { color: #b00020; font-weight: bold; }"_s
                                 : u"QLabel { color: #1b5e20; }"_s);
    label->setText(text);
}

void AdminResultsPage::say(const QString& text, bool refusal)
{
    note(m_message, text, refusal);
}

void AdminResultsPage::resetEntry(const QString& matchNo)
{
    // Clearing m_shownMatch and m_winnerSide means saveResult must show a match and have a winner
    // chosen again before anything is saved.
    m_shownMatch = 0;
    m_winnerSide = 0;
    m_methodKey.clear();
    m_matchNo->setText(matchNo);
    m_matchNo->selectAll();
    m_matchTitle->clear();
    m_top->setText(u"청"_s);
    m_bottom->setText(u"홍"_s);
    m_winner->clear();
    m_winnerText->clear();
    m_score->clear();
    m_message->clear();
}

void AdminResultsPage::showMatch()
{
    if (!m_day)
        return;
    bool ok = false;
    // A typed value that is not a number, or is 0 or less, is refused here before refusalFor runs.
    const int number = m_matchNo->text().trimmed().toInt(&ok);
    // The raw text is copied first because resetEntry rewrites the field with it.
    const QString typed = m_matchNo->text();
    resetEntry(typed);
    if (!ok || number <= 0) {
        say(u"경기 번호를 숫자로 적으세요."_s, true);
        m_matchNo->setFocus();
        return;
    }
    const QString refusal = refusalFor(number);
    if (!refusal.isEmpty()) {
        say(refusal, true);
        m_matchNo->setFocus();
        m_matchNo->selectAll();
        return;
    }
    // Past refusalFor, both the match row and the result row are known to exist.
    const int m = matchRow(number);
    const int r = resultRow(number);
    m_shownMatch = number;
    QString court;
    for (int c = 0; c < m_courts.rowCount(); ++c) {
        if (m_courts.integer(c, u"ID"_s) == m_matches.integer(m, u"COURT_ID"_s))
            court = m_courts.text(c, u"COURT_NAME"_s);
    }
    QStringList title{divisionTitleOf(m_matches.integer(m, u"DIVISION_ID"_s)), roundNameOf(m)};
    if (!court.isEmpty())
        title << court;
    m_matchTitle->setText(title.join(u" · "_s));
    m_top->setText(u"1 청  "_s + athleteText(r, u"TOP"_s));
    m_bottom->setText(u"2 홍  "_s + athleteText(r, u"BOTTOM"_s));
    const qint64 winner = m_results.integer(r, u"WINNER_ENTRY"_s);
    if (winner) {
        // A correction starts from what is stored.
        const int side = winner == m_results.integer(r, u"TOP_ENTRY"_s) ? 1 : 2;
        m_winnerSide = side;
        m_winner->setText(QString::number(side));
        m_winnerText->setText(u"%1 승"_s.arg(kSideNames[side]));
        // If the stored method is no longer listed, the first method is chosen.
        m_method->setCurrentIndex(std::max(0, m_method->findData(int(m_results.integer(r, u"METHOD_ID"_s)))));
        m_score->setText(m_results.text(r, u"SCORE"_s));
        say(u"이미 결과가 있습니다(%1 승, %2). 다시 입력하면 고칩니다."_s.arg(
                kSideNames[side], m_results.text(r, u"METHOD_NAME"_s)),
            false);
    } else {
        // With no existing result, the method named 점수승 is preselected; if several carry that
        // name, the last one wins. Without it, the first method is used, and with no methods at
        // all nothing is chosen.
        int scoreWin = 0;
        for (int i = 0; i < m_methods.rowCount(); ++i) {
            if (m_methods.text(i, u"METHOD_NAME"_s) == u"점수승"_s)
                scoreWin = i;
        }
        m_method->setCurrentIndex(m_method->count() ? scoreWin : -1);
    }
    m_winner->setFocus();
    m_winner->selectAll();
}

void AdminResultsPage::chooseWinner(int side)
{
    if (!m_shownMatch) {
        say(u"먼저 경기 번호를 적고 Enter를 누르세요."_s, true);
        m_matchNo->setFocus();
        return;
    }
    const int r = resultRow(m_shownMatch);
    m_winnerSide = side;
    m_winner->setText(QString::number(side));
    // Picking a side resets the letter cycling, so the next letter key starts from the first
    // matching method.
    m_methodKey.clear();
    m_winnerText->setText(
        u"%1 %2 승"_s.arg(kSideNames[side], m_results.text(r, side == 1 ? u"TOP_NAME"_s : u"BOTTOM_NAME"_s)));
    m_method->setFocus();
}

bool AdminResultsPage::pickMethod(const QString& key)
{
    if (key.isEmpty() || m_method->count() == 0)
        return false;
    const QChar c = key.at(0);
    if (c.isDigit()) {
        m_methodKey.clear();
        // Keys 1 to 9 pick items 0 to 8 and key 0 picks item 9. A digit beyond the list changes
        // nothing and returns false.
        const int index = c == u'0' ? 9 : c.digitValue() - 1;
        if (index >= m_method->count())
            return false;
        m_method->setCurrentIndex(index);
        return true;
    }
    // The initial consonant a key stands for: the jamo itself, a whole syllable's
    // first one, or the Latin key that types it on the Korean keyboard.
    static const QString latinKeys = u"rRseEfaqQtTdwWczxvg"_s;
    static const QString initials = u"ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ"_s;
    const auto initialOf = [](QChar ch) -> QChar {
        if (ch.unicode() >= 0xAC00 && ch.unicode() <= 0xD7A3)
            return initials.at((ch.unicode() - 0xAC00) / (21 * 28));
        return ch;
    };
    QChar wanted = c;
    if (const qsizetype at = latinKeys.indexOf(c); at >= 0)
        wanted = initials.at(at);
    const bool syllable = c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3;
    const auto matches = [&](int i) {
        const QString name = m_methods.text(i, u"METHOD_NAME"_s);
        if (name.isEmpty())
            return false;
        // A whole syllable typed must equal the method's first character exactly.
        if (syllable)
            return name.at(0) == c;
        // A method named in Latin letters ("DSQ") by its own first letter.
        return initialOf(name.at(0)) == wanted || (c.unicode() < 0x80 && name.at(0).toLower() == c.toLower());
    };
    // The first method starting so; typed again, the next one.
    const int count = m_method->count();
    // The same key pressed again starts the search just after the current item, so repeated
    // presses cycle through every method that begins the same way.
    const int from = key == m_methodKey ? m_method->currentIndex() + 1 : 0;
    m_methodKey = key;
    for (int step = 0; step < count; ++step) {
        // The index wraps around with modulo, so the search also checks the items before the
        // start.
        const int i = (from + step) % count;
        if (matches(i)) {
            m_method->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// Compares a snapshot taken before the change with the freshly read m_results by match number, and
// lists each match that had a winner before and has none now.
QStringList AdminResultsPage::clearedSince(const RowSet& before) const
{
    QStringList cleared;
    for (int b = 0; b < before.rowCount(); ++b) {
        if (before.value(b, u"WINNER_ENTRY"_s).isNull())
            continue;
        const int number = int(before.integer(b, u"MATCH_NO"_s));
        const int now = resultRow(number);
        // A match whose result row disappeared is not listed.
        if (now >= 0 && m_results.value(now, u"WINNER_ENTRY"_s).isNull()) {
            const int m = matchRow(number);
            cleared << u"경기 %1번(%2)"_s.arg(number).arg(m >= 0 ? roundNameOf(m) : QString());
        }
    }
    return cleared;
}

int AdminResultsPage::nextMatchOnCourt(int matchNo) const
{
    const int m = matchRow(matchNo);
    if (m < 0)
        return 0;
    const qint64 court = m_matches.integer(m, u"COURT_ID"_s);
    // The court's sequence number of this match is the point where the search below starts.
    const qint64 seq = m_matches.integer(m, u"COURT_SEQ"_s);
    // The court's matches in its order, from the one after matchNo round to the start.
    QList<int> rows;
    for (int r = 0; r < m_matches.rowCount(); ++r) {
        if (m_matches.integer(r, u"COURT_ID"_s) == court && m_matches.integer(r, u"MATCH_NO"_s) > 0)
            rows << r;
    }
    std::sort(rows.begin(), rows.end(), [&](int a, int b) {
        const qint64 x = m_matches.integer(a, u"COURT_SEQ"_s), y = m_matches.integer(b, u"COURT_SEQ"_s);
        // Matches after seq come first in seq order, then the ones at or before it. With seq 5 and
        // sequences 1 to 8, the order is 6, 7, 8, 1, 2, 3, 4, 5.
        return (x > seq) != (y > seq) ? x > seq : x < y;
    });
    for (int r : std::as_const(rows)) {
        const int number = int(m_matches.integer(r, u"MATCH_NO"_s));
        const int result = resultRow(number);
        // This match itself, matches with no result row and closed divisions are skipped. The
        // first match with neither a winner nor a walkover is returned.
        if (number == matchNo || result < 0 || m_results.integer(result, u"CLOSED"_s))
            continue;
        if (m_results.value(result, u"WINNER_ENTRY"_s).isNull() &&
            m_results.value(result, u"WALKOVER_ENTRY"_s).isNull())
            return number;
    }
    return 0;
}

void AdminResultsPage::saveResult()
{
    if (!m_day)
        return;
    // A missing shown match, or a number edited since it was shown, makes Enter show the match
    // instead of saving it.
    if (!m_shownMatch || m_matchNo->text().trimmed().toInt() != m_shownMatch) {
        showMatch();
        return;
    }
    if (m_winnerSide == 0) {
        say(u"승자를 1(청) 또는 2(홍)로 고르세요."_s, true);
        m_winner->setFocus();
        return;
    }
    if (m_method->currentIndex() < 0) {
        say(u"결과 방식을 고르세요."_s, true);
        m_method->setFocus();
        return;
    }
    const int number = m_shownMatch;
    const int r = resultRow(number);
    // The side number is turned into that side's entry id, which is what the server stores as the
    // winner.
    const qint64 winner = m_results.integer(r, m_winnerSide == 1 ? u"TOP_ENTRY"_s : u"BOTTOM_ENTRY"_s);
    const qint64 before = m_results.integer(r, u"WINNER_ENTRY"_s);
    // Only a match that already has a winner asks before saving, because a changed winner can wipe
    // out later results.
    if (before &&
        !Messages::confirm(this,
                           u"경기 %1번에는 이미 결과가 있습니다. 이 결과로 고칠까요?\n"
                           "승자가 바뀌면 이 경기로 정해진 다음 경기들의 결과는 지워집니다."_s.arg(number))) {
        say(u"경기 %1번의 결과를 고치지 않았습니다."_s.arg(number), false);
        return;
    }
    // The snapshot must be taken before setResult, because clearedSince compares it with what is
    // read afterwards.
    const RowSet old = m_results;
    try {
        const auto cursor = waitCursor();
        m_day->setResult(number, winner, m_method->currentData().toInt(), m_score->text().trimmed());
    } catch (const UserError& e) {
        // The server's refusal beside the number, everything typed kept.
        say(e.message(), true);
        m_score->setFocus();
        return;
    }
    // Side, name and method are read while r still indexes the rows it was found in, before
    // readResults replaces m_results.
    const QString side = kSideNames[m_winnerSide];
    const QString name = m_results.text(r, m_winnerSide == 1 ? u"TOP_NAME"_s : u"BOTTOM_NAME"_s);
    // Drops the position number that readMethods puts in front of each method name.
    const QString method = m_method->currentText().section(u' ', 1);
    guarded(this, [&] { readResults(); });
    const QStringList cleared = clearedSince(old);
    // The form is refilled with the court's next open match, or left empty when none remains.
    const int next = nextMatchOnCourt(number);
    resetEntry(next ? QString::number(next) : QString());
    QString text = u"경기 %1번 저장: %2 %3 %4"_s.arg(number).arg(side, name, method);
    // Wiped results are reported both in the status line and in a message box.
    if (!cleared.isEmpty()) {
        text += u". 고친 결과에 맞지 않아 지워진 결과: %1 — 다시 입력하세요."_s.arg(cleared.join(u", "_s));
        Messages::information(this, u"경기 %1번을 고쳐서 다음 결과가 지워졌습니다: %2. 그 경기들을 다시 "
                                    "입력하세요."_s.arg(number)
                                        .arg(cleared.join(u", "_s)));
    }
    say(text, false);
    m_resultGrid->locate(u"MATCH_NO"_s, number);
    m_matchNo->setFocus();
    m_matchNo->selectAll();
}

void AdminResultsPage::clearFocusedResult()
{
    if (!m_day || m_resultGrid->focusedRow() < 0)
        return;
    const int number = int(m_resultGrid->integer(u"MATCH_NO"_s));
    const int r = resultRow(number);
    // Only a numbered match with a stored winner can be cleared. Walkover-only results are refused
    // here.
    if (!number || r < 0 || m_results.value(r, u"WINNER_ENTRY"_s).isNull()) {
        say(u"고른 경기에는 지울 결과가 없습니다."_s, true);
        return;
    }
    if (!Messages::confirm(this, u"경기 %1번의 결과(%2)를 지울까요?\n이 경기로 정해진 다음 경기들의 결과도 "
                                 "지워집니다."_s.arg(number)
                                     .arg(m_resultGrid->text(u"WINNER_TEXT"_s) + u" 승"_s)))
        return;
    const RowSet old = m_results;
    const bool done = guarded(this, [&] {
        const auto cursor = waitCursor();
        m_day->clearResult(number);
        readResults();
    });
    if (!done)
        return;
    QStringList cleared = clearedSince(old);
    // The cleared match itself is removed from the list, built with the same text clearedSince
    // uses, so only the other wiped matches are named.
    cleared.removeAll(u"경기 %1번(%2)"_s.arg(number).arg(roundNameOf(matchRow(number))));
    // The same number stays in the form so it can be entered again right away.
    resetEntry(QString::number(number));
    QString text = u"경기 %1번의 결과를 지웠습니다."_s.arg(number);
    if (!cleared.isEmpty())
        text += u" 함께 지워진 결과: %1."_s.arg(cleared.join(u", "_s));
    say(text, false);
    m_resultGrid->locate(u"MATCH_NO"_s, number);
}

void AdminResultsPage::resultFocused()
{
    // Only a row the user chose: the list's own refills leave the entry alone.
    if (m_filling || m_resultGrid->focusedRow() < 0 || !m_resultGrid->view()->hasFocus())
        return;
    const int number = int(m_resultGrid->integer(u"MATCH_NO"_s));
    if (number)
        resetEntry(QString::number(number));
}

void AdminResultsPage::btnAddMethodClick()
{
    if (!m_day)
        return;
    ResultMethodDialog dialog(this);
    // Cancelling the dialog or entering a blank name adds nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.name().isEmpty())
        return;
    guarded(this, [&] {
        const int id = m_day->saveResultMethod(0, dialog.name());
        // The method list is read again with the new id, so the new method becomes the current
        // choice.
        readMethods(id);
        say(u"결과 방식 \"%1\"을(를) 추가했습니다."_s.arg(dialog.name()), false);
    });
}

void AdminResultsPage::btnCloseDivisionClick()
{
    if (!m_day)
        return;
    // The division filter comes first. With "all" chosen, the focused result row's division is
    // used instead.
    qint64 division = m_divisionFilter->currentData().toLongLong();
    if (!division && m_resultGrid->focusedRow() >= 0)
        division = m_resultGrid->integer(u"DIVISION_ID"_s);
    if (!division) {
        Messages::error(this, u"마감할 구분을 고르세요."_s);
        return;
    }
    const QString title = divisionTitleOf(division);
    if (!Messages::confirm(this, u"%1의 결과를 마감합니다. 마감한 구분의 결과는 바꿀 수 없습니다. "
                                 "마감할까요?"_s.arg(title)))
        return;
    guarded(this, [&] {
        m_day->closeDivision(division);
        readResults();
        say(u"%1의 결과를 마감했습니다."_s.arg(title), false);
    });
}

bool AdminResultsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Return and the keypad Enter count as the same key.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // These two checks handle keys of the other tab's controls before the result form's own keys.
    if (watched == m_scores && enter) {
        saveScores();
        return true;
    }
    if (watched == m_performerGrid->view() && enter) {
        m_scores->setFocus();
        m_scores->selectAll();
        return true;
    }
    const bool entry =
        watched == m_matchNo || watched == m_winner || watched == m_method || watched == m_score;
    // Escape clears the form but keeps the typed number, and sends the focus back to it.
    if (key->key() == Qt::Key_Escape && entry) {
        resetEntry(m_matchNo->text());
        m_matchNo->setFocus();
        return true;
    }
    if (watched == m_matchNo && enter) {
        showMatch();
        return true;
    }
    if (watched == m_winner) {
        if (key->text() == u"1"_s || key->text() == u"2"_s) {
            chooseWinner(key->text().toInt());
            return true;
        }
        if (enter) {
            if (m_winnerSide)
                m_method->setFocus();
            else
                say(u"승자를 1(청) 또는 2(홍)로 고르세요."_s, true);
            return true;
        }
        // Nothing else is a winner; moving on is left to Tab.
        return !key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab;
    }
    if (watched == m_method) {
        if (enter) {
            m_score->setFocus();
            return true;
        }
        const QString text = key->text();
        // Printable, non-space keys are taken by pickMethod. A key that matches nothing is still
        // swallowed, so it does not reach the combo box's own search.
        if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace()) {
            // A number picks and moves on; a letter picks (again: the next alike).
            if (pickMethod(text) && text.at(0).isDigit())
                m_score->setFocus();
            return true;
        }
    }
    if (watched == m_score && enter) {
        saveResult();
        return true;
    }
    if (watched == m_resultGrid->view()) {
        // Enter on a list row loads that match into the form, and Delete clears its result after a
        // confirmation.
        if (enter && m_resultGrid->focusedRow() >= 0) {
            resetEntry(QString::number(m_resultGrid->integer(u"MATCH_NO"_s)));
            showMatch();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            clearFocusedResult();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
