#pragma once

#include <QDialog>
#include <memory>

class QLineEdit;
struct AssociationSession;

namespace Ui {
class AssociationPasswordDialog;
}

// The association changes its console password: the password now, the new one
// twice. The server checks the password now (counted like a sign-in) and ends the
// association's other console connections; this connection stays signed in and
// keeps the new password for signing in again after a lost connection. Checks
// that fail before the server is asked are written into the red line under the boxes.
class AssociationPasswordDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AssociationPasswordDialog(AssociationSession& session, QWidget* parent = nullptr);
    ~AssociationPasswordDialog() override;

    // The longest password the association's login takes.
    static constexpr int kMaxPasswordLength = 30;

public slots:
    void btnChangeClick();

private:
    void refuse(const QString& message, QLineEdit* box);

    std::unique_ptr<Ui::AssociationPasswordDialog> ui;
    AssociationSession& m_session;
};
