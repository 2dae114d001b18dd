#include "app/Startup.h"
#include "app/QuitSignals.h"

#include "core/CredentialStore.h"
#include "core/FileError.h"
#include "core/Settings.h"
#include "db/DbError.h"
#include "db/UDataModule.h"
#include "entries/uMain.h"
#include "login/uLogin.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Two copies of the program on the embedded engine would share its database files:
// the second one waits on the engine's locks for as long as the first runs. One
// lock file in the databases' base folder lets the second say so at once instead.
// A folder where no lock file can be made is left unguarded (the engine then
// decides); a lock left by a copy that no longer runs is taken over.
bool lockEmbeddedDatabases(const Settings& settings, QLockFile& lock)
{
    if (!settings.address.isEmpty())
        return true;
    if (lock.tryLock(0))
        return true;
    return lock.error() != QLockFile::LockFailedError;
}

} // namespace

int runQuelvo(const QString& programFile, CredentialStore& credentials)
{
    Settings settings;
    try {
        settings = Settings::load(QFileInfo(programFile).absolutePath());
    } catch (const FileError& e) {
        Messages::error(nullptr, e.message());
        return 1;
    }

    // How long a database call may hang, and the wait cursor while one is slow.
    CallLimits limits;
    limits.callTimeoutMs = settings.callTimeout * 1000;
    limits.connectTimeoutMs = settings.connectTimeout * 1000;
    Connection::setLimits(limits);
    const WaitCursor waitCursor;

    QLockFile embeddedLock(QDir(settings.databaseRoot).filePath(u"Quelvo.lock"_s));
    if (!lockEmbeddedDatabases(settings, embeddedLock)) {
        Messages::error(nullptr, u"같은 데이터베이스를 쓰는 Quelvo가 이 컴퓨터에서 이미 실행 중입니다. "
                                 u"실행 중인 프로그램을 쓰거나, 그 프로그램을 끝낸 뒤 다시 시작하세요."_s);
        return 1;
    }

    // A signal from here on ends the program through the same steps as a cancel of
    // the sign-in window or the end of the event loop; declared first, it goes last.
    QuitOnSignal quitOnSignal;
    // A database call that hangs on a stalled server does not hold the end up either.
    Connection::setInterruptedCheck([] { return QuitSignals::received() != 0; });
    const auto noInterruption = qScopeGuard([] { Connection::setInterruptedCheck(nullptr); });

    // Creating the sign-in window opens the directory connection; without the
    // directory database there is nothing to sign in to.
    std::unique_ptr<TfmLogin> fmLogin;
    try {
        fmLogin = std::make_unique<TfmLogin>(settings, programFile, credentials);
    } catch (const DbError& e) {
        // A signal that came while the directory connection opened ends it as usual.
        if (quitOnSignal.requested())
            return 0;
        Messages::error(nullptr, e.message());
        return 1;
    }
    // Anything but a successful sign-in (cancel, Escape, the close box) ends the
    // program at once.
    if (fmLogin->exec() != QDialog::Accepted || quitOnSignal.requested())
        return 0;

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
    quitOnSignal.setMainLoopRunning(true);
    return QApplication::exec();
}
