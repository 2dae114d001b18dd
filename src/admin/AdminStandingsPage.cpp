/*
 * Shows a competition day's standings: a division list with each division's state and medal
 * winners, the placings of the focused division, and three lists (medal tally, team ranking, award
 * roll). The visible list can be saved as PDF, CSV or Excel, or printed. refresh reads the day
 * through CompetitionDay, builds it with DayStandings::build, and display keeps the result in
 * m_standings, which every view and export then reads. table() is the single source for the lists:
 * the grids get rows from it via rowsOf, and the exports and printing go through html, csv or
 * saveXlsx. setCompetition must provide a day first; without one the page shows empty standings
 * and asks for a competition.
 */
#include "admin/AdminStandingsPage.h"

#include "admin/PageButton.h"
#include "admin/PointRulesDialog.h"
#include "services/AssociationSession.h"
#include "services/CompetitionAdministration.h"
#include "services/CompetitionDay.h"
#include "ui/BracketRows.h"
#include "ui/DataGrid.h"
#include "ui/HandlerGuard.h"
#include "ui/Messages.h"
#include "ui/PdfFile.h"
#include "ui/WaitCursor.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A named button put at the end of its row.
QPushButton* addButton(QBoxLayout* row, QWidget* parent, const char* name, const QString& text)
{
    QPushButton* b = pageButton(parent, name, text);
    row->addWidget(b);
    return b;
}

// Indexed by the List values Medals, Team and Awards. It supplies the tab titles, document titles
// and suggested file names.
const QStringList kListTitles{u"메달 집계"_s, u"종합 순위"_s, u"상장 명단"_s};

// The state in words, a running division with how far it has come: its matches
// decided (byes left out), or the cut-off round it is in.
QString stateText(const DayDivision& d)
{
    switch (d.state) {
    case DayDivision::NotDrawn:
        return u"추첨 전"_s;
    case DayDivision::NotPublished:
        return u"공개 전"_s;
    case DayDivision::Running:
        break;
    case DayDivision::Complete:
        return d.closed ? u"완료(마감)"_s : u"완료"_s;
    }
    // Divisions of format 2 report rounds reached in the standing against the size of roundUnits,
    // instead of counting matches.
    if (d.division.format == 2) {
        const int rounds = int(d.division.roundUnits.size());
        return u"진행 중 · %1/%2라운드"_s.arg(d.standing.rounds.size()).arg(rounds);
    }
    // Byes are left out of both counts. Example: 8 matches with 1 bye and 5 decided read 진행 중 ·
    // 5/7경기. A match counts as decided once it is no longer Waiting.
    int played = 0, decided = 0;
    for (const MatchOutcome& m : d.standing.progress.matches) {
        if (m.decision == MatchOutcome::Bye)
            continue;
        ++played;
        decided += m.decision != MatchOutcome::Waiting;
    }
    return u"진행 중 · %1/%2경기"_s.arg(decided).arg(played);
}

// A list as the grids show it: its columns C0, C1, ... (numbers as numbers).
RowSet rowsOf(const SheetTable& table)
{
    // Column names are C0, C1, ... with one per header entry, matching the field names columnsOf
    // gives the grid.
    QStringList columns;
    for (int c = 0; c < table.header.size(); ++c)
        columns << u"C%1"_s.arg(c);
    QList<QList<QVariant>> rows;
    for (const QStringList& cells : table.rows) {
        // Cells in number columns become integers via toLongLong, which gives 0 for text that does
        // not read as a number. Other cells stay text.
        QList<QVariant> row;
        for (int c = 0; c < cells.size(); ++c)
            row << (table.numberColumns.contains(c) ? QVariant(cells.at(c).toLongLong())
                                                    : QVariant(cells.at(c)));
        rows << row;
    }
    return RowSet(columns, rows);
}

