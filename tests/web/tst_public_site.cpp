// The public site over real HTTP: a PublicSite in this process on a free port, over
// a fresh copy of the second demo association's database (embedded engine), read
// as the site's own database user through the PUBLIC_* views. The association
// makes its divisions, draws and publishes one sparring division on a court and
// records its matches through CompetitionDay, as the console does; another
// division is drawn but never published. A plain socket client asks for the pages
// and the JSON, and for what an attacker would send.
#include "db/Connection.h"
#include "db/DbError.h"
#include "services/AssociationSession.h"
#include "services/AssociationSignIn.h"
#include "services/CompetitionDay.h"
#include "support/TestDatabases.h"
#include "web/PublicSite.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Demo facts (server/demo/competition-seoul.sql): competition 1 is closed for entries.
constexpr int kCompetition = 1;
const QString kAdminLogin = u"seoul_admin"_s;
const QString kAdminPass = u"demo-admin-2"_s;
// A center and an athlete of the published division get names that would be markup.
const QString kHostileCenter = u"<script>alert(1)</script>"_s;
const QString kHostileAthlete = u"\"&'"_s;
// A fee no page may show.
constexpr double kFee = 98765.43;

struct Reply
{
    int status = 0;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    QString text() const { return QString::fromUtf8(body); }
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

// Sends the bytes as they are and reads the answer to the end (the server closes).
Reply exchange(quint16 port, const QByteArray& request)
{
    QTcpSocket socket;
    socket.connectToHost(u"127.0.0.1"_s, port);
    if (!socket.waitForConnected(30000))
        return {};
    socket.write(request);
    socket.waitForBytesWritten(30000);
    QByteArray data;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(30000))
        data += socket.readAll();
    data += socket.readAll();
    Reply reply;
    const qsizetype end = data.indexOf("\r\n\r\n");
    const QList<QByteArray> head = data.left(end < 0 ? data.size() : end).split('\n');
    if (head.isEmpty() || !head[0].startsWith("HTTP/1."))
        return reply;
    reply.status = head[0].mid(9, 3).toInt();
    for (qsizetype i = 1; i < head.size(); ++i) {
        const qsizetype colon = head[i].indexOf(':');
        if (colon > 0)
            reply.headers.insert(head[i].left(colon).trimmed().toLower(), head[i].mid(colon + 1).trimmed());
    }
    if (end >= 0)
        reply.body = data.mid(end + 4);
    return reply;
}

// A name as a page writes it: & < > " ' as character references.
QString escaped(const QString& text)
{
    QString out = text;
    out.replace(u'&', u"&amp;"_s).replace(u'<', u"&lt;"_s).replace(u'>', u"&gt;"_s);
    return out.replace(u'"', u"&quot;"_s).replace(u'\'', u"&#39;"_s);
}

Reply get(quint16 port, const QString& path, const QByteArray& extra = {}, const QByteArray& method = "GET")
{
    return exchange(port, method + ' ' + path.toUtf8() +
                              " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + extra + "\r\n");
}

} // namespace

