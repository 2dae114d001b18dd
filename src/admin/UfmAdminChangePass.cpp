/*
 * The dialog changes the association's login password. It checks the typed fields, then calls
 * ASSOCIATION_UPD_PASS on the session's competition connection and keeps the new password in the
 * session.
 */
#include "admin/UfmAdminChangePass.h"
#include "ui_UfmAdminChangePass.h"

#include "admin/AdminSession.h"
#include "db/Connection.h"
#include "ui/HandlerGuard.h"
#include "ui/Messages.h"

using namespace Qt::StringLiterals;

TfmAdminChangePass::TfmAdminChangePass(AdminSession& session, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmAdminChangePass>()), m_session(session)
{
    ui->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    connect(ui->btnChange, &QPushButton::clicked, this, &TfmAdminChangePass::btnChangeClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ui->edtOldPass->setFocus();
}

TfmAdminChangePass::~TfmAdminChangePass() = default;

// Shows the reason and selects the offending box for retyping.
void TfmAdminChangePass::refuse(const QString& message, QLineEdit* box)
{
    ui->lblMSG->setText(message);
    box->setFocus();
    box->selectAll();
}

// The checks run in order and the first failure stops the change.
void TfmAdminChangePass::btnChangeClick()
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
    if (newPassword != ui->edtNewPass2->text()) {
        refuse(u"새 비밀번호와 확인이 서로 다릅니다."_s, ui->edtNewPass2);
        return;
    }
    // The length is counted in Unicode code points, so a character outside the BMP counts as one.
    if (newPassword.toUcs4().size() > kMaxPasswordLength) {
        refuse(u"비밀번호는 %1자 이내로 입력하세요."_s.arg(kMaxPasswordLength), ui->edtNewPass);
        return;
    }
    ui->lblMSG->clear();
    guarded(this, [&] {
        m_session.competition.executeProcedure(
            u"ASSOCIATION_UPD_PASS"_s,
            {{u"OLD_PASS"_s, ui->edtOldPass->text()}, {u"NEW_PASS"_s, newPassword}});
        // The session password is updated only after the procedure call returns; if the call
        // throws, this line and accept() do not run.
        m_session.password = newPassword;
        Messages::information(this, u"비밀번호를 바꿨습니다. 다음 로그인부터 새 비밀번호를 쓰세요."_s);
        accept();
    });
}
