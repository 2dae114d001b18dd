#pragma once

#include <QString>

// What "Quelvo.ini" beside the program says. The program reads it and never writes it.
struct Settings
{
    QString address;                                           // empty: embedded engine, local files
    int port = 3050;
    QString databaseRoot = QStringLiteral("d:\\fb_data\\tkd_compet\\");
    QString user = QStringLiteral("sysdba");
    QString password;

    static QString fileName() { return QStringLiteral("Quelvo.ini"); }

    // Reads folder/Quelvo.ini. A missing or unreadable file, or a bad port, is an
    // error naming the file: returns false with the message in *error.
    static bool load(const QString& folder, Settings* out, QString* error);

    QString directoryDatabasePath() const;
    QString competitionDatabasePath(const QString& folderName) const;
};

// root + part + separator + file, the separator being the one the root ends with.
QString databasePath(const QString& root, const QString& part, const QString& file);
