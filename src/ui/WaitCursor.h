#pragma once

#include "db/SlowCallWatcher.h"

// Shows the wait cursor while a database call is slow (see CallLimits::slowMs),
// for as long as the object lives: it installs itself as the connections' slow-call
// watcher and takes itself away again.
class WaitCursor : public SlowCallWatcher
{
public:
    WaitCursor();
    ~WaitCursor() override;
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    void slowCallStarted() override;
    void slowCallEnded() override;

private:
    int m_shown = 0;
};