QList<GridColumn> columnsOf(const SheetTable& table, const QList<int>& shares)
{
    // shares is indexed by column. Any column beyond the given shares gets a width share of 60.
    QList<GridColumn> columns;
    for (int c = 0; c < table.header.size(); ++c) {
        const QString field = u"C%1"_s.arg(c);
        columns << (table.numberColumns.contains(c) ? GridColumn::number(field, table.header.at(c))
                                                    : GridColumn::text(field, table.header.at(c)))
                       .widthShare(shares.value(c, 60));
    }
    return columns;
}

} // namespace

AdminStandingsPage::AdminStandingsPage(AssociationSession& session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    setObjectName(u"AdminStandingsPage"_s);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_state = new QLabel(this);
    m_state->setObjectName(u"lblStandingsState"_s);
    top->addWidget(m_state, 1);
    QPushButton* points = addButton(top, this, "btnPointRules", u"점수 기준"_s);
    points->setToolTip(u"종합 순위의 메달별 점수(종목별로 따로 정할 수 있음)와 점수가 같을 때의 순위"_s);
    QPushButton* refreshButton = addButton(top, this, "btnStandingsRefresh", u"새로고침"_s);
    layout->addLayout(top);

    auto* split = new QSplitter(Qt::Horizontal, this);
    auto* left = new QSplitter(Qt::Vertical, split);
    m_divisionGrid = new DataGrid(left);
    m_divisionGrid->setObjectName(u"gridStandingsDivisions"_s);
    m_divisionGrid->setColumns({
        GridColumn::hiddenField(u"ID"_s),
        GridColumn::text(u"TITLE"_s, u"구분"_s).widthShare(240),
        GridColumn::text(u"STATE_TEXT"_s, u"상태"_s).widthShare(110),
        GridColumn::text(u"GOLD"_s, u"금"_s).widthShare(60),
        GridColumn::text(u"SILVER"_s, u"은"_s).widthShare(60),
        GridColumn::text(u"BRONZE"_s, u"동"_s).widthShare(110),
    });
    m_placingGrid = new DataGrid(left);
    m_placingGrid->setObjectName(u"gridDivisionPlacings"_s);
    m_placingGrid->setColumns({
        GridColumn::number(u"PLACE"_s, u"순위"_s).widthShare(40),
        GridColumn::text(u"MEDAL"_s, u"메달"_s).widthShare(40).centred(),
        GridColumn::text(u"A_NAME"_s, u"선수(팀)"_s).widthShare(140),
        GridColumn::text(u"CENTER_NAME"_s, u"도장"_s).widthShare(160),
    });
    left->setStretchFactor(0, 3);
    left->setStretchFactor(1, 1);

    auto* right = new QWidget(split);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_lists = new QTabWidget(right);
    m_lists->setObjectName(u"standingsTabs"_s);
    m_medalGrid = new DataGrid(m_lists);
    m_medalGrid->setObjectName(u"gridMedals"_s);
    m_teamGrid = new DataGrid(m_lists);
    m_teamGrid->setObjectName(u"gridTeamRanking"_s);
    m_awardGrid = new DataGrid(m_lists);
    m_awardGrid->setObjectName(u"gridAwards"_s);
    m_lists->addTab(m_medalGrid, kListTitles.at(Medals));
    m_lists->addTab(m_teamGrid, kListTitles.at(Team));
    m_lists->addTab(m_awardGrid, kListTitles.at(Awards));
    rightLayout->addWidget(m_lists, 1);
    auto* files = new QHBoxLayout;
    files->addWidget(new QLabel(u"보이는 표를"_s, right));
    QPushButton* pdf = addButton(files, right, "btnStandingsPdf", u"PDF 저장"_s);
    QPushButton* csv = addButton(files, right, "btnStandingsCsv", u"CSV 저장"_s);
    QPushButton* xlsx = addButton(files, right, "btnStandingsXlsx", u"엑셀 저장"_s);
    QPushButton* printButton = addButton(files, right, "btnStandingsPrint", u"인쇄"_s);
    files->addStretch();
    rightLayout->addLayout(files);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setSizes({760, 480});
    layout->addWidget(split, 1);

    m_problemsTitle = new QLabel(u"결과에서 받아들이지 못한 것(확인하세요)"_s, this);
    m_problems = new QPlainTextEdit(this);
    m_problems->setObjectName(u"edStandingsProblems"_s);
    m_problems->setReadOnly(true);
    m_problems->setMaximumHeight(90);
    layout->addWidget(m_problemsTitle);
    layout->addWidget(m_problems);
    // The problems box stays hidden until display finds at least one problem.
    m_problemsTitle->hide();
    m_problems->hide();

    // The lists' columns, from their headers.
    const std::pair<DataGrid*, QList<int>> grids[] = {
        {m_medalGrid, {40, 160, 40, 40, 40, 40}},
        {m_teamGrid, {40, 160, 50, 40, 40, 40}},
        {m_awardGrid, {200, 40, 40, 90, 140}},
    };
    // The columns are made while m_standings is still empty, which works because table() sets each
    // header regardless of rows. grids[] is indexed by List, so its order must follow Medals,
    // Team, Awards.
    for (int list = Medals; list <= Awards; ++list)
        grids[list].first->setColumns(columnsOf(table(List(list)), grids[list].second));

    connect(m_divisionGrid, &DataGrid::focusedRowChanged, this, [this](int) { showPlacings(); });
    connect(points, &QPushButton::clicked, this, &AdminStandingsPage::btnPointRulesClick);
    connect(refreshButton, &QPushButton::clicked, this, &AdminStandingsPage::refresh);
    connect(pdf, &QPushButton::clicked, this, [this] { saveAs(u"pdf"_s); });
    connect(csv, &QPushButton::clicked, this, [this] { saveAs(u"csv"_s); });
    connect(xlsx, &QPushButton::clicked, this, [this] { saveAs(u"xlsx"_s); });
    // Prints the list on the visible tab, and only after the user accepts the print dialog.
    connect(printButton, &QPushButton::clicked, this, [this] {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            print(shownList(), printer);
    });
}

