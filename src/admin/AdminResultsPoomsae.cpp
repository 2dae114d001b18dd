// The results page's poomsae tab ("품새 채점"): a cut-off division's round, its
// performers in order, the judges' scores typed in one line per performer, the
// round's ranking as it stands and the division's rules.
#include "admin/AdminResultsPage.h"

#include "admin/PageButton.h"
#include "core/UserError.h"
#include "services/CompetitionDay.h"
#include "ui/BracketRows.h"
#include "ui/DataGrid.h"
#include "ui/HandlerGuard.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Formats a value kept in hundredths with two decimals: 765 gives "7.65" and 900 gives "9.00". The
// ranking grid shows totals, averages, overall totals and highest scores this way.
QString hundredths(int value)
{
    return QString::number(value / 100.0, 'f', 2);
}

// "1라운드 · 예선", ..., "3라운드 · 결승" of a division of `rounds` rounds.
QString cutOffRoundName(int round, int rounds)
{
    // The last round is the final, the one before it the semifinal, and every earlier one the
    // preliminary. With 3 rounds: round 1 is 예선, 2 is 준결승, 3 is 결승. With 2 rounds, round 1 is
    // already 준결승. A single round is 결승.
    const QString name = round == rounds ? u"결승"_s : round == rounds - 1 ? u"준결승"_s : u"예선"_s;
    return u"%1라운드 · %2"_s.arg(round).arg(name);
}

// The order matters. An entry's position is both its prefix number and the item data saved as the
// tie rule. poomsaeDivisionChosen selects the entry by int(PoomsaeTie), so position i must be the
// tie rule whose value is i.
const QStringList kTieRules = {u"전체 점수 합"_s, u"최고 점수"_s, u"공동 순위"_s};

} // namespace

