// A center sees and changes only its own records: the binding of a connection to
// a center by a password check on that connection, what an unbound connection and
// one bound to another center can reach, what keeps an entry and its values whole,
// the sign-in throttle and the cap on concurrent password hashes. Everything runs as
// the client's user through the private server over loopback TCP, through the
// program's layer or through Firebird's own command-line tool, as a director holding
// the settings file could; SYSDBA arranges and inspects.
#include "core/Settings.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "services/CenterAccount.h"
#include "services/CenterSession.h"
#include "services/CompetitionData.h"
#include "services/EntryActions.h"
#include "services/EntryFees.h"
#include "support/Failures.h"
#include "support/ServerFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <functional>
#include <latch>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Demo facts (server/demo/competition-gyeonggi.sql).
constexpr int kCurrent = 2; // taking entries
// The ids below are compared with what sign-in returns, and are passed as SCHOOL_ID and
// DIRECTOR_ID of entries. kCurrent and kEarlier also appear as the literals 2 and 1 inside several
// SQL strings further down, so a change of the demo data has to be made in both places.
constexpr int kEarlier = 1; // closed
constexpr int kHanul = 1;
constexpr int kJeil = 2;
const QString kHanulEmail = u"suwon.hanul@demo.kr"_s;
const QString kHanulPass = u"hanul2026"_s;
const QString kJeilEmail = u"yongin.jeil@demo.kr"_s;
const QString kJeilPass = u"jeil2026"_s;
// Entry keys (A_GUID) are 17-digit strings. malformedRefused shows that keys with a letter, with
// only 16 digits or made of blanks are refused, so any new key written here must keep that shape.
const QString kHanulTeam = u"20261204140000005"_s;        // team forms, current competition
const QString kHanulEarlierTeam = u"20250922151000006"_s; // team forms, closed competition
const QString kHanulSingle = u"20261202100000001"_s;      // individual sparring, paid, discounted
const QString kHanulSecond = u"20261202100500002"_s;      // the same athlete's forms entry, unpaid
const QString kHanulPark = u"20261203091000003"_s;        // an athlete entered once, unpaid
const QString kHanulPair = u"20261203092000004"_s;        // pair, fee per person, two members

// The sentences the server refuses with.
const QString kNotSignedIn = u"로그인한 도장만 사용할 수 있습니다. 다시 로그인하세요."_s;
const QString kOtherCenter = u"다른 도장의 참가신청은 저장할 수 없습니다."_s;
const QString kMemberEntryMissing = u"팀원을 넣을 참가신청을 찾을 수 없습니다."_s;
const QString kOtherPassword = u"다른 도장의 비밀번호는 바꿀 수 없습니다."_s;
const QString kBindFailed =
    u"도장 로그인 정보를 확인할 수 없습니다. 프로그램을 다시 시작하여 로그인하세요."_s;
const QString kLocked = u"로그인 시도가 너무 많습니다. 잠시 후 다시 시도하세요."_s;
const QString kClosed = u"참가신청을 받고 있지 않은 대회입니다."_s;
const QString kFee = u"참가비나 인원이 이 학년부의 참가비 규정과 맞지 않습니다. 다시 저장하세요."_s;
const QString kEnded =
    u"다른 곳에서 도장 비밀번호가 바뀌어 로그인이 끝났습니다. 프로그램을 다시 시작하여 로그인하세요."_s;
const QString kReadOnly = u"읽기 전용 트랜잭션에서는 로그인할 수 없습니다."_s;
const QString kKeyTaken = u"같은 키의 참가신청이 이미 있습니다. 다시 저장하세요."_s;
const QString kPaidFixed =
    u"납부가 확인된 참가신청은 도장에서 바꿀 수 없습니다. 바꾸려면 협회에 문의하세요."_s;
const QString kYear = u"학년은 0(없음)부터 14(일반)까지입니다."_s;

// These statements carry every value as a named parameter, in the form the program sends them, and
// they reach entries and members through the APPLIED_ATHLETE_TEAM view, not its base table. Their
// parameter names match the keys that member() fills.
const QString kInsertMember =
    u"INSERT INTO APPLIED_ATHLETE_TEAM (ATHLETE_GUID, A_NAME, A_JUMIN, A_YEAR, ATHLETE_ID, COMPET_ID) "
    "VALUES (:ATHLETE_GUID, :A_NAME, :A_JUMIN, :A_YEAR, :ATHLETE_ID, :COMPET_ID)"_s;
// The member to change or delete is picked by :Old_ID. When that id names a row the connection
// cannot see, the statement matches nothing instead of failing. othersRecordsOutOfReach relies on
// exactly this.
const QString kUpdateMember = u"UPDATE APPLIED_ATHLETE_TEAM SET A_NAME = :A_NAME, A_JUMIN = :A_JUMIN, "
                              "A_YEAR = :A_YEAR, ATHLETE_ID = :ATHLETE_ID WHERE ID = :Old_ID"_s;
const QString kDeleteMember = u"DELETE FROM APPLIED_ATHLETE_TEAM WHERE ID = :Old_ID"_s;
// The members of one entry, picked by its key and ordered by ATHLETE_ID. The tests compare only
// its row count.
const QString kMemberList =
    u"select * from applied_athlete_team where athlete_guid = :a_guid order by athlete_id"_s;
// Writes every editable column of one entry, matched by id, through the APPLIED_ATHLETE view.
// malformedRefused starts from a full set of values for the second entry and changes one of them.
// The probes pass an id no row has, to see whether a miss looks different from a hit.
const QString kUpdateAthlete =
    u"update applied_athlete set compet_id = :compet_id, category_id = :category_id, jongmok_id = "
    u":jongmok_id, "
    "a_name = :a_name, a_jumin = :a_jumin, a_weight = :a_weight, a_year = :a_year, att_price = :att_price, "
    "athlete_cnt = :athlete_cnt where (id = :id);"_s;

// An empty result means the call threw no DbError. answerOf and every QCOMPARE against QString()
// rely on that.
QString failureOf(const std::function<void()>& call)
{
    return messageOf<DbError>(call);
}

// What a call answered: its value, or the sentence of its error.
QString answerOf(const std::function<QString()>& call)
{
    // The value stays a default empty string when the call throws, so the error's sentence is
    // returned in its place. For example, a sign-in that returns 1 gives "1", and a throttled one
    // gives kLocked.
    QString answer;
    const QString error = failureOf([&] { answer = call(); });
    return error.isEmpty() ? answer : error;
}

// The throttle's key of a center's e-mail address.
QString centerKey(const QString& email)
{
    return u"c:"_s + email.trimmed().toLower();
}

// REGISTED_CENTER_INS's inputs: a new center of this e-mail address.
Params registration(const QString& email)
{
    // APPROVED is sent as 32767, but registrationGuarded finds 1 stored. This shows the server
    // sets that column itself, whatever the caller passes.
    return {{u"C_NAME"_s, u"홍길동"_s},          {u"CENTER_NAME"_s, u"새도장"_s}, {u"C_AREA"_s, u"경기도"_s},
            {u"MOBILE"_s, u"010-1"_s},           {u"TEL"_s, QString()},           {u"EMAIL"_s, email},
            {u"REG_DATE"_s, registrationDate()}, {u"APPROVED"_s, 32767},          {u"LOGIN_PASS"_s, u"pw"_s}};
}

// APPLIED_ATHLETE_INS's inputs: a valid individual sparring entry of `center`.
Params entry(const QString& guid, int center = kHanul)
{
    // Every value here passes the server's checks. It is unpaid because a new entry may only be
    // stored unpaid, it has a 30000 fee for one head, and SCHOOL_ID equals DIRECTOR_ID equals the
    // center. malformedRefused changes one key at a time with with(), so each row there has
    // exactly one fault.
    return {{u"JONGMOK_ID"_s, 11},
            {u"CATEGORY_ID"_s, 11},
            {u"A_NAME"_s, u"신입선수"_s},
            {u"A_WEIGHT"_s, 1},
            {u"REG_DATE"_s, u"2026-12-13"_s},
            {u"A_PAYED"_s, 0},
            {u"A_IDX"_s, 6},
            {u"SCHOOL_ID"_s, center},
            {u"COMPET_ID"_s, kCurrent},
            {u"DIRECTOR_ID"_s, center},
            {u"A_JUMIN"_s, u"1701013000000"_s},
            {u"A_YEAR"_s, 3},
            {u"ATT_PRICE"_s, 30000.0},
            {u"A_GUID"_s, guid},
            {u"ATHLETE_CNT"_s, 1}};
}

// A valid team member for the entry with key `guid`. Passing kEarlier as `compet` gives a member
// whose competition differs from its entry's. malformedRefused uses that to reach the "other
// competition" refusal.
Params member(const QString& guid, int compet = kCurrent)
{
    return {{u"ATHLETE_GUID"_s, guid}, {u"A_NAME"_s, u"새팀원"_s}, {u"A_JUMIN"_s, u"1601013000000"_s},
            {u"A_YEAR"_s, 0},          {u"ATHLETE_ID"_s, 9},       {u"COMPET_ID"_s, compet}};
}

// The private server's memory: current and peak resident size, in bytes.
qint64 serverMemory(qint64 pid, const char* field)
{
    // Linux status lines look like "VmHWM:\t  204800 kB". The field's name is cut off, the first
    // token is taken and kilobytes are turned into bytes, so 204800 gives 209715200. The result is
    // -1 when the file cannot be opened or the field is absent.
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

} // namespace

// init() hands each test slot, and each data row of it, a fresh copy of the demo database.
// cleanup() resets the fixture and the session, so nothing a test binds, limits or writes carries
// over to the next one.
class TestCenterBinding : public QObject
{
    Q_OBJECT

    // Who is signed in, as the sign-in window would leave it.
    CenterSession session;

    ServerFixture f;

    QString path() const { return f.path(); }

    // A new connection of the client's user over the server; with an e-mail address,
    // signed in (and so bound) by the sign-in check.
    Connection& client(const QString& email = QString(), const QString& password = QString())
    {
        // Signing in goes through REGISTED_CENTER_SEL_EMAIL, the check that also binds the
        // connection. An empty answer stops the whole run with qFatal rather than failing one
        // test, because every test that asks for a bound connection would be meaningless without
        // it.
        Connection& c = f.client();
        if (!email.isEmpty()) {
            const RowSet center = c.selectProcedure(u"REGISTED_CENTER_SEL_EMAIL"_s,
                                                    {{u"E_MAIL"_s, email}, {u"L_PASS"_s, password}});
            if (center.isEmpty())
                qFatal("could not sign in");
        }
        return c;
    }

    qint64 scalar(const QString& sql, const Params& params = {}) { return f.scalar(sql, params); }

