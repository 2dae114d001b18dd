#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

// What quelvo-web serves and how it reaches the databases: its config file
// (/etc/quelvo/web/quelvo-web.ini) as loadPublicSiteConfig() reads it.
struct PublicSiteConfig
{
    QString listen = QStringLiteral("127.0.0.1");
    quint16 port = 8090; // 0: any free port (tests)
    QString server;      // empty: embedded engine
    QString user = QStringLiteral("QUELVO_WEB");
    QString password;
    QList<QPair<QString, QString>> associations; // folder, database
    QHash<QString, QString> names;               // folder -> the association's name

    // The limits of the HTTP side ([Web] ConnectionLimit, PerAddressLimit,
    // TimeoutSeconds, Threads): connections at once, connections from one address at
    // once (a venue's visitors may share one address), seconds a connection may stay
    // idle (slow clients), threads of the pool (0: two per processor, at least 2).
    int connectionLimit = 1000;
    int perAddressLimit = 200;
    int timeoutSeconds = 10;
    int threads = 0;
};

// Reads the config file: [Web] Listen, Port; [Database] Server, User, PasswordFile
// (its first line is the password); [Associations] folder=database; [Names]
// folder=name. nullopt with a Korean sentence in error when it cannot be read or is
// wrong.
std::optional<PublicSiteConfig> loadPublicSiteConfig(const QString& path, QString* error);

class SiteServer;

// The public site: an HTTP server on libmicrohttpd's own threads that shows the
// associations' competitions, read-only, from the PUBLIC_* views through one
// database connection per association, with a cache in between (see
// docs/ARCHITECTURE.md, "The public site").
class PublicSite
{
public:
    explicit PublicSite(PublicSiteConfig config);
    ~PublicSite();
    PublicSite(const PublicSite&) = delete;
    PublicSite& operator=(const PublicSite&) = delete;

    bool start(QString* error); // listens (libmicrohttpd's own threads); Korean error
    quint16 port() const;       // the port listened on
    void stop();
    quint64
    databaseReads() const; // statements run against the database so far (the load benchmark counts them)

private:
    std::unique_ptr<SiteServer> d;
};