// Lays the tab out from top to bottom: the division and round choice with the close button, the
// division's rules, the score line for the focused performer with its message label, then a
// splitter with the performers on the left and the round's state and ranking on the right.
void AdminResultsPage::buildPoomsaeTab()
{
    auto* tab = new QWidget(m_tabs);
    auto* layout = new QVBoxLayout(tab);
    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(u"구분"_s, tab));
    m_poomsaeDivision = new QComboBox(tab);
    m_poomsaeDivision->setObjectName(u"cbPoomsaeDivision"_s);
    choice->addWidget(m_poomsaeDivision, 2);
    choice->addWidget(new QLabel(u"라운드"_s, tab));
    m_round = new QComboBox(tab);
    m_round->setObjectName(u"cbPoomsaeRound"_s);
    m_round->setMinimumWidth(150);
    choice->addWidget(m_round);
    QPushButton* close = pageButton(tab, "btnClosePoomsae", u"구분 마감"_s);
    close->setToolTip(u"결승의 채점을 모두 입력한 구분의 결과를 마감합니다."_s);
    choice->addWidget(close);
    layout->addLayout(choice);

    auto* rules = new QGroupBox(u"구분의 채점 규칙"_s, tab);
    auto* rulesRow = new QHBoxLayout(rules);
    rulesRow->addWidget(new QLabel(u"심판"_s, rules));
    m_judges = new QSpinBox(rules);
    m_judges->setObjectName(u"spinJudges"_s);
    // The box starts at 5 judges within 1 to 9, but poomsaeDivisionChosen overwrites it with the
    // chosen division's stored rules. A changed value counts only after 규칙 저장, because typedSheet
    // checks the count against the stored rules, not against this box.
    m_judges->setRange(1, 9);
    m_judges->setValue(5);
    m_judges->setSuffix(u"명"_s);
    rulesRow->addWidget(m_judges);
    m_dropHighLow = new QCheckBox(u"최고·최저 점수 하나씩 빼기"_s, rules);
    m_dropHighLow->setObjectName(u"chkDropHighLow"_s);
    rulesRow->addWidget(m_dropHighLow);
    rulesRow->addWidget(new QLabel(u"동점일 때"_s, rules));
    m_tieRule = new QComboBox(rules);
    m_tieRule->setObjectName(u"cbTieRule"_s);
    // Each item's data is its index, and btnSaveRulesClick stores that index as the tie rule.
    for (int i = 0; i < kTieRules.size(); ++i)
        m_tieRule->addItem(u"%1 %2"_s.arg(i).arg(kTieRules.at(i)), i);
    rulesRow->addWidget(m_tieRule);
    QPushButton* saveRules = pageButton(rules, "btnSaveRules", u"규칙 저장"_s);
    rulesRow->addWidget(saveRules);
    rulesRow->addStretch();
    layout->addWidget(rules);

    auto* entry = new QHBoxLayout;
    m_performer = new QLabel(tab);
    m_performer->setObjectName(u"lblPerformer"_s);
    m_performer->setMinimumWidth(260);
    m_performer->setStyleSheet(u"QLabel { font-weight: bold; }"_s);
    entry->addWidget(m_performer);
    m_scores = new QLineEdit(tab);
    m_scores->setObjectName(u"edScores"_s);
    m_scores->setPlaceholderText(u"심판 점수를 띄어 적고 Enter (예: 7.65 8.1 9)"_s);
    entry->addWidget(m_scores, 1);
    QPushButton* save = pageButton(tab, "btnSaveScores", u"저장 (Enter)"_s);
    QPushButton* clear = pageButton(tab, "btnClearScores", u"점수 지우기"_s);
    entry->addWidget(save);
    entry->addWidget(clear);
    layout->addLayout(entry);
    m_scoreMessage = new QLabel(tab);
    m_scoreMessage->setObjectName(u"lblScoreMessage"_s);
    m_scoreMessage->setWordWrap(true);
    layout->addWidget(m_scoreMessage);

    auto* split = new QSplitter(Qt::Horizontal, tab);
    m_performerGrid = new DataGrid(split);
    m_performerGrid->setObjectName(u"gridPerformers"_s);
    m_performerGrid->setColumns({
        GridColumn::hiddenField(u"ENTRY_ID"_s),
        GridColumn::number(u"ORDER_NO"_s, u"순서"_s).widthShare(40).centred(),
        GridColumn::text(u"A_NAME"_s, u"선수(팀)"_s).widthShare(120),
        GridColumn::text(u"CENTER_NAME"_s, u"도장"_s).widthShare(130),
        GridColumn::text(u"SCORES"_s, u"심판 점수"_s).widthShare(170),
    });
    auto* right = new QWidget(split);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_roundState = new QLabel(right);
    m_roundState->setObjectName(u"lblRoundState"_s);
    rightLayout->addWidget(m_roundState);
    m_rankingGrid = new DataGrid(right);
    m_rankingGrid->setObjectName(u"gridRanking"_s);
    m_rankingGrid->setColumns({
        GridColumn::hiddenField(u"ENTRY_ID"_s),
        GridColumn::number(u"PLACE"_s, u"순위"_s).widthShare(40).centred(),
        GridColumn::text(u"A_NAME"_s, u"선수(팀)"_s).widthShare(120),
        GridColumn::text(u"CENTER_NAME"_s, u"도장"_s).widthShare(120),
        GridColumn::text(u"TOTAL"_s, u"합계"_s).widthShare(55).aligned(Qt::AlignRight),
        GridColumn::text(u"AVERAGE"_s, u"평균"_s).widthShare(50).aligned(Qt::AlignRight),
        GridColumn::text(u"ALL_TOTAL"_s, u"전체 합"_s).widthShare(55).aligned(Qt::AlignRight),
        GridColumn::text(u"HIGHEST"_s, u"최고"_s).widthShare(45).aligned(Qt::AlignRight),
        GridColumn::text(u"NOTE"_s, u"비고"_s).widthShare(70),
    });
    rightLayout->addWidget(m_rankingGrid, 1);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    m_tabs->addTab(tab, u"품새 채점"_s);

    // Events for the score line and the performer grid's view now pass through this page's
    // eventFilter before those widgets get them.
    m_scores->installEventFilter(this);
    m_performerGrid->view()->installEventFilter(this);
    // Choosing a division runs poomsaeDivisionChosen inside guarded. Choosing a round only
    // rebuilds the performers from data already loaded in m_slots, m_sheets and m_rules.
    connect(m_poomsaeDivision, &QComboBox::currentIndexChanged, this,
            [this] { guarded(this, [this] { poomsaeDivisionChosen(); }); });
    connect(m_round, &QComboBox::currentIndexChanged, this, [this] { showPerformers(); });
    connect(m_performerGrid, &DataGrid::focusedRowChanged, this, [this](int) { performerFocused(); });
    // textEdited fires only when the user types, not on setText. So the ranking follows each
    // keystroke, while performerFocused, which fills the line with setText, calls showRanking
    // itself.
    connect(m_scores, &QLineEdit::textEdited, this, [this] { showRanking(); });
    connect(save, &QPushButton::clicked, this, &AdminResultsPage::saveScores);
    connect(clear, &QPushButton::clicked, this, &AdminResultsPage::clearScores);
    connect(saveRules, &QPushButton::clicked, this, &AdminResultsPage::btnSaveRulesClick);
    connect(close, &QPushButton::clicked, this, &AdminResultsPage::btnClosePoomsaeClick);
}

