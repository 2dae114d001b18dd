// The competition-day page's court schedule tab: the courts, days, rest and
// minutes per match; the plan over the courts, each court's order with its times,
// and a division moved to another court or along its court's order.
#include "admin/AdminDayPage.h"

#include "services/CompetitionDay.h"
#include "services/CompetitionDayPlan.h"
#include "ui/BracketRows.h"
#include "ui/DataGrid.h"
#include "ui/HandlerGuard.h"
#include "ui/Messages.h"
#include "ui/PdfFile.h"
#include "ui/WaitCursor.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Collects each court row's ID in row order, so a position in this list is also the court's row
// index, which is the data that readSchedule gives each item of the move box.
QList<qint64> courtIdsOf(const RowSet& courts)
{
    QList<qint64> ids;
    for (int r = 0; r < courts.rowCount(); ++r)
        ids << courts.integer(r, u"ID"_s);
    return ids;
}

// What names a division's rounds: its first round's matches and its last round.
struct RoundCounts
{
    // Number of round-one matches seen for the division; for a bracket, twice this is the field
    // size handed to roundName.
    int firstRound = 0;
    // Highest ROUND_NO seen for the division, which roundOf treats as the final of cut-off rounds.
    int rounds = 0;
};

// Tallies every division in one pass over all matches; e.g. rows with rounds 1,1,1,1,2,2,3 for one
// division give firstRound 4 and rounds 3.
QHash<qint64, RoundCounts> roundCountsOf(const RowSet& matches)
{
    QHash<qint64, RoundCounts> counts;
    for (int r = 0; r < matches.rowCount(); ++r) {
        // operator[] inserts a zeroed entry the first time a DIVISION_ID appears, so no division
        // needs to be set up beforehand.
        RoundCounts& c = counts[matches.integer(r, u"DIVISION_ID"_s)];
        const int round = int(matches.integer(r, u"ROUND_NO"_s));
        // The comparison converts to 1 or 0, so only round-one matches add to the count.
        c.firstRound += round == 1;
        c.rounds = std::max(c.rounds, round);
    }
    return counts;
}

// The name of a match's round: "8강", "준결승", "결승" of a bracket; of cut-off
// rounds (one row a round), "결승", "준결승" and "예선".
QString roundOf(const RowSet& matches, int row, const RoundCounts& counts, bool cutOff)
{
    const int round = int(matches.integer(row, u"ROUND_NO"_s));
    // A BRONZE row is named the third-place match before any round counting is looked at.
    if (matches.integer(row, u"BRONZE"_s))
        return u"3·4위전"_s;
    if (!cutOff)
        return roundName(counts.firstRound * 2, round);
    // Cut-off names count back from the last round: with 4 rounds, round 4 is the final, round 3
    // the semi-final, and rounds 1 and 2 the qualifying rounds.
    if (round == counts.rounds)
        return u"결승"_s;
    return round == counts.rounds - 1 ? u"준결승"_s : u"예선"_s;
}

} // namespace

