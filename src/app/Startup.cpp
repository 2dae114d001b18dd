#include "app/Startup.h"
#include "app/ProgramStart.h"
#include "app/QuitSignals.h"

#include "core/CredentialStore.h"
#include "core/Settings.h"
#include "core/UserError.h"
#include "entries/EntryWindow.h"
#include "login/SignInWindow.h"
#include "services/CenterSession.h"
#include "services/CompetitionData.h"
#include "ui/Messages.h"

#include <QApplication>
#include <memory>

using namespace Qt::StringLiterals;

int runQuelvo(const QString& programFile, CredentialStore& credentials)
{
    ProgramStart start;
    if (!start.begin(programFile))
        return 1;
    const Settings& settings = start.settings();
    QuitOnSignal& quitOnSignal = start.quitOnSignal();

    // Creating the sign-in window opens the directory connection; without the
    // directory database there is nothing to sign in to.
    CenterSession session;
    std::unique_ptr<SignInWindow> signInWindow;
    if (const std::optional<int> ended = start.signIn(signInWindow, [&] {
            return std::make_unique<SignInWindow>(settings, programFile, credentials, session);
        }))
        return *ended;

    // Signed in: the session holds the association and the center. The sign-in window
    // stays alive, hidden, with both its connections open, until the program ends.
    // The entry window comes first, then the competition data's connection and lookups; the
    // window reads nothing before it is shown by the event loop. The competition data
    // object outlives the window that uses it.
    CompetitionData competitionData(session);
    // The sign-in check has bound the sign-in window's competition connection to the
    // center: the competition data goes on on it.
    competitionData.shareSignedInConnection(signInWindow->competitionConnection());
    EntryWindow entryWindow(competitionData);
    // A failed opening is handled here: a plain message, and start-up goes on.
    try {
        competitionData.open(settings);
    } catch (const UserError& e) {
        if (!quitOnSignal.requested())
            Messages::information(nullptr, e.message());
    }
    QApplication::setApplicationDisplayName(u"Quelvo"_s);
    // A signal during the competition data's creation ends it here; from now on it ends the
    // event loop, and the entry window, the competition data and the sign-in window with
    // its connections are destroyed in that order on the way out.
    if (quitOnSignal.requested())
        return 0;
    entryWindow.show();
    // The entry page's and a new entry's statements, ready while the notice is read.
    competitionData.prepareAhead();
    quitOnSignal.setMainLoopRunning(true);
    return QApplication::exec();
}
