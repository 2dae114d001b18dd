// A stand-in for a running copy of the program, for the process tests:
//   PlatformProbe wait          prints "ready" and waits until its input closes
//   PlatformProbe end-copies    ends the copies of its own file name through the
//                               platform layer, itself last (exit code 0); prints
//                               "returned" and exits with 3 if that call returns
#include "core/Platform.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "wait") == 0) {
        std::puts("ready");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "end-copies") == 0) {
        QCoreApplication app(argc, argv);
        SystemPlatform().TerminateProcessesByName(
            QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        std::puts("returned");
        return 3;
    }
    return 2;
}
