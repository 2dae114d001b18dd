/*
 * Collects a new center's details for the caller to read through the accessors once the dialog is
 * accepted. Each box is checked as focus leaves it: required text, the server's column length, the
 * email's duplicate check and the password confirmation. Save reruns the length checks and the
 * duplicate check before closing. m_emailFoundFree holds the last address the server reported
 * free, so an unchanged address is not asked about twice.
 */
#include "centers/UfmInsertCenter.h"
#include "ui_UfmInsertCenter.h"

#include "db/Connection.h"
#include "ui/HandlerGuard.h"
#include "ui/KoreanInput.h"
#include "ui/LeaveChecks.h"
#include "ui/Messages.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;

TfmInsertCenter::TfmInsertCenter(Connection& competition, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmInsertCenter>()), m_competition(competition),
      m_leaveChecks(new LeaveChecks(this))
{
    ui->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    for (QLineEdit* box :
         {ui->CENTER_NAME, ui->C_NAME, ui->C_AREA, ui->MOBILE, ui->EMAIL, ui->LOGIN_PASS, ui->PASS_CONFIRM})
        m_leaveChecks->watch(box, [this, box] { return leaveCheck(box); });
    for (QLineEdit* box : {ui->CENTER_NAME, ui->C_NAME, ui->C_AREA})
        preferKoreanInput(box);

    connect(ui->btnCheckEmail, &QPushButton::clicked, this, &TfmInsertCenter::btnCheckEmailClick);
    // QDialog::accept is virtual, so this connection runs the override below with its checks.
    connect(ui->btnSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    ui->CENTER_NAME->setFocus();
}

TfmInsertCenter::~TfmInsertCenter() = default;

QString TfmInsertCenter::centerName() const
{
    return ui->CENTER_NAME->text();
}
QString TfmInsertCenter::directorName() const
{
    return ui->C_NAME->text();
}
QString TfmInsertCenter::area() const
{
    return ui->C_AREA->text();
}
QString TfmInsertCenter::mobile() const
{
    return ui->MOBILE->text();
}
QString TfmInsertCenter::email() const
{
    return ui->EMAIL->text();
}
QString TfmInsertCenter::password() const
{
    return ui->LOGIN_PASS->text();
}

void TfmInsertCenter::keyPressEvent(QKeyEvent* event)
{
    // Neither button answers Escape (nor Enter: no button is a default button).
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfmInsertCenter::requireText(QLineEdit* box, const QString& message)
{
    if (!box->text().isEmpty())
        return true;
    // The second setFocus puts focus back on the box after the message.
    box->setFocus();
    Messages::information(this, message);
    box->setFocus();
    return false;
}

// Finds the box's limit and counts code points: a character outside the basic plane counts 2 in
// QString::size() but 1 here. A box with no limit, such as PASS_CONFIRM, always fits.
bool TfmInsertCenter::fitsColumn(QLineEdit* box)
{
    // Characters as the server counts them (an emoji is one, not two).
    struct Limit
    {
        QLineEdit* box;
        int characters;
        QString message;
    };
    const Limit limits[] = {
        {ui->CENTER_NAME, 50, u"도장명은 50자 이내로 입력하세요."_s},
        {ui->C_NAME, 20, u"관장명은 20자 이내로 입력하세요."_s},
        {ui->C_AREA, 30, u"지역명은 30자 이내로 입력하세요."_s},
        {ui->MOBILE, 30, u"연락처는 30자 이내로 입력하세요."_s},
        {ui->EMAIL, 30, u"이메일은 30자 이내로 입력하세요."_s},
        {ui->LOGIN_PASS, 20, u"비밀번호는 20자 이내로 입력하세요."_s},
    };
    for (const Limit& limit : limits) {
        if (limit.box != box || box->text().toUcs4().size() <= limit.characters)
            continue;
        box->setFocus();
        Messages::information(this, limit.message);
        box->setFocus();
        return false;
    }
    return true;
}

void TfmInsertCenter::accept()
{
    // The first box over its limit stops the save with its message and focus; the boxes after it
    // are not checked.
    for (QLineEdit* box : {ui->CENTER_NAME, ui->C_NAME, ui->C_AREA, ui->MOBILE, ui->EMAIL, ui->LOGIN_PASS}) {
        if (!fitsColumn(box))
            return;
    }
    // The duplicate check is required: an address not yet found free is checked
    // now, and a registered one keeps the window open with everything typed. An
    // empty address is left to the server, which requires one.
    const QString email = ui->EMAIL->text();
    // Editing the address after a free result makes it differ from m_emailFoundFree, so it is
    // checked again here.
    if (!email.isEmpty() && email != m_emailFoundFree) {
        bool taken = true;
        // When the guarded call fails, the window stays open.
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

// True when the box passes; every failing branch has already shown its message and put focus on
// the box. Boxes not listed pass.
bool TfmInsertCenter::leaveCheck(QLineEdit* box)
{
    if (box == ui->CENTER_NAME)
        return requireText(box, u"도장명을 입력하세요."_s) && fitsColumn(box);
    if (box == ui->C_NAME)
        return requireText(box, u"관장명을 입력하세요."_s) && fitsColumn(box);
    if (box == ui->C_AREA)
        return requireText(box, u"지역명을 입력하세요."_s) && fitsColumn(box);
    if (box == ui->MOBILE)
        return requireText(box, u"연락처를 입력하세요."_s) && fitsColumn(box);
    if (box == ui->EMAIL) {
        if (!requireText(box, u"이메일을 입력하세요."_s) || !fitsColumn(box))
            return false;
        // The duplicate check decides where the focus goes; a failed call keeps it here.
        box->setFocus();
        guarded(this, [this] { checkEmail(); });
        // Always false, even when the address is free: checkEmail has already moved focus, to
        // LOGIN_PASS when free or back to EMAIL when taken.
        return false;
    }
    if (box == ui->LOGIN_PASS)
        return requireText(box, u"비밀번호를 입력하세요."_s) && fitsColumn(box);
    if (box == ui->PASS_CONFIRM) {
        // Two equal texts pass, both empty included; an empty password is refused by LOGIN_PASS's
        // own check.
        if (ui->PASS_CONFIRM->text() == ui->LOGIN_PASS->text())
            return true;
        box->setFocus();
        Messages::information(this, u"비밀번호와 확인번호가 틀립니다. 다시하세요."_s);
        box->setFocus();
        return false;
    }
    return true;
}

void TfmInsertCenter::btnCheckEmailClick()
{
    m_leaveChecks->runQuietly([this] { guarded(this, [this] { checkEmail(); }); });
}

bool TfmInsertCenter::emailTaken()
{
    const QString email = ui->EMAIL->text();
    const RowSet found = m_competition.selectProcedure(u"CHECK_EMAIL_EXISTS"_s, {{u"U_EMAIL"_s, email}});
    // A positive CENTER_ID means some center already uses the address. Only a free result is
    // remembered; a taken one leaves m_emailFoundFree as it was, which then no longer matches the
    // box.
    const bool taken = found.integer(u"CENTER_ID"_s) > 0;
    if (!taken)
        m_emailFoundFree = email;
    return taken;
}

void TfmInsertCenter::checkEmail()
{
    if (emailTaken()) {
        Messages::information(this, u"이미 등록된 이메일주소입니다."_s);
        ui->EMAIL->setFocus();
    } else {
        Messages::information(this, u"사용가능한 이메일주소입니다."_s);
        ui->LOGIN_PASS->setFocus();
    }
}
