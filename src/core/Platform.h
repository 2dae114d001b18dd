#pragma once

#include <QList>
#include <QString>

// What the program asks of the operating system for its update: starting a file
// the way the desktop opens it, and ending the program's running copies. One
// interface with the system's own implementation (Windows or Linux); tests put a
// launcher of their own in its place, so no real installer starts and no real
// process ends.
class Platform
{
public:
    virtual ~Platform() = default;

    // Starts the file through the shell's "open" action: no arguments, no working
    // folder, a normal window. False when it could not be started.
    virtual bool openFile(const QString& path) = 0;

    // Ends every running process of the current user whose executable has the file
    // name fileName (compared in upper case, whatever folder it runs from). Other
    // users' processes are never touched. The calling process, when it is one of
    // them, is ended last, with exit code 0: the call then does not return.
    virtual void TerminateProcessesByName(const QString& fileName) = 0;

    // The platform in use: the system's own unless a test has put another in place.
    static Platform& current();
    // Puts platform in place (not owned); null brings the system's own back.
    static void setCurrent(Platform* platform);
};

// The operating system's own: ShellExecute and a Toolhelp snapshot on Windows, a
// detached start and /proc on Linux.
class SystemPlatform : public Platform
{
public:
    bool openFile(const QString& path) override;
    void TerminateProcessesByName(const QString& fileName) override;
};

namespace PlatformDetail {

// Does a process list entry match the name? Its executable's file name or its
// executable text as the list gives it equals the name, both in upper case.
bool matchesName(const QString& executable, const QString& fileName);

// The processes of the current user other than the caller whose executable matches
// fileName, in the order of the system's process list.
QList<qint64> otherCopies(const QString& fileName);

// Ends otherCopies(fileName) and returns the ones it ended; the caller keeps running.
QList<qint64> endOtherCopies(const QString& fileName);

} // namespace PlatformDetail