class TestPublicSite : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectedCopy> m_db;
    Connection m_directory{u"directory"_s}; // never opened: the day works on the competition connection
    Connection m_competition{u"competition"_s};
    std::unique_ptr<AssociationSession> m_session;
    std::unique_ptr<CompetitionDay> m_day;
    std::unique_ptr<PublicSite> m_site;
    qint64 m_published = 0;   // sparring -32kg: five entries, drawn into a bracket of eight
    qint64 m_unpublished = 0; // sparring 32-35kg: drawn, never published
    qint64 m_court = 0;
    qint64 m_forms = 0;         // individual forms, girls: nine performers, cut-off rounds of 9 and 4
    QList<qint64> m_formsOrder; // its performance order
    QList<qint64> m_formsFinal; // who performs in its final, by the final's ranking
    QList<qint64> m_entries;    // of the published division, in their draw order
    QStringList m_hiddenNames;
    QString m_competitionPath = u"/seoul/c/%1/"_s.arg(kCompetition);

    CompetitionDay& day() { return *m_day; }
    quint16 port() const { return m_site->port(); }
    Reply get(const QString& path, const QByteArray& extra = {}) { return ::get(port(), path, extra); }

    RowSet owner(const QString& sql, const Params& params = {})
    {
        try {
            return m_db->admin.statement(sql, params);
        } catch (const DbError& e) {
            qFatal("%s: %s", qPrintable(sql), qPrintable(e.message()));
        }
    }

    qint64 divisionOf(int category, int weight)
    {
        return owner(
                   u"select id from day_division where compet_id = 1 and category_id = :K and a_weight = :W"_s,
                   {{u"K"_s, category}, {u"W"_s, weight}})
            .integer(u"ID"_s);
    }

    QList<qint64> entriesOf(int category, int weight)
    {
        const RowSet rows =
            owner(u"select id from applied_athlete_data where compet_id = 1 and category_id = :K "
                  "and a_weight = :W order by id"_s,
                  {{u"K"_s, category}, {u"W"_s, weight}});
        QList<qint64> out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.integer(r, u"ID"_s);
        return out;
    }

    // The match numbered matchNo: its round, index and its two sides as the server has them.
    RowSet resultRow(int matchNo)
    {
        const RowSet rows = day().results();
        for (int r = 0; r < rows.rowCount(); ++r) {
            if (rows.integer(r, u"MATCH_NO"_s) == matchNo)
                return RowSet(rows.columns(), {[&] {
                                  QList<QVariant> values;
                                  for (int c = 0; c < rows.columnCount(); ++c)
                                      values << rows.value(r, c);
                                  return values;
                              }()});
        }
        qFatal("no match %d", matchNo);
    }

    // Records match matchNo, won by its top side (chung) with the score "1N:N".
    qint64 record(int matchNo)
    {
        const RowSet row = resultRow(matchNo);
        const qint64 winner = row.integer(u"TOP_ENTRY"_s);
        const int method = int(day().resultMethods().integer(u"ID"_s));
        day().setResult(matchNo, winner, method, u"1%1:%1"_s.arg(matchNo));
        return winner;
    }

    QString nameOf(qint64 entry)
    {
        return owner(u"select a_name from applied_athlete_data where id = :I"_s, {{u"I"_s, entry}})
            .text(u"A_NAME"_s);
    }

    // Every page and JSON document of the association, found by following the
    // competition's own lists: path -> reply.
    QMap<QString, Reply> crawl()
    {
        QMap<QString, Reply> out;
        QStringList paths{u"/"_s,     u"/seoul/"_s,    m_competitionPath, m_competitionPath + u"medals"_s,
                          u"/api/"_s, u"/api/seoul/"_s};
        const QJsonObject competition = get(u"/api"_s + m_competitionPath).json();
        for (const QJsonValue& d : competition.value(u"divisions"_s).toArray())
            paths << m_competitionPath + u"d/"_s + QString::number(d[u"id"_s].toInteger());
        for (const QJsonValue& c : competition.value(u"courts"_s).toArray())
            paths << m_competitionPath + u"court/"_s + QString::number(c[u"id"_s].toInteger());
        for (const QJsonValue& c : competition.value(u"centers"_s).toArray())
            paths << m_competitionPath + u"center/"_s + QString::number(c[u"id"_s].toInteger());
        for (const QString& path : std::as_const(paths)) {
            out.insert(path, get(path));
            if (!path.startsWith(u"/api/"_s) && path != u"/"_s) {
                out.insert(u"/api"_s + path, get(u"/api"_s + path));
                out.insert(path + u"?part=main"_s, get(path + u"?part=main"_s));
            }
        }
        return out;
    }

    // Waits for the site's next change poll to have taken what was just recorded.
    void waitForPage(const QString& path, const QString& expected)
    {
        QTRY_VERIFY_WITH_TIMEOUT(get(path).text().contains(expected), 30000);
    }

    // The competition day as the association makes it (see the top of this file).
    void arrange()
    {
        m_db = std::make_unique<ConnectedCopy>(u"seoul"_s);
        m_competition.open(m_db->clientParams());
        const std::optional<int> id = AssociationSignIn::signIn(m_competition, kAdminLogin, kAdminPass);
        QVERIFY(id);
        m_session.reset(new AssociationSession{m_directory, m_competition, Settings(), *id,
                                               u"서울특별시태권도협회"_s, u"seoul"_s, kAdminLogin,
                                               kAdminPass});
        m_day = std::make_unique<CompetitionDay>(*m_session, kCompetition);

        // Names that would be markup, and a fee, on entries of the division to publish.
        m_entries = entriesOf(1, 1);
        if (m_entries.size() != 5)
            qFatal("the demo division has changed");
        const qint64 hostileCenter =
            owner(u"select school_id from applied_athlete_data where id = :I"_s, {{u"I"_s, m_entries[0]}})
                .integer(u"SCHOOL_ID"_s);
        owner(u"update registed_center set center_name = :N where id = :I"_s,
              {{u"N"_s, kHostileCenter}, {u"I"_s, hostileCenter}});
        owner(u"update applied_athlete_data set a_name = :N, att_price = :F where id = :I"_s,
              {{u"N"_s, kHostileAthlete}, {u"F"_s, kFee}, {u"I"_s, m_entries[1]}});

        day().makeDivisions();
        m_published = divisionOf(1, 1);
        m_unpublished = divisionOf(1, 2);
        if (m_published == 0 || m_unpublished == 0)
            qFatal("no divisions made");
        day().saveCourts({u"1코트"_s, u"2코트"_s});
        m_court = day().courts().integer(u"ID"_s);

        // Five in a bracket of eight: three byes, then 4-5, two semifinals and the final.
        day().setDivision(m_published, 1, false, 0, 0);
        const QList<qint64> e = m_entries;
        day().saveDraw(m_published, 20270313,
                       u"%1,0,%2,0,%3,0,%4,%5"_s.arg(e[0]).arg(e[1]).arg(e[2]).arg(e[3]).arg(e[4]),
                       QString());
        day().saveSchedule(m_published, m_court, 1,
                           u"1 3 1 0 2027-03-13 09:00\n2 0 2 1 2027-03-13 09:05\n2 1 3 2 2027-03-13 09:10\n"
                           "3 0 4 3 2027-03-13 09:15"_s);
        day().publish(m_published);

        // Drawn and scheduled, but not published: the site never shows it.
        const QList<qint64> hidden = entriesOf(1, 2);
        QStringList slotList;
        for (const qint64 h : hidden)
            slotList << QString::number(h);
        day().setDivision(m_unpublished, 1, false, 0, 0);
        day().saveDraw(m_unpublished, 7, slotList.join(u','), QString());
        for (const qint64 h : hidden)
            m_hiddenNames << nameOf(h);

        for (int match = 1; match <= 3; ++match)
            record(match);

        // Cut-off rounds: nine performers, the better four go on to the final; both
        // rounds scored by five judges (highest and lowest left out).
        m_forms = divisionOf(12, 0);
        m_formsOrder = entriesOf(12, 0);
        if (m_formsOrder.size() != 9)
            qFatal("the demo's forms division has changed");
        QStringList order;
        for (const qint64 p : std::as_const(m_formsOrder))
            order << QString::number(p);
        const qint64 court2 = day().courts().integer(1, u"ID"_s);
        day().setDivision(m_forms, 2, false, 0, 0);
        day().saveDraw(m_forms, 11, order.join(u','), QString());
        day().saveSchedule(m_forms, court2, 1, u"1 0 5 0 2027-03-13 10:00\n2 0 6 1 2027-03-13 10:40"_s);
        day().publish(m_forms);
        // Round 1: the later in the order, the better (8.10 .. 8.50 in the middle).
        for (int i = 0; i < m_formsOrder.size(); ++i)
            day().setPoomsaeScores(m_forms, 1, m_formsOrder[i],
                                   u"7.50 8.00 8.%1 7.90 9.60"_s.arg(10 + 5 * i));
        // The final: the last four of round 1, ranked the other way round.
        for (int i = 0; i < 4; ++i) {
            const qint64 performer = m_formsOrder[5 + i];
            day().setPoomsaeScores(m_forms, 2, performer, u"7.00 8.20 8.%1 8.00 9.90"_s.arg(90 - 10 * i));
            m_formsFinal << performer;
        }
    }

