/*
 * Runs the main entry window: a notice page with rotating pictures, and an entry page listing the
 * center's entries in the active competition with a member list for pair and team entries.
 * FormShow() reads the active competition into GlobalVars and the labels, and switching to the
 * entry page loads the lookups and the list. Each add, edit, withdrawal or batch goes through
 * EntryActions and then reads the whole list again through readEntryList(), which also redoes the
 * duplicate marks, the unpaid total and the button states. Focus moves in the entry list are
 * handed to MemberListController, which saves a typed member. The print button's menu prints the
 * entry sheet or saves it as PDF or CSV.
 */
#include "entries/uMain.h"

#include "centers/UfmChangePass.h"
#include "core/Clock.h"
#include "core/Deadline.h"
#include "core/GlobalVars.h"
#include "core/ResidentNumber.h"
#include "db/CodeTexts.h"
#include "db/EntryActions.h"
#include "db/UDataModule.h"
#include "entries/EntrySheet.h"
#include "entries/MemberListController.h"
#include "entries/SliderPictures.h"
#include "entries/UfmAddAthlete.h"
#include "entries/UfmAddSelect.h"
#include "entries/UfmSelectAthleteOld.h"
#include "help/UfmHelp.h"
#include "ui/AppManager.h"
#include "ui/HandlerGuard.h"
#include "ui/Icons.h"
#include "ui_uMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// Index of the entry page in cxPageControl1; only a switch to this page loads the lookups and the
// list.
constexpr int kEntryPage = 1;
// Why a paid entry is not withdrawn here (the server says the same).
const QString kPaidEntryStays =
    u"납부가 확인된 참가신청은 삭제할 수 없습니다. 취소하려면 협회에 문의하세요."_s;
// Batches longer than this show a progress window with the count.
constexpr int kBatchWithProgress = 20;

QColor rgb(QRgb value)
{
    return QColor::fromRgb(value);
}

// A colour rule by the value of one field of the row.
ColourRule byValue(const QString& field, QHash<qint64, CellStyle> styles)
{
    // The table is moved into the lambda, so each rule owns its own copy. A value not in the
    // table, such as 3 for the two tables used below, gives no style, and the cell keeps the
    // grid's own colours.
    return [field, styles = std::move(styles)](const RowSet& rows, int row) -> std::optional<CellStyle> {
        const auto it = styles.constFind(rows.integer(row, field));
        if (it == styles.constEnd())
            return std::nullopt;
        return *it;
    };
}

} // namespace

