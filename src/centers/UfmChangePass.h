#pragma once

#include <QDialog>
#include <memory>

class Connection;
class QKeyEvent;
class QLineEdit;

namespace Ui {
class TfmChangePass;
}

// The signed-in center changes its login password. The current password is checked
// against the one typed at sign-in (LoginPassword, kept for the whole run); the new
// one is written to the center record at once and applies from the next sign-in.
// Failed checks are written into the red label below the boxes, not into boxes.
class TfmChangePass : public QDialog
{
    Q_OBJECT

public:
    // competition: the data module's connection, where REGISTED_CENTER_UPD_PASS runs.
    explicit TfmChangePass(Connection& competition, QWidget* parent = nullptr);
    ~TfmChangePass() override;

    // The longest password the center record holds (LOGIN_PASS is 20 wide).
    static constexpr int kMaxPasswordLength = 20;

public slots:
    // "변경": the checks in order, then the change.
    void cxButton1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refuse(const QString& message, QLineEdit* box);

    std::unique_ptr<Ui::TfmChangePass> ui;
    Connection& m_competition;
};
