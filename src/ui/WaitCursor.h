#pragma once

#include <QApplication>
#include <QScopeGuard>

// The wait cursor for as long as the returned guard lives.
inline auto waitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return qScopeGuard([] { QApplication::restoreOverrideCursor(); });
}
