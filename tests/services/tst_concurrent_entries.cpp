// Two workstations at once against one real competition database: entries made in
// the same millisecond are all stored, each once under a key of its own, and the
// repeat-entry discount ends right when both run the fee rule for one athlete.
// Each workstation is competition data of its own (its own connection, bound to its
// center by the sign-in check); the clock is fixed where the test says.
#include "core/Clock.h"
#include "core/EntryKey.h"
#include "core/Settings.h"
#include "db/DbError.h"
#include "services/CenterSession.h"
#include "services/CompetitionData.h"
#include "services/EntryFees.h"
#include "services/NewEntries.h"
#include "support/TestDatabases.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>
#include <QUuid>
#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Demo facts (server/demo/competition-gyeonggi.sql).
constexpr int kCurrent = 2; // the competition taking entries
constexpr int kHanul = 1;
constexpr int kJeil = 2;
constexpr int kForms = 12;  // an individual event
constexpr int kFee30A = 21; // its categories (30,000, no weight classes)
constexpr int kFee30B = 23;
constexpr double kDiscount = 10000; // the competition's

const QDateTime kInstant(QDate(2027, 1, 7), QTime(9, 0, 0, 0));
const qint64 kStamp = 20270107090000000LL;

QString key(qint64 offset)
{
    return QString::number(kStamp + offset);
}

using Keys = QList<qint64>; // offsets from kStamp

} // namespace

class TestConcurrentEntries : public QObject
{
    Q_OBJECT

    // Who is signed in, as the sign-in window would leave it.
    CenterSession session;

    std::unique_ptr<DatabaseCopy> m_dbs;
    std::unique_ptr<Connection> m_admin;
    std::unique_ptr<CompetitionData> m_first;  // one workstation
    std::unique_ptr<CompetitionData> m_second; // another, of the center the test says
    QDateTime m_now;

    QString path() const { return m_dbs->competitionPath(u"gyeonggi"_s); }

    // A workstation signed in as the center: its competition data opened and bound.
    std::unique_ptr<CompetitionData> workstation(int center)
    {
        signIn(center);
        session.loginEmail = center == kHanul ? u"suwon.hanul@demo.kr"_s : u"yongin.jeil@demo.kr"_s;
        session.loginPassword = center == kHanul ? u"hanul2026"_s : u"jeil2026"_s;
        Settings settings;
        settings.address.clear();
        settings.user = clientUser();
        auto dm = std::make_unique<CompetitionData>(session);
        try {
            dm->open(settings);
        } catch (const DbError& e) {
            qFatal("the workstation of center %d did not open: %s", center, qPrintable(e.message()));
        }
        return dm;
    }

    // The session the competition data and the fee rules read: one process is one
    // center, so a test switches it before each workstation's turn.
    void signIn(int center)
    {
        session.centerId = center;
        session.directorId = center;
        session.activeCompetitionId = kCurrent;
    }

    static NewEntry entryOf(int center, const QString& name, const QString& jumin, int category = kFee30A)
    {
        NewEntry entry;
        entry.JONGMOK_ID = kForms;
        entry.CATEGORY_ID = category;
        entry.A_NAME = name;
        entry.A_JUMIN = jumin;
        entry.A_YEAR = 3;
        entry.REG_DATE = u"2027-01-07"_s;
        entry.SCHOOL_ID = center;
        entry.DIRECTOR_ID = center;
        entry.COMPET_ID = kCurrent;
        entry.ATT_PRICE = 30000;
        return entry;
    }

    // The keys stored under the name, in key order, as offsets from kStamp.
    Keys storedKeys(const QString& name)
    {
        const RowSet rows = m_admin->statement(
            u"select a_guid from applied_athlete where a_name = :N order by a_guid"_s, {{u"N"_s, name}});
        Keys keys;
        for (int r = 0; r < rows.rowCount(); ++r)
            keys.append(rows.text(r, u"A_GUID"_s).toLongLong() - kStamp);
        return keys;
    }

    qint64 entryCount()
    {
        return m_admin->statement(u"select count(*) as n from applied_athlete"_s).integer(u"N"_s);
    }

