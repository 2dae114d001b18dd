// The public site under load: the large competition (200,000 entries of 2,000
// centers, bench/LargeCompetition.h) with every division of two or more drawn,
// planned on 8 courts and published, and the first round and half the second of
// every bracket decided (about half of all results); the site (PublicSite) in this process on the
// embedded engine; many clients on loopback, each polling a division's page every
// 5 s over a keep-alive HTTP/1.1 connection (an epoll loop of the benchmark's own)
// as the page's own script does (the whole page once, then its <main> alone with
// the ETag it has: 304 while nothing changed), while the console records more
// results. It reports the response times (median,
// 95th percentile, most), the errors, the site's database reads per second, the
// process's memory, and how long a saved result takes to show in a polled page.
// Goals: 95th percentile at most 50 ms, at most 10 reads a second, no error, a
// result showing within 10 s.
//
//   bench_public_site [--clients N] [--divisions N] [--seconds S]
//                     [--keep FDB] [--prepared FDB] [ZOLMAIN_FDB_TO_COPY]
//
// --keep saves the prepared database (drawn, published, half decided) to FDB;
// --prepared starts from such a copy instead of preparing again (a quicker run).
#include "db/Connection.h"
#include "db/DbError.h"
#include "services/AssociationSession.h"
#include "services/AssociationSignIn.h"
#include "services/CompetitionDay.h"
#include "services/CompetitionDayPlan.h"
#include "web/PublicSite.h"

#include "LargeCompetition.h"
#include "ProcessMemory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCompetition = 2;
const QString kFolder = u"gyeonggi"_s;
constexpr int kPollMs = 5000;
constexpr int kResponseTimeoutMs = 30000;
// Results recorded while the clients poll, one every kProbeEveryMs from the
// first kProbeStartMs on; each one's time until a polled page shows it.
constexpr int kProbeStartMs = 20000;
constexpr int kProbeEveryMs = 15000;