// Splits the tab into the day's settings with the save, plan, PDF and print buttons on the left,
// and one court's match order with the move controls on the right, then connects the buttons and
// the court box to their handlers.
void AdminDayPage::buildScheduleTab()
{
    auto* tab = new QWidget(m_tabs);
    auto* layout = new QHBoxLayout(tab);
    auto* split = new QSplitter(Qt::Horizontal, tab);
    layout->addWidget(split);

    auto* settings = new QWidget(split);
    auto* form = new QFormLayout(settings);
    m_courtNames = new QPlainTextEdit(settings);
    m_courtNames->setObjectName(u"edCourts"_s);
    m_courtNames->setPlaceholderText(u"한 줄에 경기장 하나\n1코트\n2코트"_s);
    m_courtNames->setMaximumHeight(110);
    form->addRow(u"경기장"_s, m_courtNames);
    m_days = new QPlainTextEdit(settings);
    m_days->setObjectName(u"edDays"_s);
    m_days->setPlaceholderText(u"한 줄에 하루: 날짜 시작 끝\n2027-03-13 09:00 18:00"_s);
    m_days->setMaximumHeight(80);
    form->addRow(u"경기일"_s, m_days);
    m_rest = new QSpinBox(settings);
    m_rest->setObjectName(u"spinRest"_s);
    m_rest->setRange(0, 20);
    m_rest->setValue(2);
    m_rest->setSuffix(u" 경기"_s);
    form->addRow(u"선수 최소 휴식"_s, m_rest);
    m_weighInEnd = new QLineEdit(settings);
    m_weighInEnd->setObjectName(u"edWeighInEnd"_s);
    m_weighInEnd->setPlaceholderText(u"2027-03-12 17:00"_s);
    form->addRow(u"계체 마감(재계체까지)"_s, m_weighInEnd);
    // Rows are filled by readSchedule, one per event; column 0 holds the event's JONGMOK_ID in
    // UserRole so the save handler knows which event each minutes cell belongs to.
    m_minutes = new QTableWidget(0, 2, settings);
    m_minutes->setObjectName(u"tableMinutes"_s);
    m_minutes->setHorizontalHeaderLabels({u"종목"_s, u"경기당 분"_s});
    m_minutes->horizontalHeader()->setStretchLastSection(true);
    m_minutes->verticalHeader()->hide();
    form->addRow(u"경기 시간"_s, m_minutes);
    auto* save = new QPushButton(u"설정 저장"_s, settings);
    save->setObjectName(u"btnSaveScheduleSettings"_s);
    auto* plan = new QPushButton(u"일정 짜기"_s, settings);
    plan->setObjectName(u"btnPlan"_s);
    auto* pdf = new QPushButton(u"일정표 PDF"_s, settings);
    pdf->setObjectName(u"btnSchedulePdf"_s);
    auto* print = new QPushButton(u"일정표 인쇄"_s, settings);
    print->setObjectName(u"btnSchedulePrint"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(plan);
    buttons->addWidget(pdf);
    buttons->addWidget(print);
    form->addRow(buttons);

    auto* courtSide = new QWidget(split);
    auto* courtLayout = new QVBoxLayout(courtSide);
    auto* chooser = new QHBoxLayout;
    chooser->addWidget(new QLabel(u"경기장"_s, courtSide));
    m_courtChoice = new QComboBox(courtSide);
    m_courtChoice->setObjectName(u"cbCourt"_s);
    chooser->addWidget(m_courtChoice, 1);
    courtLayout->addLayout(chooser);
    m_courtGrid = new DataGrid(courtSide);
    m_courtGrid->setObjectName(u"gridCourt"_s);
    // DIVISION_ID stays hidden in the grid so moveFocusedDivision can read the focused match's
    // division and find it again with locate after replanning.
    m_courtGrid->setColumns({
        GridColumn::hiddenField(u"DIVISION_ID"_s),
        GridColumn::number(u"MATCH_NO"_s, u"경기번호"_s).widthShare(60),
        GridColumn::text(u"EST_START"_s, u"예정 시각"_s).widthShare(110),
        GridColumn::text(u"TITLE"_s, u"구분"_s).widthShare(240),
        GridColumn::text(u"ROUND_NAME"_s, u"라운드"_s).widthShare(70),
    });
    courtLayout->addWidget(m_courtGrid, 1);
    auto* move = new QHBoxLayout;
    move->addWidget(new QLabel(u"고른 경기의 구분을"_s, courtSide));
    m_moveTo = new QComboBox(courtSide);
    m_moveTo->setObjectName(u"cbMoveTo"_s);
    move->addWidget(m_moveTo);
    auto* moveCourt = new QPushButton(u"경기장으로 옮기기"_s, courtSide);
    moveCourt->setObjectName(u"btnMoveCourt"_s);
    auto* up = new QPushButton(u"앞으로"_s, courtSide);
    up->setObjectName(u"btnMoveUp"_s);
    auto* down = new QPushButton(u"뒤로"_s, courtSide);
    down->setObjectName(u"btnMoveDown"_s);
    move->addWidget(moveCourt);
    move->addWidget(up);
    move->addWidget(down);
    move->addStretch();
    courtLayout->addLayout(move);
    // The court side gets 3 shares of the width to the settings' 2.
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    m_tabs->addTab(tab, u"경기장 일정"_s);

    connect(save, &QPushButton::clicked, this, &AdminDayPage::btnSaveScheduleSettingsClick);
    connect(plan, &QPushButton::clicked, this, &AdminDayPage::btnPlanClick);
    // An empty path means the dialog was cancelled, so nothing is written.
    connect(pdf, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, u"경기 일정표 저장"_s, u"경기일정.pdf"_s,
                                                          u"PDF 파일 (*.pdf)"_s);
        if (!path.isEmpty())
            saveSchedulePdf(path);
    });
    // printHtml receives a function rather than finished HTML; scheduleHtml rereads the schedule
    // each time it is called.
    connect(print, &QPushButton::clicked, this, [this] { printHtml([this] { return scheduleHtml(); }); });
    // Every change of the chosen court rebuilds the grid, including the changes scheduleHtml makes
    // while walking the courts.
    connect(m_courtChoice, &QComboBox::currentIndexChanged, this, [this] { showCourt(); });
    connect(moveCourt, &QPushButton::clicked, this, &AdminDayPage::btnMoveCourtClick);
    connect(up, &QPushButton::clicked, this, &AdminDayPage::btnMoveUpClick);
    connect(down, &QPushButton::clicked, this, &AdminDayPage::btnMoveDownClick);
}

