/*
 * Runs the competitions page: a grid of competitions, a form for the focused one, its state and
 * archive buttons, its picture list and catalogue copying. Moving the grid's cursor first offers
 * to save unsaved form edits and puts the cursor back when saving fails. Refills started by the
 * page set m_quiet, so they ask nothing and do not emit competitionChosen, and m_restoring keeps
 * the cursor's return from re-entering the focus handler. Saves, state changes and archiving emit
 * competitionsChanged with the ID to focus afterwards rather than refilling the grid themselves.
 */
#include "admin/AdminCompetitionPage.h"
#include "ui_AdminCompetitionPage.h"

#include "db/AfterCalls.h"
#include "ui/HandlerGuard.h"
#include "ui/Messages.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QScopedValueRollback>

using namespace Qt::StringLiterals;

namespace {

// The competition states (IS_ACTIVE).
constexpr int kReady = 0;
constexpr int kClosed = 1;
constexpr int kOpen = 2;

// The largest picture file the server takes.
constexpr qint64 kMaxPictureBytes = 10 * 1024 * 1024;

// Item data role for a picture's ORDER_IDX, kept beside its ID under Qt::UserRole; movePicture
// reads it from the neighbouring item.
constexpr int kOrderRole = Qt::UserRole + 1;

} // namespace

AdminCompetitionPage::AdminCompetitionPage(AssociationSession& session, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::AdminCompetitionPage>()), m_competitions(session)
{
    ui->setupUi(this);
    ui->spnDiscount->setGroupSeparatorShown(true);
    ui->gridCompetitions->setColumns({
        GridColumn::hiddenField(u"ID"_s),
        GridColumn::text(u"C_NAME"_s, u"대회명"_s).widthShare(260),
        GridColumn::text(u"S_DATE"_s, u"대회일"_s).centred().widthShare(90),
        GridColumn::text(u"E_DATE"_s, u"종료일"_s).centred().offered(),
        GridColumn::text(u"C_PLACE"_s, u"장소"_s).widthShare(120),
        GridColumn::text(u"REG_SDATE"_s, u"접수 시작일"_s).centred().offered(),
        GridColumn::text(u"REG_EDATE"_s, u"접수 마감일"_s).centred().widthShare(90),
        GridColumn::fixedTexts(
            u"IS_ACTIVE"_s, u"상태"_s,
            {{kReady, stateText(kReady)}, {kOpen, stateText(kOpen)}, {kClosed, stateText(kClosed)}})
            .centred()
            .widthShare(70),
        GridColumn::fixedTexts(u"IS_ARCHIVED"_s, u"보관"_s, {{1, u"보관"_s}}).centred().widthShare(50),
        GridColumn::number(u"ENTRY_COUNT"_s, u"참가신청"_s).aligned(Qt::AlignRight).widthShare(60),
    });

    connect(ui->gridCompetitions, &DataGrid::focusedRowChanged, this, [this](int row) {
        // Set while the cursor is being put back below, so that move is ignored instead of asking
        // again.
        if (m_restoring)
            return;
        const int id = row < 0 ? 0 : int(ui->gridCompetitions->rows().integer(row, u"ID"_s));
        // Under m_quiet the page moved the cursor itself, so edits are not asked about and the
        // form simply follows the new row.
        if (!m_quiet && !letGoOfForm(id, false)) {
            // The changes could not be saved: the list goes back to them.
            const QScopedValueRollback restoring(m_restoring, true);
            // m_formRowId is the row the form belongs to; for an unsaved new competition it is the
            // row that was focused when 새 대회 was pressed.
            ui->gridCompetitions->locate(u"ID"_s, m_formRowId);
            return;
        }
        showForm(row);
        // competitionChosen goes out only for a row the user moved to, never for an empty list.
        if (!m_quiet && row >= 0)
            emit competitionChosen(id);
    });
    connect(ui->btnNew, &QPushButton::clicked, this, &AdminCompetitionPage::btnNewClick);
    connect(ui->btnSave, &QPushButton::clicked, this, &AdminCompetitionPage::btnSaveClick);
    connect(ui->btnOpen, &QPushButton::clicked, this, [this] { setState(kOpen); });
    connect(ui->btnClose, &QPushButton::clicked, this, [this] { setState(kClosed); });
    connect(ui->btnReady, &QPushButton::clicked, this, [this] { setState(kReady); });
    connect(ui->btnArchive, &QPushButton::clicked, this, &AdminCompetitionPage::btnArchiveClick);
    connect(ui->btnPictureAdd, &QPushButton::clicked, this, &AdminCompetitionPage::btnPictureAddClick);
    connect(ui->btnPictureDelete, &QPushButton::clicked, this, &AdminCompetitionPage::btnPictureDeleteClick);
    connect(ui->btnPictureUp, &QPushButton::clicked, this, [this] { movePicture(-1); });
    connect(ui->btnPictureDown, &QPushButton::clicked, this, [this] { movePicture(1); });
    connect(ui->btnCopyCatalog, &QPushButton::clicked, this, &AdminCompetitionPage::btnCopyCatalogClick);
    // Starts with an empty, disabled form.
    showForm(-1);
}

