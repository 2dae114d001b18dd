/*
 * Collects athletes for one batch entry. EntryChoices drives the event, category and weight class
 * fields; gridOld lists the center's earlier athletes, and 선택추가 copies the selected ones into
 * m_athletes, the editable list that athletes() returns. The list is written nowhere by the dialog
 * itself: its post and delete handlers accept every change, and the rows are numbered again from 1
 * after each deletion. btnSaveClick checks the choices, then every name, then possible slips, and
 * accepts only when all three pass.
 */
#include "entries/BatchEntryDialog.h"
#include "core/EntryDoubts.h"
#include "ui_BatchEntryDialog.h"

#include "core/ResidentNumber.h"
#include "core/TypedText.h"
#include "entries/EarlierAthletePicker.h"
#include "services/CompetitionData.h"
#include "ui/DataGrid.h"
#include "ui/EditGrid.h"
#include "ui/Messages.h"

#include <QLabel>
#include <QShowEvent>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// The list's name column: 30 characters.
constexpr int kNameLength = 30;

// The list's school years: elementary 1 to 6, middle 1 to 3, high 1 to 3,
// university and adult; the value is the item's position.
const QStringList kSchoolYears = {u"없음"_s, u"초1"_s, u"초2"_s, u"초3"_s,  u"초4"_s,
                                  u"초5"_s,  u"초6"_s, u"중1"_s, u"중2"_s,  u"중3"_s,
                                  u"고1"_s,  u"고2"_s, u"고3"_s, u"대학"_s, u"일반"_s};

} // namespace

