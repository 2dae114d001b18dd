/*
 * The main window where a center manages its competition entries. The constructor builds the
 * status bar panels, the hint texts, the shortcuts and the column definitions of the entry grid
 * and the team member grid, then connects buttons and grid signals to the slots. The program's own
 * show fills the panels and the notice page from the session and the active competition record.
 * Each switch to the entry page loads the grid lookups and reads the entry list. readEntryList is
 * the shared refresh: it recomputes duplicate rows, refills the grid, then updates the unpaid
 * total and the edit and delete buttons. Focus changes in the entry grid go to the member
 * controller and the member hint, and a timer advances the picture slider.
 */
#include "entries/EntryWindow.h"

#include "centers/PasswordChangeDialog.h"
#include "core/Clock.h"
#include "core/Deadline.h"
#include "core/ResidentNumber.h"
#include "draw/CenterDrawDialog.h"
#include "entries/EarlierAthletePicker.h"
#include "entries/MemberListController.h"
#include "entries/SliderPictures.h"
#include "help/HelpWindow.h"
#include "services/CodeTexts.h"
#include "services/CompetitionData.h"
#include "services/EntryActions.h"
#include "ui/EnterKeyNavigation.h"
#include "ui/HandlerGuard.h"
#include "ui/Icons.h"
#include "ui_EntryWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// Tab index of the entry page. currentPageChanged loads data only when this tab becomes current,
// and prepareOnFirstShow opens on tab 0, the notice page.
constexpr int kEntryPage = 1;

// Turns a 0xRRGGBB value into a colour, so 0xFFFF00 is yellow and 0xFF0000 is red.
QColor rgb(QRgb value)
{
    return QColor::fromRgb(value);
}

// A colour rule by the value of one field of the row.
ColourRule byValue(const QString& field, QHash<qint64, CellStyle> styles)
{
    // The map is moved into the lambda, which reads the row's integer in the field and looks it
    // up. With the PUMDAN colours, value 1 gives green with black text, while a value such as 3
    // has no entry and gets no style.
    return [field, styles = std::move(styles)](const RowSet& rows, int row) -> std::optional<CellStyle> {
        const auto it = styles.constFind(rows.integer(row, field));
        if (it == styles.constEnd())
            return std::nullopt;
        return *it;
    };
}

} // namespace

// Shared by the disabled delete button's tooltip in showEntryButtons and by the message in
// btnAthleteDelClick, so both give the same reason.
QString EntryWindow::paidEntryStays()
{
    // The server says the same.
    return u"납부가 확인된 참가신청은 삭제할 수 없습니다. 취소하려면 협회에 문의하세요."_s;
}

