#pragma once

#include <functional>

class QObject;

// The operating system's requests to end the program, read on the user-interface
// thread so that nothing of the program runs inside a handler: SIGTERM, SIGINT and
// SIGHUP on Linux (a desktop session's log-out, Ctrl+C, a closed terminal); on
// Windows Ctrl+C or Ctrl+Break, a closed console, and the end of the user's session
// (log-off, shut-down). Platform-specific: QuitRequestsPosix.cpp, QuitRequestsWindows.cpp.
namespace QuitRequests {

// The request's kind, as the POSIX signal numbers give it.
enum Kind
{
    None = 0,
    Hangup = 1,     // SIGHUP, a closed console
    Interrupt = 2,  // SIGINT, Ctrl+C or Ctrl+Break
    Terminate = 15, // SIGTERM, the end of the session
};

// Starts receiving the requests. Call it first in main(), before any thread exists
// and before anything reaches the database client: on Linux the signals are blocked
// in every thread from here on (programs started later get them unblocked again)
// and arrive on a descriptor; on Windows a console control handler and the
// session-end message take them. True when in place (also on a second call).
bool install();

// The request received, or waiting to be read, since the last forget(); None for none.
int received();

// Forgets the request received (one run of start-up, one end).
void forget();

// Calls arrived on the thread that makes the watcher, each time a request has come
// (received() then tells which), for as long as the returned object lives (owned by
// parent). Nothing happens when the requests are not installed.
QObject* watch(QObject* parent, std::function<void()> arrived);

} // namespace QuitRequests
