/*
 * Lets the signed-in association change its password: the form's local checks run first, in a
 * fixed order, and each refusal names the box to fix; only when all pass is the server asked,
 * through AssociationPassword::change with the session. A successful change shows a notice and
 * closes the dialog with the OK result.
 */
#include "admin/AssociationPasswordDialog.h"
#include "ui_AssociationPasswordDialog.h"

#include "services/AssociationPassword.h"
#include "ui/HandlerGuard.h"
#include "ui/Messages.h"

using namespace Qt::StringLiterals;

AssociationPasswordDialog::AssociationPasswordDialog(AssociationSession& session, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::AssociationPasswordDialog>()), m_session(session)
{
    ui->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    connect(ui->btnChange, &QPushButton::clicked, this, &AssociationPasswordDialog::btnChangeClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ui->edtOldPass->setFocus();
}

AssociationPasswordDialog::~AssociationPasswordDialog() = default;

// Shows the reason in the message line and selects the box's whole text, so the next keystrokes
// replace it.
void AssociationPasswordDialog::refuse(const QString& message, QLineEdit* box)
{
    ui->lblMessage->setText(message);
    box->setFocus();
    box->selectAll();
}

void AssociationPasswordDialog::btnChangeClick()
{
    const QString newPassword = ui->edtNewPass->text();
    if (ui->edtOldPass->text().isEmpty()) {
        refuse(u"지금 쓰는 비밀번호를 입력하세요."_s, ui->edtOldPass);
        return;
    }
    if (newPassword.isEmpty()) {
        refuse(u"새 비밀번호를 입력하세요. 빈 비밀번호로는 바꿀 수 없습니다."_s, ui->edtNewPass);
        return;
    }
    if (newPassword != ui->edtNewPassConfirm->text()) {
        refuse(u"새 비밀번호와 확인이 서로 다릅니다."_s, ui->edtNewPassConfirm);
        return;
    }
    // Counted in code points, not UTF-16 units, so a character outside the basic plane counts
    // once: 30 Hangul syllables pass, and a 31st is refused.
    if (newPassword.toUcs4().size() > kMaxPasswordLength) {
        refuse(u"비밀번호는 %1자 이내로 입력하세요."_s.arg(kMaxPasswordLength), ui->edtNewPass);
        return;
    }
    // An earlier refusal must not stay visible while the server is asked.
    ui->lblMessage->clear();
    // If change throws, the rest of the lambda is skipped, so the notice is not shown and the
    // dialog stays open with the typed passwords.
    guarded(this, [&] {
        AssociationPassword::change(m_session, ui->edtOldPass->text(), newPassword);
        Messages::information(this, u"비밀번호를 바꿨습니다. 다음 로그인부터 새 비밀번호를 쓰세요."_s);
        accept();
    });
}