EntryWindow::EntryWindow(CompetitionData& competitionData, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::EntryWindow>()), m_data(competitionData),
      m_session(competitionData.session()), m_actions(std::make_unique<EntryActions>(competitionData)),
      m_pictureTimer(new QTimer(this))
{
    // Must run first: every step below uses widgets that setupUi creates.
    ui->setupUi(this);

    // Status bar: a wide empty panel, three medium ones, a narrow empty one.
    const int widths[] = {0, 220, 180, 120, 60};
    // m_panels and widths both hold five entries. Panel 0 has width 0, so it gets no minimum and
    // stretch 1 and takes the spare width; the others get stretch 0.
    for (size_t i = 0; i < m_panels.size(); ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(u"StatusPanel%1"_s.arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        if (widths[i] > 0)
            panel->setMinimumWidth(widths[i]);
        ui->statusbar->addWidget(panel, i == 0 ? 1 : 0);
        m_panels[i] = panel;
    }
    ui->statusbar->setSizeGripEnabled(false);

    QFont heading = ui->lblAssociation->font();
    heading.setPointSize(20);
    heading.setBold(true);
    ui->lblAssociation->setFont(heading);

    ui->lblHelpHint->setText(
        u"상단의 도움말 버튼을 클릭\n하시면 선수등록과 관련한\n자세한 사용방법을 볼 수\n"
        "있습니다. 사용방법을 미리\n숙지하시고 등록하세요.\n\n추가적인 설명이나 구동상의\n"
        "오류는 퀠보소프트 고객지원\n(02-6953-2100)으로 문의하세요."_s);
    ui->lblMemberAddHint->setText(
        u"단체전 선수를 추가하려면 아래 추가버튼을\n클릭하거나 단체전선수리스트 창에서 아래\n"
        "화살표 키를 누르세요.  "_s);
    ui->lblEarlierMemberHint->setText(
        u"이전대회 출전선수에서 선택하려면\n아래 선택추가 버튼을 클릭하세요."_s);

    // Called after setupUi because the size uses minimumSizeHint, which depends on the built
    // layout.
    placeOnScreen();
    defineShortcuts();
    nameForReaders();

    ui->pictureSlider->setImages(sliderPictures());
    defineEntryColumns();
    defineMemberColumns();
    ui->PanelTeam->setEnabled(false);
    // Before the entry list's focus is followed: the member list goes with it.
    m_members = new MemberListController(
        competitionData, *m_actions,
        {ui->gridAthlete, ui->gridTeam, ui->PanelTeam, ui->GroupTeamControl, ui->lblMembersFixed},
        [this](int focusId) { readEntryList(u"ID"_s, focusId); }, this);

    connect(ui->pages, &QTabWidget::currentChanged, this, &EntryWindow::currentPageChanged);
    connect(ui->btnRefresh, &QPushButton::clicked, this, &EntryWindow::btnRefreshClick);
    connect(ui->btnAthleteAdd, &QPushButton::clicked, this, &EntryWindow::btnAthleteAddClick);
    connect(ui->btnAthleteEdit, &QPushButton::clicked, this, &EntryWindow::btnAthleteEditClick);
    connect(ui->gridAthlete, &DataGrid::rowDoubleClicked, this, &EntryWindow::btnAthleteEditClick);
    connect(ui->btnAthleteDel, &QPushButton::clicked, this, &EntryWindow::btnAthleteDelClick);
    connect(ui->btnAddSelect, &QPushButton::clicked, this, &EntryWindow::btnAddSelectClick);
    connect(ui->btnPrint, &QPushButton::clicked, this, &EntryWindow::btnPrintClick);
    connect(ui->edtFilter, &QLineEdit::textChanged, this, &EntryWindow::filterTextChanged);
    connect(ui->chkShowResidentNumbers, &QCheckBox::toggled, this, &EntryWindow::chkShowResidentNumbersClick);
    connect(ui->btnChangePassword, &QPushButton::clicked, this, &EntryWindow::btnChangePasswordClick);
    connect(ui->btnHelp, &QPushButton::clicked, this, &EntryWindow::btnHelpClick);
    connect(ui->btnDraw, &QPushButton::clicked, this, &EntryWindow::btnDrawClick);
    // Edit and delete act on the focused entry: with none there is nothing to press,
    // and a paid entry is the association's to cancel (the server refuses it too).
    m_deleteTip = ui->btnAthleteDel->toolTip();
    // Connected before focusedEntryChanged, so on a focus change the buttons are updated before
    // the member area follows.
    connect(ui->gridAthlete, &DataGrid::focusedRowChanged, this, &EntryWindow::showEntryButtons);
    // Run once now so edit and delete start in the state the current focus allows, before any
    // focus signal arrives.
    showEntryButtons();
    connect(ui->gridAthlete, &DataGrid::focusedRowChanged, this, &EntryWindow::focusedEntryChanged);
    connect(m_pictureTimer, &QTimer::timeout, this, &EntryWindow::showNextPicture);
    // Member area
    connect(ui->btnTeamAthAdd, &QPushButton::clicked, this, &EntryWindow::btnTeamAthAddClick);
    connect(ui->btnDelTeam, &QPushButton::clicked, this, &EntryWindow::btnDelTeamClick);
    connect(ui->btnAddTeamSelect, &QPushButton::clicked, this, &EntryWindow::btnAddTeamSelectClick);
    // The hint follows both a move to another member row and any edit in the member model, for
    // example a resident number as it is typed.
    connect(ui->gridTeam, &EditGrid::currentRowChanged, this, &EntryWindow::showMemberHint);
    connect(ui->gridTeam->model(), &QAbstractItemModel::dataChanged, this, &EntryWindow::showMemberHint);

    // Each picture stays for three seconds before showNextPicture advances the slider.
    m_pictureTimer->setInterval(3000);
    m_pictureTimer->start();
}

EntryWindow::~EntryWindow() = default;

void EntryWindow::placeOnScreen()
{
    // The designed size where the screen has room for it, the screen's free area
    // where it has not; centred either way.
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    // With no screen at all, the window keeps its designed size and position.
    if (!where)
        return;
    const QRect free = where->availableGeometry();
    // Example: a free area of 1366x728 bounds 1280x800 to 1280x728. That is then grown only up to
    // the minimum size hint, itself capped at the free area, so the window never exceeds the
    // screen.
    const QSize size =
        QSize(1280, 800).boundedTo(free.size()).expandedTo(minimumSizeHint().boundedTo(free.size()));
    resize(size);
    move(free.center() - QPoint(size.width() / 2, size.height() / 2));
}

// pressFocusedButton returns true when it handled the key; otherwise the key goes to the normal
// handling.
void EntryWindow::keyPressEvent(QKeyEvent* event)
{
    // A focused button takes Enter here as in the dialogs.
    if (pressFocusedButton(this, *event))
        return;
    QMainWindow::keyPressEvent(event);
}

void EntryWindow::defineShortcuts()
{
    struct Key
    {
        QPushButton* button;
        QKeySequence keys;
        QString tip;
    };
    // Keys the entry list and the filter box leave alone; the member list keeps its
    // own (Delete, Insert and the rest while a member is typed), so the shortcuts
    // rest while the focus is in the member area. A shortcut belongs to its button:
    // it acts only while the button is shown and enabled.
    const Key keys[] = {
        {ui->btnAthleteAdd, QKeySequence(Qt::Key_Insert), u"선수를 한 명 추가합니다. (단축키: Insert)"_s},
        {ui->btnAthleteEdit, QKeySequence(Qt::Key_F2),
         u"선택한 선수의 등록 내용을 수정합니다. (단축키: F2)"_s},
        {ui->btnAthleteDel, QKeySequence(Qt::Key_Delete),
         u"선택한 선수의 등록을 삭제합니다. (단축키: Delete)"_s},
        {ui->btnAddSelect, QKeySequence(Qt::ALT | Qt::Key_Insert),
         u"이전대회 출전선수를 골라 한꺼번에 추가합니다. (단축키: Alt+Insert)"_s},
        {ui->btnPrint, QKeySequence(Qt::CTRL | Qt::Key_P),
         u"참가신청서를 인쇄하거나 PDF, CSV 파일로 저장합니다. (단축키: Ctrl+P)"_s},
    };
    QList<QShortcut*> shortcuts;
    for (const Key& key : keys) {
        key.button->setToolTip(key.tip);
        // Parented to its button, so the shortcut is deleted with it and follows the button's
        // visibility and enabled state.
        auto* shortcut = new QShortcut(key.keys, key.button);
        shortcut->setContext(Qt::WindowShortcut);
        QPushButton* button = key.button;
        // Going through click() runs the same slot as a mouse press, and click() does nothing on a
        // disabled button.
        connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
        shortcuts << shortcut;
    }
    // The list is captured by value. When focus leaves the application, now is null, so inMembers
    // is false and all five shortcuts are enabled again.
    connect(qApp, &QApplication::focusChanged, this, [this, shortcuts](QWidget*, QWidget* now) {
        const bool inMembers = now && ui->PanelTeam->isAncestorOf(now);
        for (QShortcut* shortcut : shortcuts)
            shortcut->setEnabled(!inMembers);
    });
}

void EntryWindow::nameForReaders()
{
    // Names used by screen readers for the two grids.
    ui->gridAthlete->view()->setAccessibleName(u"선수 등록 목록"_s);
    ui->gridTeam->view()->setAccessibleName(u"단체전 선수리스트"_s);
}

void EntryWindow::defineEntryColumns()
{
    const CellStyle blackBoldOnYellow{rgb(0xFFFF00), rgb(0x000000), true};
    const ColourRule teamEvent = [blackBoldOnYellow](const RowSet& rows,
                                                     int row) -> std::optional<CellStyle> {
        // A SINGLE_GROUP above 1 marks a pair or team event, the same test SaveEditedEntry uses to
        // count members. Single events keep the default style.
        if (rows.integer(row, u"SINGLE_GROUP"_s) > 1)
            return blackBoldOnYellow;
        return std::nullopt;
    };
    // The same athlete twice in one event and category: the name in red on pink.
    const ColourRule duplicateEntry = [this](const RowSet&, int row) -> std::optional<CellStyle> {
        // Captures this, so the rule reads the m_duplicateRows set at paint time. readEntryList
        // replaces that set before it sets the rows, so the indices match the rows shown.
        if (m_duplicateRows.contains(row))
            return CellStyle{rgb(0xFFD0D0), rgb(0xC00000), true};
        return std::nullopt;
    };
    const QHash<qint64, CellStyle> joColours = {{1, {rgb(0x0000FF), rgb(0xFFFFFF), false}},
                                                {2, {rgb(0xFF0000), rgb(0xFFFFFF), false}}};
    const QHash<qint64, CellStyle> pumdanColours = {{1, {rgb(0x00FF00), rgb(0x000000), false}},
                                                    {2, {rgb(0x00FFFF), rgb(0x000000), false}}};

    // The hidden columns carry the values the slots read from the focused row, such as
    // SINGLE_GROUP, SEX_KIND, SCHOOL_KIND and A_GUID. The lookup columns show names from the
    // tables that currentPageChanged loads.
    ui->gridAthlete->setColumns({
        GridColumn::hiddenField(u"ID"_s),
        GridColumn::fixedTexts(u"JONGMOK"_s, QString(), CodeTexts::jongmok()).hidden(),
        GridColumn::lookup(u"JONGMOK_ID"_s, u"종목"_s, u"JONGMOK_MIX_LOOKUP"_s, u"ID"_s, u"JONGMOK_NAME"_s)
            .coloured(teamEvent)
            .widthShare(160),
        GridColumn::fixedTexts(u"SINGLE_GROUP"_s, QString(), CodeTexts::singleGroup()).hidden(),
        GridColumn::fixedTexts(u"PUMDAN"_s, u"품단"_s, CodeTexts::pumdan())
            .offered()
            .coloured(byValue(u"PUMDAN"_s, pumdanColours)),
        GridColumn::fixedTexts(u"JO_KIND"_s, u"조별"_s, CodeTexts::joKind())
            .offered()
            .centred()
            .coloured(byValue(u"JO_KIND"_s, joColours)),
        GridColumn::fixedTexts(u"SEX_KIND"_s, u"성별"_s, CodeTexts::sexKind()).offered(),
        GridColumn::lookup(u"CATEGORY_ID"_s, u"학년부명"_s, u"CATEGORY_MIX_LOOKUP"_s, u"ID"_s, u"K_NAME"_s)
            .widthShare(140),
        GridColumn::text(u"K_NAME"_s, u"부명"_s).offered(),
        GridColumn::lookup(u"A_WEIGHT"_s, u"체급명"_s, u"ATHLETE_WEIGHT_LOOKUP2"_s, u"ID"_s, u"W_NAME"_s),
        GridColumn::number(u"A_IDX"_s, u"번호"_s).hidden(),
        GridColumn::text(u"A_NAME"_s, u"성명"_s).coloured(duplicateEntry),
        GridColumn::text(u"A_JUMIN"_s, u"주민번호"_s).residentNumbers(m_session.showResidentNumbers),
        GridColumn::number(u"A_YEAR"_s, u"학년"_s).widthShare(50),
        GridColumn::text(u"REG_DATE"_s, u"등록일자"_s).centred(),
        GridColumn::icon(u"A_PAYED"_s, u"납부"_s, {{0, Icons::cross()}, {1, Icons::tick()}},
                         {{0, u"미납"_s}, {1, u"완납"_s}})
            .widthShare(50),
        GridColumn::hiddenField(u"COMPET_ID"_s),
        GridColumn::hiddenField(u"A_GUID"_s),
        GridColumn::hiddenField(u"SCHOOL_ID"_s),
        GridColumn::hiddenField(u"DIRECTOR_ID"_s),
        GridColumn::hiddenField(u"SCHOOL_KIND"_s),
        GridColumn::number(u"ATHLETE_CNT"_s, u"인원"_s).centred().widthShare(50),
        GridColumn::amount(u"ATT_PRICE"_s, u"참가비"_s).widthShare(80),
        GridColumn::amount(u"EXTRA_DUE"_s, u"추가 납부"_s).offered(),
        GridColumn::number(u"C_METHODE"_s, u"C_METHODE"_s).offered(),
        GridColumn::number(u"PRICE_ORG"_s, u"PRICE_ORG"_s).offered(),
    });
    // The footer totals the fees and athlete counts. showUnpaid computes its own total separately
    // from A_PAYED and EXTRA_DUE.
    ui->gridAthlete->setFooterSums({u"ATT_PRICE"_s, u"ATHLETE_CNT"_s});
}

void EntryWindow::defineMemberColumns()
{
    const CellStyle blackOnYellow{rgb(0xFFFF00), rgb(0x000000), false};
    ui->gridTeam->setColumns({
        EditColumn::hiddenField(u"ID"_s),
        EditColumn::readOnly(GridColumn::number(u"ATHLETE_ID"_s, u"NO"_s)
                                 .centred()
                                 .widthShare(40)
                                 .coloured([blackOnYellow](const RowSet&, int) -> std::optional<CellStyle> {
                                     // Every NO cell is yellow, whatever the row.
                                     return blackOnYellow;
                                 })),
        EditColumn::text(u"A_NAME"_s, u"성명"_s).korean(),
        EditColumn::digits(u"A_JUMIN"_s, u"주민번호"_s, 13)
            .residentNumbers(m_session.showResidentNumbers)
            .widthShare(130),
        EditColumn::spin(u"A_YEAR"_s, u"학년"_s, 0, 6).widthShare(50),
        EditColumn::hiddenField(u"ATHLETE_GUID"_s),
        EditColumn::hiddenField(u"COMPET_ID"_s),
    });
    // Lets the member grid take new rows, which btnTeamAthAddClick relies on through appendRow.
    ui->gridTeam->setAppendAllowed(true);
}

void EntryWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for example when the window is
    // restored. Only a show made by the program refills the window.
    if (!event->spontaneous())
        prepareOnFirstShow();
}

