/*
 * Serves the public site over HTTP with libmicrohttpd. onRequest takes each request from the
 * library and passes it to SiteServer::respond, which routes the URL, refuses methods other than
 * GET and HEAD, and serves the two static files itself. Everything else goes to page(), which
 * finds the association's data and renders HTML or JSON through render's cache, keyed by route and
 * data generation. Every cached answer carries an ETag, so a matching If-None-Match becomes a 304.
 * PublicSite owns the SiteServer: start binds the address, reads every competition ahead of time
 * and starts the daemon's thread pool, whose threads share the mutex-guarded cache.
 */
#include "web/PublicSite.h"

#include "db/DbError.h"
#include "web/PublicData.h"
#include "web/PublicJson.h"
#include "web/PublicPages.h"
#include "web/WebRoute.h"

#include <QCryptographicHash>
#include <QFile>
#include <QThread>

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>

#include <cstring>
#include <map>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// What every answer carries: only our own files may run or style a page, nothing
// guesses another type, no other site frames us.
constexpr const char* kPolicy =
    "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data:; "
    "object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
constexpr const char* kHtml = "text/html; charset=utf-8";
constexpr const char* kJson = "application/json; charset=utf-8";
// Pages change with the results: a browser or proxy keeps them a moment only.
constexpr const char* kShortCache = "public, max-age=2";
// The cache holds at most this many rendered pages; more are let go all at once.
constexpr int kCacheLimit = 4000;

// Everything onRequest needs to build a reply. The defaults are a 200 HTML page kept briefly by
// caches. An empty etag means no ETag header and no 304 check, a non-empty location becomes a
// Location header, and allowHeader adds "Allow: GET, HEAD".
struct Answer
{
    int status = 200;
    QByteArray body;
    QByteArray type = kHtml;
    QByteArray etag;
    QByteArray cacheControl = kShortCache;
    QByteArray location;
    bool allowHeader = false;
};

// A rendered answer and the data generation it was built from; render reuses it only while that
// generation is still current.
struct CachedPage
{
    quint64 generation = 0;
    int status = 200;
    QByteArray body;
    QByteArray etag;
    QByteArray type;
};

QByteArray etagOf(const QByteArray& body)
{
    // A quoted tag of the first 20 hex digits of the body's SHA-1. It depends only on the body, so
    // a page rendered again for a new generation with identical bytes still matches the tag a
    // browser holds.
    return '"' + QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex().left(20) + '"';
}

// MHD decodes a path's escapes before we see it, so "%2F" and "%00" would reach us
// as '/' and an early end. We read the path as sent and decode it ourselves.
size_t keepEscapes(void*, struct MHD_Connection*, char* text)
{
    // Returning the length unchanged tells MHD the text is already decoded, so the escapes stay in
    // place for routeOf.
    return std::strlen(text);
}

} // namespace

class SiteServer
{
public:
    explicit SiteServer(PublicSiteConfig c);

    Answer respond(const char* method, const char* url, bool mainOnly, const QByteArray& ifNoneMatch);

    PublicSiteConfig config;
    MHD_Daemon* daemon = nullptr;
    quint16 port = 0;
    // A single counter that every AssociationData adds to; databaseReads reports it.
    std::atomic<quint64> reads{0};
    std::map<QString, std::unique_ptr<AssociationData>> data; // by folder
    QList<QPair<QString, QString>> names;                     // folder, name, in the config's order
    // Read once from the resources in the constructor; either stays empty if its file cannot be
    // opened.
    QByteArray css;
    QByteArray script;

private:
    Answer page(const WebRoute& route, bool mainOnly);
    Answer render(const QString& key, quint64 generation, const std::function<CachedPage()>& make);
    Answer failure(const WebRoute& route, int status, const QString& detail = QString()) const;
    QString nameOf(const QString& folder) const;

    // Guards m_cache only; pages are rendered outside it.
    std::mutex m_cacheLock;
    QHash<QString, CachedPage> m_cache;
};

