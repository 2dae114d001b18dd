// The fee rules against the demo competition database, called as the client's
// user the way the entry list's actions call them: the category fee, the
// repeat-entry discount and the member recount of pair and team entries.
#include "db/Connection.h"
#include "services/CenterSession.h"
#include "services/EntryFees.h"
#include "support/TestDatabases.h"

#include <QMap>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Demo facts the tests rely on (server/demo/competition-gyeonggi.sql); init()
// sets the fees and the discount itself.
constexpr int kCurrent = 2; // the competition taking entries
// Also serves as the director id in signedIn() and as SCHOOL_ID and DIRECTOR_ID on insert. Step
// uses it as its default center, so a row names a center only when it means another one.
constexpr int kHanul = 1;   // the signed-in center
// The rows that use it repeat kHanul's athlete at this center, to show that the discount counts
// entries per center.
constexpr int kJeil = 2;    // another center
// Categories of individual events without weight classes.
constexpr int kFee30A = 21; // forms, event 12
constexpr int kFee30B = 23; // forms, event 12
constexpr int kFee30C = 31; // forms, event 13
constexpr int kFee40 = 32;  // forms, event 13
// Categories of pair and team events.
constexpr int kPairPerPerson = 41; // event 14: pair, fee per person
constexpr int kTeamPerTeam = 51;   // event 15: team, fee per team
constexpr int kTeamPerPerson = 61; // event 16: team, fee per person
// Taken off each of one athlete's entries once that athlete has two or more at the center. For
// example 30000 - 10000 = 20000, and 40000 - 10000 = 30000.
constexpr double kDiscount = 10000;

const QString kName = u"강하늘"_s;
// The default athlete is this number together with kName. The "another athlete" rows change just
// one of the two to make a different person.
const QString kResidentNumber = u"1602143123456"_s;
// addTeam uses it as the entry name with an empty number, so every team entry has the same name
// and the same blank number.
const QString kTeam = u"한울 체조팀"_s;

// One action of the entry list, as its handler runs the fee rules.
struct Step
{
    // run() switches on this. Each kind uses only the fields its builder below fills.
    enum Kind
    {
        Add,
        Withdraw,
        Members,
        SetDiscount,
        Pay
    } kind = Add;
    // Key of both m_entries and the expected Fees map.
    QString entry; // the test's own label of the entry
    int center = kHanul;
    QString name;
    QString jumin;
    int category = 0;
    int members = 0;     // Members: how many are saved
    double discount = 0; // SetDiscount
};

// With the defaults, every add is the same athlete at the signed-in center unless the row passes
// another name, number or center.
Step add(const QString& entry, int category, const QString& name = kName,
         const QString& jumin = kResidentNumber, int center = kHanul)
{
    Step s;
    s.kind = Step::Add;
    s.entry = entry;
    s.category = category;
    s.name = name;
    s.jumin = jumin;
    s.center = center;
    return s;
}

// The empty number also makes addEntry store A_YEAR 0 instead of 3.
Step addTeam(const QString& entry, int category)
{
    return add(entry, category, kTeam, QString());
}

Step withdraw(const QString& entry)
{
    Step s;
    s.kind = Step::Withdraw;
    s.entry = entry;
    return s;
}

// run() saves members numbered 1 to count, one at a time, and recounts the entry after each save.
Step members(const QString& entry, int count)
{
    Step s;
    s.kind = Step::Members;
    s.entry = entry;
    s.members = count;
    return s;
}

// The association marks the entry paid.
Step pay(const QString& entry)
{
    Step s;
    s.kind = Step::Pay;
    s.entry = entry;
    return s;
}

// Written straight to the competition by the admin connection. Entries already priced change only
// when a later add or withdrawal runs the rule, as the "granted later" row expects.
Step setDiscount(double discount)
{
    Step s;
    s.kind = Step::SetDiscount;
    s.discount = discount;
    return s;
}

using Steps = QList<Step>;
// entry label -> ATT_PRICE, and "label owes" -> EXTRA_DUE where a paid entry still owes
using Fees = QMap<QString, double>;

// What the test keeps of each entry so it can withdraw it, save members to it and find its row
// again by guid.
struct Entry
{
    QString guid;
    int center = 0;
    QString name;
    QString jumin;
    int category = 0;
};

} // namespace

