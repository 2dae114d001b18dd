#include "ui/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

WaitCursor::WaitCursor()
{
    installSlowCallWatcher(this);
}

WaitCursor::~WaitCursor()
{
    installSlowCallWatcher(nullptr);
    for (; m_shown > 0; --m_shown)
        QGuiApplication::restoreOverrideCursor();
}

void WaitCursor::slowCallStarted()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ++m_shown;
    // The event loop does not turn while the call runs: the window system gets the
    // new cursor now.
    QGuiApplication::sync();
}

void WaitCursor::slowCallEnded()
{
    if (m_shown == 0)
        return;
    --m_shown;
    QGuiApplication::restoreOverrideCursor();
}