    qint64 sharedKeys()
    {
        return m_admin
            ->statement(u"select count(*) as n from (select school_id, a_guid from applied_athlete "
                        "group by school_id, a_guid having count(*) > 1)"_s)
            .integer(u"N"_s);
    }

    // Statements of the other writer running now, known by a mark of this run's own
    // in their text (the engine's monitoring data may still hold statements of an
    // earlier run that ended abruptly).
    static qint64 runningBlocks(Connection& watcher, const QString& mark)
    {
        return watcher
            .statement(u"select count(*) as n from mon$statements where mon$state = 1 "
                       "and mon$sql_text containing :mark"_s,
                       {{u"mark"_s, mark}})
            .integer(u"N"_s);
    }

private slots:
    void init()
    {
        session = CenterSession();
        m_dbs = std::make_unique<DatabaseCopy>();
        QVERIFY(m_dbs->isValid());
        session.databasePath = path();
        m_admin = std::make_unique<Connection>(u"admin"_s);
        m_admin->open(embedded(path(), u"SYSDBA"_s));
        m_admin->statement(u"update competitions set discount_price = :D where id = :C"_s,
                           {{u"D"_s, kDiscount}, {u"C"_s, kCurrent}});
        m_now = kInstant;
        Clock::setOverride([this] { return m_now; });
    }
    void cleanup()
    {
        Clock::setOverride({});
        m_first.reset();
        m_second.reset();
        m_admin.reset();
        m_dbs.reset();
        session = CenterSession();
    }

    // Both workstations save one entry stamped at the same instant: the second is
    // stored too. A key is its center's own: another center's workstation keeps it;
    // the center's other workstation stamps again, or goes past the refused key when
    // the clock has not moved beyond it.
    void sameMillisecond_data()
    {
        QTest::addColumn<int>("secondCenter");
        QTest::addColumn<int>("clockMovesMs"); // where the clock stands at the second stamp
        QTest::addColumn<qint64>("secondKey");
        QTest::addColumn<int>("retaken");
        QTest::newRow("one center, clock standing") << kHanul << 0 << qint64(1) << 1;
        QTest::newRow("two centers, clock standing: each its own key") << kJeil << 0 << qint64(0) << 0;
        QTest::newRow("clock moved on: its new stamp") << kHanul << 7 << qint64(7) << 1;
        QTest::newRow("clock set back: past the refused key") << kHanul << -2000 << qint64(1) << 1;
    }
    void sameMillisecond()
    {
        QFETCH(int, secondCenter);
        QFETCH(int, clockMovesMs);
        QFETCH(qint64, secondKey);
        QFETCH(int, retaken);
        m_first = workstation(kHanul);
        m_second = workstation(secondCenter);
        const qint64 before = entryCount();

        signIn(kHanul);
        NewEntry first = entryOf(kHanul, u"첫째"_s, u"1501013000001"_s);
        first.A_GUID = EntryKeyStamp(Clock::now());
        NewEntries firstEntries(*m_first);
        firstEntries.Insert(first);
        QCOMPARE(first.A_GUID, key(0));

        signIn(secondCenter);
        NewEntry second = entryOf(secondCenter, u"둘째"_s, u"1501013000002"_s);
        second.A_GUID = EntryKeyStamp(Clock::now()); // the same millisecond
        m_now = kInstant.addMSecs(clockMovesMs);
        NewEntries secondEntries(*m_second);
        secondEntries.Insert(second);

        QCOMPARE(second.A_GUID, key(secondKey));
        QCOMPARE(secondEntries.keysRetaken(), retaken);
        QCOMPARE(storedKeys(u"첫째"_s), Keys{0});
        QCOMPARE(storedKeys(u"둘째"_s), Keys{secondKey});
        QCOMPARE(entryCount(), before + 2);
        QCOMPARE(sharedKeys(), 0);
    }