double seconds(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

double nowMs()
{
    return double(std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count()) /
           1000.0;
}

// Long calls without rows (spreading 200,000 entries, making 16,000 divisions)
// may outlast the layer's time-out for a call without progress: none while it lives.
class NoTimeOut
{
public:
    NoTimeOut() : m_before(Connection::limits())
    {
        CallLimits unlimited = m_before;
        unlimited.callTimeoutMs = 0;
        Connection::setLimits(unlimited);
    }
    ~NoTimeOut() { Connection::setLimits(m_before); }
    NoTimeOut(const NoTimeOut&) = delete;
    NoTimeOut& operator=(const NoTimeOut&) = delete;

private:
    CallLimits m_before;
};

// Spreads the large competition's entries over divisions of a realistic size: its
// individual sparring entries (180,000, all in one category and no weight class)
// over 15,000 weight classes (12 a division, brackets of 16), its team poomsae
// entries (20,000) over 1,000 groups (20 a division, cut-off rounds 20, 10, 5).
void spreadIntoDivisions(Connection& owner)
{
    owner.statement(uR"(execute block as
        declare i integer = 0;
        begin
          while (i < 15000) do begin
            insert into athlete_weight (w_name, w_desc, category_id, col_id)
              values ('B' || :i, (20 + :i) || 'kg', 11, 100 + :i);
            i = i + 1;
          end
          i = 0;
          while (i < 1000) do begin
            insert into athlete_weight (w_name, w_desc, category_id, col_id)
              values ('조' || (:i + 1), '', 51, 100 + :i);
            i = i + 1;
          end
        end)"_s);
    for (const auto& [category, count] : {std::pair{11, 15000}, std::pair{51, 1000}}) {
        const qint64 first = RowSet::toInteger(
            owner
                .statement(
                    u"select min(id) from athlete_weight where category_id = %1 and col_id >= 100"_s.arg(
                        category))
                .value(0, 0));
        owner.statement(
            u"update applied_athlete_data a set a.a_weight = %1 + mod(mod(a.id * 48271, 2147483647), %2) "
            "where a.compet_id = %3 and a.category_id = %4"_s.arg(first)
                .arg(count)
                .arg(kCompetition)
                .arg(category));
    }
    // The divisions' rows written ahead, as ADM_DAY_DIVISIONS_MAKE would write them,
    // so that the procedure is planned for 16,000 divisions (see refreshStatistics).
    owner.statement(u"insert into day_division (compet_id, jongmok_id, category_id, a_weight, format) "
                    "select a.compet_id, a.jongmok_id, a.category_id, a.a_weight, iif(j.jongmok = 1, 1, 2) "
                    "from applied_athlete_data a join applied_jongmok j on j.id = a.jongmok_id "
                    "where a.compet_id = %1 group by 1, 2, 3, 4, 5"_s.arg(kCompetition));
}

// Brings every index's statistics of the competition day up to date. Firebird plans
// a procedure on its first call with the statistics as they are, and an index keeps
// those of its table's creation (empty) until told: planned so, making the divisions,
// listing a division's entries and drawing read every entry of the competition once
// per division (20,000 entries in 1,600 divisions: 43 s against 1.2 s for making
// them; here it would take hours). The caller opens its connections afresh after it,
// so that every procedure is planned again.
void refreshStatistics(Connection& owner)
{
    owner.statement(uR"(execute block as
        declare name varchar(63);
        begin
          for select trim(rdb$index_name) from rdb$indices where rdb$relation_name starting with 'DAY_'
              or rdb$relation_name starting with 'APPLIED_' or rdb$relation_name = 'ATHLETE_WEIGHT' into :name do
            execute statement 'set statistics index "' || name || '"';
        end)"_s);
}

// Draws every division of two or more entrants, plans the matches on 8 courts over
// two days, publishes every drawn division and decides the brackets' first round and
// half their second (about half of all results).
void prepareCompetitionDay(const CompetitionDay& day, Connection& owner, const std::function<void()>& afresh)
{
    const NoTimeOut unlimited;
    QElapsedTimer t;
    t.start();
    afresh();
    const int made = day.makeDivisions();
    std::printf("divisions made: %d in %.1f s\n", made, seconds(t));
    t.restart();
    afresh();
    const RowSet divisions = day.divisions();
    int drawn = 0;
    QList<qint64> drawnIds;
    for (int r = 0; r < divisions.rowCount(); ++r) {
        if (divisions.integer(r, u"ENTRY_COUNT"_s) < 2 || divisions.integer(r, u"MERGED_INTO"_s))
            continue;
        const qint64 id = divisions.integer(r, u"ID"_s);
        const QList<DrawEntrant> entrants = CompetitionDayPlan::entrants(day.divisionEntries(id));
        const quint64 seed = quint64(id) * 7919;
        const BracketDraw draw = divisions.integer(r, u"FORMAT"_s) == 2
                                     ? Bracket::drawPerformanceOrder(entrants, seed)
                                     : Bracket::drawElimination(entrants, seed);
        day.saveDraw(id, seed, Bracket::slotsText(draw), QString());
        drawnIds << id;
        if (++drawn % 2000 == 0)
            std::printf("  %d drawn, %.1f s\n", drawn, seconds(t));
    }
    std::printf("%d drawn in %.1f s\n", drawn, seconds(t));
    t.restart();
    afresh();
    QStringList courts;
    for (int c = 1; c <= 8; ++c)
        courts << u"%1코트"_s.arg(c);
    day.saveCourts(courts);
    day.saveSettings(u"2027-03-13 09:00 18:00\n2027-03-14 09:00 17:00"_s, 2, QString());
    CompetitionDayPlan::planAndSave(day);
    std::printf("planned on 8 courts in %.1f s\n", seconds(t));
    t.restart();
    afresh();
    for (const qint64 id : std::as_const(drawnIds))
        day.publish(id);
    std::printf("published in %.1f s\n", seconds(t));
    t.restart();
    afresh();
    // The first round's results written in one statement as the owner, as
    // ADM_DAY_RESULT_SET writes them (the top entrant wins; through the procedure,
    // one call each, they came at fewer than 40 a second here, half an hour for the
    // 75,000 of them; the results saved while the clients poll go through it).
    owner.statement(
        uR"(insert into day_result (match_id, top_entry, bottom_entry, winner_entry, method_id, score,
                                              "AT", by_login)
        select m.id, t.entry_id, b.entry_id, t.entry_id, 1, (7 + mod(m.id, 5)) || ':' || mod(m.id, 7),
               current_timestamp, 'gyeonggi_admin'
        from day_match m
        join day_division d on d.id = m.division_id
        join day_slot t on t.division_id = m.division_id and t."POSITION" = m.top_src
        join day_slot b on b.division_id = m.division_id and b."POSITION" = m.bottom_src
        where m.compet_id = )"_s +
        QString::number(kCompetition) + uR"( and d.format = 1 and m.round_no = 1 and m.bye = 0
          and t.entry_id > 0 and b.entry_id > 0)"_s);
    // And half the second round (its even matches), each won by the winner of the
    // upper first-round match (or of its bye) feeding it.
    owner.statement(uR"(execute block as
        declare match_id integer; declare division_id integer; declare top_src integer; declare bottom_src integer;
        declare top_e integer; declare bottom_e integer;
        begin
          for select m.id, m.division_id, m.top_src, m.bottom_src from day_match m
              join day_division d on d.id = m.division_id
              where m.compet_id = )"_s +
                    QString::number(kCompetition) + uR"( and d.format = 1 and m.round_no = 2 and m.bronze = 0
                and mod(m.idx, 2) = 0
              into :match_id, :division_id, :top_src, :bottom_src do
          begin
            top_e = null;
            bottom_e = null;
            select coalesce(r.winner_entry, iif(f.bye = 1, (select max(s.entry_id) from day_slot s
                     where s.division_id = f.division_id and s."POSITION" in (f.top_src, f.bottom_src)), null))
              from day_match f left join day_result r on r.match_id = f.id
              where f.division_id = :division_id and f.round_no = 1 and f.idx = :top_src into :top_e;
            select coalesce(r.winner_entry, iif(f.bye = 1, (select max(s.entry_id) from day_slot s
                     where s.division_id = f.division_id and s."POSITION" in (f.top_src, f.bottom_src)), null))
              from day_match f left join day_result r on r.match_id = f.id
              where f.division_id = :division_id and f.round_no = 1 and f.idx = :bottom_src into :bottom_e;
            if (top_e > 0 and bottom_e > 0) then
              insert into day_result (match_id, top_entry, bottom_entry, winner_entry, method_id, score, "AT",
                                      by_login)
                values (:match_id, :top_e, :bottom_e, :top_e, 1, '9:' || mod(:match_id, 7), current_timestamp,
                        'gyeonggi_admin');
          end
        end)"_s);
    const RowSet results = day.results();
    int recorded = 0, played = 0;
    for (int r = 0; r < results.rowCount(); ++r) {
        if (results.integer(r, u"WALKOVER_ENTRY"_s))
            continue;
        ++played;
        recorded += results.value(r, u"WINNER_ENTRY"_s).isNull() ? 0 : 1;
    }
    std::printf("%d results of %d played matches recorded in %.1f s\n", recorded, played, seconds(t));
}