// An empty combo has no current data, which reads as 0. Callers treat division 0 as no division
// chosen.
qint64 AdminResultsPage::poomsaeDivision() const
{
    return m_poomsaeDivision->currentData().toLongLong();
}

// Reads as 0 when the division has no rounds and the list is empty.
int AdminResultsPage::poomsaeRound() const
{
    return m_round->currentData().toInt();
}

// Reloads matches, rules and score sheets from m_day, then rebuilds the division list. The
// division shown before stays chosen while it is still listed.
void AdminResultsPage::readPoomsae()
{
    m_matches = m_day->matches();
    m_rules = m_day->poomsaeRules();
    m_sheets = m_day->poomsaeScores();
    // Read before clear() so the same division can be found again in the rebuilt list.
    const qint64 chosen = poomsaeDivision();
    {
        // Blocks currentIndexChanged while the list is cleared and refilled, so
        // poomsaeDivisionChosen does not run once per change. It runs once, explicitly, after the
        // block ends.
        const QSignalBlocker quiet(m_poomsaeDivision);
        m_poomsaeDivision->clear();
        for (int r = 0; r < m_divisions.rowCount(); ++r) {
            // Only divisions whose FORMAT and STATE are both 2 are offered here.
            if (m_divisions.integer(r, u"FORMAT"_s) != 2 || m_divisions.integer(r, u"STATE"_s) != 2)
                continue;
            const qint64 id = m_divisions.integer(r, u"ID"_s);
            m_poomsaeDivision->addItem(divisionTitleOf(id), id);
        }
        // findData gives -1 when the earlier division is gone or none was chosen, and max turns
        // that into the first item.
        m_poomsaeDivision->setCurrentIndex(std::max(0, m_poomsaeDivision->findData(chosen)));
    }
    poomsaeDivisionChosen();
}

void AdminResultsPage::poomsaeDivisionChosen()
{
    const qint64 division = poomsaeDivision();
    // Without a division the slot list is an empty RowSet, so no slot list is fetched from m_day.
    m_slots = division ? m_day->slotList(division) : RowSet();
    // Copies the division's stored rules into the editors, so unsaved edits made for the previous
    // division are dropped.
    const PoomsaeRules rules = rulesOf(division);
    m_judges->setValue(rules.judges);
    m_dropHighLow->setChecked(rules.dropHighLow);
    m_tieRule->setCurrentIndex(int(rules.tie));
    // The number of rounds is the highest ROUND_NO among this division's matches. It is 0 when the
    // division has no matches, which leaves the round list empty.
    int rounds = 0;
    for (int r = 0; r < m_matches.rowCount(); ++r) {
        if (m_matches.integer(r, u"DIVISION_ID"_s) == division)
            rounds = std::max(rounds, int(m_matches.integer(r, u"ROUND_NO"_s)));
    }
    const int chosen = poomsaeRound();
    {
        const QSignalBlocker quiet(m_round);
        m_round->clear();
        for (int round = 1; round <= rounds; ++round)
            m_round->addItem(cutOffRoundName(round, rounds), round);
        // The earlier round stays chosen when this division has it; otherwise findData's -1 is
        // clamped to index 0. Example: round 3 was chosen and the new division has 2 rounds, so
        // findData gives -1 and round 1 is shown. With no rounds both clamp bounds are 0.
        m_round->setCurrentIndex(std::clamp(m_round->findData(chosen), 0, std::max(0, rounds - 1)));
    }
    // Signals were blocked while the list was refilled, so the performers are rebuilt here
    // explicitly.
    showPerformers();
}