private slots:
    void initTestCase()
    {
        try {
            arrange();
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.message()));
        }
        PublicSiteConfig config;
        config.port = 0;
        config.associations = {{u"seoul"_s, m_db->path()}};
        config.names = {{u"seoul"_s, u"서울특별시태권도협회"_s}};
        m_site = std::make_unique<PublicSite>(config);
        QString error;
        QVERIFY2(m_site->start(&error), qPrintable(error));
        QVERIFY(port() > 0);
    }

    void cleanupTestCase()
    {
        m_site.reset();
        m_day.reset();
        m_session.reset();
        m_competition.close();
        m_db.reset();
    }

    // The only association: "/" sends the visitor to it.
    void indexRedirects()
    {
        const Reply r = get(u"/"_s);
        QCOMPARE(r.status, 302);
        QCOMPARE(r.headers.value("location"), QByteArray("/seoul/"));
        const Reply list = get(u"/seoul/"_s);
        QCOMPARE(list.status, 200);
        const QString name = owner(u"select c_name from competitions where id = 1"_s).text(u"C_NAME"_s);
        QVERIFY(list.text().contains(escaped(name.trimmed())));
    }

    // The court's matches in order, the first one without a result marked as on
    // now; many readers cost the database a few reads; the final's result reaches
    // the pages after the change poll, and an unchanged page answers 304.
    void courtLiveAndCache()
    {
        const QString court = m_competitionPath + u"court/"_s + QString::number(m_court);
        const QString division = m_competitionPath + u"d/"_s + QString::number(m_published);
        Reply page = get(court);
        QCOMPARE(page.status, 200);
        const QString html = page.text();
        QVERIFY(html.indexOf(u"<td data-label=\"경기\">1</td>"_s) <
                html.indexOf(u"<td data-label=\"경기\">4"_s));
        const QRegularExpression now(
            u"<tr class=\"now\"><td data-label=\"경기\">(\\d+) <span class=\"tag now\">"_s);
        QCOMPARE(now.match(html).captured(1), u"4"_s);
        QCOMPARE(html.count(u"class=\"now\""_s), 1);

        const Reply before = get(division);
        QCOMPARE(before.status, 200);
        QVERIFY(!before.text().contains(u"class=\"medal gold\""_s));
        const QByteArray etag = before.headers.value("etag");
        QVERIFY(!etag.isEmpty());
        QCOMPARE(get(division, "If-None-Match: " + etag + "\r\n").status, 304);

        // Many readers of every kind of page: the database is read only by the change
        // poll (at most one read every 2 s while nothing changes).
        const quint64 reads = m_site->databaseReads();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 40; ++i) {
            for (const QString& path : {division, division + u"?part=main"_s, court, m_competitionPath,
                                        m_competitionPath + u"medals"_s, u"/api"_s + division})
                QCOMPARE(get(path).status, 200);
        }
        // One poll per 2 s begun, and the competition list read again after 30 s.
        const quint64 polls = quint64(clock.elapsed() / 2000) + 2;
        QVERIFY2(m_site->databaseReads() - reads <= polls,
                 qPrintable(u"%1 reads for 240 requests in %2 ms"_s.arg(m_site->databaseReads() - reads)
                                .arg(clock.elapsed())));

        // The final: the pages change once the site has polled.
        const qint64 gold = record(4);
        waitForPage(division, u"class=\"medal gold\""_s);
        const Reply after = get(division, "If-None-Match: " + etag + "\r\n");
        QCOMPARE(after.status, 200);
        QVERIFY(after.headers.value("etag") != etag);
        QVERIFY(after.text().contains(u"<span class=\"medal gold\">금</span> <strong>"_s +
                                      escaped(nameOf(gold))));
        const QString courtNow = get(court).text();
        QVERIFY(!courtNow.contains(u"class=\"now\""_s));
        // Reading the one division again cost a few reads, not the whole competition's.
        const quint64 afterChange = m_site->databaseReads();
        for (int i = 0; i < 20; ++i)
            QCOMPARE(get(division).status, 200);
        QVERIFY(m_site->databaseReads() - afterChange <= 2);
    }

    // The published division: its entries, its bracket as SVG with every result,
    // the winners highlighted, the placings; the same in its JSON.
    void publishedDivision()
    {
        const QString path = m_competitionPath + u"d/"_s + QString::number(m_published);
        if (resultRow(4).value(0, u"WINNER_ENTRY"_s).isNull())
            record(4); // when run alone
        waitForPage(path, u"class=\"medal gold\""_s);
        const Reply page = get(path);
        QCOMPARE(page.status, 200);
        QCOMPARE(page.headers.value("content-type"), QByteArray("text/html; charset=utf-8"));
        const QString html = page.text();
        QVERIFY(html.contains(u"<svg class=\"bracket\""_s));
        QCOMPARE(html.count(u"class=\"side chung win\""_s) + html.count(u"class=\"side hong win\""_s), 7);
        for (int match = 1; match <= 4; ++match) {
            QVERIFY(html.contains(u">%1번</text>"_s.arg(match)));
            QVERIFY(html.contains(u">1%1:%1</text>"_s.arg(match)));
        }
        QVERIFY(html.contains(u"결승"_s));
        QVERIFY(html.contains(u"준결승"_s));

        const QJsonObject json = get(u"/api"_s + path).json();
        QCOMPARE(json[u"id"_s].toInteger(), m_published);
        QCOMPARE(json[u"entries"_s].toArray().size(), 5);
        QCOMPARE(json[u"complete"_s].toBool(), true);
        // The final's winner has gold, its loser silver, the semifinals' losers bronze.
        const RowSet final = resultRow(4);
        const QJsonArray placings = json[u"placings"_s].toArray();
        QCOMPARE(placings.size(), 4);
        QCOMPARE(placings[0][u"medal"_s].toString(), u"gold"_s);
        QCOMPARE(placings[0][u"entryId"_s].toInteger(), final.integer(u"WINNER_ENTRY"_s));
        QCOMPARE(placings[1][u"medal"_s].toString(), u"silver"_s);
        QCOMPARE(placings[1][u"entryId"_s].toInteger(), final.integer(u"BOTTOM_ENTRY"_s));
        QCOMPARE(placings[2][u"medal"_s].toString(), u"bronze"_s);
        QCOMPARE(placings[3][u"medal"_s].toString(), u"bronze"_s);
        int played = 0;
        for (const QJsonValue& m : json[u"matches"_s].toArray()) {
            if (m[u"decision"_s].toString() == u"played"_s) {
                ++played;
                QCOMPARE(m[u"score"_s].toString(), u"1%1:%1"_s.arg(m[u"matchNo"_s].toInt()));
            }
        }
        QCOMPARE(played, 4);

        // The medal table counts it: the gold's center first.
        const QJsonObject medals = get(u"/api"_s + m_competitionPath + u"medals"_s).json();
        const QJsonObject first = medals[u"medals"_s].toArray().first().toObject();
        QCOMPARE(first[u"gold"_s].toInt(), 1);
        const QJsonObject team = medals[u"teamRanking"_s].toArray().first().toObject();
        QCOMPARE(team[u"points"_s].toInt(),
                 first[u"gold"_s].toInt() * 3 + first[u"silver"_s].toInt() * 2 + first[u"bronze"_s].toInt());
    }

    // A cut-off division: the performance order, each round's ranking with the
    // judges' scores, the final's medals (two bronzes).
    void cutOffDivision()
    {
        const QString path = m_competitionPath + u"d/"_s + QString::number(m_forms);
        const Reply page = get(path);
        QCOMPARE(page.status, 200);
        const QString html = page.text();
        QVERIFY(html.contains(u"<h2>시연 순서</h2>"_s));
        QVERIFY(html.contains(u"<h2>1라운드</h2>"_s));
        QVERIFY(html.contains(u"<h2>결선</h2>"_s));
        // The best of round 1 (the last in the order): 8.00 + 8.50 + 7.90 counted.
        QVERIFY(html.contains(u"<td>24.40</td><td>8.13</td><td>7.50 8.00 8.50 7.90 9.60</td>"_s));
        QVERIFY(html.contains(u"<span class=\"medal gold\">금</span> <strong>"_s +
                              escaped(nameOf(m_formsFinal[0]))));

        const QJsonObject json = get(u"/api"_s + path).json();
        QCOMPARE(json[u"format"_s].toString(), u"cutOff"_s);
        QCOMPARE(json[u"performanceOrder"_s].toArray().size(), 9);
        const QJsonArray rounds = json[u"rounds"_s].toArray();
        QCOMPARE(rounds.size(), 2);
        QCOMPARE(rounds[0][u"ranking"_s].toArray().size(), 9);
        QCOMPARE(rounds[0][u"ranking"_s][0][u"entryId"_s].toInteger(), m_formsOrder.last());
        QCOMPARE(rounds[0][u"ranking"_s][0][u"total"_s].toDouble(), 24.40);
        QCOMPARE(rounds[1][u"performers"_s].toArray().size(), 4);
        QStringList medals;
        QList<qint64> placed;
        for (const QJsonValue& p : json[u"placings"_s].toArray()) {
            medals << p[u"medal"_s].toString();
            placed << p[u"entryId"_s].toInteger();
        }
        QCOMPARE(medals, (QStringList{u"gold"_s, u"silver"_s, u"bronze"_s, u"bronze"_s}));
        QCOMPARE(placed, m_formsFinal);
    }

    // The division drawn but not published is nowhere: not listed, its page and JSON
    // not found, its athletes named on no page.
    void unpublishedNeverShown()
    {
        for (const QString& path : {m_competitionPath + u"d/"_s + QString::number(m_unpublished),
                                    u"/api"_s + m_competitionPath + u"d/"_s + QString::number(m_unpublished)})
            QCOMPARE(get(path).status, 404);
        const QMap<QString, Reply> pages = crawl();
        QVERIFY(pages.size() > 10);
        // An athlete of the hidden division may be entered in a published one too.
        QSet<QString> published;
        for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
            if (it.key().contains(u"/api/seoul/c/1/d/"_s)) {
                for (const QJsonValue& e : it->json()[u"entries"_s].toArray())
                    published << e[u"name"_s].toString();
            }
        }
        QVERIFY(published.size() >= 14);
        for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
            QVERIFY2(!it->text().contains(u"/d/%1\""_s.arg(m_unpublished)), qPrintable(it.key()));
            for (const QString& name : std::as_const(m_hiddenNames)) {
                if (!published.contains(name))
                    QVERIFY2(!it->text().contains(name), qPrintable(it.key() + u": "_s + name));
            }
        }
    }

    // No page and no JSON holds a resident number, a fee, an e-mail address or a
    // telephone number of the database.
    void privateValuesNeverShown()
    {
        QStringList secrets{QString::number(kFee, 'f', 2), u"98765"_s};
        const RowSet athletes =
            owner(u"select a_jumin from applied_athlete_data where compet_id = 1 and a_jumin is not null"_s);
        for (int r = 0; r < athletes.rowCount(); ++r) {
            const QString number = athletes.text(r, u"A_JUMIN"_s).trimmed();
            if (number.size() >= 13) {
                secrets << number;
                secrets << QString(number).remove(u'-');
            }
        }
        const RowSet centers = owner(u"select email, mobile, tel from registed_center"_s);
        for (int r = 0; r < centers.rowCount(); ++r) {
            for (const QString& column : {u"EMAIL"_s, u"MOBILE"_s, u"TEL"_s}) {
                const QString value = centers.text(r, column).trimmed();
                if (value.size() >= 7)
                    secrets << value;
            }
        }
        QVERIFY(secrets.size() > 10);
        const QMap<QString, Reply> pages = crawl();
        for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
            for (const QString& secret : std::as_const(secrets))
                QVERIFY2(!it->text().contains(secret), qPrintable(it.key() + u": "_s + secret));
        }
    }

    // A center named <script>alert(1)</script> and an athlete named "&' show as text
    // in every page (text and attributes) and as themselves in the JSON.
    void namesEscaped()
    {
        const QMap<QString, Reply> pages = crawl();
        int shownCenter = 0, shownAthlete = 0;
        for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
            const QString text = it->text();
            QVERIFY2(!text.contains(u"<script>alert"_s), qPrintable(it.key()));
            if (it.key().startsWith(u"/api/"_s)) {
                // The JSON writes '<' as \u003c: not markup even for a reader that guesses.
                shownCenter += text.contains(u"\"\\u003cscript>alert(1)\\u003c/script>\""_s) ? 1 : 0;
                continue;
            }
            QVERIFY2(!text.contains(u"\"&'"_s), qPrintable(it.key()));
            shownCenter += text.count(u"&lt;script&gt;alert(1)&lt;/script&gt;"_s);
            shownAthlete += text.count(u"&quot;&amp;&#39;"_s);
            // Only our own script, from our own folder.
            QCOMPARE(text.count(u"<script"_s), text.contains(u"<script src=\"/static/live.js\""_s) ? 1 : 0);
        }
        QVERIFY(shownCenter >= 3);
        QVERIFY(shownAthlete >= 2);
        // Read back from the JSON the names are the stored ones.
        const QJsonObject json =
            get(u"/api"_s + m_competitionPath + u"d/"_s + QString::number(m_published)).json();
        QStringList names, centerNames;
        for (const QJsonValue& e : json[u"entries"_s].toArray()) {
            names << e[u"name"_s].toString();
            centerNames << e[u"center"_s].toString();
        }
        QVERIFY(names.contains(kHostileAthlete));
        QVERIFY(centerNames.contains(kHostileCenter));
    }

    // What every answer carries, the live fragment, and HEAD.
    void headersAndFragment()
    {
        const QString path = m_competitionPath + u"d/"_s + QString::number(m_published);
        const Reply page = get(path);
        QVERIFY(page.headers.value("content-security-policy").contains("default-src 'self'"));
        QCOMPARE(page.headers.value("x-content-type-options"), QByteArray("nosniff"));
        QVERIFY(page.headers.value("cache-control").contains("max-age=2"));
        QVERIFY(page.text().startsWith(u"<!DOCTYPE html>"_s));
        QVERIFY(page.text().contains(u"<main id=\"main\" data-live=\"5\" data-etag=\""_s));
        QVERIFY(page.text().contains(u"name=\"viewport\""_s));

        const Reply part = get(path + u"?part=main"_s);
        QCOMPARE(part.status, 200);
        QVERIFY(part.text().startsWith(u"<main id=\"main\" data-live=\"5\">"_s));
        QVERIFY(part.text().trimmed().endsWith(u"</main>"_s));
        QVERIFY(!part.text().contains(u"<html"_s));
        QVERIFY(part.headers.value("etag") != page.headers.value("etag"));
        QCOMPARE(get(path + u"?part=main"_s, "If-None-Match: " + part.headers.value("etag") + "\r\n").status,
                 304);
        // The page names its <main>'s ETag, so that the live script's first poll is a 304.
        const QString partTag = QString::fromLatin1(part.headers.value("etag")).toHtmlEscaped();
        QVERIFY(!partTag.isEmpty());
        QVERIFY(page.text().contains(u"data-etag=\""_s + partTag + u"\">"_s));

        const Reply head = ::get(port(), path, {}, "HEAD");
        QCOMPARE(head.status, 200);
        QVERIFY(head.body.isEmpty());
        const Reply script = get(u"/static/live.js"_s);
        QCOMPARE(script.status, 200);
        QVERIFY(script.headers.value("content-type").startsWith("text/javascript"));
        QVERIFY(script.text().contains(u"part=main"_s));
        QCOMPARE(get(u"/static/site.css"_s).headers.value("content-type"),
                 QByteArray("text/css; charset=utf-8"));
    }

    // Hostile and malformed requests: the status expected, no database read, and the
    // site still answering.
    // A client's connection stays open for its next request (a live page polls every
    // few seconds): two requests, then a third, over one connection.
    void connectionKeptOpen()
    {
        const QString path = m_competitionPath + u"d/"_s + QString::number(m_published);
        QTcpSocket socket;
        socket.connectToHost(u"127.0.0.1"_s, port());
        QVERIFY(socket.waitForConnected(30000));
        const QByteArray request = "GET " + path.toUtf8() + "?part=main HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        for (int i = 0; i < 3; ++i) {
            socket.write(request);
            QByteArray data;
            // One whole answer: its head, then as many bytes as it says.
            while (socket.state() == QAbstractSocket::ConnectedState) {
                const qsizetype end = data.indexOf("\r\n\r\n");
                if (end >= 0) {
                    const QRegularExpression length(u"(?i)content-length: *(\\d+)"_s);
                    const QRegularExpressionMatch m = length.match(QString::fromLatin1(data.left(end)));
                    if (m.hasMatch() && data.size() >= end + 4 + m.captured(1).toLongLong())
                        break;
                }
                if (!socket.waitForReadyRead(30000))
                    break;
                data += socket.readAll();
            }
            QVERIFY2(data.startsWith("HTTP/1.1 200"), data.left(200).constData());
            QVERIFY(!data.toLower().contains("connection: close"));
            QVERIFY(data.contains("</main>"));
            QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
        }
    }

    void hostile_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QList<int>>("status");
        const auto plain = [](const QByteArray& path, const QByteArray& method = "GET") {
            return method + ' ' + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
        };
        QTest::newRow("unknown path") << plain("/seoul/nothing") << QList<int>{404};
        QTest::newRow("unknown association") << plain("/busan/") << QList<int>{404};
        QTest::newRow("unknown kind of page") << plain("/seoul/c/1/x/1") << QList<int>{404};
        QTest::newRow("unknown JSON") << plain("/api/seoul/c/1/nothing") << QList<int>{404};
        QTest::newRow("POST with a body")
            << QByteArray("POST /seoul/ HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: 11\r\n"
                          "Content-Type: application/x-www-form-urlencoded\r\n\r\nname=value1")
            << QList<int>{405};
        QTest::newRow("PUT") << plain("/seoul/c/1/", "PUT") << QList<int>{405};
        QTest::newRow("DELETE") << plain("/api/seoul/", "DELETE") << QList<int>{405};
        QTest::newRow("huge header") << QByteArray("GET /seoul/ HTTP/1.1\r\nHost: x\r\nX-Big: " +
                                                   QByteArray(100000, 'a') + "\r\n\r\n")
                                     << QList<int>{413, 431};
        // A request line the library cannot read at all: it closes the connection
        // without an answer (0) or answers 400.
        QTest::newRow("malformed request line") << QByteArray("GARBAGE\r\n\r\n") << QList<int>{0, 400};
        QTest::newRow("unknown version")
            << plain("/seoul/").replace("HTTP/1.1", "HTTP/9.9") << QList<int>{400, 505};
        QTest::newRow("no version") << QByteArray("GET /seoul/ \r\n\r\n") << QList<int>{400, 505};
        QTest::newRow("dot dot") << plain("/seoul/../../etc/passwd") << QList<int>{400};
        QTest::newRow("escaped dot dot") << plain("/seoul/%2e%2e/%2e%2e/etc/passwd") << QList<int>{400};
        QTest::newRow("escaped slash") << plain("/seoul/c/1%2fd/1") << QList<int>{400};
        QTest::newRow("escaped NUL") << plain("/seoul/%00/") << QList<int>{400};
        QTest::newRow("escaped backslash") << plain("/static/..%5csite.css") << QList<int>{400};
        QTest::newRow("bad escape") << plain("/seoul/%zz/") << QList<int>{400};
        QTest::newRow("escape cut short") << plain("/seoul/c/1/d/%2") << QList<int>{400};
        QTest::newRow("not UTF-8") << plain("/seoul/%ff%fe/") << QList<int>{400};
        QTest::newRow("static outside") << plain("/static/../web_main.cpp") << QList<int>{400};
        QTest::newRow("long path") << plain("/seoul/" + QByteArray(4000, 'c')) << QList<int>{400, 414};
        QTest::newRow("id not a number") << plain("/seoul/c/abc/") << QList<int>{404};
        QTest::newRow("id negative") << plain("/seoul/c/-1/") << QList<int>{404};
        QTest::newRow("id with zeros") << plain("/seoul/c/0001/") << QList<int>{404};
        QTest::newRow("id too long") << plain("/seoul/c/1/d/12345678901234567890") << QList<int>{404};
        QTest::newRow("id with a sign") << plain("/api/seoul/c/1/court/+1") << QList<int>{404};
        QTest::newRow("id escaped") << plain("/seoul/c/%31/") << QList<int>{200};
    }

    void hostile()
    {
        QFETCH(QByteArray, request);
        QFETCH(QList<int>, status);
        // Warm: the competition is read and the poll just made, so that a page that
        // is answered does not read either.
        QCOMPARE(get(m_competitionPath).status, 200);
        const quint64 reads = m_site->databaseReads();
        const Reply reply = exchange(port(), request);
        QVERIFY2(status.contains(reply.status), qPrintable(QString::number(reply.status)));
        if (reply.status >= 400 && reply.status != 413 && reply.status != 431 && reply.status != 505 &&
            !request.startsWith("GARBAGE") && reply.headers.value("content-type").startsWith("text/html"))
            QVERIFY(reply.text().contains(u"<html lang=\"ko\">"_s));
        if (reply.status != 200)
            QCOMPARE(m_site->databaseReads(), reads);
        QCOMPARE(get(m_competitionPath).status, 200);
    }

    // A second site on the port the first listens on does not start, and says why.
    void portTaken()
    {
        PublicSiteConfig config;
        config.port = port();
        config.associations = {{u"seoul"_s, m_db->path()}};
        PublicSite second(config);
        QString error;
        QVERIFY(!second.start(&error));
        QVERIFY2(error.contains(u"포트 %1"_s.arg(port())), qPrintable(error));
        QCOMPARE(get(m_competitionPath).status, 200);
    }

    // The config file as quelvo-web reads it, its comments and its mistakes.
    void config_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error"); // a part of the sentence; empty: read
        QTest::addColumn<QString>("name");  // the association's name read
        const QString good = u"[Web]\nListen=127.0.0.1        ; address to listen on\nPort=8090\n[Database]\n"
                             "Server=localhost/3050\nUser=QUELVO_WEB\nPasswordFile=%1\n[Associations]\n"
                             "seoul=quelvo/seoul\n[Names]\nseoul=서울특별시태권도협회\n"_s;
        const QString name = u"서울특별시태권도협회"_s;
        QTest::newRow("as installed") << good << QString() << name;
        QTest::newRow("a name with # and ;")
            << QString(good).replace(u"seoul=서울특별시태권도협회"_s, u"seoul=서울 #1 ; 협회 "_s) << QString()
            << u"서울 #1 ; 협회"_s;
        QTest::newRow("no association") << u"[Web]\nPort=8090\n"_s << u"[Associations]"_s << QString();
        QTest::newRow("bad port") << QString(good).replace(u"8090"_s, u"80a"_s) << u"Port"_s << QString();
        QTest::newRow("bad address") << QString(good).replace(u"127.0.0.1"_s, u"localhost"_s) << u"Listen"_s
                                     << QString();
        QTest::newRow("bad folder") << QString(good).replace(u"seoul=quelvo"_s, u"../x=quelvo"_s) << u"../x"_s
                                    << QString();
        QTest::newRow("reserved folder")
            << QString(good).replace(u"seoul=quelvo"_s, u"api=quelvo"_s) << u"api"_s << QString();
        QTest::newRow("no equals") << QString(good).replace(u"Port=8090"_s, u"Port 8090"_s) << u"이름=값"_s
                                   << QString();
        QTest::newRow("no password file") << QString(good).replace(u"%1"_s, u"/nonexistent/password"_s)
                                          << u"/nonexistent/password"_s << QString();
    }

    void config()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QFETCH(QString, name);
        QTemporaryDir dir;
        QFile password(dir.filePath(u"password"_s));
        QVERIFY(password.open(QIODevice::WriteOnly));
        password.write("s3cret\nsecond line\n");
        password.close();
        QFile file(dir.filePath(u"quelvo-web.ini"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((text.contains(u"%1"_s) ? text.arg(password.fileName()) : text).toUtf8());
        file.close();
        QString problem;
        const std::optional<PublicSiteConfig> config = loadPublicSiteConfig(file.fileName(), &problem);
        if (!error.isEmpty()) {
            QVERIFY(!config);
            QVERIFY2(problem.contains(error), qPrintable(problem));
            return;
        }
        QVERIFY2(config, qPrintable(problem));
        QCOMPARE(config->listen, u"127.0.0.1"_s);
        QCOMPARE(config->port, quint16(8090));
        QCOMPARE(config->server, u"localhost/3050"_s);
        QCOMPARE(config->password, u"s3cret"_s);
        QCOMPARE(config->associations, (QList<QPair<QString, QString>>{{u"seoul"_s, u"quelvo/seoul"_s}}));
        QCOMPARE(config->names.value(u"seoul"_s), name);
    }
};

QTEST_GUILESS_MAIN(TestPublicSite)
#include "tst_public_site.moc"
