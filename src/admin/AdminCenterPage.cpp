/*
 * Drives the centers page: the grid is filled from CenterAdministration and narrowed by the search
 * box, and its focused row decides which buttons are enabled, what they say and the state sentence
 * under them. Approval, suspension and a password reset each ask a question first, call
 * CenterAdministration with the focused row's ID, and then read the list again so the grid shows
 * the new values.
 */
#include "admin/AdminCenterPage.h"
#include "ui_AdminCenterPage.h"

#include "admin/TemporaryPasswordDialog.h"
#include "ui/HandlerGuard.h"
#include "ui/Messages.h"

using namespace Qt::StringLiterals;

namespace {

// CENTER_STATUS: 1 suspended by the association.
constexpr int kSuspended = 1;

// The fields the search box looks in.
const QStringList kSearched{u"CENTER_NAME"_s, u"C_NAME"_s, u"EMAIL"_s, u"C_AREA"_s};

} // namespace

AdminCenterPage::AdminCenterPage(AssociationSession& session, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::AdminCenterPage>()), m_centers(session)
{
    ui->setupUi(this);
    ui->gridCenters->setColumns({
        GridColumn::hiddenField(u"ID"_s),
        GridColumn::text(u"CENTER_NAME"_s, u"도장"_s).widthShare(150),
        GridColumn::text(u"C_NAME"_s, u"관장"_s).widthShare(70),
        GridColumn::text(u"C_AREA"_s, u"지역"_s).widthShare(70),
        GridColumn::text(u"MOBILE"_s, u"휴대폰"_s).widthShare(100),
        GridColumn::text(u"TEL"_s, u"전화"_s).widthShare(100),
        GridColumn::text(u"EMAIL"_s, u"이메일"_s).widthShare(160),
        GridColumn::text(u"REG_DATE"_s, u"등록일"_s).centred().widthShare(85),
        GridColumn::fixedTexts(u"APPROVED"_s, u"승인"_s, {{0, u"미승인"_s}, {1, u"승인"_s}})
            .centred()
            .widthShare(55),
        GridColumn::fixedTexts(u"CENTER_STATUS"_s, u"상태"_s,
                               {{0, u"사용 중"_s}, {kSuspended, u"사용 중지"_s}})
            .centred()
            .coloured([](const RowSet& rows, int row) -> std::optional<CellStyle> {
                // Only rows whose CENTER_STATUS is the suspended value get their own colours;
                // every other row keeps the grid's default look.
                if (rows.integer(row, u"CENTER_STATUS"_s) != kSuspended)
                    return std::nullopt;
                return CellStyle{QColor(0xFF, 0xE0, 0xE0), QColor(0xA0, 0x00, 0x00), true};
            })
            .widthShare(70),
        GridColumn::number(u"ENTRY_COUNT"_s, u"참가신청"_s).aligned(Qt::AlignRight).widthShare(60),
    });
    connect(ui->edtSearch, &QLineEdit::textChanged, this, &AdminCenterPage::filter);
    connect(ui->btnRefresh, &QPushButton::clicked, this, &AdminCenterPage::refresh);
    // Every focus move, including a move to no row (-1), updates the buttons and the state
    // sentence through showCenter.
    connect(ui->gridCenters, &DataGrid::focusedRowChanged, this, &AdminCenterPage::showCenter);
    connect(ui->btnApprove, &QPushButton::clicked, this, &AdminCenterPage::btnApproveClick);
    connect(ui->btnSuspend, &QPushButton::clicked, this, &AdminCenterPage::btnSuspendClick);
    connect(ui->btnResetPassword, &QPushButton::clicked, this, &AdminCenterPage::btnResetPasswordClick);
    // Starts with no row focused, so the three buttons are disabled until a row is focused.
    showCenter(-1);
}

AdminCenterPage::~AdminCenterPage() = default;

void AdminCenterPage::refresh()
{
    // The ID is taken before the rows are replaced, so the same center can be focused again by ID
    // even when its position in the new list differs.
    const QVariant focused = ui->gridCenters->focusedRow() < 0 ? QVariant() : ui->gridCenters->value(u"ID"_s);
    guarded(this, [&] {
        const RowSet centers = m_centers.centers();
        if (focused.isValid())
            ui->gridCenters->setRows(centers, u"ID"_s, focused);
        else
            ui->gridCenters->setRows(centers);
    });
}

void AdminCenterPage::filter(const QString& text)
{
    // Surrounding spaces are ignored, and an empty or blank box removes the filter so every center
    // shows again.
    const QString sought = text.trimmed();
    if (sought.isEmpty()) {
        ui->gridCenters->setRowFilter({});
        return;
    }
    // A row stays when any of the four searched fields contains the text regardless of case, e.g.
    // "seoul" keeps a row whose C_AREA is "Seoul-Gangnam".
    ui->gridCenters->setRowFilter([sought](const RowSet& rows, int row) {
        for (const QString& field : kSearched) {
            if (rows.text(row, field).contains(sought, Qt::CaseInsensitive))
                return true;
        }
        return false;
    });
}