AdminStandingsPage::~AdminStandingsPage() = default;

// Id 0 drops the day. The standings are cleared either way. They are reloaded now only when the
// page is visible; otherwise the next non-spontaneous show reloads them.
void AdminStandingsPage::setCompetition(int id)
{
    m_competitionId = id;
    m_day = id ? std::make_unique<CompetitionDay>(m_session, id) : nullptr;
    m_standings = {};
    if (isVisible())
        refresh();
}

void AdminStandingsPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only shows caused by the application, such as switching to this page, reload the standings.
    // Spontaneous ones from the window system, such as restoring a minimised window, do not.
    if (!event->spontaneous())
        refresh();
}

void AdminStandingsPage::refresh()
{
    // Without a day, the page shows empty standings and asks for a competition.
    if (!m_day) {
        m_state->setText(u"대회를 고르세요."_s);
        display(DayStandings());
        return;
    }
    guarded(this, [&] {
        const auto cursor = waitCursor();
        // Looks up the competition name for titles and file names in the full competition list.
        // When the id is not found, the name already held is kept.
        const RowSet competitions = CompetitionAdministration(m_session).competitions();
        for (int r = 0; r < competitions.rowCount(); ++r) {
            if (competitions.integer(r, u"ID"_s) == m_competitionId)
                m_competitionName = competitions.text(r, u"C_NAME"_s);
        }
        display(DayStandings::build(DayStandings::read(*m_day, m_session)));
    });
}

QString AdminStandingsPage::divisionTitle(const DayDivision& d) const
{
    // d.row indexes m_standings.divisionList. The free function divisionTitle is called with ::
    // because this member's own name hides it.
    const RowSet& list = m_standings.divisionList;
    return ::divisionTitle(list.text(d.row, u"EVENT_NAME"_s), list.text(d.row, u"CATEGORY_NAME"_s),
                           list.text(d.row, u"WEIGHT_NAME"_s), list.text(d.row, u"W_DESC"_s));
}

