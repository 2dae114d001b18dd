#pragma once

#include <QString>

// The sign-in state: one set of plain values for the whole process, filled by the
// sign-in window and read by every later window. Texts start empty, numbers at 0.
namespace GlobalVars {

extern int AssociationId;         // key of the association chosen in the sign-in window
extern QString AssociationName;   // its A_NAME, from the association lookup
extern QString AssociationFolder; // its FOLDER_NAME
extern QString ServerAddress;     // the database server of the competition connections
extern QString DatabasePath;      // the association's competition database on that server
extern QString ProgramVersion;    // the program file's four-part version, or empty
extern QString ProgramFolder;     // folder of the program file, ending with the separator
extern int CenterId;              // the signed-in center's ID
extern int DirectorId;            // always the same number as CenterId
extern QString CenterName;        // the center's CENTER_NAME
extern QString DirectorName;      // the center's C_NAME: the director's name
extern QString CenterPhone;       // the center's MOBILE: its contact telephone
extern QString LoginEmail;        // the login id (e-mail address) as typed at sign-in
extern QString LoginPassword;     // the password as typed at sign-in
extern int ActiveCompetitionId;   // the competition taking entries, set by the main window
// Resident numbers shown whole on screen ("주민번호 보기"), for this run only;
// otherwise the lists mask them.
extern bool ShowResidentNumbers;

// Back to the start values (for tests; the program itself never clears them).
void reset();

} // namespace GlobalVars
