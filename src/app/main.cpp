#include "app/Startup.h"
#include "core/CredentialStore.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    KeychainCredentialStore credentials;
    return runQuelvo(QApplication::applicationFilePath(), credentials);
}