// A match the console can decide while the clients poll: both entrants known, no
// result yet.
struct Pending
{
    qint64 division = 0;
    int matchNo = 0;
    qint64 winner = 0;
};

// The load: clients over an epoll loop of their own, in their own thread.
class Clients
{
public:
    struct Figures
    {
        std::vector<double> latencies;     // ms, each completed response
        std::vector<double> pageLatencies; // the whole pages (each client's first)
        std::vector<double> pollLatencies; // the polls of <main> from the 20th second on
        std::map<std::string, int> errors;
        long long bytes = 0;
        int connects = 0;
        int pages = 0;     // whole pages (200)
        int changed = 0;   // <main> again, changed (200)
        int unchanged = 0; // 304
    };

    Clients(quint16 port, std::vector<std::string> paths, int clients) : m_port(port)
    {
        m_clients.resize(size_t(clients));
        for (size_t i = 0; i < m_clients.size(); ++i)
            m_clients[i].path = paths.at(i % paths.size());
    }

    // Polls for durationMs; the start of each client spread evenly over a poll interval.
    void run(double durationMs)
    {
        m_epoll = epoll_create1(0);
        const double start = nowMs();
        m_start = start;
        for (size_t i = 0; i < m_clients.size(); ++i)
            m_clients[i].nextAt = start + double(kPollMs) * double(i) / double(m_clients.size());
        std::vector<epoll_event> events(256);
        while (nowMs() - start < durationMs) {
            const int n = epoll_wait(m_epoll, events.data(), int(events.size()), 2);
            for (int e = 0; e < n; ++e)
                onEvent(m_clients[events[size_t(e)].data.u32], events[size_t(e)].events);
            const double now = nowMs();
            for (Client& c : m_clients) {
                if (c.state == Idle && now >= c.nextAt)
                    send(c, now);
                else if (c.state != Idle && now - c.sentAt > kResponseTimeoutMs)
                    failed(c, "no answer within 30 s");
            }
        }
        for (Client& c : m_clients)
            closeSocket(c);
        close(m_epoll);
    }

