/*
 * Defines the process-wide sign-in values declared in the header, each starting empty or 0, and
 * reset(), which sets every one back to exactly those start values.
 */
#include "core/GlobalVars.h"

namespace GlobalVars {

int AssociationId = 0;
QString AssociationName;
QString AssociationFolder;
QString ServerAddress;
QString DatabasePath;
QString ProgramVersion;
QString ProgramFolder;
int CenterId = 0;
int DirectorId = 0;
QString CenterName;
QString DirectorName;
QString CenterPhone;
QString LoginEmail;
QString LoginPassword;
int ActiveCompetitionId = 0;
bool ShowResidentNumbers = false;

// Must name each variable defined above; one added without a line here keeps its value across
// reset().
void reset()
{
    AssociationId = 0;
    AssociationName.clear();
    AssociationFolder.clear();
    ServerAddress.clear();
    DatabasePath.clear();
    ProgramVersion.clear();
    ProgramFolder.clear();
    CenterId = 0;
    DirectorId = 0;
    CenterName.clear();
    DirectorName.clear();
    CenterPhone.clear();
    LoginEmail.clear();
    LoginPassword.clear();
    ActiveCompetitionId = 0;
    ShowResidentNumbers = false;
}

} // namespace GlobalVars