TfmMain::TfmMain(TDataModule1& dataModule, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TfmMain>()), m_dataModule(dataModule),
      m_actions(std::make_unique<EntryActions>(dataModule)), Timer1(new QTimer(this))
{
    // Must come first: everything below reaches the widgets through ui.
    ui->setupUi(this);

    // Status bar: a wide empty panel, three medium ones, a narrow empty one.
    const int widths[] = {0, 220, 180, 120, 60};
    // widths is read with the same index, so it needs an entry for every panel. A width of 0 sets
    // no minimum, and only panel 0 gets stretch 1, so it alone grows with the window.
    for (size_t i = 0; i < m_panels.size(); ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(u"StatusPanel%1"_s.arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        if (widths[i] > 0)
            panel->setMinimumWidth(widths[i]);
        ui->StatusBar1->addWidget(panel, i == 0 ? 1 : 0);
        m_panels[i] = panel;
    }
    ui->StatusBar1->setSizeGripEnabled(false);

    QFont heading = ui->lblAssociation->font();
    heading.setPointSize(20);
    heading.setBold(true);
    ui->lblAssociation->setFont(heading);

    ui->Label8->setText(u"상단의 도움말 버튼을 클릭\n하시면 선수등록과 관련한\n자세한 사용방법을 볼 수\n"
                        "있습니다. 사용방법을 미리\n숙지하시고 등록하세요.\n\n추가적인 설명이나 구동상의\n"
                        "오류는 퀠보소프트 고객지원\n(02-6953-2100)으로 문의하세요."_s);
    ui->Label2->setText(u"단체전 선수를 추가하려면 아래 추가버튼을\n클릭하거나 단체전선수리스트 창에서 아래\n"
                        "화살표 키를 누르세요.  "_s);
    ui->Label1->setText(u"이전대회 출전선수에서 선택하려면\n아래 선택추가 버튼을 클릭하세요."_s);

    // Sizes and centres the window before it is shown.
    placeOnScreen();
    defineShortcuts();
    nameForReaders();

    ui->dxImageSlider1->setImages(sliderPictures());
    defineEntryColumns();
    defineMemberColumns();
    ui->PanelTeam->setEnabled(false);
    // Before the entry list's focus is followed: the member list goes with it.
    m_members = new MemberListController(
        dataModule, *m_actions, {ui->gridAthlete, ui->gridTeam, ui->PanelTeam},
        [this](int focusId) { readEntryList(u"ID"_s, focusId); }, this);

    connect(ui->cxPageControl1, &QTabWidget::currentChanged, this, &TfmMain::cxPageControl1Change);
    connect(ui->btnRefresh, &QPushButton::clicked, this, &TfmMain::btnRefreshClick);
    connect(ui->btnAthleteAdd, &QPushButton::clicked, this, &TfmMain::btnAthleteAddClick);
    connect(ui->btnAthleteEdit, &QPushButton::clicked, this, &TfmMain::btnAthleteEditClick);
    // A double-click on an entry opens the same edit dialog as the button.
    connect(ui->gridAthlete, &DataGrid::rowDoubleClicked, this, &TfmMain::btnAthleteEditClick);
    connect(ui->btnAthleteDel, &QPushButton::clicked, this, &TfmMain::btnAthleteDelClick);
    connect(ui->btnAddSelect, &QPushButton::clicked, this, &TfmMain::btnAddSelectClick);
    connect(ui->btnPrint, &QPushButton::clicked, this, &TfmMain::btnPrintClick);
    connect(ui->edtFilter, &QLineEdit::textChanged, this, &TfmMain::edtFilterChange);
    connect(ui->chkShowJumin, &QCheckBox::toggled, this, &TfmMain::chkShowJuminClick);
    connect(ui->cxButton1, &QPushButton::clicked, this, &TfmMain::cxButton1Click);
    connect(ui->btnHelp, &QPushButton::clicked, this, &TfmMain::btnHelpClick);
    // Edit and delete act on the focused entry: with none there is nothing to press,
    // and a paid entry is the association's to cancel (the server refuses it too).
    m_deleteTip = ui->btnAthleteDel->toolTip();
    // Connected before gridAthleteFocusedRecordChanged, so on a focus change Qt calls it first
    // (slots run in connection order). The direct call below sets the buttons for the still empty
    // list.
    connect(ui->gridAthlete, &DataGrid::focusedRowChanged, this, &TfmMain::showEntryButtons);
    showEntryButtons();
    connect(ui->gridAthlete, &DataGrid::focusedRowChanged, this, &TfmMain::gridAthleteFocusedRecordChanged);
    connect(Timer1, &QTimer::timeout, this, &TfmMain::Timer1Timer);
    // Member area
    connect(ui->btnTeamAthAdd, &QPushButton::clicked, this, &TfmMain::btnTeamAthAddClick);
    connect(ui->btnDelTeam, &QPushButton::clicked, this, &TfmMain::btnDelTeamClick);
    connect(ui->btnAddTeamSelect, &QPushButton::clicked, this, &TfmMain::btnAddTeamSelectClick);
    // The hint follows both a move to another member row and any edit of a cell.
    connect(ui->gridTeam, &EditGrid::currentRowChanged, this, &TfmMain::showMemberHint);
    connect(ui->gridTeam->model(), &QAbstractItemModel::dataChanged, this, &TfmMain::showMemberHint);

    // Every 3000 ms Timer1Timer turns the slider to the next picture.
    Timer1->setInterval(3000);
    Timer1->start();
}

TfmMain::~TfmMain() = default;

void TfmMain::placeOnScreen()
{
    // The designed size where the screen has room for it, the screen's free area
    // where it has not; centred either way.
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!where)
        return;
    // availableGeometry() leaves out the task bar and docked panels.
    const QRect free = where->availableGeometry();
    // Example: on a free area of 1366 by 728 this gives 1280 by 728, grown only if
    // minimumSizeHint() asks for more, which is itself capped at the free area. Centring subtracts
    // half the size from the area's centre.
    const QSize size =
        QSize(1280, 800).boundedTo(free.size()).expandedTo(minimumSizeHint().boundedTo(free.size()));
    resize(size);
    move(free.center() - QPoint(size.width() / 2, size.height() / 2));
}

void TfmMain::keyPressEvent(QKeyEvent* event)
{
    // A focused button takes Enter here as in the dialogs.
    if (pressFocusedButton(this, *event))
        return;
    // Reached only when pressFocusedButton() reports the key unhandled.
    QMainWindow::keyPressEvent(event);
}