    Figures figures()
    {
        std::lock_guard lock(m_mutex);
        return m_figures;
    }

    // From now on, the first answer for path whose page contains needle gives the
    // time since savedAt (ms; -1 while none has).
    void watch(const std::string& path, const std::string& needle, double savedAt)
    {
        std::lock_guard lock(m_mutex);
        m_watch = {path, needle, savedAt, -1};
    }
    double watched()
    {
        std::lock_guard lock(m_mutex);
        return m_watch.shownAfter;
    }

private:
    enum State
    {
        Idle,
        Connecting,
        Waiting
    };
    struct Client
    {
        std::string path;
        int fd = -1;
        State state = Idle;
        double nextAt = 0;
        double sentAt = 0;
        bool loaded = false; // the whole page read once: from now on its <main> alone
        std::string etag;
        std::string in;
        std::string out;
    };
    struct Watch
    {
        std::string path, needle;
        double savedAt = 0;
        double shownAfter = -1;
    };

    void closeSocket(Client& c)
    {
        if (c.fd >= 0) {
            epoll_ctl(m_epoll, EPOLL_CTL_DEL, c.fd, nullptr);
            close(c.fd);
        }
        c.fd = -1;
        c.in.clear();
        c.out.clear();
    }

    void failed(Client& c, const std::string& why)
    {
        {
            std::lock_guard lock(m_mutex);
            m_figures.errors[why] += 1;
        }
        closeSocket(c);
        c.state = Idle;
        c.nextAt = c.sentAt + kPollMs;
    }

    uint32_t indexOf(const Client& c) const { return uint32_t(&c - m_clients.data()); }

