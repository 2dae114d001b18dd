#pragma once

#include <QString>

using namespace Qt::StringLiterals;

class CredentialStore;

// The remembered sign-in values: "LoginInfo.ini" beside the program (section
// "Login": "Login ID", "Association") and the password in the credential store.
struct LoginInfo
{
    QString loginId;      // "Login ID", empty when absent
    QString password;     // from the credential store, empty when none is kept
    int association = -1; // "Association", -1 when absent or not a number

    static QString fileName() { return u"LoginInfo.ini"_s; }
    // The credential store's entry for the remembered password: one for the program.
    static QString passwordKey() { return u"LoginInfo/Login PW"_s; }

    // Where the file is kept: beside the program where the program's folder can be
    // written to, else (an installed program's folder) the user's config folder.
    static QString folderFor(const QString& programFolder);

    // Reads folder/LoginInfo.ini and the remembered password. A password still
    // written in the file ("Login PW", as older versions kept it) is read this once,
    // moved into the store and removed from the file. A missing file gives the
    // defaults (and no password); an unreadable one throws FileError naming it.
    static LoginInfo read(const QString& folder, CredentialStore& store);

    // Writes "Login ID" and "Association" into folder/LoginInfo.ini (the folder made
    // when missing), keeping the rest of the file, and the password into the store (where there is none, it
    // is not remembered). Throws FileError, naming the file, when it cannot be written.
    void write(const QString& folder, CredentialStore& store) const;
};