void TfmMain::defineShortcuts()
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
        // The shortcut is a child of its button and is destroyed with it. WindowShortcut lets it
        // fire anywhere in this window, and QAbstractButton::click() does nothing on a disabled
        // button, so a shortcut cannot act where its button could not.
        auto* shortcut = new QShortcut(key.keys, key.button);
        shortcut->setContext(Qt::WindowShortcut);
        QPushButton* button = key.button;
        connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
        shortcuts << shortcut;
    }
    // The lambda holds its own copy of the list. On every focus change in the application, focus
    // landing inside PanelTeam disables all five shortcuts; focus anywhere else, or none, enables
    // them again.
    connect(qApp, &QApplication::focusChanged, this, [this, shortcuts](QWidget*, QWidget* now) {
        const bool inMembers = now && ui->PanelTeam->isAncestorOf(now);
        for (QShortcut* shortcut : shortcuts)
            shortcut->setEnabled(!inMembers);
    });
}

void TfmMain::nameForReaders()
{
    ui->gridAthlete->view()->setAccessibleName(u"선수 등록 목록"_s);
    ui->gridTeam->view()->setAccessibleName(u"단체전 선수리스트"_s);
}

void TfmMain::defineEntryColumns()
{
    const CellStyle blackBoldOnYellow{rgb(0xFFFF00), rgb(0x000000), true};
    const ColourRule teamEvent = [blackBoldOnYellow](const RowSet& rows,
                                                     int row) -> std::optional<CellStyle> {
        // SINGLE_GROUP above 1 marks pair and team events; only the event cell is coloured.
        if (rows.integer(row, u"SINGLE_GROUP"_s) > 1)
            return blackBoldOnYellow;
        return std::nullopt;
    };
    // The same athlete twice in one event and category: the name in red on pink.
    const ColourRule duplicateEntry = [this](const RowSet&, int row) -> std::optional<CellStyle> {
        if (m_duplicateRows.contains(row))
            return CellStyle{rgb(0xFFD0D0), rgb(0xC00000), true};
        return std::nullopt;
    };
    const QHash<qint64, CellStyle> joColours = {{1, {rgb(0x0000FF), rgb(0xFFFFFF), false}},
                                                {2, {rgb(0xFF0000), rgb(0xFFFFFF), false}}};
    const QHash<qint64, CellStyle> pumdanColours = {{1, {rgb(0x00FF00), rgb(0x000000), false}},
                                                    {2, {rgb(0x00FFFF), rgb(0x000000), false}}};

    // This list fixes the column order. Hidden columns still carry their fields for the code that
    // reads them, such as ID, A_GUID, SINGLE_GROUP and SCHOOL_KIND. The three lookups named here
    // get their tables in cxPageControl1Change().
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
        GridColumn::text(u"A_JUMIN"_s, u"주민번호"_s).residentNumbers(),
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
        GridColumn::number(u"C_METHODE"_s, u"C_METHODE"_s).offered(),
        GridColumn::number(u"PRICE_ORG"_s, u"PRICE_ORG"_s).offered(),
    });
    // The footer sums the fee and the head count.
    ui->gridAthlete->setFooterSums({u"ATT_PRICE"_s, u"ATHLETE_CNT"_s});
}

void TfmMain::defineMemberColumns()
{
    const CellStyle blackOnYellow{rgb(0xFFFF00), rgb(0x000000), false};
    // ATHLETE_ID is read-only and always painted in the same style: MemberListController hands out
    // the numbers, and they are never typed.
    ui->gridTeam->setColumns({
        EditColumn::hiddenField(u"ID"_s),
        EditColumn::readOnly(GridColumn::number(u"ATHLETE_ID"_s, u"NO"_s)
                                 .centred()
                                 .widthShare(40)
                                 .coloured([blackOnYellow](const RowSet&, int) -> std::optional<CellStyle> {
                                     return blackOnYellow;
                                 })),
        EditColumn::text(u"A_NAME"_s, u"성명"_s).korean(),
        EditColumn::digits(u"A_JUMIN"_s, u"주민번호"_s, 13).residentNumbers().widthShare(130),
        EditColumn::spin(u"A_YEAR"_s, u"학년"_s, 0, 6).widthShare(50),
        EditColumn::hiddenField(u"ATHLETE_GUID"_s),
        EditColumn::hiddenField(u"COMPET_ID"_s),
    });
    // Lets a row be added at the end; MemberListController fills each new row's entry key, number
    // and competition.
    ui->gridTeam->setAppendAllowed(true);
}

void TfmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system (restoring from minimised, for example),
    // so the competition is read again only on shows the program itself asks for.
    if (!event->spontaneous())
        FormShow();
}

void TfmMain::FormShow()
{
    // The brackets hold the center's name; "로컬모드" only on the embedded engine,
    // the server's address otherwise.
    m_panels[1]->setText(u"로그인: "_s + GlobalVars::DirectorName + u"("_s + GlobalVars::CenterName + u")"_s);
    m_panels[2]->setText(u"현재버전: "_s + GlobalVars::ProgramVersion);
    // An empty ServerAddress stands for the embedded engine.
    m_panels[3]->setText(GlobalVars::ServerAddress.isEmpty() ? u"로컬모드"_s
                                                             : u"서버: "_s + GlobalVars::ServerAddress);
    ui->cxPageControl1->setCurrentIndex(0);
    ui->lblAssociation->setText(GlobalVars::AssociationName + u" 선수등록"_s);
    setWindowTitle(u"Quelvo["_s + GlobalVars::AssociationName + u"]"_s);
    // An exception at any step skips the rest of the reading; labels set before it keep their new
    // texts.
    guarded(this, [&] {
        GlobalVars::ActiveCompetitionId = m_dataModule.GetActiveCompetition();
        const RowSet competition = m_dataModule.COMPETITIONS_SEL_ID(GlobalVars::ActiveCompetitionId);
        ui->lblBankInfo->setText(competition.text(u"BANK_INFO"_s));
        m_competitionName = competition.text(u"C_NAME"_s);
        // An S_DATE not in the yyyy-MM-dd form gives an invalid QDate, which then goes to the
        // hints and the dialogs.
        m_competitionDate = QDate::fromString(competition.text(u"S_DATE"_s), u"yyyy-MM-dd"_s);
        showDeadline(competition.text(u"REG_SDATE"_s), competition.text(u"REG_EDATE"_s));
        ui->memoNotice->setPlainText(competition.text(u"NOTICE_MSG"_s));
        // IS_ACTIVE of 2 or more means registration is open. Below that the notice is replaced and
        // the whole page control is disabled, so the entry page cannot be reached.
        const bool open = competition.integer(u"IS_ACTIVE"_s) >= 2;
        if (!open)
            ui->memoNotice->setPlainText(u"지금은 접수중인 대회가 없습니다."_s);
        ui->cxPageControl1->setEnabled(open);
    });
}

void TfmMain::cxPageControl1Change(int index)
{
    // Going back to the notice page reads nothing.
    if (index != kEntryPage)
        return;
    guarded(this, [&] {
        // The lookups are set before the rows, so shown texts and the filter find their tables.
        ui->gridAthlete->setLookup(u"ATHLETE_WEIGHT_LOOKUP2"_s, m_dataModule.ATHLETE_WEIGHT_LOOKUP2());
        ui->gridAthlete->setLookup(u"JONGMOK_MIX_LOOKUP"_s,
                                   m_dataModule.JONGMOK_MIX_LOOKUP(GlobalVars::ActiveCompetitionId));
        ui->gridAthlete->setLookup(u"CATEGORY_MIX_LOOKUP"_s,
                                   m_dataModule.CATEGORY_MIX_LOOKUP(GlobalVars::ActiveCompetitionId));
        readEntryList();
    });
}

void TfmMain::btnRefreshClick()
{
    guarded(this, [&] { readEntryList(); });
}

void TfmMain::btnAthleteAddClick()
{
    // Destroyed on leaving, whatever the result.
    TfmAddAthlete fm(m_dataModule, this);
    fm.setHintContext(m_competitionDate, ui->gridAthlete->rows());
    // A cancelled dialog writes nothing.
    if (fm.exec() != QDialog::Accepted)
        return;
    // The dialog closes before anything is written; a failing save is shown and what was typed
    // goes with fm.
    guarded(this, [&] { SaveNewEntry(fm); });
}

NewEntry TfmMain::newEntry(const EntryChoice& choice) const
{
    // Numbered one above all rows held, filtered or not: with 12 rows in the list the new entry
    // gets 13.
    return EntryActions::newEntry(choice.JONGMOK_ID, choice.CATEGORY_ID, choice.WEIGHT_ID,
                                  ui->gridAthlete->rows().rowCount() + 1);
}

