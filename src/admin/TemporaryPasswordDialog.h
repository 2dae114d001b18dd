#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TemporaryPasswordDialog;
}

// Shows a center's temporary password once, in a box the user can select and copy
// from ("복사" puts it on the clipboard).
class TemporaryPasswordDialog : public QDialog
{
    Q_OBJECT

public:
    TemporaryPasswordDialog(const QString& centerName, const QString& password, QWidget* parent = nullptr);
    ~TemporaryPasswordDialog() override;

    QString password() const;

public slots:
    void btnCopyClick();

private:
    std::unique_ptr<Ui::TemporaryPasswordDialog> ui;
};
