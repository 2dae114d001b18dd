#pragma once

#include <QObject>

// SIGTERM, SIGINT and SIGHUP (a desktop session's log-out, Ctrl+C, a closed
// terminal) end the program the orderly way: open dialogs are rejected, the event
// loop ends, and the windows and connections are destroyed in order as start-up
// unwinds.
//
// On Windows the same comes from Ctrl+C, a closed console and the end of the
// session. The requests are read on the user-interface thread, so no handler ever
// runs inside the database client (core/QuitRequests says how on each system).
namespace QuitSignals {

// Blocks the signals and opens the descriptor that receives them. Call it first in
// main(), before any thread exists (threads inherit the blocked signals) and before
// anything reaches the database client. Programs started from here on get the
// signals unblocked again. True when in place (also on a second call).
bool install();

// The signal received (or waiting to be read) since the last QuitOnSignal was made
// (since install() before that), 0 for none.
int received();

} // namespace QuitSignals

// Watches for the signals of QuitSignals while it lives (nothing when they are not
// installed). Create it once the application object exists and before the first
// window.
class QuitOnSignal : public QObject
{
    Q_OBJECT

public:
    explicit QuitOnSignal(QObject* parent = nullptr);
    ~QuitOnSignal() override;

    // From here on a signal also ends the application's event loop (not only the
    // modal dialogs): call it right before QApplication::exec().
    void setMainLoopRunning(bool running) { m_mainLoop = running; }
    // True once a signal asked the program to end.
    bool requested() const;

private:
    void signalArrived();

    QObject* m_watcher = nullptr; // the platform's watcher of the requests
    bool m_mainLoop = false;
};
