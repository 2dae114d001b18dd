#pragma once

#include "db/Connection.h"
#include "support/TestDatabases.h"
#include "support/WorkstationRelay.h"

#include <QElapsedTimer>
#include <algorithm>
#include <limits>
#include <list>
#include <memory>

namespace TestSupport {

// The inputs with the one named `name` set to `value`.
inline Params with(Params params, const QString& name, const QVariant& value)
{
    for (auto& [n, v] : params) {
        if (n == name)
            v = value;
    }
    return params;
}

// What a test of the server's guard works on, fresh for every test case: a copy of
// the demo databases reached over the private server, SYSDBA's connection to one
// competition database (to arrange and inspect what the client's user may not
// touch) and any number of connections of the client's user to it.
class ServerFixture
{
public:
    explicit ServerFixture(QString folder = u"gyeonggi"_s) : m_folder(std::move(folder)) {}

    // For initTestCase: the private server the test run started; false when it does
    // not run, with the reason in server().problem.
    bool findServer()
    {
        m_server = privateServer();
        return m_server.running;
    }

    // For init: a fresh copy and SYSDBA's connection to it. Opening throws DbError.
    bool freshCopy()
    {
        m_dbs = std::make_unique<DatabaseCopy>();
        if (!m_dbs->isValid())
            return false;
        m_admin = std::make_unique<Connection>(u"admin"_s);
        m_admin->open(m_server.asSysdba(path()));
        return true;
    }

    // For cleanup: every connection closed, the copy removed.
    void reset()
    {
        m_clients.clear();
        m_elsewhere.reset();
        m_admin.reset();
        m_dbs.reset();
    }

    const PrivateServer& server() const { return m_server; }
    const DatabaseCopy& dbs() const { return *m_dbs; }
    QString path() const { return m_dbs->competitionPath(m_folder); }
    Connection& admin() { return *m_admin; }

    // A new connection of the client's user over the server, bound to nothing.
    Connection& client()
    {
        Connection& c = m_clients.emplace_back(u"client%1"_s.arg(m_clients.size()));
        c.open(m_server.asClient(path()));
        return c;
    }

    // A new connection of the client's user over the server from another
    // workstation on this machine (127.0.0.2, see WorkstationRelay), bound to nothing.
    Connection& clientElsewhere()
    {
        if (!m_elsewhere)
            m_elsewhere = std::make_unique<WorkstationRelay>(m_server.port);
        ConnectionParams params = m_server.asClient(path());
        params.port = m_elsewhere->port();
        Connection& c = m_clients.emplace_back(u"elsewhere%1"_s.arg(m_clients.size()));
        c.open(params);
        return c;
    }

    // The time of one password hash's check on the server, in milliseconds: the
    // quickest of three, so that a busy machine makes it no longer than it is.
    qint64 hashMilliseconds()
    {
        const QString hash = m_admin
                                 ->statement(u"select first 1 login_pass from registed_center "
                                             "where login_pass is not null"_s)
                                 .value(0, 0)
                                 .toString();
        qint64 quickest = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer clock;
            clock.start();
            m_admin->statement(u"select quelvo_verify_password('not the password', :H) from rdb$database"_s,
                               {{u"H"_s, hash}});
            quickest = std::min(quickest, clock.elapsed());
        }
        return quickest;
    }

    // The first value of the first row SYSDBA's statement reads.
    qint64 scalar(const QString& sql, const Params& params = {})
    {
        return RowSet::toInteger(m_admin->statement(sql, params).value(0, 0));
    }

    // The throttle's limits (SIGN_IN_LIMITS), by column.
    void setLimits(const QList<std::pair<QString, int>>& limits)
    {
        for (const auto& [column, value] : limits)
            m_admin->statement(u"update sign_in_limits set %1 = :V"_s.arg(column), {{u"V"_s, value}});
    }

private:
    QString m_folder;
    PrivateServer m_server;
    std::unique_ptr<DatabaseCopy> m_dbs;
    std::unique_ptr<Connection> m_admin;
    std::unique_ptr<WorkstationRelay> m_elsewhere; // outlives the connections through it
    std::list<Connection> m_clients;
};

} // namespace TestSupport