SiteServer::SiteServer(PublicSiteConfig c) : config(std::move(c))
{
    // One AssociationData per configured folder, all sharing the same server, user and password
    // and differing only in database path.
    for (const auto& [folder, database] : std::as_const(config.associations)) {
        ConnectionParams params;
        if (!config.server.isEmpty()) {
            // "host/port" or "host".
            const qsizetype slash = config.server.indexOf(u'/');
            // "host/3050" gives host "host" and port 3050; without a slash the port keeps its
            // default. A non-numeric port part becomes 0 through toInt.
            params.host = slash < 0 ? config.server : config.server.left(slash);
            if (slash >= 0)
                params.port = config.server.mid(slash + 1).toInt();
        }
        params.path = database;
        params.user = config.user;
        params.password = config.password;
        data.emplace(folder, std::make_unique<AssociationData>(folder, params, reads));
        // An association with no configured name is shown under its folder.
        names.append({folder, config.names.value(folder, folder)});
    }
    for (const auto& [name, out] :
         {std::pair{u":/web/static/site.css"_s, &css}, {u":/web/static/live.js"_s, &script}}) {
        QFile f(name);
        if (f.open(QIODevice::ReadOnly))
            *out = f.readAll();
    }
}

// A linear search over names; an unknown folder returns the folder itself.
QString SiteServer::nameOf(const QString& folder) const
{
    for (const auto& [f, name] : names) {
        if (f == folder)
            return name;
    }
    return folder;
}

// Errors are marked no-store so no cache keeps them. An API error takes its title from the HTML
// error page, so both speak the same words; the detail reaches only the HTML page.
Answer SiteServer::failure(const WebRoute& route, int status, const QString& detail) const
{
    Answer a;
    a.status = status;
    a.cacheControl = "no-store";
    if (route.api) {
        a.type = kJson;
        a.body = PublicJson::error(status, Html::errorPage(status).title);
    } else {
        a.body = Html::document(Html::errorPage(status, detail));
    }
    return a;
}

// Answers a cache hit only when the stored generation equals the current one, so a new generation
// makes every older page stale without removing it.
Answer SiteServer::render(const QString& key, quint64 generation, const std::function<CachedPage()>& make)
{
    {
        std::lock_guard lock(m_cacheLock);
        const auto it = m_cache.constFind(key);
        if (it != m_cache.cend() && it->generation == generation) {
            Answer a;
            a.status = it->status;
            a.body = it->body;
            a.etag = it->etag;
            a.type = it->type;
            return a;
        }
    }
    // make() runs outside the lock, so two threads may render the same key at once; the later
    // insert replaces the earlier.
    CachedPage page = make();
    page.generation = generation;
    page.etag = etagOf(page.body);
    {
        std::lock_guard lock(m_cacheLock);
        // At kCacheLimit entries the whole cache is cleared before the new page goes in, rather
        // than dropping single entries.
        if (m_cache.size() >= kCacheLimit)
            m_cache.clear();
        m_cache.insert(key, page);
    }
    Answer a;
    a.status = page.status;
    a.body = page.body;
    a.etag = page.etag;
    a.type = page.type;
    return a;
}

