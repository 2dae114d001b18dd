#pragma once

#include "db/SlowCallWatcher.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QFrame;
class QPushButton;

// What the windows do while a database call runs, for as long as the object lives
// (it installs itself as the connections' watcher): they keep painting (moved,
// uncovered or resized, a window shows itself, not a blank), while no handler of
// theirs runs and the clicks and keys made meanwhile are dropped, then and later.
// A slow call shows the wait cursor; one that takes longer than a second a busy
// line at the bottom of the window with "취소", which stops the call.
class CallWait : public QObject, public SlowCallWatcher
{
public:
    CallWait();
    ~CallWait() override;
    CallWait(const CallWait&) = delete;
    CallWait& operator=(const CallWait&) = delete;

    void slowCallStarted() override;
    void slowCallEnded() override;
    void callWaiting(qint64 elapsedMs, const std::function<void()>& cancel) override;
    void callEnded() override;

    // The busy line's "취소" while it shows (null otherwise).
    static QPushButton* busyCancelButton();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showBusyLine();
    void hideBusyLine();
    // Paints what waits to be painted; input and timers meanwhile go to the filter.
    void pump();

    int m_shown = 0; // wait cursors set
    int m_pumping = 0;
    bool m_quitHeld = false;
    std::function<void()> m_cancel;
    QPointer<QFrame> m_busy;
};