// Returns a default-constructed PoomsaeRules when the division has no stored row. If several rows
// match, the last one wins.
PoomsaeRules AdminResultsPage::rulesOf(qint64 divisionId) const
{
    PoomsaeRules rules;
    for (int r = 0; r < m_rules.rowCount(); ++r) {
        if (m_rules.integer(r, u"DIVISION_ID"_s) != divisionId)
            continue;
        rules.judges = int(m_rules.integer(r, u"JUDGES"_s));
        rules.dropHighLow = m_rules.integer(r, u"DROP_HIGH_LOW"_s) != 0;
        // Clamped to 0..2, so a stored value outside the three tie rules still maps onto one of
        // them and onto a valid index of the tie combo.
        rules.tie = PoomsaeTie(std::clamp(int(m_rules.integer(r, u"TIE_RULE"_s)), 0, 2));
    }
    return rules;
}

// Collects the stored sheets of one division and round, one sheet per stored row, each with its
// scores parsed from the space-separated SCORES text.
QList<ScoreSheet> AdminResultsPage::sheetsOf(qint64 divisionId, int round) const
{
    QList<ScoreSheet> sheets;
    for (int r = 0; r < m_sheets.rowCount(); ++r) {
        if (m_sheets.integer(r, u"DIVISION_ID"_s) != divisionId ||
            m_sheets.integer(r, u"ROUND_NO"_s) != round)
            continue;
        ScoreSheet sheet{m_sheets.integer(r, u"ENTRY_ID"_s), {}};
        for (const QString& score : m_sheets.text(r, u"SCORES"_s).split(u' ', Qt::SkipEmptyParts))
            sheet.scores << Placings::scoreOf(score).value_or(-1);
        sheets << sheet;
    }
    return sheets;
}

