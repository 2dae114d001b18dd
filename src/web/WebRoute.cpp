/*
 * Turns a raw request path into a WebRoute in two passes. segmentsOf splits the path at '/',
 * percent-decodes each segment and returns 400 for a bad escape, a forbidden byte, a dot segment
 * or text that is not UTF-8. routeOf then walks the segments to choose a kind: unknown shapes get
 * 404, and a page path missing its final slash gets a 301 (HTML only), while under /api/ both
 * forms are served. key() rebuilds a cache key from the kind and its fields.
 */
#include "web/WebRoute.h"

#include <QList>
#include <QRegularExpression>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {

// -1 marks a character that is not hex, so "%G1" is refused.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A byte no segment of ours holds, sent plainly or escaped: a separator smuggled
// in, NUL, a control character.
bool forbidden(unsigned char c)
{
    // An escaped '/' is refused separately below; a plain '/' never gets here because it splits
    // segments.
    return c < 0x20 || c == 0x7f || c == '\\';
}

// The path's segments, decoded; false for a malformed path.
bool segmentsOf(const QByteArray& raw, QList<QString>* out)
{
    // The length limit applies to the raw, still-escaped bytes.
    if (raw.isEmpty() || raw[0] != '/' || raw.size() > 512)
        return false;
    QByteArray segment;
    QList<QByteArray> segments;
    // Running to i == size appends the last segment, so a trailing slash leaves a final empty one:
    // "/a/b/" gives "a", "b", "".
    for (qsizetype i = 1; i <= raw.size(); ++i) {
        if (i == raw.size() || raw[i] == '/') {
            segments.append(segment);
            segment.clear();
            continue;
        }
        unsigned char c = static_cast<unsigned char>(raw[i]);
        if (c == '%') {
            // e.g. "/%4" (size 3, i 1): i + 2 = 3 is not below 3, so it is refused; "/%41" decodes
            // to 'A'.
            if (i + 2 >= raw.size()) // "%" without two characters after it
                return false;
            const int high = hexValue(raw[i + 1]);
            const int low = hexValue(raw[i + 2]);
            if (high < 0 || low < 0)
                return false;
            // e.g. "%2F": 2*16 + 15 = 47, a '/', refused next; "%5C" gives '\' and is refused by
            // forbidden().
            c = static_cast<unsigned char>(high * 16 + low);
            i += 2;
            if (c == '/')
                return false;
        }
        if (forbidden(c))
            return false;
        segment.append(char(c));
    }
    for (const QByteArray& s : std::as_const(segments)) {
        // The check runs after decoding, so "%2E%2E" is refused too.
        if (s == "." || s == "..")
            return false;
        // A fresh stateless decoder per segment keeps one segment's state from reaching the next.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(s);
        if (utf8.hasError())
            return false;
        out->append(text);
    }
    return true;
}

// A plain decimal id, 1..999999999; 0 for anything else.
qint64 idOf(const QString& text)
{
    // No leading zero and at most nine digits, so "0" and "007" give 0, and any match fits the
    // range.
    static const QRegularExpression form(u"^[1-9][0-9]{0,8}$"_s);
    return form.match(text).hasMatch() ? text.toLongLong() : 0;
}

bool isFolder(const QString& text)
{
    static const QRegularExpression form(u"^[A-Za-z0-9_-]{1,64}$"_s);
    return form.match(text).hasMatch();
}

WebRoute refused(int status)
{
    WebRoute r;
    r.status = status;
    return r;
}

WebRoute redirect(const QString& location)
{
    WebRoute r;
    r.kind = WebRoute::Redirect;
    r.status = 301;
    r.location = location;
    return r;
}

} // namespace