// Loads courts, stored settings, minutes per event and matches from m_day into the form, rebuilds
// both court boxes, and shows the chosen court.
void AdminDayPage::readSchedule()
{
    m_courts = m_day->courts();
    QStringList names;
    for (int r = 0; r < m_courts.rowCount(); ++r)
        names << m_courts.text(r, u"COURT_NAME"_s);
    m_courtNames->setPlainText(names.join(u'\n'));
    const RowSet settings = m_day->settings();
    // With no stored settings row, the day, rest and weigh-in fields keep whatever they hold.
    if (settings.rowCount()) {
        m_days->setPlainText(settings.text(u"DAYS"_s));
        m_rest->setValue(int(settings.integer(u"REST_MATCHES"_s)));
        // Keeps the first 16 characters, the length of the placeholder's form 2027-03-12 17:00.
        m_weighInEnd->setText(settings.text(u"WEIGH_IN_END"_s).left(16));
    }
    const RowSet minutes = m_day->eventMinutes();
    m_minutes->setRowCount(minutes.rowCount());
    for (int r = 0; r < minutes.rowCount(); ++r) {
        auto* name = new QTableWidgetItem(minutes.text(r, u"EVENT_NAME"_s));
        // Event names are read-only, so only the minutes column can be edited.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        name->setData(Qt::UserRole, minutes.integer(r, u"JONGMOK_ID"_s));
        m_minutes->setItem(r, 0, name);
        m_minutes->setItem(r, 1, new QTableWidgetItem(QString::number(minutes.integer(r, u"MINUTES"_s))));
    }
    // Divisions are read only when none are loaded, because showCourt needs their titles and
    // formats.
    if (m_divisions.isEmpty())
        readDivisions(0);
    m_matches = m_day->matches();
    // The index is taken before clearing, so the same court can be chosen again once the box is
    // refilled.
    const int chosen = m_courtChoice->currentIndex();
    {
        // Blocks currentIndexChanged while the box is cleared and refilled, so showCourt runs
        // once, below, and not for every intermediate index.
        const QSignalBlocker block(m_courtChoice);
        m_courtChoice->clear();
        m_moveTo->clear();
        for (int r = 0; r < m_courts.rowCount(); ++r) {
            // The court box stores each court's ID for showCourt; the move box stores the row
            // index, which is the court index moveFocusedDivision works with.
            m_courtChoice->addItem(m_courts.text(r, u"COURT_NAME"_s), m_courts.integer(r, u"ID"_s));
            m_moveTo->addItem(m_courts.text(r, u"COURT_NAME"_s), r);
        }
        // Pulls an old index back into range; e.g. index 3 after the courts shrink to two becomes
        // 1.
        m_courtChoice->setCurrentIndex(std::clamp(chosen, 0, int(m_courts.rowCount()) - 1));
    }
    showCourt();
}

