#pragma once

#include "core/Settings.h"
#include "db/Connection.h"

#include <QDialog>
#include <memory>

class CredentialStore;
struct CenterSession;
class QShowEvent;

namespace Ui {
class SignInWindow;
}

// The sign-in window: the user picks the association, types the center's login id
// (its e-mail address) and password and signs in. It fills the session
// (the session), remembers the typed values, and closes with the OK result. It also
// offers center registration and hosts the update and download pages.
//
// After a successful sign-in the window stays alive, hidden, with both its
// connections open, until the program ends.
class SignInWindow : public QDialog
{
    Q_OBJECT

public:
    // Opens the directory connection (m_directory) to settings' directory database;
    // throws DbError when it cannot be reached. programFile is the program's own file:
    // its folder holds "LoginInfo.ini", its version record gives the session's programVersion.
    // The window fills session with the association, the program's version and
    // folder and, once signed in, the center; session must outlive the window.
    SignInWindow(const Settings& settings, const QString& programFile, CredentialStore& credentials,
                 CenterSession& session, QWidget* parent = nullptr);
    ~SignInWindow() override;

    // Looks the chosen association up and opens the competition connection
    // (m_competition) to its database. A failed open is shown in a plain message
    // box and leaves the connection closed; a failed lookup throws DbError.
    void connectAssociation();

    Connection& directoryConnection() { return m_directory; }
    Connection& competitionConnection() { return m_competition; }

public slots:
    void prepareOnFirstShow();
    void btnLoginClick();
    void btnAddCenterClick();
    void associationChanged();
    // "다운로드" on the update page: shows the download page, then downloads.
    void btnDownloadClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The association choice's key; -1 when nothing has been chosen.
    int associationKey() const { return m_associationKey; }
    void setAssociationKey(int key);
    void fillAssociations();
    // What the sign-in needs of the chosen association and does not depend on the
    // password, read on the connections' threads while the director types.
    void readAhead();
    // Fetches the update entry's installer, checks its release signature, writes it
    // beside the program as "online_update.exe", starts it and ends the program's
    // copies (this one last). A file that fails the check is neither written nor
    // started.
    void downloadUpdate();

    std::unique_ptr<Ui::SignInWindow> ui;
    Settings m_settings;
    QString m_programFile;
    CredentialStore& m_credentials;
    CenterSession& m_session;
    Connection m_directory;
    Connection m_competition;
    int m_associationKey = -1;
};