Answer SiteServer::page(const WebRoute& route, bool mainOnly)
{
    // An HTML fragment request gets its own key with "#main"; an API route ignores mainOnly and
    // shares one key.
    const QString key = route.key() + (mainOnly && !route.api ? u"#main"_s : QString());
    const auto html = [mainOnly](const Html::Page& p) {
        if (mainOnly)
            return CachedPage{0, p.status, Html::mainPart(p), {}, kHtml};
        // The full document is given the ETag of its main part, which is exactly the ETag a
        // ?part=main request for the same page carries, since that answer's body is the main part
        // itself.
        return CachedPage{0, p.status, Html::document(p, etagOf(Html::mainPart(p))), {}, kHtml};
    };
    const auto json = [](const QByteArray& body) { return CachedPage{0, 200, body, {}, kJson}; };

    // With a single association the HTML index is a 302 to its folder and is never cached. The
    // index is cached under generation 0 because names never change after construction.
    if (route.kind == WebRoute::Index) {
        if (!route.api && names.size() == 1) {
            Answer a;
            a.status = 302;
            a.location = "/" + names.first().first.toUtf8() + "/";
            a.cacheControl = "no-store";
            return a;
        }
        return render(key, 0, [&] {
            return route.api ? json(PublicJson::index(names)) : html(PublicPages::index(names));
        });
    }
    const auto found = data.find(route.folder);
    // An unknown folder is a 404 in the route's own format.
    if (found == data.end())
        return failure(route, 404);
    AssociationData& association = *found->second;
    const QString name = nameOf(route.folder);
    if (route.kind == WebRoute::Association) {
        const std::shared_ptr<const CompetitionList> list = association.competitions();
        // No list is read as a database that cannot be read, so a 503, which onRequest sends with
        // Retry-After.
        if (!list)
            return failure(route, 503);
        return render(key, list->generation, [&] {
            return route.api ? json(PublicJson::association(route.folder, name, *list))
                             : html(PublicPages::association(route.folder, name, *list));
        });
    }
    // The shared_ptr holds the snapshot for the whole call, so the SiteContext reference and the
    // lambdas' captures stay valid through render.
    const std::shared_ptr<const CompetitionSnapshot> snapshot = association.competition(route.competition);
    if (!snapshot)
        return failure(route, 404);
    const SiteContext site{route.folder, name, *snapshot};
    switch (route.kind) {
    case WebRoute::Competition:
        return render(key, snapshot->generation, [&] {
            return route.api ? json(PublicJson::competition(site)) : html(PublicPages::competition(site));
        });
    case WebRoute::Division: {
        const PublicDivision* d = snapshot->division(route.id);
        if (!d)
            return failure(route, 404);
        return render(key, snapshot->generation, [&] {
            return route.api ? json(PublicJson::division(site, *d)) : html(PublicPages::division(site, *d));
        });
    }
    case WebRoute::Court: {
        const PublicCourt* c = snapshot->court(route.id);
        if (!c)
            return failure(route, 404);
        return render(key, snapshot->generation, [&] {
            return route.api ? json(PublicJson::court(site, *c)) : html(PublicPages::court(site, *c));
        });
    }
    case WebRoute::Center: {
        // A center exists for this snapshot only when it has a name.
        const int center = int(route.id);
        if (snapshot->centerName(center).isEmpty())
            return failure(route, 404);
        return render(key, snapshot->generation, [&] {
            return route.api ? json(PublicJson::center(site, center))
                             : html(PublicPages::center(site, center));
        });
    }
    case WebRoute::Medals:
        return render(key, snapshot->generation, [&] {
            return route.api ? json(PublicJson::medals(site)) : html(PublicPages::medals(site));
        });
    // Any other route kind falls through to a 404.
    default:
        break;
    }
    return failure(route, 404);
}