void TfmMain::SaveNewEntry(const TfmAddAthlete& fm)
{
    NewEntry entry = newEntry(fm);
    entry.A_NAME = fm.athleteName();
    entry.A_JUMIN = fm.residentNumber();
    entry.A_YEAR = fm.schoolYear();
    const QString key = m_actions->AddEntry(entry);
    // The filter is cleared first, so the new entry, found by its A_GUID key, is in view to be
    // focused.
    showAllEntries();
    readEntryList(u"A_GUID"_s, key);
}

void TfmMain::btnAthleteEditClick()
{
    DataGrid* grid = ui->gridAthlete;
    if (grid->focusedRow() < 0)
        return;
    TfmAddAthlete fm(m_dataModule, this);
    // Each ID goes with the text the grid shows for it.
    fm.fillForEditing(int(grid->integer(u"JONGMOK_ID"_s)), grid->displayText(u"JONGMOK_ID"_s),
                      int(grid->integer(u"CATEGORY_ID"_s)), grid->displayText(u"CATEGORY_ID"_s),
                      int(grid->integer(u"A_WEIGHT"_s)), grid->displayText(u"A_WEIGHT"_s),
                      grid->text(u"A_NAME"_s), grid->text(u"A_JUMIN"_s), int(grid->integer(u"A_YEAR"_s)));
    const int id = int(grid->integer(u"ID"_s));
    fm.setHintContext(m_competitionDate, grid->rows(), id);
    fm.setCategoryFacts(int(grid->integer(u"SEX_KIND"_s)), int(grid->integer(u"SCHOOL_KIND"_s)),
                        grid->text(u"K_NAME"_s));
    // Read before exec(); EditEntry gets the former name and number along with the new ones.
    const QString formerName = grid->text(u"A_NAME"_s);
    const QString formerNumber = grid->text(u"A_JUMIN"_s);
    if (fm.exec() != QDialog::Accepted)
        return;
    guarded(this, [&] { SaveEditedEntry(fm, id, formerName, formerNumber); });
}

void TfmMain::SaveEditedEntry(const TfmAddAthlete& fm, int id, const QString& formerName,
                              const QString& formerNumber)
{
    // A pair or team entry keeps its members' count and fee: the event picked again
    // in the dialog decides, else the entry's own.
    const int singleGroup =
        fm.SINGLE_GROUP > 0 ? fm.SINGLE_GROUP : int(ui->gridAthlete->integer(u"SINGLE_GROUP"_s));
    const int members = singleGroup > 1 ? ui->gridTeam->savedRowCount() : 0;
    m_actions->EditEntry({id, fm.JONGMOK_ID, fm.CATEGORY_ID, fm.WEIGHT_ID, fm.athleteName(),
                          fm.residentNumber(), fm.schoolYear(), formerName, formerNumber, members});
    readEntryList(u"ID"_s, id);
}

void TfmMain::btnAthleteDelClick()
{
    DataGrid* grid = ui->gridAthlete;
    if (grid->focusedRow() < 0)
        return;
    // A paid entry is refused with the reason before any question is asked.
    if (grid->integer(u"A_PAYED"_s) == 1) {
        Messages::information(this, kPaidEntryStays);
        return;
    }
    // The entry named first, so that the wrong row is seen before it is gone.
    QString named = u"%1 · %2 · %3"_s.arg(grid->text(u"A_NAME"_s), grid->displayText(u"JONGMOK_ID"_s),
                                          grid->displayText(u"CATEGORY_ID"_s));
    if (!grid->displayText(u"A_WEIGHT"_s).isEmpty())
        named += u" · "_s + grid->displayText(u"A_WEIGHT"_s);
    // Cancel keeps the entry and any typed member as they are.
    if (!Messages::confirmOkCancel(this, u"자료삭제"_s,
                                   named +
                                       u"\n\n선택한 자료를 삭제합니다. \n삭제한 자료는 되살릴 수 없습니다.\n"
                                       "삭제전에 반드시 확인하세요."_s))
        return;
    // A member still being typed goes with its entry, unsaved.
    if (ui->gridTeam->hasPendingRow())
        ui->gridTeam->revertRow();
    // Remembered before the list is read again.
    const int position = grid->focusedRow();
    const WithdrawnEntry entry{int(grid->integer(u"ID"_s)), grid->text(u"A_GUID"_s), grid->text(u"A_NAME"_s),
                               grid->text(u"A_JUMIN"_s)};
    guarded(this, [&] {
        // Throws on failure, and then the list is not read again.
        m_actions->Withdraw(entry);
        readEntryList();
        // Back to the remembered position, or the last row when the list got shorter.
        if (grid->rowCount() > 0 && !grid->focusRow(position))
            grid->focusLast();
    });
}