void EntryWindow::prepareOnFirstShow()
{
    // The brackets hold the center's name; "로컬모드" only on the embedded engine,
    // the server's address otherwise.
    m_panels[1]->setText(u"로그인: "_s + m_session.directorName + u"("_s + m_session.centerName + u")"_s);
    m_panels[2]->setText(u"현재버전: "_s + m_session.programVersion);
    m_panels[3]->setText(m_session.serverAddress.isEmpty() ? u"로컬모드"_s
                                                           : u"서버: "_s + m_session.serverAddress);
    ui->pages->setCurrentIndex(0);
    ui->lblAssociation->setText(m_session.associationName + u" 선수등록"_s);
    setWindowTitle(u"Quelvo["_s + m_session.associationName + u"]"_s);
    // The steps above use only the session. Everything that reads the competition from the
    // database runs inside guarded.
    guarded(this, [&] {
        // Stored in the session: currentPageChanged, readEntryList and the dialogs read the active
        // competition from there.
        m_session.activeCompetitionId = m_data.activeCompetition();
        const RowSet competition = m_data.competitionRecord(m_session.activeCompetitionId);
        ui->lblBankInfo->setText(competition.text(u"BANK_INFO"_s));
        m_competitionName = competition.text(u"C_NAME"_s);
        // Expects yyyy-MM-dd. Any other format gives an invalid date, which then reaches the
        // resident number hints and the entry dialogs as it is.
        m_competitionDate = QDate::fromString(competition.text(u"S_DATE"_s), u"yyyy-MM-dd"_s);
        showDeadline(competition.text(u"REG_SDATE"_s), competition.text(u"REG_EDATE"_s));
        ui->memoNotice->setPlainText(competition.text(u"NOTICE_MSG"_s));
        // An IS_ACTIVE of 2 or more counts as accepting entries. Below that, the whole tab widget
        // is disabled, so the entry page cannot be reached.
        const bool open = competition.integer(u"IS_ACTIVE"_s) >= 2;
        if (!open)
            ui->memoNotice->setPlainText(u"지금은 접수중인 대회가 없습니다."_s);
        ui->pages->setEnabled(open);
        // Once the entries are closed, the association's published draw.
        ui->btnDraw->setVisible(!open && m_session.activeCompetitionId != 0);
    });
}

