#pragma once

#include <QString>

class QTextDocument;

// Writes a document as an A4 PDF file with 12 mm margins, complete or not at all:
// the file takes its name only once written. False when it cannot be written.
bool saveDocumentAsPdf(const QTextDocument& document, const QString& path, const QString& title);