void TfmMain::btnAddSelectClick()
{
    // One batch at a time: the progress window keeps the event loop turning.
    if (m_batchRunning)
        return;
    TfmAddSelect fm(m_dataModule, this);
    fm.setCompetitionDate(m_competitionDate);
    // A failing load shows its error, and the dialog never opens.
    if (!guarded(this, [&] { fm.load(); }) || fm.exec() != QDialog::Accepted)
        return;
    // Sets the flag and puts back its old value when the function returns, an exception included.
    const QScopedValueRollback running(m_batchRunning, true);
    guarded(this, [&] { SaveBatch(fm, fm.athletes()); });
}

void TfmMain::SaveBatch(const EntryChoice& choice, const QList<BatchAthlete>& athletes)
{
    // A long batch shows how far it is; the wait cursor in any case.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every exit, an exception from AddBatch included.
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    std::unique_ptr<QProgressDialog> progress;
    if (athletes.size() > kBatchWithProgress) {
        // No cancel button (an empty text) and a range of 0 to the count. WindowModal blocks only
        // this window, and a minimum duration of 0 shows it at once.
        progress = std::make_unique<QProgressDialog>(u"선수를 등록하는 중입니다..."_s, QString(), 0,
                                                     int(athletes.size()), this);
        progress->setWindowTitle(u"선택추가"_s);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
    }
    QElapsedTimer sinceUpdate;
    sinceUpdate.start();
    // The list is not read again during the batch: its entries share one number.
    m_actions->AddBatch(newEntry(choice), athletes, [&](qsizetype stored) {
        // A few updates a second are enough for the eye and cost the batch nothing.
        if (progress && (sinceUpdate.elapsed() >= 100 || stored == athletes.size())) {
            progress->setValue(int(stored));
            progress->setLabelText(
                u"선수를 등록하는 중입니다... (%1 / %2)"_s.arg(stored).arg(athletes.size()));
            sinceUpdate.restart();
        }
    });
    showAllEntries();
    readEntryList();
    // Focuses the last row, where the new entries are expected.
    ui->gridAthlete->focusLast();
}

void TfmMain::showAllEntries()
{
    // New entries are shown and focused whatever the filter held.
    m_focusBeforeFilter = {};
    ui->edtFilter->clear();
}

void TfmMain::readEntryList(const QString& field, const QVariant& value)
{
    // Reads the whole list of this center; the grid's filter decides what shows. field and value
    // pick the row to focus.
    const RowSet rows =
        m_dataModule.APPLIED_ATHLETE_LIST(GlobalVars::ActiveCompetitionId, GlobalVars::CenterId);
    // Done before setRows(), so the name colour rule paints the new rows against the new set.
    m_duplicateRows = duplicateEntries(rows);
    ui->gridAthlete->setRows(rows, field, value);
    showUnpaid();
    showEntryButtons();
}

void TfmMain::showEntryButtons()
{
    const int row = ui->gridAthlete->focusedRow();
    const bool paid = row >= 0 && ui->gridAthlete->rows().integer(row, u"A_PAYED"_s) == 1;
    ui->btnAthleteEdit->setEnabled(row >= 0);
    // Edit needs a focused row; delete also needs it unpaid, and the tooltip then gives the
    // reason.
    ui->btnAthleteDel->setEnabled(row >= 0 && !paid);
    ui->btnAthleteDel->setToolTip(paid ? kPaidEntryStays : m_deleteTip);
}

void TfmMain::showUnpaid()
{
    // Over the entries listed (the filter applies), as the footer's sums.
    const DataGrid* grid = ui->gridAthlete;
    double unpaid = 0;
    for (int r = 0; r < grid->rows().rowCount(); ++r) {
        // viewRow(r) below 0 means the filter hides row r, and such rows are left out. Example:
        // unpaid fees of 30000 and 20000 with the second filtered out give 30000.
        if (grid->model()->viewRow(r) >= 0 && grid->rows().integer(r, u"A_PAYED"_s) != 1)
            unpaid += grid->rows().number(r, u"ATT_PRICE"_s);
    }
    ui->lblUnpaid->setText(u"미납 참가비 %1원"_s.arg(formatAmount(unpaid)));
}

