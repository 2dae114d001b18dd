#pragma once

#include "core/Settings.h"
#include "db/Connection.h"

#include <QDialog>
#include <memory>

class CredentialStore;
class QShowEvent;

namespace Ui {
class TfmLogin;
}

// The sign-in window: the user picks the association, types the center's login id
// (its e-mail address) and password and signs in. It fills the sign-in state
// (GlobalVars), remembers the typed values, and closes with the OK result. It also
// offers center registration and hosts the update and download pages.
//
// After a successful sign-in the window stays alive, hidden, with both its
// connections open, until the program ends.
class TfmLogin : public QDialog
{
    Q_OBJECT

public:
    // Opens the directory connection (UniConnection1) to settings' directory database;
    // throws DbError when it cannot be reached. programFile is the program's own file:
    // its folder holds "LoginInfo.ini", its version record gives ProgramVersion.
    TfmLogin(const Settings& settings, const QString& programFile, CredentialStore& credentials,
             QWidget* parent = nullptr);
    ~TfmLogin() override;

    // Looks the chosen association up and opens the competition connection
    // (UniConnection2) to its database. A failed open is shown in a plain message
    // box and leaves the connection closed; a failed lookup throws DbError.
    void ConnectAssociation();
    // The server's version text of the update entry, or empty text. Throws DbError.
    QString GetServerVersion();

    Connection& directoryConnection() { return UniConnection1; }
    Connection& competitionConnection() { return UniConnection2; }

public slots:
    void FormShow();
    void btnLoginClick();
    void btnAddCenterClick();
    void cbAssociationPropertiesEditValueChanged();
    // "다운로드" on the update page: shows the download page, then downloads.
    void cxButton1Click();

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
    void DownloadUpdate();

    std::unique_ptr<Ui::TfmLogin> ui;
    Settings m_settings;
    QString m_programFile;
    CredentialStore& m_credentials;
    Connection UniConnection1;
    Connection UniConnection2;
    int m_associationKey = -1;
};
