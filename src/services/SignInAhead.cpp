/*
 * Starts the sign-in's reads before the password is in: the association query on the directory,
 * whose callback opens and prepares the competition connection, then the update version query.
 */
#include "services/SignInAhead.h"

#include "core/Settings.h"
#include "db/Connection.h"
#include "services/CompetitionData.h"
#include "services/ProgramUpdate.h"

using namespace Qt::StringLiterals;

void readSignInAhead(Connection& directory, Connection& competition, const Settings& settings,
                     int associationId, QObject* context, std::function<bool()> stillChosen)
{
    // The association's record first: the competition connection's work waits for it,
    // and goes on on its own thread while the directory reads the version.
    if (associationId > 0 && directory.isOpen()) {
        // The callback holds a plain pointer, so the competition connection must outlive it.
        Connection* const target = &competition;
        directory.readAhead(u"ASSOCIATION_LOGIN_INFO"_s, {{u"A_ID"_s, associationId}}, context,
                            [target, settings, stillChosen, context](const RowSet& rows) {
                                // No association record, or another association chosen meanwhile,
                                // stops here with the competition connection left as it was for
                                // the sign-in to handle.
                                if (rows.isEmpty() || (stillChosen && !stillChosen()))
                                    return;
                                target->openAhead(
                                    {settings.address, settings.port,
                                     settings.competitionDatabasePath(rows.text(u"FOLDER_NAME"_s)),
                                     settings.user, settings.password});
                                target->prepareAhead(u"REGISTED_CENTER_SEL_EMAIL"_s);
                                CompetitionData::readAhead(*target, context);
                            });
    }
    // A temporary is enough: it only queues the query on the directory connection it refers to.
    ProgramUpdate(directory).readAhead();
}
