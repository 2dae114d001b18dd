#include "Connection.h"
#include "DbError.h"
#include "Messages.h"
#include "Settings.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Quelvo"));

    Settings settings;
    QString error;
    if (!Settings::load(QApplication::applicationDirPath(), &settings, &error)) {
        Messages::error(nullptr, error);
        return 1;
    }
    Connection directory(QStringLiteral("directory"));
    try {
        directory.open({settings.address, settings.port, settings.directoryDatabasePath(), settings.user,
                        settings.password});
        const RowSet associations = directory.selectProcedure(QStringLiteral("ASSOCIATION_LOGIN_SEL"));
        QStringList names;
        for (int r = 0; r < associations.rowCount(); ++r)
            names.append(associations.text(r, QStringLiteral("A_NAME")));
        Messages::information(nullptr, QStringLiteral("%1 association(s):\n%2")
                                           .arg(associations.rowCount())
                                           .arg(names.join(QLatin1Char('\n'))));
    } catch (const DbError& e) {
        Messages::error(nullptr, e.message());
        return 1;
    }
    return 0;
}
