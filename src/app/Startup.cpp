#include "app/Startup.h"
#include "app/ProgramStart.h"
#include "app/QuitSignals.h"

#include "core/CredentialStore.h"
#include "core/Settings.h"
#include "db/UDataModule.h"
#include "entries/uMain.h"
#include "login/uLogin.h"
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
    std::unique_ptr<TfmLogin> fmLogin;
    if (const std::optional<int> ended = start.signIn(
            fmLogin, [&] { return std::make_unique<TfmLogin>(settings, programFile, credentials); }))
        return *ended;

    // Signed in: GlobalVars holds the association and the center. The sign-in window
    // stays alive, hidden, with both its connections open, until the program ends.
    // The main window comes first, then the data module's connection and lookups; the
    // window reads nothing before it is shown by the event loop. The data module
    // object outlives the window that uses it.
    TDataModule1 dataModule;
    // The sign-in check has bound the sign-in window's competition connection to the
    // center: the data module goes on on it.
    dataModule.shareSignedInConnection(fmLogin->competitionConnection());
    TfmMain fmMain(dataModule);
    const QString failure = dataModule.DataModuleCreate(settings);
    // A failed creation is handled here: a plain message, and start-up goes on.
    if (!failure.isEmpty() && !quitOnSignal.requested())
        Messages::information(nullptr, failure);
    QApplication::setApplicationDisplayName(u"Quelvo"_s);
    // A signal during the data module's creation ends it here; from now on it ends the
    // event loop, and the main window, the data module and the sign-in window with
    // its connections are destroyed in that order on the way out.
    if (quitOnSignal.requested())
        return 0;
    fmMain.show();
    // The entry page's and a new entry's statements, ready while the notice is read.
    dataModule.prepareAhead();
    quitOnSignal.setMainLoopRunning(true);
    return QApplication::exec();
}