BatchEntryDialog::BatchEntryDialog(CompetitionData& competitionData, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::BatchEntryDialog>()), m_data(competitionData),
      m_athletes(new EditGrid(this))
{
    ui->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    // The size the form gave the dialog in setupUi becomes its fixed size.
    setFixedSize(size());

    m_choices = new EntryChoices(
        competitionData, *this,
        {ui->edtEvent, ui->btnEvent, ui->edtCategory, ui->btnCategory, ui->edtWeight, ui->btnWeight}, this);
    m_choices->filterSingle = true;

    // NO is never typed: btnSelectAddClick sets it and numberAthletes renumbers it.
    GridColumn no = GridColumn::number(u"c_no"_s, u"NO"_s).centred().widthShare(40);
    m_athletes->setObjectName(u"gridAthletes"_s);
    m_athletes->view()->setAccessibleName(u"등록할 선수 목록"_s);
    // c_year stores the position in kSchoolYears, so 0 is 없음 and 14 is 일반.
    m_athletes->setColumns({
        EditColumn::readOnly(no),
        EditColumn::text(u"s_name"_s, u"성명"_s, kNameLength).korean().widthShare(120),
        EditColumn::digits(u"c_jumin"_s, u"주민번호"_s, 14)
            .residentNumbers(m_data.session().showResidentNumbers)
            .widthShare(130),
        EditColumn::choice(u"c_year"_s, u"학년"_s, kSchoolYears).widthShare(70),
    });
    // Rows enter only through btnSelectAddClick, not by moving past the last row.
    m_athletes->setAppendAllowed(false);
    // The list lives only in the dialog: a corrected row simply stands as typed, and
    // a wrongly added athlete simply leaves it (after the question).
    m_athletes->setPostHandler([](int) { return true; });
    // Every row may be deleted; the second function builds the question, e.g. "2번 NAME 선수를 목록에서
    // 빼시겠습니까?".
    m_athletes->setDeleteHandler([](int) { return true; },
                                 [this](int row) {
                                     return u"%1번 %2 선수를 목록에서 빼시겠습니까?"_s.arg(
                                         m_athletes->text(row, u"c_no"_s),
                                         m_athletes->text(row, u"s_name"_s));
                                 });
    ui->athleteListPlace->addWidget(m_athletes);
    m_hint = new QLabel(this);
    m_hint->setObjectName(u"lblResidentNumberHint"_s);
    ui->athleteListPlace->addWidget(m_hint);
    connect(m_athletes, &EditGrid::currentRowChanged, this, &BatchEntryDialog::showHint);
    // The hint follows edits as well as the current row, so a resident number corrected in place
    // is checked again at once.
    connect(m_athletes->model(), &QAbstractItemModel::dataChanged, this, &BatchEntryDialog::showHint);
    // When the model cuts typed text to its column's length, only a cut name is reported here.
    connect(m_athletes->model(), &EditGridModel::textCut, this,
            [this](int, const QString& field, const QString& kept) {
                if (field == u"s_name"_s)
                    tellNamesCut({kept});
            });
    // A new category changes categorySex and categoryDivision, which the hint weighs the number
    // against.
    connect(m_choices, &EntryChoices::categoryChosen, this, &BatchEntryDialog::showHint);
    setTabOrder(ui->btnWeight, m_athletes);
    setTabOrder(m_athletes, ui->btnDropAthlete);
    setTabOrder(ui->btnDropAthlete, ui->btnSave);
    // A current row of -1 disables 선수빼기.
    connect(m_athletes, &EditGrid::currentRowChanged, this,
            [this](int row) { ui->btnDropAthlete->setEnabled(row >= 0); });
    // Deleting a row leaves a gap in NO, which numberAthletes closes.
    connect(m_athletes, &EditGrid::rowDeleted, this, &BatchEntryDialog::numberAthletes);
    connect(ui->btnDropAthlete, &QPushButton::clicked, this, &BatchEntryDialog::btnDropAthleteClick);

    // gridOld gets the same columns and filter box behavior as EarlierAthletePicker's own list.
    EarlierAthletePicker::defineEarlierAthletes(ui->gridOld, m_data.session().showResidentNumbers);
    EarlierAthletePicker::filterBy(ui->edtOldFilter, ui->gridOld);

    // The add-selected button waits for the last choice: a category without weight
    // classes, or the weight class.
    connect(m_choices, &EntryChoices::categoryChosen, this, [this](bool weightClasses) {
        if (!weightClasses)
            ui->btnSelectAdd->setEnabled(true);
    });
    connect(m_choices, &EntryChoices::weightChosen, this, [this] { ui->btnSelectAdd->setEnabled(true); });
    connect(ui->btnSelectAdd, &QPushButton::clicked, this, &BatchEntryDialog::btnSelectAddClick);
    connect(ui->btnSave, &QPushButton::clicked, this, &BatchEntryDialog::btnSaveClick);
}

BatchEntryDialog::~BatchEntryDialog() = default;

void BatchEntryDialog::showHint()
{
    const int row = m_athletes->currentRow();
    // With no current row the hint is a default-constructed one; otherwise it weighs the row's
    // resident number against the competition date and the chosen category's sex and division.
    const ResidentNumberHint hint =
        row < 0 ? ResidentNumberHint{}
                : residentNumberHint(m_athletes->text(row, u"c_jumin"_s), m_competitionDate,
                                     m_choices->categorySex, m_choices->categoryDivision);
    m_hint->setText(hint.text);
    // A hint that fits shows in grey, one that doesn't in red.
    m_hint->setStyleSheet(hint.fits ? u"color: #404040;"_s : u"color: #C00000;"_s);
}

void BatchEntryDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show by the application, not one from the window system, resets the choices' state
    // and the focus.
    if (!event->spontaneous()) {
        m_choices->showState();
        // The first thing to do here is choosing the event.
        ui->btnEvent->setFocus();
    }
}

void BatchEntryDialog::load()
{
    ui->gridOld->setRows(m_data.earlierAthletes(m_data.session().centerId));
    // Each load starts the list empty, with the four fields the rest of the dialog reads.
    m_athletes->setRows(RowSet({u"c_no"_s, u"s_name"_s, u"c_jumin"_s, u"c_year"_s}, {}));
}