void EntryWindow::currentPageChanged(int index)
{
    if (index != kEntryPage)
        return;
    guarded(this, [&] {
        // The lookups are reloaded on every visit to the page, so names changed meanwhile are
        // shown. They are set before readEntryList so the lookup columns can resolve the new rows.
        ui->gridAthlete->setLookup(u"ATHLETE_WEIGHT_LOOKUP2"_s, m_data.weightClassLookup());
        ui->gridAthlete->setLookup(u"JONGMOK_MIX_LOOKUP"_s, m_data.eventNames(m_session.activeCompetitionId));
        ui->gridAthlete->setLookup(u"CATEGORY_MIX_LOOKUP"_s,
                                   m_data.categoryNames(m_session.activeCompetitionId));
        readEntryList();
    });
}

void EntryWindow::showAllEntries()
{
    // New entries are shown and focused whatever the filter held.
    m_focusBeforeFilter = {};
    // clear() emits textChanged with empty text only when the box held text; filterTextChanged
    // then removes the row filter.
    ui->edtFilter->clear();
}

void EntryWindow::readEntryList(const QString& field, const QVariant& value)
{
    const RowSet rows = m_data.entriesOfCenter(m_session.activeCompetitionId, m_session.centerId);
    // Computed before setRows, so the duplicate colour rule sees indices that match the rows being
    // painted.
    m_duplicateRows = duplicateEntries(rows);
    ui->gridAthlete->setRows(rows, field, value);
    // Both calls read the grid's new rows, so they must follow setRows.
    showUnpaid();
    showEntryButtons();
}

