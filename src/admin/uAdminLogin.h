#pragma once

#include "admin/AdminSession.h"
#include "core/Settings.h"
#include "db/Connection.h"

#include <QDialog>
#include <memory>

class QShowEvent;

namespace Ui {
class TfmAdminLogin;
}

// The console's sign-in window ("Quelvo 관리"): the association chosen from the
// directory's list (the same list the client shows), its login id and password.
// The competition connection is opened to the chosen association's database and
// the password checked on that same connection, which binds it to the association.
// After a successful sign-in the window closes with the OK result and stays alive,
// with both its connections open, for the session until the program ends.
class TfmAdminLogin : public QDialog
{
    Q_OBJECT

public:
    // Opens the directory connection to settings' directory database; throws DbError
    // when it cannot be reached.
    explicit TfmAdminLogin(const Settings& settings, QWidget* parent = nullptr);
    ~TfmAdminLogin() override;

    // What the console's windows work with; only after a successful sign-in.
    AdminSession& session() { return *m_session; }

    Connection& directoryConnection() { return m_directory; }
    Connection& competitionConnection() { return m_competition; }

public slots:
    void FormShow();
    void btnLoginClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillAssociations();
    // Looks the chosen association up and opens the competition connection to its
    // database; a failed open is shown and leaves it closed (false). Throws DbError
    // when the lookup fails.
    bool ConnectAssociation();

    std::unique_ptr<Ui::TfmAdminLogin> ui;
    Settings m_settings;
    Connection m_directory;
    Connection m_competition;
    QString m_associationName;
    QString m_associationFolder;
    std::unique_ptr<AdminSession> m_session;
};
