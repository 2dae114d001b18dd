#pragma once

#include <QIcon>

// Small icons drawn at run time, so the program ships no image files for them.
namespace Icons {

// A white tick on a green disc (e.g. paid in full).
QIcon tick();
// A white cross on a red disc (e.g. unpaid).
QIcon cross();

} // namespace Icons
