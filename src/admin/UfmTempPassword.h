#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfmTempPassword;
}

// Shows a center's temporary password once, in a box the user can select and copy
// from ("복사" puts it on the clipboard).
class TfmTempPassword : public QDialog
{
    Q_OBJECT

public:
    TfmTempPassword(const QString& centerName, const QString& password, QWidget* parent = nullptr);
    ~TfmTempPassword() override;

    QString password() const;

public slots:
    void btnCopyClick();

private:
    std::unique_ptr<Ui::TfmTempPassword> ui;
};
