#include "app/AdminStartup.h"
#include "app/QuitSignals.h"
#include "db/Connection.h"

#include <QApplication>
#include <cstdlib>

int main(int argc, char* argv[])
{
    // First of all, before any thread exists (see main.cpp).
    QuitSignals::install();
    QApplication app(argc, argv);
    const int code = runQuelvoAdmin(QApplication::applicationFilePath());
    // A call a stalled server never answered may still run inside the client library.
    if (!Connection::waitForCallsLeftBehind(200))
        std::_Exit(code);
    return code;
}