// Rebuilds the performer grid for the chosen round, focuses the first performer still without
// scores, and refreshes the score line and ranking.
void AdminResultsPage::showPerformers()
{
    const qint64 division = poomsaeDivision();
    const int round = poomsaeRound();
    QHash<qint64, QPair<QString, QString>> names;
    QList<qint64> order;
    // Names are kept for every slot. Only slots with a positive entry id and OUT_STATE 0 join the
    // round-1 order, and they join in slot order.
    for (int r = 0; r < m_slots.rowCount(); ++r) {
        const qint64 entry = m_slots.integer(r, u"ENTRY_ID"_s);
        names.insert(entry, {m_slots.text(r, u"A_NAME"_s), m_slots.text(r, u"CENTER_NAME"_s)});
        if (entry > 0 && m_slots.integer(r, u"OUT_STATE"_s) == 0)
            order << entry;
    }
    // Round 1 performs in the draw's order; each later round is who goes on from
    // the round before, as its scores rank them.
    const PoomsaeRules rules = rulesOf(division);
    m_roundPerformers = order;
    // Round 1 skips this loop. For round 3 it runs twice: round 1 is ranked with its stored sheets
    // to get round 2's performers, then round 2 to get round 3's. The current round's list depends
    // only on earlier rounds, so saving a score in this round leaves it unchanged.
    for (int r = 1; r < round; ++r)
        m_roundPerformers =
            Placings::goingOn(Placings::rankRound(m_roundPerformers, sheetsOf(division, r), rules));
    // Holds the stored SCORES text of each entry in this round. It is used both for the grid and
    // to find who still lacks scores.
    QHash<qint64, QString> typed;
    for (int r = 0; r < m_sheets.rowCount(); ++r) {
        if (m_sheets.integer(r, u"DIVISION_ID"_s) == division && m_sheets.integer(r, u"ROUND_NO"_s) == round)
            typed.insert(m_sheets.integer(r, u"ENTRY_ID"_s), m_sheets.text(r, u"SCORES"_s));
    }
    RowSet rows({u"ENTRY_ID"_s, u"ORDER_NO"_s, u"A_NAME"_s, u"CENTER_NAME"_s, u"SCORES"_s});
    for (int i = 0; i < m_roundPerformers.size(); ++i) {
        const qint64 entry = m_roundPerformers.at(i);
        // ORDER_NO is the 1-based position, so grid row i always holds m_roundPerformers[i].
        // showRanking relies on this to look up names.
        rows.appendRow(
            {entry, i + 1, names.value(entry).first, names.value(entry).second, typed.value(entry)});
    }
    m_performerGrid->setRows(rows);
    // Counts every listed division and the stored sheets of all divisions and rounds, not only
    // this round's.
    m_state->setText(
        u"컷오프(품새) 구분 %1개 · 채점 %2장"_s.arg(m_poomsaeDivision->count()).arg(m_sheets.rowCount()));
    // An empty later round means goingOn returned no one from the round before.
    if (m_roundPerformers.isEmpty() && round > 1)
        sayScores(u"앞 라운드의 채점이 모두 끝나야 이 라운드에 나갈 선수가 정해집니다."_s, true);
    // The first performer still without scores.
    for (int i = 0; i < m_roundPerformers.size(); ++i) {
        if (!typed.contains(m_roundPerformers.at(i))) {
            m_performerGrid->focusRow(i);
            break;
        }
    }
    // If every performer already has scores, focus stays where setRows left it. performerFocused
    // is called directly so the label, line and ranking follow the focused row even when focusRow
    // did not move it.
    performerFocused();
}

void AdminResultsPage::performerFocused()
{
    // With no performer the line is emptied and the ranking is drawn from stored sheets only.
    if (m_performerGrid->focusedRow() < 0) {
        m_performer->setText(u"선수 없음"_s);
        m_scores->clear();
        showRanking();
        return;
    }
    m_performer->setText(
        u"%1번  %2 (%3)"_s.arg(m_performerGrid->integer(u"ORDER_NO"_s))
            .arg(m_performerGrid->text(u"A_NAME"_s), m_performerGrid->text(u"CENTER_NAME"_s)));
    // Fills the line with the stored scores. selectAll lets the next keystrokes replace them, and
    // showRanking is called below because setText emits no textEdited.
    m_scores->setText(m_performerGrid->text(u"SCORES"_s));
    m_scores->selectAll();
    showRanking();
}

std::optional<ScoreSheet> AdminResultsPage::typedSheet(qint64 entryId, QString* why) const
{
    const QStringList parts = m_scores->text().split(u' ', Qt::SkipEmptyParts);
    const int judges = rulesOf(poomsaeDivision()).judges;
    ScoreSheet sheet{entryId, {}};
    for (const QString& part : parts) {
        const std::optional<int> score = Placings::scoreOf(part);
        if (!score) {
            *why =
                u"\"%1\"은(는) 점수가 아닙니다. 점수는 0에서 10 사이, 소수점 아래 두 자리까지입니다."_s.arg(
                    part);
            return std::nullopt;
        }
        sheet.scores << *score;
    }
    if (sheet.scores.size() != judges) {
        *why = u"심판 %1명의 점수를 하나씩 띄어 적으세요(지금 %2개)."_s.arg(judges).arg(sheet.scores.size());
        return std::nullopt;
    }
    return sheet;
}