// Collects the names of the division's placings with the given medal, in placing order, joined by
// ", ". This fills the gold, silver and bronze columns of the division grid.
QString AdminStandingsPage::placed(const DayDivision& d, Medal medal) const
{
    QStringList names;
    for (const Placing& p : d.standing.placings.placings) {
        if (p.medal != medal)
            continue;
        names << m_standings.entrants.value(p.entryId).name;
    }
    return names.join(u", "_s);
}

void AdminStandingsPage::display(const DayStandings& standings)
{
    m_standings = standings;
    // The focused division's id is remembered before setRows replaces the rows, so the same
    // division stays focused after a refresh. It is 0 when the grid is empty.
    const qint64 focus = m_divisionGrid->rowCount() ? m_divisionGrid->integer(u"ID"_s) : 0;
    QList<QList<QVariant>> rows;
    int complete = 0, running = 0;
    for (const DayDivision& d : m_standings.divisions) {
        // Each comparison adds 1 when true and 0 otherwise, counting complete and running
        // divisions for the state line.
        complete += d.state == DayDivision::Complete;
        running += d.state == DayDivision::Running;
        rows << QList<QVariant>{d.division.id,          divisionTitle(d),         stateText(d),
                                placed(d, Medal::Gold), placed(d, Medal::Silver), placed(d, Medal::Bronze)};
    }
    m_divisionGrid->setRows(
        RowSet({u"ID"_s, u"TITLE"_s, u"STATE_TEXT"_s, u"GOLD"_s, u"SILVER"_s, u"BRONZE"_s}, rows));
    if (focus)
        m_divisionGrid->locate(u"ID"_s, focus);
    showPlacings();
    m_medalGrid->setRows(rowsOf(table(Medals)));
    m_teamGrid->setRows(rowsOf(table(Team)));
    m_awardGrid->setRows(rowsOf(table(Awards)));
    // Without a day the state text is left as refresh set it.
    if (m_day && m_standings.divisions.isEmpty()) {
        m_state->setText(
            u"구분이 없습니다. 접수를 마감한 대회의 \"대진·계체\"에서 구분을 만들고 추첨하세요."_s);
    } else if (m_day) {
        m_state->setText(
            u"구분 %1개 · 완료 %2 · 진행 중 %3 · 메달 도장 %4곳"_s.arg(m_standings.divisions.size())
                .arg(complete)
                .arg(running)
                .arg(m_standings.medalTable.size()));
    }
    // The problems title and box are shown only when there is at least one line.
    const QStringList lines = problems();
    m_problems->setPlainText(lines.join(u'\n'));
    m_problemsTitle->setVisible(!lines.isEmpty());
    m_problems->setVisible(!lines.isEmpty());
}

void AdminStandingsPage::showPlacings()
{
    // Lists only the focused division's placings, as place, medal name, entrant name and centre.
    const qint64 id = m_divisionGrid->rowCount() ? m_divisionGrid->integer(u"ID"_s) : 0;
    QList<QList<QVariant>> rows;
    for (const DayDivision& d : m_standings.divisions) {
        if (d.division.id != id)
            continue;
        for (const Placing& p : d.standing.placings.placings) {
            const DayEntrant entrant = m_standings.entrants.value(p.entryId);
            rows << QList<QVariant>{p.place, Placings::medalName(p.medal), entrant.name, entrant.center};
        }
    }
    m_placingGrid->setRows(RowSet({u"PLACE"_s, u"MEDAL"_s, u"A_NAME"_s, u"CENTER_NAME"_s}, rows));
}

