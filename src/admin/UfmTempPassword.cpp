/*
 * Builds the dialog that shows a center's new temporary password in an edit box, focused and fully
 * selected so it can be copied at once. The copy button puts the box's text on the clipboard, and
 * closing accepts the dialog. password() returns the box's current text, edits included.
 */
#include "admin/UfmTempPassword.h"
#include "ui_UfmTempPassword.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

TfmTempPassword::TfmTempPassword(const QString& centerName, const QString& password, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmTempPassword>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    ui->lblCenter->setText(u"%1의 새 임시 비밀번호"_s.arg(centerName));
    ui->edtTempPassword->setText(password);
    connect(ui->btnCopy, &QPushButton::clicked, this, &TfmTempPassword::btnCopyClick);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    ui->edtTempPassword->setFocus();
    ui->edtTempPassword->selectAll();
}

TfmTempPassword::~TfmTempPassword() = default;

QString TfmTempPassword::password() const
{
    return ui->edtTempPassword->text();
}

void TfmTempPassword::btnCopyClick()
{
    QGuiApplication::clipboard()->setText(ui->edtTempPassword->text());
    // Focus and selection return to the box after the click, so the password shows highlighted
    // again for another copy.
    ui->edtTempPassword->setFocus();
    ui->edtTempPassword->selectAll();
}
