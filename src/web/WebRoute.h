#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What a request's path asks for, read from the path exactly as the client sent it
// (percent escapes still in): the public site's pages, their JSON under /api/ and
// the static files. Anything else is refused here, before any data is looked at.
struct WebRoute
{
    enum Kind
    {
        Refused,     // status says why: 400 a malformed path, 404 no such page
        Redirect,    // to location (a missing final slash)
        Index,       // /            the associations
        Association, // /{folder}/   its competitions
        Competition, // /{folder}/c/{id}/
        Division,    // /{folder}/c/{id}/d/{division}
        Court,       // /{folder}/c/{id}/court/{court}
        Center,      // /{folder}/c/{id}/center/{center}
        Medals,      // /{folder}/c/{id}/medals
        Static       // /static/{name}
    };
    Kind kind = Refused;
    int status = 404;
    bool api = false; // under /api/: JSON
    QString folder;
    qint64 competition = 0;
    qint64 id = 0;    // the division, court or center
    QString name;     // the static file
    QString location; // Redirect

    // The same page's key for the cache, e.g. "seoul/c/1/d/7".
    QString key() const;
};

// rawPath: the path as sent (no query). Folders are [A-Za-z0-9_-], ids plain
// decimal numbers (1..999999999); an escape that decodes to '/', '\', NUL or a
// control character, a "." or ".." segment, or a path that is not UTF-8 is 400.
WebRoute routeOf(const QByteArray& rawPath);
