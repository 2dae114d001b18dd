// The entry list's writes (EntryActions) against the demo competition database,
// signed in as the demo's first center through the embedded engine: for each
// action the rows it leaves stored and the statements it sends, step by step in
// order, with the clock fixed so that keys and dates are known.
#include "core/Clock.h"
#include "core/Settings.h"
#include "db/DbError.h"
#include "services/CenterSession.h"
#include "services/CompetitionData.h"
#include "services/EntryActions.h"
#include "support/TestDatabases.h"

#include <QSet>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Demo facts (server/demo/competition-gyeonggi.sql): the first center's entries in
// the competition taking entries, with a repeat-entry discount of 10,000 won.
constexpr int kCurrent = 2;
// The signed-in center's ID, used as the session's center and director and as the school_id that
// stored() filters on.
constexpr int kHanul = 1;
const QString kKimSecond = u"20261202100500002"_s; // 김도윤's second entry (forms, discounted)
const QString kPark = u"20261203091000003"_s;      // 박서아's only individual entry
const QString kPair = u"20261203092000004"_s;      // pair, fee per person, two members
const QString kTeam = u"20261204140000005"_s;      // team, fee per team, three members
const QString kKim = u"김도윤"_s;
const QString kKimNumber = u"1503123012345"_s;
const QString kParkName = u"박서아"_s;
const QString kParkNumber = u"1611024234567"_s;

// The fixed instant every action sees once init sets the clock override. kStamp is this instant
// written as yyyyMMddhhmmsszzz, 2027-01-07 09:00:00.000, and new entries with no clash take it as
// their key.
const QDateTime kInstant(QDate(2027, 1, 7), QTime(9, 0, 0, 0));
const QString kStamp = u"20270107090000000"_s;

// Keys are compared as numbers, so key(1) is 20270107090000001. The 17 digits fit in a long long.
QString key(int offset)
{
    return QString::number(kStamp.toLongLong() + offset);
}

// One enumerator per data row of action_data; arrange and act switch on it to prepare and perform
// that row's action.
enum class Action
{
    AddSecondEntry,
    AddWithoutDiscount,
    AddUnderOthersKey,
    AddUnderTakenKey,
    EditSameAthlete,
    EditTeam,
    EditToAthleteWithEntry,
    EditLeavingFormerWithout,
    Batch,
    WithdrawIndividual,
    WithdrawTeam,
    MemberAdded,
    MemberChanged,
    MemberDeleted,
    Recount,
    EarlierMember,
};

} // namespace

// Needed so that QTest::addColumn<Action> and QFETCH can carry the enum in the data table.
Q_DECLARE_METATYPE(Action)

class TestEntryActions : public QObject
{
    Q_OBJECT

    // Who is signed in, as the sign-in window would leave it.
    CenterSession session;

    // Created in init in this order and released in cleanup in reverse: m_actions is built on
    // *m_data, which is built from session.
    std::unique_ptr<DatabaseCopy> m_dbs;
    std::unique_ptr<Connection> m_admin; // SYSDBA: arranges and looks behind the client
    std::unique_ptr<CompetitionData> m_data;
    std::unique_ptr<EntryActions> m_actions;
    // Each step done, with the statements it sent ("rule 3").
    QStringList m_steps;
    // The client's call count when the current step started; the end callback subtracts it to get
    // that step's statement count.
    quint64 m_stepStart = 0;

    // The connection the actions send through. Only its callCount is measured, so statements that
    // arrange and stored() send over m_admin never count toward a step.
    Connection& client() { return m_data->connection(); }

    // Reads column N of the result. The queries alias their value as n, so this relies on that
    // unquoted alias being reported as N.
    qint64 scalar(const QString& sql, const Params& params = {})
    {
        return m_admin->statement(sql, params).integer(u"N"_s);
    }
    // Entry IDs are looked up by key at run time instead of being fixed in the test.
    int entryId(const QString& guid)
    {
        return int(scalar(u"select id as n from applied_athlete where a_guid = :G"_s, {{u"G"_s, guid}}));
    }
    // A member row is found by its team's key and its member number, the .N in stored()'s lines.
    int memberId(const QString& guid, int number)
    {
        return int(
            scalar(u"select id as n from applied_athlete_team where athlete_guid = :G and athlete_id = :N"_s,
                   {{u"G"_s, guid}, {u"N"_s, number}}));
    }

