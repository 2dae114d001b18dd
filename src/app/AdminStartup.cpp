#include "app/AdminStartup.h"
#include "app/ProgramStart.h"

#include "admin/AdminSession.h"
#include "admin/uAdminLogin.h"
#include "admin/uAdminMain.h"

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
    std::unique_ptr<TfmAdminLogin> fmLogin;
    if (const std::optional<int> ended =
            start.signIn(fmLogin, [&] { return std::make_unique<TfmAdminLogin>(start.settings()); }))
        return *ended;

    // The sign-in window stays alive, hidden, with its connections, until the end;
    // the main window goes first on the way out.
    TfmAdminMain fmMain(fmLogin->session());
    fmMain.show();
    start.quitOnSignal().setMainLoopRunning(true);
    return QApplication::exec();
}
