// A stand-in for the program on Windows, for the platform tests:
//   windows_probe quit    the program's quit requests in place (console control and
//                         the session-end message), a window shown; prints
//                         "ready <window handle>", and "ended <kind>" once a request
//                         has ended its event loop (exit code 0)
//   windows_probe         (no arguments, as the shell's open action starts a file)
//                         writes "<its own path>.opened" and exits
#include "app/QuitSignals.h"

#include <QApplication>
#include <QFile>
#include <QWidget>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 1) {
        QCoreApplication app(argc, argv);
        QFile marker(QCoreApplication::applicationFilePath() + QStringLiteral(".opened"));
        return marker.open(QIODevice::WriteOnly) ? 0 : 1;
    }
    if (argc == 2 && std::strcmp(argv[1], "quit") == 0) {
        QuitSignals::install();
        QApplication app(argc, argv);
        QuitOnSignal quit;
        QWidget window;
        window.setWindowTitle(QStringLiteral("windows_probe"));
        window.resize(200, 100);
        window.show();
        std::printf("ready %llu\n", static_cast<unsigned long long>(window.winId()));
        std::fflush(stdout);
        quit.setMainLoopRunning(true);
        const int code = app.exec();
        std::printf("ended %d\n", QuitSignals::received());
        std::fflush(stdout);
        return code;
    }
    return 2;
}