void EntryWindow::showEntryButtons()
{
    const int row = ui->gridAthlete->focusedRow();
    // Paid means an A_PAYED of exactly 1. With no focused row, edit and delete are both disabled.
    // A focused unpaid row enables both and restores the button's own tooltip.
    const bool paid = row >= 0 && ui->gridAthlete->rows().integer(row, u"A_PAYED"_s) == 1;
    ui->btnAthleteEdit->setEnabled(row >= 0);
    ui->btnAthleteDel->setEnabled(row >= 0 && !paid);
    ui->btnAthleteDel->setToolTip(paid ? paidEntryStays() : m_deleteTip);
}

void EntryWindow::showUnpaid()
{
    // Over the entries listed (the filter applies), as the footer's sums: the unpaid
    // entries' fees and what paid entries still owe since their discount ended.
    const DataGrid* grid = ui->gridAthlete;
    double unpaid = 0, owed = 0;
    for (int r = 0; r < grid->rows().rowCount(); ++r) {
        // A negative view row means the filter hides the row, so it does not count.
        if (grid->model()->viewRow(r) < 0)
            continue;
        if (grid->rows().integer(r, u"A_PAYED"_s) != 1)
            unpaid += grid->rows().number(r, u"ATT_PRICE"_s);
        // EXTRA_DUE is added for every listed row. Example: an unpaid row with a 30000 fee plus a
        // paid row owing 5000 gives a total of 35000, with 5000 noted as extra payment.
        owed += grid->rows().number(r, u"EXTRA_DUE"_s);
    }
    QString text = u"미납 참가비 %1원"_s.arg(formatAmount(unpaid + owed));
    if (owed > 0)
        text += u" (추가 납부 %1원 포함)"_s.arg(formatAmount(owed));
    ui->lblUnpaid->setText(text);
}