    // Every stored entry, member and center password, as text.
    QStringList dump()
    {
        // The base tables (the *_data names) are read through SYSDBA's connection, so every
        // center's rows and every stored password are included whatever any client connection is
        // bound to. The order by id makes two dumps comparable line by line. sign_in_attempt is
        // left out on purpose, so that the throttle's own bookkeeping is not counted as a change.
        QStringList out;
        for (const QString& sql : {u"select * from applied_athlete_data order by id"_s,
                                   u"select * from applied_athlete_team_data order by id"_s,
                                   u"select id, email, login_pass from registed_center order by id"_s}) {
            const RowSet rows = f.admin().statement(sql);
            for (int r = 0; r < rows.rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < rows.columns().size(); ++c)
                    cells << rows.value(r, c).toString();
                out << cells.join(u'|');
            }
        }
        return out;
    }

    // Each test sets only the limits it relies on. The fixture applies them to the server's
    // throttle settings.
    void setLimits(const QList<std::pair<QString, int>>& limits) { f.setLimits(limits); }

    // The first column of SYSDBA's statement, row by row.
    QStringList texts(const QString& sql)
    {
        // Used where the exact rows of the throttle's tables are compared as text, in order.
        const RowSet rows = f.admin().statement(sql);
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, 0).toString();
        return out;
    }

    // `where` is pasted into the SQL text, not bound. The default counts every row. In the tests,
    // outcome 0 marks a failed check and outcome 1 a successful one.
    qint64 attempts(const QString& where = u"1 = 1"_s)
    {
        return scalar(u"select count(*) from sign_in_attempt where "_s + where);
    }

    // Throws nothing on a wrong password, because the procedure then answers with no row. An empty
    // result here means "checked, not refused". A throttled check gives kLocked.
    QString signInError(Connection& c, const QString& email, const QString& password)
    {
        return failureOf([&] {
            c.selectProcedure(u"REGISTED_CENTER_SEL_EMAIL"_s,
                              {{u"E_MAIL"_s, email}, {u"L_PASS"_s, password}});
        });
    }

    // A wrong password leaves the result empty, and the tests then expect integer() to give 0 (see
    // the typo in lockingOutCostsTheGuesser). A throttled or refused check throws DbError instead.
    qint64 signInId(Connection& c, const QString& email, const QString& password)
    {
        return c
            .selectProcedure(u"REGISTED_CENTER_SEL_EMAIL"_s, {{u"E_MAIL"_s, email}, {u"L_PASS"_s, password}})
            .integer(u"ID"_s);
    }

    // Runs `call` on `count` connections of the client's user at once, each opened,
    // used and closed on a thread of its own; `ready` runs once all are open, just
    // before they go. Each thread's answer: what `call` returned, or the error's sentence.
    QStringList atOnce(int count, const std::function<QString(Connection&, int)>& call,
                       const std::function<void()>& ready = {})
    {
        // `answers` has one slot per thread, and each thread writes only its own, so no lock
        // guards it. Every other local is captured by reference and stays alive until the joins
        // below.
        QStringList answers(count);
        // The same mutex guards both the opening and the closing of a connection, so only one
        // thread at a time does either. The calls themselves run without it, at the same moment.
        std::mutex connecting; // connections are made one at a time
        std::latch connected(count);
        std::latch go(1);
        std::vector<std::thread> threads;
        for (int t = 0; t < count; ++t) {
            // `t` is copied because the loop variable changes while threads are still starting.
            // Each thread names its connection "thread<t>" so that the names differ.
            threads.emplace_back([&, t] {
                std::unique_ptr<Connection> c;
                try {
                    const std::lock_guard lock(connecting);
                    c = std::make_unique<Connection>(u"thread%1"_s.arg(t));
                    c->open(f.server().asClient(path()));
                } catch (const DbError& e) {
                    // A connection that cannot open leaves its error's sentence as the answer. `c`
                    // then stays null and the call is skipped for that thread.
                    answers[t] = e.message();
                }
                // The countdown happens even after a failed open. Without it, connected.wait()
                // would wait forever for a thread that never connected.
                connected.count_down();
                // Every thread blocks here until the main thread has seen all of them connected
                // and has run `ready`. This is what makes the calls overlap.
                go.wait();
                if (c) {
                    try {
                        answers[t] = call(*c, t);
                    } catch (const DbError& e) {
                        answers[t] = e.message();
                    }
                }
                // The connection is closed under the lock and inside the thread that opened it,
                // before the join.
                const std::lock_guard lock(connecting);
                c.reset();
            });
        }
        // The order here is what burstOfSignIns needs: all connections are open, then `ready`
        // takes its measurement, and only then are the calls released.
        connected.wait();
        if (ready)
            ready();
        go.count_down();
        for (std::thread& t : threads)
            t.join();
        return answers;
    }

    // A script run by Firebird's own command-line tool as the client's user over the
    // server: what it printed.
    QString isql(const QString& script)
    {
        // Merging stderr into stdout puts the engine's error sentences and the query results in
        // one text, whose occurrences the tests count. "-ch UTF8" lets the Korean sentences come
        // back intact, and "-q" leaves out the tool's banner.
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(u"isql-fb"_s,
                   {u"-q"_s, u"-ch"_s, u"UTF8"_s, u"-user"_s, clientUser(), u"-password"_s,
                    f.server().clientPassword,
                    u"%1/%2:%3"_s.arg(f.server().host).arg(f.server().port).arg(f.server().alias(path()))});
        // The script goes in on stdin. Closing the write channel gives the tool end-of-input, so
        // it exits after the last statement instead of waiting for more.
        tool.write(script.toUtf8());
        tool.closeWriteChannel();
        // The three-minute limit keeps a hung tool from hanging the test. The returned marker then
        // fails the tests' counts, with the reason visible in the output.
        if (!tool.waitForFinished(180000))
            return u"(isql-fb did not finish)"_s;
        return QString::fromUtf8(tool.readAll());
    }

    // What this attachment has had the engine do so far: records read in order and
    // by index, inserted, updated, deleted, backed out, purged and expunged, pages
    // fetched and marked, and (last) the entries' and members' tables read in order.
    static QList<qint64> counters(Connection& c)
    {
        // Every figure belongs to the current attachment only. The last column adds up sequential
        // reads of the two base tables through MON$TABLE_STATS, and coalesce turns "no row" into
        // 0. Reads of a whole table of entries or members therefore show up there, and not only in
        // the attachment's total.
        const RowSet r = c.statement(
            u"select r.mon$record_seq_reads, r.mon$record_idx_reads, r.mon$record_inserts, "
            "r.mon$record_updates, r.mon$record_deletes, r.mon$record_backouts, r.mon$record_purges, "
            "r.mon$record_expunges, i.mon$page_fetches, i.mon$page_marks, "
            "(select coalesce(sum(s.mon$record_seq_reads), 0) from mon$table_stats t "
            "join mon$record_stats s on s.mon$stat_id = t.mon$record_stat_id where t.mon$stat_id = "
            "a.mon$stat_id "
            "and t.mon$table_name in ('APPLIED_ATHLETE_DATA', 'APPLIED_ATHLETE_TEAM_DATA')) "
            "from mon$attachments a "
            "join mon$record_stats r on r.mon$stat_id = a.mon$stat_id "
            "join mon$io_stats i on i.mon$stat_id = a.mon$stat_id "
            "where a.mon$attachment_id = current_connection"_s);
        // The columns are turned into numbers in their select order, so the caller can subtract
        // two results element by element.
        QList<qint64> out;
        for (int col = 0; col < r.columnCount(); ++col)
            out << RowSet::toInteger(r.value(0, col));
        return out;
    }