// Lets Steps, a QList<Step>, serve as a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Step)

class TestEntryFees : public QObject
{
    Q_OBJECT

    // Who is signed in, as the sign-in window would leave it.
    CenterSession session;

    // Created anew in init() and dropped in cleanup(), so every data row starts from an untouched
    // demo database.
    std::unique_ptr<DatabaseCopy> m_dbs;
    std::unique_ptr<Connection> m_admin;             // SYSDBA, to set up and look behind the client
    QMap<int, std::shared_ptr<Connection>> m_client; // one client connection per center
    // Withdraw removes the label, so discount() checks only the entries still standing.
    QMap<QString, Entry> m_entries;
    // Never reset by init(), so the guid number keeps growing across every row of the run.
    int m_nextGuid = 0;

    QString path() const { return m_dbs->competitionPath(u"gyeonggi"_s); }

    // Opens at most one connection per center and keeps it in m_client until cleanup(). The
    // returned reference stays valid while that map entry lives.
    Connection& client(int center)
    {
        // operator[] inserts an empty pointer the first time, so the null check below opens the
        // connection only once.
        std::shared_ptr<Connection>& conn = m_client[center];
        if (!conn) {
            conn = std::make_shared<Connection>(u"client%1"_s.arg(center));
            conn->open(embedded(path()));
            // The connection reaches the center's entries once its sign-in check binds it.
            const QString login = center == kHanul ? u"suwon.hanul@demo.kr"_s : u"yongin.jeil@demo.kr"_s;
            const QString password = center == kHanul ? u"hanul2026"_s : u"jeil2026"_s;
            // An empty result means the sign-in matched no center. Nothing after that could reach
            // the center's entries, so the run stops.
            if (conn->selectProcedure(u"REGISTED_CENTER_SEL_EMAIL"_s,
                                      {{u"E_MAIL"_s, login}, {u"L_PASS"_s, password}})
                    .isEmpty())
                qFatal("the demo center %d could not sign in", center);
        }
        return *conn;
    }

    // The rules read the signed-in center from the session.
    EntryFees signedIn(int center)
    {
        // The director id is set equal to the center id, matching the DIRECTOR_ID the inserts
        // below use.
        session.centerId = center;
        session.directorId = center;
        session.activeCompetitionId = kCurrent;
        return EntryFees(client(center), session);
    }

    // Read through the admin connection, so it finds rows of any center. It takes the ID of the
    // first row returned.
    qint64 entryId(const QString& guid)
    {
        return m_admin->statement(u"select id from applied_athlete where a_guid = :G"_s, {{u"G"_s, guid}})
            .integer(u"ID"_s);
    }
    // Inserts and recounts need the event that the category belongs to. This reads it from
    // applied_kind.
    int eventOf(int category)
    {
        return int(
            m_admin->statement(u"select jongmok_id from applied_kind where id = :C"_s, {{u"C"_s, category}})
                .integer(u"JONGMOK_ID"_s));
    }
    // Covers every row in the table, demo rows included, keyed by id. discount() compares it taken
    // before and after the steps.
    QMap<qint64, double> allFees()
    {
        const RowSet rows = m_admin->statement(u"select id, att_price from applied_athlete"_s);
        QMap<qint64, double> fees;
        for (int r = 0; r < rows.rowCount(); ++r)
            fees.insert(rows.integer(r, u"ID"_s), rows.number(r, u"ATT_PRICE"_s));
        return fees;
    }

