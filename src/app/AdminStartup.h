#pragma once

class QString;

// The console ("Quelvo 관리") from its sign-in window to the end, once the
// application object exists: reads the settings file (beside programFile first) (the same
// "Quelvo.ini" as the client's), shows the sign-in window modally and, after a
// successful sign-in, the console window, and runs the event loop. Anything but a
// successful sign-in ends it at once. Returns the program's exit code.
int runQuelvoAdmin(const QString& programFile);