void EntryWindow::showMemberHint()
{
    // Against the team entry's category: its sex and division.
    const EditGrid* members = ui->gridTeam;
    const int row = members->currentRow();
    const ResidentNumberHint hint =
        row < 0 ? ResidentNumberHint{}
                : residentNumberHint(members->text(row, u"A_JUMIN"_s), m_competitionDate,
                                     int(ui->gridAthlete->integer(u"SEX_KIND"_s)),
                                     int(ui->gridAthlete->integer(u"SCHOOL_KIND"_s)));
    ui->lblMemberHint->setText(hint.text);
    // A fitting number is shown in dark grey, one that does not fit in red.
    ui->lblMemberHint->setStyleSheet(hint.fits ? u"color: #404040;"_s : u"color: #C00000;"_s);
}

void EntryWindow::showDeadline(const QString& start, const QString& end)
{
    const RegistrationDeadline deadline = registrationDeadline(start, end, Clock::now().date());
    // A deadline that is not urgent gets an empty style sheet, which clears any earlier red bold.
    const QString style = deadline.urgent ? u"color: #FF0000; font-weight: bold;"_s : QString();
    // On the notice page and beside the unpaid total on the entry page; the status
    // bar's panels keep their own contents.
    for (QLabel* label : {ui->lblDeadline, ui->lblDeadlineEntry}) {
        label->setText(deadline.text);
        label->setStyleSheet(style);
    }
}

