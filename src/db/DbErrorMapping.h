#pragma once

#include "db/DbError.h"
#include "db/FbInterface.h"

#include <QList>

// How a failure reaches the caller: the engine's refusals with their codes and,
// where the engine's English would leave the user guessing, our own sentence; the
// layer's own faults (a lost server, a time-out, the program's end) in sentences of
// their own.

// The gds codes of a status vector, in order.
QList<qint64> statusCodes(const fb::IStatus* status);

// A failure the client library reported.
DbError dbErrorOf(const fb::FbException& e);

// A call whose connection the server no longer has; codes are the engine's.
DbError lostConnectionError(QList<qint64> codes);
// A call that showed no progress for ms and was cancelled (or left behind).
DbError timedOutError(int ms, QList<qint64> codes);
// A connect (or a close) that did not come back within ms.
DbError connectTimedOutError(int ms);
// A call left behind because the program is ending.
DbError interruptedError();
// A call the user stopped with the busy line's cancel.
DbError userCancelledError();
