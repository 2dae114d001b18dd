/*
 * Edits one entry: EntryChoices runs the three picker rows and writes their ids straight into this
 * dialog's own EntryChoice base, while the dialog handles the name, resident number, school year,
 * hints and saving. Every choice signal and every edit of the name, number or year calls
 * showHints. These compare the number with the competition date and category set by
 * setHintContext, and look for the same athlete among the given entries. btnSaveClick runs its
 * checks in order, asks once about possible slips, and accepts; the opener then reads the values.
 */
#include "entries/EntryDialog.h"
#include "ui_EntryDialog.h"

#include "core/EntryDoubts.h"
#include "core/ResidentNumber.h"
#include "core/TypedText.h"
#include "ui/EnterKeyNavigation.h"
#include "ui/KoreanInput.h"
#include "ui/LeaveChecks.h"
#include "ui/Messages.h"

#include <QKeyEvent>
#include <QShowEvent>

using namespace Qt::StringLiterals;

namespace {

const QColor kUsable = QColor::fromRgb(0xFFFFFF);   // the resident-number box when usable
const QColor kUnusable = QColor::fromRgb(0xC0C0C0); // ... and when not (pair and team events)

} // namespace

// m_leaveChecks is parented to the dialog and deleted with it.
EntryDialog::EntryDialog(CompetitionData& competitionData, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::EntryDialog>()), m_leaveChecks(new LeaveChecks(this))
{
    ui->setupUi(this);
    // Passing *this as the EntryChoice makes picker results land in this dialog's JONGMOK_ID,
    // CATEGORY_ID, WEIGHT_ID and SINGLE_GROUP.
    m_choices = new EntryChoices(
        competitionData, *this,
        {ui->edtEvent, ui->btnEvent, ui->edtCategory, ui->btnCategory, ui->edtWeight, ui->btnWeight}, this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    // At least 520 pixels wide, with the height taken from the layout; setReadOnly recomputes it
    // after showing its label.
    setFixedSize(sizeHint().expandedTo(QSize(520, 0)));

    acceptDigitsOnly(ui->edtResidentNumber);
    preferKoreanInput(ui->edtName);
    EntryChoices::paint(ui->edtResidentNumber, kUsable);
    m_leaveChecks->watch(ui->edtResidentNumber, [this] { return leaveResidentNumber(); });
    // Cancelling loses nothing typed into the database: it must never be held up.
    m_leaveChecks->exempt(ui->btnCancel);

    connect(m_choices, &EntryChoices::eventChosen, this, [this] {
        // SINGLE_GROUP 1 (individual) keeps the number and year usable; 2 or 3 disables them and
        // clears the number. Every event pick resets the year to its first item.
        setResidentNumberUsable(SINGLE_GROUP <= 1);
        ui->edtYear->setCurrentIndex(0);
    });
    connect(m_choices, &EntryChoices::categoryChosen, this, [this](bool weightClasses) {
        // With no weight row to visit, focus goes straight to the name.
        if (!weightClasses)
            ui->edtName->setFocus();
    });
    // The loop covers the two argument-free signals; categoryChosen's bool is dropped because
    // showHints takes none.
    for (auto signal : {&EntryChoices::eventChosen, &EntryChoices::weightChosen})
        connect(m_choices, signal, this, &EntryDialog::showHints);
    connect(m_choices, &EntryChoices::categoryChosen, this, &EntryDialog::showHints);
    connect(ui->edtName, &QLineEdit::textChanged, this, &EntryDialog::showHints);
    connect(ui->edtResidentNumber, &QLineEdit::textChanged, this, &EntryDialog::showHints);
    connect(ui->edtYear, &QComboBox::currentIndexChanged, this, &EntryDialog::showHints);
    connect(ui->btnSave, &QPushButton::clicked, this, &EntryDialog::btnSaveClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

EntryDialog::~EntryDialog() = default;

QString EntryDialog::athleteName() const
{
    return composedName(ui->edtName->text());
}

QString EntryDialog::residentNumber() const
{
    return ui->edtResidentNumber->text();
}

int EntryDialog::schoolYear() const
{
    // Index -1 means the list shows no item. For example, a kept year of 9 that the list lacks is
    // returned until the user picks an item.
    return ui->edtYear->currentIndex() < 0 ? m_keptYear : ui->edtYear->currentIndex();
}

void EntryDialog::fillForEditing(int eventId, const QString& eventText, int categoryId,
                                 const QString& categoryText, int weightId, const QString& weightText,
                                 const QString& name, const QString& residentNumber, int schoolYear)
{
    // Ids are set without the pickers, so no clearing runs and SINGLE_GROUP keeps its value.
    JONGMOK_ID = eventId;
    CATEGORY_ID = categoryId;
    WEIGHT_ID = weightId;
    ui->edtEvent->setText(eventText);
    ui->edtCategory->setText(categoryText);
    ui->edtWeight->setText(weightText);
    ui->edtName->setText(name);
    ui->edtResidentNumber->setText(residentNumber);
    m_keptYear = schoolYear;
    // A year outside 0 to count-1 selects nothing and is remembered in m_keptYear.
    ui->edtYear->setCurrentIndex(schoolYear >= 0 && schoolYear < ui->edtYear->count() ? schoolYear : -1);
}

void EntryDialog::setReadOnly(const QString& why)
{
    m_readOnly = true;
    ui->lblFixed->setText(why);
    ui->lblFixed->setVisible(true);
    ui->btnSave->setVisible(false);
    ui->btnCancel->setText(u"닫기"_s);
    // Also applied on every show, because showState there would re-enable the category and weight
    // buttons.
    keepReadOnly();
    setFixedSize(sizeHint().expandedTo(QSize(520, 0)));
}

void EntryDialog::keepReadOnly()
{
    if (!m_readOnly)
        return;
    // Disabling these buttons and the year list blocks every picker and the year change.
    QWidget* const choices[] = {ui->btnEvent, ui->btnCategory, ui->btnWeight, ui->edtYear};
    for (QWidget* choice : choices)
        choice->setEnabled(false);
    ui->edtName->setReadOnly(true);
    ui->edtResidentNumber->setReadOnly(true);
}

void EntryDialog::setHintContext(const QDate& competitionDate, const RowSet& entries, int editedId)
{
    m_competitionDate = competitionDate;
    // The rows are kept and searched by duplicateEntry at every hint refresh.
    m_entries = entries;
    m_editedId = editedId;
    showHints();
}

void EntryDialog::showHints()
{
    // Resident-number and category-fact hints; the sex and division are -1 while no category is
    // known.
    const ResidentNumberHint hint = residentNumberHint(ui->edtResidentNumber->text(), m_competitionDate,
                                                       m_choices->categorySex, m_choices->categoryDivision);
    ResidentNumberHint shown = hint;
    // The category's own years too, not only its school level.
    if (!shown.text.isEmpty() && shown.fits &&
        !EntryDoubts::categoryMismatches(ui->edtResidentNumber->text(), schoolYear(), m_choices->category(),
                                         m_competitionDate)
             .isEmpty()) {
        shown.fits = false;
        shown.text += u" · 학년이 학년부와 다릅니다"_s;
    }
    ui->lblResidentNumberHint->setText(shown.text);
    // Dark grey when it fits, red when it does not.
    ui->lblResidentNumberHint->setStyleSheet(shown.fits ? u"color: #404040;"_s : u"color: #C00000;"_s);

    ui->lblDuplicate->setText(duplicateEntry() ? u"이 선수는 같은 종목·학년부에 이미 등록되어 있습니다."_s
                                               : QString());
}

bool EntryDialog::duplicateEntry() const
{
    for (int r = 0; r < m_entries.rowCount(); ++r) {
        // The row with m_editedId is skipped so an edited entry never matches itself. The composed
        // name and the number as typed must both match; the weight class is not compared.
        if (m_entries.integer(r, u"ID"_s) != m_editedId &&
            m_entries.integer(r, u"JONGMOK_ID"_s) == JONGMOK_ID &&
            m_entries.integer(r, u"CATEGORY_ID"_s) == CATEGORY_ID &&
            m_entries.text(r, u"A_NAME"_s) == athleteName() &&
            m_entries.text(r, u"A_JUMIN"_s) == ui->edtResidentNumber->text())
            return true;
    }
    return false;
}

void EntryDialog::setCategoryFacts(int sex, int division, const QString& name)
{
    // A later category pick overwrites these facts.
    m_choices->categorySex = sex;
    m_choices->categoryDivision = division;
    m_choices->categoryName = name;
    showHints();
}

void EntryDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only shows the program starts (show or exec), not window-system ones such as restoring from
    // minimised, prepare the dialog.
    if (!event->spontaneous())
        prepareOnFirstShow();
}

void EntryDialog::prepareOnFirstShow()
{
    // Created once; later shows reuse it.
    if (!appmgr)
        appmgr = std::make_unique<EnterKeyNavigation>(true, true);
    // showState runs before keepReadOnly, so a read-only dialog disables again what showState
    // enabled.
    m_choices->showState();
    keepReadOnly();
    if (m_readOnly)
        ui->btnCancel->setFocus();
}

void EntryDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter on a focused button presses it, as the system's dialogs do; elsewhere the
    // dialog has no default button to press.
    if (pressFocusedButton(this, *event))
        return;
    // Unmodified Enter is swallowed so that QDialog never presses a default button or accepts.
    // Other keys, such as Escape, still reach QDialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void EntryDialog::setResidentNumberUsable(bool usable)
{
    ui->edtResidentNumber->setEnabled(usable);
    // Clearing means a pair or team entry is saved with an empty number.
    if (!usable)
        ui->edtResidentNumber->clear();
    EntryChoices::paint(ui->edtResidentNumber, usable ? kUsable : kUnusable);
    ui->edtYear->setEnabled(usable);
}

void EntryDialog::btnEventClick()
{
    // These slots only forward to EntryChoices.
    m_choices->btnEventClick();
}

void EntryDialog::btnCategoryClick()
{
    m_choices->btnCategoryClick();
}

void EntryDialog::btnWeightClick()
{
    m_choices->btnWeightClick();
}

bool EntryDialog::leaveResidentNumber()
{
    // Only an individual event (SINGLE_GROUP 1) requires a number; 0 (an edit before the event is
    // picked again) and pair or team events pass.
    if (SINGLE_GROUP != 1 || !ui->edtResidentNumber->text().isEmpty())
        return true;
    ui->edtResidentNumber->setFocus();
    Messages::information(this, u"주민번호를 입력하세요."_s);
    ui->edtResidentNumber->setFocus();
    return false;
}

void EntryDialog::btnSaveClick()
{
    // A read-only dialog hides its save button, but the slot is public and guards itself.
    if (m_readOnly)
        return;
    // The checks run in this order and stop at the first failure, which shows its message and
    // focuses the box concerned.
    if (!m_choices->checkChoices())
        return;
    if (SINGLE_GROUP == 1 && ui->edtResidentNumber->text().isEmpty()) {
        Messages::information(this, u"주민번호를 입력하세요."_s);
        ui->edtResidentNumber->setFocus();
        return;
    }
    // The entry record's columns: 50 characters of name, 14 of resident number.
    if (const QString fault = nameFault(u"이름"_s, ui->edtName->text(), 50); !fault.isEmpty()) {
        Messages::information(this, fault);
        ui->edtName->setFocus();
        return;
    }
    if (ui->edtResidentNumber->text().size() > 14) {
        Messages::information(this, u"주민번호는 14자리 이내로 입력하세요."_s);
        ui->edtResidentNumber->setFocus();
        return;
    }
    // What may be a slip is asked about once, after the checks; No keeps the dialog open.
    QStringList doubts = EntryDoubts::individualEntryDoubts(ui->edtResidentNumber->text(), schoolYear(),
                                                            m_choices->category(), m_competitionDate);
    if (duplicateEntry())
        doubts << u"%1: 같은 종목·학년부에 이미 등록된 선수입니다"_s.arg(athleteName());
    if (!doubts.isEmpty() && !Messages::confirm(this, EntryDoubts::question(doubts)))
        return;
    // Closes with the OK result; the opener reads athleteName, residentNumber, schoolYear and the
    // ids.
    accept();
}