    // A batch of five runs into keys the center's other workstation took first:
    // every athlete is stored once, the refused one and all after it moved on past
    // the new stamp (or past the refused key), still consecutive.
    void batchIntoTakenKeys_data()
    {
        QTest::addColumn<Keys>("taken");
        QTest::addColumn<int>("clockMovesMs");
        QTest::addColumn<Keys>("expected");
        QTest::newRow("the other's batch of three, same instant")
            << Keys{1, 2, 3} << 0 << Keys{4, 5, 6, 7, 8};
        QTest::newRow("one key in the middle taken") << Keys{3} << 0 << Keys{1, 2, 4, 5, 6};
        QTest::newRow("clock moved on: after the new stamp") << Keys{2} << 100 << Keys{1, 101, 102, 103, 104};
        QTest::newRow("two gaps") << Keys{2, 5} << 0 << Keys{1, 3, 4, 6, 7};
    }
    void batchIntoTakenKeys()
    {
        QFETCH(Keys, taken);
        QFETCH(int, clockMovesMs);
        QFETCH(Keys, expected);
        m_first = workstation(kHanul);
        m_second = workstation(kHanul);
        const qint64 before = entryCount();

        // The other workstation's entries, each under its key.
        signIn(kHanul);
        NewEntries other(*m_first);
        for (const qint64 offset : std::as_const(taken)) {
            NewEntry entry = entryOf(kHanul, u"남의선수"_s, u"1501013000000"_s);
            entry.A_GUID = key(offset);
            other.Insert(entry);
        }
        QCOMPARE(storedKeys(u"남의선수"_s), taken);

        signIn(kHanul);
        m_now = kInstant.addMSecs(clockMovesMs);
        NewEntries batch(*m_second);
        batch.BeginBatch(kStamp);
        Keys keys;
        for (qsizetype n = 0; n < 5; ++n) {
            NewEntry entry = entryOf(kHanul, u"일괄%1"_s.arg(n), u"150101300001%1"_s.arg(n));
            batch.InsertInBatch(entry, n);
            keys.append(entry.A_GUID.toLongLong() - kStamp);
        }

        QCOMPARE(keys, expected);
        for (qsizetype n = 0; n < 5; ++n)
            QCOMPARE(storedKeys(u"일괄%1"_s.arg(n)), Keys{expected.at(n)});
        QCOMPARE(storedKeys(u"남의선수"_s), taken);
        QCOMPARE(entryCount(), before + taken.size() + 5);
        QCOMPARE(sharedKeys(), 0);
    }

    // Any refusal but a taken key goes to the caller as it came, after one insert,
    // and so does a taken key once every try found its key taken; nothing is stored.
    void refusalsGoThrough_data()
    {
        QTest::addColumn<bool>("closeCompetition");
        QTest::addColumn<int>("takenKeys"); // from kStamp on
        QTest::addColumn<bool>("batch");
        QTest::addColumn<QString>("exception");
        QTest::addColumn<int>("retaken");
        QTest::newRow("closed competition") << true << 0 << false << u"E_COMPETITION_CLOSED"_s << 0;
        QTest::newRow("closed competition, key taken too: no further try")
            << true << 1 << false << u"E_COMPETITION_CLOSED"_s << 1;
        QTest::newRow("closed competition, batch") << true << 0 << true << u"E_COMPETITION_CLOSED"_s << 0;
        QTest::newRow("every key tried taken")
            << false << NewEntries::kKeyTries << false << u"E_ENTRY_KEY_TAKEN"_s << NewEntries::kKeyTries - 1;
        QTest::newRow("every key tried taken, batch") << false << NewEntries::kKeyTries + 1 << true
                                                      << u"E_ENTRY_KEY_TAKEN"_s << NewEntries::kKeyTries - 1;
    }
    void refusalsGoThrough()
    {
        QFETCH(bool, closeCompetition);
        QFETCH(int, takenKeys);
        QFETCH(bool, batch);
        QFETCH(QString, exception);
        QFETCH(int, retaken);
        m_first = workstation(kHanul);
        for (int i = 0; i < takenKeys; ++i)
            m_admin->statement(
                u"insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, "
                u"a_jumin, "
                "a_year, reg_date, a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt) "
                "values (2, 12, 21, 0, '남의선수', '', 0, '2027-01-07', 0, 1, 1, 1, 30000, :G, 1)"_s,
                {{u"G"_s, key(i)}});
        if (closeCompetition) {
            m_admin->statement(u"update competitions set is_active = 1 where id = :C"_s,
                               {{u"C"_s, kCurrent}});
        }
        const qint64 before = entryCount();

        signIn(kHanul);
        NewEntries entries(*m_first);
        NewEntry entry = entryOf(kHanul, u"거절"_s, u"1501013000003"_s);
        QString error;
        try {
            if (batch) {
                entries.BeginBatch(kStamp);
                entries.InsertInBatch(entry, 0);
            } else {
                entry.A_GUID = key(0);
                entries.Insert(entry);
            }
        } catch (const DbError& e) {
            error = e.exceptionName();
        }
        QCOMPARE(error, exception);
        QCOMPARE(entries.keysRetaken(), retaken);
        QCOMPARE(entryCount(), before);
        QCOMPARE(storedKeys(u"거절"_s), Keys{});
    }