// Ranks the chosen round from its stored sheets plus the line being typed, then fills the ranking
// grid and the round state label.
void AdminResultsPage::showRanking()
{
    const qint64 division = poomsaeDivision();
    const int round = poomsaeRound();
    QList<ScoreSheet> sheets = sheetsOf(division, round);
    // The sheet being typed counts as soon as it reads as one.
    bool typing = false;
    const qint64 focused = m_performerGrid->focusedRow() >= 0 ? m_performerGrid->integer(u"ENTRY_ID"_s) : 0;
    QString why;
    // A line that is empty or fails to parse leaves the stored sheet in place. The reason written
    // into why is not shown here.
    if (focused && !m_scores->text().trimmed().isEmpty()) {
        if (const std::optional<ScoreSheet> sheet = typedSheet(focused, &why)) {
            // The performer's stored sheet is removed first, so they are counted once, with the
            // typed scores.
            sheets.removeIf([focused](const ScoreSheet& s) { return s.entryId == focused; });
            sheets << *sheet;
            // 입력 중 is marked only when the typed line differs from the stored text. A line just
            // loaded by performerFocused shows no mark.
            typing = m_scores->text().trimmed() != m_performerGrid->text(u"SCORES"_s);
        }
    }
    const PoomsaeRules rules = rulesOf(division);
    const PoomsaeRound ranked = Placings::rankRound(m_roundPerformers, sheets, rules);
    // Who goes on is worked out only for rounds before the last. With 3 rounds, rounds 1 and 2 can
    // mark 진출, and the final marks no one.
    const QList<qint64> on = round < m_round->count() ? Placings::goingOn(ranked) : QList<qint64>();
    QHash<qint64, int> orderOf;
    // Maps each entry to its row in the performer grid, which showPerformers filled in the same
    // order, so names and centres can be read from it.
    for (int i = 0; i < m_roundPerformers.size(); ++i)
        orderOf.insert(m_roundPerformers.at(i), i);
    const RowSet& performers = m_performerGrid->rows();
    RowSet rows({u"ENTRY_ID"_s, u"PLACE"_s, u"A_NAME"_s, u"CENTER_NAME"_s, u"TOTAL"_s, u"AVERAGE"_s,
                 u"ALL_TOTAL"_s, u"HIGHEST"_s, u"NOTE"_s});
    for (const PoomsaeRank& rank : ranked.ranking) {
        const int row = orderOf.value(rank.entryId, -1);
        QString note;
        if (on.contains(rank.entryId))
            note = u"진출"_s;
        // Set after 진출, so a performer whose scores are being typed shows 입력 중 even when going on.
        if (typing && rank.entryId == focused)
            note = u"입력 중"_s;
        // An entry not found in this round's list gets a blank name and centre.
        rows.appendRow({rank.entryId, rank.place, row >= 0 ? performers.text(row, u"A_NAME"_s) : QString(),
                        row >= 0 ? performers.text(row, u"CENTER_NAME"_s) : QString(), hundredths(rank.total),
                        hundredths(rank.average()), hundredths(rank.allTotal), hundredths(rank.highest),
                        note});
    }
    m_rankingGrid->setRows(rows);
    // The label shows the ranking's size against the number of this round's performers. When the
    // round is complete it adds 라운드 완료, with the number going on if anyone goes on; the last round
    // never has anyone going on.
    m_roundState->setText(
        u"채점 %1 / %2명%3"_s.arg(ranked.ranking.size())
            .arg(m_roundPerformers.size())
            .arg(ranked.complete
                     ? (on.isEmpty() ? u" · 라운드 완료"_s : u" · 라운드 완료, 진출 %1명"_s.arg(on.size()))
                     : QString()));
}

// Shows the text in the message label under the score line, marked as a refusal when refusal is
// true.
void AdminResultsPage::sayScores(const QString& text, bool refusal)
{
    note(m_scoreMessage, text, refusal);
}