    void send(Client& c, double now)
    {
        c.sentAt = now;
        c.nextAt = now + kPollMs;
        c.out = "GET " + c.path + (c.loaded ? "?part=main" : "") +
                " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(m_port) +
                "\r\nAccept: text/html\r\nAccept-Encoding: identity\r\n" +
                (c.etag.empty() ? std::string() : "If-None-Match: " + c.etag + "\r\n") + "\r\n";
        c.in.clear();
        if (c.fd < 0) {
            c.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            const int one = 1;
            setsockopt(c.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            // Each client from an address of its own on loopback (127.0.0.2 to
            // 127.0.0.251), as visitors' phones are: the site limits connections per address.
            sockaddr_in local{};
            local.sin_family = AF_INET;
            local.sin_addr.s_addr = htonl(INADDR_LOOPBACK + 1 + indexOf(c) % 250);
            bind(c.fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(m_port);
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            {
                std::lock_guard lock(m_mutex);
                ++m_figures.connects;
            }
            if (connect(c.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0 &&
                errno != EINPROGRESS) {
                failed(c, std::string("connect: ") + std::strerror(errno));
                return;
            }
            epoll_event event{};
            event.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP;
            event.data.u32 = indexOf(c);
            epoll_ctl(m_epoll, EPOLL_CTL_ADD, c.fd, &event);
            c.state = Connecting;
            return;
        }
        c.state = Waiting;
        flush(c);
    }

    void flush(Client& c)
    {
        while (!c.out.empty()) {
            const ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EAGAIN)
                    return;
                failed(c, std::string("send: ") + std::strerror(errno));
                return;
            }
            c.out.erase(0, size_t(n));
        }
    }

    void onEvent(Client& c, uint32_t events)
    {
        if (c.fd < 0)
            return;
        if (c.state == Connecting && (events & (EPOLLOUT | EPOLLERR))) {
            int error = 0;
            socklen_t length = sizeof error;
            getsockopt(c.fd, SOL_SOCKET, SO_ERROR, &error, &length);
            if (error) {
                failed(c, std::string("connect: ") + std::strerror(error));
                return;
            }
            // Only reading from now on.
            epoll_event event{};
            event.events = EPOLLIN | EPOLLRDHUP;
            event.data.u32 = indexOf(c);
            epoll_ctl(m_epoll, EPOLL_CTL_MOD, c.fd, &event);
            c.state = Waiting;
            flush(c);
            if (c.fd < 0)
                return;
        }
        if (!(events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)))
            return;
        char buffer[65536];
        bool closed = false;
        for (;;) {
            const ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                c.in.append(buffer, size_t(n));
                continue;
            }
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                closed = true;
            break;
        }
        if (c.state == Waiting)
            parse(c);
        if (closed && c.fd >= 0) {
            if (c.state == Waiting)
                failed(c, "connection closed before the whole answer");
            else
                closeSocket(c); // an idle keep-alive connection the site closed: the next poll connects again
        }
    }

    // A whole answer in c.in: its figures taken, the connection kept unless the site
    // says close.
    void parse(Client& c)
    {
        const size_t headEnd = c.in.find("\r\n\r\n");
        if (headEnd == std::string::npos)
            return;
        const std::string original = c.in.substr(0, headEnd);
        std::string head = original;
        std::transform(head.begin(), head.end(), head.begin(),
                       [](unsigned char ch) { return std::tolower(ch); });
        const int status = std::atoi(head.c_str() + head.find(' ') + 1);
        std::string body;
        size_t end = 0;
        if (status == 304) {
            end = headEnd + 4;
        } else if (const size_t cl = head.find("\r\ncontent-length:"); cl != std::string::npos) {
            const size_t length = std::strtoul(head.c_str() + cl + 17, nullptr, 10);
            if (c.in.size() < headEnd + 4 + length)
                return;
            body = c.in.substr(headEnd + 4, length);
            end = headEnd + 4 + length;
        } else if (head.find("transfer-encoding: chunked") != std::string::npos) {
            size_t at = headEnd + 4;
            for (;;) {
                const size_t line = c.in.find("\r\n", at);
                if (line == std::string::npos)
                    return;
                const size_t size = std::strtoul(c.in.c_str() + at, nullptr, 16);
                if (c.in.size() < line + 2 + size + 2)
                    return;
                body.append(c.in, line + 2, size);
                at = line + 2 + size + 2;
                if (size == 0)
                    break;
            }
            end = at;
        } else {
            failed(c, "an answer without its length");
            return;
        }
        const double received = nowMs();
        const bool keep = head.find("\r\nconnection: close") == std::string::npos;
        c.in.erase(0, end);
        c.state = Idle;
        if (status != 200 && status != 304) {
            failed(c, "status " + std::to_string(status));
            return;
        }
        if (const size_t tag = head.find("\r\netag:"); status == 200 && tag != std::string::npos) {
            const size_t from = original.find_first_not_of(' ', tag + 7);
            c.etag = original.substr(from, original.find("\r\n", from) - from);
        }
        {
            std::lock_guard lock(m_mutex);
            m_figures.latencies.push_back(received - c.sentAt);
            if (!c.loaded)
                m_figures.pageLatencies.push_back(received - c.sentAt);
            else if (c.sentAt - m_start >= 20000)
                m_figures.pollLatencies.push_back(received - c.sentAt);
            (status == 304 ? m_figures.unchanged : c.loaded ? m_figures.changed : m_figures.pages) += 1;
            c.loaded = true;
            m_figures.bytes += (long long)(body.size());
            if (m_watch.shownAfter < 0 && c.path == m_watch.path && c.sentAt >= m_watch.savedAt &&
                body.find(m_watch.needle) != std::string::npos)
                m_watch.shownAfter = received - m_watch.savedAt;
        }
        if (!keep)
            closeSocket(c);
    }

    quint16 m_port;
    int m_epoll = -1;
    double m_start = 0;
    std::vector<Client> m_clients;
    std::mutex m_mutex;
    Figures m_figures;
    Watch m_watch;
};

double percentile(std::vector<double> sorted, double p)
{
    if (sorted.empty())
        return 0;
    std::sort(sorted.begin(), sorted.end());
    return sorted.at(std::min(sorted.size() - 1, size_t(p * double(sorted.size()))));
}