    // The stale count: one workstation counts the athlete's entries, the other then
    // adds or withdraws one and runs the whole rule, and only then does the first
    // one's update run. The update counts for itself, so the fees end as the rule
    // says for the entries that are there.
    void discountAfterStaleCount_data()
    {
        QTest::addColumn<int>("existing");     // the athlete's entries before (keys 1..n, in 30A)
        QTest::addColumn<bool>("otherAdds");   // the other workstation adds one (else withdraws key 1)
        QTest::addColumn<double>("remaining"); // every remaining entry's fee at the end
        QTest::addColumn<int>("count");        // what the first one counted
        QTest::newRow("counted one, the other adds a second") << 1 << true << 20000.0 << 1;
        QTest::newRow("counted two, the other withdraws one") << 2 << false << 30000.0 << 2;
        QTest::newRow("counted three, the other withdraws one") << 3 << false << 20000.0 << 3;
    }
    void discountAfterStaleCount()
    {
        QFETCH(int, existing);
        QFETCH(bool, otherAdds);
        QFETCH(double, remaining);
        QFETCH(int, count);
        m_first = workstation(kHanul);
        m_second = workstation(kHanul);
        const QString name = u"강하늘"_s;
        const QString jumin = u"1602143123456"_s;
        EntryFees firstFees(m_first->connection(), session);
        EntryFees secondFees(m_second->connection(), session);
        signIn(kHanul);
        for (int i = 1; i <= existing; ++i) {
            NewEntry entry = entryOf(kHanul, name, jumin);
            entry.A_GUID = key(i);
            NewEntries(*m_first).Insert(entry);
            firstFees.CalculateDiscountPrice(name, jumin, entry.ATT_PRICE);
        }

        // The first workstation's rule, up to its count.
        const double discount = firstFees.DiscountRate();
        QCOMPARE(discount, kDiscount);
        QCOMPARE(firstFees.CountIndividualEntries(name, jumin), qint64(count));

        // The other workstation, all the way through its rule.
        if (otherAdds) {
            NewEntry entry = entryOf(kHanul, name, jumin, kFee30B);
            entry.A_GUID = key(100);
            NewEntries(*m_second).Insert(entry);
        } else {
            const qint64 id =
                m_admin->statement(u"select id from applied_athlete where a_guid = :G"_s, {{u"G"_s, key(1)}})
                    .integer(u"ID"_s);
            m_second->deleteMembers(key(1));
            m_second->deleteEntry(int(id));
        }
        secondFees.CalculateDiscountPrice(name, jumin, 30000);

        // The first one's update, on its count from before.
        firstFees.RepriceIndividualEntries(name, jumin, discount);

        const RowSet rows = m_admin->statement(
            u"select a_guid, att_price from applied_athlete where a_name = :N and a_jumin = :J"_s,
            {{u"N"_s, name}, {u"J"_s, jumin}});
        QCOMPARE(rows.rowCount(), otherAdds ? existing + 1 : existing - 1);
        for (int r = 0; r < rows.rowCount(); ++r)
            QCOMPARE(rows.number(r, u"ATT_PRICE"_s), remaining);
    }