    // The entry window's add: the category's fee, the insert, then the discount rule.
    void addEntry(const Step& step)
    {
        // The fee is read before the insert and the rule runs after it, so the rule sees the new
        // entry among the athlete's entries.
        EntryFees fees = signedIn(step.center);
        // A fixed base plus the counter makes each entry's guid differ from every earlier one in
        // the run.
        const QString guid = QString::number(20261213100000000LL + ++m_nextGuid);
        const double price = fees.GetAttendPrice(step.category);
        // The entry goes in at the category's full fee, unpaid, with ATHLETE_CNT 1. Any discount
        // comes only from the rule call after it.
        client(step.center)
            .executeProcedure(u"APPLIED_ATHLETE_INS"_s, {{u"JONGMOK_ID"_s, eventOf(step.category)},
                                                         {u"CATEGORY_ID"_s, step.category},
                                                         {u"A_NAME"_s, step.name},
                                                         {u"A_WEIGHT"_s, 0},
                                                         {u"REG_DATE"_s, u"2026-12-13"_s},
                                                         {u"A_PAYED"_s, 0},
                                                         {u"A_IDX"_s, 0},
                                                         {u"SCHOOL_ID"_s, step.center},
                                                         {u"COMPET_ID"_s, kCurrent},
                                                         {u"DIRECTOR_ID"_s, step.center},
                                                         {u"A_JUMIN"_s, step.jumin},
                                                         {u"A_YEAR"_s, step.jumin.isEmpty() ? 0 : 3},
                                                         {u"ATT_PRICE"_s, price},
                                                         {u"A_GUID"_s, guid},
                                                         {u"ATHLETE_CNT"_s, 1}});
        // With the discount set, this leaves every entry of the athlete at its category fee less
        // the discount once there are two or more. Paid entries are the exception: they keep the
        // fee they were paid with.
        fees.CalculateDiscountPrice(step.name, step.jumin, price);
        m_entries.insert(step.entry, {guid, step.center, step.name, step.jumin, step.category});
    }

    // The entry window's withdrawal: the fee, the members and the entry deleted, then the rule.
    void withdrawEntry(const Entry& entry)
    {
        // The fee is read before anything is deleted, and the rule runs last. The entries that
        // remain are repriced without the withdrawn one, for example back to 30000 when only one
        // is left.
        EntryFees fees = signedIn(entry.center);
        const double price = fees.GetAttendPrice(entry.category);
        // Members are deleted before the entry itself. entryId() in the next call is evaluated
        // before that delete runs, so it still finds the row.
        client(entry.center).executeProcedure(u"APPLIED_ATHLETE_TEAM_DEL"_s, {{u"A_GUID"_s, entry.guid}});
        client(entry.center).executeProcedure(u"APPLIED_ATHLETE_DEL"_s, {{u"ID"_s, entryId(entry.guid)}});
        fees.CalculateDiscountPrice(entry.name, entry.jumin, price);
    }

    // The member list: how many rows it holds now for the entry.
    int memberCount(const Entry& entry)
    {
        // Counted through the center's own connection, which is the count the member list would
        // show.
        return int(
            client(entry.center)
                .statement(u"select count(*) as n from applied_athlete_team where athlete_guid = :a_guid"_s,
                           {{u"a_guid"_s, entry.guid}})
                .integer(u"N"_s));
    }

    // The member list's save: one member stored, then the recount.
    void saveMember(const Entry& entry, int number)
    {
        // Each member gets a name and number built from its position. The recount then receives
        // the member count as it stands after the insert.
        EntryFees fees = signedIn(entry.center);
        client(entry.center)
            .executeProcedure(u"APPLIED_ATHLETE_TEAM_INS"_s, {{u"ATHLETE_GUID"_s, entry.guid},
                                                              {u"A_NAME"_s, u"팀원%1"_s.arg(number)},
                                                              {u"A_JUMIN"_s, u"160101300000%1"_s.arg(number)},
                                                              {u"A_YEAR"_s, 3},
                                                              {u"ATHLETE_ID"_s, number},
                                                              {u"COMPET_ID"_s, kCurrent}});
        // The recount gets the entry's id, event, category and current member count, and sets
        // ATT_PRICE and ATHLETE_CNT from them, as recount() checks.
        fees.RecountTeamEntry(int(entryId(entry.guid)), eventOf(entry.category), entry.category,
                              memberCount(entry));
    }

    // The member list's delete: one member row deleted, then the recount.
    void deleteMember(const Entry& entry)
    {
        EntryFees fees = signedIn(entry.center);
        // The member row with the highest id is the one removed.
        const qint64 member =
            client(entry.center)
                .statement(u"select max(id) as id from applied_athlete_team where athlete_guid = :a_guid"_s,
                           {{u"a_guid"_s, entry.guid}})
                .integer(u"ID"_s);
        client(entry.center)
            .statement(u"delete from applied_athlete_team where id = :id"_s, {{u"id"_s, member}});
        // Recounted after the delete. With the last member gone, the count passed is 0, and
        // recount expects a fee of 0.
        fees.RecountTeamEntry(int(entryId(entry.guid)), eventOf(entry.category), entry.category,
                              memberCount(entry));
    }