AdminCompetitionPage::~AdminCompetitionPage() = default;

// Unknown codes are shown with their number, e.g. 5 gives 알 수 없음(5).
QString AdminCompetitionPage::stateText(int isActive)
{
    switch (isActive) {
    case kReady:
        return u"준비중"_s;
    case kOpen:
        return u"접수중"_s;
    case kClosed:
        return u"접수마감"_s;
    default:
        return u"알 수 없음(%1)"_s.arg(isActive);
    }
}

void AdminCompetitionPage::showCompetitions(const RowSet& competitions, int currentId)
{
    // Quiet, so the refill neither asks about form edits nor emits competitionChosen; the cursor
    // goes to currentId when that ID is among the rows.
    const QScopedValueRollback quiet(m_quiet, true);
    ui->gridCompetitions->setRows(competitions, u"ID"_s, currentId);
}

void AdminCompetitionPage::focusCompetition(int id)
{
    const QScopedValueRollback quiet(m_quiet, true);
    // The form is redrawn when the ID is not in the list or the form still shows another
    // competition; when locate moved the cursor, the focus handler has already shown that row and
    // m_editingId equals id.
    if (!ui->gridCompetitions->locate(u"ID"_s, id) || m_editingId != id)
        showForm(focusedRow());
}

int AdminCompetitionPage::focusedRow() const
{
    return ui->gridCompetitions->focusedRow();
}

void AdminCompetitionPage::showForm(int row)
{
    const RowSet& rows = ui->gridCompetitions->rows();
    // Row -1 gives ID 0, which the other methods read as an unsaved or absent competition.
    m_editingId = row < 0 ? 0 : int(rows.integer(row, u"ID"_s));
    const auto text = [&](const QString& field) { return row < 0 ? QString() : rows.text(row, field); };
    ui->edtName->setText(text(u"C_NAME"_s));
    ui->edtStartDate->setText(text(u"S_DATE"_s));
    ui->edtEndDate->setText(text(u"E_DATE"_s));
    ui->edtPlace->setText(text(u"C_PLACE"_s));
    ui->edtRegStart->setText(text(u"REG_SDATE"_s));
    ui->edtRegEnd->setText(text(u"REG_EDATE"_s));
    ui->edtOpenDate->setText(text(u"OPEN_DATE"_s));
    ui->edtBankInfo->setText(text(u"BANK_INFO"_s));
    ui->memNotice->setPlainText(text(u"NOTICE_MSG"_s));
    ui->spnDiscount->setValue(row < 0 ? 0 : int(rows.integer(row, u"DISCOUNT_PRICE"_s)));
    ui->grpForm->setEnabled(row >= 0);
    // The freshly filled values become the baseline letGoOfForm compares with to tell whether
    // anything was typed since.
    m_shownValues = formValues();
    m_formRowId = m_editingId;
    showState(row);
    // Runs last because readPictures uses the m_editingId set above.
    guarded(this, [this] { readPictures(); });
}

