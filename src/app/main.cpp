#include "app/QuitSignals.h"
#include "app/Startup.h"
#include "core/CredentialStore.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // First of all, before any thread exists and before anything reaches the database
    // client: the quit signals are then blocked in every thread the program runs.
    QuitSignals::install();
    QApplication app(argc, argv);
    KeychainCredentialStore credentials;
    return runQuelvo(QApplication::applicationFilePath(), credentials);
}
