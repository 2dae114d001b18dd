/*
 * Prints a text document into a PDF written through a QSaveFile, so the target file only appears
 * or changes when commit() succeeds.
 */
#include "ui/PdfFile.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

bool saveDocumentAsPdf(const QTextDocument& document, const QString& path, const QString& title)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        // The writer lives in its own block so it is gone before commit() puts the file in place.
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        writer.setTitle(title);
        document.print(&writer);
    }
    return file.commit();
}