void TfmMain::showMemberHint()
{
    // Against the team entry's category: its sex and division.
    const EditGrid* members = ui->gridTeam;
    const int row = members->currentRow();
    // With no current member row the hint is the default, empty one.
    const ResidentNumberHint hint =
        row < 0 ? ResidentNumberHint{}
                : residentNumberHint(members->text(row, u"A_JUMIN"_s), m_competitionDate,
                                     int(ui->gridAthlete->integer(u"SEX_KIND"_s)),
                                     int(ui->gridAthlete->integer(u"SCHOOL_KIND"_s)));
    ui->lblMemberHint->setText(hint.text);
    // A number that does not fit shows in red.
    ui->lblMemberHint->setStyleSheet(hint.fits ? u"color: #404040;"_s : u"color: #C00000;"_s);
}

void TfmMain::showDeadline(const QString& start, const QString& end)
{
    // Counted against today's date from Clock.
    const RegistrationDeadline deadline = registrationDeadline(start, end, Clock::now().date());
    const QString style = deadline.urgent ? u"color: #FF0000; font-weight: bold;"_s : QString();
    // On the notice page and beside the unpaid total on the entry page; the status
    // bar's panels keep their own contents.
    for (QLabel* label : {ui->lblDeadline, ui->lblDeadlineEntry}) {
        label->setText(deadline.text);
        label->setStyleSheet(style);
    }
}

void TfmMain::chkShowJuminClick(bool shown)
{
    // For this run only; the dialogs opened from here show them the same way.
    GlobalVars::ShowResidentNumbers = shown;
    // Both lists are repainted so the numbers show or hide at once; nothing is read again.
    ui->gridAthlete->view()->viewport()->update();
    ui->gridTeam->view()->viewport()->update();
}

