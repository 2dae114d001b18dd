/*
 * Shows a newly set temporary password for a center in a line edit that starts focused and fully
 * selected, so it can be copied straight away. "복사" puts the box's current text on the clipboard
 * and selects it again. password() returns whatever the box holds, including any edit made to it.
 */
#include "admin/TemporaryPasswordDialog.h"
#include "ui_TemporaryPasswordDialog.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

TemporaryPasswordDialog::TemporaryPasswordDialog(const QString& centerName, const QString& password,
                                                 QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TemporaryPasswordDialog>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    ui->lblCenter->setText(u"%1의 새 임시 비밀번호"_s.arg(centerName));
    ui->edtTempPassword->setText(password);
    connect(ui->btnCopy, &QPushButton::clicked, this, &TemporaryPasswordDialog::btnCopyClick);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    ui->edtTempPassword->setFocus();
    ui->edtTempPassword->selectAll();
}

TemporaryPasswordDialog::~TemporaryPasswordDialog() = default;

QString TemporaryPasswordDialog::password() const
{
    return ui->edtTempPassword->text();
}

void TemporaryPasswordDialog::btnCopyClick()
{
    // Copies the box's text rather than the constructor's argument.
    QGuiApplication::clipboard()->setText(ui->edtTempPassword->text());
    ui->edtTempPassword->setFocus();
    ui->edtTempPassword->selectAll();
}
