#pragma once

#include <QString>

// Who is signed in to the centers' program, and where: filled by the sign-in window,
// then handed to the competition data and the windows that need it. One object per
// program run; texts start empty, numbers at 0.
struct CenterSession
{
    int associationId = 0;       // key of the association chosen in the sign-in window
    QString associationName;     // its A_NAME, from the association lookup
    QString associationFolder;   // its FOLDER_NAME
    QString serverAddress;       // the database server of the competition connections
    QString databasePath;        // the association's competition database on that server
    QString programVersion;      // the program file's four-part version, or empty
    QString programFolder;       // folder of the program file, ending with the separator
    int centerId = 0;            // the signed-in center's ID
    int directorId = 0;          // always the same number as centerId
    QString centerName;          // the center's CENTER_NAME
    QString directorName;        // the center's C_NAME: the director's name
    QString centerPhone;         // the center's MOBILE: its contact telephone
    QString loginEmail;          // the login id (e-mail address) as typed at sign-in
    QString loginPassword;       // the password as typed at sign-in
    int activeCompetitionId = 0; // the competition taking entries, set by the entry window
    // Resident numbers shown whole on screen ("주민번호 보기"), for this run only;
    // otherwise the lists mask them.
    bool showResidentNumbers = false;
};
