#pragma once

#include "core/Settings.h"
#include "db/Connection.h"
#include "services/AssociationDirectory.h"
#include "services/AssociationSession.h"

#include <QDialog>
#include <memory>

class QShowEvent;

namespace Ui {
class AssociationSignInWindow;
}

// The console's sign-in window ("Quelvo 관리"): the association chosen from the
// directory's list (the same list the client shows), its login id and password.
// The competition connection is opened to the chosen association's database and
// the password checked on that same connection, which binds it to the association.
// After a successful sign-in the window closes with the OK result and stays alive,
// with both its connections open, for the session until the program ends.
class AssociationSignInWindow : public QDialog
{
    Q_OBJECT

public:
    // Opens the directory connection to settings' directory database; throws DbError
    // when it cannot be reached.
    explicit AssociationSignInWindow(const Settings& settings, QWidget* parent = nullptr);
    ~AssociationSignInWindow() override;

    // What the console's windows work with; only after a successful sign-in.
    AssociationSession& session() { return *m_session; }

    Connection& directoryConnection() { return m_directory; }
    Connection& competitionConnection() { return m_competition; }

public slots:
    void prepareOnFirstShow();
    void btnLoginClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillAssociations();
    // Looks the chosen association up and opens the competition connection to its
    // database; a failed open is shown and leaves it closed (false). Throws DbError
    // when the lookup fails.
    bool connectAssociation();

    std::unique_ptr<Ui::AssociationSignInWindow> ui;
    Settings m_settings;
    Connection m_directory;
    Connection m_competition;
    AssociationDirectory m_associations; // on m_directory
    QString m_associationName;
    QString m_associationFolder;
    std::unique_ptr<AssociationSession> m_session;
};