QStringList AdminCompetitionPage::formValues() const
{
    // The order only has to match between two calls; the discount goes in as text so one list can
    // hold every field for the comparison.
    return {ui->edtName->text(),          ui->edtStartDate->text(),
            ui->edtEndDate->text(),       ui->edtPlace->text(),
            ui->edtRegStart->text(),      ui->edtRegEnd->text(),
            ui->edtOpenDate->text(),      ui->edtBankInfo->text(),
            ui->memNotice->toPlainText(), QString::number(ui->spnDiscount->value())};
}

// Returns false only when the user chose to save and the save did not complete.
bool AdminCompetitionPage::letGoOfForm(int nextId, bool reloadNow)
{
    // A disabled form (no row) or one unchanged since showForm needs no question.
    if (!ui->grpForm->isEnabled() || formValues() == m_shownValues)
        return true;
    const QString question =
        m_editingId == 0
            ? u"새 대회를 아직 저장하지 않았습니다. 저장할까요? '아니요'를 누르면 적은 내용을 버립니다."_s
            : u"고친 대회 내용을 아직 저장하지 않았습니다. 저장할까요? '아니요'를 누르면 고친 내용을 "
              u"버립니다."_s;
    if (!Messages::confirm(this, question)) {
        m_shownValues = formValues(); // dropped: the form is let go as it is
        return true;
    }
    // When the save fails the edits stay in the form, and the caller keeps or returns the cursor
    // to them.
    const std::optional<int> saved = saveForm();
    if (!saved)
        return false;
    // Leaving competition 5 for 8 focuses 8 after the reload; leaving for no row (0), or settling
    // a new form from btnNewClick, focuses the ID just saved, e.g. a new competition saved as 12.
    const int focus = nextId > 0 ? nextId : *saved;
    // Called from the grid's focus handler the reload is posted through postAfterCalls rather than
    // emitted while the cursor is still moving; the button handlers reload at once.
    if (reloadNow)
        emit competitionsChanged(focus);
    else
        postAfterCalls(this, [this, focus] { emit competitionsChanged(focus); });
    return true;
}

void AdminCompetitionPage::showState(int row)
{
    const bool saved = m_editingId != 0;
    const RowSet& rows = ui->gridCompetitions->rows();
    // An unsaved competition is shown as ready, the state it is created in.
    const int state = saved ? int(rows.integer(row, u"IS_ACTIVE"_s)) : kReady;
    const bool archived = saved && rows.integer(row, u"IS_ARCHIVED"_s) != 0;
    QString hint;
    if (!saved) {
        ui->lblState->setText(ui->grpForm->isEnabled() ? u"새 대회"_s : QString());
        hint = ui->grpForm->isEnabled() ? u"저장하면 준비중인 대회로 만들어집니다."_s : QString();
    } else {
        ui->lblState->setText(
            u"지금 상태: %1%2"_s.arg(stateText(state), archived ? u" · 보관"_s : QString()));
        switch (state) {
        case kReady:
            hint =
                u"도장에서 아직 참가신청을 할 수 없습니다. 종목과 참가비를 정한 뒤 '접수 시작'을 누르세요."_s;
            break;
        case kOpen:
            hint = u"도장에서 참가신청을 받고 있습니다. 한 번에 한 대회만 접수할 수 있습니다."_s;
            break;
        default:
            hint = u"접수를 마쳤습니다. 도장에서 새로 신청하거나 신청을 고칠 수 없습니다."_s;
            break;
        }
        if (archived)
            hint += u" 보관한 대회는 도장 프로그램에 나오지 않습니다."_s;
    }
    ui->lblStateHint->setText(hint);
    // Each state button is enabled only when it would change the state, e.g. an open competition
    // offers 접수 마감 and 준비중 but not 접수 시작.
    ui->btnOpen->setEnabled(saved && state != kOpen);
    ui->btnClose->setEnabled(saved && state == kOpen);
    ui->btnReady->setEnabled(saved && state != kReady);
    // One taking entries is not archived (the server refuses it): closed first.
    ui->btnArchive->setEnabled(saved && (archived || state != kOpen));
    ui->btnArchive->setText(archived ? u"보관 풀기"_s : u"보관"_s);
    // Pictures and catalogue copying both need a saved competition ID.
    ui->grpPictures->setEnabled(saved);
    ui->btnCopyCatalog->setEnabled(saved);
}