// Lists the chosen court's numbered matches in COURT_SEQ order, each with its division's title and
// round name.
void AdminDayPage::showCourt()
{
    const qint64 court = m_courtChoice->currentData().toLongLong();
    QHash<qint64, QString> titles;
    QSet<qint64> cutOff;
    for (int r = 0; r < m_divisions.rowCount(); ++r) {
        titles.insert(m_divisions.integer(r, u"ID"_s), m_divisions.text(r, u"TITLE"_s));
        // FORMAT 2 marks a division whose rounds roundOf names as cut-off rounds and not from a
        // bracket size.
        if (m_divisions.integer(r, u"FORMAT"_s) == 2)
            cutOff.insert(m_divisions.integer(r, u"ID"_s));
    }
    QList<int> rows;
    for (int r = 0; r < m_matches.rowCount(); ++r) {
        // A zero court, as when the box is empty, and matches with MATCH_NO 0 are both left out.
        if (court && m_matches.integer(r, u"COURT_ID"_s) == court && m_matches.integer(r, u"MATCH_NO"_s))
            rows << r;
    }
    // Sorts the row indexes by each match's position on the court, leaving m_matches in its own
    // order.
    std::sort(rows.begin(), rows.end(), [this](int a, int b) {
        return m_matches.integer(a, u"COURT_SEQ"_s) < m_matches.integer(b, u"COURT_SEQ"_s);
    });
    // Counts come from every match, so a division's round names are the same whichever court shows
    // it.
    const QHash<qint64, RoundCounts> counts = roundCountsOf(m_matches);
    RowSet shown({u"DIVISION_ID"_s, u"MATCH_NO"_s, u"EST_START"_s, u"TITLE"_s, u"ROUND_NAME"_s});
    for (int r : std::as_const(rows)) {
        const qint64 division = m_matches.integer(r, u"DIVISION_ID"_s);
        const QString round = roundOf(m_matches, r, counts.value(division), cutOff.contains(division));
        shown.appendRow({division, m_matches.integer(r, u"MATCH_NO"_s), m_matches.text(r, u"EST_START"_s),
                         titles.value(division), round});
    }
    m_courtGrid->setRows(shown);
}

void AdminDayPage::btnSaveScheduleSettingsClick()
{
    if (!m_day)
        return;
    QStringList bad;
    // An entry in bad, or no day at all, stops the handler before anything is saved, and focus
    // goes back to the days field.
    const QList<CourtDay> days = CompetitionDayPlan::days(m_days->toPlainText(), &bad);
    if (!bad.isEmpty() || days.isEmpty()) {
        Messages::error(
            this,
            u"경기일은 한 줄에 하루씩 \"2027-03-13 09:00 18:00\"처럼 날짜, 시작, 끝 시각을 적으세요."_s);
        m_days->setFocus();
        return;
    }
    guarded(this, [&] {
        QStringList names;
        // Blank lines are dropped and each name is trimmed, so "  1코트  " is saved as "1코트".
        for (const QString& line : m_courtNames->toPlainText().split(u'\n')) {
            if (!line.trimmed().isEmpty())
                names << line.trimmed();
        }
        m_day->saveCourts(names);
        m_day->saveSettings(m_days->toPlainText(), m_rest->value(), m_weighInEnd->text().trimmed());
        for (int r = 0; r < m_minutes->rowCount(); ++r) {
            bool ok = false;
            const int minutes = m_minutes->item(r, 1)->text().trimmed().toInt(&ok);
            // Minutes must be a whole number from 1 to 60; the first row outside that shows an
            // error and returns from the handler, so the rows after it are not saved and the form
            // is not reread, while the courts, settings and earlier rows have already been saved.
            if (!ok || minutes < 1 || minutes > 60) {
                Messages::error(this, u"%1의 경기 시간은 1에서 60 사이의 분으로 적으세요."_s.arg(
                                          m_minutes->item(r, 0)->text()));
                return;
            }
            m_day->setEventMinutes(m_minutes->item(r, 0)->data(Qt::UserRole).toLongLong(), minutes);
        }
        // Rereading refills the form and the court list from what m_day now holds.
        readSchedule();
    });
}

// Calls planAndSave with only the day and no pinned places, then rereads the divisions, keeping
// the focused one, and the schedule.
void AdminDayPage::btnPlanClick()
{
    if (!m_day)
        return;
    guarded(this, [&] {
        const auto cursor = waitCursor();
        CompetitionDayPlan::planAndSave(*m_day);
        readDivisions(focusedDivision());
        readSchedule();
    });
}