Answer SiteServer::respond(const char* method, const char* url, bool mainOnly, const QByteArray& ifNoneMatch)
{
    const QByteArray path(url);
    // The route is worked out before the method check so that failure knows whether to answer in
    // JSON.
    WebRoute route = routeOf(path);
    if (std::strcmp(method, "GET") != 0 && std::strcmp(method, "HEAD") != 0) {
        Answer a = failure(route, 405);
        a.allowHeader = true;
        return a;
    }
    // A refused route carries its own status.
    if (route.kind == WebRoute::Refused)
        return failure(route, route.status);
    if (route.kind == WebRoute::Redirect) {
        Answer a;
        a.status = route.status;
        a.location = route.location.toUtf8();
        // Redirects may be kept for a minute, longer than pages.
        a.cacheControl = "public, max-age=60";
        return a;
    }
    Answer a;
    if (route.kind == WebRoute::Static) {
        const bool isCss = route.name == u"site.css"_s;
        // Only these two names are served; any other static path is a 404. Their ETag is computed
        // again on every request.
        if (!isCss && route.name != u"live.js"_s)
            return failure(route, 404);
        a.body = isCss ? css : script;
        a.type = isCss ? "text/css; charset=utf-8" : "text/javascript; charset=utf-8";
        a.etag = etagOf(a.body);
        a.cacheControl = "public, max-age=300";
    } else {
        try {
            // A DbError becomes 503 so the client retries; any other exception becomes 500.
            a = page(route, mainOnly);
        } catch (const DbError& e) {
            a = failure(route, 503);
        } catch (const std::exception&) {
            a = failure(route, 500);
        }
    }
    // Only a 200 with an ETag is checked. The header is split on commas and a weak "W/" prefix is
    // dropped, so `W/"ab", "cd"` yields the tags `"ab"` and `"cd"`; "*" matches any tag. A match
    // turns the answer into a body-less 304.
    if (a.status == 200 && !a.etag.isEmpty() && !ifNoneMatch.isEmpty()) {
        for (const QByteArray& tag : ifNoneMatch.split(',')) {
            QByteArray t = tag.trimmed();
            if (t.startsWith("W/"))
                t = t.mid(2);
            if (t == a.etag || t == "*") {
                a.status = 304;
                a.body.clear();
                break;
            }
        }
    }
    return a;
}

namespace {

// Marks a GET or HEAD whose headers have been seen: it is answered at the next call.
char headersSeen;

MHD_Result onRequest(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                     const char*, size_t* uploadSize, void** requestState)
{
    // A GET or HEAD is answered at the second call, once the library has the whole
    // request, so that the connection can stay open for the client's next request (an
    // answer queued at the first call closes it). Any other method is refused at the
    // first call, before a body is read: this site takes none.
    const bool readOnly =
        std::strcmp(method, MHD_HTTP_METHOD_GET) == 0 || std::strcmp(method, MHD_HTTP_METHOD_HEAD) == 0;
    if (readOnly && *requestState == nullptr) {
        *requestState = &headersSeen;
        return MHD_YES;
    }
    if (readOnly && *uploadSize != 0) {
        *uploadSize = 0; // a body sent with a GET is ignored (the memory limit bounds it)
        return MHD_YES;
    }
    auto* site = static_cast<SiteServer*>(cls);
    // The query argument part=main selects the main-part fragment.
    const char* part = MHD_lookup_connection_value(connection, MHD_GET_ARGUMENT_KIND, "part");
    const char* ifNoneMatch =
        MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_IF_NONE_MATCH);
    Answer a;
    try {
        a = site->respond(method, url, part && std::strcmp(part, "main") == 0, QByteArray(ifNoneMatch));
    } catch (...) {
        a.status = 500;
        a.body = "500";
        a.type = "text/plain; charset=utf-8";
        a.cacheControl = "no-store";
    }
    MHD_Response* response =
        MHD_create_response_from_buffer(size_t(a.body.size()), a.body.data(), MHD_RESPMEM_MUST_COPY);
    if (!response)
        return MHD_NO;
    // A 304 without a body is sent without Content-Type.
    if (a.status != 304 || !a.body.isEmpty())
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, a.type.constData());
    MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, a.cacheControl.constData());
    MHD_add_response_header(response, "Content-Security-Policy", kPolicy);
    MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
    MHD_add_response_header(response, "X-Frame-Options", "DENY");
    MHD_add_response_header(response, "Referrer-Policy", "same-origin");
    if (!a.etag.isEmpty())
        MHD_add_response_header(response, MHD_HTTP_HEADER_ETAG, a.etag.constData());
    if (!a.location.isEmpty())
        MHD_add_response_header(response, MHD_HTTP_HEADER_LOCATION, a.location.constData());
    if (a.allowHeader)
        MHD_add_response_header(response, MHD_HTTP_HEADER_ALLOW, "GET, HEAD");
    if (a.status == 503)
        MHD_add_response_header(response, MHD_HTTP_HEADER_RETRY_AFTER, "5");
    const MHD_Result queued = MHD_queue_response(connection, unsigned(a.status), response);
    // The library keeps its own reference to a queued response, so it is released here straight
    // after queuing.
    MHD_destroy_response(response);
    return queued;
}

} // namespace

