/*
 * Forwards the watcher to Connection's static setter, so one watcher serves every connection.
 */
#include "db/SlowCallWatcher.h"

#include "db/Connection.h"

void installSlowCallWatcher(SlowCallWatcher* watcher)
{
    Connection::setSlowCallWatcher(watcher);
}
