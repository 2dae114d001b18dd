#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (a desktop session's log-out, Ctrl+C, a closed
// terminal) end the program the orderly way: open dialogs are rejected, the event
// loop ends, and the windows and connections are destroyed in order as start-up
// unwinds.
//
// The signals are blocked in every thread and read from a signal file descriptor
// on the user-interface thread, so no handler ever runs inside the database
// client. Firebird's client puts in a handler of its own at its first call,
// whatever was installed before; it shuts the whole client down from a thread of
// its own, which fails the calls of the user-interface thread or waits for locks
// that thread holds (the program then spins and holds the embedded engine's lock
// file). A blocked signal never reaches it.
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

    QSocketNotifier* m_notifier = nullptr;
    bool m_mainLoop = false;
};
