#include "centers/CenterRegistrationDialog.h"
#include "ui_CenterRegistrationDialog.h"

#include "core/TypedText.h"
#include "db/Connection.h"
#include "services/CenterAccount.h"
#include "ui/HandlerGuard.h"
#include "ui/KoreanInput.h"
#include "ui/LeaveChecks.h"
#include "ui/Messages.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;

CenterRegistrationDialog::CenterRegistrationDialog(Connection& competition, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::CenterRegistrationDialog>()), m_competition(competition),
      m_leaveChecks(new LeaveChecks(this))
{
    ui->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    for (QLineEdit* box :
         {ui->CENTER_NAME, ui->C_NAME, ui->C_AREA, ui->MOBILE, ui->EMAIL, ui->LOGIN_PASS, ui->PASS_CONFIRM})
        m_leaveChecks->watch(box, [this, box] { return leaveCheck(box); });
    for (QLineEdit* box : {ui->CENTER_NAME, ui->C_NAME, ui->C_AREA})
        preferKoreanInput(box);

    connect(ui->btnCheckEmail, &QPushButton::clicked, this, &CenterRegistrationDialog::btnCheckEmailClick);
    connect(ui->btnSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    ui->CENTER_NAME->setFocus();
}

CenterRegistrationDialog::~CenterRegistrationDialog() = default;

QString CenterRegistrationDialog::centerName() const
{
    return composedName(ui->CENTER_NAME->text());
}
QString CenterRegistrationDialog::directorName() const
{
    return composedName(ui->C_NAME->text());
}
QString CenterRegistrationDialog::area() const
{
    return composedName(ui->C_AREA->text());
}
QString CenterRegistrationDialog::mobile() const
{
    return ui->MOBILE->text();
}
QString CenterRegistrationDialog::email() const
{
    return ui->EMAIL->text();
}
QString CenterRegistrationDialog::password() const
{
    return ui->LOGIN_PASS->text();
}

void CenterRegistrationDialog::keyPressEvent(QKeyEvent* event)
{
    // Neither button answers Escape (nor Enter: no button is a default button).
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CenterRegistrationDialog::acceptable(QLineEdit* box)
{
    // The texts as the center record's columns take them (characters as the server
    // counts them: an emoji is one, not two).
    struct Column
    {
        QLineEdit* box;
        QString label;
        int characters;
    };
    const Column columns[] = {
        {ui->CENTER_NAME, u"도장명"_s, 50}, {ui->C_NAME, u"관장명"_s, 20}, {ui->C_AREA, u"지역명"_s, 30},
        {ui->MOBILE, u"연락처"_s, 30},      {ui->EMAIL, u"이메일"_s, 30},
    };
    QString fault;
    for (const Column& column : columns) {
        if (column.box == box)
            fault = nameFault(column.label, box->text(), column.characters);
    }
    if (box == ui->LOGIN_PASS) {
        // Blanks alone are no password: the server takes them for none at all.
        if (box->text().trimmed().isEmpty())
            fault = box->text().isEmpty()
                        ? u"비밀번호를 입력하세요."_s
                        : u"비밀번호를 입력하세요. 빈칸만으로 된 비밀번호는 쓸 수 없습니다."_s;
        else if (characterCount(box->text()) > 20)
            fault = u"비밀번호는 20자 이내로 입력하세요."_s;
    }
    if (fault.isEmpty())
        return true;
    box->setFocus();
    Messages::information(this, fault);
    box->setFocus();
    return false;
}

void CenterRegistrationDialog::trimEmail()
{
    // The address is the login id: blanks pasted with it would only make the
    // sign-in fail, and the server keeps it without them anyway.
    if (ui->EMAIL->text() != ui->EMAIL->text().trimmed())
        ui->EMAIL->setText(ui->EMAIL->text().trimmed());
}

void CenterRegistrationDialog::accept()
{
    trimEmail();
    // An empty box is left to the server, which requires every one.
    for (QLineEdit* box : {ui->CENTER_NAME, ui->C_NAME, ui->C_AREA, ui->MOBILE, ui->EMAIL, ui->LOGIN_PASS}) {
        if (!box->text().isEmpty() && !acceptable(box))
            return;
    }
    // The duplicate check is required: an address not yet found free is checked
    // now, and a registered one keeps the window open with everything typed.
    const QString email = ui->EMAIL->text();
    if (!email.isEmpty() && email != m_emailFoundFree) {
        bool taken = true;
        if (!guarded(this, [&] { taken = emailTaken(); }))
            return;
        if (taken) {
            Messages::information(this, u"이미 등록된 이메일주소입니다."_s);
            ui->EMAIL->setFocus();
            return;
        }
    }
    QDialog::accept();
}

bool CenterRegistrationDialog::leaveCheck(QLineEdit* box)
{
    if (box == ui->EMAIL) {
        trimEmail();
        if (!acceptable(box))
            return false;
        // The duplicate check decides where the focus goes; a failed call keeps it here.
        box->setFocus();
        guarded(this, [this] { checkEmail(); });
        return false;
    }
    if (box == ui->PASS_CONFIRM) {
        if (ui->PASS_CONFIRM->text() == ui->LOGIN_PASS->text())
            return true;
        box->setFocus();
        Messages::information(this, u"비밀번호와 확인번호가 틀립니다. 다시하세요."_s);
        box->setFocus();
        return false;
    }
    return acceptable(box);
}

void CenterRegistrationDialog::btnCheckEmailClick()
{
    trimEmail();
    m_leaveChecks->runQuietly([this] { guarded(this, [this] { checkEmail(); }); });
}

bool CenterRegistrationDialog::emailTaken()
{
    const QString email = ui->EMAIL->text();
    const bool taken = CenterAccount(m_competition).emailTaken(email);
    if (!taken)
        m_emailFoundFree = email;
    return taken;
}

void CenterRegistrationDialog::checkEmail()
{
    if (emailTaken()) {
        Messages::information(this, u"이미 등록된 이메일주소입니다."_s);
        ui->EMAIL->setFocus();
    } else {
        Messages::information(this, u"사용가능한 이메일주소입니다."_s);
        ui->LOGIN_PASS->setFocus();
    }
}