    // The center's entries and their members as stored, one line each:
    // "KEY EVENT/CATEGORY/WEIGHT NAME NUMBER YEAR FEExCOUNT #RUNNING DATE" (with
    // "+OWED" after the count where a paid entry still owes) and "KEY.NO NAME NUMBER YEAR".
    QSet<QString> stored()
    {
        QSet<QString> lines;
        // Only the current competition and this center. The row that arrange gives another center
        // for AddUnderOthersKey therefore never appears in the changes.
        const RowSet entries =
            m_admin->statement(u"select * from applied_athlete where compet_id = :C and school_id = :S"_s,
                               {{u"C"_s, kCurrent}, {u"S"_s, kHanul}});
        for (int r = 0; r < entries.rowCount(); ++r) {
            // The extra amount is appended only when it is above zero, so an entry that owes
            // nothing reads just FEExCOUNT.
            lines.insert(
                u"%1 %2/%3/%4 %5 %6 %7 %8x%9"_s.arg(entries.text(r, u"A_GUID"_s))
                    .arg(entries.integer(r, u"JONGMOK_ID"_s))
                    .arg(entries.integer(r, u"CATEGORY_ID"_s))
                    .arg(entries.integer(r, u"A_WEIGHT"_s))
                    .arg(entries.text(r, u"A_NAME"_s), entries.text(r, u"A_JUMIN"_s))
                    .arg(entries.integer(r, u"A_YEAR"_s))
                    .arg(entries.number(r, u"ATT_PRICE"_s))
                    .arg(entries.integer(r, u"ATHLETE_CNT"_s)) +
                (entries.number(r, u"EXTRA_DUE"_s) > 0 ? u"+%1"_s.arg(entries.number(r, u"EXTRA_DUE"_s))
                                                       : QString()) +
                u" #%1 %2"_s.arg(entries.integer(r, u"A_IDX"_s)).arg(entries.text(r, u"REG_DATE"_s)));
        }
        // Members are filtered by competition alone, since their table is matched to entries
        // through ATHLETE_GUID.
        const RowSet members = m_admin->statement(
            u"select * from applied_athlete_team where compet_id = :C"_s, {{u"C"_s, kCurrent}});
        for (int r = 0; r < members.rowCount(); ++r) {
            lines.insert(u"%1.%2 %3 %4 %5"_s.arg(members.text(r, u"ATHLETE_GUID"_s))
                             .arg(members.integer(r, u"ATHLETE_ID"_s))
                             .arg(members.text(r, u"A_NAME"_s), members.text(r, u"A_JUMIN"_s))
                             .arg(members.integer(r, u"A_YEAR"_s)));
        }
        return lines;
    }

    // What changed between two readings: "-line" gone, "+line" new, sorted.
    static QStringList changes(const QSet<QString>& before, const QSet<QString>& after)
    {
        // Set differences in both directions, sorted so the result does not depend on QSet's
        // iteration order; action() sorts the expected rows the same way.
        QStringList out;
        for (const QString& line : before - after)
            out << u"-"_s + line;
        for (const QString& line : after - before)
            out << u"+"_s + line;
        out.sort();
        return out;
    }

    // What the row's action finds before it starts (the database otherwise the demo's).
    void arrange(Action action)
    {
        // With the discount at 0 the rule stops after reading it, which gives "rule 1" in that
        // row.
        if (action == Action::AddWithoutDiscount)
            m_admin->statement(u"update competitions set discount_price = 0 where id = :C"_s,
                               {{u"C"_s, kCurrent}});
        // The inserted row takes kStamp as its key, the key the action would stamp. With school 2
        // the action still gets kStamp; with this center's ID its first insert clashes, it sends a
        // second insert and returns key(1).
        if (action == Action::AddUnderOthersKey || action == Action::AddUnderTakenKey) {
            // Another center's entry, or another workstation's of this center, made in
            // the same millisecond.
            m_admin->statement(
                u"insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, "
                "a_jumin, a_year, reg_date, a_payed, a_idx, school_id, director_id, att_price, "
                "a_guid, athlete_cnt) values (2, 12, 21, 0, '정우진', '1402113456789', 5, "
                "'2027-01-07', 0, 1, :C, :C, 30000, :G, 1)"_s,
                {{u"G"_s, kStamp}, {u"C"_s, action == Action::AddUnderOthersKey ? 2 : kHanul}});
        }
        // The pair's second member gone (by the owner, which nothing recounts).
        if (action == Action::Recount)
            m_admin->statement(
                u"delete from applied_athlete_team where athlete_guid = :G and athlete_id = 2"_s,
                {{u"G"_s, kPair}});
    }