void BatchEntryDialog::btnSelectAddClick()
{
    EditGridModel* list = m_athletes->model();
    QStringList cut;
    // Each selected athlete becomes a new last row numbered row + 1, so with 2 rows listed the
    // next gets 3; c_year starts at 0 (없음).
    for (const auto& [name, number] : EarlierAthletePicker::selectedAthletes(ui->gridOld)) {
        const int row = list->appendRow();
        const QString listed = cutName(name, kNameLength);
        // A name whose listed text differs from composedName(name) was shortened; all such names
        // are gathered for one message after the loop.
        if (listed != composedName(name))
            cut.append(listed);
        list->setValue(row, u"c_no"_s, row + 1);
        list->setValue(row, u"s_name"_s, listed);
        list->setValue(row, u"c_jumin"_s, number);
        list->setValue(row, u"c_year"_s, 0);
        list->markSaved(row);
    }
    if (!cut.isEmpty())
        tellNamesCut(cut);
    // The first athletes listed take the cursor, so that the list shows where it is
    // and "선수빼기" has a row to act on.
    if (m_athletes->currentRow() < 0 && m_athletes->rowCount() > 0)
        m_athletes->setCurrentCell(0, u"s_name"_s);
}

void BatchEntryDialog::btnDropAthleteClick()
{
    // true makes it ask first, with the question from the delete handler; numberAthletes then runs
    // on rowDeleted.
    m_athletes->deleteRow(true);
}

void BatchEntryDialog::numberAthletes()
{
    // The numbers stay 1, 2, 3, … without gaps, as the list is entered in this order.
    for (int r = 0; r < m_athletes->rowCount(); ++r)
        m_athletes->setValue(r, u"c_no"_s, r + 1);
}

void BatchEntryDialog::tellNamesCut(const QStringList& names)
{
    // With two names cut the message reads "30자가 넘는 이름은 30자까지만 넣었습니다: A, B".
    Messages::information(
        this, u"%1자가 넘는 이름은 %1자까지만 넣었습니다: %2"_s.arg(kNameLength).arg(names.join(u", "_s)));
}

void BatchEntryDialog::btnSaveClick()
{
    // When checkChoices fails, no name or slip is checked.
    if (!m_choices->checkChoices())
        return;
    // Every name as the entry record takes it, before anything is written.
    for (int row = 0; row < m_athletes->rowCount(); ++row) {
        // The first faulty name stops the save with its message and puts the cursor on that name.
        const QString fault = nameFault(u"이름"_s, m_athletes->text(row, u"s_name"_s), kNameLength);
        if (fault.isEmpty())
            continue;
        Messages::information(this, fault);
        m_athletes->setFocus();
        m_athletes->setCurrentCell(row, u"s_name"_s);
        return;
    }
    // What may be a slip, asked about once for the whole list (No keeps it open).
    QStringList doubts;
    for (int row = 0; row < m_athletes->rowCount(); ++row) {
        // Category and date are the same for every row; each doubt line carries the 1-based row
        // number and name, e.g. "2번 NAME · doubt".
        for (const QString& doubt : EntryDoubts::individualEntryDoubts(
                 m_athletes->text(row, u"c_jumin"_s), int(m_athletes->integer(row, u"c_year"_s)),
                 m_choices->category(), m_competitionDate))
            doubts << u"%1번 %2 · %3"_s.arg(row + 1).arg(m_athletes->text(row, u"s_name"_s), doubt);
    }
    // Declining returns without accept, so the dialog stays open with the list unchanged.
    if (!doubts.isEmpty() && !Messages::confirm(this, EntryDoubts::question(doubts)))
        return;
    accept();
}

QList<BatchAthlete> BatchEntryDialog::athletes() const
{
    // Reads the model's rows in list order; each name goes through composedName, and the school
    // year stays its position in kSchoolYears.
    QList<BatchAthlete> result;
    const RowSet& rows = m_athletes->model()->rows();
    for (int r = 0; r < rows.rowCount(); ++r)
        result.append({composedName(rows.text(r, u"s_name"_s)), rows.text(r, u"c_jumin"_s),
                       int(rows.integer(r, u"c_year"_s))});
    return result;
}