void TfmMain::edtFilterChange(const QString& text)
{
    DataGrid* grid = ui->gridAthlete;
    // The entry focused before filtering comes back when the filter is cleared.
    if (!m_filtering && !text.isEmpty())
        m_focusBeforeFilter = grid->value(u"ID"_s);
    m_filtering = !text.isEmpty();
    if (text.isEmpty()) {
        grid->setRowFilter({});
        // If the remembered entry is gone, locate finds nothing and the grid keeps its own focus.
        if (m_focusBeforeFilter.isValid())
            grid->locate(u"ID"_s, m_focusBeforeFilter);
    } else {
        // The lambda holds its own copy of the text, matched case-insensitively: name and resident
        // number as stored (hidden digits match too), event and category as shown through their
        // lookups. Typing part of an event name finds rows by the name shown, though JONGMOK_ID
        // holds a number.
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
    // The unpaid total follows the filter.
    showUnpaid();
}

EntrySheet TfmMain::entrySheet()
{
    const DataGrid* grid = ui->gridAthlete;
    EntrySheet sheet;
    sheet.association = GlobalVars::AssociationName;
    sheet.competition = m_competitionName;
    sheet.center = GlobalVars::CenterName;
    sheet.director = GlobalVars::DirectorName;
    sheet.phone = GlobalVars::CenterPhone;
    sheet.date = Clock::now().date();
    sheet.bankInfo = ui->lblBankInfo->text();
    sheet.entries = grid->rows();
    sheet.shown = [grid](int row, const QString& field) { return grid->model()->displayTextOf(row, field); };
    // Read from the data module each time a sheet is made.
    sheet.members = m_dataModule.MembersOfCompetition(GlobalVars::ActiveCompetitionId);
    return sheet;
}

bool TfmMain::SaveEntrySheetPdf(const QString& path)
{
    return entrySheet().savePdf(path);
}

bool TfmMain::SaveEntrySheetCsv(const QString& path)
{
    QSaveFile file(path);
    // On a failed open or write commit() is never reached, and an existing file stays whole.
    return file.open(QIODevice::WriteOnly) && file.write(entrySheet().csv()) >= 0 && file.commit();
}

void TfmMain::btnPrintClick()
{
    QMenu menu(this);
    menu.addAction(u"인쇄..."_s, this, &TfmMain::PrintEntrySheet);
    menu.addAction(u"PDF로 저장..."_s, this, &TfmMain::SaveEntrySheetPdfAs);
    menu.addAction(u"엑셀용 CSV로 저장..."_s, this, &TfmMain::SaveEntrySheetCsvAs);
    menu.exec(ui->btnPrint->mapToGlobal(QPoint(0, ui->btnPrint->height())));
}

void TfmMain::PrintEntrySheet()
{
    guarded(this, [this] {
        const std::unique_ptr<QTextDocument> document = entrySheet().document();
        QPrinter printer(QPrinter::HighResolution);
        // The sheet as it will come out; the preview's own button prints it.
        QPrintPreviewDialog preview(&printer, this);
        preview.setWindowTitle(u"참가신청서 미리보기"_s);
        connect(&preview, &QPrintPreviewDialog::paintRequested, this,
                [&document](QPrinter* target) { document->print(target); });
        preview.exec();
    });
}

void TfmMain::SaveEntrySheetPdfAs()
{
    saveEntrySheetAs(u"pdf"_s);
}

void TfmMain::SaveEntrySheetCsvAs()
{
    // Unlike the screen and the printout, the file holds every number whole.
    if (!Messages::confirm(this, u"CSV 파일에는 주민번호가 가려지지 않고 모두 저장됩니다. "
                                 u"파일을 다른 사람이 보지 않도록 관리하세요. 저장하시겠습니까?"_s))
        return;
    saveEntrySheetAs(u"csv"_s);
}

void TfmMain::saveEntrySheetAs(const QString& kind)
{
    const bool pdf = kind == u"pdf"_s;
    // In the user's documents folder to begin with (made when it is missing).
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The dialog opens in the documents folder with "참가신청서" and the suffix as the proposed name.
    QDir().mkpath(documents);
    QFileDialog dialog(this, pdf ? u"PDF로 저장"_s : u"CSV로 저장"_s,
                       QDir(documents).filePath(u"참가신청서."_s + kind),
                       pdf ? u"PDF 문서 (*.pdf)"_s : u"CSV 파일 (*.csv)"_s);
    dialog.setObjectName(u"dlgSaveEntrySheet"_s);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets kind appended.
    dialog.setDefaultSuffix(kind);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    guarded(this, [&] {
        // A false from the writer shows the error with the path in native separators.
        if (!(pdf ? SaveEntrySheetPdf(path) : SaveEntrySheetCsv(path)))
            Messages::error(this, u"파일을 저장할 수 없습니다: %1"_s.arg(QDir::toNativeSeparators(path)));
        else
            Messages::information(this,
                                  u"참가신청서를 저장했습니다: %1"_s.arg(QDir::toNativeSeparators(path)));
    });
}

void TfmMain::gridAthleteFocusedRecordChanged(int row)
{
    // May save a typed member first and read the list again before the member list turns to this
    // row.
    m_members->entryFocused(row);
    // An emptied member list reports no row of its own: the hint follows here.
    showMemberHint();
}

void TfmMain::Timer1Timer()
{
    ImageSlider* slider = ui->dxImageSlider1;
    // Wraps to the first picture after the last; with no pictures imageCount() - 1 is -1, and
    // index 0 is set.
    if (slider->currentIndex() < slider->imageCount() - 1)
        slider->setCurrentIndex(slider->currentIndex() + 1);
    else
        slider->setCurrentIndex(0);
}

void TfmMain::btnTeamAthAddClick()
{
    // Leaving a typed member saves it first; a refused save keeps it, without a new row.
    ui->gridTeam->appendRow();
    // The focus goes to the member list, where the new row waits to be typed.
    ui->gridTeam->setFocus();
}

void TfmMain::btnDelTeamClick()
{
    // Without asking. A row never saved simply goes; with no row nothing is deleted.
    ui->gridTeam->deleteRow(false);
}

void TfmMain::btnAddTeamSelectClick()
{
    // A member still being typed is saved first: the list is read again below.
    if (!ui->gridTeam->postRow() || m_members->entry().guid.isEmpty())
        return;
    // A copy taken before the dialog runs the event loop.
    const TeamEntry entry = m_members->entry();
    // Destroyed on leaving, whatever the result.
    TfmSelectAthleteOld fm(m_dataModule, this);
    if (!guarded(this, [&] { fm.load(); }) || fm.exec() != QDialog::Accepted)
        return;
    // Adds each chosen athlete, then recounts the entry and reads the list again.
    m_members->addEarlierMembers(entry, fm.selectedAthletes());
}

void TfmMain::cxButton1Click()
{
    // The password dialog gets the data module's connection and runs modally.
    TfmChangePass fm(m_dataModule.UniConnection1(), this);
    fm.exec();
}

void TfmMain::btnHelpClick()
{
    // A non-modal help window freed when it is closed; each click opens another.
    auto* fm = new TfmHelp(this);
    fm->setAttribute(Qt::WA_DeleteOnClose);
    fm->show();
}
