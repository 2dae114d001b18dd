#pragma once

#include <QString>
#include <QStringList>

using namespace Qt::StringLiterals;

// What "Quelvo.ini" beside the program says. The program reads it and never writes it.
struct Settings
{
    QString address; // empty: embedded engine, local files
    int port = 3050;
    QString databaseRoot = u"d:\\fb_data\\tkd_compet\\"_s;
    // The client's database user, which holds only what the client needs. The owner
    // (SYSDBA) skips every rule of the server and is refused with a server address.
    QString user = u"QUELVO_CLIENT"_s;
    QString password;
    // Seconds a database call may go without progress before it is cancelled (0: no
    // limit), and seconds a connection to the server may take to open.
    int callTimeout = 30;
    int connectTimeout = 10;

    // The file these settings were read from.
    QString file;

    static QString fileName() { return u"Quelvo.ini"_s; }

    // Reads folder/Quelvo.ini. A missing or unreadable file, a bad port, or the
    // database owner as the user of a server throws FileError naming the file.
    static Settings load(const QString& folder);

    // The folders an installed program looks in, in order: beside the program (a
    // copy carried in a folder, and the demo), the machine's ("/etc/quelvo", not on
    // Windows, where the installer puts it beside the program), the user's own.
    static QStringList standardFolders(const QString& programFolder);
    // Reads Quelvo.ini from the first of folders that holds one; with none, throws
    // FileError naming every place looked in.
    static Settings find(const QStringList& folders);

    // A failure to reach the databases, followed by the settings file that named
    // them, so that whoever reads it knows which file to correct.
    QString withFileNamed(const QString& failure) const;

    QString directoryDatabasePath() const;
    QString competitionDatabasePath(const QString& folderName) const;
};

// root + part + separator + file, the separator being the one the root ends with.
QString databasePath(const QString& root, const QString& part, const QString& file);
