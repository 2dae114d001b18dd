#include "app/QuitSignals.h"
#include "app/Startup.h"
#include "core/CredentialStore.h"
#include "db/Connection.h"

#include <QApplication>
#include <cstdlib>

int main(int argc, char* argv[])
{
    // First of all, before any thread exists and before anything reaches the database
    // client: the quit signals are then blocked in every thread the program runs.
    QuitSignals::install();
    QApplication app(argc, argv);
    KeychainCredentialStore credentials;
    const int code = runQuelvo(QApplication::applicationFilePath(), credentials);
    // A call a stalled server never answered may still sit inside the database client
    // on a thread of its own; tearing the client down under it would crash the exit.
    if (!Connection::waitForCallsLeftBehind(200))
        std::_Exit(code);
    return code;
}
