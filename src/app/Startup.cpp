#include "app/Startup.h"

#include "core/CredentialStore.h"
#include "core/Settings.h"
#include "db/DbError.h"
#include "db/UDataModule.h"
#include "entries/uMain.h"
#include "login/uLogin.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QFileInfo>
#include <memory>

using namespace Qt::StringLiterals;

int runQuelvo(const QString& programFile, CredentialStore& credentials)
{
    Settings settings;
    QString error;
    if (!Settings::load(QFileInfo(programFile).absolutePath(), &settings, &error)) {
        Messages::error(nullptr, error);
        return 1;
    }

    // Creating the sign-in window opens the directory connection; without the
    // directory database there is nothing to sign in to.
    std::unique_ptr<TfmLogin> fmLogin;
    try {
        fmLogin = std::make_unique<TfmLogin>(settings, programFile, credentials);
    } catch (const DbError& e) {
        Messages::error(nullptr, e.message());
        return 1;
    }
    // Anything but a successful sign-in (cancel, Escape, the close box) ends the
    // program at once.
    if (fmLogin->exec() != QDialog::Accepted)
        return 0;

    // Signed in: GlobalVars holds the association and the center. The sign-in window
    // stays alive, hidden, with both its connections open, until the program ends.
    // The main window comes first, then the data module's connection and lookups; the
    // window reads nothing before it is shown by the event loop. The data module
    // object outlives the window that uses it.
    TDataModule1 dataModule;
    TfmMain fmMain(dataModule);
    const QString failure = dataModule.DataModuleCreate(settings);
    // A failed creation is handled here: a plain message, and start-up goes on.
    if (!failure.isEmpty())
        Messages::information(nullptr, failure);
    QApplication::setApplicationDisplayName(u"Quelvo"_s);
    fmMain.show();
    return QApplication::exec();
}