void AdminCompetitionPage::btnNewClick()
{
    // Unsaved edits of the current form are settled first; a failed save stops here, and a
    // successful one reloads the list at once.
    if (!letGoOfForm(m_editingId, true))
        return;
    const int row = focusedRow();
    const int focusedId = row < 0 ? 0 : int(ui->gridCompetitions->rows().integer(row, u"ID"_s));
    // showForm(-1) clears the fields and sets m_editingId to 0 so the next save creates, but it
    // also disables the form, so the lines after it enable it again and take the empty fields as
    // the baseline.
    showForm(-1);
    ui->grpForm->setEnabled(true);
    m_shownValues = formValues();
    // A refused save later returns the cursor to the row that was focused when 새 대회 was pressed.
    m_formRowId = focusedId;
    showState(-1);
    ui->edtName->setFocus();
}

void AdminCompetitionPage::btnSaveClick()
{
    // m_editingId 0 means the form holds a new competition, so the save creates one and the
    // message says so.
    const bool created = m_editingId == 0;
    if (const std::optional<int> id = saveForm()) {
        Messages::information(this, created ? u"새 대회를 만들었습니다. 준비중인 대회입니다."_s
                                            : u"대회 내용을 저장했습니다."_s);
        emit competitionsChanged(*id);
    }
}

std::optional<int> AdminCompetitionPage::saveForm()
{
    std::optional<int> saved;
    guarded(this, [&] {
        // m_editingId 0 asks the service to create a competition; the spin box's whole-number
        // discount is passed as a double.
        saved = m_competitions.save({.id = m_editingId,
                                     .name = ui->edtName->text(),
                                     .startDate = ui->edtStartDate->text(),
                                     .endDate = ui->edtEndDate->text(),
                                     .place = ui->edtPlace->text(),
                                     .registrationStart = ui->edtRegStart->text(),
                                     .registrationEnd = ui->edtRegEnd->text(),
                                     .openDate = ui->edtOpenDate->text(),
                                     .bankInfo = ui->edtBankInfo->text(),
                                     .notice = ui->memNotice->toPlainText(),
                                     .discount = double(ui->spnDiscount->value())});
        // Saved as typed: nothing left to ask about.
        m_shownValues = formValues();
    });
    // Empty when the save did not complete; m_shownValues then keeps its old values, so the form
    // still counts as changed.
    return saved;
}