// Checks the line locally, saves it through m_day, reloads every stored sheet, rebuilds the
// performers and moves focus to the next performer in order.
void AdminResultsPage::saveScores()
{
    const int row = m_performerGrid->focusedRow();
    if (!m_day || row < 0) {
        sayScores(u"점수를 입력할 선수가 없습니다."_s, true);
        return;
    }
    const qint64 entry = m_performerGrid->integer(u"ENTRY_ID"_s);
    const QString name = m_performerGrid->text(u"A_NAME"_s);
    QString why;
    // A malformed line is refused here with its reason before any save is attempted, and focus
    // returns to the line so it can be corrected.
    if (!typedSheet(entry, &why)) {
        sayScores(why, true);
        m_scores->setFocus();
        return;
    }
    try {
        const auto cursor = waitCursor();
        // The trimmed text is saved, which matches the trimmed comparison showRanking makes
        // against the stored SCORES.
        m_day->setPoomsaeScores(poomsaeDivision(), poomsaeRound(), entry, m_scores->text().trimmed());
        m_sheets = m_day->poomsaeScores();
    } catch (const UserError& e) {
        // The server's refusal beside the scores, which stay as typed.
        sayScores(e.message(), true);
        m_scores->setFocus();
        return;
    }
    // Taken before showPerformers, which refocuses the first performer without scores. Example:
    // with 4 performers, saving index 1 then focuses index 2, while saving index 3 stays on 3
    // because min(4, 3) is 3.
    const int at = int(m_roundPerformers.indexOf(entry));
    showPerformers();
    // On to the next performer in order (the last one stays).
    m_performerGrid->focusRow(std::min(at + 1, int(m_roundPerformers.size()) - 1));
    sayScores(u"%1 선수의 점수를 저장했습니다."_s.arg(name), false);
    m_scores->setFocus();
    m_scores->selectAll();
}

void AdminResultsPage::clearScores()
{
    const int row = m_performerGrid->focusedRow();
    // Silently does nothing when there is no day, no focused row, or no stored scores for that
    // row.
    if (!m_day || row < 0 || m_performerGrid->text(u"SCORES"_s).isEmpty())
        return;
    const qint64 entry = m_performerGrid->integer(u"ENTRY_ID"_s);
    const QString name = m_performerGrid->text(u"A_NAME"_s);
    if (!Messages::confirm(this, u"%1 선수의 이 라운드 점수를 지울까요?"_s.arg(name)))
        return;
    guarded(this, [&] {
        m_day->clearPoomsaeScores(poomsaeDivision(), poomsaeRound(), entry);
        m_sheets = m_day->poomsaeScores();
        showPerformers();
        // showPerformers moves focus to the first performer without scores, so locate puts it back
        // on the entry just cleared.
        m_performerGrid->locate(u"ENTRY_ID"_s, entry);
        sayScores(u"%1 선수의 점수를 지웠습니다."_s.arg(name), false);
    });
}

// Stores the editors' rules for the chosen division and rebuilds the performers. Later rounds'
// performers come from ranking earlier rounds under these rules, and the judges count changes what
// typedSheet accepts.
void AdminResultsPage::btnSaveRulesClick()
{
    const qint64 division = poomsaeDivision();
    if (!m_day || !division)
        return;
    guarded(this, [&] {
        m_day->setPoomsaeRules(division, m_judges->value(), m_dropHighLow->isChecked(),
                               m_tieRule->currentData().toInt());
        m_rules = m_day->poomsaeRules();
        showPerformers();
        sayScores(u"채점 규칙을 저장했습니다."_s, false);
    });
}

// After confirmation, asks m_day to close the chosen division. This handler reloads none of the
// tab's lists.
void AdminResultsPage::btnClosePoomsaeClick()
{
    const qint64 division = poomsaeDivision();
    if (!m_day || !division)
        return;
    const QString title = divisionTitleOf(division);
    if (!Messages::confirm(this, u"%1의 결과를 마감합니다. 마감한 구분의 점수는 바꿀 수 없습니다. "
                                 "마감할까요?"_s.arg(title)))
        return;
    guarded(this, [&] {
        m_day->closeDivision(division);
        sayScores(u"%1의 결과를 마감했습니다."_s.arg(title), false);
    });
}