QString argument(const QStringList& args, const QString& name, const QString& fallback = {})
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : fallback;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QStringList args = app.arguments().mid(1);
    const int clientCount = argument(args, u"--clients"_s, u"500"_s).toInt();
    const int divisionCount = argument(args, u"--divisions"_s, u"250"_s).toInt();
    const int durationS = argument(args, u"--seconds"_s, u"120"_s).toInt();
    const QString keep = argument(args, u"--keep"_s);
    const QString prepared = argument(args, u"--prepared"_s);
    QString source = QString::fromUtf8(QUELVO_BENCH_TEMPLATE);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i).startsWith(u"--"_s))
            ++i;
        else
            source = args.at(i);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(u"large.fdb"_s);
    if (!QFile::copy(prepared.isEmpty() ? source : prepared, path)) {
        std::fprintf(stderr, "cannot copy %s (build the test databases first)\n",
                     qPrintable(prepared.isEmpty() ? source : prepared));
        return 2;
    }
    // No waiting for the disk at each commit while preparing (about 16,000 draws,
    // schedules and publications, each its own transaction): on a disk that others
    // share, that alone took the preparation from minutes to an hour.
    if (prepared.isEmpty() &&
        QProcess::execute(u"gfix"_s, {u"-write"_s, u"async"_s, path, u"-user"_s, u"SYSDBA"_s}) != 0)
        std::fprintf(stderr, "gfix could not turn forced writes off; preparing with them\n");
    try {
        Connection owner(u"owner"_s);
        Connection directory(u"directory"_s); // never read here
        Connection competition(u"competition"_s);
        // Both connections opened (again), the association signed in on its own.
        const auto open = [&] {
            owner.open({QString(), 3050, path, u"SYSDBA"_s, QString()});
            competition.open({QString(), 3050, path, u"QUELVO_CLIENT"_s, QString()});
            return AssociationSignIn::signIn(competition, u"gyeonggi_admin"_s, u"demo-admin-1"_s);
        };
        const std::optional<int> associationId = open();
        if (!associationId) {
            std::fprintf(stderr, "the demo association's sign-in failed\n");
            return 1;
        }
        // The statistics brought up to date, and every procedure planned again: the
        // last connection closed, the embedded engine forgets the plans it made.
        const auto afresh = [&] {
            refreshStatistics(owner);
            owner.close();
            competition.close();
            if (!open())
                throw DbError(u"the demo association's sign-in failed"_s);
        };
        Settings settings;
        settings.address.clear();
        AssociationSession session{
            directory, competition,         settings,         *associationId, u"대한태권도협회 경기도지부"_s,
            kFolder,   u"gyeonggi_admin"_s, u"demo-admin-1"_s};
        CompetitionDay day(session, kCompetition);
        if (prepared.isEmpty()) {
            QElapsedTimer filling;
            filling.start();
            BenchSupport::fillLargeCompetition(owner);
            {
                const NoTimeOut unlimited;
                spreadIntoDivisions(owner);
            }
            std::printf("filled 200,000 entries of 2,000 centers and spread them in %.1f s\n",
                        seconds(filling));
            owner.statement(u"update competitions set is_active = 1 where id = %1"_s.arg(kCompetition));
            prepareCompetitionDay(day, owner, afresh);
            if (!keep.isEmpty()) {
                owner.close();
                competition.close();
                QFile::remove(keep);
                if (!QFile::copy(path, keep))
                    std::fprintf(stderr, "cannot save the prepared database as %s\n", qPrintable(keep));
                if (!open())
                    return 1;
            }
        }

        // The divisions the clients poll, spread over every bracket that still has a
        // match to decide; those matches are decided while they poll.
        const RowSet results = day.results();
        QHash<qint64, Pending> pendingOf;
        for (int r = 0; r < results.rowCount(); ++r) {
            const qint64 division = results.integer(r, u"DIVISION_ID"_s);
            if (pendingOf.contains(division) || results.value(r, u"TOP_ENTRY"_s).isNull() ||
                results.value(r, u"BOTTOM_ENTRY"_s).isNull() || !results.value(r, u"WINNER_ENTRY"_s).isNull())
                continue;
            pendingOf.insert(division, {division, int(results.integer(r, u"MATCH_NO"_s)),
                                        results.integer(r, u"BOTTOM_ENTRY"_s)});
        }
        QList<qint64> candidates = pendingOf.keys();
        std::sort(candidates.begin(), candidates.end());
        std::vector<Pending> polled;
        std::vector<std::string> paths;
        for (int i = 0; i < divisionCount && !candidates.isEmpty(); ++i) {
            const Pending& p =
                pendingOf.value(candidates.at(qsizetype(i) * candidates.size() / divisionCount));
            polled.push_back(p);
            paths.push_back(u"/%1/c/%2/d/%3"_s.arg(kFolder).arg(kCompetition).arg(p.division).toStdString());
        }
        std::printf("%d clients polling %zu divisions' pages every %d s for %d s\n", clientCount,
                    paths.size(), kPollMs / 1000, durationS);

        PublicSiteConfig config;
        config.port = 0;
        config.associations = {{kFolder, path}};
        config.names.insert(kFolder, u"대한태권도협회 경기도지부"_s);
        ProcessMemory::resetPeak();
        const long residentBefore = ProcessMemory::residentKiB();
        PublicSite site(config);
        QString error;
        if (!site.start(&error)) {
            std::fprintf(stderr, "the site did not start: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("the site listens on 127.0.0.1:%u\n", unsigned(site.port()));
        const quint64 readsBefore = site.databaseReads();

        Clients clients(site.port(), paths, clientCount);
        std::thread load([&] { clients.run(durationS * 1000.0); });
        const double started = nowMs();
        // Results saved while the clients poll; each one's time until a page shows it.
        std::vector<double> shown;
        int probes = 0, missed = 0;
        for (double at = kProbeStartMs; at + kProbeEveryMs <= durationS * 1000.0; at += kProbeEveryMs) {
            while (nowMs() - started < at)
                QThread::msleep(20);
            const Pending& p = polled.at(size_t(probes) * 37 % polled.size());
            const QString score = u"%1:%2"_s.arg(40 + probes).arg(3);
            day.setResult(p.matchNo, p.winner, 1, score);
            clients.watch(paths.at(size_t(probes) * 37 % polled.size()), score.toStdString(), nowMs());
            ++probes;
            const double deadline = nowMs() + kProbeEveryMs - 1000;
            while (clients.watched() < 0 && nowMs() < deadline)
                QThread::msleep(20);
            if (clients.watched() < 0)
                ++missed;
            else
                shown.push_back(clients.watched());
        }
        load.join();
        const double elapsedS = (nowMs() - started) / 1000.0;
        const quint64 reads = site.databaseReads() - readsBefore;
        const long resident = ProcessMemory::residentKiB();
        const long peak = ProcessMemory::peakKiB();
        site.stop();

        Clients::Figures f = clients.figures();
        int errors = 0;
        for (const auto& [why, count] : f.errors)
            errors += count;
        const double p50 = percentile(f.latencies, 0.50), p95 = percentile(f.latencies, 0.95),
                     most = percentile(f.latencies, 1.0);
        const double readsPerS = double(reads) / elapsedS;
        const double slowestShown = shown.empty() ? 0 : *std::max_element(shown.begin(), shown.end());
        std::printf("\n%zu answers in %.0f s (%.1f a second, %.1f MiB), %d connections opened\n",
                    f.latencies.size(), elapsedS, double(f.latencies.size()) / elapsedS,
                    double(f.bytes) / 1048576.0, f.connects);
        std::printf("  %d whole pages, %d changed <main>, %d unchanged (304)\n", f.pages, f.changed,
                    f.unchanged);
        std::printf("  response time   median %7.1f ms   95th percentile %7.1f ms   most %7.1f ms   goal p95 "
                    "<= 50 ms%s\n",
                    p50, p95, most, p95 <= 50 ? "" : "   MISSED");
        std::printf("    whole pages   median %7.1f ms   95th percentile %7.1f ms   most %7.1f ms\n",
                    percentile(f.pageLatencies, 0.5), percentile(f.pageLatencies, 0.95),
                    percentile(f.pageLatencies, 1.0));
        std::printf("    polls from the 20th second on   median %7.1f ms   95th percentile %7.1f ms   most "
                    "%7.1f ms\n",
                    percentile(f.pollLatencies, 0.5), percentile(f.pollLatencies, 0.95),
                    percentile(f.pollLatencies, 1.0));
        std::printf("  errors          %d%s\n", errors, errors == 0 ? "" : "   MISSED");
        for (const auto& [why, count] : f.errors)
            std::printf("    %6d  %s\n", count, why.c_str());
        std::printf("  database reads  %llu (%.2f a second)   goal <= 10 a second%s\n",
                    static_cast<unsigned long long>(reads), readsPerS, readsPerS <= 10 ? "" : "   MISSED");
        std::printf("  memory          resident %.1f MiB (%.1f MiB before the site), peak %.1f MiB\n",
                    double(resident) / 1024.0, double(residentBefore) / 1024.0, double(peak) / 1024.0);
        std::printf("  a saved result shown in a polled page after");
        for (const double ms : shown)
            std::printf(" %.1f", ms / 1000.0);
        std::printf(" s (%d of %d shown)   goal <= 10 s%s\n", int(shown.size()), probes,
                    missed == 0 && slowestShown <= 10000 ? "" : "   MISSED");
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