void AdminCompetitionPage::setState(int isActive)
{
    // Changes typed in the form first: the list is read again afterwards.
    if (m_editingId == 0 || !letGoOfForm(m_editingId, true))
        return;
    // Read after letGoOfForm, whose save may already have reloaded the list; without a focused row
    // nothing changes.
    const int row = focusedRow();
    if (row < 0)
        return;
    // Only the question for opening uses it, telling that opening also lifts the archive.
    const bool archived = ui->gridCompetitions->rows().integer(row, u"IS_ARCHIVED"_s) != 0;
    QString question;
    switch (isActive) {
    case kOpen:
        question = u"접수를 시작할까요? 도장에서 이 대회에 참가신청을 할 수 있게 됩니다."_s;
        if (archived)
            question += u" 보관도 풀려 도장 프로그램에 다시 나옵니다."_s;
        break;
    case kClosed:
        question = u"접수를 마감할까요? 도장에서 이 대회에 새로 신청하거나 신청을 고칠 수 없게 됩니다."_s;
        break;
    default:
        question = u"준비중으로 되돌릴까요? 도장에서 이 대회에 참가신청을 할 수 없게 됩니다."_s;
        break;
    }
    if (!Messages::confirm(this, question))
        return;
    // Copied before the calls, so the state change and the focus after the reload both use the
    // competition the question was about.
    const int id = m_editingId;
    guarded(this, [&] {
        m_competitions.setState(id, isActive);
        // Comes after setState in the same block, so the list is read again only once the change
        // has been made.
        emit competitionsChanged(id);
    });
}

void AdminCompetitionPage::btnArchiveClick()
{
    // Changes typed in the form first: the list is read again afterwards.
    if (m_editingId == 0 || !letGoOfForm(m_editingId, true))
        return;
    const int row = focusedRow();
    if (row < 0)
        return;
    // Lifting an archive asks nothing; archiving asks first.
    const bool archive = ui->gridCompetitions->rows().integer(row, u"IS_ARCHIVED"_s) == 0;
    if (archive &&
        !Messages::confirm(this, u"이 대회를 보관할까요? 보관한 대회는 도장 프로그램에 나오지 않습니다. "
                                 u"참가신청 기록은 그대로 남습니다."_s))
        return;
    const int id = m_editingId;
    guarded(this, [&] {
        m_competitions.setArchived(id, archive);
        emit competitionsChanged(id);
    });
}

void AdminCompetitionPage::readPictures()
{
    // Cleared before the check, so a new or absent competition shows no pictures.
    ui->lstPictures->clear();
    if (m_editingId == 0)
        return;
    const RowSet pictures = m_competitions.pictures(m_editingId);
    for (int r = 0; r < pictures.rowCount(); ++r) {
        auto* item = new QListWidgetItem(pictures.text(r, u"FILE_NAME"_s), ui->lstPictures);
        // Each item carries the picture's ID under Qt::UserRole and its ORDER_IDX under kOrderRole
        // for deleting and moving.
        item->setData(Qt::UserRole, pictures.integer(r, u"ID"_s));
        item->setData(kOrderRole, pictures.integer(r, u"ORDER_IDX"_s));
    }
}

void AdminCompetitionPage::btnPictureAddClick()
{
    const QStringList files = QFileDialog::getOpenFileNames(this, u"대회 사진 추가"_s, QString(),
                                                            u"그림 파일 (*.png *.jpg *.jpeg *.bmp *.gif)"_s);
    // A cancelled dialog gives an empty list, which adds nothing but still reads the pictures
    // again.
    addPictures(files);
}

void AdminCompetitionPage::addPictures(const QStringList& files)
{
    if (m_editingId == 0)
        return;
    const int competitionId = m_editingId;
    qint64 added = 0;
    guarded(this, [&] {
        for (const QString& path : files) {
            const QString name = QFileInfo(path).fileName();
            QFile file(path);
            // Files over 10 MB, unreadable files and data QImage cannot decode are each skipped
            // with a message, and the loop goes on with the next file.
            if (QFileInfo(path).size() > kMaxPictureBytes) {
                Messages::information(
                    this,
                    u"\"%1\"은(는) 10MB보다 커서 넣지 않았습니다. 크기를 줄여 다시 넣으세요."_s.arg(name));
                continue;
            }
            if (!file.open(QIODevice::ReadOnly)) {
                Messages::error(this, u"\"%1\" 파일을 읽을 수 없습니다: %2"_s.arg(name, file.errorString()));
                continue;
            }
            const QByteArray bytes = file.readAll();
            if (QImage::fromData(bytes).isNull()) {
                Messages::information(this,
                                      u"\"%1\"은(는) 그림 파일이 아니어서 넣지 않았습니다."_s.arg(name));
                continue;
            }
            // Only the ID of the last picture added is kept, so that one is selected afterwards;
            // it stays 0 when none was added.
            added = m_competitions.addPicture(competitionId, name, bytes);
        }
    });
    // Read again even when the loop stopped early, so pictures added before that point are listed.
    guarded(this, [this] { readPictures(); });
    for (int i = 0; i < ui->lstPictures->count(); ++i) {
        if (ui->lstPictures->item(i)->data(Qt::UserRole).toLongLong() == added)
            ui->lstPictures->setCurrentRow(i);
    }
}

