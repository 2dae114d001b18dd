#include "centers/UfmChangePass.h"
#include "ui_UfmChangePass.h"

#include "core/GlobalVars.h"
#include "db/Connection.h"
#include "ui/HandlerGuard.h"
#include "ui/Messages.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;

TfmChangePass::TfmChangePass(Connection& competition, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmChangePass>()), m_competition(competition)
{
    ui->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    connect(ui->cxButton1, &QPushButton::clicked, this, &TfmChangePass::cxButton1Click);
    connect(ui->cxButton2, &QPushButton::clicked, this, &QDialog::reject);

    ui->edtOldPass->setFocus();
}

TfmChangePass::~TfmChangePass() = default;

void TfmChangePass::keyPressEvent(QKeyEvent* event)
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

void TfmChangePass::refuse(const QString& message, QLineEdit* box)
{
    ui->lblMSG->setText(message);
    box->setFocus();
}

void TfmChangePass::cxButton1Click()
{
    const QString newPassword = ui->edtNewPass->text();
    if (ui->edtOldPass->text() != GlobalVars::LoginPassword) {
        refuse(u"이전비밀번호가 틀립니다."_s, ui->edtOldPass);
        return;
    }
    if (newPassword != ui->edtNewPass2->text()) {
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
        m_competition.executeProcedure(u"REGISTED_CENTER_UPD_PASS"_s,
                                       {{u"ID"_s, GlobalVars::CenterId}, {u"LOGIN_PASS"_s, newPassword}});
        Messages::information(this, u"비밀번호 변경이 완료되었습니다. 새 로그인 비밀번호는 프로그램을 "
                                    u"재시작하면 반영이 됩니다. "_s);
        accept();
    });
}
