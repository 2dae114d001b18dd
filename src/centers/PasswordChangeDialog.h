#pragma once

#include <QDialog>
#include <memory>

class Connection;
struct CenterSession;
class QKeyEvent;
class QLineEdit;

namespace Ui {
class PasswordChangeDialog;
}

// The signed-in center changes its login password. The current password is checked
// against the one typed at sign-in (LoginPassword, kept for the whole run); the new
// one is written to the center record at once and applies from the next sign-in.
// Failed checks are written into the red label below the boxes, not into boxes.
class PasswordChangeDialog : public QDialog
{
    Q_OBJECT

public:
    // competition: the competition data's connection, where REGISTED_CENTER_UPD_PASS runs.
    // session names the center and the password it signed in with.
    PasswordChangeDialog(Connection& competition, const CenterSession& session, QWidget* parent = nullptr);
    ~PasswordChangeDialog() override;

    // The longest password the center record holds (LOGIN_PASS is 20 wide).
    static constexpr int kMaxPasswordLength = 20;

public slots:
    // "변경": the checks in order, then the change.
    void btnChangeClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refuse(const QString& message, QLineEdit* box);

    std::unique_ptr<Ui::PasswordChangeDialog> ui;
    Connection& m_competition;
    const CenterSession& m_session;
};