    // The action of the row, as the entry window's handlers call it.
    void act(Action action)
    {
        // Every action starts from a new entry for event 12, category 21 and weight 0, with the
        // second individual athlete's name, number and year 3. Only the Add cases use it.
        EntryActions& actions = *m_actions;
        NewEntry entry = actions.newEntry(12, 21, 0, 6);
        entry.A_NAME = kParkName;
        entry.A_JUMIN = kParkNumber;
        entry.A_YEAR = 3;
        switch (action) {
        case Action::AddSecondEntry:
        case Action::AddWithoutDiscount:
        case Action::AddUnderOthersKey:
            // AddEntry returns the key it stored; without a clash on this center it is kStamp.
            QCOMPARE(actions.AddEntry(entry), kStamp);
            break;
        case Action::AddUnderTakenKey:
            QCOMPARE(actions.AddEntry(entry), key(1));
            break;
        case Action::EditSameAthlete:
            // The new event, category, weight, name, number and year come first, then the entry's
            // current name and number. The rule can therefore run for both athletes when they
            // differ, as the EditToAthleteWithEntry row shows.
            actions.EditEntry({entryId(kPark), 12, 23, 0, kParkName, kParkNumber, 4, kParkName, kParkNumber});
            break;
        case Action::EditTeam:
            actions.EditEntry({entryId(kPair), 14, 41, 0, u"한울 복식2조"_s, QString(), 0, u"한울 복식1조"_s,
                               QString(), 2});
            break;
        case Action::EditToAthleteWithEntry:
            actions.EditEntry({entryId(kKimSecond), 12, 21, 0, kParkName, kParkNumber, 3, kKim, kKimNumber});
            break;
        case Action::EditLeavingFormerWithout:
            actions.EditEntry(
                {entryId(kPark), 13, 31, 0, u"최하늘"_s, u"1605054123456"_s, 3, kParkName, kParkNumber});
            break;
        case Action::Batch: {
            QList<qsizetype> counted;
            // The callback gets the number stored so far after each entry, so two entries report 1
            // and then 2.
            actions.AddBatch(actions.newEntry(12, 23, 0, 6),
                             {{u"이하준"_s, u"1507083123456"_s, 4}, {u"최지우"_s, u"1604154345678"_s, 3}},
                             [&](qsizetype stored) { counted << stored; });
            QCOMPARE(counted, (QList<qsizetype>{1, 2}));
            break;
        }
        case Action::WithdrawIndividual:
            // Withdraw takes the entry's ID, its key, and the name and number the rule is run for.
            actions.Withdraw({entryId(kKimSecond), kKimSecond, kKim, kKimNumber});
            break;
        case Action::WithdrawTeam:
            actions.Withdraw({entryId(kTeam), kTeam, u"한울 품새팀"_s, QString()});
            break;
        case Action::MemberAdded:
            // With no member ID the member row is added as number 4; with an ID that row is
            // rewritten in place.
            actions.SaveMember({kTeam, u"정하은"_s, u"1608084123456"_s, 3, 4, kCurrent}, std::nullopt);
            break;
        case Action::MemberChanged:
            actions.SaveMember({kTeam, u"정하은"_s, u"1608084123456"_s, 2, 3, kCurrent}, memberId(kTeam, 3));
            break;
        case Action::MemberDeleted:
            actions.DeleteMember(memberId(kTeam, 2));
            break;
        case Action::Recount:
            actions.RecountTeam({entryId(kPair), 14, 41, kPair}, 1);
            break;
        case Action::EarlierMember:
            // The last argument becomes the member number, .3 in the expected rows, while the
            // member's year is stored as 0.
            actions.AddEarlierMember(kPair, kKim, kKimNumber, 3);
            break;
        }
    }

private slots:
    void init()
    {
        // Each test function starts from a new database copy and a new session, so no row written
        // by an earlier test is seen.
        session = CenterSession();
        m_dbs = std::make_unique<DatabaseCopy>();
        QVERIFY(m_dbs->isValid());
        const QString path = m_dbs->competitionPath(u"gyeonggi"_s);
        m_admin = std::make_unique<Connection>(u"admin"_s);
        // The admin connection opens the same database file as the client, embedded, and is used
        // to arrange rows and read them back.
        m_admin->open(embedded(path, u"SYSDBA"_s));

        session.databasePath = path;
        session.centerId = session.directorId = kHanul;
        session.activeCompetitionId = kCurrent;
        session.loginEmail = u"suwon.hanul@demo.kr"_s;
        session.loginPassword = u"hanul2026"_s;
        Settings settings;
        settings.address.clear();
        settings.user = clientUser();
        m_data = std::make_unique<CompetitionData>(session);
        QVERIFY_THROWS_NO_EXCEPTION(m_data->open(settings));
        // Set before any action runs, so every key and date the actions write comes from kInstant.
        Clock::setOverride([] { return kInstant; });

        m_actions = std::make_unique<EntryActions>(*m_data);
        m_steps.clear();
        // Three callbacks; the first two take a Step when it starts and ends, and the third is
        // left empty. A step that sent one statement is recorded as, for example, "fee 1".
        m_actions->setWatch({[this](EntryActions::Step) { m_stepStart = client().callCount(); },
                             [this](EntryActions::Step step) {
                                 m_steps << u"%1 %2"_s.arg(EntryActions::stepName(step))
                                                .arg(client().callCount() - m_stepStart);
                             },
                             {}});
    }
    // Clears the override first so that later tests see the real clock, then releases the objects
    // in reverse order of creation.
    void cleanup()
    {
        Clock::setOverride({});
        m_actions.reset();
        m_data.reset();
        m_admin.reset();
        m_dbs.reset();
        session = CenterSession();
    }

