#pragma once

#include <functional>

class QObject;

// Runs fn on context's thread at a later turn of its event loop, never while a
// database call waits there (the windows keep painting during a call, but no handler
// of theirs runs in its middle): it is then put off until the call is over. Nothing
// runs once context is gone. Safe from any thread.
void postAfterCalls(QObject* context, std::function<void()> fn);

// Database calls this thread is waiting for now (0: none).
int callsWaitingOnThisThread();
