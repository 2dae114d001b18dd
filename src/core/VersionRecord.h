#pragma once

#include <QString>

// The four-part file version recorded in a program file, as "%d.%d.%d.%d"
// (3.1.0.7: no zero-filling), or empty text when the file has no version record
// (or cannot be read). The file is only read, never run.
QString GetFileVersionText(const QString& fileName);

// The update check: true when the server's version text is greater than the
// program's. Texts compare character by character by character code, the first
// difference deciding; a text that begins the other is the smaller. So "3.1.1.99"
// counts as newer than "3.1.1.111", and any non-empty text is newer than an empty one.
bool IsNewerVersion(const QString& serverVersion, const QString& programVersion);