// Lists every division's placing problems, one line each, prefixed with the division's title.
QStringList AdminStandingsPage::problems() const
{
    QStringList lines;
    for (const DayDivision& d : m_standings.divisions) {
        for (const PlacingProblem& p : d.standing.problems) {
            QString text = Placings::problemText(p);
            // A score sheet's problem names the athlete rather than the entry's number.
            if (p.round == 0 && m_standings.entrants.contains(p.entryId)) {
                const DayEntrant entrant = m_standings.entrants.value(p.entryId);
                text.replace(u"참가 %1: "_s.arg(p.entryId), u"%1(%2): "_s.arg(entrant.name, entrant.center));
            }
            lines << u"%1 — %2"_s.arg(divisionTitle(d), text);
        }
    }
    return lines;
}

// Builds one list as a title, a header, rows of text and the indices of its numeric columns. The
// grids, HTML, CSV and Excel output all come from this.
SheetTable AdminStandingsPage::table(List list) const
{
    SheetTable t;
    t.title = kListTitles.at(list);
    switch (list) {
    case Medals:
        t.header = QStringList{u"순위"_s, u"도장"_s, u"금"_s, u"은"_s, u"동"_s, u"합계"_s};
        t.numberColumns = {0, 2, 3, 4, 5};
        for (const CenterMedals& c : m_standings.medalTable) {
            // The tally's last column is gold + silver + bronze; for example, 2, 1 and 3 give 6.
            t.rows << QStringList{QString::number(c.place),  c.name,
                                  QString::number(c.gold),   QString::number(c.silver),
                                  QString::number(c.bronze), QString::number(c.gold + c.silver + c.bronze)};
        }
        break;
    case Team:
        t.header = QStringList{u"순위"_s, u"도장"_s, u"점수"_s, u"금"_s, u"은"_s, u"동"_s};
        t.numberColumns = {0, 2, 3, 4, 5};
        for (const CenterMedals& c : m_standings.teamRanking) {
            t.rows << QStringList{QString::number(c.place),  c.name,
                                  QString::number(c.points), QString::number(c.gold),
                                  QString::number(c.silver), QString::number(c.bronze)};
        }
        break;
    case Awards:
        t.header = QStringList{u"구분"_s, u"순위"_s, u"메달"_s, u"선수(팀)"_s, u"도장"_s};
        t.numberColumns = {1};
        for (const DayDivision& d : m_standings.divisions) {
            // Only complete divisions, and within them only placings with a medal, reach the award
            // roll.
            if (d.state != DayDivision::Complete)
                continue;
            const QString title = divisionTitle(d);
            for (const Placing& p : d.standing.placings.placings) {
                if (p.medal == Medal::None)
                    continue;
                const DayEntrant entrant = m_standings.entrants.value(p.entryId);
                t.rows << QStringList{title, QString::number(p.place), Placings::medalName(p.medal),
                                      entrant.name, entrant.center};
            }
        }
        break;
    }
    return t;
}

// Renders one list as an HTML page for PDF and printing. The heading is the competition name and
// list title, and the table's numeric columns are right-aligned. Every piece of text is
// HTML-escaped.
QString AdminStandingsPage::html(List list) const
{
    const SheetTable t = table(list);
    QString html = u"<html><body style='font-family:NanumBarunGothic'>"_s;
    html += u"<h2>%1 %2</h2>"_s.arg(m_competitionName.toHtmlEscaped(), t.title.toHtmlEscaped());
    // The team ranking also states its point scheme: the default medal points first, then each
    // event kind that has its own points.
    if (list == Team) {
        QStringList kinds{u"기본 금 %1 · 은 %2 · 동 %3"_s.arg(m_standings.points.points.gold)
                              .arg(m_standings.points.points.silver)
                              .arg(m_standings.points.points.bronze)};
        for (auto it = m_standings.points.byEventKind.cbegin(); it != m_standings.points.byEventKind.cend();
             ++it) {
            kinds << u"%1 금 %2 · 은 %3 · 동 %4"_s.arg(m_standings.kindNames.value(it.key()))
                         .arg(it->gold)
                         .arg(it->silver)
                         .arg(it->bronze);
        }
        html += u"<p>점수: %1</p>"_s.arg(kinds.join(u", "_s).toHtmlEscaped());
    }
    html += u"<table border='1' cellspacing='0' cellpadding='4' width='100%'><tr>"_s;
    for (const QString& h : t.header)
        html += u"<th>%1</th>"_s.arg(h.toHtmlEscaped());
    html += u"</tr>"_s;
    for (const QStringList& row : t.rows) {
        html += u"<tr>"_s;
        for (int c = 0; c < row.size(); ++c) {
            html += (t.numberColumns.contains(c) ? u"<td align='right'>%1</td>"_s : u"<td>%1</td>"_s)
                        .arg(row.at(c).toHtmlEscaped());
        }
        html += u"</tr>"_s;
    }
    html += u"</table></body></html>"_s;
    return html;
}

