// The public site in a real browser (headless Chromium, tests/support/Browser.h)
// at a phone's and a desktop's size, on the second demo association's closed
// competition (embedded engine): two sparring divisions drawn, planned on two
// courts and published by the console's calls (CompetitionDay), one of them decided
// to the end and the other half-way, and the site (PublicSite) in this process. The
// division's page shows its bracket with every athlete, center, match number and
// winner; a result the console saves while the page stays open shows up without a
// reload; the court's page shows the match on now; the medal page counts the
// decided division. Screenshots of each page go to the build folder's
// screenshots/ (the good ones are in docs/screenshots/).
#include "db/Connection.h"
#include "db/DbError.h"
#include "services/AssociationSession.h"
#include "services/AssociationSignIn.h"
#include "services/CompetitionDay.h"
#include "services/CompetitionDayPlan.h"
#include "support/Browser.h"
#include "support/TestDatabases.h"
#include "web/PublicSite.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Demo facts (server/demo/competition-seoul.sql).
constexpr int kCompetition = 1; // closed for entries
const QString kFolder = u"seoul"_s;
const QString kAssociation = u"서울특별시태권도협회"_s;
constexpr int kFlyCategory = 1, kFlyWeight = 2;       // sparring 32-35kg: eight entries
constexpr int kBantamCategory = 1, kBantamWeight = 3; // sparring 35-38kg: three entries
constexpr int kLiveWaitMs = 40000;                    // the page asks every 5 s; a busy machine may be slow

// The bracket as the browser draws it: the SVG's texts by their part.
const QString kReadBracket = uR"((() => {
  const svg = document.querySelector('svg.bracket');
  if (!svg) return null;
  const own = t => Array.from(t.childNodes).filter(n => n.nodeType === 3).map(n => n.textContent).join('');
  const texts = selector => Array.from(svg.querySelectorAll(selector));
  const box = svg.getBoundingClientRect();
  return {
    names: texts('text.name').map(own),
    centers: texts('tspan.center').map(t => t.textContent),
    numbers: texts('text.no').map(t => t.textContent),
    winners: texts('text.name.won').map(own),
    scores: texts('text.score').map(t => t.textContent),
    width: box.width, height: box.height
  };
})())"_s;

QStringList strings(const QJsonValue& array)
{
    QStringList out;
    for (const QJsonValue v : array.toArray())
        out << v.toString();
    return out;
}

QString screenshotPath(const QString& page, const QString& size)
{
    QDir().mkpath(QString::fromUtf8(QUELVO_SCREENSHOT_DIR));
    return QString::fromUtf8(QUELVO_SCREENSHOT_DIR) + u"/public-%1-%2.png"_s.arg(page, size);
}

} // namespace

class TestPublicSiteBrowser : public QObject
{
    Q_OBJECT

    std::unique_ptr<DatabaseCopy> dbs;
    std::unique_ptr<Connection> directory, competition;
    std::unique_ptr<AssociationSession> session;
    std::unique_ptr<CompetitionDay> day;
    std::unique_ptr<PublicSite> site;
    std::unique_ptr<Browser> browser;
    qint64 fly = 0, bantam = 0;

    QUrl url(const QString& path) const
    {
        return QUrl(
            u"http://127.0.0.1:%1/%2/c/%3/%4"_s.arg(site->port()).arg(kFolder).arg(kCompetition).arg(path));
    }

    qint64 divisionOf(int category, int weight) const
    {
        const RowSet rows = day->divisions();
        for (int r = 0; r < rows.rowCount(); ++r) {
            if (rows.integer(r, u"CATEGORY_ID"_s) == category && rows.integer(r, u"A_WEIGHT"_s) == weight)
                return rows.integer(r, u"ID"_s);
        }
        qFatal("no division of category %d, weight class %d", category, weight);
    }

    void drawAndPublish(qint64 division) const
    {
        day->setDivision(division, 1, false, 0, 0);
        const QList<DrawEntrant> entrants = CompetitionDayPlan::entrants(day->divisionEntries(division));
        day->saveDraw(division, 20270313, Bracket::slotsText(Bracket::drawElimination(entrants, 20270313)),
                      QString());
    }

