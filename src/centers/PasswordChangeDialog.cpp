#include "centers/PasswordChangeDialog.h"
#include "ui_PasswordChangeDialog.h"

#include "db/Connection.h"
#include "services/CenterAccount.h"
#include "services/CenterSession.h"
#include "ui/HandlerGuard.h"
#include "ui/Messages.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;

PasswordChangeDialog::PasswordChangeDialog(Connection& competition, const CenterSession& session,
                                           QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::PasswordChangeDialog>()), m_competition(competition),
      m_session(session)
{
    ui->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    connect(ui->btnChange, &QPushButton::clicked, this, &PasswordChangeDialog::btnChangeClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    ui->edtOldPass->setFocus();
}

PasswordChangeDialog::~PasswordChangeDialog() = default;

void PasswordChangeDialog::keyPressEvent(QKeyEvent* event)
{
    // Neither button answers Enter or Escape: a stray key neither changes the
    // password nor throws the typed boxes away.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void PasswordChangeDialog::refuse(const QString& message, QLineEdit* box)
{
    ui->lblMessage->setText(message);
    box->setFocus();
}

void PasswordChangeDialog::btnChangeClick()
{
    const QString newPassword = ui->edtNewPass->text();
    if (ui->edtOldPass->text() != m_session.loginPassword) {
        refuse(u"이전비밀번호가 틀립니다."_s, ui->edtOldPass);
        return;
    }
    if (newPassword != ui->edtNewPassConfirm->text()) {
        refuse(u"비밀번호와 확인번호가 틀립니다."_s, ui->edtNewPass);
        return;
    }
    // An empty password could never be typed at sign-in again: the center would
    // be locked out of this program.
    if (newPassword.isEmpty()) {
        refuse(u"변경할 비밀번호를 입력하세요. 빈 비밀번호로는 로그인할 수 없습니다."_s, ui->edtNewPass);
        return;
    }
    // The center record holds 20 characters; a longer one would be cut or refused
    // by the server, and the password typed next time would no longer match.
    if (newPassword.toUcs4().size() > kMaxPasswordLength) {
        refuse(u"비밀번호는 %1자 이내로 입력하세요."_s.arg(kMaxPasswordLength), ui->edtNewPass);
        return;
    }
    guarded(this, [&] {
        CenterAccount(m_competition).changePassword(m_session.centerId, newPassword);
        Messages::information(this, u"비밀번호 변경이 완료되었습니다. 새 로그인 비밀번호는 프로그램을 "
                                    u"재시작하면 반영이 됩니다. "_s);
        accept();
    });
}
