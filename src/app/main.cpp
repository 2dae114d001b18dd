#include "core/CredentialStore.h"
#include "db/DbError.h"
#include "ui/Messages.h"
#include "core/Settings.h"
#include "db/UDataModule.h"
#include "login/uLogin.h"
#include "entries/uMain.h"

#include <QApplication>
#include <memory>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Quelvo"_s);

    Settings settings;
    QString error;
    if (!Settings::load(QApplication::applicationDirPath(), &settings, &error)) {
        Messages::error(nullptr, error);
        return 1;
    }
    KeychainCredentialStore credentials;

    // Creating the sign-in window opens the directory connection; without the
    // directory database there is nothing to sign in to.
    std::unique_ptr<TfmLogin> fmLogin;
    try {
        fmLogin = std::make_unique<TfmLogin>(settings, QApplication::applicationFilePath(), credentials);
    } catch (const DbError& e) {
        Messages::error(nullptr, e.message());
        return 1;
    }
    // Anything but a successful sign-in (cancel, the close box) ends the program at once.
    if (fmLogin->exec() != QDialog::Accepted)
        return 0;

    // Signed in: GlobalVars holds the association and the center. The sign-in window
    // stays alive, hidden, with both its connections open, until the program ends.
    // The main window comes first, then the data module's connection and lookups; the
    // window reads nothing before it is shown by the event loop. The data module
    // outlives the window that uses it.
    TDataModule1 dataModule;
    TfmMain fmMain(dataModule);
    const QString failure = dataModule.DataModuleCreate(settings);
    if (!failure.isEmpty())
        Messages::error(nullptr, failure);
    // The application title "Quelvo" was set at the start, for the sign-in boxes.
    fmMain.show();
    return app.exec();
}