    // The division's matches that can be decided now (both sides known, no result),
    // by match number.
    QList<int> decidable(qint64 division) const
    {
        const RowSet rows = day->results();
        QList<int> out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            if (rows.integer(r, u"DIVISION_ID"_s) == division && !rows.value(r, u"TOP_ENTRY"_s).isNull() &&
                !rows.value(r, u"BOTTOM_ENTRY"_s).isNull() && rows.value(r, u"WINNER_ENTRY"_s).isNull())
                out << int(rows.integer(r, u"MATCH_NO"_s));
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // The results list's row of the match numbered matchNo.
    static int rowOf(const RowSet& rows, int matchNo)
    {
        for (int r = 0; r < rows.rowCount(); ++r) {
            if (rows.integer(r, u"MATCH_NO"_s) == matchNo)
                return r;
        }
        return -1;
    }

    // Decides the match numbered matchNo for its top side ("청") with this score;
    // the winner's name.
    QString decide(int matchNo, const QString& score) const
    {
        const RowSet rows = day->results();
        const int r = rowOf(rows, matchNo);
        day->setResult(matchNo, rows.integer(r, u"TOP_ENTRY"_s), 1, score);
        return rows.text(r, u"TOP_NAME"_s);
    }

    bool open(const QString& path) { return browser->navigate(url(path)); }

private slots:
    void init()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, mobile);
        dbs = std::make_unique<DatabaseCopy>();
        QVERIFY(dbs->isValid());
        directory = std::make_unique<Connection>(u"directory"_s);
        competition = std::make_unique<Connection>(u"competition"_s);
        try {
            directory->open(embedded(dbs->directoryPath()));
            competition->open(embedded(dbs->competitionPath(kFolder)));
            const std::optional<int> id =
                AssociationSignIn::signIn(*competition, u"seoul_admin"_s, u"demo-admin-2"_s);
            QVERIFY(id);
            Settings settings;
            settings.address.clear();
            session.reset(new AssociationSession{*directory, *competition, settings, *id, kAssociation,
                                                 kFolder, u"seoul_admin"_s, u"demo-admin-2"_s});
            day = std::make_unique<CompetitionDay>(*session, kCompetition);
            // The console's day before: divisions, two brackets drawn, two courts
            // planned, both published.
            day->makeDivisions();
            fly = divisionOf(kFlyCategory, kFlyWeight);
            bantam = divisionOf(kBantamCategory, kBantamWeight);
            drawAndPublish(fly);
            drawAndPublish(bantam);
            day->saveCourts({u"1코트"_s, u"2코트"_s});
            day->saveSettings(u"2027-03-13 09:00 18:00"_s, 1, QString());
            CompetitionDayPlan::planAndSave(*day);
            day->publish(fly);
            day->publish(bantam);
            // The small division decided to the end; the large one's first round
            // but its last match.
            for (QList<int> next = decidable(bantam); !next.isEmpty(); next = decidable(bantam))
                decide(next.first(), u"%1:%2"_s.arg(10 + next.first()).arg(next.first()));
            const QList<int> firstRound = decidable(fly);
            QCOMPARE(firstRound.size(), 4);
            for (int i = 0; i < 3; ++i)
                decide(firstRound.at(i), u"%1:%2"_s.arg(10 + i).arg(i));
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.message()));
        }

        PublicSiteConfig config;
        config.port = 0;
        config.associations = {{kFolder, dbs->competitionPath(kFolder)}};
        config.names.insert(kFolder, kAssociation);
        site = std::make_unique<PublicSite>(config);
        QString error;
        QVERIFY2(site->start(&error), qPrintable(error));

        browser = std::make_unique<Browser>();
        QVERIFY2(browser->start(), qPrintable(browser->lastError()));
        QVERIFY2(browser->setViewport(width, height, mobile), qPrintable(browser->lastError()));
    }
    void cleanup()
    {
        browser.reset();
        if (site)
            site->stop();
        site.reset();
        day.reset();
        session.reset();
        competition.reset();
        directory.reset();
        dbs.reset();
    }

    void pages_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("mobile");
        QTest::newRow("phone") << 390 << 844 << true;
        QTest::newRow("desktop") << 1366 << 768 << false;
    }
    // The division's bracket as drawn in the browser, a result arriving while the
    // page stays open, the court's match on now and the medal table.
    void pages()
    {
        QFETCH(int, width);
        const QString size = QString::fromUtf8(QTest::currentDataTag());

        // The division's page: every athlete and center, every played match's
        // number, the winners so far with their scores.
        QVERIFY2(open(u"d/%1"_s.arg(fly)), qPrintable(browser->lastError()));
        QJsonObject bracket = browser->evaluate(kReadBracket).toObject();
        QVERIFY2(!bracket.isEmpty(), qPrintable(browser->text().left(2000)));
        const RowSet slotRows = day->slotList(fly);
        QCOMPARE(slotRows.rowCount(), 8);
        for (int r = 0; r < slotRows.rowCount(); ++r) {
            QVERIFY2(strings(bracket[u"names"_s]).contains(slotRows.text(r, u"A_NAME"_s)),
                     qPrintable(slotRows.text(r, u"A_NAME"_s)));
            QVERIFY2(strings(bracket[u"centers"_s]).contains(slotRows.text(r, u"CENTER_NAME"_s)),
                     qPrintable(slotRows.text(r, u"CENTER_NAME"_s)));
        }
        RowSet results = day->results();
        QStringList numbers, winners, scores;
        for (int r = 0; r < results.rowCount(); ++r) {
            if (results.integer(r, u"DIVISION_ID"_s) != fly)
                continue;
            numbers << u"%1번"_s.arg(results.integer(r, u"MATCH_NO"_s));
            if (!results.value(r, u"WINNER_ENTRY"_s).isNull()) {
                const bool top = results.integer(r, u"WINNER_ENTRY"_s) == results.integer(r, u"TOP_ENTRY"_s);
                winners << results.text(r, top ? u"TOP_NAME"_s : u"BOTTOM_NAME"_s);
                scores << results.text(r, u"SCORE"_s);
            }
        }
        QCOMPARE(numbers.size(), 7); // four first-round matches, two semifinals, the final
        QCOMPARE(winners.size(), 3);
        numbers.sort();
        QStringList shownNumbers = strings(bracket[u"numbers"_s]);
        shownNumbers.sort();
        QCOMPARE(shownNumbers, numbers);
        for (const QString& winner : std::as_const(winners))
            QVERIFY2(strings(bracket[u"winners"_s]).contains(winner), qPrintable(winner));
        for (const QString& score : std::as_const(scores))
            QVERIFY2(strings(bracket[u"scores"_s]).contains(score), qPrintable(score));
        QVERIFY(bracket[u"width"_s].toDouble() > 0 && bracket[u"height"_s].toDouble() > 0);
        // On a phone the page itself does not scroll sideways; a bracket wider than
        // the screen scrolls in its own box.
        QVERIFY2(
            browser->evaluate(u"document.documentElement.scrollWidth"_s).toInt() <= width,
            qPrintable(browser->evaluate(u"document.documentElement.scrollWidth"_s).toVariant().toString()));
        QVERIFY2(browser->screenshot(screenshotPath(u"bracket"_s, size)), qPrintable(browser->lastError()));

        // The console saves the last first-round result while the page stays open:
        // the page shows it within a poll or two, without being loaded again.
        browser->evaluate(u"window.__loadedAt = performance.timeOrigin"_s);
        const double loadedAt = browser->evaluate(u"window.__loadedAt"_s).toDouble();
        QVERIFY(loadedAt > 0);
        const int pending = decidable(fly).first();
        QString winner;
        try {
            winner = decide(pending, u"13:11"_s);
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.message()));
        }
        QVERIFY2(browser->waitForText(winner + u" 승 (13:11"_s, kLiveWaitMs),
                 qPrintable(browser->lastError()));
        QCOMPARE(browser->evaluate(u"window.__loadedAt"_s).toDouble(), loadedAt);
        QCOMPARE(browser->evaluate(u"performance.timeOrigin"_s).toDouble(), loadedAt);
        bracket = browser->evaluate(kReadBracket).toObject();
        QVERIFY2(strings(bracket[u"winners"_s]).contains(winner), qPrintable(winner));
        QVERIFY(strings(bracket[u"scores"_s]).contains(u"13:11"_s));

        // The court's page: the first match on the court still to be played is on now.
        const RowSet matches = day->matches();
        results = day->results();
        qint64 court = 0;
        int nowNo = 0, nowSeq = 0;
        for (int r = 0; r < matches.rowCount(); ++r) {
            if (matches.integer(r, u"DIVISION_ID"_s) == fly && !matches.integer(r, u"BYE"_s))
                court = matches.integer(r, u"COURT_ID"_s);
        }
        QVERIFY(court);
        for (int r = 0; r < matches.rowCount(); ++r) {
            const int no = int(matches.integer(r, u"MATCH_NO"_s));
            if (matches.integer(r, u"COURT_ID"_s) != court || matches.integer(r, u"BYE"_s) || !no)
                continue;
            const int row = rowOf(results, no);
            const bool decided = row >= 0 && !results.value(row, u"WINNER_ENTRY"_s).isNull();
            const int seq = int(matches.integer(r, u"COURT_SEQ"_s));
            if (!decided && (!nowNo || seq < nowSeq)) {
                nowNo = no;
                nowSeq = seq;
            }
        }
        QVERIFY(nowNo);
        QVERIFY2(open(u"court/%1"_s.arg(court)), qPrintable(browser->lastError()));
        // Its matches in the order of play.
        QMap<int, int> bySequence;
        for (int r = 0; r < matches.rowCount(); ++r) {
            if (matches.integer(r, u"COURT_ID"_s) == court && !matches.integer(r, u"BYE"_s))
                bySequence.insert(int(matches.integer(r, u"COURT_SEQ"_s)),
                                  int(matches.integer(r, u"MATCH_NO"_s)));
        }
        QList<int> shownOrder;
        for (const QJsonValue no :
             browser
                 ->evaluate(u"Array.from(document.querySelectorAll('table.matches tbody tr'))"
                            ".map(tr => parseInt(tr.cells[0].innerText, 10))"_s)
                 .toArray())
            shownOrder << no.toInt();
        QCOMPARE(shownOrder, bySequence.values());
        const QString courtText = browser->text();
        QVERIFY2(courtText.contains(u"지금 경기: %1번"_s.arg(nowNo)), qPrintable(courtText));
        const QString nowRow =
            browser->evaluate(u"(document.querySelector('tr.now') || {}).innerText || ''"_s).toString();
        QVERIFY2(nowRow.contains(u"진행 중"_s), qPrintable(nowRow));
        const int nowResult = rowOf(results, nowNo);
        for (const QString& side : {u"TOP_NAME"_s, u"BOTTOM_NAME"_s}) {
            if (!results.value(nowResult, side).isNull())
                QVERIFY2(nowRow.contains(results.text(nowResult, side)), qPrintable(nowRow));
        }
        QVERIFY2(browser->screenshot(screenshotPath(u"court"_s, size)), qPrintable(browser->lastError()));

        // The medal page: the decided division's champion's center has its gold,
        // the runner-up's its silver.
        QVERIFY2(open(u"medals"_s), qPrintable(browser->lastError()));
        const QJsonArray table = browser
                                     ->evaluate(uR"(Array.from(document.querySelectorAll('table.medals tr'))
            .map(tr => Array.from(tr.cells).map(c => c.innerText.trim())))"_s)
                                     .toArray();
        QVERIFY2(table.size() >= 2, qPrintable(browser->text().left(2000)));
        const QStringList head = strings(table.at(0));
        const qsizetype centerColumn = head.indexOf(u"도장"_s), goldColumn = head.indexOf(u"금"_s),
                        silverColumn = head.indexOf(u"은"_s);
        QVERIFY2(centerColumn >= 0 && goldColumn >= 0 && silverColumn >= 0, qPrintable(head.join(u'|')));
        const auto medalsOf = [&](const QString& center, qsizetype column) {
            for (const QJsonValue row : table) {
                if (strings(row).value(centerColumn) == center)
                    return strings(row).value(column).toInt();
            }
            return -1;
        };
        results = day->results();
        int finalRow = -1;
        for (int r = 0; r < results.rowCount(); ++r) {
            if (results.integer(r, u"DIVISION_ID"_s) == bantam &&
                (finalRow < 0 ||
                 results.integer(r, u"ROUND_NO"_s) > results.integer(finalRow, u"ROUND_NO"_s)))
                finalRow = r;
        }
        const bool topWon =
            results.integer(finalRow, u"WINNER_ENTRY"_s) == results.integer(finalRow, u"TOP_ENTRY"_s);
        const QString champion = results.text(finalRow, topWon ? u"TOP_CENTER"_s : u"BOTTOM_CENTER"_s);
        const QString runnerUp = results.text(finalRow, topWon ? u"BOTTOM_CENTER"_s : u"TOP_CENTER"_s);
        QVERIFY2(medalsOf(champion, goldColumn) >= 1, qPrintable(browser->text()));
        QVERIFY2(medalsOf(runnerUp, silverColumn) >= 1, qPrintable(browser->text()));
        QVERIFY2(browser->screenshot(screenshotPath(u"medals"_s, size)), qPrintable(browser->lastError()));

        // No page had a script error or a missing part.
        QCOMPARE(browser->pageErrors().join(u'\n'), QString());
    }
};

QTEST_GUILESS_MAIN(TestPublicSiteBrowser)
#include "tst_public_site_browser.moc"
