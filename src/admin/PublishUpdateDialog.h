#pragma once

#include "core/Settings.h"

#include <QDialog>
#include <memory>

namespace Ui {
class PublishUpdateDialog;
}

// "프로그램 업데이트 배포": signs an installer with the release secret key file and
// stores it as the directory database's update entry, through the database
// owner's connection (the server of the settings, the owner's password typed here
// and never kept). A key other than the one the program trusts is refused before
// anything is written (see UpdatePublishing::publish).
class PublishUpdateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PublishUpdateDialog(const Settings& settings, QWidget* parent = nullptr);
    ~PublishUpdateDialog() override;

private slots:
    void btnInstallerClick();
    void btnKeyFileClick();
    void btnPublishClick();

private:
    std::unique_ptr<Ui::PublishUpdateDialog> ui;
    Settings m_settings;
};