    void action_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QStringList>("steps"); // each step and its statements, in order
        QTest::addColumn<QStringList>("rows");  // the rows gone (-) and new (+)

        // Line prefixes from stored() for the entries the rows touch; current is the A_IDX and
        // date of kPark's entry.
        const QString parkEntry = kPark + u" 13/31/0 박서아 1611024234567 3 "_s;
        const QString kimFirst = u"20261202100000001 11/11/2 김도윤 1503123012345 4 "_s;
        const QString kimSecond = kKimSecond + u" 12/23/0 김도윤 1503123012345 4 "_s;
        const QString current = u"#3 2026-12-03"_s;

        // The rule: the discount read, the athlete's individual entries counted and,
        // with a discount and at least one, repriced.
        QTest::newRow("new entry, the athlete's second: both discounted")
            << Action::AddSecondEntry << QStringList{u"fee 1"_s, u"insert 1"_s, u"rule 3"_s}
            << QStringList{u"+"_s + kStamp + u" 12/21/0 박서아 1611024234567 3 20000x1 #6 2027-01-07"_s,
                           u"+"_s + parkEntry + u"20000x1 "_s + current,
                           u"-"_s + parkEntry + u"30000x1 "_s + current};
        QTest::newRow("new entry without a discount: the rule ends after reading it")
            << Action::AddWithoutDiscount << QStringList{u"fee 1"_s, u"insert 1"_s, u"rule 1"_s}
            << QStringList{u"+"_s + kStamp + u" 12/21/0 박서아 1611024234567 3 30000x1 #6 2027-01-07"_s};
        // A key is the center's own: another center's is no matter.
        QTest::newRow("new entry under a key another center has: kept")
            << Action::AddUnderOthersKey << QStringList{u"fee 1"_s, u"insert 1"_s, u"rule 3"_s}
            << QStringList{u"+"_s + kStamp + u" 12/21/0 박서아 1611024234567 3 20000x1 #6 2027-01-07"_s,
                           u"+"_s + parkEntry + u"20000x1 "_s + current,
                           u"-"_s + parkEntry + u"30000x1 "_s + current};
        // insert 2 is the clashing insert followed by the one under key(1).
        QTest::newRow("new entry whose key another workstation of the center took: stamped again")
            << Action::AddUnderTakenKey << QStringList{u"fee 1"_s, u"insert 2"_s, u"rule 3"_s}
            << QStringList{u"+"_s + key(1) + u" 12/21/0 박서아 1611024234567 3 20000x1 #6 2027-01-07"_s,
                           u"+"_s + parkEntry + u"20000x1 "_s + current,
                           u"-"_s + parkEntry + u"30000x1 "_s + current};
        QTest::newRow("edit, same athlete: the new category's fee")
            << Action::EditSameAthlete << QStringList{u"fee 1"_s, u"update 1"_s, u"rule 3"_s}
            << QStringList{u"+"_s + kPark + u" 12/23/0 박서아 1611024234567 4 30000x1 "_s + current,
                           u"-"_s + parkEntry + u"30000x1 "_s + current};
        // The pair's fee per person is 30000, times two members gives 60000; only the name changes
        // in the stored rows.
        QTest::newRow("edit of a pair with its two members: their fee in the one update")
            << Action::EditTeam << QStringList{u"fee 2"_s, u"update 1"_s, u"rule 2"_s, u"rule 2"_s}
            << QStringList{u"+"_s + kPair + u" 14/41/0 한울 복식2조  0 60000x2 #4 2026-12-03"_s,
                           u"-"_s + kPair + u" 14/41/0 한울 복식1조  0 60000x2 #4 2026-12-03"_s};
        // The first entry is paid: it keeps its fee, and the discount it lost is owed.
        QTest::newRow("edit to an athlete with an entry: the rule for both athletes")
            << Action::EditToAthleteWithEntry
            << QStringList{u"fee 1"_s, u"update 1"_s, u"rule 3"_s, u"rule 3"_s}
            << QStringList{u"+"_s + kimFirst + u"20000x1+10000 #1 2026-12-02"_s,
                           u"+"_s + kKimSecond + u" 12/21/0 박서아 1611024234567 3 20000x1 #2 2026-12-02"_s,
                           u"+"_s + parkEntry + u"20000x1 "_s + current,
                           u"-"_s + kimFirst + u"20000x1 #1 2026-12-02"_s,
                           u"-"_s + kimSecond + u"20000x1 #2 2026-12-02"_s,
                           u"-"_s + parkEntry + u"30000x1 "_s + current};
        // The new athlete's single entry stays at the full 30000. The former athlete has no entry
        // left, so that rule stops after reading the discount and counting.
        QTest::newRow("edit leaving the former athlete no entry: its rule ends after counting")
            << Action::EditLeavingFormerWithout
            << QStringList{u"fee 1"_s, u"update 1"_s, u"rule 3"_s, u"rule 2"_s}
            << QStringList{u"+"_s + kPark + u" 13/31/0 최하늘 1605054123456 3 30000x1 "_s + current,
                           u"-"_s + parkEntry + u"30000x1 "_s + current};
        // Batch keys start at key(1), and each entry gets a fee read and an insert of its own.
        QTest::newRow("batch: a fee and an insert each, consecutive keys, no rule")
            << Action::Batch << QStringList{u"fee 1"_s, u"insert 1"_s, u"fee 1"_s, u"insert 1"_s}
            << QStringList{u"+"_s + key(1) + u" 12/23/0 이하준 1507083123456 4 30000x1 #6 2027-01-07"_s,
                           u"+"_s + key(2) + u" 12/23/0 최지우 1604154345678 3 30000x1 #6 2027-01-07"_s};
        // No fee read: the rule reprices the athlete's other entries from their own
        // categories. The other one is paid: its fee stays, the discount it lost is owed.
        QTest::newRow("withdrawal of one of two: the paid other owes its discount")
            << Action::WithdrawIndividual << QStringList{u"members deleted 1"_s, u"delete 1"_s, u"rule 3"_s}
            << QStringList{u"+"_s + kimFirst + u"20000x1+10000 #1 2026-12-02"_s,
                           u"-"_s + kimFirst + u"20000x1 #1 2026-12-02"_s,
                           u"-"_s + kimSecond + u"20000x1 #2 2026-12-02"_s};
        // Both withdrawals begin with a member delete, which sends one statement even for an
        // individual entry.
        QTest::newRow("withdrawal of a team entry: its members go with it")
            << Action::WithdrawTeam << QStringList{u"members deleted 1"_s, u"delete 1"_s, u"rule 2"_s}
            << QStringList{u"-"_s + kTeam + u" 15/51/0 한울 품새팀  0 50000x3 #5 2026-12-04"_s,
                           u"-"_s + kTeam + u".1 김도윤 1503123012345 4"_s,
                           u"-"_s + kTeam + u".2 이하준 1507083123456 4"_s,
                           u"-"_s + kTeam + u".3 최지우 1604154345678 3"_s};
        // The server counts a team's members at once.
        const QString team = kTeam + u" 15/51/0 한울 품새팀  0 "_s;
        // The count goes from 3 to 4 while the per-team fee stays at 50000.
        QTest::newRow("member row added") << Action::MemberAdded << QStringList{u"member 1"_s}
                                          << QStringList{u"+"_s + kTeam + u".4 정하은 1608084123456 3"_s,
                                                         u"+"_s + team + u"50000x4 #5 2026-12-04"_s,
                                                         u"-"_s + team + u"50000x3 #5 2026-12-04"_s};
        QTest::newRow("member row changed") << Action::MemberChanged << QStringList{u"member 1"_s}
                                            << QStringList{u"+"_s + kTeam + u".3 정하은 1608084123456 2"_s,
                                                           u"-"_s + kTeam + u".3 최지우 1604154345678 3"_s};
        QTest::newRow("member row deleted") << Action::MemberDeleted << QStringList{u"member 1"_s}
                                            << QStringList{u"-"_s + kTeam + u".2 이하준 1507083123456 4"_s,
                                                           u"+"_s + team + u"50000x2 #5 2026-12-04"_s,
                                                           u"-"_s + team + u"50000x3 #5 2026-12-04"_s};
        // One member was removed in arrange, so the per-person fee is recomputed as 30000 times 1.
        QTest::newRow("recount of a pair at a fee per person: method, fee, update")
            << Action::Recount << QStringList{u"recount 3"_s}
            << QStringList{u"+"_s + kPair + u" 14/41/0 한울 복식1조  0 30000x1 #4 2026-12-03"_s,
                           u"-"_s + kPair + u" 14/41/0 한울 복식1조  0 60000x2 #4 2026-12-03"_s};
        // 30000 per person times three members gives 90000.
        QTest::newRow("earlier athlete as member: counted by the server")
            << Action::EarlierMember << QStringList{u"member 1"_s}
            << QStringList{u"+"_s + kPair + u".3 김도윤 1503123012345 0"_s,
                           u"+"_s + kPair + u" 14/41/0 한울 복식1조  0 90000x3 #4 2026-12-03"_s,
                           u"-"_s + kPair + u" 14/41/0 한울 복식1조  0 60000x2 #4 2026-12-03"_s};
    }
    void action()
    {
        QFETCH(Action, action);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, rows);

        // Arranged before the first reading, so rows written by arrange are not reported as
        // changes.
        arrange(action);
        const QSet<QString> before = stored();
        const quint64 callsBefore = client().callCount();
        try {
            act(action);
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.message()));
        }
        // A failed QCOMPARE inside act returns only from act, so the test has to stop here itself.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_steps, steps);
        // Every statement the action sent belongs to one of its steps.
        qint64 inSteps = 0;
        for (const QString& step : std::as_const(m_steps))
            inSteps += step.section(u' ', -1).toLongLong();
        // Equality shows the action sent no statement outside its steps.
        QCOMPARE(qint64(client().callCount() - callsBefore), inSteps);
        rows.sort();
        QCOMPARE(changes(before, stored()), rows);
    }

    // A failing step ends the action there: what ran before stays written, nothing
    // after it runs, and the error is the server's.
    void failedInsertStopsTheBatch()
    {
        const QSet<QString> before = stored();
        QStringList started;
        // Replaces init's watch with one that records only step starts, so m_steps is not updated
        // here.
        m_actions->setWatch(
            {[&](EntryActions::Step step) { started << EntryActions::stepName(step); }, {}, {}});
        const QString tooLong = QString(51, u'홍');
        // The second entry's 51-character name makes its insert throw. The batch stops there and
        // the third entry never starts.
        QVERIFY_THROWS_EXCEPTION(DbError, m_actions->AddBatch(m_actions->newEntry(12, 23, 0, 6),
                                                              {{u"이하준"_s, u"1507083123456"_s, 4},
                                                               {tooLong, u"1604154345678"_s, 3},
                                                               {u"최지우"_s, u"1604154345678"_s, 3}}));
        // Two fee and insert pairs started: the first stored its entry and the second threw during
        // its insert.
        QCOMPARE(started, (QStringList{u"fee"_s, u"insert"_s, u"fee"_s, u"insert"_s}));
        QCOMPARE(changes(before, stored()),
                 QStringList{u"+"_s + key(1) + u" 12/23/0 이하준 1507083123456 4 30000x1 #6 2027-01-07"_s});
    }
};

// Runs the slots under a core application, without a GUI.
QTEST_GUILESS_MAIN(TestEntryActions)
#include "tst_entry_actions.moc"