AdminStandingsPage::List AdminStandingsPage::shownList() const
{
    // clamp maps -1 (no current tab) to Medals and keeps any other index within the three lists.
    return List(std::clamp(m_lists->currentIndex(), int(Medals), int(Awards)));
}

// kind picks the file filter and the suggested name. Any kind other than pdf or csv is saved as
// Excel.
void AdminStandingsPage::saveAs(const QString& kind)
{
    const List list = shownList();
    const QString filter = kind == u"pdf"_s   ? u"PDF 파일 (*.pdf)"_s
                           : kind == u"csv"_s ? u"CSV 파일 (*.csv)"_s
                                              : u"엑셀 파일 (*.xlsx)"_s;
    // trimmed drops the leading space left when the competition name is empty.
    const QString path = QFileDialog::getSaveFileName(
        this, u"%1 저장"_s.arg(kListTitles.at(list)),
        u"%1 %2.%3"_s.arg(m_competitionName, kListTitles.at(list), kind).trimmed(), filter);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    if (kind == u"pdf"_s)
        savePdf(list, path);
    else if (kind == u"csv"_s)
        saveCsv(list, path);
    else
        saveXlsx(list, path);
}

bool AdminStandingsPage::savePdf(List list, const QString& path)
{
    const auto cursor = waitCursor();
    QTextDocument document;
    document.setHtml(html(list));
    const bool saved = saveDocumentAsPdf(document, path, kListTitles.at(list));
    if (!saved)
        Messages::error(this, u"%1 파일을 쓸 수 없습니다: %2"_s.arg(kListTitles.at(list), path));
    return saved;
}

bool AdminStandingsPage::saveCsv(List list, const QString& path)
{
    const QByteArray data = table(list).csv();
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit. If open or
    // write fails, or the write is short, commit is skipped and an existing file stays as it was.
    const bool saved = file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
    if (!saved)
        Messages::error(this, u"%1 파일을 쓸 수 없습니다: %2"_s.arg(kListTitles.at(list), path));
    return saved;
}

bool AdminStandingsPage::saveXlsx(List list, const QString& path)
{
    const auto cursor = waitCursor();
    const bool saved = table(list).saveXlsx(path);
    if (!saved)
        Messages::error(this, u"%1 파일을 쓸 수 없습니다: %2"_s.arg(kListTitles.at(list), path));
    return saved;
}

// Renders the same HTML as the PDF export onto the chosen device.
void AdminStandingsPage::print(List list, QPagedPaintDevice& device)
{
    const auto cursor = waitCursor();
    QTextDocument document;
    document.setHtml(html(list));
    document.print(&device);
}

// The dialog starts from the current point rules, event kinds and their names. On acceptance the
// rules are saved as text together with the medals-break-ties flag, and the page reloads so the
// team ranking uses them.
void AdminStandingsPage::btnPointRulesClick()
{
    if (!m_day)
        return;
    PointRulesDialog dialog(m_standings.points, m_standings.eventKinds, m_standings.kindNames, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TeamPointRules rules = dialog.rules();
    guarded(this, [&] {
        m_day->savePointRules(DayStandings::pointRulesText(rules), rules.medalsBreakTies);
        refresh();
    });
}