    // Another writer's change of the same entries is still open when the rule
    // updates them: the rule waits for it, is refused (a concurrent update, or an
    // entry deleted under it), and runs its update again, so the fees end as the
    // rule says for the entries that are left.
    void discountAfterConcurrentChange_data()
    {
        QTest::addColumn<int>("existing"); // the athlete's entries, keys 1..n
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<double>>("fees"); // keys 1..n at the end, -1 for gone
        const QString athlete = u"a_name = '강하늘' and a_jumin = '1602143123456'"_s;
        QTest::newRow("another update of the fees")
            << 2 << u"update applied_athlete_data set att_price = 1 where "_s + athlete
            << QList<double>{20000, 20000};
        QTest::newRow("another workstation's withdrawal, two left")
            << 3 << u"delete from applied_athlete_data where center_guid = '%1'"_s.arg(key(3))
            << QList<double>{20000, 20000, -1};
        QTest::newRow("another workstation's withdrawal, one left")
            << 2 << u"delete from applied_athlete_data where center_guid = '%1'"_s.arg(key(1))
            << QList<double>{-1, 30000};
    }
    void discountAfterConcurrentChange()
    {
        QFETCH(int, existing);
        QFETCH(QString, change);
        QFETCH(QList<double>, fees);
        m_first = workstation(kHanul);
        EntryFees rule(m_first->connection(), session);
        const QString name = u"강하늘"_s;
        const QString jumin = u"1602143123456"_s;
        signIn(kHanul);
        for (int i = 1; i <= existing; ++i) {
            NewEntry entry = entryOf(kHanul, name, jumin);
            entry.A_GUID = key(i);
            NewEntries(*m_first).Insert(entry);
        }

        const QString mark = QUuid::createUuid().toString(QUuid::Id128);
        // The other writer keeps its transaction open after its change until it is
        // let go (a row in release_flag), at most 30 seconds.
        m_admin->statement(u"create table release_flag (n integer)"_s);
        std::atomic<bool> otherDone = false;
        QString otherError;
        QThread* other = QThread::create([&] {
            try {
                Connection conn(u"other"_s);
                conn.open(embedded(path(), u"SYSDBA"_s));
                conn.statement(u"execute block as declare t timestamp = 'now'; begin /* "_s + mark +
                               u" */ "_s + change +
                               u"; while (not exists(select 1 from release_flag) and "
                               u"datediff(second from t to cast('now' as timestamp)) < 30) do t = t; end"_s);
            } catch (const DbError& e) {
                otherError = e.message();
            }
            otherDone = true;
        });
        other->start();
        const auto finish = qScopeGuard([&] {
            other->wait();
            delete other;
        });
        // Until the other writer's statement runs (its change first, then the loop).
        Connection watcher(u"watcher"_s);
        watcher.open(embedded(path(), u"SYSDBA"_s));
        QElapsedTimer waited;
        waited.start();
        while (runningBlocks(watcher, mark) == 0) {
            QVERIFY(!otherDone);
            QVERIFY(waited.elapsed() < 20000);
            QThread::msleep(5);
        }
        QVERIFY(!otherDone);
        // Let go while the rule waits for the other writer's rows: once its update is
        // seen running (however long a busy machine takes to get there), and a moment
        // after, so that it is waiting on the rows.
        std::atomic<bool> letGo = false;
        std::thread release([this, &letGo] {
            Connection conn(u"release"_s);
            conn.open(embedded(path(), u"SYSDBA"_s));
            QElapsedTimer clock;
            clock.start();
            while (runningBlocks(conn, u"update applied_athlete set att_price"_s) == 0 &&
                   clock.elapsed() < 20000)
                QThread::msleep(5);
            QThread::msleep(300);
            letGo = true;
            conn.statement(u"insert into release_flag (n) values (1)"_s);
        });
        const auto released = qScopeGuard([&] { release.join(); });

        rule.CalculateDiscountPrice(name, jumin, 30000);
        // The rule could only finish once the other writer had been let go (its
        // statement then ends and commits; the monitoring tables may show it a moment
        // longer on a busy machine, so they are not asked).
        QVERIFY(letGo);
        other->wait();
        QCOMPARE(otherError, QString());
        for (int i = 1; i <= existing; ++i) {
            const RowSet row = m_admin->statement(
                u"select att_price from applied_athlete where a_guid = :G"_s, {{u"G"_s, key(i)}});
            QCOMPARE(row.isEmpty() ? -1.0 : row.number(u"ATT_PRICE"_s), fees.at(i - 1));
        }
    }
};

QTEST_GUILESS_MAIN(TestConcurrentEntries)
#include "tst_concurrent_entries.moc"