// Moves the focused match's division to court index toCourt (any negative value keeps its court)
// or by orderDelta along its own court. Every placed division's court and order are pinned, and
// the day is replanned with those places.
void AdminDayPage::moveFocusedDivision(int toCourt, int orderDelta)
{
    if (!m_day || m_courtGrid->focusedRow() < 0)
        return;
    // The division is taken from the court grid's focused row before anything is reread.
    const qint64 moved = m_courtGrid->integer(u"DIVISION_ID"_s);
    guarded(this, [&] {
        const auto cursor = waitCursor();
        readDivisions(focusedDivision());
        const QList<qint64> courtIds = courtIdsOf(m_courts);
        // Every planned division keeps its court and order but the one moved.
        QHash<qint64, QPair<int, int>> fixed;
        QMap<QPair<int, int>, qint64> onCourt;
        for (int r = 0; r < m_divisions.rowCount(); ++r) {
            // A division with COURT_ID 0 has no place yet, so it is not pinned.
            const qint64 court = m_divisions.integer(r, u"COURT_ID"_s);
            if (!court)
                continue;
            // A place is the court's index and its order doubled, which leaves odd keys free
            // between neighbours; e.g. orders 0, 1, 2 become keys 0, 2, 4.
            const QPair<int, int> place(int(courtIds.indexOf(court)),
                                        int(m_divisions.integer(r, u"COURT_ORDER"_s)) * 2);
            fixed.insert(m_divisions.integer(r, u"ID"_s), place);
        }
        // If the moved division itself has no court, nothing is replanned.
        if (!fixed.contains(moved))
            return;
        QPair<int, int>& place = fixed[moved];
        if (toCourt >= 0 && toCourt != place.first) {
            place.first = toCourt;
            place.second = 1 << 20; // the last on its new court
        } else {
            // Past the neighbour before or after it (orders are even, so an odd one
            // falls between).
            place.second += orderDelta * 3;
        }
        CompetitionDayPlan::planAndSave(*m_day, fixed);
        readSchedule();
        // Chooses the court the division now belongs to, which rebuilds the grid through showCourt
        // so that locate can focus the moved division's match.
        for (int r = 0; r < m_courts.rowCount(); ++r) {
            if (m_divisions.rowCount() &&
                m_courtChoice->itemData(r).toLongLong() == courtIds.value(place.first))
                m_courtChoice->setCurrentIndex(r);
        }
        m_courtGrid->locate(u"DIVISION_ID"_s, moved);
    });
}

void AdminDayPage::btnMoveCourtClick()
{
    // The move box's data is a court row index; if it is the division's own court, the else branch
    // adds 0 and the day is only replanned.
    moveFocusedDivision(m_moveTo->currentData().toInt(), 0);
}

void AdminDayPage::btnMoveUpClick()
{
    // −1 as the court keeps the division's court, and −1 as the delta moves it one place ahead.
    moveFocusedDivision(-1, -1);
}

void AdminDayPage::btnMoveDownClick()
{
    moveFocusedDivision(-1, 1);
}

// Rereads the schedule, then chooses each court in turn so showCourt fills the grid, and copies
// the grid's rows into one table per court; the last court stays chosen afterwards.
QString AdminDayPage::scheduleHtml()
{
    readSchedule();
    // Names and cell texts are HTML-escaped, so characters such as < or & print as text.
    QString html = u"<html><body style='font-family:NanumBarunGothic'><h2>%1 경기 일정</h2>"_s.arg(
        m_competitionName.toHtmlEscaped());
    for (int c = 0; c < m_courtChoice->count(); ++c) {
        m_courtChoice->setCurrentIndex(c);
        // Read after setCurrentIndex, so it holds court c's matches.
        const RowSet& rows = m_courtGrid->rows();
        html += u"<h3>%1</h3><table border='1' cellspacing='0' cellpadding='3' width='100%'>"_s.arg(
            m_courtChoice->itemText(c).toHtmlEscaped());
        html += u"<tr><th>경기번호</th><th>예정 시각</th><th>구분</th><th>라운드</th></tr>"_s;
        for (int r = 0; r < rows.rowCount(); ++r) {
            html += u"<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td></tr>"_s.arg(
                QString::number(rows.integer(r, u"MATCH_NO"_s)), rows.text(r, u"EST_START"_s).toHtmlEscaped(),
                rows.text(r, u"TITLE"_s).toHtmlEscaped(), rows.text(r, u"ROUND_NAME"_s).toHtmlEscaped());
        }
        html += u"</table>"_s;
    }
    return html + u"</body></html>"_s;
}

// Returns true only when the PDF was written; a failed write shows an error naming the path, and
// if guarded's body stops early saved stays false.
bool AdminDayPage::saveSchedulePdf(const QString& path)
{
    bool saved = false;
    guarded(this, [&] {
        const auto cursor = waitCursor();
        QTextDocument document;
        document.setHtml(scheduleHtml());
        saved = saveDocumentAsPdf(document, path, u"경기 일정"_s);
        if (!saved)
            Messages::error(this, u"일정표 파일을 쓸 수 없습니다: %1"_s.arg(path));
    });
    return saved;
}