void AdminCompetitionPage::btnPictureDeleteClick()
{
    const QListWidgetItem* item = ui->lstPictures->currentItem();
    if (!item)
        return;
    if (!Messages::confirm(this, u"사진 \"%1\"을(를) 지울까요?"_s.arg(item->text())))
        return;
    const qint64 id = item->data(Qt::UserRole).toLongLong();
    guarded(this, [&] {
        m_competitions.deletePicture(id);
        readPictures();
    });
}

void AdminCompetitionPage::movePicture(int step)
{
    const int from = ui->lstPictures->currentRow();
    const int to = from + step;
    // step is -1 or +1; moving the top picture up or the bottom one down does nothing.
    if (from < 0 || to < 0 || to >= ui->lstPictures->count())
        return;
    const qint64 id = ui->lstPictures->item(from)->data(Qt::UserRole).toLongLong();
    // The moved picture is sent to its neighbour's stored order, e.g. a picture at order 20 moving
    // up over one at order 10 is sent to 10.
    const qint64 order = ui->lstPictures->item(to)->data(kOrderRole).toLongLong();
    guarded(this, [&] {
        m_competitions.movePicture(id, order);
        readPictures();
    });
    // Reselected by ID because the reload rebuilt the items in their new order.
    for (int i = 0; i < ui->lstPictures->count(); ++i) {
        if (ui->lstPictures->item(i)->data(Qt::UserRole).toLongLong() == id)
            ui->lstPictures->setCurrentRow(i);
    }
}

void AdminCompetitionPage::btnCopyCatalogClick()
{
    if (m_editingId == 0)
        return;
    const RowSet& rows = ui->gridCompetitions->rows();
    QStringList names;
    QList<int> ids;
    // Every listed competition except this one is offered, shown as its name with its start date.
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (rows.integer(r, u"ID"_s) == m_editingId)
            continue;
        names.append(u"%1 (%2)"_s.arg(rows.text(r, u"C_NAME"_s), rows.text(r, u"S_DATE"_s)));
        ids.append(int(rows.integer(r, u"ID"_s)));
    }
    if (ids.isEmpty()) {
        Messages::information(this, u"종목을 복사해 올 다른 대회가 없습니다."_s);
        return;
    }
    bool chosen = false;
    const QString from = QInputDialog::getItem(this, u"이전 대회 종목 복사"_s,
                                               u"어느 대회의 종목·학년부·체급을 이 대회로 복사할까요?\n"
                                               u"이 대회에 종목이 하나도 없을 때만 복사할 수 있습니다."_s,
                                               names, 0, false, &chosen);
    if (!chosen)
        return;
    // The chosen text is mapped back to its ID by its position in names, which was filled in step
    // with ids.
    const int fromId = ids.at(names.indexOf(from));
    const int toId = m_editingId;
    guarded(this, [&] {
        // catalogChanged and the confirmation go out only after copyCatalog returns, in the same
        // block.
        m_competitions.copyCatalog(fromId, toId);
        Messages::information(this, u"\"%1\"의 종목·학년부·체급을 복사했습니다."_s.arg(from));
        emit catalogChanged();
    });
}