// The "api/" prefix keeps a page's JSON and HTML in separate cache entries; Refused and Redirect
// give an empty key.
QString WebRoute::key() const
{
    QString out = api ? u"api/"_s : QString();
    switch (kind) {
    case Index:
        return out + u"index"_s;
    case Association:
        return out + folder + u'/';
    case Competition:
        return out + u"%1/c/%2/"_s.arg(folder).arg(competition);
    case Division:
        return out + u"%1/c/%2/d/%3"_s.arg(folder).arg(competition).arg(id);
    case Court:
        return out + u"%1/c/%2/court/%3"_s.arg(folder).arg(competition).arg(id);
    case Center:
        return out + u"%1/c/%2/center/%3"_s.arg(folder).arg(competition).arg(id);
    case Medals:
        return out + u"%1/c/%2/medals"_s.arg(folder).arg(competition);
    case Static:
        return u"static/"_s + name;
    case Refused:
    case Redirect:
        break;
    }
    return QString();
}

WebRoute routeOf(const QByteArray& rawPath)
{
    QList<QString> s;
    if (!segmentsOf(rawPath, &s))
        return refused(400);
    WebRoute route;
    // Only routes that pass get 200; refusals and redirects build their own WebRoute.
    route.status = 200;
    // "/" is one empty segment.
    if (s.size() == 1 && s[0].isEmpty()) {
        route.kind = WebRoute::Index;
        return route;
    }
    // Exactly two segments: "/static/" or "/static/a/b.css" is 404.
    if (s[0] == u"static"_s) {
        static const QRegularExpression name(u"^[a-z0-9-]{1,32}\\.(css|js)$"_s);
        if (s.size() != 2 || !name.match(s[1]).hasMatch())
            return refused(404);
        route.kind = WebRoute::Static;
        route.name = s[1];
        return route;
    }
    if (s[0] == u"api"_s) {
        route.api = true;
        // "/api" leaves no segments and "/api/" leaves one empty one; the next two checks make
        // both the index.
        s.removeFirst();
        // The JSON's paths take a final slash or none alike.
        if (s.size() > 1 && s.last().isEmpty())
            s.removeLast();
        if (s.isEmpty() || (s.size() == 1 && s[0].isEmpty())) {
            route.kind = WebRoute::Index;
            return route;
        }
    }
    // An empty first segment, as in "//x", is not a folder.
    if (!isFolder(s[0]))
        return refused(404);
    route.folder = s[0];
    if (s.size() == 1) {
        if (route.api) {
            route.kind = WebRoute::Association;
            return route;
        }
        // e.g. "/seoul" becomes "/seoul/"; the JSON is served as is.
        return redirect(u"/%1/"_s.arg(route.folder));
    }
    if (s.size() == 2 && s[1].isEmpty()) {
        route.kind = WebRoute::Association;
        return route;
    }
    // A competition needs "c" followed by its id.
    if (s[1] != u"c"_s || s.size() < 3)
        return refused(404);
    route.competition = idOf(s[2]);
    if (route.competition == 0)
        return refused(404);
    if (s.size() == 3) {
        if (route.api) {
            route.kind = WebRoute::Competition;
            return route;
        }
        // The location is rebuilt from the parsed number, which equals the sent text because idOf
        // refuses leading zeros.
        return redirect(u"/%1/c/%2/"_s.arg(route.folder).arg(route.competition));
    }
    // e.g. "/seoul/c/1/medals/" has five segments, an empty id, and so gets 404 for HTML; under
    // /api/ its final slash was dropped.
    if (s.size() == 4) {
        if (s[3].isEmpty()) {
            route.kind = WebRoute::Competition;
            return route;
        }
        if (s[3] == u"medals"_s) {
            route.kind = WebRoute::Medals;
            return route;
        }
        return refused(404);
    }
    // A final slash after a division, court or center makes six segments and gets 404.
    if (s.size() != 5)
        return refused(404);
    route.id = idOf(s[4]);
    if (route.id == 0)
        return refused(404);
    if (s[3] == u"d"_s)
        route.kind = WebRoute::Division;
    else if (s[3] == u"court"_s)
        route.kind = WebRoute::Court;
    else if (s[3] == u"center"_s)
        route.kind = WebRoute::Center;
    else
        return refused(404);
    return route;
}