private slots:
    // Without the private server no test can run, so the whole suite stops here with the fixture's
    // reason.
    void initTestCase() { QVERIFY2(f.findServer(), qPrintable(f.server().problem)); }

    // Each data row also gets its own fresh copy, so one row's inserts or lock-outs never reach
    // another.
    void init() { QVERIFY(f.freshCopy()); }

    void cleanup()
    {
        // The session is cleared as well, because tests that fill it would otherwise hand their
        // center and competition to the next test.
        f.reset();
        session = CenterSession();
    }

    // Every way the client's calls reach the first center's records, tried from an
    // unbound connection and from one bound to the second center: each lists
    // nothing or is refused with its sentence, and nothing stored changes.
    void othersRecordsOutOfReach_data()
    {
        // "bound" chooses between an unbound connection and one signed in as the second center.
        // "refusal" is the sentence expected for that case.
        QTest::addColumn<bool>("bound");
        QTest::addColumn<QString>("attempt");
        QTest::addColumn<QString>("refusal"); // empty: no error, and nothing seen
        // Each tuple holds a name, the refusal when unbound and the refusal when bound to the
        // second center. An unbound writer is told to sign in, and a bound one is told the record
        // is another center's. Reads, updates and deletes instead find nothing and raise nothing.
        const QList<std::tuple<const char*, QString, QString>> attempts = {
            {"list", QString(), QString()},
            {"earlier athletes", QString(), QString()},
            {"insert", kNotSignedIn, kOtherCenter},
            // another center's key is no matter at all: no answer tells which keys exist
            {"insert with a taken key", kNotSignedIn, kOtherCenter},
            {"update", QString(), QString()},
            {"delete", QString(), QString()},
            {"member list", QString(), QString()},
            {"member insert", kNotSignedIn, kMemberEntryMissing},
            {"member insert by procedure", kNotSignedIn, kMemberEntryMissing},
            {"member update", QString(), QString()},
            {"member delete", QString(), QString()},
            {"member delete by A_GUID", QString(), QString()},
            {"discount count", QString(), QString()},
            {"discount update", QString(), QString()},
            {"recount update", QString(), QString()},
            {"password change", kNotSignedIn, kOtherPassword},
        };
        // Every attempt runs twice, once from each kind of connection. That makes two rows per
        // name.
        for (const auto& [name, unbound, other] : attempts) {
            QTest::addRow("unbound/%s", name) << false << QString::fromUtf8(name) << unbound;
            QTest::addRow("other center/%s", name) << true << QString::fromUtf8(name) << other;
        }
    }
    void othersRecordsOutOfReach()
    {
        QFETCH(bool, bound);
        QFETCH(QString, attempt);
        QFETCH(QString, refusal);
        // The ids are read as SYSDBA from the base table before any client connection exists.
        // QVERIFY below makes sure the demo rows are there, since otherwise the attempts would hit
        // nothing and pass for the wrong reason.
        const qint64 entryId =
            scalar(u"select id from applied_athlete_data where a_guid = :G"_s, {{u"G"_s, kHanulSingle}});
        const qint64 teamId =
            scalar(u"select id from applied_athlete_data where a_guid = :G"_s, {{u"G"_s, kHanulTeam}});
        const qint64 memberId =
            scalar(u"select min(id) from applied_athlete_team_data where athlete_guid = :G"_s,
                   {{u"G"_s, kHanulTeam}});
        QVERIFY(entryId > 0 && teamId > 0 && memberId > 0);
        Connection& c = bound ? client(kJeilEmail, kJeilPass) : client();
        // The dump is taken after binding, so the sign-in's own bookkeeping (which dump leaves out
        // anyway) cannot be mistaken for a change made by the attempt.
        const QStringList before = dump();

        // Each attempt returns how many of the first center's rows it saw or changed. Writes
        // return 0 and can only fail by throwing.
        const QMap<QString, std::function<qint64()>> attempts = {
            {u"list"_s,
             [&] {
                 return qint64(c.selectProcedure(u"APPLIED_ATHLETE_LIST"_s,
                                                 {{u"C_ID"_s, kCurrent}, {u"S_ID"_s, kHanul}})
                                   .rowCount());
             }},
            {u"earlier athletes"_s,
             [&] {
                 return qint64(
                     c.selectProcedure(u"APPLIED_ATHLETE_SEL_OLD"_s, {{u"S_ID"_s, kHanul}}).rowCount());
             }},
            {u"insert"_s,
             [&] {
                 c.executeProcedure(u"APPLIED_ATHLETE_INS"_s, entry(u"20261213120000001"_s));
                 return qint64(0);
             }},
            {u"insert with a taken key"_s,
             [&] {
                 // This uses the key of an entry that already exists (kHanulSingle). The data rows
                 // expect the same refusal as for a new key, so the answer does not reveal that
                 // the key is taken.
                 c.executeProcedure(u"APPLIED_ATHLETE_INS"_s, entry(kHanulSingle));
                 return qint64(0);
             }},
            {u"update"_s,
             [&] {
                 // A full update of the first center's paid entry by its real id. From the wrong
                 // connection it must match no row and raise nothing, and the dump shows it
                 // changed nothing.
                 c.statement(kUpdateAthlete, {{u"compet_id"_s, kCurrent},
                                              {u"category_id"_s, 11},
                                              {u"jongmok_id"_s, 11},
                                              {u"a_name"_s, u"바뀐이름"_s},
                                              {u"a_jumin"_s, u"0000000000000"_s},
                                              {u"a_weight"_s, 1},
                                              {u"a_year"_s, 1},
                                              {u"att_price"_s, 0},
                                              {u"athlete_cnt"_s, 1},
                                              {u"id"_s, entryId}});
                 return qint64(0);
             }},
            {u"delete"_s,
             [&] {
                 c.executeProcedure(u"APPLIED_ATHLETE_DEL"_s, {{u"ID"_s, entryId}});
                 return qint64(0);
             }},
            {u"member list"_s,
             [&] {
                 return qint64(c.statement(kMemberList, {{u"a_guid"_s, kHanulTeam}}).rowCount());
             }},
            {u"member insert"_s,
             [&] {
                 c.statement(kInsertMember, member(kHanulTeam));
                 return qint64(0);
             }},
            {u"member insert by procedure"_s,
             [&] {
                 c.executeProcedure(u"APPLIED_ATHLETE_TEAM_INS"_s, member(kHanulTeam));
                 return qint64(0);
             }},
            {u"member update"_s,
             [&] {
                 c.statement(kUpdateMember, {{u"A_NAME"_s, u"바뀐이름"_s},
                                             {u"A_JUMIN"_s, QString()},
                                             {u"A_YEAR"_s, 0},
                                             {u"ATHLETE_ID"_s, 7},
                                             {u"Old_ID"_s, memberId}});
                 return qint64(0);
             }},
            {u"member delete"_s,
             [&] {
                 c.statement(kDeleteMember, {{u"Old_ID"_s, memberId}});
                 return qint64(0);
             }},
            {u"member delete by A_GUID"_s,
             [&] {
                 c.executeProcedure(u"APPLIED_ATHLETE_TEAM_DEL"_s, {{u"A_GUID"_s, kHanulTeam}});
                 return qint64(0);
             }},
            {u"discount count"_s,
             [&] {
                 // A count of the first center's athlete by name and resident number, as the
                 // discount rule asks. It must come back 0 from either connection.
                 return c
                     .statement(
                         u"select count(id) as ath_count from applied_athlete where compet_id = :compet_id "
                         "and director_id = :director_id and a_name = :ath_name and a_jumin = :ath_jumin"_s,
                         {{u"compet_id"_s, kCurrent},
                          {u"director_id"_s, kHanul},
                          {u"ath_name"_s, u"김도윤"_s},
                          {u"ath_jumin"_s, u"1503123012345"_s}})
                     .integer(u"ATH_COUNT"_s);
             }},
            {u"discount update"_s,
             [&] {
                 // There is no director or school in the WHERE, so only the server's own
                 // restriction of the view keeps this away from the first center's entries.
                 c.statement(u"update applied_athlete set att_price = :new_price where compet_id = :c_id "
                             "and a_name = :a_name and a_jumin = :a_jumin"_s,
                             {{u"new_price"_s, 1.0},
                              {u"c_id"_s, kCurrent},
                              {u"a_name"_s, u"김도윤"_s},
                              {u"a_jumin"_s, u"1503123012345"_s}});
                 return qint64(0);
             }},
            {u"recount update"_s,
             [&] {
                 c.statement(
                     u"update applied_athlete set att_price = :att_price, athlete_cnt = :athlete_cnt where (id = :id);"_s,
                     {{u"att_price"_s, 1.0}, {u"athlete_cnt"_s, 9}, {u"id"_s, teamId}});
                 return qint64(0);
             }},
            {u"password change"_s,
             [&] {
                 // Aims at the first center's password by its id. After every attempt, the last
                 // check below signs that center in with its own password.
                 c.executeProcedure(u"REGISTED_CENTER_UPD_PASS"_s,
                                    {{u"ID"_s, kHanul}, {u"LOGIN_PASS"_s, u"stolen"_s}});
                 return qint64(0);
             }},
        };
        // Guards against a data row whose name has no entry in the map. For a missing key, the
        // const operator[] would return an empty std::function, and calling that throws
        // std::bad_function_call instead of DbError.
        QVERIFY(attempts.contains(attempt));
        qint64 seen = -1;
        const QString error = failureOf([&] { seen = attempts[attempt](); });
        QCOMPARE(error, refusal);
        // A refused write is judged by its sentence. An answered read or write must also have
        // touched no row.
        if (refusal.isEmpty())
            QCOMPARE(seen, 0);
        QCOMPARE(dump(), before);
        // The first center still signs in with its own password.
        QVERIFY(!client()
                     .selectProcedure(u"REGISTED_CENTER_SEL_EMAIL"_s,
                                      {{u"E_MAIL"_s, kHanulEmail}, {u"L_PASS"_s, kHanulPass}})
                     .isEmpty());
    }

    // Nothing about another center's records can be learned, bound or not, by
    // asking about them: each probe asks once about the first center's records and
    // once about records no center has, and both get the same answer with the same
    // work of the engine for this attachment (records read by index or in order,
    // inserted, updated, deleted, pages fetched and marked: MON$RECORD_STATS and
    // MON$IO_STATS, read after every probe).
    void nothingLearnedOfOthers_data()
    {
        // Each probe runs from both kinds of connection, like othersRecordsOutOfReach.
        QTest::addColumn<bool>("bound");
        QTest::addColumn<QString>("probe");
        for (const char* probe :
             {"key taken", "keys scanned in one block", "count by name and number",
              "count of a center's entries", "discount count", "discount update", "entry edit by ID",
              "recount by ID", "withdrawal by ID", "member list by key", "members of a competition",
              "member insert by key", "member insert by procedure", "member update by ID",
              "member delete by ID", "members deleted by key", "list of a center",
              "earlier athletes of a center"}) {
            QTest::addRow("unbound/%s", probe) << false << QString::fromUtf8(probe);
            QTest::addRow("other center/%s", probe) << true << QString::fromUtf8(probe);
        }
    }
    void nothingLearnedOfOthers()
    {
        QFETCH(bool, bound);
        QFETCH(QString, probe);
        const qint64 entryId =
            scalar(u"select id from applied_athlete_data where a_guid = :G"_s, {{u"G"_s, kHanulSingle}});
        const qint64 teamId =
            scalar(u"select id from applied_athlete_data where a_guid = :G"_s, {{u"G"_s, kHanulTeam}});
        const qint64 memberId =
            scalar(u"select min(id) from applied_athlete_team_data where athlete_guid = :G"_s,
                   {{u"G"_s, kHanulTeam}});
        QVERIFY(entryId > 0 && teamId > 0 && memberId > 0);
        Connection& c = bound ? client(kJeilEmail, kJeilPass) : client();
        // These are the id and key of the non-matching run. The comparison is only meaningful as
        // long as no row has them.
        constexpr qint64 kNoId = 999999;
        const QString noKey = u"19990101000000000"_s;

        // Each probe's answer: what it read, or the sentence it was refused with.
        const auto rows = [](const RowSet& r) { return QString::number(r.rowCount()); };
        const auto count = [](const RowSet& r) { return QString::number(RowSet::toInteger(r.value(0, 0))); };
        const QMap<QString, std::function<QString(bool)>> probes = {
            {u"key taken"_s,
             [&](bool m) {
                 // A_YEAR 99 is refused anyway (see "school year 99"), so neither run can store a
                 // row. The answers can differ only if the taken-key check speaks first for the
                 // first center's key. The entry is the second center's own, so for the bound
                 // connection that is its own center's entry.
                 c.executeProcedure(
                     u"APPLIED_ATHLETE_INS"_s,
                     with(entry(m ? kHanulSingle : u"20261213120000009"_s, kJeil), u"A_YEAR"_s, 99));
                 return QString();
             }},
            {u"keys scanned in one block"_s,
             [&](bool m) {
                 // Tries 1000 consecutive keys in one round trip and counts how many report
                 // e_entry_key_taken. Other errors are swallowed by "when any". The matching run's
                 // range starts one below kHanulSingle, so it covers that key. Both runs must
                 // count the same.
                 return count(c.statement(
                     u"execute block returns (taken integer) as declare i integer = 0; begin taken = 0; "
                     "while (i < 1000) do begin begin execute procedure applied_athlete_ins(11, 11, '가', 1, "
                     "'2026-12-13', 0, 1, 2, 2, 2, '1701013000000', 99, 30000, %1 + i, 1); "
                     "when exception e_entry_key_taken do taken = taken + 1; when any do i = i; end "
                     "i = i + 1; end suspend; end"_s.arg(m ? u"20261202100000000"_s
                                                           : u"20191202100000000"_s)));
             }},
            {u"count by name and number"_s,
             [&](bool m) {
                 // "1" matches the first center's athlete's resident number and "9" matches
                 // nothing. The count has to be the same either way.
                 return count(c.statement(u"select count(*) from applied_athlete where compet_id = 2 "
                                          "and a_name = :N and a_jumin starting with :P"_s,
                                          {{u"N"_s, u"김도윤"_s}, {u"P"_s, m ? u"1"_s : u"9"_s}}));
             }},
            {u"count of a center's entries"_s,
             [&](bool m) {
                 // Asks for all entries of the first center by SCHOOL_ID, and for school 3 in the
                 // non-matching run.
                 return count(c.statement(u"select count(*) from applied_athlete where school_id = :S"_s,
                                          {{u"S"_s, m ? kHanul : 3}}));
             }},
            {u"discount count"_s,
             [&](bool m) {
                 return count(c.statement(
                     u"select count(id) as ath_count from applied_athlete where compet_id = :compet_id "
                     "and director_id = :director_id and a_name = :ath_name and a_jumin = :ath_jumin"_s,
                     {{u"compet_id"_s, kCurrent},
                      {u"director_id"_s, kHanul},
                      {u"ath_name"_s, m ? u"김도윤"_s : u"없는선수"_s},
                      {u"ath_jumin"_s, u"1503123012345"_s}}));
             }},
            {u"discount update"_s,
             [&](bool m) {
                 // "att_price = att_price" changes no value but still updates any row it matches.
                 // The record counters would then show an update in only one of the two runs.
                 c.statement(u"update applied_athlete set att_price = att_price where compet_id = :c_id "
                             "and a_name = :a_name and a_jumin = :a_jumin"_s,
                             {{u"c_id"_s, kCurrent},
                              {u"a_name"_s, m ? u"김도윤"_s : u"없는선수"_s},
                              {u"a_jumin"_s, u"1503123012345"_s}});
                 return QString();
             }},
            {u"entry edit by ID"_s,
             [&](bool m) {
                 c.statement(kUpdateAthlete, {{u"compet_id"_s, kCurrent},
                                              {u"category_id"_s, 11},
                                              {u"jongmok_id"_s, 11},
                                              {u"a_name"_s, u"바뀐이름"_s},
                                              {u"a_jumin"_s, u"1503123012345"_s},
                                              {u"a_weight"_s, 2},
                                              {u"a_year"_s, 4},
                                              {u"att_price"_s, 30000},
                                              {u"athlete_cnt"_s, 1},
                                              {u"id"_s, m ? entryId : kNoId}});
                 return QString();
             }},
            {u"recount by ID"_s,
             [&](bool m) {
                 c.statement(
                     u"update applied_athlete set att_price = :att_price, athlete_cnt = :athlete_cnt where (id = :id);"_s,
                     {{u"att_price"_s, 50000}, {u"athlete_cnt"_s, 3}, {u"id"_s, m ? teamId : kNoId}});
                 return QString();
             }},
            {u"withdrawal by ID"_s,
             [&](bool m) {
                 c.executeProcedure(u"APPLIED_ATHLETE_DEL"_s, {{u"ID"_s, m ? entryId : kNoId}});
                 return QString();
             }},
            {u"member list by key"_s,
             [&](bool m) {
                 return rows(c.statement(kMemberList, {{u"a_guid"_s, m ? kHanulTeam : noKey}}));
             }},
            {u"members of a competition"_s,
             [&](bool m) {
                 return count(c.statement(u"select count(*) from applied_athlete_team where compet_id = :C"_s,
                                          {{u"C"_s, m ? kCurrent : 99}}));
             }},
            {u"member insert by key"_s,
             [&](bool m) {
                 c.statement(kInsertMember, member(m ? kHanulTeam : noKey));
                 return QString();
             }},
            {u"member insert by procedure"_s,
             [&](bool m) {
                 c.executeProcedure(u"APPLIED_ATHLETE_TEAM_INS"_s, member(m ? kHanulTeam : noKey));
                 return QString();
             }},
            {u"member update by ID"_s,
             [&](bool m) {
                 c.statement(kUpdateMember, {{u"A_NAME"_s, u"바뀐이름"_s},
                                             {u"A_JUMIN"_s, QString()},
                                             {u"A_YEAR"_s, 0},
                                             {u"ATHLETE_ID"_s, 7},
                                             {u"Old_ID"_s, m ? memberId : kNoId}});
                 return QString();
             }},
            {u"member delete by ID"_s,
             [&](bool m) {
                 c.statement(kDeleteMember, {{u"Old_ID"_s, m ? memberId : kNoId}});
                 return QString();
             }},
            {u"members deleted by key"_s,
             [&](bool m) {
                 c.executeProcedure(u"APPLIED_ATHLETE_TEAM_DEL"_s, {{u"A_GUID"_s, m ? kHanulTeam : noKey}});
                 return QString();
             }},
            {u"list of a center"_s,
             [&](bool m) {
                 return rows(c.selectProcedure(u"APPLIED_ATHLETE_LIST"_s,
                                               {{u"C_ID"_s, kCurrent}, {u"S_ID"_s, m ? kHanul : 3}}));
             }},
            {u"earlier athletes of a center"_s,
             [&](bool m) {
                 return rows(c.selectProcedure(u"APPLIED_ATHLETE_SEL_OLD"_s, {{u"S_ID"_s, m ? kHanul : 3}}));
             }},
        };
        QVERIFY(probes.contains(probe));
        // Like answerOf, with the probe's choice of matching or non-matching record passed
        // through.
        const auto ask = [&](bool matching) {
            QString answer;
            const QString error = failureOf([&] { answer = probes[probe](matching); });
            return error.isEmpty() ? answer : error;
        };
        const QStringList before = dump();
        // Each once first, so that both measured runs find their statements prepared.
        ask(false);
        ask(true);
        QStringList answers, work;
        // Non-matching first, then matching. Each run's answer is taken with the counters read
        // right before and after, and the differences are kept as one space-separated line per
        // run.
        for (const bool matching : {false, true}) {
            const QList<qint64> start = counters(c);
            answers << ask(matching);
            const QList<qint64> end = counters(c);
            QStringList done;
            for (qsizetype i = 0; i < start.size(); ++i)
                done << QString::number(end.at(i) - start.at(i));
            work << done.join(u' ');
        }
        QCOMPARE(answers.at(1), answers.at(0));
        QCOMPARE(work.at(1), work.at(0));
        // Neither run read a whole table of entries or members (every center's rows).
        QVERIFY2(work.at(0).endsWith(u" 0"_s), qPrintable(work.at(0)));
        QCOMPARE(dump(), before);
    }

    // What the client's user may read at all: the two views, and the catalogue and
    // competitions every center sees, none of which holds anything of a center.
    void readableTablesHoldNothingOfACenter()
    {
        // Only SELECT grants ('S') held by the client's user, kept to tables and views by the join
        // with RDB$RELATIONS. DISTINCT folds repeated grants. The user name is upper-cased because
        // that is how the catalogue stores it.
        const RowSet readable =
            f.admin().statement(u"select distinct trim(p.rdb$relation_name) as r from rdb$user_privileges p "
                                "join rdb$relations t on t.rdb$relation_name = p.rdb$relation_name "
                                "where p.rdb$user = :U and p.rdb$privilege = 'S' order by 1"_s,
                                {{u"U"_s, clientUser().toUpper()}});
        QStringList names;
        for (int r = 0; r < readable.rowCount(); ++r)
            names << readable.text(r, u"R"_s);
        // Exactly these five. Any new readable table or view makes this fail until it is looked at
        // here.
        QCOMPARE(names, (QStringList{u"APPLIED_ATHLETE"_s, u"APPLIED_ATHLETE_TEAM"_s, u"APPLIED_JONGMOK"_s,
                                     u"APPLIED_KIND"_s, u"COMPETITIONS"_s}));
        // Their columns: no center, director, athlete, entry or count of entries.
        const RowSet columns = f.admin().statement(
            u"select trim(rdb$relation_name) || '.' || trim(rdb$field_name) as c from rdb$relation_fields "
            "where rdb$relation_name in ('APPLIED_JONGMOK', 'APPLIED_KIND', 'COMPETITIONS') "
            "and (rdb$field_name containing 'SCHOOL_ID' or rdb$field_name containing 'CENTER' "
            "or rdb$field_name containing 'DIRECTOR' or rdb$field_name containing 'ATHLETE' "
            "or rdb$field_name containing 'GUID' or rdb$field_name containing 'PAYED')"_s);
        QCOMPARE(columns.rowCount(), 0);
    }

    // The program's statements carry values only as parameters: another center's
    // connection, which sees the statements of every attachment of the client's user
    // (MON$STATEMENTS), never finds the password, a name or a resident number in
    // their text while the program's own code signs in as the sign-in window does
    // and enters an athlete and a team member as the entry window does.
    void programSendsNoValuesInText()
    {
        // Bound to the second center, this connection lists the statements of the client user's
        // other attachments, those of the first center's program included.
        Connection& watcher = client(kJeilEmail, kJeilPass);
        QStringList texts;
        // Texts are gathered at several moments: after the sign-in, after the entry is added, and
        // after the member is saved and the team recounted. Statements prepared at each stage are
        // caught.
        const auto look = [&] {
            const RowSet rows = watcher.statement(
                u"select mon$sql_text as t from mon$statements where mon$attachment_id <> current_connection"_s);
            for (int r = 0; r < rows.rowCount(); ++r)
                texts << QString::fromUtf8(rows.bytes(r, u"T"_s));
        };
        // What the program's settings file would hold: the server, and the client user's name and
        // password.
        Settings settings;
        settings.address = f.server().host;
        settings.port = f.server().port;
        settings.user = clientUser();
        settings.password = f.server().clientPassword;
        session.serverAddress = f.server().host;
        session.databasePath = f.server().alias(path());
        session.loginEmail = kHanulEmail;
        session.loginPassword = kHanulPass;
        // An unbound connection on which the program's sign-in runs. It is then shared with the
        // data module, as the sign-in window leaves it.
        Connection& signIn = client();
        CompetitionData dm(session);
        const QString error = failureOf([&] {
            const std::optional<SignedInCenter> center =
                CenterAccount(signIn).signIn(kHanulEmail, kHanulPass);
            QVERIFY(center);
            look();
            // The center's id comes from the sign-in, not from kHanul, so the session is what the
            // program itself would hold.
            session.centerId = session.directorId = center->id;
            session.activeCompetitionId = kCurrent;
            // The connection is shared before dm.open is called, which is the order this test
            // follows.
            dm.shareSignedInConnection(signIn);
            dm.open(settings);
            EntryActions actions(dm);
            NewEntry e = actions.newEntry(11, 11, 1, 6);
            e.A_NAME = u"비밀선수"_s;
            e.A_JUMIN = u"1701013999999"_s;
            e.A_YEAR = 3;
            actions.AddEntry(e);
            look();
            actions.SaveMember({kHanulTeam, u"비밀팀원"_s, u"1601013888888"_s, 3, 4, kCurrent}, std::nullopt);
            actions.RecountTeam({int(scalar(u"select id from applied_athlete_data where a_guid = :G"_s,
                                            {{u"G"_s, kHanulTeam}})),
                                 15, 51, kHanulTeam},
                                4);
            look();
        });
        QCOMPARE(error, QString());
        // Makes sure the watcher saw the program's statements at all. Otherwise the absence checks
        // below would pass with nothing looked at.
        QVERIFY2(texts.join(u'\n').contains(u"APPLIED_ATHLETE_INS"_s, Qt::CaseInsensitive),
                 "nothing was seen");
        // The password, the two names and the two resident numbers used above are searched for in
        // every gathered text.
        for (const QString& secret :
             {kHanulPass, u"비밀선수"_s, u"1701013999999"_s, u"비밀팀원"_s, u"1601013888888"_s}) {
            for (const QString& text : std::as_const(texts))
                QVERIFY2(!text.contains(secret), qPrintable(text));
        }
    }

    // A withdrawal that ends an athlete's discount leaves the fee of the paid sibling
    // as it was paid and records the discount it no longer has as owed, with or
    // without the program's discount rule after it.
    void discountEndedOnPaidEntry_data()
    {
        QTest::addColumn<bool>("rule");
        QTest::newRow("withdrawal and the program's rule") << true;
        QTest::newRow("withdrawal alone") << false;
    }
    void discountEndedOnPaidEntry()
    {
        // With `rule`, the program's discount rule runs after the withdrawal, as the entry window
        // would run it.
        QFETCH(bool, rule);
        Connection& c = client(kHanulEmail, kHanulPass);
        // Withdraws the athlete's second entry (unpaid), which leaves the paid first entry as that
        // athlete's only one and so ends its discount.
        c.executeProcedure(u"APPLIED_ATHLETE_DEL"_s,
                           {{u"ID"_s, scalar(u"select id from applied_athlete_data where a_guid = :G"_s,
                                             {{u"G"_s, kHanulSecond}})}});
        if (rule) {
            session.centerId = session.directorId = kHanul;
            session.activeCompetitionId = kCurrent;
            EntryFees(c, session).CalculateDiscountPrice(u"김도윤"_s, u"1503123012345"_s, 0);
        }
        RowSet paid;
        // Also proves that SYSDBA can read EXTRA_DUE from the base table.
        QCOMPARE(
            failureOf([&] {
                paid = f.admin().statement(
                    u"select a_payed, att_price, extra_due from applied_athlete_data where a_guid = :G"_s,
                    {{u"G"_s, kHanulSingle}});
            }),
            QString());
        // The paid entry keeps the 20000 it was paid at. The 10000 it no longer earns as a
        // discount goes to EXTRA_DUE, and 20000 + 10000 is the 30000 that entry() charges for the
        // same event.
        QCOMPARE(paid.integer(u"A_PAYED"_s), 1);
        QCOMPARE(paid.number(u"ATT_PRICE"_s), 20000.0);
        QCOMPARE(paid.number(u"EXTRA_DUE"_s), 10000.0);
    }

    // The bound center's own records, through the competition data and the fee rules
    // the windows use, over the network.
    void ownRecordsWork()
    {
        // Settings and session as the program holds them after sign-in. dm.open takes both.
        Settings settings;
        settings.address = f.server().host;
        settings.port = f.server().port;
        settings.user = clientUser();
        settings.password = f.server().clientPassword;
        session.serverAddress = f.server().host;
        session.databasePath = f.server().alias(path());
        session.centerId = session.directorId = kHanul;
        session.activeCompetitionId = kCurrent;
        session.loginEmail = kHanulEmail;
        session.loginPassword = kHanulPass;
        CompetitionData dm(session);
        QVERIFY_THROWS_NO_EXCEPTION(dm.open(settings));
        QVERIFY(!dm.sexLookup().isEmpty());
        // Five entries of the first center in the current competition: the ones with the keys
        // kHanulTeam, kHanulSingle, kHanulSecond, kHanulPark and kHanulPair.
        QCOMPARE(dm.entriesOfCenter(kCurrent, kHanul).rowCount(), 5);
        QCOMPARE(dm.earlierAthletes(kHanul).rowCount(), 4);

        // A third entry for the athlete who already has kHanulSingle and kHanulSecond, entered at
        // the full 30000.
        NewEntry e;
        e.JONGMOK_ID = 11;
        e.CATEGORY_ID = 11;
        e.A_WEIGHT = 2;
        e.A_NAME = u"김도윤"_s;
        e.A_JUMIN = u"1503123012345"_s;
        e.REG_DATE = u"2026-12-13"_s;
        e.A_IDX = 6;
        e.SCHOOL_ID = e.DIRECTOR_ID = kHanul;
        e.COMPET_ID = kCurrent;
        e.ATT_PRICE = 30000;
        e.A_GUID = u"20261213130000001"_s;
        dm.addEntry(e);
        EntryFees fees(dm.connection(), session);
        // The discount rule brings the new entry down to 20000, as the check on row 5 below shows.
        // Row 5 is the sixth row of the listing, which is where the test expects the new entry.
        fees.CalculateDiscountPrice(e.A_NAME, e.A_JUMIN, e.ATT_PRICE);
        RowSet list = dm.entriesOfCenter(kCurrent, kHanul);
        QCOMPARE(list.rowCount(), 6);
        const qint64 newId = list.integer(5, u"ID"_s);
        QCOMPARE(list.text(5, u"A_GUID"_s), e.A_GUID);
        QCOMPARE(list.number(5, u"ATT_PRICE"_s), 20000.0);

        e.A_NAME = u"김도윤2"_s;
        e.CATEGORY_ID = 12;
        e.A_WEIGHT = 5;
        // A change of event category and weight class through the data module, checked in the base
        // table as SYSDBA.
        dm.updateEntry(int(newId), e);
        QCOMPARE(scalar(u"select category_id from applied_athlete_data where id = :I"_s, {{u"I"_s, newId}}),
                 12);

        // Members of the team entry: listed, added, changed, recounted, deleted.
        Connection& c = dm.connection();
        // The team starts with three members. One is added by the statement and one by the
        // procedure with a different ATHLETE_ID, which makes five.
        QCOMPARE(dm.membersOfEntry(kHanulTeam).rowCount(), 3);
        c.statement(kInsertMember, member(kHanulTeam));
        c.executeProcedure(u"APPLIED_ATHLETE_TEAM_INS"_s, with(member(kHanulTeam), u"ATHLETE_ID"_s, 10));
        RowSet members = dm.membersOfEntry(kHanulTeam);
        QCOMPARE(members.rowCount(), 5);
        // The member at index 3 of this listing is renamed and the one at index 4 deleted. That
        // leaves four members, the count RecountTeamEntry is given next.
        c.statement(kUpdateMember, {{u"A_NAME"_s, u"고친팀원"_s},
                                    {u"A_JUMIN"_s, QString()},
                                    {u"A_YEAR"_s, 2},
                                    {u"ATHLETE_ID"_s, 4},
                                    {u"Old_ID"_s, members.integer(3, u"ID"_s)}});
        c.statement(kDeleteMember, {{u"Old_ID"_s, members.integer(4, u"ID"_s)}});
        const qint64 teamId =
            scalar(u"select id from applied_athlete_data where a_guid = :G"_s, {{u"G"_s, kHanulTeam}});
        // Recounts the team to four members. The head count stored in the base table must follow.
        fees.RecountTeamEntry(int(teamId), 15, 51, 4);
        QCOMPARE(scalar(u"select athlete_cnt from applied_athlete_data where id = :I"_s, {{u"I"_s, teamId}}),
                 4);
        QCOMPARE(dm.membersOfEntry(kHanulTeam).text(3, u"A_NAME"_s), u"고친팀원"_s);

        // Withdrawal: members first, then the entry.
        dm.deleteMembers(kHanulTeam);
        dm.deleteEntry(int(teamId));
        dm.deleteEntry(int(newId));
        QCOMPARE(dm.entriesOfCenter(kCurrent, kHanul).rowCount(), 4);
        QCOMPARE(scalar(u"select count(*) from applied_athlete_team_data where athlete_guid = :G"_s,
                        {{u"G"_s, kHanulTeam}}),
                 0);

        // Its own password, which then signs it in.
        c.executeProcedure(u"REGISTED_CENTER_UPD_PASS"_s,
                           {{u"ID"_s, kHanul}, {u"LOGIN_PASS"_s, u"새비밀번호"_s}});
        QVERIFY(!client()
                     .selectProcedure(u"REGISTED_CENTER_SEL_EMAIL"_s,
                                      {{u"E_MAIL"_s, kHanulEmail}, {u"L_PASS"_s, u"새비밀번호"_s}})
                     .isEmpty());
        // An empty password is refused, and the stored one stays.
        const QStringList before = dump();
        QCOMPARE(failureOf([&] {
                     c.executeProcedure(u"REGISTED_CENTER_UPD_PASS"_s,
                                        {{u"ID"_s, kHanul}, {u"LOGIN_PASS"_s, QString()}});
                 }),
                 u"빈 비밀번호로는 바꿀 수 없습니다."_s);
        QCOMPARE(failureOf([&] {
                     c.executeProcedure(u"REGISTED_CENTER_UPD_PASS"_s,
                                        {{u"ID"_s, kHanul}, {u"LOGIN_PASS"_s, QVariant()}});
                 }),
                 u"빈 비밀번호로는 바꿀 수 없습니다."_s);
        QCOMPARE(dump(), before);
    }

    // Binding needs the right password on that connection; a failed check leaves
    // (or makes) the connection unbound.
    void bindingFails_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("changedElsewhere");
        QTest::newRow("wrong password") << kHanulEmail << u"hanul2027"_s << false;
        QTest::newRow("another center's password") << kHanulEmail << kJeilPass << false;
        QTest::newRow("empty password") << kHanulEmail << QString() << false;
        QTest::newRow("unknown address") << u"nobody@demo.kr"_s << kHanulPass << false;
        QTest::newRow("password changed elsewhere") << kHanulEmail << kHanulPass << true;
    }
    void bindingFails()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(bool, changedElsewhere);
        // The password is changed by another bound connection of the same center, so kHanulPass no
        // longer matches when the check below runs.
        if (changedElsewhere) {
            Connection& other = client(kHanulEmail, kHanulPass);
            other.executeProcedure(u"REGISTED_CENTER_UPD_PASS"_s,
                                   {{u"ID"_s, kHanul}, {u"LOGIN_PASS"_s, u"바뀐비번"_s}});
        }
        // Adds the rows of the list procedure to the row count of the view. 0 means nothing of any
        // center is visible.
        const auto seen = [](Connection& c) {
            return c.selectProcedure(u"APPLIED_ATHLETE_LIST"_s, {{u"C_ID"_s, kCurrent}, {u"S_ID"_s, kHanul}})
                       .rowCount() +
                   c.statement(u"select count(*) as n from applied_athlete"_s).integer(u"N"_s);
        };
        // A fresh connection stays unbound.
        Connection& fresh = client();
        QCOMPARE(
            failureOf([&] {
                // CENTER_BIND raises kBindFailed on a failed check, while
                // REGISTED_CENTER_SEL_EMAIL (used below) answers with no row. Both paths are
                // covered.
                fresh.executeProcedure(u"CENTER_BIND"_s, {{u"E_MAIL"_s, email}, {u"L_PASS"_s, password}});
            }),
            kBindFailed);
        QCOMPARE(seen(fresh), 0);
        // A connection bound to the second center is unbound by a failed check.
        Connection& jeil = client(kJeilEmail, kJeilPass);
        // The second center's connection sees rows first. This proves it was bound, so the 0 after
        // the failed check shows that the check undid the binding.
        QVERIFY(seen(jeil) > 0);
        QVERIFY(jeil.selectProcedure(u"REGISTED_CENTER_SEL_EMAIL"_s,
                                     {{u"E_MAIL"_s, email}, {u"L_PASS"_s, password}})
                    .isEmpty());
        QCOMPARE(jeil.statement(u"select count(*) as n from applied_athlete"_s).integer(u"N"_s), 0);
        QCOMPARE(failureOf([&] {
                     // After the failed check the connection counts as not signed in, not as
                     // another center's, so even an entry of its own former center is refused with
                     // kNotSignedIn.
                     jeil.executeProcedure(u"APPLIED_ATHLETE_INS"_s, entry(u"20261213140000001"_s, kJeil));
                 }),
                 kNotSignedIn);
    }

    // Two centers at once, each on its own connection, each sees only its own.
    void twoCentersAtOnce()
    {
        // As SYSDBA, gives the second center a team entry with one member, so that both centers
        // have members to see in the loop below.
        f.admin().statement(
            u"insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, "
            "school_id, director_id, att_price, a_guid, athlete_cnt) values (2, 15, 51, 0, '제일팀', '', 2, "
            "2, "
            "50000, '20261210100000001', 1)"_s);
        f.admin().statement(kInsertMember, member(u"20261210100000001"_s));
        Connection& hanul = client(kHanulEmail, kHanulPass);
        Connection& jeil = client(kJeilEmail, kJeilPass);
        // Each center inserts an entry of its own while the other is bound at the same time.
        jeil.executeProcedure(u"APPLIED_ATHLETE_INS"_s, entry(u"20261213150000001"_s, kJeil));
        hanul.executeProcedure(u"APPLIED_ATHLETE_INS"_s, entry(u"20261213150000002"_s, kHanul));
        // For each center: the view's rows equal that center's rows in the base table, every
        // visible row carries that center's id, and the list procedure gives exactly its
        // current-competition rows. Every visible member also joins to a visible entry.
        for (const auto& [c, center] : {std::pair<Connection*, int>{&hanul, kHanul}, {&jeil, kJeil}}) {
            const RowSet all = c->statement(u"select school_id, director_id, a_guid from applied_athlete"_s);
            QCOMPARE(qint64(all.rowCount()),
                     scalar(u"select count(*) from applied_athlete_data where school_id = :S"_s,
                            {{u"S"_s, center}}));
            for (int r = 0; r < all.rowCount(); ++r)
                QCOMPARE(all.integer(r, u"SCHOOL_ID"_s), center);
            const RowSet list =
                c->selectProcedure(u"APPLIED_ATHLETE_LIST"_s, {{u"C_ID"_s, kCurrent}, {u"S_ID"_s, center}});
            QCOMPARE(qint64(list.rowCount()),
                     scalar(u"select count(*) from applied_athlete_data where school_id = :S "
                            "and compet_id = 2"_s,
                            {{u"S"_s, center}}));
            const RowSet members = c->statement(u"select a.school_id from applied_athlete_team t "
                                                "join applied_athlete a on a.a_guid = t.athlete_guid"_s);
            QVERIFY(members.rowCount() > 0);
            QCOMPARE(
                qint64(c->statement(u"select count(*) as n from applied_athlete_team"_s).integer(u"N"_s)),
                qint64(members.rowCount()));
        }
        // Only the first center's connection sees the first center's team members.
        QCOMPARE(jeil.statement(kMemberList, {{u"a_guid"_s, kHanulTeam}}).rowCount(), 0);
        QCOMPARE(hanul.statement(kMemberList, {{u"a_guid"_s, kHanulTeam}}).rowCount(), 3);
    }

    // What keeps an entry whole: each malformed entry or member is refused with its
    // sentence, and nothing is stored.
    void malformedRefused_data()
    {
        // "call" is either a procedure name or SQL text. malformedRefused treats some of them
        // specially, which is described there.
        QTest::addColumn<QString>("call");
        QTest::addColumn<Params>("params");
        QTest::addColumn<QString>("refusal");
        const QString ins = u"APPLIED_ATHLETE_INS"_s;
        // A valid entry. Each row below changes one or a few of its values with with().
        const Params ok = entry(u"20261213160000001"_s);
        const QString wrongWeight = u"선택한 학년부의 체급이 아닙니다."_s;
        QTest::newRow("paid") << ins << with(ok, u"A_PAYED"_s, 1)
                              << u"새 참가신청은 미납 상태로만 저장할 수 있습니다."_s;
        // Event 1 and weight class 0 are changed along with the competition, so that nothing but
        // the competition being closed is wrong. Event 1 in the current competition is refused as
        // not belonging to it (next row).
        QTest::newRow("closed competition")
            << ins << with(with(with(ok, u"COMPET_ID"_s, kEarlier), u"JONGMOK_ID"_s, 1), u"A_WEIGHT"_s, 0)
            << kClosed;
        QTest::newRow("event of another competition")
            << ins << with(ok, u"JONGMOK_ID"_s, 1) << u"이 대회의 종목이 아닙니다."_s;
        QTest::newRow("category of another event")
            << ins << with(ok, u"CATEGORY_ID"_s, 21) << u"선택한 종목의 학년부가 아닙니다."_s;
        QTest::newRow("weight class of another category") << ins << with(ok, u"A_WEIGHT"_s, 5) << wrongWeight;
        QTest::newRow("no weight class where the category has them")
            << ins << with(ok, u"A_WEIGHT"_s, 0) << wrongWeight;
        // Event 12 with category 21 takes no weight class, so ok's A_WEIGHT of 1 is the only
        // fault.
        QTest::newRow("weight class where the category has none")
            << ins << with(with(ok, u"JONGMOK_ID"_s, 12), u"CATEGORY_ID"_s, 21) << wrongWeight;
        QTest::newRow("another SCHOOL_ID") << ins << with(ok, u"SCHOOL_ID"_s, kJeil) << kOtherCenter;
        QTest::newRow("another DIRECTOR_ID") << ins << with(ok, u"DIRECTOR_ID"_s, kJeil) << kOtherCenter;
        const QString badKey = u"참가신청 키는 17자리 숫자여야 합니다."_s;
        // Keys of the right length but with a letter, one digit short, and 17 blanks. All three
        // are refused with the same sentence.
        QTest::newRow("A_GUID of letters") << ins << with(ok, u"A_GUID"_s, u"2026121316000000a"_s) << badKey;
        QTest::newRow("A_GUID of 16 digits") << ins << with(ok, u"A_GUID"_s, u"2026121316000000"_s) << badKey;
        QTest::newRow("A_GUID of blanks") << ins << with(ok, u"A_GUID"_s, u"                 "_s) << badKey;

        const QString notTeam = u"복식이나 단체 종목의 참가신청에만 팀원을 넣을 수 있습니다."_s;
        const QString otherCompetition = u"팀원의 대회가 참가신청의 대회와 다릅니다."_s;
        // Every member fault is tried both through the procedure and through the plain insert into
        // the view. The label "member list" stands for the plain insert.
        for (const QString& call : {u"APPLIED_ATHLETE_TEAM_INS"_s, kInsertMember}) {
            const QByteArray via = call == kInsertMember ? "member list" : "procedure";
            QTest::addRow("%s/member of an individual entry", via.constData())
                << call << member(kHanulSingle) << notTeam;
            QTest::addRow("%s/member of another competition", via.constData())
                << call << member(kHanulTeam, kEarlier) << otherCompetition;
            QTest::addRow("%s/member of a closed competition's team", via.constData())
                << call << member(kHanulEarlierTeam, kEarlier) << kClosed;
            // A key of no entry is refused as a missing entry, the same sentence an unbound
            // connection gets for any member insert.
            QTest::addRow("%s/member of no entry", via.constData())
                << call << member(u"19990101000000000"_s) << kMemberEntryMissing;
        }
        // Changes of the entry dialog and the withdrawal of an entry of the closed competition.
        QTest::newRow("edit into a category of another event")
            << kUpdateAthlete << Params{{u"category_id"_s, 11}} << u"선택한 종목의 학년부가 아닙니다."_s;
        QTest::newRow("edit into a weight class of another category")
            << kUpdateAthlete << Params{{u"a_weight"_s, 5}} << wrongWeight;
        QTest::newRow("edit into the closed competition")
            << kUpdateAthlete << Params{{u"compet_id"_s, kEarlier}} << kClosed;
        QTest::newRow("edit of an entry of the closed competition")
            << kUpdateAthlete << Params{{u"id"_s, -1}} << kClosed;
        QTest::newRow("withdrawal of an entry of the closed competition")
            << u"APPLIED_ATHLETE_DEL"_s << Params{{u"ID"_s, -1}} << kClosed;
        // Empty Params for a member change or deletion make malformedRefused use a member of the
        // closed competition's team.
        QTest::newRow("member change in the closed competition") << kUpdateMember << Params{} << kClosed;
        QTest::newRow("member deletion in the closed competition") << kDeleteMember << Params{} << kClosed;
        // What the association has taken in stays: a paid entry, or a member of a paid team.
        const QString paidEntry =
            u"납부가 확인된 참가신청은 도장에서 삭제할 수 없습니다. 취소하려면 협회에 문의하세요."_s;
        const QString paidMember =
            u"납부가 확인된 참가신청의 팀원은 도장에서 삭제할 수 없습니다. 협회에 문의하세요."_s;
        // An ID of "paid" makes malformedRefused withdraw kHanulSingle, the paid entry.
        QTest::newRow("withdrawal of a paid entry")
            << u"APPLIED_ATHLETE_DEL"_s << Params{{u"ID"_s, u"paid"_s}} << paidEntry;
        // A trailing "paid" pair names a team that malformedRefused first marks paid and then
        // removes from the call's parameters. Here only A_GUID reaches the procedure.
        QTest::newRow("members of a paid team deleted")
            << u"APPLIED_ATHLETE_TEAM_DEL"_s << Params{{u"A_GUID"_s, kHanulTeam}, {u"paid"_s, kHanulTeam}}
            << paidMember;
        QTest::newRow("member of a paid team deleted")
            << kDeleteMember << Params{{u"paid"_s, kHanulTeam}} << paidMember;

        // Fees and head counts of one's own choosing: only what the fee rules give.
        QTest::newRow("fee of one's own") << ins << with(ok, u"ATT_PRICE"_s, -1000000.0) << kFee;
        QTest::newRow("head count of one's own") << ins << with(ok, u"ATHLETE_CNT"_s, -7) << kFee;
        QTest::newRow("head count 0") << ins << with(ok, u"ATHLETE_CNT"_s, 0) << kFee;
        QTest::newRow("fee NULL") << ins << with(ok, u"ATT_PRICE"_s, QVariant()) << kFee;
        QTest::newRow("fee 1e300") << ins << with(ok, u"ATT_PRICE"_s, 1e300) << kFee;
        // 30000 less the 10000 discount twice over. Even a second entry may only be discounted
        // once.
        QTest::newRow("fee less a discount twice") << ins << with(ok, u"ATT_PRICE"_s, 10000.0) << kFee;
        QTest::newRow("edit to a fee of one's own") << kUpdateAthlete << Params{{u"att_price"_s, 0}} << kFee;
        QTest::newRow("edit to head count 0") << kUpdateAthlete << Params{{u"athlete_cnt"_s, 0}} << kFee;
        // Set directly on the unpaid second entry, so no paid-entry check is involved.
        QTest::newRow("fee and head count set to 0")
            << u"update applied_athlete set att_price = 0, athlete_cnt = 0 where a_guid = '%1'"_s.arg(
                   kHanulSecond)
            << Params{} << kFee;
        // The team has three members, so a head count of 9 is refused even with a fee attached.
        QTest::newRow("team recounted to members it does not have")
            << u"update applied_athlete set att_price = 50000, athlete_cnt = 9 where a_guid = '%1'"_s.arg(
                   kHanulTeam)
            << Params{} << kFee;
        // The fee rules exactly: members x fee for a per-person entry, the discount only
        // for an athlete entered twice or more, whole won.
        const QString setFee =
            u"update applied_athlete set att_price = %1, athlete_cnt = %2 where a_guid = '%3'"_s;
        // A per-person pair with two members is refused at one head and at one person's fee alike.
        // The fee has to be the members times the per-person fee.
        QTest::newRow("per-person pair of two charged as one")
            << setFee.arg(30000).arg(1).arg(kHanulPair) << Params{} << kFee;
        QTest::newRow("per-person pair of two at one person's fee")
            << setFee.arg(30000).arg(2).arg(kHanulPair) << Params{} << kFee;
        QTest::newRow("team of three counted as one")
            << setFee.arg(50000).arg(1).arg(kHanulTeam) << Params{} << kFee;
        // kHanulPark is entered once, so the discounted 20000 does not apply.
        QTest::newRow("discount on an athlete entered once")
            << setFee.arg(20000).arg(1).arg(kHanulPark) << Params{} << kFee;
        // Fees must be whole won: a fraction is refused at insert and at edit.
        QTest::newRow("fee 30000.4") << ins << with(ok, u"ATT_PRICE"_s, 30000.4) << kFee;
        QTest::newRow("edit to a fee of 30000.4")
            << setFee.arg(u"30000.4"_s).arg(1).arg(kHanulPark) << Params{} << kFee;
        // A paid entry is fixed for the center: its event, category, weight class, fee,
        // head count and members.
        QTest::newRow("paid entry moved to a dearer category")
            << u"update applied_athlete set category_id = 15, a_weight = 14, att_price = 40000 where a_guid = '%1'"_s
                   .arg(kHanulSingle)
            << Params{} << kPaidFixed;
        QTest::newRow("paid entry renamed")
            << u"update applied_athlete set a_name = '다른선수' where a_guid = '%1'"_s.arg(kHanulSingle)
            << Params{} << kPaidFixed;
        // The paid entry (paid at 20000) set to 30000 and one head is refused as paid, not as a
        // wrong fee.
        QTest::newRow("paid entry at a fee of its own")
            << setFee.arg(30000).arg(1).arg(kHanulSingle) << Params{} << kPaidFixed;
        // The "paid" pair goes last so that malformedRefused can pop it before the call, leaving
        // only the member's values.
        QTest::newRow("members added to a paid pair")
            << kInsertMember << with(member(kHanulPair), u"ATHLETE_ID"_s, 3) + Params{{u"paid"_s, kHanulPair}}
            << kPaidFixed;
        QTest::newRow("member added to a paid pair by procedure")
            << u"APPLIED_ATHLETE_TEAM_INS"_s
            << with(member(kHanulPair), u"ATHLETE_ID"_s, 3) + Params{{u"paid"_s, kHanulPair}} << kPaidFixed;
        QTest::newRow("member of a paid pair changed")
            << kUpdateMember << Params{{u"paid"_s, kHanulPair}} << kPaidFixed;
        // The same statement as "per-person pair of two charged as one" above. With the pair paid,
        // the paid refusal answers instead of kFee.
        QTest::newRow("paid pair charged as one")
            << setFee.arg(30000).arg(1).arg(kHanulPair) << Params{{u"paid"_s, kHanulPair}} << kPaidFixed;

        // Values kept whole in content, each refused with its sentence.
        const QString digits = u"주민번호는 숫자(0-9)만 입력하세요."_s;
        const QString year = u"학년은 0(없음)부터 14(일반)까지입니다."_s;
        const QString date = u"등록일자은(는) 실제 날짜(yyyy-mm-dd)여야 합니다."_s;
        const QString characters = u"이름에 탭, 줄바꿈 같은 제어 문자나 글자 방향 표시를 쓸 수 없습니다."_s;
        // A letter, a blank, a hyphen and full-width digits are all refused with the same
        // sentence, because only 0 to 9 count as digits.
        for (const QString& number : {u"15031230123a5"_s, u"150312 3012345"_s, u"150312-3012345"_s,
                                      u"１５０３１２３０１２３４５"_s}) {
            QTest::addRow("resident number %s", qPrintable(number))
                << ins << with(ok, u"A_JUMIN"_s, number) << digits;
        }
        QTest::newRow("school year 99") << ins << with(ok, u"A_YEAR"_s, 99) << year;
        QTest::newRow("school year -1") << ins << with(ok, u"A_YEAR"_s, -1) << year;
        // A fractional year and an out-of-range one get their own sentences, separate from the 0
        // to 14 range of kYear.
        QTest::newRow("school year 1.5")
            << ins << with(ok, u"A_YEAR"_s, 1.5) << u"학년 값은 정수여야 합니다."_s;
        QTest::newRow("school year 1e10")
            << ins << with(ok, u"A_YEAR"_s, 1e10) << u"학년 값이 허용 범위를 벗어났습니다."_s;
        QTest::newRow("running number 40000")
            << ins << with(ok, u"A_IDX"_s, 40000) << u"순번 값이 허용 범위를 벗어났습니다."_s;
        // An impossible date and text that is no date get the same sentence. A string one
        // character too long gets the length sentence instead.
        QTest::newRow("date 2026-13-45") << ins << with(ok, u"REG_DATE"_s, u"2026-13-45"_s) << date;
        QTest::newRow("date abc") << ins << with(ok, u"REG_DATE"_s, u"abc"_s) << date;
        QTest::newRow("date 11 characters") << ins << with(ok, u"REG_DATE"_s, u"2026-12-131"_s)
                                            << u"등록일자은(는) 10자 이내로 입력하세요."_s;
        // NULL and an empty name are refused with different sentences.
        QTest::newRow("name NULL") << ins << with(ok, u"A_NAME"_s, QVariant()) << u"이름 값이 없습니다."_s;
        QTest::newRow("name empty") << ins << with(ok, u"A_NAME"_s, QString()) << u"이름을(를) 입력하세요."_s;
        QTest::newRow("name with a tab") << ins << with(ok, u"A_NAME"_s, u"홍\t길동"_s) << characters;
        QTest::newRow("name with a right-to-left mark")
            << ins << with(ok, u"A_NAME"_s, u"\u200F홍길동"_s) << characters;
        QTest::newRow("name 51") << ins << with(ok, u"A_NAME"_s, QString(51, u'홍'))
                                 << u"이름은(는) 50자 이내로 입력하세요."_s;
        // A team entry whose event, category, weight class, fee and year are all right, but which
        // keeps ok's resident number. That number is the only fault.
        QTest::newRow("pair or team entry with a resident number")
            << ins
            << with(with(with(with(with(ok, u"JONGMOK_ID"_s, 15), u"CATEGORY_ID"_s, 51), u"A_WEIGHT"_s, 0),
                         u"ATT_PRICE"_s, 50000.0),
                    u"A_YEAR"_s, 0)
            << u"복식이나 단체 종목의 참가신청에는 주민번호를 넣지 않습니다."_s;
        QTest::newRow("edit to a school year of 99") << kUpdateAthlete << Params{{u"a_year"_s, 99}} << year;
        QTest::newRow("edit to a number with a letter")
            << kUpdateAthlete << Params{{u"a_jumin"_s, u"1503123O12345"_s}} << digits;
        QTest::newRow("edit to a name with a tab")
            << kUpdateAthlete << Params{{u"a_name"_s, u"김\t도윤"_s}} << characters;
        QTest::newRow("edit to an empty name")
            << kUpdateAthlete << Params{{u"a_name"_s, QString()}} << u"이름을(를) 입력하세요."_s;
        QTest::newRow("member number with a letter")
            << kInsertMember << with(member(kHanulTeam), u"A_JUMIN"_s, u"16010130000O0"_s) << digits;
        QTest::newRow("member name with a tab")
            << kInsertMember << with(member(kHanulTeam), u"A_NAME"_s, u"새\t팀원"_s) << characters;
        QTest::newRow("member school year 99")
            << kInsertMember << with(member(kHanulTeam), u"A_YEAR"_s, 99) << year;
        QTest::newRow("member number 0") << kInsertMember << with(member(kHanulTeam), u"ATHLETE_ID"_s, 0)
                                         << u"팀원 번호 값이 허용 범위를 벗어났습니다."_s;
        QTest::newRow("member school year 1.5 by procedure")
            << u"APPLIED_ATHLETE_TEAM_INS"_s << with(member(kHanulTeam), u"A_YEAR"_s, 1.5)
            << u"학년 값은 정수여야 합니다."_s;
        QTest::newRow("member name NULL by procedure")
            << u"APPLIED_ATHLETE_TEAM_INS"_s << with(member(kHanulTeam), u"A_NAME"_s, QVariant())
            << u"이름 값이 없습니다."_s;

        // Bytes that are not UTF-8, which the program's layer never sends, written
        // into the statement itself: the engine refuses them, in Korean for the program.
        const QString notUtf8 =
            u"입력한 글자 중에 올바른 유니코드(UTF-8)가 아닌 것이 있어 저장하지 않았습니다."_s;
        // The bytes are written as hex literals into the statement text, so they reach the engine
        // without going through the program's UTF-8 layer. Each path (procedure, member insert,
        // edit, registration) must refuse them with the same sentence.
        QTest::newRow("name not UTF-8, written into the entry's call")
            << u"execute procedure applied_athlete_ins(11, 11, x'C328', 1, '2026-12-13', 0, 6, 1, 2, 1, "
               u"'1701013000000', 3, 30000, '20261213160000001', 1)"_s
            << Params{} << notUtf8;
        QTest::newRow("name not UTF-8, written into a member's insert")
            << u"insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, "
               u"compet_id) "
               u"values ('%1', x'EDA080', '', 0, 9, 2)"_s.arg(kHanulTeam)
            << Params{} << notUtf8;
        QTest::newRow("name not UTF-8, written into an entry's edit")
            << u"update applied_athlete set a_name = x'FF' where a_guid = '%1'"_s.arg(kHanulSingle)
            << Params{} << notUtf8;
        QTest::newRow("director not UTF-8, written into a registration")
            << u"execute procedure registed_center_ins(x'C0AF', '새도장', '경기도', '', '', 'new@demo.kr', "
               u"'%1', 1, 'pw')"_s.arg(registrationDate())
            << Params{} << notUtf8;

        // A valid registration with a fixed address, used by the rows that change one value of it.
        const Params center = {{u"C_NAME"_s, u"홍길동"_s},
                               {u"CENTER_NAME"_s, u"새도장"_s},
                               {u"C_AREA"_s, u"경기도"_s},
                               {u"MOBILE"_s, u"010-1"_s},
                               {u"TEL"_s, QString()},
                               {u"EMAIL"_s, u"new@demo.kr"_s},
                               {u"REG_DATE"_s, registrationDate()},
                               {u"APPROVED"_s, 1},
                               {u"LOGIN_PASS"_s, u"pw"_s}};
        const QString reg = u"REGISTED_CENTER_INS"_s;
        QTest::newRow("center without an e-mail")
            << reg << with(center, u"EMAIL"_s, QVariant()) << u"이메일주소를 입력하세요."_s;
        QTest::newRow("center with an empty e-mail")
            << reg << with(center, u"EMAIL"_s, QString()) << u"이메일주소를 입력하세요."_s;
        QTest::newRow("center with a blank e-mail")
            << reg << with(center, u"EMAIL"_s, u"  "_s) << u"이메일주소를 입력하세요."_s;
        QTest::newRow("center without a password")
            << reg << with(center, u"LOGIN_PASS"_s, QVariant()) << u"비밀번호를 입력하세요."_s;
        // Only C_NAME is given, and it is NULL. The expected sentence is the one about that first
        // field.
        QTest::newRow("center with every field NULL")
            << reg << Params{{u"C_NAME"_s, QVariant()}} << u"대표자 이름 값이 없습니다."_s;
        QTest::newRow("center with a date abc") << reg << with(center, u"REG_DATE"_s, u"abc"_s) << date;
        // 23 characters plus the 8 of "@demo.kr" make 31, one more than the 30 allowed.
        QTest::newRow("center e-mail 31")
            << reg << with(center, u"EMAIL"_s, QString(23, u'm') + u"@demo.kr"_s)
            << u"이메일주소은(는) 30자 이내로 입력하세요."_s;
    }
    void malformedRefused()
    {
        QFETCH(QString, call);
        QFETCH(Params, params);
        QFETCH(QString, refusal);
        // All rows run as the first center, bound on this connection.
        Connection& c = client(kHanulEmail, kHanulPass);
        const qint64 single =
            scalar(u"select id from applied_athlete_data where a_guid = :G"_s, {{u"G"_s, kHanulSingle}});
        const qint64 second =
            scalar(u"select id from applied_athlete_data where a_guid = :G"_s, {{u"G"_s, kHanulSecond}});
        const qint64 earlier =
            scalar(u"select min(id) from applied_athlete_data where compet_id = 1 and school_id = 1"_s);
        const qint64 earlierMember =
            scalar(u"select min(id) from applied_athlete_team_data where athlete_guid = :G"_s,
                   {{u"G"_s, kHanulEarlierTeam}});
        // A team the association has marked paid (as the owner arranges it).
        const QString paidTeam = params.value(params.size() - 1).first == u"paid"_s
                                     ? params.takeLast().second.toString()
                                     : QString();
        if (!paidTeam.isEmpty())
            f.admin().statement(u"update applied_athlete_data set a_payed = 1 where a_guid = :G"_s,
                                {{u"G"_s, paidTeam}});
        // Only used when a paid team was named.
        const qint64 paidTeamMember = scalar(
            u"select min(id) from applied_athlete_team_data where athlete_guid = :G"_s, {{u"G"_s, paidTeam}});
        // Taken after the paid marking, so that SYSDBA's own change is not counted against the
        // call.
        const QStringList before = dump();
        const QString error = failureOf([&] {
            if (call == kUpdateAthlete) {
                // The athlete's second entry (unpaid) as it is, with one value changed; an id
                // of -1 names the closed competition's entry.
                Params p = {{u"compet_id"_s, kCurrent},
                            {u"category_id"_s, 23},
                            {u"jongmok_id"_s, 12},
                            {u"a_name"_s, u"김도윤"_s},
                            {u"a_jumin"_s, u"1503123012345"_s},
                            {u"a_weight"_s, 0},
                            {u"a_year"_s, 4},
                            {u"att_price"_s, 20000},
                            {u"athlete_cnt"_s, 1},
                            {u"id"_s, second}};
                // Each given value replaces the default. An "id" of any value becomes the closed
                // competition's entry.
                for (const auto& [name, value] : params)
                    p = with(p, name, name == u"id"_s ? QVariant(earlier) : value);
                // When the id moves to the closed competition's entry, the competition, event and
                // category move with it. The edit then matches that entry, and only the closed
                // competition can be the refusal.
                if (params.value(0).first == u"id"_s)
                    p = with(with(with(p, u"compet_id"_s, kEarlier), u"jongmok_id"_s, 1), u"category_id"_s,
                             1);
                c.statement(call, p);
            } else if (call == kUpdateMember) {
                c.statement(call, {{u"A_NAME"_s, u"바뀐이름"_s},
                                   {u"A_JUMIN"_s, QString()},
                                   {u"A_YEAR"_s, 0},
                                   {u"ATHLETE_ID"_s, 1},
                                   {u"Old_ID"_s, paidTeam.isEmpty() ? earlierMember : paidTeamMember}});
            } else if (call == kDeleteMember) {
                c.statement(call, {{u"Old_ID"_s, paidTeam.isEmpty() ? earlierMember : paidTeamMember}});
            } else if (call == u"APPLIED_ATHLETE_DEL"_s) {
                // "paid" chooses the paid single entry. Anything else chooses the closed
                // competition's entry.
                c.executeProcedure(call, {{u"ID"_s, params.value(0).second == u"paid"_s ? single : earlier}});
            } else if (call.startsWith(u"APPLIED_"_s) || call.startsWith(u"REGISTED_"_s)) {
                c.executeProcedure(call, params);
            } else {
                c.statement(call, params);
            }
        });
        QCOMPARE(error, refusal);
        QCOMPARE(dump(), before);
    }

    // A password check is counted before its hash, in a transaction of its own:
    // the caller's transaction kind changes nothing, and the answer never tells a
    // right password from a wrong one by where it failed.
    void guessingInsideTransactions()
    {
        // Five failures allowed, then a 600-second delay, long enough to hold for the rest of the
        // test.
        setLimits({{u"max_failures"_s, 5}, {u"first_delay_seconds"_s, 600}});
        const QString bind = u"execute procedure center_bind('%1', '%2');\n"_s;
        // Read-only: both refused alike before any check, nothing bound.
        QString out = isql(u"set transaction read only;\n"_s + bind.arg(kHanulEmail, u"wrong"_s) +
                           bind.arg(kHanulEmail, kHanulPass) + u"select count(*) from applied_athlete;\n"_s);
        QCOMPARE(out.count(kReadOnly), 2);
        QVERIFY2(!out.contains(u"E_BIND_FAILED"_s) && !out.contains(u"attempted update"_s), qPrintable(out));
        QVERIFY2(out.contains(QRegularExpression(u"COUNT\\s*=+\\s*0\\b"_s)), qPrintable(out));

        // One snapshot transaction: every failure counts at once, so the right
        // password after eight wrong ones is refused like the guesses before it.
        QString script = u"set transaction snapshot;\n"_s;
        for (int i = 0; i < 8; ++i)
            script += bind.arg(kHanulEmail, u"guess%1"_s.arg(i));
        script += bind.arg(kHanulEmail, kHanulPass) + u"select count(*) from applied_athlete;\ncommit;\n"_s;
        out = isql(script);
        QCOMPARE(out.count(kBindFailed), 5);
        QCOMPARE(out.count(u"로그인 시도가 너무 많습니다"_s), 4);
        QVERIFY2(out.contains(QRegularExpression(u"COUNT\\s*=+\\s*0\\b"_s)), qPrintable(out));
        QCOMPARE(attempts(u"outcome = 0"_s), 5);
        QCOMPARE(attempts(u"outcome = 1"_s), 0);
    }

    // Forty wrong guesses sent at once: only the limit's worth is checked (and
    // hashed); every other one is refused as too many.
    void burstOfGuesses()
    {
        // The per-minute hash limit and the client's failure limit are set high, so only the five
        // failures allowed for the address decide.
        setLimits({{u"max_failures"_s, 5},
                   {u"first_delay_seconds"_s, 600},
                   {u"hashes_per_minute"_s, 1000},
                   {u"client_failures"_s, 1000}});
        constexpr int kGuesses = 40;
        // "bound" would only come back if a guess succeeded, and the counts below leave no room
        // for that.
        const QStringList answers = atOnce(kGuesses, [](Connection& c, int t) {
            c.executeProcedure(u"CENTER_BIND"_s,
                               {{u"E_MAIL"_s, kHanulEmail}, {u"L_PASS"_s, u"guess%1"_s.arg(t)}});
            return u"bound"_s;
        });
        int checked = 0, refused = 0;
        for (const QString& answer : answers) {
            checked += answer == kBindFailed;
            refused += answer == kLocked;
        }
        // Forty answers: exactly five checked and thirty-five locked, with one stored attempt per
        // check.
        QCOMPARE(checked, 5);
        QCOMPARE(refused, kGuesses - 5);
        QCOMPARE(attempts(), 5);
    }

    // Guessing from elsewhere slows the address for every client it never signed in
    // from, with a growing delay, never for the director's own workstation; the
    // guesser's own client is refused after its own limit.
    void lockingOutCostsTheGuesser()
    {
        // The delay starts at one second, grows with the failures and is capped at 300.
        setLimits({{u"max_failures"_s, 5}, {u"first_delay_seconds"_s, 1}, {u"max_delay_seconds"_s, 300}});
        Connection& c = client();
        // A successful sign-in from this workstation makes it one the address has signed in from.
        QCOMPARE(signInId(c, kHanulEmail, kHanulPass), kHanul); // the director's workstation, once
        // Twenty failures from a guesser's address, the last just now.
        for (int i = 0; i < 20; ++i) {
            f.admin().statement(
                u"insert into sign_in_attempt (kind, email_key, client_key, attempted_at, outcome) "
                "values (1, :E, '198.51.100.7', dateadd(:S second to current_timestamp), 0)"_s,
                {{u"E"_s, centerKey(kHanulEmail)}, {u"S"_s, -i}});
        }
        // The director's workstation gets in, at once, with a typo first.
        QCOMPARE(signInId(c, kHanulEmail, u"typo"_s), 0);
        QCOMPARE(signInId(c, kHanulEmail, kHanulPass), kHanul);
        // A workstation the address never signed in from waits: 2^16 seconds, so the longest delay, 300.
        f.admin().statement(u"delete from sign_in_known_client"_s);
        QCOMPARE(signInError(c, kHanulEmail, kHanulPass), kLocked);
        // Moving every attempt back 299 seconds is still within the 300-second cap. Another 2
        // seconds (301 in all) is past it, and the right password gets in.
        f.admin().statement(
            u"update sign_in_attempt set attempted_at = dateadd(-299 second to attempted_at)"_s);
        QCOMPARE(signInError(c, kHanulEmail, kHanulPass), kLocked);
        f.admin().statement(
            u"update sign_in_attempt set attempted_at = dateadd(-2 second to attempted_at)"_s);
        QCOMPARE(signInId(c, kHanulEmail, kHanulPass), kHanul);
        // Another center is never slowed.
        QCOMPARE(signInId(c, kJeilEmail, kJeilPass), kJeil);

        // The guesser's own client: after CLIENT_FAILURES failures, whatever the addresses.
        f.admin().statement(u"delete from sign_in_attempt"_s);
        setLimits({{u"client_failures"_s, 3}});
        for (const QString& email : {u"a@demo.kr"_s, u"b@demo.kr"_s, kJeilEmail})
            QCOMPARE(signInId(c, email, u"guess"_s), 0);
        QCOMPARE(signInError(c, kHanulEmail, kHanulPass), kLocked);
        // The duplicate check of registration tells which addresses exist: counted per client too.
        setLimits({{u"email_lookups_per_hour"_s, 2}});
        for (int i = 0; i < 2; ++i)
            QCOMPARE(c.selectProcedure(u"CHECK_EMAIL_EXISTS"_s, {{u"U_EMAIL"_s, kJeilEmail}})
                         .integer(u"CENTER_ID"_s),
                     kJeil);
        QCOMPARE(failureOf([&] {
                     c.selectProcedure(u"CHECK_EMAIL_EXISTS"_s, {{u"U_EMAIL"_s, kJeilEmail}});
                 }),
                 kLocked);
    }

    // Every hash counts against the client's limit per minute, successful or not,
    // password changes included; refused checks compute none and record nothing.
    void hashesPerMinute()
    {
        // Three hashes a minute. The sign-in of client(), the check of signInId and the password
        // change use them up, so the fourth and fifth are refused without a hash and recorded
        // nowhere, which leaves three attempts.
        setLimits({{u"hashes_per_minute"_s, 3}});
        Connection& c = client(kHanulEmail, kHanulPass);
        QCOMPARE(signInId(c, kHanulEmail, kHanulPass), kHanul);
        c.executeProcedure(u"REGISTED_CENTER_UPD_PASS"_s, {{u"ID"_s, kHanul}, {u"LOGIN_PASS"_s, kHanulPass}});
        QCOMPARE(signInError(c, kJeilEmail, kJeilPass), kLocked);
        QCOMPARE(failureOf([&] {
                     c.executeProcedure(u"REGISTED_CENTER_UPD_PASS"_s,
                                        {{u"ID"_s, kHanul}, {u"LOGIN_PASS"_s, u"new"_s}});
                 }),
                 kLocked);
        QCOMPARE(attempts(), 3);
        // Moving the attempts 61 seconds back puts them outside the minute, and the next check is
        // answered.
        f.admin().statement(
            u"update sign_in_attempt set attempted_at = dateadd(-61 second to attempted_at)"_s);
        QCOMPARE(signInId(c, kJeilEmail, kJeilPass), kJeil);
    }

    // Checks of addresses no center has are counted like any other, each under its
    // own key, and against the workstation, whose limit bounds its rows; rows older
    // than the longest window go at the next check.
    void unknownAddressesBounded()
    {
        // The old row, two hours back, is there to be removed by the next check.
        setLimits({{u"client_failures"_s, 3}});
        f.admin().statement(
            u"insert into sign_in_attempt (kind, email_key, client_key, attempted_at, outcome) "
            "values (1, 'c:old@demo.kr', '198.51.100.9', dateadd(-2 hour to current_timestamp), 0)"_s);
        Connection& c = client();
        // The program always sends an address: none at all is refused before it counts.
        QCOMPARE(failureOf([&] {
                     c.selectProcedure(u"REGISTED_CENTER_SEL_EMAIL"_s,
                                       {{u"E_MAIL"_s, QVariant()}, {u"L_PASS"_s, u"x"_s}});
                 }),
                 u"이메일주소를 입력하세요."_s);
        // A NULL address is refused before it counts. The only row is still the old one.
        QCOMPARE(attempts(), 1);
        // Five unknown addresses: the first three are counted, each under its own key, and the
        // other two are locked and not recorded. The check that ran also removed the two-hour-old
        // row.
        for (int i = 0; i < 5; ++i)
            signInError(c, u"nobody%1@demo.kr"_s.arg(i), u"x"_s);
        QCOMPARE(texts(u"select email_key from sign_in_attempt order by id"_s),
                 QStringList({u"c:nobody0@demo.kr"_s, u"c:nobody1@demo.kr"_s, u"c:nobody2@demo.kr"_s}));
    }

    // A workstation is its address, whatever the port of each connection: every
    // limit holds when each attempt comes on a new connection, and registration's
    // answer that an address is taken counts against the look-ups.
    void limitsPerWorkstation_data()
    {
        // "allowed" attempts must each give "answer", and the next one must be locked.
        QTest::addColumn<QString>("limit");
        QTest::addColumn<int>("allowed");
        QTest::addColumn<QString>("attempt");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("newConnections");
        const QString taken = u"이미 등록된 이메일주소입니다."_s;
        QTest::newRow("hashed checks a minute")
            << u"hashes_per_minute"_s << 3 << u"right password"_s << u"1"_s << true;
        QTest::newRow("failed checks") << u"client_failures"_s << 3 << u"wrong password"_s << u"0"_s << true;
        QTest::newRow("registrations an hour")
            << u"registrations_per_hour"_s << 2 << u"registration"_s << u"registered"_s << true;
        QTest::newRow("e-mail look-ups an hour")
            << u"email_lookups_per_hour"_s << 3 << u"look-up"_s << u"2"_s << true;
        QTest::newRow("registration's taken answers")
            << u"email_lookups_per_hour"_s << 3 << u"taken"_s << taken << true;
        QTest::newRow("registration's taken answers, one connection")
            << u"email_lookups_per_hour"_s << 3 << u"taken"_s << taken << false;
    }
    void limitsPerWorkstation()
    {
        QFETCH(QString, limit);
        QFETCH(int, allowed);
        QFETCH(QString, attempt);
        QFETCH(QString, answer);
        QFETCH(bool, newConnections);
        setLimits({{limit, allowed}});
        // Null means every attempt opens a new connection. Otherwise all attempts share one.
        Connection* same = newConnections ? nullptr : &client();
        const auto once = [&](int i) {
            return answerOf([&] {
                Connection& c = same ? *same : client();
                if (attempt == u"right password"_s)
                    return QString::number(signInId(c, kHanulEmail, kHanulPass));
                if (attempt == u"wrong password"_s)
                    return QString::number(signInId(c, u"guess%1@demo.kr"_s.arg(i), u"guess"_s));
                if (attempt == u"look-up"_s)
                    return QString::number(
                        c.selectProcedure(u"CHECK_EMAIL_EXISTS"_s, {{u"U_EMAIL"_s, kJeilEmail}})
                            .integer(u"CENTER_ID"_s));
                // The "taken" attempts register a variant of the second center's address. The
                // others register a new address per attempt.
                c.executeProcedure(u"REGISTED_CENTER_INS"_s,
                                   registration(attempt == u"taken"_s ? u" YONGIN.jeil@demo.kr"_s
                                                                      : u"new%1@demo.kr"_s.arg(i)));
                return u"registered"_s;
            });
        };
        // The first `allowed` attempts must each be answered, and the next one must be locked.
        for (int i = 0; i < allowed; ++i)
            QCOMPARE(once(i), answer);
        QCOMPARE(once(allowed), kLocked);
    }

    // Guessing from another workstation never slows the director's own desk, on
    // whatever new connection it signs in: a workstation is known by its address,
    // which is all the attempts and the known desks keep of it.
    void ownDeskNotSlowed()
    {
        // The desk signs in once, from 127.0.0.1.
        setLimits({{u"max_failures"_s, 5}, {u"first_delay_seconds"_s, 600}});
        QCOMPARE(signInId(client(), kHanulEmail, kHanulPass), kHanul); // the director's desk
        QStringList guesses;
        for (int i = 0; i < 9; ++i) {
            guesses << answerOf([&] {
                return QString::number(signInId(f.clientElsewhere(), kHanulEmail, u"guess%1"_s.arg(i)));
            });
        }
        QCOMPARE(guesses, QStringList(5, u"0"_s) + QStringList(4, kLocked));
        // A new connection from the desk still gets in straight away, while the other workstation
        // is locked even with the right password.
        QCOMPARE(answerOf([&] { return QString::number(signInId(client(), kHanulEmail, kHanulPass)); }),
                 QString::number(kHanul));
        QCOMPARE(signInError(f.clientElsewhere(), kHanulEmail, kHanulPass), kLocked);
        // Only bare addresses are kept, never a port, so every connection of a desk counts as the
        // same workstation.
        QCOMPARE(texts(u"select distinct client_key from sign_in_attempt order by 1"_s),
                 QStringList({u"127.0.0.1"_s, u"127.0.0.2"_s}));
        QCOMPARE(texts(u"select client_key from sign_in_known_client"_s), QStringList{u"127.0.0.1"_s});
    }

    // The workstation of a client address as Firebird 3 writes it ("address/port").
    void workstationOfAddress_data()
    {
        // The value is passed as a QVariant so that a NULL can be sent as well.
        QTest::addColumn<QVariant>("address");
        QTest::addColumn<QString>("workstation");
        QTest::newRow("IPv4") << QVariant(u"127.0.0.1/54402"_s) << u"127.0.0.1"_s;
        QTest::newRow("IPv6 loopback") << QVariant(u"::1/54402"_s) << u"::1"_s;
        QTest::newRow("IPv6") << QVariant(u"2001:db8::7/3050"_s) << u"2001:db8::7"_s;
        QTest::newRow("IPv4 through an IPv6 listener")
            << QVariant(u"::ffff:192.0.2.7/1234"_s) << u"192.0.2.7"_s;
        QTest::newRow("no port") << QVariant(u"192.0.2.7"_s) << u"192.0.2.7"_s;
        // A NULL address (no network client) maps to "local".
        QTest::newRow("the embedded engine") << QVariant() << u"local"_s;
    }
    void workstationOfAddress()
    {
        QFETCH(QVariant, address);
        QFETCH(QString, workstation);
        QCOMPARE(answerOf([&] {
                     return f.admin()
                         .statement(u"select sign_in_workstation(:A) from rdb$database"_s,
                                    {{u"A"_s, address}})
                         .value(0, 0)
                         .toString();
                 }),
                 workstation);
    }

    // No account oracle: a wrong password and an address no center has get the same
    // answers, each takes at least about a password hash's time, and the sixth check
    // of either says "too many".
    void noAccountOracle_data()
    {
        // The third row checks that capitals and blanks are folded into the same key, so it locks
        // on the same sixth check.
        QTest::addColumn<QString>("email");
        QTest::newRow("a center's address, wrong password") << kHanulEmail;
        QTest::newRow("an address no center has") << u"nobody@demo.kr"_s;
        QTest::newRow("an address no center has, in capitals with blanks") << u" NoBody@Demo.kr  "_s;
    }
    void noAccountOracle()
    {
        QFETCH(QString, email);
        setLimits({{u"max_failures"_s, 5}, {u"first_delay_seconds"_s, 600}});
        const qint64 hash = f.hashMilliseconds();
        const Params guess{{u"E_MAIL"_s, email}, {u"L_PASS"_s, u"guess"_s}};
        QStringList answers;
        qint64 quickest = std::numeric_limits<qint64>::max();
        // Each check gets its own connection. Even checks go through the sign-in procedure (no
        // row, "0") and odd ones through CENTER_BIND (kBindFailed). The sixth, i = 5, must be
        // locked.
        for (int i = 0; i < 6; ++i) {
            Connection& c = client();
            QElapsedTimer clock;
            clock.start();
            answers << answerOf([&] {
                if (i % 2 == 0)
                    return QString::number(
                        c.selectProcedure(u"REGISTED_CENTER_SEL_EMAIL"_s, guess).rowCount());
                c.executeProcedure(u"CENTER_BIND"_s, guess);
                return u"bound"_s;
            });
            // The sixth check is left out of the timing, since a locked check does no hash.
            if (i < 5)
                quickest = std::min(quickest, clock.elapsed());
        }
        // The quickest of the five counted checks must take at least half a hash's time. For a 300
        // ms hash, any check under 150 ms fails.
        QVERIFY2(quickest * 2 >= hash,
                 qPrintable(u"the quickest check took %1 ms, a hash %2 ms"_s.arg(quickest).arg(hash)));
        QCOMPARE(answers, QStringList({u"0"_s, kBindFailed, u"0"_s, kBindFailed, u"0"_s, kLocked}));
    }

    // The bookkeeping stays small: a desk is one row however many connections it
    // opens, an address keeps at most its five newest known desks and none unseen
    // for 180 days, and attempts go once older than the longest window.
    void bookkeepingPruned()
    {
        // Adds a known desk of `email` whose last success was `daysAgo` days back.
        const auto known = [&](const QString& email, const QString& client, int daysAgo) {
            f.admin().statement(u"insert into sign_in_known_client (email_key, client_key, last_success) "
                                "values (:E, :C, dateadd(:D day to current_timestamp))"_s,
                                {{u"E"_s, centerKey(email)}, {u"C"_s, client}, {u"D"_s, -daysAgo}});
        };
        // Eight desks for the first center, one to eight days old, and two for the second, 200 and
        // 10 days old, plus one attempt two hours old.
        for (int i = 1; i <= 8; ++i)
            known(kHanulEmail, u"192.0.2.%1"_s.arg(i), i);
        known(kJeilEmail, u"192.0.2.1"_s, 200);
        known(kJeilEmail, u"192.0.2.2"_s, 10);
        f.admin().statement(
            u"insert into sign_in_attempt (kind, email_key, client_key, attempted_at, outcome) "
            "values (1, 'c:old@demo.kr', '198.51.100.9', dateadd(-2 hour to current_timestamp), 0)"_s);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(signInId(client(), kHanulEmail, kHanulPass), kHanul);
        QCOMPARE(texts(u"select email_key || ' ' || client_key from sign_in_known_client "
                       "order by email_key, last_success desc"_s),
                 QStringList({u"c:suwon.hanul@demo.kr 127.0.0.1"_s, u"c:suwon.hanul@demo.kr 192.0.2.1"_s,
                              u"c:suwon.hanul@demo.kr 192.0.2.2"_s, u"c:suwon.hanul@demo.kr 192.0.2.3"_s,
                              u"c:suwon.hanul@demo.kr 192.0.2.4"_s, u"c:yongin.jeil@demo.kr 192.0.2.2"_s}));
        QCOMPARE(texts(u"select email_key || ' ' || client_key || ' ' || outcome from sign_in_attempt"_s),
                 QStringList(3, u"c:suwon.hanul@demo.kr 127.0.0.1 1"_s));
    }

    // A director's probe of the server's files through EXECUTE STATEMENT ... ON
    // EXTERNAL: a file that exists and one that does not are refused alike, since
    // the server opens databases by alias only.
    void serverFilesOutOfReach()
    {
        Connection& c = client();
        // Error codes, then the message with the path replaced by "FILE", so that answers for
        // different paths compare equal when they differ only by the path.
        const auto probe = [&](const QString& file) {
            QList<qint64> codes;
            QString message;
            try {
                c.statement(u"execute block returns (n integer) as begin "
                            "execute statement 'select 1 from rdb$database' on external '%1' into :n; "
                            "suspend; end"_s.arg(file));
            } catch (const DbError& e) {
                codes = e.codes();
                message = e.message();
            }
            QStringList out;
            for (const qint64 code : codes)
                out << QString::number(code);
            return out.join(u' ') + u' ' + message.replace(file, u"FILE"_s);
        };
        const QString missing = probe(u"/nonexistent/quelvo.fdb"_s);
        // The path must have appeared in the message, or the replacement would hide nothing and
        // the comparisons would prove less.
        QVERIFY2(missing.contains(u"FILE"_s), qPrintable(missing));
        QCOMPARE(probe(f.dbs().directoryPath()), missing);
        QCOMPARE(probe(u"/etc/passwd"_s), missing);
    }

    // A password change ends every other binding of the center at once: the other
    // workstation reads and writes nothing more, and is told why.
    void passwordChangeEndsOtherBindings()
    {
        // Two connections bound to the same center. One changes the password and the other is
        // checked afterwards.
        Connection& other = client(kHanulEmail, kHanulPass);
        Connection& changer = client(kHanulEmail, kHanulPass);
        QVERIFY(other.statement(u"select count(*) as n from applied_athlete"_s).integer(u"N"_s) > 0);
        changer.executeProcedure(u"REGISTED_CENTER_UPD_PASS"_s,
                                 {{u"ID"_s, kHanul}, {u"LOGIN_PASS"_s, u"새비밀번호"_s}});
        // Taken after the change, so only what the other connection does is compared.
        const QStringList before = dump();
        // A plain read of the view gives no rows without an error, while the procedures and writes
        // are refused with kEnded.
        QCOMPARE(other.statement(u"select count(*) as n from applied_athlete"_s).integer(u"N"_s), 0);
        QCOMPARE(failureOf([&] {
                     other.selectProcedure(u"APPLIED_ATHLETE_LIST"_s,
                                           {{u"C_ID"_s, kCurrent}, {u"S_ID"_s, kHanul}});
                 }),
                 kEnded);
        QCOMPARE(failureOf([&] {
                     other.executeProcedure(u"APPLIED_ATHLETE_INS"_s, entry(u"20261213170000001"_s));
                 }),
                 kEnded);
        QCOMPARE(failureOf([&] {
                     other.executeProcedure(u"REGISTED_CENTER_UPD_PASS"_s,
                                            {{u"ID"_s, kHanul}, {u"LOGIN_PASS"_s, u"x"_s}});
                 }),
                 kEnded);
        QCOMPARE(dump(), before);
        // The changer goes on; the other signs in again with the new password.
        QVERIFY(changer.statement(u"select count(*) as n from applied_athlete"_s).integer(u"N"_s) > 0);
        QCOMPARE(signInId(other, kHanulEmail, u"새비밀번호"_s), kHanul);
        QVERIFY(other.statement(u"select count(*) as n from applied_athlete"_s).integer(u"N"_s) > 0);
    }

    // Registration: limited per client, APPROVED the server's, nothing missing, and
    // an address that differs only by blanks or case is the same address.
    void registrationGuarded()
    {
        // Two registrations per hour.
        setLimits({{u"registrations_per_hour"_s, 2}});
        Connection& c = client();
        const auto center = registration;
        // An address differing from the second center's only by a leading blank or by case is
        // taken. These two refusals do not use the registration limit, since two new registrations
        // still succeed after them.
        QCOMPARE(failureOf([&] {
                     c.executeProcedure(u"REGISTED_CENTER_INS"_s, center(u" yongin.jeil@demo.kr"_s));
                 }),
                 u"이미 등록된 이메일주소입니다."_s);
        QCOMPARE(failureOf([&] {
                     c.executeProcedure(u"REGISTED_CENTER_INS"_s, center(u"YONGIN.JEIL@DEMO.KR  "_s));
                 }),
                 u"이미 등록된 이메일주소입니다."_s);
        c.executeProcedure(u"REGISTED_CENTER_INS"_s, center(u" new1@demo.kr "_s));
        QCOMPARE(scalar(u"select approved from registed_center where email = 'new1@demo.kr'"_s), 1);
        c.executeProcedure(u"REGISTED_CENTER_INS"_s, center(u"new2@demo.kr"_s));
        QCOMPARE(failureOf([&] { c.executeProcedure(u"REGISTED_CENTER_INS"_s, center(u"new3@demo.kr"_s)); }),
                 kLocked);
        QCOMPARE(scalar(u"select count(*) from registed_center where email starting with 'new'"_s), 2);
        // The registered address signs in as typed at registration, or trimmed.
        QVERIFY(signInId(c, u"new1@demo.kr"_s, u"pw"_s) > 0);
    }

    // Many sign-ins at once, each on its own connection: all succeed, and the
    // server's memory grows by no more than the hashes the cap lets run at once
    // (64 MiB each; eight at once would take over 512 MiB).
    void burstOfSignIns()
    {
        // The server's pid is needed to read and reset its memory figures under /proc.
        QVERIFY2(f.server().pid > 0, "the private server's process is unknown");
        constexpr int kThreads = 8;
        bool reset = false;
        qint64 baseline = 0;
        const QStringList ids = atOnce(
            kThreads,
            [](Connection& c, int t) {
                // Even threads sign in as the first center and odd ones as the second.
                const bool hanul = t % 2 == 0;
                return QString::number(c.selectProcedure(u"REGISTED_CENTER_SEL_EMAIL"_s,
                                                         {{u"E_MAIL"_s, hanul ? kHanulEmail : kJeilEmail},
                                                          {u"L_PASS"_s, hanul ? kHanulPass : kJeilPass}})
                                           .integer(u"ID"_s));
            },
            [&] {
                // Every connection open: the peak is reset, and then they all sign in at once.
                QFile clear(u"/proc/%1/clear_refs"_s.arg(f.server().pid));
                // Writing "5" to clear_refs resets the process's peak resident size (VmHWM) on
                // Linux. It happens while every connection is already open, so their own memory
                // counts in the baseline, not in the growth.
                reset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
                clear.close();
                baseline = serverMemory(f.server().pid, "VmRSS:");
            });
        QVERIFY2(reset, "cannot reset the server's peak memory");
        QVERIFY(baseline > 0);
        // Read after all threads have joined, so it holds the peak reached during the sign-ins.
        const qint64 peak = serverMemory(f.server().pid, "VmHWM:");
        for (int t = 0; t < kThreads; ++t)
            QCOMPARE(ids[t], QString::number(t % 2 == 0 ? kHanul : kJeil));
        constexpr qint64 kHash = 64ll * 1024 * 1024;
        // The growth may be at most three hashes, 3 × 64 MiB = 192 MiB.
        QVERIFY2(peak - baseline <= 3 * kHash,
                 qPrintable(u"the server grew by %1 MiB"_s.arg((peak - baseline) / 1024 / 1024)));
    }
};

// A test main without a GUI application object, since nothing here needs widgets.
QTEST_GUILESS_MAIN(TestCenterBinding)
#include "tst_center_binding.moc"