    // Uses the admin connection and goes through no rule, so no entry is repriced at this point.
    void setCompetitionDiscount(double discount)
    {
        m_admin->statement(u"update competitions set discount_price = :D where id = :C"_s,
                           {{u"D"_s, discount}, {u"C"_s, kCurrent}});
    }

    // Replays a row's steps in order against the same database.
    void run(const Steps& steps)
    {
        for (const Step& step : steps) {
            switch (step.kind) {
            case Step::Add:
                addEntry(step);
                break;
            case Step::Withdraw:
                // take() removes the label, so the entry drops out of the fees compared
                // afterwards.
                withdrawEntry(m_entries.take(step.entry));
                break;
            case Step::Members:
                for (int i = 1; i <= step.members; ++i)
                    saveMember(m_entries.value(step.entry), i);
                break;
            case Step::SetDiscount:
                setCompetitionDiscount(step.discount);
                break;
            case Step::Pay:
                // The association's payment is set directly with the admin connection, without any
                // rule running.
                m_admin->statement(u"update applied_athlete set a_payed = 1 where a_guid = :G"_s,
                                   {{u"G"_s, m_entries.value(step.entry).guid}});
                break;
            }
        }
    }

private slots:
    // QTest calls this before each data row, so every row starts from a fresh copy with the fees
    // and the discount set to known values.
    void init()
    {
        session = CenterSession();
        m_entries.clear();
        m_dbs = std::make_unique<DatabaseCopy>();
        QVERIFY(m_dbs->isValid());
        m_admin = std::make_unique<Connection>(u"admin"_s);
        m_admin->open(embedded(path(), u"SYSDBA"_s));
        // The demo's own fees on these categories are overwritten, so the expected amounts depend
        // only on the values set here.
        for (const int category : {kFee30A, kFee30B, kFee30C, kPairPerPerson, kTeamPerTeam, kTeamPerPerson})
            m_admin->statement(u"update applied_kind set att_price = 30000 where id = :C"_s,
                               {{u"C"_s, category}});
        m_admin->statement(u"update applied_kind set att_price = 40000 where id = :C"_s, {{u"C"_s, kFee40}});
        setCompetitionDiscount(kDiscount);
    }
    // Closes the client connections, then the admin connection, and only then the database copy
    // they opened.
    void cleanup()
    {
        m_client.clear();
        m_admin.reset();
        m_dbs.reset();
        session = CenterSession();
    }

    // One EntryFees object is kept across the admin update, to show that the fee is read again at
    // each call rather than kept.
    void attendPrice()
    {
        EntryFees fees = signedIn(kHanul);
        QCOMPARE(fees.GetAttendPrice(kFee30A), 30000.0);
        QCOMPARE(fees.GetAttendPrice(kFee40), 40000.0);
        // A category that does not exist gives a fee of 0.
        QCOMPARE(fees.GetAttendPrice(9999), 0.0);
        // Read afresh at every call, amounts as the server keeps them.
        m_admin->statement(u"update applied_kind set att_price = 35000.5 where id = :C"_s,
                           {{u"C"_s, kFee30A}});
        QCOMPARE(fees.GetAttendPrice(kFee30A), 35000.5);
    }

    // Each row is a list of entry-list actions and the fees the entries still standing should have
    // afterwards.
    void discount_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<Fees>("expected");