PublicSite::PublicSite(PublicSiteConfig config) : d(std::make_unique<SiteServer>(std::move(config))) {}

PublicSite::~PublicSite()
{
    stop();
}

// Calling start while running does nothing and reports success; error is filled only on failure.
bool PublicSite::start(QString* error)
{
    if (d->daemon)
        return true;
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    sockaddr_in v4{};
    sockaddr_in6 v6{};
    // The listen address must be a literal IPv4 or IPv6 address; host names are not resolved.
    const QByteArray address = d->config.listen.toLatin1();
    const sockaddr* bindTo = nullptr;
    unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_AUTO;
    if (inet_pton(AF_INET, address.constData(), &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        v4.sin_port = htons(d->config.port);
        bindTo = reinterpret_cast<const sockaddr*>(&v4);
    } else if (inet_pton(AF_INET6, address.constData(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(d->config.port);
        bindTo = reinterpret_cast<const sockaddr*>(&v6);
        flags |= MHD_USE_IPv6;
    } else {
        return fail(u"들을 주소 %1이(가) IP 주소가 아닙니다."_s.arg(d->config.listen));
    }
    // Every competition read once before the first visitor comes, so that nobody
    // waits for a large competition's first read; a database that cannot be read now
    // is asked again by the first request that needs it.
    for (auto& [folder, data] : d->data) {
        try {
            const std::shared_ptr<const CompetitionList> list = data->competitions();
            for (const PublicCompetition& c : list->competitions)
                data->competition(c.id);
        } catch (const DbError&) {
        }
    }
    // Without a configured count the pool has twice the ideal thread count and at least 2, e.g. 8
    // threads on 4 cores.
    const unsigned threads = d->config.threads > 0 ? unsigned(d->config.threads)
                                                   : unsigned(std::max(2, QThread::idealThreadCount() * 2));
    // The 32 KiB per-connection memory limit bounds each request's headers and any ignored GET
    // body; the unescape callback keeps the URL as sent.
    d->daemon = MHD_start_daemon(flags, d->config.port, nullptr, nullptr, &onRequest, d.get(),
                                 MHD_OPTION_SOCK_ADDR, bindTo, MHD_OPTION_THREAD_POOL_SIZE, threads,
                                 MHD_OPTION_CONNECTION_LIMIT, unsigned(d->config.connectionLimit),
                                 MHD_OPTION_PER_IP_CONNECTION_LIMIT, unsigned(d->config.perAddressLimit),
                                 MHD_OPTION_CONNECTION_TIMEOUT, unsigned(d->config.timeoutSeconds),
                                 MHD_OPTION_CONNECTION_MEMORY_LIMIT, size_t(32 * 1024),
                                 MHD_OPTION_UNESCAPE_CALLBACK, &keepEscapes, nullptr, MHD_OPTION_END);
    if (!d->daemon)
        return fail(
            u"%1 포트 %2에서 연결을 받을 수 없습니다. 다른 프로그램이 이 포트를 쓰고 있는지 확인하세요."_s
                .arg(d->config.listen, QString::number(d->config.port)));
    const MHD_DaemonInfo* info = MHD_get_daemon_info(d->daemon, MHD_DAEMON_INFO_BIND_PORT);
    // The port actually bound is read back, which matters when the configured port is 0 and the
    // system picks one.
    d->port = info ? info->port : d->config.port;
    return true;
}

quint16 PublicSite::port() const
{
    return d->port;
}

void PublicSite::stop()
{
    // Clearing daemon makes a second stop, and the destructor after a stop, do nothing.
    if (d->daemon) {
        MHD_stop_daemon(d->daemon);
        d->daemon = nullptr;
    }
}

quint64 PublicSite::databaseReads() const
{
    return d->reads.load();
}