void AdminCenterPage::showCenter(int row)
{
    // row is -1 when nothing is focused; both flags then stay false, so the captions fall back to
    // "승인" and "사용 중지".
    const bool any = row >= 0;
    const bool approved = any && ui->gridCenters->integer(u"APPROVED"_s) != 0;
    const bool suspended = any && ui->gridCenters->integer(u"CENTER_STATUS"_s) == kSuspended;
    ui->btnApprove->setEnabled(any);
    ui->btnSuspend->setEnabled(any);
    ui->btnResetPassword->setEnabled(any);
    ui->btnApprove->setText(approved ? u"승인 취소"_s : u"승인"_s);
    ui->btnSuspend->setText(suspended ? u"사용 재개"_s : u"사용 중지"_s);
    if (!any) {
        ui->lblCenterState->clear();
        return;
    }
    QString state = suspended ? u"사용 중지: 이 도장은 로그인할 수 없습니다."_s
                              : u"사용 중: 이 도장은 로그인하고 참가신청을 할 수 있습니다."_s;
    state += approved ? u" 협회가 승인한 도장입니다."_s : u" 협회가 아직 승인하지 않은 도장입니다."_s;
    ui->lblCenterState->setText(state);
}

void AdminCenterPage::act(const QString& question, const std::function<void(qint64 centerId)>& action)
{
    // Nothing happens without a focused row or when the question is declined.
    if (ui->gridCenters->focusedRow() < 0 || !Messages::confirm(this, question))
        return;
    // The ID is read before the action runs, so the action works on the center the question named.
    const qint64 id = ui->gridCenters->integer(u"ID"_s);
    guarded(this, [&] { action(id); });
    // The list is read again whether or not the action succeeded, keeping the focused center.
    refresh();
}

void AdminCenterPage::btnApproveClick()
{
    const QString name = ui->gridCenters->text(u"CENTER_NAME"_s);
    // The focused row's current APPROVED value picks the direction: an approved center is offered
    // cancellation, and any other value is offered approval.
    if (ui->gridCenters->integer(u"APPROVED"_s) != 0)
        act(u"\"%1\"의 승인을 취소할까요? 승인은 협회가 확인했다는 표시일 뿐이어서, 취소해도 도장은 지금처럼 "
            u"로그인하고 참가신청을 할 수 있습니다."_s.arg(name),
            [this](qint64 id) { m_centers.setApproved(id, false); });
    else
        act(u"\"%1\"을(를) 승인할까요? 승인은 협회가 확인했다는 표시일 뿐이며, 도장의 로그인과 참가신청은 "
            u"승인과 관계없이 됩니다."_s.arg(name),
            [this](qint64 id) { m_centers.setApproved(id, true); });
}

void AdminCenterPage::btnSuspendClick()
{
    const QString name = ui->gridCenters->text(u"CENTER_NAME"_s);
    // As with approval, the current CENTER_STATUS picks the direction: a suspended center is
    // offered reuse, any other status suspension.
    if (ui->gridCenters->integer(u"CENTER_STATUS"_s) == kSuspended)
        act(u"\"%1\"의 사용을 다시 허용할까요? 도장이 다시 로그인하고 참가신청을 할 수 있게 됩니다."_s.arg(
                name),
            [this](qint64 id) { m_centers.setSuspended(id, false); });
    else
        act(u"\"%1\"의 사용을 중지할까요? 중지하면 이 도장은 로그인할 수 없고, 지금 로그인해 있는 도장 "
            u"프로그램도 바로 쓸 수 없게 됩니다. 이미 한 참가신청은 그대로 남습니다."_s.arg(name),
            [this](qint64 id) { m_centers.setSuspended(id, true); });
}

void AdminCenterPage::btnResetPasswordClick()
{
    // Checked here because this handler does not go through act, which makes the same check.
    if (ui->gridCenters->focusedRow() < 0)
        return;
    const QString name = ui->gridCenters->text(u"CENTER_NAME"_s);
    if (!Messages::confirm(
            this, u"\"%1\"의 비밀번호를 새 임시 비밀번호로 바꿀까요? 지금 비밀번호로는 더 이상 "
                  u"로그인할 수 없고, 로그인해 있는 도장 프로그램도 다시 로그인해야 합니다."_s.arg(name)))
        return;
    const qint64 id = ui->gridCenters->integer(u"ID"_s);
    QString password;
    // When the reset does not complete, no dialog is shown and the list is not read again.
    if (!guarded(this, [&] { password = m_centers.resetPassword(id); }))
        return;
    // The new password exists only in this local variable and the dialog; the page keeps no copy
    // once the handler returns.
    TemporaryPasswordDialog shown(name, password, this);
    shown.exec();
    refresh();
}