void EntryWindow::chkShowResidentNumbersClick(bool shown)
{
    // For this run only; the dialogs opened from here show them the same way.
    m_session.showResidentNumbers = shown;
    // Only a repaint: the rows are not read again, because the masking is decided when the cells
    // are drawn.
    ui->gridAthlete->view()->viewport()->update();
    ui->gridTeam->view()->viewport()->update();
}

void EntryWindow::filterTextChanged(const QString& text)
{
    DataGrid* grid = ui->gridAthlete;
    // The entry focused before filtering comes back when the filter is cleared.
    if (!m_filtering && !text.isEmpty())
        m_focusBeforeFilter = grid->value(u"ID"_s);
    m_filtering = !text.isEmpty();
    if (text.isEmpty()) {
        grid->setRowFilter({});
        if (m_focusBeforeFilter.isValid())
            grid->locate(u"ID"_s, m_focusBeforeFilter);
    } else {
        // Text and grid are captured by value. Name and resident number are matched on their
        // stored text, event and category on the names the lookups display, all ignoring case.
        grid->setRowFilter([grid, text](const RowSet& rows, int row) {
            const GridModel* model = grid->model();
            for (const QString& field : {u"A_NAME"_s, u"A_JUMIN"_s}) {
                if (rows.text(row, field).contains(text, Qt::CaseInsensitive))
                    return true;
            }
            for (const QString& field : {u"JONGMOK_ID"_s, u"CATEGORY_ID"_s}) {
                if (model->displayTextOf(row, field).contains(text, Qt::CaseInsensitive))
                    return true;
            }
            return false;
        });
    }
    // The unpaid total counts only the visible rows, so it changes with the filter.
    showUnpaid();
}

void EntryWindow::focusedEntryChanged(int row)
{
    m_members->entryFocused(row);
    // An emptied member list reports no row of its own: the hint follows here.
    showMemberHint();
}

void EntryWindow::showNextPicture()
{
    ImageSlider* slider = ui->pictureSlider;
    // Advances one picture and wraps to the first after the last. With four images the order is 0,
    // 1, 2, 3, 0.
    if (slider->currentIndex() < slider->imageCount() - 1)
        slider->setCurrentIndex(slider->currentIndex() + 1);
    else
        slider->setCurrentIndex(0);
}

void EntryWindow::btnTeamAthAddClick()
{
    // Leaving a typed member saves it first; a refused save keeps it, without a new row.
    ui->gridTeam->appendRow();
    // Focus goes to the member grid so typing lands in the new row.
    ui->gridTeam->setFocus();
}

void EntryWindow::btnDelTeamClick()
{
    // Without asking. A row never saved simply goes; with no row nothing is deleted.
    ui->gridTeam->deleteRow(false);
}

void EntryWindow::btnAddTeamSelectClick()
{
    // A member still being typed is saved first: the list is read again below.
    if (!ui->gridTeam->postRow() || m_members->entry().guid.isEmpty())
        return;
    // Copied before the dialog runs, so the chosen athletes go to the entry that was focused when
    // the button was pressed.
    const TeamEntry entry = m_members->entry();
    // Destroyed on leaving, whatever the result.
    EarlierAthletePicker dialog(m_data, this);
    // A failed load or a cancelled dialog adds nothing.
    if (!guarded(this, [&] { dialog.load(); }) || dialog.exec() != QDialog::Accepted)
        return;
    m_members->addEarlierMembers(entry, dialog.selectedAthletes());
}

void EntryWindow::btnChangePasswordClick()
{
    // Modal and on the stack, so it is gone when exec returns.
    PasswordChangeDialog dialog(m_data.connection(), m_session, this);
    dialog.exec();
}

void EntryWindow::btnDrawClick()
{
    // Uses the competition name stored by prepareOnFirstShow.
    CenterDrawDialog dialog(m_data, m_competitionName, this);
    dialog.exec();
}

void EntryWindow::btnHelpClick()
{
    auto* dialog = new HelpWindow(this);
    // Deleted when closed, so repeated presses do not accumulate windows. As children of this
    // window, any still open go when this window does.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}