        // Differs from kResidentNumber in its last digit only.
        const QString otherResidentNumber = u"1602143123457"_s;
        QTest::newRow("first entry: full fee") << Steps{add(u"a"_s, kFee30A)} << Fees{{u"a"_s, 30000}};
        // A second entry of the same athlete discounts both: 30000 - 10000 = 20000 each.
        QTest::newRow("second entry: both discounted")
            << Steps{add(u"a"_s, kFee30A), add(u"b"_s, kFee30B)} << Fees{{u"a"_s, 20000}, {u"b"_s, 20000}};
        QTest::newRow("third entry: all three discounted")
            << Steps{add(u"a"_s, kFee30A), add(u"b"_s, kFee30B), add(u"c"_s, kFee30C)}
            << Fees{{u"a"_s, 20000}, {u"b"_s, 20000}, {u"c"_s, 20000}};
        // Each entry loses the discount from its own fee: 30000 becomes 20000, and 40000 becomes
        // 30000.
        QTest::newRow("each entry: its own category's fee less the discount")
            << Steps{add(u"a"_s, kFee30A), add(u"b"_s, kFee40)} << Fees{{u"a"_s, 20000}, {u"b"_s, 30000}};
        QTest::newRow("withdrawing one of two: the other back to full fee")
            << Steps{add(u"a"_s, kFee30A), add(u"b"_s, kFee30B), withdraw(u"b"_s)} << Fees{{u"a"_s, 30000}};
        QTest::newRow("withdrawing the cheaper one: the dearer back to its full fee")
            << Steps{add(u"a"_s, kFee30A), add(u"b"_s, kFee40), withdraw(u"a"_s)} << Fees{{u"b"_s, 40000}};
        // A paid entry keeps the fee it was paid with; the discount it lost is owed.
        QTest::newRow("withdrawing one of two, the other paid: it owes the discount")
            << Steps{add(u"a"_s, kFee30A), add(u"b"_s, kFee30B), pay(u"a"_s), withdraw(u"b"_s)}
            << Fees{{u"a"_s, 20000}, {u"a owes"_s, 10000}};
        // Re-entering gives the athlete two entries again, so a's 10000 owed is cleared and c
        // costs 20000.
        QTest::newRow("entered again after that: nothing owed")
            << Steps{add(u"a"_s, kFee30A), add(u"b"_s, kFee30B), pay(u"a"_s), withdraw(u"b"_s),
                     add(u"c"_s, kFee30C)}
            << Fees{{u"a"_s, 20000}, {u"c"_s, 20000}};
        // a was paid at 30000 before b came. a keeps 30000 and nothing is recorded as owed back,
        // since discount() lists only owed amounts that are not zero.
        QTest::newRow("paid at the full fee, discounted after: nothing given back")
            << Steps{add(u"a"_s, kFee30A), pay(u"a"_s), add(u"b"_s, kFee30B)}
            << Fees{{u"a"_s, 30000}, {u"b"_s, 20000}};
        QTest::newRow("withdrawing one of three: two stay discounted")
            << Steps{add(u"a"_s, kFee30A), add(u"b"_s, kFee30B), add(u"c"_s, kFee40), withdraw(u"c"_s)}
            << Fees{{u"a"_s, 20000}, {u"b"_s, 20000}};
        // A discount of 0, or a negative one in the next row, leaves the fees as they were
        // inserted.
        QTest::newRow("discount 0: fees as inserted")
            << Steps{setDiscount(0), add(u"a"_s, kFee30A), add(u"b"_s, kFee40)}
            << Fees{{u"a"_s, 30000}, {u"b"_s, 40000}};
        QTest::newRow("discount below 0: fees as inserted")
            << Steps{setDiscount(-10000), add(u"a"_s, kFee30A), add(u"b"_s, kFee30B)}
            << Fees{{u"a"_s, 30000}, {u"b"_s, 30000}};
        QTest::newRow("discount withdrawn before the second entry: nothing repriced")
            << Steps{add(u"a"_s, kFee30A), setDiscount(0), add(u"b"_s, kFee30B)}
            << Fees{{u"a"_s, 30000}, {u"b"_s, 30000}};
        // a and b stay at 30000 until c's add runs the rule, which then reprices all three.
        QTest::newRow("discount granted later: every entry repriced at the next one")
            << Steps{setDiscount(0), add(u"a"_s, kFee30A), add(u"b"_s, kFee30B), setDiscount(kDiscount),
                     add(u"c"_s, kFee40)}
            << Fees{{u"a"_s, 20000}, {u"b"_s, 20000}, {u"c"_s, 30000}};
        // The discount is taken off even when it exceeds the fee: 30000 - 35000 = -5000, and 40000
        // - 35000 = 5000.
        QTest::newRow("discount above the fee: negative fee")
            << Steps{setDiscount(35000), add(u"a"_s, kFee30A), add(u"b"_s, kFee40)}
            << Fees{{u"a"_s, -5000}, {u"b"_s, 5000}};
        // An athlete is matched on both name and number. Changing either one makes a separate
        // athlete with one entry.
        QTest::newRow("same name, another number: another athlete")
            << Steps{add(u"a"_s, kFee30A), add(u"b"_s, kFee30B, kName, otherResidentNumber)}
            << Fees{{u"a"_s, 30000}, {u"b"_s, 30000}};
        QTest::newRow("same number, another name: another athlete")
            << Steps{add(u"a"_s, kFee30A), add(u"b"_s, kFee30B, u"강하눌"_s, kResidentNumber)}
            << Fees{{u"a"_s, 30000}, {u"b"_s, 30000}};
        // The Jeil entries discount each other (20000 and 30000). kHanul's single entry of the
        // same person keeps its full 30000.
        QTest::newRow("another center's entries: not counted")
            << Steps{add(u"o1"_s, kFee30A, kName, kResidentNumber, kJeil),
                     add(u"o2"_s, kFee40, kName, kResidentNumber, kJeil), add(u"a"_s, kFee30B)}
            << Fees{{u"o1"_s, 20000}, {u"o2"_s, 30000}, {u"a"_s, 30000}};
        // Jeil's lone entry keeps 40000 while kHanul's two entries of the same person are
        // discounted.
        QTest::newRow("another center's entry: fee kept")
            << Steps{add(u"o"_s, kFee40, kName, kResidentNumber, kJeil), add(u"a"_s, kFee30A),
                     add(u"b"_s, kFee30B)}
            << Fees{{u"o"_s, 40000}, {u"a"_s, 20000}, {u"b"_s, 20000}};
        // Team entries share the team name and a blank number, yet the rule leaves both at full
        // fee.
        QTest::newRow("two team entries under one name: not discounted")
            << Steps{addTeam(u"t1"_s, kTeamPerTeam), addTeam(u"t2"_s, kTeamPerPerson)}
            << Fees{{u"t1"_s, 30000}, {u"t2"_s, 30000}};
        // t1 is recounted to 3 × 30000 = 90000. The rule that runs for t2, t3 and t3's withdrawal
        // under the same name leaves t1 at 90000 and t2 at 30000.
        QTest::newRow("per-person team fee: kept at another team entry under its name")
            << Steps{addTeam(u"t1"_s, kTeamPerPerson), members(u"t1"_s, 3), addTeam(u"t2"_s, kTeamPerPerson),
                     addTeam(u"t3"_s, kTeamPerTeam), withdraw(u"t3"_s)}
            << Fees{{u"t1"_s, 90000}, {u"t2"_s, 30000}};
    }
    // Builds a label → fee map for the entries still standing, adds an "owes" key where EXTRA_DUE
    // is not zero, and compares the result with the row.
    void discount()
    {
        QFETCH(Steps, steps);
        QFETCH(Fees, expected);
        // Taken before any step, so the second check covers exactly the rows that existed
        // beforehand.
        const QMap<qint64, double> before = allFees();

        run(steps);

        const QMap<qint64, double> after = allFees();
        Fees fees;
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
            fees.insert(it.key(), after.value(entryId(it->guid)));
            const double owed = m_admin
                                    ->statement(u"select extra_due from applied_athlete where a_guid = :G"_s,
                                                {{u"G"_s, it->guid}})
                                    .number(u"EXTRA_DUE"_s);
            // Only amounts other than zero are added, so a row lists "owes" keys just for entries
            // that are expected to owe something.
            if (owed != 0)
                fees.insert(it.key() + u" owes"_s, owed);
        }
        QCOMPARE(fees, expected);
        // The demo's entries (the signed-in center's included) keep their fees.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(after.value(it.key()), it.value());
    }

    // The fee expected is 30000 per saved member for per-person categories and 30000 flat per
    // team. For example, 3 saved and 1 deleted gives 2 × 30000 = 60000, and ATHLETE_CNT becomes 2.
    void recount_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("saved");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<double>("fee");
        QTest::addColumn<int>("headCount");
        QTest::newRow("per person, three members") << kTeamPerPerson << 3 << 0 << 90000.0 << 3;
        QTest::newRow("per person, one of three deleted") << kTeamPerPerson << 3 << 1 << 60000.0 << 2;
        QTest::newRow("per person, last member deleted") << kTeamPerPerson << 1 << 1 << 0.0 << 0;
        QTest::newRow("pair, per person, two members") << kPairPerPerson << 2 << 0 << 60000.0 << 2;
        QTest::newRow("per team, three members") << kTeamPerTeam << 3 << 0 << 30000.0 << 3;
        QTest::newRow("per team, one of three deleted") << kTeamPerTeam << 3 << 1 << 30000.0 << 2;
    }
    void recount()
    {
        QFETCH(int, category);
        QFETCH(int, saved);
        QFETCH(int, deleted);
        QFETCH(double, fee);
        QFETCH(int, headCount);

        // One team entry, its members saved one by one with a recount after each, then deletions
        // of the highest-id member with a recount after each.
        run({addTeam(u"t"_s, category), members(u"t"_s, saved)});
        for (int i = 0; i < deleted; ++i)
            deleteMember(m_entries.value(u"t"_s));

        // Read through the admin connection, after all the recounts have run.
        const RowSet row =
            m_admin->statement(u"select att_price, athlete_cnt from applied_athlete where a_guid = :G"_s,
                               {{u"G"_s, m_entries.value(u"t"_s).guid}});
        QCOMPARE(row.number(u"ATT_PRICE"_s), fee);
        QCOMPARE(row.integer(u"ATHLETE_CNT"_s), headCount);
    }

    // Bulk-loads 20 extra centers and 4000 entries. Rows with i a multiple of 100 (40 rows, all at
    // center 4) carry kName and kResidentNumber. The check is that an add and a withdrawal read
    // the athlete's entries without any sequential read.
    void discountReadsByIndex()
    {
        // Many entries of other centers, the same athlete among them: the count and
        // the update find the athlete's entries without scanning the table.
        m_admin->statement(uR"(execute block as
            declare i integer = 0;
            begin
              while (i < 20) do begin
                insert into registed_center (c_name, email) values ('c', 'bulk' || :i || '@demo.kr');
                i = i + 1;
              end
              i = 0;
              while (i < 4000) do begin
                insert into applied_athlete (compet_id, jongmok_id, category_id, a_name, a_jumin, school_id,
                                             director_id, att_price, a_guid, athlete_cnt)
                  values (2, 12, 21, iif(mod(:i, 100) = 0, '강하늘', 'bulk' || mod(:i, 900)),
                          iif(mod(:i, 100) = 0, '1602143123456', lpad(mod(:i, 900), 13, '0')),
                          4 + mod(:i, 20), 4 + mod(:i, 20), 30000, '1' || lpad(:i, 16, '0'), 1);
                i = i + 1;
              end
            end)"_s);
        // Recalculates the indexes' selectivity with the bulk rows counted, before the plans of
        // the rule's statements are chosen.
        for (const QString& index : {u"ix_applied_athlete_center"_s, u"ix_applied_athlete_person"_s})
            m_admin->statement(u"set statistics index "_s + index);
        // Opens kHanul's connection before the baseline and gives the athlete one entry, so b's
        // add and withdrawal both run the rule over two entries.
        run({add(u"a"_s, kFee30A)});

        Connection& conn = client(kHanul);
        // Reads this connection's own sequential-read count on the table the monitoring query
        // names, since the monitoring rows are limited to current_connection.
        const auto seqReads = [&] {
            return RowSet::toInteger(
                conn.statement(
                        u"select r.mon$record_seq_reads from mon$table_stats t "
                        "join mon$record_stats r on r.mon$stat_id = t.mon$record_stat_id "
                        "join mon$attachments a on a.mon$stat_id = t.mon$stat_id "
                        "where a.mon$attachment_id = current_connection and t.mon$table_name = 'APPLIED_ATHLETE_DATA'"_s)
                    .value(0, 0));
        };
        const qint64 before = seqReads();
        run({add(u"b"_s, kFee30B), withdraw(u"b"_s)});
        // An unchanged count means neither the count nor the update of the athlete's entries read
        // that table sequentially.
        QCOMPARE(seqReads(), before);
        // The rule did its work: back to the full fee, the other centers' entries untouched.
        QCOMPARE(allFees().value(entryId(m_entries.value(u"a"_s).guid)), 30000.0);
        // Every bulk row sits at school 4 or above. None may have moved off 30000, including the
        // 40 rows under the same name and number at center 4.
        QCOMPARE(
            m_admin
                ->statement(
                    u"select count(*) as n from applied_athlete where school_id > 3 and att_price <> 30000"_s)
                .integer(u"N"_s),
            0);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestEntryFees)
#include "tst_entry_fees.moc"
