#pragma once

class CredentialStore;
class QString;

// The program from the sign-in window to the end, once the application object
// exists: reads the settings file (beside programFile first), shows the sign-in window
// modally and, after a successful sign-in, creates the entry window and then the
// competition data, sets the application title and runs the event loop. Anything but a
// successful sign-in ends it at once, without a entry window. Returns the
// program's exit code. credentials keeps the remembered sign-in password.
int runQuelvo(const QString& programFile, CredentialStore& credentials);
