/*
 * Loads Qt's own qtbase translation for Korean into the running application once, trying Qt's
 * translations folder first and then a translations folder beside the executable.
 */
#include "ui/QtKorean.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

bool installQtKorean()
{
    QCoreApplication* app = QCoreApplication::instance();
    Q_ASSERT(app);
    const QString name = u"QtKorean"_s;
    // The translator is a named direct child of the application, so a later call finds it and
    // returns true without loading again.
    if (app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly))
        return true;

    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    const QStringList folders = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                 QDir(QCoreApplication::applicationDirPath()).filePath(u"translations"_s)};
    auto* translator = new QTranslator(app);
    translator->setObjectName(name);
    for (const QString& folder : folders) {
        if (translator->load(korean, u"qtbase"_s, u"_"_s, folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
    }
    // When no folder yields a file, the translator is deleted so the name check above does not
    // take it for an installed one next time.
    delete translator;
    return false;
}
