#include "app/AdminStartup.h"
#include "app/ProgramStart.h"

#include "admin/AssociationSignInWindow.h"
#include "admin/ConsoleWindow.h"
#include "services/AssociationSession.h"

#include <QApplication>
#include <memory>

using namespace Qt::StringLiterals;

int runQuelvoAdmin(const QString& programFile)
{
    // The boxes carry the console's name from the first one on.
    QApplication::setApplicationDisplayName(u"Quelvo 관리"_s);
    ProgramStart start;
    if (!start.begin(programFile))
        return 1;
    std::unique_ptr<AssociationSignInWindow> signInWindow;
    if (const std::optional<int> ended = start.signIn(
            signInWindow, [&] { return std::make_unique<AssociationSignInWindow>(start.settings()); }))
        return *ended;

    // The sign-in window stays alive, hidden, with its connections, until the end;
    // the console window goes first on the way out.
    ConsoleWindow entryWindow(signInWindow->session());
    entryWindow.show();
    start.quitOnSignal().setMainLoopRunning(true);
    return QApplication::exec();
}
