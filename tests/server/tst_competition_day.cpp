// The competition day on the server: the association's divisions, seeds, weigh-ins,
// draws, brackets, courts, schedule and match results (ADM_DAY_*, through
// CompetitionDay, the results compared with the rules of Placings) and the
// centers' read of the published brackets (DAY_CENTER_*, through CenterDraw), on
// the second association's demo competition, which is closed for entries. Every
// call runs as the client's user through the embedded engine, bound to the
// association or to a center by its own sign-in; SYSDBA only arranges and looks.
#include "db/Connection.h"
#include "db/DbError.h"
#include "services/AssociationSession.h"
#include "services/AssociationSignIn.h"
#include "services/CenterDraw.h"
#include "services/CenterSession.h"
#include "services/CompetitionData.h"
#include "services/CompetitionDay.h"
#include "services/Placings.h"
#include "support/Failures.h"
#include "support/TestDatabases.h"

#include <QtTest>

#include <functional>
#include <list>
#include <memory>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Demo facts (server/demo/competition-seoul.sql).
constexpr int kCompetition = 1; // closed for entries
// The association's login, used by init() to sign in. The tests also expect it back as the
// recorder of draws (DRAWN_BY), weigh-ins (BY1) and results (BY_LOGIN), because every association
// call runs under this sign-in.
const QString kAdminLogin = u"seoul_admin"_s;
const QString kAdminPass = u"demo-admin-2"_s;

// One center of the demo data. The tests use it in three ways: id as the school_id filter in
// entries() and as the CenterSession's centerId; the two sign-in fields passed to the center
// sign-in check in center(); and name as the expected CENTER_NAME or OPPONENT_CENTER in the
// server's lists.
struct DemoCenter
{
    int id;
    QString email;
    QString password;
    QString name;
};
const DemoCenter kGangnam{1, u"gangnam.tg@demo.kr"_s, u"taeguk2026"_s, u"강남태극태권도장"_s};
const DemoCenter kHanbit{2, u"songpa.hanbit@demo.kr"_s, u"hanbit2026"_s, u"송파한빛태권도장"_s};
const DemoCenter kCheongsol{3, u"mapo.cs@demo.kr"_s, u"cheongsol2026"_s, u"마포청솔태권도장"_s};
const DemoCenter kBaekho{4, u"nowon.bh@demo.kr"_s, u"baekho2026"_s, u"노원백호태권도장"_s};

// A division by its category and weight class (0: none).
struct Division
{
    // Matched against category_id in both day_division and applied_athlete_data, so a Division
    // finds its server division (division()) and its entries (entries()) by the same pair.
    int category;
    // Forms divisions use 0. division() and entries() compare a_weight with plain equality, so the
    // 0 must be stored the same way in both tables for those lookups to find anything.
    int weight;
};
// The eight divisions are listed in the order divisions() returns them in divisionsMade(). That is
// why row 0 of that list is kPin's and the ENTRY_COUNT column reads 5, 8, 3, 6, 1, 20, 9, 4.
const Division kPin{1, 1};         // sparring -32kg: five entries, three of 송파한빛
const Division kFly{1, 2};         // sparring 32-35kg: eight entries
const Division kBantam{1, 3};      // sparring 35-38kg: three entries
const Division kMiddlePin{2, 4};   // sparring -50kg: six entries
const Division kHeavy{2, 6};       // sparring +55kg: one entry (단독출전)
const Division kFormsBoys{11, 0};  // individual forms: twenty entries
const Division kFormsGirls{12, 0}; // individual forms: nine entries
const Division kPairs{21, 0};      // pair forms: four pairs
// Event ids passed as JONGMOK_ID. daySettingsReadBack sets the sparring event to 2 minutes and
// expects events 1, 2 and 3 listed, with the others still at 3.
constexpr int kSparringEvent = 1;
constexpr int kFormsEvent = 2;

// The sentences the server refuses with.
const QString kNotAssociation = u"협회 관리 프로그램으로 로그인한 연결만 사용할 수 있습니다."_s;
// What the three center procedures answer to an unbound connection and to the association's.
// guards() compares the whole sentence, so any change to the server's wording must be made here
// too.
const QString kNotSignedIn = u"로그인한 도장만 사용할 수 있습니다. 다시 로그인하세요."_s;
// Refused for the division make and the draw while the competition's is_active is 2 or 0.
// refusals() switches that value through SYSDBA, starting from the demo competition, which is
// closed.
const QString kNotClosed = u"접수를 마감한 대회만 대진과 계체를 할 수 있습니다."_s;
const QString kKyorugiFormat = u"겨루기는 토너먼트로만 진행할 수 있습니다."_s;
const QString kSetPublished = u"공개한 구분의 진행 방식과 단독출전 결정은 바꿀 수 없습니다."_s;
const QString kNotSolo = u"참가신청이 하나인 구분(단독출전)만 단독출전 결정을 할 수 있습니다."_s;
const QString kMergeRequired = u"합칠 구분을 고르세요."_s;
const QString kMergeTarget = u"같은 대회, 같은 종목의 다른 구분에만 합칠 수 있습니다."_s;
const QString kMergePublished = u"공개한 구분에는 참가신청을 합치거나 뺄 수 없습니다."_s;
const QString kMergedAway = u"다른 구분에 합친 구분은 따로 추첨하지 않습니다."_s;
const QString kNotInDivision = u"이 구분의 참가신청이 아닙니다."_s;
const QString kSeedTaken = u"이 구분에서 이미 쓰고 있는 시드입니다."_s;
const QString kSeedPublished = u"공개한 구분의 시드는 바꿀 수 없습니다."_s;
const QString kWeightForm = u"체중은 50.00처럼 숫자로, 소수점 아래 두 자리까지 입력하세요."_s;
const QString kWeightRange = u"체중은 0kg보다 크고 300kg보다 작아야 합니다."_s;
const QString kWeighInKind = u"체급이 있는 겨루기 개인전 참가신청만 계체할 수 있습니다."_s;
const QString kWeighInThird = u"계체는 한 선수에 두 번까지만 기록할 수 있습니다."_s;
const QString kWeighInClosed = u"계체 마감 시각이 지나 다시 계체할 수 없습니다."_s;
// Refused for a seed holding a letter, for one just past the unsigned 64-bit range, and for 21
// digits even when the extra digit is a leading zero. The length is therefore checked on the text,
// not on the value.
const QString kRandomSeed = u"추첨의 난수 시드는 20자리 이하의 숫자여야 합니다."_s;
const QString kSlotsForm = u"대진표 자리의 형식이 올바르지 않습니다. 다시 추첨하세요."_s;
const QString kSlotsSize = u"대진표의 크기가 추첨할 인원에 맞지 않습니다."_s;
const QString kSlotsForeign = u"이 구분에서 추첨할 수 없는 참가신청이 대진표에 있습니다."_s;
const QString kSlotsRepeated = u"같은 참가신청이 대진표에 두 번 있습니다."_s;
const QString kSlotsMissing = u"추첨해야 할 참가신청이 대진표에 빠져 있습니다."_s;
// A bye must stand opposite an entrant in its round-1 pairing. Five entrants followed by three
// byes put two byes together at positions 6 and 7, which is refused.
const QString kSlotsBye = u"부전승 자리는 선수와 짝지어진 자리에만 둘 수 있습니다."_s;
const QString kSlotsSeed = u"대진표의 시드가 이 구분에 정한 시드와 다릅니다. 다시 추첨하세요."_s;
const QString kNoEntrants = u"이 구분에는 추첨할 참가신청이 없습니다."_s;
const QString kRedrawReason = u"다시 추첨하는 이유를 입력하세요."_s;
const QString kRedrawPublished = u"공개한 구분은 다시 추첨할 수 없습니다."_s;
const QString kNotDrawn = u"추첨한 구분만 공개할 수 있습니다."_s;
const QString kAlreadyPublished = u"이미 공개한 구분입니다."_s;
const QString kCourtRepeated = u"같은 이름의 코트가 두 번 있습니다."_s;
const QString kDaysForm =
    u"경기일은 한 줄에 하나씩 2027-03-13 09:00 18:00처럼 날짜, 시작 시각, 끝 시각으로 입력하세요."_s;
const QString kDaysOrder = u"경기일의 끝 시각은 시작 시각보다 늦어야 합니다."_s;
// The line format schedule() and the refusal cases follow: round, index in round, match number,
// court order, date, time. An example is "1 0 1 0 2027-03-13 09:00".
const QString kScheduleForm =
    u"경기 일정은 한 줄에 한 경기씩 \"회전 순번 경기번호 코트순서 날짜 시각\"으로 보내야 합니다."_s;
const QString kScheduleMatch = u"경기 일정에 이 구분에서 치르는 경기가 아닌 것이 있습니다."_s;
const QString kScheduleRepeated = u"경기 일정에 같은 경기가 두 번 있습니다."_s;
const QString kScheduleMissing = u"경기 일정에 빠진 경기가 있습니다."_s;
const QString kResultUnpublished = u"공개한 구분만 결과를 기록하거나 마감할 수 있습니다."_s;
const QString kResultClosed = u"마감한 구분의 결과는 바꿀 수 없습니다."_s;
const QString kMethodTaken = u"이미 있는 결과 방식입니다."_s;
const QString kAlreadyClosed = u"이미 마감한 구분입니다."_s;
// The match number is part of the sentence, so expectations are built per match. It is raised for
// a match whose side comes from a bye (a bronze match after a bye) and for a match already lost by
// walkover.
QString notPlayed(int matchNo)
{
    return u"경기 %1번은 부전승으로 정해져 치르지 않는 경기입니다."_s.arg(matchNo);
}
// Raised when a match's entrants are not both known yet, either because no source result exists or
// because only one of two sources is decided. Example: match 5 after only match 1 is recorded.
QString notReady(int matchNo)
{
    return u"경기 %1번의 두 선수가 아직 정해지지 않았습니다. 앞 경기의 결과를 먼저 기록하세요."_s.arg(
        matchNo);
}

// Writes positions as the comma list SLOTS expects, 0 standing for a bye. Example: {12, 0, 13}
// gives "12,0,13". Seeded positions in the "id/seed" form are written by hand where needed,
// because this helper has no way to carry a seed.
QString slotsText(const QList<qint64>& positions)
{
    QStringList out;
    for (const qint64 position : positions)
        out << QString::number(position);
    return out.join(u',');
}

// Gathers one column's text from every row, so a whole column can be compared in one QCOMPARE.
// Combined with indexOf, it also finds the row of a given id.
QStringList column(const RowSet& rows, const QString& name)
{
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.text(r, name);
    return out;
}

// One call of each console procedure of the competition day, with inputs its guard
// is the first to look at.
struct Call
{
    // The procedure name. guards() also uses it as the data tag prefix, so each name must be
    // unique for the tags to differ.
    QString procedure;
    // Picks selectProcedure or executeProcedure in run(). It has to match how the server declares
    // the procedure, or the call fails for a reason other than the guard.
    bool selectable;
    // Only needs to be enough for the call to reach the guard. The ids 1 need not name rows that
    // exist in this competition.
    Params params;
};
// guards_data() makes two rows from each entry here, unbound and as a center. Adding a procedure
// here tests its association guard without further code.
const QList<Call> kAdmCalls{
    {u"ADM_DAY_DIVISIONS_MAKE"_s, true, {{u"COMPET_ID"_s, kCompetition}}},
    {u"ADM_DAY_DIVISION_LIST"_s, true, {{u"COMPET_ID"_s, kCompetition}}},
    {u"ADM_DAY_DIVISION_ENTRIES"_s, true, {{u"DIVISION_ID"_s, 1}}},
    {u"ADM_DAY_DIVISION_SET"_s,
     false,
     {{u"DIVISION_ID"_s, 1},
      {u"FORMAT"_s, 1},
      {u"BRONZE_MATCH"_s, 1},
      {u"SOLO_DECISION"_s, 0},
      {u"MERGED_INTO"_s, 0}}},
    {u"ADM_DAY_SEED_SET"_s, false, {{u"DIVISION_ID"_s, 1}, {u"ENTRY_ID"_s, 1}, {u"SEED"_s, 1}}},
    {u"ADM_DAY_WEIGH_IN_LIST"_s, true, {{u"COMPET_ID"_s, kCompetition}}},
    {u"ADM_DAY_WEIGH_IN"_s, true, {{u"ENTRY_ID"_s, 1}, {u"WEIGHT"_s, u"30.00"_s}, {u"ABSENT"_s, 0}}},
    {u"ADM_DAY_DRAW_SAVE"_s,
     true,
     {{u"DIVISION_ID"_s, 1},
      {u"RANDOM_SEED"_s, u"7"_s},
      {u"SLOTS"_s, u"1,0,2,0,3,0,4,5"_s},
      {u"REASON"_s, QString()}}},
    {u"ADM_DAY_PUBLISH"_s, false, {{u"DIVISION_ID"_s, 1}}},
    {u"ADM_DAY_DRAW_HISTORY"_s, true, {{u"DIVISION_ID"_s, 1}}},
    {u"ADM_DAY_SLOT_LIST"_s, true, {{u"DIVISION_ID"_s, 1}}},
    {u"ADM_DAY_PUBLISHED_SLOTS"_s, true, {{u"COMPET_ID"_s, kCompetition}}},
    {u"ADM_DAY_MATCH_LIST"_s, true, {{u"COMPET_ID"_s, kCompetition}}},
    {u"ADM_DAY_COURTS_SAVE"_s, false, {{u"COMPET_ID"_s, kCompetition}, {u"NAMES"_s, u"1코트"_s}}},
    {u"ADM_DAY_COURT_LIST"_s, true, {{u"COMPET_ID"_s, kCompetition}}},
    {u"ADM_DAY_SETTINGS_SAVE"_s,
     false,
     {{u"COMPET_ID"_s, kCompetition},
      {u"DAYS"_s, u"2027-03-13 09:00 18:00"_s},
      {u"REST_MATCHES"_s, 2},
      {u"WEIGH_IN_END"_s, QString()}}},
    {u"ADM_DAY_SETTINGS"_s, true, {{u"COMPET_ID"_s, kCompetition}}},
    {u"ADM_DAY_EVENT_MINUTES_SET"_s, false, {{u"JONGMOK_ID"_s, kSparringEvent}, {u"MINUTES"_s, 2}}},
    {u"ADM_DAY_EVENT_MINUTES"_s, true, {{u"COMPET_ID"_s, kCompetition}}},
    {u"ADM_DAY_SCHEDULE_SAVE"_s,
     false,
     {{u"DIVISION_ID"_s, 1}, {u"COURT_ID"_s, 0}, {u"COURT_ORDER"_s, 0}, {u"MATCHES"_s, QString()}}},
    {u"ADM_DAY_RESULT_SET"_s,
     false,
     {{u"MATCH_NO"_s, 1},
      {u"COMPET_ID"_s, kCompetition},
      {u"WINNER_ENTRY_ID"_s, 1},
      {u"METHOD_ID"_s, 1},
      {u"SCORE"_s, QString()}}},
    {u"ADM_DAY_RESULT_CLEAR"_s, false, {{u"MATCH_NO"_s, 1}, {u"COMPET_ID"_s, kCompetition}}},
    {u"ADM_DAY_RESULT_LIST"_s, true, {{u"COMPET_ID"_s, kCompetition}}},
    {u"ADM_DAY_METHOD_LIST"_s, true, {}},
    {u"ADM_DAY_METHOD_SAVE"_s, true, {{u"ID"_s, 0}, {u"NAME"_s, u"판정승"_s}}},
    {u"ADM_DAY_DIVISION_CLOSE"_s, false, {{u"DIVISION_ID"_s, 1}}},
    {u"ADM_DAY_POOMSAE_RULES_SET"_s,
     false,
     {{u"DIVISION_ID"_s, 1}, {u"JUDGES"_s, 5}, {u"DROP_HIGH_LOW"_s, 1}, {u"TIE_RULE"_s, 0}}},
    {u"ADM_DAY_POOMSAE_RULES"_s, true, {{u"COMPET_ID"_s, kCompetition}}},
    {u"ADM_DAY_POOMSAE_SCORE_SET"_s,
     false,
     {{u"DIVISION_ID"_s, 1}, {u"ROUND_NO"_s, 1}, {u"ENTRY_ID"_s, 1}, {u"SCORES"_s, u"7 7 7 7 7"_s}}},
    {u"ADM_DAY_POOMSAE_SCORE_CLEAR"_s,
     false,
     {{u"DIVISION_ID"_s, 1}, {u"ROUND_NO"_s, 1}, {u"ENTRY_ID"_s, 1}}},
    {u"ADM_DAY_POOMSAE_SCORE_LIST"_s, true, {{u"COMPET_ID"_s, kCompetition}}},
    {u"ADM_DAY_POINTS_SAVE"_s,
     false,
     {{u"COMPET_ID"_s, kCompetition}, {u"RULES"_s, u"0 5 3 1"_s}, {u"MEDALS_BREAK_TIES"_s, 1}}},
    {u"ADM_DAY_POINTS"_s, true, {{u"COMPET_ID"_s, kCompetition}}},
};
// The center-side reads. guards_data() runs each one unbound and on the association's connection,
// both of which must be refused.
const QList<Call> kCenterCalls{
    {u"DAY_CENTER_DRAW"_s, true, {{u"COMPET_ID"_s, kCompetition}}},
    {u"DAY_CENTER_BRACKET"_s, true, {{u"DIVISION_ID"_s, 1}}},
    {u"DAY_CENTER_BRACKET_MATCHES"_s, true, {{u"DIVISION_ID"_s, 1}}},
};

// Calls the procedure the way its selectable flag says. Any DbError propagates to the caller's
// messageOf.
void run(Connection& c, const Call& call)
{
    if (call.selectable)
        c.selectProcedure(call.procedure, call.params);
    else
        c.executeProcedure(call.procedure, call.params);
}

} // namespace

// Each test starts from a fresh copy of the association's database, made in init() and dropped in
// cleanup(), so no test sees another's divisions, draws or audit rows.
class TestCompetitionDay : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectedCopy> m_db; // seoul's database, fresh per test
    // A std::list, so references returned by unbound() and center() stay valid while more
    // connections are added. Growing a vector-like container could move them.
    std::list<Connection> m_connections;
    Connection m_directory{
        u"directory"_s}; // never opened: the competition day uses the competition connection
    // Holds the competition connection that init() bound by signing in. drawText in refusals()
    // calls procedures through it directly, so raw slot text reaches the server unchanged.
    std::unique_ptr<AssociationSession> m_session;
    // Built in init() on m_session. day() dereferences it, so it is only usable between init() and
    // cleanup().
    std::unique_ptr<CompetitionDay> m_day;
    // A list, because each CompetitionData is built from a session reference and must keep
    // pointing at it. Elements of a std::list never move.
    std::list<CenterSession> m_centerSessions;
    // Each entry shares one signed-in center connection and backs the CenterDraw that centerDraw()
    // returns. cleanup() clears these before the sessions they refer to.
    std::list<CompetitionData> m_centerData;

    // The SYSDBA connection of the copy. It only arranges state (is_active, bulk inserts) and
    // reads tables, and is never the subject of a guard.
    Connection& admin() { return m_db->admin; }
    CompetitionDay& day() { return *m_day; }

    // A new connection of the client's user, bound to nothing.
    Connection& unbound()
    {
        // Names the connection by the current count, so each one gets a distinct name: client0 for
        // init()'s competition connection, client1 for the next, and so on.
        Connection& c = m_connections.emplace_back(u"client%1"_s.arg(m_connections.size()));
        // Opened with the client's parameters, so every procedure runs as the client user. It is
        // bound to nothing until a sign-in runs on it.
        c.open(m_db->clientParams());
        return c;
    }

    // A new connection bound to the center by its sign-in check.
    Connection& center(const DemoCenter& who)
    {
        Connection& c = unbound();
        // The sign-in check returns a row only when the center's email and password match, and
        // that match is what binds the connection to the center. An empty result stops the run
        // with qFatal, since every later center read would fail for an unrelated reason.
        if (c.selectProcedure(u"REGISTED_CENTER_SEL_EMAIL"_s,
                              {{u"E_MAIL"_s, who.email}, {u"L_PASS"_s, who.password}})
                .isEmpty())
            qFatal("the center could not sign in");
        return c;
    }

    // The center's read of the competition day, as its program makes it.
    CenterDraw centerDraw(const DemoCenter& who)
    {
        // The session is created first, and its centerId is set before the CompetitionData that
        // reads it is built on it.
        CenterSession& session = m_centerSessions.emplace_back();
        session.centerId = who.id;
        CompetitionData& data = m_centerData.emplace_back(session);
        // The data reuses the connection center() already signed in, rather than opening one, so
        // the reads run as that center.
        data.shareSignedInConnection(center(who));
        // The returned CenterDraw refers to data kept in m_centerData, which lives until
        // cleanup(). Copies of it stay usable for the rest of the test.
        return CenterDraw(data);
    }

    qint64 scalar(const QString& sql, const Params& params = {})
    {
        // Reads the first column of the first row as an integer. It serves for ids, counts and
        // "coalesce(max(id), 0)" high-water marks.
        return RowSet::toInteger(admin().statement(sql, params).value(0, 0));
    }

    qint64 division(Division d)
    {
        // Finds the server's division of competition 1 for the pair. It only finds a row after
        // makeDivisions() has run in the test.
        return scalar(
            u"select id from day_division where compet_id = 1 and category_id = :K and a_weight = :W"_s,
            {{u"K"_s, d.category}, {u"W"_s, d.weight}});
    }

    // The division's own entries by id, or those of one center.
    QList<qint64> entries(Division d, int center = 0)
    {
        // A center of 0 makes ":C = 0" true, so every center's entries are returned. Ordering by
        // id keeps e[0], e[1]… the same across calls, and every bracket expectation in the tests
        // is written against those indexes.
        const RowSet rows = admin().statement(
            u"select id from applied_athlete_data where compet_id = 1 and category_id = :K and a_weight = :W "
            "and (:C = 0 or school_id = :C) order by id"_s,
            {{u"K"_s, d.category}, {u"W"_s, d.weight}, {u"C"_s, center}});
        QList<qint64> out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.integer(r, u"ID"_s);
        return out;
    }

    QString nameOf(qint64 entry)
    {
        // The stored athlete name, compared with the names the server's lists and the center's
        // bracket report.
        return admin()
            .statement(u"select a_name from applied_athlete_data where id = :I"_s, {{u"I"_s, entry}})
            .text(u"A_NAME"_s);
    }

    qint64 saveDraw(Division d, const QList<qint64>& positions, const QString& reason = {})
    {
        // Always uses random seed 20270313, which divisionsMade() reads back as DRAW_SEED. Returns
        // the new draw's id, which redrawKeepsHistory() compares across draws.
        return day().saveDraw(division(d), 20270313, slotsText(positions), reason);
    }

    // The division's matches as "round.index:top-bottom", b a bye, B the bronze
    // match, xN the units of a cut-off round, w the entry losing by walkover.
    QString matchesText(qint64 divisionId)
    {
        // matches() lists the whole competition, so rows of other divisions are skipped.
        const RowSet rows = day().matches();
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            if (rows.integer(r, u"DIVISION_ID"_s) != divisionId)
                continue;
            // TOP_SRC and BOTTOM_SRC are bracket positions in round 1 and previous-round match
            // indexes later. Example: "2.0:0-1" is a semifinal fed by round 1's matches 0 and 1.
            QString text = u"%1.%2:%3-%4"_s.arg(rows.integer(r, u"ROUND_NO"_s))
                               .arg(rows.integer(r, u"IDX"_s))
                               .arg(rows.integer(r, u"TOP_SRC"_s))
                               .arg(rows.integer(r, u"BOTTOM_SRC"_s));
            if (rows.integer(r, u"BYE"_s))
                text += u'b';
            if (rows.integer(r, u"BRONZE"_s))
                text += u'B';
            // A cut-off round is a single row with its performer count in UNITS. Elimination rows
            // have 1 and print no suffix, while 20 performers print "1.0:0-0x20".
            if (rows.integer(r, u"UNITS"_s) != 1)
                text += u"x%1"_s.arg(rows.integer(r, u"UNITS"_s));
            if (rows.integer(r, u"WALKOVER_ENTRY"_s))
                text += u"w%1"_s.arg(rows.integer(r, u"WALKOVER_ENTRY"_s));
            out << text;
        }
        return out.join(u' ');
    }

    // Everything the competition day's procedures could change, as text.
    QStringList dump()
    {
        QStringList out;
        // Covers every table the day procedures write, plus the audit log. Comparing the dump
        // before and after a refused call proves nothing was stored and no audit row was left
        // behind.
        for (const QString& table :
             {u"day_division"_s, u"day_division_entry"_s, u"day_weigh_in"_s, u"day_draw"_s, u"day_slot"_s,
              u"day_match"_s, u"day_court"_s, u"day_settings"_s, u"day_event_minutes"_s, u"day_result"_s,
              u"day_result_method"_s, u"day_division_close"_s, u"day_poomsae_rules"_s, u"day_poomsae_score"_s,
              u"day_point_rule"_s, u"day_point_settings"_s, u"day_change"_s, u"audit_log"_s}) {
            // Ordering by the first two columns keeps each table's rows in the same order on both
            // reads, so equal contents compare equal.
            const RowSet rows = admin().statement(u"select * from %1 order by 1, 2"_s.arg(table));
            for (int r = 0; r < rows.rowCount(); ++r) {
                QStringList cells{table};
                for (int c = 0; c < rows.columnCount(); ++c)
                    cells << rows.value(r, c).toString();
                // The table name leads each row, so rows of different tables with the same values
                // still differ in the dump.
                out << cells.join(u'|');
            }
        }
        return out;
    }

    QStringList auditActions()
    {
        // Actions in id order. Callers take mid(before.size()) to see only the actions their own
        // calls added.
        return column(admin().statement(u"select action from audit_log order by id"_s), u"ACTION"_s);
    }

    // Numbers the division's played matches (no bye) in the order of play, round by
    // round, from `first` on, and saves them as its schedule.
    void schedule(Division d, int first)
    {
        // The division id is looked up once, and both matches() and saveSchedule() get it.
        const qint64 id = division(d);
        const RowSet rows = day().matches();
        QStringList lines;
        int number = first;
        for (int r = 0; r < rows.rowCount(); ++r) {
            // Bye rows get no number because they are never played. Match numbers therefore count
            // only played matches, in the order matches() returns them.
            if (rows.integer(r, u"DIVISION_ID"_s) != id || rows.integer(r, u"BYE"_s))
                continue;
            // Match number and court order run together from first and from 0. For an eight
            // bracket with a bronze match and first 1, this gives 1 to 4 for round 1, 5 and 6 for
            // the semifinals, 7 for the final and 8 for the bronze match, as the result tests
            // expect.
            lines << u"%1 %2 %3 %4 2027-03-13 09:00"_s.arg(rows.integer(r, u"ROUND_NO"_s))
                         .arg(rows.integer(r, u"IDX"_s))
                         .arg(number)
                         .arg(number - first);
            ++number;
        }
        // Court id 0 with starting order 1. Every match gets the same time, because none of these
        // tests checks timing.
        day().saveSchedule(id, 0, 1, lines.join(u'\n'));
    }

    // The division drawn as given, with a bronze match or not, scheduled from match
    // number `first` on and published.
    void published(Division d, const QList<qint64>& positions, bool bronze, int first = 1)
    {
        // Format 1 and the bronze choice are set before the draw. The draw then builds the bronze
        // match with the bracket, which the later schedule has to cover.
        day().setDivision(division(d), 1, bronze, 0, 0);
        saveDraw(d, positions);
        schedule(d, first);
        // Publishing comes last. It needs a draw, and the schedule must already hold the match
        // numbers that results are later recorded against.
        day().publish(division(d));
    }

    // The row of the results list of the match numbered `matchNo`.
    static int resultRow(const RowSet& rows, int matchNo)
    {
        // Only played matches carry a number. A bye, or a number not in the list, yields -1.
        return int(column(rows, u"MATCH_NO"_s).indexOf(QString::number(matchNo)));
    }

    // Records the result of the matches numbered `first` to `last` in their order,
    // each won by its bottom entrant when its number is odd and by its top one when
    // even, with the score "1N:N"; the results as the rules take them.
    QList<MatchResult> recordMatches(int first, int last, int method)
    {
        QList<MatchResult> recorded;
        for (int number = first; number <= last; ++number) {
            // Reread before each match, because a later match's entrants exist only after its
            // sources' results are stored.
            const RowSet rows = day().results();
            const int row = resultRow(rows, number);
            // Odd numbers go to the bottom entrant. In an eight bracket, match 1 (e0 against e1)
            // goes to e1 and match 2 (e2 against e3) goes to e2. Applied all the way, e5 wins the
            // final, 7, and e1 the bronze match, 8.
            const qint64 winner = rows.integer(row, number % 2 ? u"BOTTOM_ENTRY"_s : u"TOP_ENTRY"_s);
            // The score carries the number, so each result can be told apart in the audit. Match 1
            // gives "11:1" and match 7 gives "17:7".
            const QString score = u"1%1:%1"_s.arg(number);
            day().setResult(number, winner, method, score);
            // The method name in the MatchResult is fixed. It describes the server's result only
            // when method is that method's id, as resultsThroughTheBracket takes from
            // resultMethods().
            recorded << MatchResult{int(rows.integer(row, u"ROUND_NO"_s)), int(rows.integer(row, u"IDX"_s)),
                                    winner, u"점수승"_s, score};
        }
        return recorded;
    }

    // Who meets whom in the division's played matches as the server lists them,
    // "round.index:top-bottom" (? a side not known), then ">winner" for a recorded
    // result or " wLOSER" for a walkover; in round and index order.
    QStringList serverSides(qint64 divisionId)
    {
        const RowSet rows = day().results();
        QStringList out;
        const auto side = [&rows](int r, const QString& name) {
            // A null side means the server does not yet know that entrant, shown as "?" to match
            // ruleSides' unknown sides.
            return rows.value(r, name).isNull() ? u"?"_s : QString::number(rows.integer(r, name));
        };
        for (int r = 0; r < rows.rowCount(); ++r) {
            if (rows.integer(r, u"DIVISION_ID"_s) != divisionId)
                continue;
            QString text = u"%1.%2:%3-%4"_s.arg(rows.integer(r, u"ROUND_NO"_s))
                               .arg(rows.integer(r, u"IDX"_s))
                               .arg(side(r, u"TOP_ENTRY"_s), side(r, u"BOTTOM_ENTRY"_s));
            // A recorded winner is shown before a walkover, so a match carries at most one of the
            // two marks, as the rules side prints it.
            if (!rows.value(r, u"WINNER_ENTRY"_s).isNull())
                text += u">%1"_s.arg(rows.integer(r, u"WINNER_ENTRY"_s));
            else if (!rows.value(r, u"WALKOVER_ENTRY"_s).isNull())
                text += u" w%1"_s.arg(rows.integer(r, u"WALKOVER_ENTRY"_s));
            out << text;
        }
        // Sorted so the comparison with ruleSides does not depend on the order the server lists
        // rows in. Rounds and indexes are single digits here, so text order equals bracket order.
        out.sort();
        return out;
    }

    // The same as the rules of Placings work it out from the draw, the results and
    // the athletes out of the weigh-in.
    static QStringList ruleSides(const QList<qint64>& positions, bool bronze,
                                 const QList<MatchResult>& results, const QSet<qint64>& out)
    {
        const QList<BracketMatch> matches =
            Bracket::eliminationMatches(int(positions.size()), positions, bronze);
        // out holds athletes out of the weigh-in. advance turns their next match into a walkover
        // the way the server does.
        const BracketProgress progress = Placings::advance(positions, matches, results, out);
        const auto side = [](const MatchSide& s) {
            return s.state == MatchSide::Entrant ? QString::number(s.entryId) : u"?"_s;
        };
        QStringList text;
        for (int i = 0; i < matches.size(); ++i) {
            // Bye matches are skipped because the server's results list has no row for them, as
            // serverSides shows.
            if (matches.at(i).bye)
                continue;
            const MatchOutcome& m = progress.matches.at(i);
            QString line = u"%1.%2:%3-%4"_s.arg(m.round).arg(m.index).arg(side(m.top), side(m.bottom));
            // A played match prints its winner; a walkover prints its loser with " w", the same
            // shapes serverSides uses.
            if (m.decision == MatchOutcome::Played)
                line += u">%1"_s.arg(m.winner);
            else if (m.decision == MatchOutcome::Walkover)
                line += u" w%1"_s.arg(m.loser);
            text << line;
        }
        text.sort();
        return text;
    }

    QString centerOf(qint64 entry)
    {
        return admin()
            .statement(u"select c.center_name from applied_athlete_data a "
                       "join registed_center c on c.id = a.school_id where a.id = :I"_s,
                       {{u"I"_s, entry}})
            .text(u"CENTER_NAME"_s);
    }

    // Something to arrange before a refused call, and the call.
    struct Refusal
    {
        // May be left empty, and refused() then runs the call on the state init() left. When it is
        // set, it must succeed, or the case stops before the refused call.
        std::function<void()> arrange;
        std::function<void()> call;
    };

    // The table is rebuilt on every call. Its keys must match refused_data()'s row names exactly,
    // because refused() looks each case up by the current data tag.
    QHash<QString, Refusal> refusals()
    {
        const auto make = [this] { day().makeDivisions(); };
        // Returns a deferred draw. An empty reason is accepted for a first draw, while a redraw
        // needs a non-blank reason, which is what the redraw cases test.
        const auto draw = [this](Division d, const QList<qint64>& positions, const QString& reason = {}) {
            return [this, d, positions, reason] { saveDraw(d, positions, reason); };
        };
        // Sends raw SLOTS text and a textual random seed through the signed-in competition
        // connection. This reaches malformed forms that slotsText() and saveDraw()'s integer seed
        // cannot express.
        const auto drawText = [this](Division d, const QString& seed, const QString& text) {
            return [this, d, seed, text] {
                m_session->competition.selectProcedure(u"ADM_DAY_DRAW_SAVE"_s,
                                                       {{u"DIVISION_ID"_s, division(d)},
                                                        {u"RANDOM_SEED"_s, seed},
                                                        {u"SLOTS"_s, text},
                                                        {u"REASON"_s, QString()}});
            };
        };
        // Changes the competition's is_active through SYSDBA. The make and draw procedures must
        // then refuse for 2 and 0 alike.
        const auto state = [this](int isActive) {
            admin().statement(u"update competitions set is_active = :S where id = 1"_s, {{u"S"_s, isActive}});
        };
        const QList<qint64> pin = entries(kPin);
        // The valid shape for five entrants in eight positions: pin0, pin1 and pin2 each face a
        // bye, and pin3 meets pin4 at positions 6 and 7. Most pin cases start from it and break
        // one rule.
        const QList<qint64> pinDraw{pin[0], 0, pin[1], 0, pin[2], 0, pin[3], pin[4]};
        const qint64 fly = entries(kFly).first();
        const qint64 middle = entries(kMiddlePin).first();
        // Weighs the first -50kg entry, which is why the weight-format cases need the divisions
        // made first.
        const auto weigh = [this, middle](const QString& weight) {
            return [this, middle, weight] { day().weighIn(middle, weight); };
        };
        // The helpers build on each other: drawnPin makes and draws, and publishedPin adds
        // publishing. Each arrangement stays the shortest path to the state its refusal needs.
        const auto drawnPin = [this, make, pinDraw] {
            make();
            saveDraw(kPin, pinDraw);
        };
        const auto publishedPin = [this, drawnPin] {
            drawnPin();
            day().publish(division(kPin));
        };
        const auto schedule = [this](const QString& lines) {
            return [this, lines] { day().saveSchedule(division(kBantam), 0, 1, lines); };
        };
        // Three bantam entrants and a bye in four positions. Round 1 then has one played match
        // (1.0) and one bye (1.1), followed by a final 2.0, which the schedule cases name by round
        // and index.
        const auto drawnBantam = [this, make] {
            make();
            const QList<qint64> e = entries(kBantam);
            saveDraw(kBantam, {e[0], e[1], e[2], 0});
        };
        const auto settings = [this](const QString& days, int rest, const QString& deadline) {
            return [this, days, rest, deadline] { day().saveSettings(days, rest, deadline); };
        };
        const QList<qint64> flyAll = entries(kFly);
        // Eight fly entrants in id order, published with a bronze match. It has no byes, so
        // matches 1 to 8 all exist for the result cases.
        const auto publishedFly = [this, make, flyAll] {
            make();
            published(kFly, flyAll, true);
        };
        const auto result = [this](int matchNo, qint64 winner, int method = 1, const QString& score = {}) {
            return
                [this, matchNo, winner, method, score] { day().setResult(matchNo, winner, method, score); };
        };
        // Matches 1 to 8 recorded by recordMatches' odd and even rule, so every fly match is
        // decided and closing is allowed.
        const auto decidedFly = [this, publishedFly] {
            publishedFly();
            recordMatches(1, 8, 1);
        };
        const auto closedFly = [this, decidedFly] {
            decidedFly();
            day().closeDivision(division(kFly));
        };
        // Taken here so the bantam result cases capture the entries by value.
        const QList<qint64> bantam = entries(kBantam);
        // The lambdas copy what they need (pin, flyAll, bantam), because they run after this
        // function has returned.
        return {
            {u"make, competition taking entries"_s, {[state] { state(2); }, make}},
            {u"make, competition in preparation"_s, {[state] { state(0); }, make}},
            {u"draw, competition opened again"_s,
             {[make, state] {
                  make();
                  state(2);
              },
              draw(kPin, pinDraw)}},
            {u"sparring as cut-off rounds"_s,
             {make, [this] { day().setDivision(division(kPin), 2, false, 0, 0); }}},
            {u"solo decision for five entries"_s,
             {make, [this] { day().setDivision(division(kPin), 1, false, 1, 0); }}},
            {u"merged into nothing"_s,
             {make, [this] { day().setDivision(division(kHeavy), 1, false, 2, 0); }}},
            {u"merged into another event"_s,
             {make, [this] { day().setDivision(division(kHeavy), 1, false, 2, division(kFormsBoys)); }}},
            {u"merged into itself"_s,
             {make, [this] { day().setDivision(division(kHeavy), 1, false, 2, division(kHeavy)); }}},
            {u"merged into a published division"_s,
             {[this, make] {
                  make();
                  const QList<qint64> e = entries(kMiddlePin);
                  saveDraw(kMiddlePin, {e[0], 0, e[1], e[2], e[3], 0, e[4], e[5]});
                  // The target is drawn and published first, so the refusal comes from its
                  // publication and not from the target's kind.
                  day().publish(division(kMiddlePin));
              },
              [this] { day().setDivision(division(kHeavy), 1, false, 2, division(kMiddlePin)); }}},
            {u"division merged away drawn"_s,
             {[this, make] {
                  make();
                  // Heavy is merged away before the draw attempt, so its own draw must be refused.
                  day().setDivision(division(kHeavy), 1, false, 2, division(kMiddlePin));
              },
              draw(kHeavy, entries(kHeavy))}},
            {u"format changed after publishing"_s,
             {publishedPin, [this] { day().setDivision(division(kPin), 1, true, 0, 0); }}},
            {u"seed 9"_s, {make, [this, pin] { day().setSeed(division(kPin), pin[0], 9); }}},
            {u"seed taken"_s,
             {[this, make, pin] {
                  make();
                  // pin[0] takes seed 1 first, so giving the same seed to pin[1] collides.
                  day().setSeed(division(kPin), pin[0], 1);
              },
              [this, pin] { day().setSeed(division(kPin), pin[1], 1); }}},
            {u"seed of another division's entry"_s,
             {make, [this, fly] { day().setSeed(division(kPin), fly, 1); }}},
            {u"seed changed after publishing"_s,
             {publishedPin, [this, pin] { day().setSeed(division(kPin), pin[0], 2); }}},
            {u"draw missing an entry"_s, {make, draw(kPin, {pin[0], 0, pin[1], 0, pin[2], 0, pin[3], 0})}},
            {u"draw repeating an entry"_s,
             {make, draw(kPin, {pin[0], 0, pin[1], 0, pin[2], pin[0], pin[3], pin[4]})}},
            {u"draw holding another division's entry"_s,
             {make, draw(kPin, {pin[0], 0, pin[1], 0, pin[2], fly, pin[3], pin[4]})}},
            {u"draw of five positions"_s, {make, draw(kPin, pin)}},
            {u"draw of sixteen positions"_s,
             {make, draw(kPin, {pin[0], 0, pin[1], 0, pin[2], 0, pin[3], 0, pin[4], 0, 0, 0, 0, 0, 0, 0})}},
            {u"draw with byes where entrants fit"_s,
             {make, draw(kPin, {pin[0], pin[1], pin[2], pin[3], pin[4], 0, 0, 0})}},
            {u"performance order with a bye"_s, {make, draw(kFormsGirls, entries(kFormsGirls) << 0)}},
            {u"draw without the entry's seed"_s,
             {[this, make, pin] {
                  make();
                  // The seed is set before the draw, so pinDraw without "/1" disagrees with it.
                  day().setSeed(division(kPin), pin[0], 1);
              },
              draw(kPin, pinDraw)}},
            {u"draw seeding an unseeded entry"_s,
             {make, drawText(kPin, u"7"_s,
                             u"%1/1,0,%2,0,%3,0,%4,%5"_s.arg(pin[0]).arg(pin[1]).arg(pin[2]).arg(pin[3]).arg(
                                 pin[4]))}},
            {u"slots with an empty position"_s,
             {make, drawText(kPin, u"7"_s, u"%1,,%2"_s.arg(pin[0]).arg(pin[1]))}},
            {u"slots with seed 9"_s, {make, drawText(kPin, u"7"_s, u"%1/9,0"_s.arg(pin[0]))}},
            {u"slots seeding a bye"_s, {make, drawText(kPin, u"7"_s, u"%1,0/1"_s.arg(pin[0]))}},
            {u"slots by semicolons"_s, {make, drawText(kPin, u"7"_s, u"%1;%2"_s.arg(pin[0]).arg(pin[1]))}},
            {u"random seed with a letter"_s, {make, drawText(kPin, u"12a"_s, slotsText(pinDraw))}},
            {u"random seed past 64 bits"_s,
             {make, drawText(kPin, u"18446744073709551616"_s, slotsText(pinDraw))}},
            {u"random seed of 21 digits"_s,
             {make, drawText(kPin, u"000000000000000000001"_s, slotsText(pinDraw))}},
            {u"redraw without a reason"_s, {drawnPin, draw(kPin, pinDraw)}},
            {u"redraw with a blank reason"_s, {drawnPin, draw(kPin, pinDraw, u"   "_s)}},
            {u"redraw of a published division"_s, {publishedPin, draw(kPin, pinDraw, u"재추첨"_s)}},
            {u"publish before the draw"_s, {make, [this] { day().publish(division(kPin)); }}},
            {u"publish twice"_s, {publishedPin, [this] { day().publish(division(kPin)); }}},
            {u"draw without entrants"_s,
             {[this, make] {
                  make();
                  // The division's only athlete is marked absent, so no entrant is left to draw.
                  day().weighIn(entries(kHeavy).first(), {}, true);
              },
              draw(kHeavy, entries(kHeavy))}},
            {u"draw of an athlete out of the weigh-in"_s,
             {[this, make, pin] {
                  make();
                  // 32.01 is over the -32kg limit, so pin[4] drops out of the draw. Listing pin[4]
                  // in four positions is then refused as an entry that may not be drawn, not as a
                  // size error.
                  day().weighIn(pin[4], u"32.01"_s);
              },
              draw(kPin, {pin[0], pin[1], pin[2], pin[4]})}},
            {u"weight 50.001"_s, {make, weigh(u"50.001"_s)}},
            {u"weight abc"_s, {make, weigh(u"abc"_s)}},
            {u"weight -1"_s, {make, weigh(u"-1"_s)}},
            {u"weight 1e2"_s, {make, weigh(u"1e2"_s)}},
            {u"weight 50,00"_s, {make, weigh(u"50,00"_s)}},
            {u"weight with a blank"_s, {make, weigh(u" 50"_s)}},
            {u"weight empty"_s, {make, weigh(QString())}},
            {u"weight 0"_s, {make, weigh(u"0.00"_s)}},
            {u"weight 300"_s, {make, weigh(u"300"_s)}},
            {u"third weigh-in"_s,
             {[this, make, middle] {
                  make();
                  // Two weigh-ins use up the two allowed attempts.
                  day().weighIn(middle, u"50.10"_s);
                  day().weighIn(middle, u"50.05"_s);
              },
              weigh(u"49.90"_s)}},
            {u"second weigh-in after the deadline"_s,
             {[this, make, middle] {
                  make();
                  // A weigh-in end in the past. The first weigh-in still passes, but a second one
                  // is refused after that end.
                  day().saveSettings(u"2027-03-13 09:00 18:00"_s, 2, u"2020-01-01 00:00"_s);
                  day().weighIn(middle, u"50.10"_s);
              },
              weigh(u"49.90"_s)}},
            {u"weigh-in of a forms entry"_s,
             {make, [this] { day().weighIn(entries(kFormsBoys).first(), u"30.00"_s); }}},
            {u"weigh-in before the divisions"_s, {{}, weigh(u"50.00"_s)}},
            {u"courts named twice"_s,
             {{},
              [this] {
                  // Duplicate names are refused even though the list would otherwise be a valid
                  // court set.
                  day().saveCourts({u"1코트"_s, u"2코트"_s, u"1코트"_s});
              }}},
            {u"day ending before it starts"_s, {{}, settings(u"2027-03-13 18:00 09:00"_s, 2, {})}},
            {u"day that does not exist"_s, {{}, settings(u"2027-02-30 09:00 18:00"_s, 2, {})}},
            {u"day in words"_s, {{}, settings(u"3월 13일 9시부터"_s, 2, {})}},
            {u"weigh-in end without a time"_s,
             {{}, settings(u"2027-03-13 09:00 18:00"_s, 2, u"2027-03-12"_s)}},
            {u"rest of 51 matches"_s, {{}, settings(u"2027-03-13 09:00 18:00"_s, 51, {})}},
            {u"zero minutes a match"_s, {{}, [this] { day().setEventMinutes(kSparringEvent, 0); }}},
            {u"minutes of an event nobody has"_s, {{}, [this] { day().setEventMinutes(999, 2); }}},
            {u"schedule of a bye"_s,
             {drawnBantam,
              schedule(u"1 0 1 0 2027-03-13 09:00\n1 1 2 1 2027-03-13 09:03\n2 0 3 2 2027-03-13 09:06"_s)}},
            {u"schedule of a match twice"_s,
             {drawnBantam,
              schedule(u"1 0 1 0 2027-03-13 09:00\n1 0 2 1 2027-03-13 09:03\n2 0 3 2 2027-03-13 09:06"_s)}},
            {u"schedule missing a match"_s, {drawnBantam, schedule(u"1 0 1 0 2027-03-13 09:00"_s)}},
            {u"schedule without a time"_s, {drawnBantam, schedule(u"1 0 1 0\n2 0 2 1"_s)}},
            {u"schedule on another competition's court"_s,
             {drawnBantam, [this] { day().saveSchedule(division(kBantam), 999, 1, QString()); }}},
            {u"result of an unknown match number"_s, {publishedFly, result(99, flyAll[0])}},
            {u"result of a match number given twice"_s,
             {[this, publishedFly, bantam] {
                  publishedFly();
                  published(kBantam, {bantam[0], bantam[1], bantam[2], 0}, false, 1);
              },
              result(1, flyAll[0])}},
            {u"result in a division not published"_s,
             {[this, make, flyAll] {
                  make();
                  // Drawn and scheduled but never published, so results are refused.
                  saveDraw(kFly, flyAll);
                  this->schedule(kFly, 1);
              },
              result(1, flyAll[0])}},
            {u"result of the bronze match after a bye"_s,
             {[this, make, bantam] {
                  make();
                  // With a bronze match, bantam's played matches are 1.0 (#1), 2.0 (#2) and 2.1
                  // (#3). The bronze match's second side would be the loser of bye match 1.1,
                  // which does not exist, so #3 is never played.
                  published(kBantam, {bantam[0], bantam[1], bantam[2], 0}, true);
                  day().setResult(1, bantam[0], 1, QString());
              },
              result(3, bantam[1])}},
            {u"result of a walkover"_s,
             {[this, publishedFly, flyAll] {
                  publishedFly();
                  // flyAll[1] absent makes match 1 (flyAll[0] against flyAll[1]) a walkover, with
                  // no result to record.
                  day().weighIn(flyAll[1], QString(), true);
              },
              result(1, flyAll[0])}},
            {u"result before the entrants are known"_s, {publishedFly, result(5, flyAll[0])}},
            {u"result of a later match before its source"_s,
             {[this, publishedFly, flyAll] {
                  publishedFly();
                  day().setResult(1, flyAll[0], 1, QString());
              },
              result(5, flyAll[0])}},
            {u"winner from another match"_s, {publishedFly, result(1, flyAll[2])}},
            {u"winner 0"_s, {publishedFly, result(1, 0)}},
            {u"unknown method"_s, {publishedFly, result(1, flyAll[0], 999)}},
            {u"score of 31 characters"_s, {publishedFly, result(1, flyAll[0], 1, QString(31, u'1'))}},
            {u"score with a line break"_s, {publishedFly, result(1, flyAll[0], 1, u"12\n7"_s)}},
            {u"result after closing"_s, {closedFly, result(8, flyAll[7])}},
            {u"clearing after closing"_s, {closedFly, [this] { day().clearResult(8); }}},
            {u"clearing a match without a result"_s, {publishedFly, [this] { day().clearResult(1); }}},
            {u"closing with a match undecided"_s,
             {[this, publishedFly] {
                  publishedFly();
                  // Matches 1 to 5 decided leave 6, 7 and 8 open. The refusal names match 6, the
                  // first of them.
                  recordMatches(1, 5, 1);
              },
              [this] { day().closeDivision(division(kFly)); }}},
            {u"closing a division not published"_s,
             {[this, make, flyAll] {
                  make();
                  saveDraw(kFly, flyAll);
              },
              [this] { day().closeDivision(division(kFly)); }}},
            {u"closing twice"_s, {closedFly, [this] { day().closeDivision(division(kFly)); }}},
            {u"closing cut-off rounds before the final is scored"_s,
             {[this] {
                  day().makeDivisions();
                  saveDraw(kFormsBoys, entries(kFormsBoys));
                  // Twenty boys drawn in cut-off rounds, with no sheet recorded. The refusal names
                  // the final round, round 3 with five to score.
                  day().publish(division(kFormsBoys));
              },
              [this] { day().closeDivision(division(kFormsBoys)); }}},
            {u"method named twice"_s, {{}, [this] { day().saveResultMethod(0, u"점수승"_s); }}},
            {u"method renamed to another's name"_s,
             {{}, [this] { day().saveResultMethod(1, u" 기권승 "_s); }}},
            {u"method without a name"_s, {{}, [this] { day().saveResultMethod(0, u"  "_s); }}},
            {u"method nobody has"_s, {{}, [this] { day().saveResultMethod(999, u"판정승"_s); }}},
        };
    }

private slots:
    // Order matters: fresh database, then a connection signed in as the association, then the
    // session on it, then the day object on the session. Each step needs the one before it.
    void init()
    {
        m_db = std::make_unique<ConnectedCopy>(u"seoul"_s);
        Connection& competition = unbound();
        const std::optional<int> id = AssociationSignIn::signIn(competition, kAdminLogin, kAdminPass);
        if (!id)
            qFatal("the association could not sign in");
        // m_directory is passed unopened, which the test's competition-day calls never touch.
        m_session.reset(new AssociationSession{m_directory, competition, Settings(), *id,
                                               u"서울특별시태권도협회"_s, u"seoul"_s, kAdminLogin,
                                               kAdminPass});
        m_day = std::make_unique<CompetitionDay>(*m_session, kCompetition);
    }

    void cleanup()
    {
        // Torn down in reverse order of dependence: the day before its session, center data before
        // center sessions, all connections before the database they use.
        m_day.reset();
        m_session.reset();
        m_centerData.clear();
        m_centerSessions.clear();
        m_connections.clear();
        m_db.reset();
    }

    // Every console procedure of the competition day refuses a connection that is
    // not the association's (unbound, or a center's), and the centers' procedures
    // one that is not a center's (unbound, or the association's), storing nothing.
    void guards_data()
    {
        // call indexes kAdmCalls or kCenterCalls, depending on the center column.
        QTest::addColumn<int>("call");
        QTest::addColumn<bool>("center");
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("refusal");
        for (int i = 0; i < kAdmCalls.size(); ++i) {
            const QByteArray name = kAdmCalls.at(i).procedure.toUtf8();
            QTest::newRow(name + " unbound") << i << false << u"unbound"_s << kNotAssociation;
            QTest::newRow(name + " as a center") << i << false << u"center"_s << kNotAssociation;
        }
        for (int i = 0; i < kCenterCalls.size(); ++i) {
            const QByteArray name = kCenterCalls.at(i).procedure.toUtf8();
            QTest::newRow(name + " unbound") << i << true << u"unbound"_s << kNotSignedIn;
            QTest::newRow(name + " as the association") << i << true << u"association"_s << kNotSignedIn;
        }
    }
    void guards()
    {
        QFETCH(int, call);
        QFETCH(bool, center);
        QFETCH(QString, who);
        QFETCH(QString, refusal);
        // Divisions are made first, so the dump compared before and after holds rows rather than
        // empty tables.
        day().makeDivisions();
        // "association" is the signed-in competition connection, "center" is a center's connection
        // signed in as one, and anything else is a fresh unbound connection.
        Connection& c = who == u"association"_s ? m_session->competition
                        : who == u"center"_s    ? this->center(kHanbit)
                                                : unbound();
        const QStringList before = dump();
        const Call& procedure = center ? kCenterCalls.at(call) : kAdmCalls.at(call);
        // The refusal sentence must match exactly, and the dump must not change, so a guard that
        // stored anything before refusing still fails.
        QCOMPARE(messageOf<DbError>([&] { run(c, procedure); }), refusal);
        QCOMPARE(dump(), before);
    }

    // Each of the association's mistakes is refused with its sentence, and leaves
    // everything stored as it was.
    void refused_data()
    {
        QTest::addColumn<QString>("refusal");
        // The server's "not found" sentence for a weigh-in of an entry that is in no division.
        const QString missingEntry = u"구분에 든 참가신청을(를) 찾을 수 없습니다."_s;
        const QList<std::pair<const char*, QString>> rows{
            {"make, competition taking entries", kNotClosed},
            {"make, competition in preparation", kNotClosed},
            {"draw, competition opened again", kNotClosed},
            {"sparring as cut-off rounds", kKyorugiFormat},
            {"solo decision for five entries", kNotSolo},
            {"merged into nothing", kMergeRequired},
            {"merged into another event", kMergeTarget},
            {"merged into itself", kMergeTarget},
            {"merged into a published division", kMergePublished},
            {"division merged away drawn", kMergedAway},
            {"format changed after publishing", kSetPublished},
            {"seed 9", u"시드 값이 허용 범위를 벗어났습니다."_s},
            {"seed taken", kSeedTaken},
            {"seed of another division's entry", kNotInDivision},
            {"seed changed after publishing", kSeedPublished},
            {"draw missing an entry", kSlotsMissing},
            {"draw repeating an entry", kSlotsRepeated},
            {"draw holding another division's entry", kSlotsForeign},
            {"draw of five positions", kSlotsSize},
            {"draw of sixteen positions", kSlotsSize},
            {"draw with byes where entrants fit", kSlotsBye},
            {"performance order with a bye", kSlotsSize},
            {"draw without the entry's seed", kSlotsSeed},
            {"draw seeding an unseeded entry", kSlotsSeed},
            {"slots with an empty position", kSlotsForm},
            {"slots with seed 9", kSlotsForm},
            {"slots seeding a bye", kSlotsForm},
            {"slots by semicolons", kSlotsForm},
            {"random seed with a letter", kRandomSeed},
            {"random seed past 64 bits", kRandomSeed},
            {"random seed of 21 digits", kRandomSeed},
            {"redraw without a reason", kRedrawReason},
            {"redraw with a blank reason", kRedrawReason},
            {"redraw of a published division", kRedrawPublished},
            {"publish before the draw", kNotDrawn},
            {"publish twice", kAlreadyPublished},
            {"draw without entrants", kNoEntrants},
            {"draw of an athlete out of the weigh-in", kSlotsForeign},
            {"weight 50.001", kWeightForm},
            {"weight abc", kWeightForm},
            {"weight -1", kWeightForm},
            {"weight 1e2", kWeightForm},
            {"weight 50,00", kWeightForm},
            {"weight with a blank", kWeightForm},
            {"weight empty", kWeightForm},
            {"weight 0", kWeightRange},
            {"weight 300", kWeightRange},
            {"third weigh-in", kWeighInThird},
            {"second weigh-in after the deadline", kWeighInClosed},
            {"weigh-in of a forms entry", kWeighInKind},
            {"weigh-in before the divisions", missingEntry},
            {"courts named twice", kCourtRepeated},
            {"day ending before it starts", kDaysOrder},
            {"day that does not exist", u"경기일은(는) 2027-03-12 18:00처럼 날짜와 시각으로 입력하세요."_s},
            {"day in words", kDaysForm},
            {"weigh-in end without a time",
             u"계체 마감 시각은(는) 2027-03-12 18:00처럼 날짜와 시각으로 입력하세요."_s},
            {"rest of 51 matches", u"최소 휴식 경기 수 값이 허용 범위를 벗어났습니다."_s},
            {"zero minutes a match", u"경기 시간(분) 값이 허용 범위를 벗어났습니다."_s},
            {"minutes of an event nobody has", u"종목을(를) 찾을 수 없습니다."_s},
            {"schedule of a bye", kScheduleMatch},
            {"schedule of a match twice", kScheduleRepeated},
            {"schedule missing a match", kScheduleMissing},
            {"schedule without a time", kScheduleForm},
            {"schedule on another competition's court", u"코트을(를) 찾을 수 없습니다."_s},
            {"result of an unknown match number", u"경기 번호 99인 경기가 없습니다."_s},
            {"result of a match number given twice",
             u"경기 번호 1이(가) 두 경기 이상에 있습니다. 경기 일정을 먼저 고치세요."_s},
            {"result in a division not published", kResultUnpublished},
            {"result of the bronze match after a bye", notPlayed(3)},
            {"result of a walkover", notPlayed(1)},
            {"result before the entrants are known", notReady(5)},
            {"result of a later match before its source", notReady(5)},
            {"winner from another match", u"승자는 경기 1번의 두 선수 중 한 명이어야 합니다."_s},
            {"winner 0", u"승자는 경기 1번의 두 선수 중 한 명이어야 합니다."_s},
            {"unknown method", u"결과 방식을(를) 찾을 수 없습니다."_s},
            {"score of 31 characters", u"점수은(는) 30자 이내로 입력하세요."_s},
            {"score with a line break",
             u"점수에 탭, 줄바꿈 같은 제어 문자나 글자 방향 표시를 쓸 수 없습니다."_s},
            {"result after closing", kResultClosed},
            {"clearing after closing", kResultClosed},
            {"clearing a match without a result", u"경기 1번에는 기록된 결과가 없습니다."_s},
            {"closing with a match undecided",
             u"결과가 정해지지 않은 경기가 있어 구분을 마감할 수 없습니다: 경기 6번."_s},
            {"closing a division not published", kResultUnpublished},
            {"closing twice", kAlreadyClosed},
            {"closing cut-off rounds before the final is scored",
             u"결과가 정해지지 않은 경기가 있어 구분을 마감할 수 없습니다: 3회전 채점 5명."_s},
            {"method named twice", kMethodTaken},
            {"method renamed to another's name", kMethodTaken},
            {"method without a name", u"결과 방식을(를) 입력하세요."_s},
            {"method nobody has", u"결과 방식을(를) 찾을 수 없습니다."_s},
        };
        // Each row's name is the key refusals() files its case under.
        for (const auto& [name, refusal] : rows)
            QTest::newRow(name) << refusal;
    }
    void refused()
    {
        QFETCH(QString, refusal);
        const QHash<QString, Refusal> cases = refusals();
        // The data tag is the case's name, so a row without a matching key fails here with that
        // name printed.
        const QString name = QString::fromUtf8(QTest::currentDataTag());
        QVERIFY2(cases.contains(name), qPrintable(name));
        const Refusal& refused = cases.value(name);
        if (refused.arrange)
            QCOMPARE(messageOf<DbError>(refused.arrange), QString());
        // Taken after the arrangement, so only the refused call's effect is compared.
        const QStringList before = dump();
        QCOMPARE(messageOf<DbError>(refused.call), refusal);
        QCOMPARE(dump(), before);
    }

    // The divisions of the demo competition: one per event, category and weight
    // class entered, in the catalogue's order, each with its entries and centers;
    // the one of a single entry is marked solo; sparring is drawn as elimination,
    // forms as cut-off rounds. Making them again keeps a division's draw.
    void divisionsMade()
    {
        // Eight divisions, one per event, category and weight class that has entries.
        QCOMPARE(day().makeDivisions(), 8);
        const RowSet rows = day().divisions();
        QCOMPARE(column(rows, u"ENTRY_COUNT"_s),
                 (QStringList{u"5"_s, u"8"_s, u"3"_s, u"6"_s, u"1"_s, u"20"_s, u"9"_s, u"4"_s}));
        QCOMPARE(column(rows, u"SOLO"_s),
                 (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s}));
        QCOMPARE(column(rows, u"IS_KYORUGI"_s),
                 (QStringList{u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s}));
        QCOMPARE(column(rows, u"FORMAT"_s),
                 (QStringList{u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"2"_s, u"2"_s, u"2"_s}));
        QCOMPARE(column(rows, u"W_DESC"_s), (QStringList{u"-32kg"_s, u"32-35kg"_s, u"35-38kg"_s, u"-50kg"_s,
                                                         u"+55kg"_s, QString(), QString(), QString()}));
        QCOMPARE(rows.text(0, u"EVENT_NAME"_s), u"겨루기 개인"_s);
        QCOMPARE(rows.text(0, u"CATEGORY_NAME"_s), u"초등부 고학년 남자"_s);
        QCOMPARE(rows.text(0, u"WEIGHT_NAME"_s), u"핀급"_s);
        // Three centers for kPin. The CENTERS text lists their names sorted and joined with ", ".
        QCOMPARE(rows.integer(0, u"CENTER_COUNT"_s), 3);
        QCOMPARE(rows.text(0, u"CENTERS"_s), u"노원백호태권도장, 마포청솔태권도장, 송파한빛태권도장"_s);
        QCOMPARE(column(rows, u"STATE"_s), QStringList(8, u"0"_s));
        QCOMPARE(day().divisionEntries(division(kPin)).rowCount(), 5);
        // Three of kPin's five entries are from this one center, so its bracket in
        // centerReadsItsDraw() holds three of its own.
        QCOMPARE(entries(kPin, kHanbit.id).size(), 3);

        const QList<qint64> pin = entries(kPin);
        saveDraw(kPin, {pin[0], 0, pin[1], 0, pin[2], 0, pin[3], pin[4]});
        // Making again still returns 8 and keeps the division drawn: state 1, eight slots, and the
        // seed saveDraw() used.
        QCOMPARE(day().makeDivisions(), 8);
        QCOMPARE(day().divisions().integer(0, u"STATE"_s), 1);
        QCOMPARE(day().slotList(division(kPin)).rowCount(), 8);
        QCOMPARE(day().divisions().text(0, u"DRAW_SEED"_s), u"20270313"_s);
    }

    // A division of more centers than the list's text holds names those that fit
    // and how many more there are, instead of failing the whole list.
    void manyCentersListed()
    {
        // SYSDBA adds 300 centers, each with one kPin entry. The division then holds 305 entries
        // from 303 centers (300 plus the original three), too many names for the list's text.
        admin().statement(uR"(execute block as
            declare n integer = 0;
            declare cid integer;
            begin
              while (n < 300) do begin
                insert into registed_center (c_name, center_name, email, approved)
                  values ('관장', '아주긴이름의태권도장' || lpad(:n, 4, '0') || '번지점', 'many' || :n || '@demo.kr', 1)
                  returning id into :cid;
                insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year,
                                             reg_date, a_payed, a_idx, school_id, director_id, att_price, a_guid,
                                             athlete_cnt)
                  values (1, 1, 1, 1, '선수' || :n, '1606093281588', 5, '2027-02-07', 0, 1, :cid, :cid, 30000,
                          '3' || lpad(:n, 16, '0'), 1);
                n = n + 1;
              end
            end)"_s);
        // Making the divisions must still succeed with a CENTERS text that would overflow.
        QCOMPARE(day().makeDivisions(), 8);
        const RowSet rows = day().divisions();
        QCOMPARE(rows.integer(0, u"ENTRY_COUNT"_s), 305);
        QCOMPARE(rows.integer(0, u"CENTER_COUNT"_s), 303);
        const QString centers = rows.text(0, u"CENTERS"_s);
        // The text stays within 4000 characters.
        QVERIFY2(centers.size() <= 4000, qPrintable(QString::number(centers.size())));
        // Names are counted by their ", " separators. The suffix must give the rest: 303 minus the
        // names shown.
        const int shown = int(centers.count(u", "_s)) + 1;
        QVERIFY(centers.endsWith(u" 외 %1곳"_s.arg(303 - shown)));
    }

    // The server builds the matches from the slots: round 1 pairs positions 2i and
    // 2i+1 (a bye against an empty one), later rounds the previous round's matches
    // 2i and 2i+1, the bronze match (when chosen) is the final round's match 1 fed
    // by the semifinals; cut-off rounds are one row per round, halving until 8 or
    // fewer perform. Choosing the bronze match after the draw builds it then.
    void matchesBuilt_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("weight");
        // Indexes refer to entries(d) in id order, so "0,-,1" places the first entry, a bye and
        // the second entry.
        QTest::addColumn<QString>("order"); // entry by its index among the division's entries, - a bye
        QTest::addColumn<int>("bronze");    // 0 none, 1 chosen before the draw, 2 after
        QTest::addColumn<QString>("matches");
        // Three entrants in four positions: 1.0 plays, 1.1 is the bye, and the final 2.0 takes
        // matches 0 and 1 of round 1.
        QTest::newRow("3 without bronze match")
            << 1 << 3 << u"0,1,2,-"_s << 0 << u"1.0:0-1 1.1:2-3b 2.0:0-1"_s;
        // The bronze match 2.1 takes the same two round-1 matches as the final, because its sides
        // are their losers, and 1.1's loser is a bye.
        QTest::newRow("3 with bronze match")
            << 1 << 3 << u"0,1,2,-"_s << 1 << u"1.0:0-1 1.1:2-3b 2.0:0-1 2.1:0-1B"_s;
        QTest::newRow("5 without bronze match")
            << 1 << 1 << u"0,-,1,-,2,-,3,4"_s << 0
            << u"1.0:0-1b 1.1:2-3b 1.2:4-5b 1.3:6-7 2.0:0-1 2.1:2-3 3.0:0-1"_s;
        QTest::newRow("5 with bronze match")
            << 1 << 1 << u"0,-,1,-,2,-,3,4"_s << 1
            << u"1.0:0-1b 1.1:2-3b 1.2:4-5b 1.3:6-7 2.0:0-1 2.1:2-3 3.0:0-1 3.1:0-1B"_s;
        QTest::newRow("8 without bronze match")
            << 1 << 2 << u"0,1,2,3,4,5,6,7"_s << 0
            << u"1.0:0-1 1.1:2-3 1.2:4-5 1.3:6-7 2.0:0-1 2.1:2-3 3.0:0-1"_s;
        QTest::newRow("8 with bronze match")
            << 1 << 2 << u"0,1,2,3,4,5,6,7"_s << 1
            << u"1.0:0-1 1.1:2-3 1.2:4-5 1.3:6-7 2.0:0-1 2.1:2-3 3.0:0-1 3.1:0-1B"_s;
        QTest::newRow("8, bronze match chosen after the draw")
            << 1 << 2 << u"0,1,2,3,4,5,6,7"_s << 2
            << u"1.0:0-1 1.1:2-3 1.2:4-5 1.3:6-7 2.0:0-1 2.1:2-3 3.0:0-1 3.1:0-1B"_s;
        // A single entry gives no match rows at all.
        QTest::newRow("1 alone") << 2 << 6 << u"0"_s << 1 << QString();
        // Twenty performers halve to 10, still more than 8, then to 5. That gives three rounds:
        // 20, 10 and 5.
        QTest::newRow("20 in cut-off rounds")
            << 11 << 0 << u"19,18,17,16,15,14,13,12,11,10,9,8,7,6,5,4,3,2,1,0"_s << 0
            << u"1.0:0-0x20 2.0:0-0x10 3.0:0-0x5"_s;
        // Nine halve to 4, at or below 8, so two rounds.
        QTest::newRow("9 in cut-off rounds")
            << 12 << 0 << u"0,1,2,3,4,5,6,7,8"_s << 0 << u"1.0:0-0x9 2.0:0-0x4"_s;
        // Four performers are already 8 or fewer, so one round.
        QTest::newRow("4 pairs in one round") << 21 << 0 << u"3,2,1,0"_s << 0 << u"1.0:0-0x4"_s;
    }
    void matchesBuilt()
    {
        QFETCH(int, category);
        QFETCH(int, weight);
        QFETCH(QString, order);
        QFETCH(int, bronze);
        QFETCH(QString, matches);
        const Division d{category, weight};
        day().makeDivisions();
        const qint64 id = division(d);
        const RowSet list = day().divisions();
        // The format is read from the list, so setDivision keeps the division's own format and a
        // forms division stays cut-off.
        const int format =
            int(list.integer(int(column(list, u"ID"_s).indexOf(QString::number(id))), u"FORMAT"_s));
        // Bronze 1 is chosen before the draw. Bronze 2 is chosen after it, and the server must add
        // the bronze match to matches already built.
        if (bronze == 1)
            day().setDivision(id, format, true, 0, 0);
        const QList<qint64> e = entries(d);
        QList<qint64> positions;
        for (const QString& slot : order.split(u','))
            positions << (slot == u"-"_s ? 0 : e.at(slot.toInt()));
        saveDraw(d, positions);
        if (bronze == 2)
            day().setDivision(id, format, true, 0, 0);
        QCOMPARE(matchesText(id), matches);
        // A drawn division is in state 1, whichever way the bronze match came.
        QCOMPARE(day().divisions().integer(
                     int(column(day().divisions(), u"ID"_s).indexOf(QString::number(id))), u"STATE"_s),
                 1);
    }

    // A redraw needs a reason and keeps the draw before it: the history lists both,
    // newest first, with seed, who, when, why, the entries drawn from and the
    // slots; the slots and the matches are the new draw's, and a match kept in the
    // new bracket keeps its place in the schedule.
    void redrawKeepsHistory()
    {
        day().makeDivisions();
        // One court, so the schedule below has a real court id.
        day().saveCourts({u"1코트"_s});
        const qint64 court = day().courts().integer(u"ID"_s);
        const QList<qint64> e = entries(kBantam);
        const qint64 id = division(kBantam);
        // The first draw uses random seed 1 and puts e0 against e1, e2 against a bye.
        const qint64 first = day().saveDraw(id, 1, slotsText({e[0], e[1], e[2], 0}), QString());
        // Match 1.0 gets number 7 and the final 2.0 gets number 8, with times 09:00 and 09:10.
        day().saveSchedule(id, court, 1, u"1 0 7 0 2027-03-13 09:00\n2 0 8 1 2027-03-13 09:10"_s);
        // The seed is set after the draw, so the redraw must carry "/1" on e2 to agree with it.
        day().setSeed(id, e[2], 1);
        const QString reason = u"시드 배정 누락으로 다시 추첨"_s;
        // The largest unsigned 64-bit value is an accepted random seed, and the history reads it
        // back as the same digits.
        const qint64 second = day().saveDraw(id, 18446744073709551615ULL,
                                             u"%1/1,0,%2,%3"_s.arg(e[2]).arg(e[0]).arg(e[1]), reason);
        // Draw ids grow, so the newer draw has the larger id.
        QVERIFY(second > first);

        const RowSet history = day().drawHistory(id);
        QCOMPARE(history.rowCount(), 2);
        QCOMPARE(history.integer(0, u"DRAW_ID"_s), second);
        QCOMPARE(history.integer(0, u"CURRENT_DRAW"_s), 1);
        QCOMPARE(history.text(0, u"RANDOM_SEED"_s), u"18446744073709551615"_s);
        QCOMPARE(history.text(0, u"REASON"_s), reason);
        QCOMPARE(history.text(0, u"SLOTS"_s), u"%1/1,0,%2,%3"_s.arg(e[2]).arg(e[0]).arg(e[1]));
        QCOMPARE(history.text(0, u"DRAWN_BY"_s), kAdminLogin);
        QVERIFY(history.value(0, u"DRAWN_AT"_s).toDateTime().isValid());
        QCOMPARE(history.integer(1, u"DRAW_ID"_s), first);
        QCOMPARE(history.integer(1, u"CURRENT_DRAW"_s), 0);
        QCOMPARE(history.text(1, u"RANDOM_SEED"_s), u"1"_s);
        QVERIFY(history.value(1, u"REASON"_s).isNull());
        QCOMPARE(history.text(1, u"SLOTS"_s), slotsText({e[0], e[1], e[2], 0}));
        // ENTRIES lists the division's entries in id order for both draws, independent of the
        // slots.
        QCOMPARE(history.text(1, u"ENTRIES"_s), slotsText(e));
        QCOMPARE(history.text(0, u"ENTRIES"_s), slotsText(e));

        const RowSet positions = day().slotList(id);
        QCOMPARE(column(positions, u"ENTRY_ID"_s),
                 (QStringList{QString::number(e[2]), u"0"_s, QString::number(e[0]), QString::number(e[1])}));
        QCOMPARE(column(positions, u"SEED"_s), (QStringList{u"1"_s, u"0"_s, u"0"_s, u"0"_s}));
        QCOMPARE(positions.text(0, u"A_NAME"_s), nameOf(e[2]));
        QCOMPARE(matchesText(id), u"1.0:0-1b 1.1:2-3 2.0:0-1"_s);
        // The final stayed a played match and keeps its number; the first pairing became a bye.
        const RowSet matches = day().matches();
        for (int r = 0; r < matches.rowCount(); ++r) {
            if (matches.integer(r, u"DIVISION_ID"_s) != id)
                continue;
            const QString where =
                u"%1.%2"_s.arg(matches.integer(r, u"ROUND_NO"_s)).arg(matches.integer(r, u"IDX"_s));
            const QString number = matches.text(r, u"MATCH_NO"_s);
            if (where == u"2.0"_s) {
                QCOMPARE(number, u"8"_s);
                QCOMPARE(matches.text(r, u"EST_START"_s), u"2027-03-13 09:10"_s);
            } else {
                // 1.0 became a bye, so it lost its number 7. The new 1.1 was not in the old
                // schedule, so it has none either.
                QCOMPARE(number, QString());
            }
        }
    }

    // A division of one entry merged into another division of its event counts
    // there: its entry is listed with the division it came from and must be drawn
    // there; undoing the merge takes it out again.
    void soloMerged()
    {
        day().makeDivisions();
        const qint64 heavy = division(kHeavy);
        const qint64 middle = division(kMiddlePin);
        const qint64 solo = entries(kHeavy).first();
        // Decision 2 with kMiddlePin as target merges the single heavy entry into the -50kg
        // division.
        day().setDivision(heavy, 1, false, 2, middle);
        RowSet list = day().divisions();
        const int heavyRow = int(column(list, u"ID"_s).indexOf(QString::number(heavy)));
        const int middleRow = int(column(list, u"ID"_s).indexOf(QString::number(middle)));
        QCOMPARE(list.integer(heavyRow, u"SOLO_DECISION"_s), 2);
        QCOMPARE(list.integer(heavyRow, u"MERGED_INTO"_s), middle);
        // The target counts the merged entry, 6 + 1 = 7, and is not itself a solo division.
        QCOMPARE(list.integer(middleRow, u"ENTRY_COUNT"_s), 7);
        QCOMPARE(list.integer(middleRow, u"SOLO"_s), 0);
        const RowSet held = day().divisionEntries(middle);
        QCOMPARE(held.rowCount(), 7);
        const int soloRow = int(column(held, u"ENTRY_ID"_s).indexOf(QString::number(solo)));
        QCOMPARE(held.integer(soloRow, u"FROM_DIVISION"_s), heavy);
        QCOMPARE(held.text(soloRow, u"CENTER_NAME"_s), kCheongsol.name);

        const QList<qint64> e = entries(kMiddlePin);
        // Seven entrants need eight positions. Leaving the merged athlete out of the draw is
        // refused.
        QCOMPARE(messageOf<DbError>([&] {
                     saveDraw(kMiddlePin, {e[0], 0, e[1], e[2], e[3], e[4], e[5], 0});
                 }),
                 kSlotsMissing);
        // The merged athlete takes the last position, and the draw is accepted.
        QCOMPARE(messageOf<DbError>([&] {
                     saveDraw(kMiddlePin, {e[0], 0, e[1], e[2], e[3], e[4], e[5], solo});
                 }),
                 QString());
        // Decision 1 without a target undoes the merge, so the target is back to six entries.
        day().setDivision(heavy, 1, false, 1, 0);
        QCOMPARE(day().divisionEntries(middle).rowCount(), 6);
        // The target is already drawn, so this is a redraw with a reason. The former merged
        // athlete is now foreign to the division.
        QCOMPARE(messageOf<DbError>([&] {
                     saveDraw(kMiddlePin, {e[0], 0, e[1], e[2], e[3], e[4], e[5], solo}, u"단독출전 환원"_s);
                 }),
                 kSlotsForeign);
    }

    // The weigh-in: the server decides from the weight class ("-50kg": 50.00
    // passes, 50.01 does not; "+55kg" has no upper limit) and records when and who;
    // an athlete over the limit or absent in a drawn division loses the next match
    // by walkover (after a bye, the next round's), and gets it back when a second
    // weigh-in passes.
    void weighIn()
    {
        day().makeDivisions();
        const qint64 id = division(kMiddlePin);
        const QList<qint64> e = entries(kMiddlePin);
        // e0 has a bye at positions 0 and 1, e1 meets e2 in 1.1, and e5 has a bye at positions 6
        // and 7.
        saveDraw(kMiddlePin, {e[0], 0, e[1], e[2], e[3], e[4], e[5], 0});
        // weighIn returns 1 for a pass, 2 for over the limit and 3 for absent, judging from the
        // answers in this test.
        QCOMPARE(day().weighIn(e[1], u"50.00"_s), 1);
        // e2 is 0.01kg over, so 1.1 becomes e2's walkover.
        QCOMPARE(day().weighIn(e[2], u"50.01"_s), 2);
        // e0 is absent and had a bye in 1.0, so e0 loses its next match, 2.0, by walkover.
        QCOMPARE(day().weighIn(e[0], QString(), true), 3);
        // 120.5 passes in the +55kg class, which has no upper limit.
        QCOMPARE(day().weighIn(entries(kHeavy).first(), u"120.5"_s), 1);
        QCOMPARE(matchesText(id),
                 u"1.0:0-1b 1.1:2-3w%1 1.2:4-5 1.3:6-7b 2.0:0-1w%2 2.1:2-3 3.0:0-1"_s.arg(e[2]).arg(e[0]));

        const RowSet list = day().weighIns();
        QCOMPARE(list.rowCount(), 23); // every individual sparring entry
        const int row = int(column(list, u"ENTRY_ID"_s).indexOf(QString::number(e[2])));
        QCOMPARE(list.integer(row, u"DIVISION_ID"_s), id);
        QCOMPARE(list.text(row, u"W_DESC"_s), u"-50kg"_s);
        QCOMPARE(list.text(row, u"WEIGHT_NAME"_s), u"핀급"_s);
        QCOMPARE(list.text(row, u"ATTEMPT1"_s), u"50.01"_s);
        QCOMPARE(list.integer(row, u"RESULT1"_s), 2);
        QCOMPARE(list.text(row, u"BY1"_s), kAdminLogin);
        QVERIFY(list.value(row, u"AT1"_s).toDateTime().isValid());
        QVERIFY(list.value(row, u"ATTEMPT2"_s).isNull());
        QCOMPARE(list.integer(row, u"OUT_STATE"_s), 1);
        const int absentRow = int(column(list, u"ENTRY_ID"_s).indexOf(QString::number(e[0])));
        QVERIFY(list.value(absentRow, u"ATTEMPT1"_s).isNull());
        // An absent athlete has no weight in the first attempt but result 3. Its OUT_STATE is 2,
        // while over the limit gives 1.
        QCOMPARE(list.integer(absentRow, u"RESULT1"_s), 3);
        QCOMPARE(list.integer(absentRow, u"OUT_STATE"_s), 2);

        // A second weigh-in that passes brings the athlete back, and the walkover goes.
        QCOMPARE(day().weighIn(e[2], u"49.9"_s), 1);
        QCOMPARE(matchesText(id),
                 u"1.0:0-1b 1.1:2-3 1.2:4-5 1.3:6-7b 2.0:0-1w%1 2.1:2-3 3.0:0-1"_s.arg(e[0]));
        const RowSet after = day().weighIns();
        const int again = int(column(after, u"ENTRY_ID"_s).indexOf(QString::number(e[2])));
        QCOMPARE(after.text(again, u"ATTEMPT1"_s), u"50.01"_s);
        QCOMPARE(after.text(again, u"ATTEMPT2"_s), u"49.90"_s);
        QCOMPARE(after.integer(again, u"RESULT2"_s), 1);
        QCOMPARE(after.integer(again, u"OUT_STATE"_s), 0);
        const RowSet held = day().divisionEntries(id);
        QCOMPARE(held.text(int(column(held, u"ENTRY_ID"_s).indexOf(QString::number(e[2]))), u"WEIGHT"_s),
                 u"49.90"_s);
        // Slot 0 holds the absent e0, still out.
        QCOMPARE(day().slotList(id).integer(0, u"OUT_STATE"_s), 2);

        // Both of a pairing out: the first loses that match, the second the next one.
        QCOMPARE(day().weighIn(e[3], u"51.00"_s), 2);
        QCOMPARE(day().weighIn(e[4], QString(), true), 3);
        QCOMPARE(
            matchesText(id),
            u"1.0:0-1b 1.1:2-3 1.2:4-5w%1 1.3:6-7b 2.0:0-1w%2 2.1:2-3w%3 3.0:0-1"_s.arg(e[3]).arg(e[0]).arg(
                e[4]));
    }

    // The center's read: nothing before the division is published; then only its
    // own athletes, each with its first match to fight (after a bye, the next
    // round's), court, time and the opponent when known, and the bracket of a
    // published division it has an entry in, with every entrant of it; never a
    // bracket it has no entry in, nor one not published.
    void centerReadsItsDraw()
    {
        day().makeDivisions();
        day().saveCourts({u"1코트"_s, u"2코트"_s});
        const qint64 court = day().courts().integer(u"ID"_s);
        const qint64 id = division(kPin);
        const QList<qint64> own = entries(kPin, kHanbit.id);
        const qint64 cheongsol = entries(kPin, kCheongsol.id).first();
        const qint64 baekho = entries(kPin, kBaekho.id).first();
        // Round 1 has one played match, 1.1 (own[1] against cheongsol). own[0], own[2] and baekho
        // each face a bye.
        saveDraw(kPin, {own[0], 0, own[1], cheongsol, own[2], 0, baekho, 0});
        // Numbers follow the played matches: 1.1 is #1, the semifinals 2.0 and 2.1 are #2 and #3,
        // and the final 3.0 is #4, six minutes apart.
        day().saveSchedule(id, court, 1,
                           u"1 1 1 0 2027-03-13 09:00\n2 0 2 1 2027-03-13 09:06\n"
                           "2 1 3 2 2027-03-13 09:12\n3 0 4 3 2027-03-13 09:18"_s);
        const QList<qint64> fly = entries(kFly);
        // Fly is drawn but never published, for the last check below.
        saveDraw(kFly, fly);

        CenterDraw hanbit = centerDraw(kHanbit);
        QCOMPARE(hanbit.draw(kCompetition).rowCount(), 0);
        QCOMPARE(hanbit.bracket(id).rowCount(), 0);
        QCOMPARE(hanbit.bracketMatches(id).rowCount(), 0);

        day().publish(id);
        // Called without an argument, so draw() supplies its own competition.
        const RowSet draw = hanbit.draw();
        QCOMPARE(column(draw, u"ENTRY_ID"_s),
                 (QStringList{QString::number(own[0]), QString::number(own[1]), QString::number(own[2])}));
        QCOMPARE(column(draw, u"DIVISION_ID"_s), QStringList(3, QString::number(id)));
        QCOMPARE(column(draw, u"A_NAME"_s), (QStringList{nameOf(own[0]), nameOf(own[1]), nameOf(own[2])}));
        QCOMPARE(draw.text(0, u"EVENT_NAME"_s), u"겨루기 개인"_s);
        QCOMPARE(draw.text(0, u"CATEGORY_NAME"_s), u"초등부 고학년 남자"_s);
        QCOMPARE(draw.text(0, u"WEIGHT_NAME"_s), u"핀급"_s);
        // own[0] had a bye, so its first match is 2.0 (#2). own[1] plays #1. own[2] had a bye, so
        // it plays 2.1 (#3).
        QCOMPARE(column(draw, u"FIRST_MATCH_NO"_s), (QStringList{u"2"_s, u"1"_s, u"3"_s}));
        QCOMPARE(column(draw, u"COURT_NAME"_s), QStringList(3, u"1코트"_s));
        QCOMPARE(column(draw, u"EST_START"_s),
                 (QStringList{u"2027-03-13 09:06"_s, u"2027-03-13 09:00"_s, u"2027-03-13 09:12"_s}));
        QCOMPARE(column(draw, u"BYE"_s), (QStringList{u"1"_s, u"0"_s, u"1"_s}));
        // After the first bye the opponent is not known yet; after the second, the bye's entrant.
        QCOMPARE(column(draw, u"OPPONENT_NAME"_s),
                 (QStringList{QString(), nameOf(cheongsol), nameOf(baekho)}));
        QCOMPARE(column(draw, u"OPPONENT_CENTER"_s), (QStringList{QString(), kCheongsol.name, kBaekho.name}));

        const RowSet bracket = hanbit.bracket(id);
        QCOMPARE(column(bracket, u"POSITION"_s),
                 (QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s}));
        QCOMPARE(column(bracket, u"A_NAME"_s),
                 (QStringList{nameOf(own[0]), QString(), nameOf(own[1]), nameOf(cheongsol), nameOf(own[2]),
                              QString(), nameOf(baekho), QString()}));
        QCOMPARE(column(bracket, u"CENTER_NAME"_s),
                 (QStringList{kHanbit.name, QString(), kHanbit.name, kCheongsol.name, kHanbit.name, QString(),
                              kBaekho.name, QString()}));
        QCOMPARE(column(bracket, u"BYE"_s),
                 (QStringList{u"0"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"0"_s, u"1"_s}));
        // OWN marks the reading center's own athletes among all entrants.
        QCOMPARE(column(bracket, u"OWN"_s),
                 (QStringList{u"1"_s, u"0"_s, u"1"_s, u"0"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s}));
        const RowSet matches = hanbit.bracketMatches(id);
        // Bye matches have no number, and the played ones read 1 to 4 as scheduled.
        QCOMPARE(column(matches, u"MATCH_NO"_s),
                 (QStringList{QString(), u"1"_s, QString(), QString(), u"2"_s, u"3"_s, u"4"_s}));
        QCOMPARE(column(matches, u"ROUND_NO"_s),
                 (QStringList{u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"2"_s, u"2"_s, u"3"_s}));
        QCOMPARE(matches.text(1, u"COURT_NAME"_s), u"1코트"_s);
        QCOMPARE(matches.text(6, u"EST_START"_s), u"2027-03-13 09:18"_s);

        // The other centers: their own athlete only; none in a division they have no entry in.
        const RowSet cheongsolDraw = centerDraw(kCheongsol).draw(kCompetition);
        // Cheongsol sees only its athlete, whose opponent in #1 is own[1].
        QCOMPARE(column(cheongsolDraw, u"ENTRY_ID"_s), QStringList{QString::number(cheongsol)});
        QCOMPARE(cheongsolDraw.text(u"OPPONENT_NAME"_s), nameOf(own[1]));
        QCOMPARE(cheongsolDraw.text(u"OPPONENT_CENTER"_s), kHanbit.name);
        // Gangnam has no kPin entry, so it sees neither its draw nor this bracket.
        CenterDraw gangnam = centerDraw(kGangnam);
        QCOMPARE(gangnam.draw(kCompetition).rowCount(), 0);
        QCOMPARE(gangnam.bracket(id).rowCount(), 0);
        QCOMPARE(gangnam.bracketMatches(id).rowCount(), 0);
        // Drawn but not published: not even its own center sees it.
        QCOMPARE(hanbit.bracket(division(kFly)).rowCount(), 0);
        QCOMPARE(hanbit.draw(kCompetition).rowCount(), 3);
    }

    // What the association sets for the day reads back as saved: courts in their
    // order (renamed ones keep their ids), the days, rest and weigh-in end, the
    // minutes of each event (3 unless set).
    void daySettingsReadBack()
    {
        day().saveCourts({u"1코트"_s, u"2코트"_s, u"3코트"_s});
        const RowSet courts = day().courts();
        QCOMPARE(column(courts, u"COURT_NAME"_s), (QStringList{u"1코트"_s, u"2코트"_s, u"3코트"_s}));
        QCOMPARE(column(courts, u"ORDER_IDX"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
        // Two names after three: the first two courts keep their ids under the new names, and the
        // third is gone.
        day().saveCourts({u"A코트"_s, u"B코트"_s});
        const RowSet renamed = day().courts();
        QCOMPARE(column(renamed, u"COURT_NAME"_s), (QStringList{u"A코트"_s, u"B코트"_s}));
        QCOMPARE(column(renamed, u"ID"_s), column(courts, u"ID"_s).mid(0, 2));

        // Before any save, settings still reads back one row: no days, rest 2, no weigh-in end.
        RowSet settings = day().settings();
        QCOMPARE(settings.rowCount(), 1);
        QCOMPARE(settings.text(u"DAYS"_s), QString());
        QCOMPARE(settings.integer(u"REST_MATCHES"_s), 2);
        QVERIFY(settings.value(0, u"WEIGH_IN_END"_s).isNull());
        const QString days = u"2027-03-13 09:00 18:00\n2027-03-14 09:00 17:30"_s;
        // A trailing CRLF is dropped, so the days read back as given.
        day().saveSettings(days + u"\r\n"_s, 3, u"2027-03-12 18:00"_s);
        settings = day().settings();
        QCOMPARE(settings.text(u"DAYS"_s), days);
        QCOMPARE(settings.integer(u"REST_MATCHES"_s), 3);
        QCOMPARE(settings.text(u"WEIGH_IN_END"_s), u"2027-03-12 18:00"_s);
        // An empty weigh-in end clears the stored one back to null.
        day().saveSettings(days, 2, QString());
        QVERIFY(day().settings().value(0, u"WEIGH_IN_END"_s).isNull());

        day().setEventMinutes(kSparringEvent, 2);
        const RowSet minutes = day().eventMinutes();
        QCOMPARE(column(minutes, u"JONGMOK_ID"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
        // Only event 1 was set, so events 2 and 3 keep the default of 3.
        QCOMPARE(column(minutes, u"MINUTES"_s), (QStringList{u"2"_s, u"3"_s, u"3"_s}));
        QCOMPARE(minutes.text(1, u"EVENT_NAME"_s), u"품새 개인"_s);
    }

    // Every change of the competition day leaves its row in the audit log, in the
    // same transaction, with the values before and after.
    void everyChangeAudited()
    {
        // Taken first, so the comparison sees only the actions of the calls below.
        const QStringList before = auditActions();
        day().makeDivisions();
        const qint64 id = division(kBantam);
        const QList<qint64> e = entries(kBantam);
        day().setDivision(id, 1, true, 0, 0);
        day().setSeed(id, e[0], 1);
        day().weighIn(e[1], u"35.00"_s);
        // Random seed 5, with e0 seeded 1 to match the seed set just before. The draw follows the
        // weigh-in, which e1 passes at 35.00.
        day().saveDraw(id, 5, u"%1/1,%2,%3,0"_s.arg(e[0]).arg(e[1]).arg(e[2]), QString());
        day().saveCourts({u"1코트"_s});
        // Three played matches: 1.0 and, with the bronze match set above, 2.0 and 2.1. They are
        // numbered 1 to 3, which the schedule's audit detail ends with.
        day().saveSchedule(id, day().courts().integer(u"ID"_s), 1,
                           u"1 0 1 0 2027-03-13 09:00\n2 0 2 1 2027-03-13 09:10\n2 1 3 2 2027-03-13 09:20"_s);
        day().publish(id);
        day().saveSettings(u"2027-03-13 09:00 18:00"_s, 2, QString());
        day().setEventMinutes(kFormsEvent, 4);
        QCOMPARE(auditActions().mid(before.size()),
                 (QStringList{u"ADM_DAY_DIVISIONS_MAKE"_s, u"ADM_DAY_DIVISION_SET"_s, u"ADM_DAY_SEED_SET"_s,
                              u"ADM_DAY_WEIGH_IN"_s, u"ADM_DAY_DRAW_SAVE"_s, u"ADM_DAY_COURTS_SAVE"_s,
                              u"ADM_DAY_SCHEDULE_SAVE"_s, u"ADM_DAY_PUBLISH"_s, u"ADM_DAY_SETTINGS_SAVE"_s,
                              u"ADM_DAY_EVENT_MINUTES_SET"_s}));
        // Rows of ADM_DAY_ actions in id order, so index 0 is the make and index 9 the event
        // minutes.
        const RowSet rows = admin().statement(
            u"select subject, detail from audit_log where action starting with 'ADM_DAY_' order by id"_s);
        // The detail of the make reports 0 divisions before and 8 after.
        QCOMPARE(rows.text(0, u"DETAIL"_s),
                 u"이전: 구분 0개 / 이후: 구분 8개 (새로 만든 구분 8개, 지운 구분 0개)"_s);
        QCOMPARE(rows.text(1, u"SUBJECT"_s), u"구분 %1"_s.arg(id));
        QVERIFY2(rows.text(1, u"DETAIL"_s).contains(u"동메달 결정전=0"_s),
                 qPrintable(rows.text(1, u"DETAIL"_s)));
        QVERIFY2(rows.text(1, u"DETAIL"_s).contains(u"/ 이후: 진행 방식=1, 동메달 결정전=1"_s),
                 qPrintable(rows.text(1, u"DETAIL"_s)));
        QCOMPARE(rows.text(2, u"DETAIL"_s), u"이전: 구분=%1, 시드=0 / 이후: 구분=%1, 시드=1"_s.arg(id));
        QCOMPARE(rows.text(3, u"DETAIL"_s), u"이전: 탈락=0 / 이후: 계체1=35.00(1), 탈락=0"_s);
        QVERIFY2(rows.text(4, u"DETAIL"_s).startsWith(u"이전: 없음 / 이후: 추첨="_s),
                 qPrintable(rows.text(4, u"DETAIL"_s)));
        QCOMPARE(rows.text(5, u"DETAIL"_s), u"이전: 없음 / 이후: 1코트"_s);
        QVERIFY2(rows.text(6, u"DETAIL"_s).endsWith(u"경기 번호=1~3"_s),
                 qPrintable(rows.text(6, u"DETAIL"_s)));
        // Publishing moves the division from state 1 to state 2.
        QCOMPARE(rows.text(7, u"DETAIL"_s), u"이전: 상태=1 / 이후: 상태=2"_s);
        QCOMPARE(rows.text(9, u"DETAIL"_s), u"이전: 경기 시간=3분 / 이후: 경기 시간=4분"_s);
        // Every one of these rows records the same client address, the one connection these calls
        // came from.
        QCOMPARE(admin()
                     .statement(u"select count(distinct client_address) as n from audit_log "
                                "where action starting with 'ADM_DAY_'"_s)
                     .integer(u"N"_s),
                 1);
    }

    // Results recorded match by match through a bracket of eight with a bronze
    // match: the list shows round 1's pairs at once and each later pair as its source
    // matches are decided, always as the rules of Placings work it out from the same
    // draw and results; the final's row names both athletes, their centers and the
    // result, who recorded it and when. Closing the division locks its results.
    void resultsThroughTheBracket()
    {
        day().makeDivisions();
        const QList<qint64> e = entries(kFly);
        const qint64 id = division(kFly);
        // Eight entrants in id order with a bronze match, numbered 1 to 8 by schedule().
        published(kFly, e, true);
        const RowSet methods = day().resultMethods();
        QCOMPARE(column(methods, u"METHOD_NAME"_s), (QStringList{u"점수승"_s, u"기권승"_s, u"실격승"_s,
                                                                 u"부전승"_s, u"주심직권승"_s, u"우세승"_s}));
        // The first listed method's id. It is passed to recordMatches, whose fixed method name
        // fits that method.
        const int points = int(methods.integer(0, u"ID"_s));

        const auto n = [](qint64 entry) { return QString::number(entry); };
        QCOMPARE(serverSides(id),
                 (QStringList{u"1.0:%1-%2"_s.arg(n(e[0]), n(e[1])), u"1.1:%1-%2"_s.arg(n(e[2]), n(e[3])),
                              u"1.2:%1-%2"_s.arg(n(e[4]), n(e[5])), u"1.3:%1-%2"_s.arg(n(e[6]), n(e[7])),
                              u"2.0:?-?"_s, u"2.1:?-?"_s, u"3.0:?-?"_s, u"3.1:?-?"_s}));
        QList<MatchResult> recorded;
        // Before any result, the rules' own reading must equal the server's.
        QCOMPARE(serverSides(id), ruleSides(e, true, recorded, {}));
        for (int number = 1; number <= 8; ++number) {
            // One match at a time. After each result the server's pairs must equal the rules'
            // pairs for the same results.
            recorded << recordMatches(number, number, points);
            QCOMPARE(serverSides(id), ruleSides(e, true, recorded, {}));
        }
        const RowSet rows = day().results();
        // Quarterfinals: e1, e2, e5, e6; semifinals: e2, e5; the final e5, the bronze match e1.
        QCOMPARE(
            serverSides(id),
            (QStringList{u"1.0:%1-%2>%2"_s.arg(n(e[0]), n(e[1])), u"1.1:%1-%2>%1"_s.arg(n(e[2]), n(e[3])),
                         u"1.2:%1-%2>%2"_s.arg(n(e[4]), n(e[5])), u"1.3:%1-%2>%1"_s.arg(n(e[6]), n(e[7])),
                         u"2.0:%1-%2>%2"_s.arg(n(e[1]), n(e[2])), u"2.1:%1-%2>%1"_s.arg(n(e[5]), n(e[6])),
                         u"3.0:%1-%2>%2"_s.arg(n(e[2]), n(e[5])), u"3.1:%1-%2>%1"_s.arg(n(e[1]), n(e[6]))}));
        // Match 7 is the final, round 3 index 0, its score "17:7" from its number.
        const int final = resultRow(rows, 7);
        QCOMPARE(rows.integer(final, u"ROUND_NO"_s), 3);
        QCOMPARE(rows.integer(final, u"BRONZE"_s), 0);
        QCOMPARE(rows.integer(resultRow(rows, 8), u"BRONZE"_s), 1);
        QCOMPARE(rows.text(final, u"TOP_NAME"_s), nameOf(e[2]));
        QCOMPARE(rows.text(final, u"TOP_CENTER"_s), centerOf(e[2]));
        QCOMPARE(rows.text(final, u"BOTTOM_NAME"_s), nameOf(e[5]));
        QCOMPARE(rows.text(final, u"BOTTOM_CENTER"_s), centerOf(e[5]));
        QCOMPARE(rows.integer(final, u"METHOD_ID"_s), points);
        QCOMPARE(rows.text(final, u"METHOD_NAME"_s), u"점수승"_s);
        QCOMPARE(rows.text(final, u"SCORE"_s), u"17:7"_s);
        QCOMPARE(rows.text(final, u"BY_LOGIN"_s), kAdminLogin);
        QVERIFY(rows.value(final, u"AT"_s).toDateTime().isValid());
        // Nothing is closed yet, for any of the eight played matches.
        QCOMPARE(column(rows, u"CLOSED"_s), QStringList(8, u"0"_s));

        // The placings worked out from the same results must be complete, with e5, the final's
        // winner, first.
        const DivisionPlacings placings = Placings::eliminationPlacings(
            Placings::advance(e, Bracket::eliminationMatches(8, e, true), recorded, {}));
        QVERIFY(placings.complete);
        QCOMPARE(placings.placings.first().entryId, e[5]);

        const QStringList before = auditActions();
        // Closing sets CLOSED on all eight rows and leaves exactly one audit row.
        day().closeDivision(id);
        QCOMPARE(column(day().results(), u"CLOSED"_s), QStringList(8, u"1"_s));
        QCOMPARE(auditActions().mid(before.size()), QStringList{u"ADM_DAY_DIVISION_CLOSE"_s});
    }

    // An athlete out of the weigh-in loses the next match by walkover: the opponent
    // moves on without a result, after a bye too, and that match takes none; the
    // rest is recorded as usual, the server's pairs those of the rules throughout,
    // and the division closes once every match is decided.
    void walkoverMovesTheOpponentOn()
    {
        day().makeDivisions();
        const QList<qint64> e = entries(kMiddlePin);
        const qint64 id = division(kMiddlePin);
        const QList<qint64> positions{e[0], 0, e[1], e[2], e[3], e[4], e[5], 0};
        // With no bronze match and byes at positions 1 and 7, round 1 plays only 1.1 and 1.2.
        published(kMiddlePin, positions, false); // played: 1.1 #1, 1.2 #2, 2.0 #3, 2.1 #4, 3.0 #5
        // e2 over the limit loses 1.1 by walkover, so e1 moves on.
        QCOMPARE(day().weighIn(e[2], u"50.01"_s), 2);
        // e0 is absent after a bye, so 2.0 becomes e0's walkover and e1 reaches the final without
        // a recorded result.
        QCOMPARE(day().weighIn(e[0], QString(), true), 3);
        // The same two athletes are handed to the rules, so both sides apply the same walkovers.
        const QSet<qint64> out{e[0], e[2]};
        QList<MatchResult> recorded;
        const auto n = [](qint64 entry) { return QString::number(entry); };
        QCOMPARE(serverSides(id),
                 (QStringList{u"1.1:%1-%2 w%2"_s.arg(n(e[1]), n(e[2])), u"1.2:%1-%2"_s.arg(n(e[3]), n(e[4])),
                              u"2.0:%1-%2 w%1"_s.arg(n(e[0]), n(e[1])), u"2.1:?-%1"_s.arg(n(e[5])),
                              u"3.0:%1-?"_s.arg(n(e[1]))}));
        QCOMPARE(serverSides(id), ruleSides(positions, false, recorded, out));
        // Walkover matches 1 and 3 take no result, even one naming the athlete who moved on.
        QCOMPARE(messageOf<DbError>([&] { day().setResult(1, e[1], 4, QString()); }), notPlayed(1));
        QCOMPARE(messageOf<DbError>([&] { day().setResult(3, e[1], 4, QString()); }), notPlayed(3));

        // Match 2 is 1.2, e3 against e4, given to e4.
        day().setResult(2, e[4], 1, u"9:3"_s);
        recorded << MatchResult{1, 2, e[4], u"점수승"_s, u"9:3"_s};
        // Match 4 is 2.1, e4 against e5 (who had the bye). It is won with method 2 and no score,
        // which the list reads back as null.
        day().setResult(4, e[5], 2, QString());
        recorded << MatchResult{2, 1, e[5], u"기권승"_s, QString()};
        QCOMPARE(day().results().text(resultRow(day().results(), 4), u"METHOD_NAME"_s), u"기권승"_s);
        QVERIFY(day().results().value(resultRow(day().results(), 4), u"SCORE"_s).isNull());
        // The final, e1 against e5, goes to e5.
        day().setResult(5, e[5], 1, u"5:4"_s);
        recorded << MatchResult{3, 0, e[5], u"점수승"_s, u"5:4"_s};
        QCOMPARE(serverSides(id), ruleSides(positions, false, recorded, out));
        QCOMPARE(serverSides(id).last(), u"3.0:%1-%2>%2"_s.arg(n(e[1]), n(e[5])));
        // Every match is now decided, counting the walkovers, so closing succeeds.
        QCOMPARE(messageOf<DbError>([&] { day().closeDivision(id); }), QString());
    }

    // A correction that keeps the winner keeps the results after it; one that
    // changes the winner takes away the later results whose match it fed (the
    // semifinal, the final and the bronze match), each with its own audit row
    // keeping the old result, and the old result of the match itself is in the
    // audit too; the server's pairs are then the rules' with the results kept.
    // Clearing a result takes away the later ones the same way.
    void correctionClearsLaterResults()
    {
        day().makeDivisions();
        const QList<qint64> e = entries(kFly);
        const qint64 id = division(kFly);
        published(kFly, e, true);
        recordMatches(1, 8, 1);
        const auto winners = [this] {
            const RowSet rows = day().results();
            QStringList out;
            for (int number = 1; number <= 8; ++number)
                out << rows.text(resultRow(rows, number), u"WINNER_ENTRY"_s);
            return out;
        };
        const auto n = [](qint64 entry) { return QString::number(entry); };
        // The winners of matches 1 to 8 under recordMatches' odd and even rule, in match-number
        // order.
        const QStringList all{n(e[1]), n(e[2]), n(e[5]), n(e[6]), n(e[2]), n(e[5]), n(e[5]), n(e[1])};
        QCOMPARE(winners(), all);

        // Same winner, new method: no later result is touched.
        day().setResult(6, e[5], 2, u"기권"_s);
        QCOMPARE(winners(), all);
        QCOMPARE(day().results().text(resultRow(day().results(), 6), u"METHOD_NAME"_s), u"기권승"_s);

        const QStringList before = auditActions();
        // The highest audit id so far. Only rows after it are read below.
        const qint64 firstAudit = scalar(u"select coalesce(max(id), 0) from audit_log"_s);
        // Match 1's winner changes from e1 to e0. Semifinal 5 (which match 1 fed), the final 7 and
        // the bronze match 8 lose their results, while 6 is kept.
        day().setResult(1, e[0], 1, u"3:2"_s);
        QCOMPARE(winners(),
                 (QStringList{n(e[0]), n(e[2]), n(e[5]), n(e[6]), QString(), n(e[5]), QString(), QString()}));
        // The results left, as the rules take them. Scores other than match 1's new one are left
        // empty, because serverSides and ruleSides never print scores.
        const QList<MatchResult> kept{{1, 0, e[0], u"점수승"_s, u"3:2"_s},
                                      {1, 1, e[2], u"점수승"_s, {}},
                                      {1, 2, e[5], u"점수승"_s, {}},
                                      {1, 3, e[6], u"점수승"_s, {}},
                                      {2, 1, e[5], u"기권승"_s, {}}};
        QCOMPARE(serverSides(id), ruleSides(e, true, kept, {}));
        // Four audit rows from one call: match 1's own change and one for each result it removed.
        QCOMPARE(auditActions().mid(before.size()), QStringList(4, u"ADM_DAY_RESULT_SET"_s));
        const RowSet audit = admin().statement(
            u"select subject, detail from audit_log where id > :I order by id"_s, {{u"I"_s, firstAudit}});
        QCOMPARE(column(audit, u"SUBJECT"_s),
                 (QStringList{u"경기 1"_s, u"경기 5"_s, u"경기 7"_s, u"경기 8"_s}));
        QCOMPARE(
            audit.text(0, u"DETAIL"_s),
            u"이전: 승자=%1, 방식=점수승, 점수=11:1 / 이후: 승자=%2, 방식=점수승, 점수=3:2"_s.arg(e[1]).arg(
                e[0]));
        QCOMPARE(
            audit.text(1, u"DETAIL"_s),
            u"이전: 승자=%1, 방식=점수승, 점수=15:5 / 이후: 없음 (경기 1번의 결과가 바뀌어 맞지 않게 된 결과)"_s
                .arg(e[2]));

        // The semifinal again, now between e0 and e2; then match 6 cleared: the final
        // loses its bottom entrant again.
        day().setResult(5, e[2], 1, QString());
        day().clearResult(6);
        QCOMPARE(winners(),
                 (QStringList{n(e[0]), n(e[2]), n(e[5]), n(e[6]), n(e[2]), QString(), QString(), QString()}));
        QCOMPARE(serverSides(id).mid(4),
                 (QStringList{u"2.0:%1-%2>%2"_s.arg(n(e[0]), n(e[2])), u"2.1:%1-%2"_s.arg(n(e[5]), n(e[6])),
                              u"3.0:%1-?"_s.arg(n(e[2])), u"3.1:%1-?"_s.arg(n(e[0]))}));
        QCOMPARE(auditActions().last(), u"ADM_DAY_RESULT_CLEAR"_s);
    }

    // The girls' forms division (nine performers, cut-off rounds) drawn in entry
    // order and published; its entries.
    QList<qint64> publishedForms()
    {
        day().makeDivisions();
        const QList<qint64> e = entries(kFormsGirls);
        // Nine performers in entry order, giving two cut-off rounds: nine, then four.
        saveDraw(kFormsGirls, e);
        day().publish(division(kFormsGirls));
        return e;
    }

    // A score sheet is kept in hundredths, one score per judge; whatever is not a
    // sheet of this division's performers, rounds and judges is refused with its
    // sentence and changes nothing stored.
    void poomsaeSheets_data()
    {
        QTest::addColumn<QString>("scores");
        QTest::addColumn<int>("round");
        QTest::addColumn<int>("entry"); // index into the division's entries; -1 another division's
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("refusal");
        // Scores are stored in hundredths: 7.65 becomes 765, 9 becomes 900, 10 becomes 1000, 0
        // stays 0.
        QTest::newRow("five judges") << u"7.65 8.1 9 10 0"_s << 1 << 0 << u"765 810 900 1000 0"_s
                                     << QString();
        // Blanks, tabs and commas all separate scores. Leading and trailing space is ignored.
        QTest::newRow("blanks, tabs and commas")
            << u"  7.65\t8.10,  9  7 7.5 "_s << 1 << 2 << u"765 810 900 700 750"_s << QString();
        QTest::newRow("second round") << u"7 7 7 7 7"_s << 2 << 1 << u"700 700 700 700 700"_s << QString();
        // The default rules ask for five judges, so three or six scores are refused with the
        // counts.
        QTest::newRow("too few") << u"7 8 9"_s << 1 << 0 << QString()
                                 << u"심판 5명의 점수가 필요한데 3개를 입력했습니다."_s;
        QTest::newRow("too many") << u"7 7 7 7 7 7"_s << 1 << 0 << QString()
                                  << u"심판 5명의 점수가 필요한데 6개를 입력했습니다."_s;
        const QString outOfRange =
            u"점수 \"%1\"은(는) 0.00에서 10.00 사이의 숫자(소수 둘째 자리까지)여야 합니다."_s;
        QTest::newRow("over ten") << u"7 7 7 7 10.01"_s << 1 << 0 << QString() << outOfRange.arg(u"10.01"_s);
        QTest::newRow("three decimals")
            << u"7.655 7 7 7 7"_s << 1 << 0 << QString() << outOfRange.arg(u"7.655"_s);
        QTest::newRow("negative") << u"-1 7 7 7 7"_s << 1 << 0 << QString() << outOfRange.arg(u"-1"_s);
        QTest::newRow("a word") << u"7 7 7 7 x"_s << 1 << 0 << QString() << outOfRange.arg(u"x"_s);
        // The girls' division has two rounds, so round 3 is refused.
        QTest::newRow("no such round")
            << u"7 7 7 7 7"_s << 3 << 0 << QString() << u"이 구분에는 3회전이 없습니다."_s;
        QTest::newRow("another division's athlete")
            << u"7 7 7 7 7"_s << 1 << -1 << QString()
            << u"이 선수는 이 구분의 대진에 없거나 계체에서 빠졌습니다."_s;
    }
    void poomsaeSheets()
    {
        QFETCH(QString, scores);
        QFETCH(int, round);
        QFETCH(int, entry);
        QFETCH(QString, stored);
        QFETCH(QString, refusal);
        const QList<qint64> e = publishedForms();
        const qint64 id = division(kFormsGirls);
        // Two rounds, as nine performers halve to four.
        QCOMPARE(scalar(u"select max(round_no) from day_match where division_id = :D"_s, {{u"D"_s, id}}), 2);
        // -1 picks the first boys' forms entry, which is not in this division's draw.
        const qint64 who = entry < 0 ? entries(kFormsBoys).first() : e.at(entry);
        const QStringList before = dump();
        if (!refusal.isEmpty()) {
            // A refused sheet must leave the dump unchanged.
            QCOMPARE(messageOf<DbError>([&] { day().setPoomsaeScores(id, round, who, scores); }), refusal);
            QCOMPARE(dump(), before);
            return;
        }
        day().setPoomsaeScores(id, round, who, scores);
        QCOMPARE(
            admin()
                .statement(u"select scores from day_poomsae_score where division_id = :D and round_no = :R "
                           "and entry_id = :E"_s,
                           {{u"D"_s, id}, {u"R"_s, round}, {u"E"_s, who}})
                .text(u"SCORES"_s),
            stored);
        const RowSet list = day().poomsaeScores();
        QCOMPARE(list.rowCount(), 1);
        QCOMPARE(list.text(u"A_NAME"_s), nameOf(who));
        QCOMPARE(list.integer(u"ROUND_NO"_s), round);
        // Five scores come back for a five-judge sheet.
        QCOMPARE(list.text(u"SCORES"_s).split(u' ').size(), 5);
        QCOMPARE(auditActions().last(), u"ADM_DAY_POOMSAE_SCORE_SET"_s);
    }

    // The rules of a cut-off division: the judges cannot change once a sheet is in,
    // the rest can; a correction replaces the sheet (audited with the old one), a
    // clearing takes it away; the division closes only once its final round is
    // scored, and nothing changes after that.
    void poomsaeRulesAndClose()
    {
        const QList<qint64> e = publishedForms();
        const qint64 id = division(kFormsGirls);
        const RowSet defaults = day().poomsaeRules();
        const int row = int(column(defaults, u"DIVISION_ID"_s).indexOf(QString::number(id)));
        QVERIFY(row >= 0);
        QCOMPARE(defaults.integer(row, u"JUDGES"_s), 5);
        QCOMPARE(defaults.integer(row, u"DROP_HIGH_LOW"_s), 1);
        QCOMPARE(defaults.integer(row, u"TIE_RULE"_s), 0);

        // Three judges, no drop of highest and lowest, tie rule 2. This is accepted while no sheet
        // exists.
        day().setPoomsaeRules(id, 3, false, 2);
        QCOMPARE(messageOf<DbError>([&] { day().setPoomsaeRules(id, 10, false, 0); }),
                 u"심판 수는 1명에서 9명까지입니다."_s);
        QCOMPARE(messageOf<DbError>([&] { day().setPoomsaeRules(id, 3, false, 3); }),
                 u"동점 처리 방식은 0(전체 점수 합), 1(최고 점수), 2(공동 순위) 중 하나입니다."_s);
        for (int i = 0; i < e.size(); ++i)
            day().setPoomsaeScores(id, 1, e.at(i), u"7 7.%1 8"_s.arg(i));
        // Once a sheet exists, the judge count can no longer change.
        QCOMPARE(messageOf<DbError>([&] { day().setPoomsaeRules(id, 5, false, 0); }),
                 u"채점이 시작된 구분의 심판 수는 바꿀 수 없습니다."_s);
        // Other settings can still change: drop high and low turned on, tie rule 1.
        day().setPoomsaeRules(id, 3, true, 1);
        const RowSet rules = day().poomsaeRules();
        QCOMPARE(rules.integer(row, u"JUDGES"_s), 3);
        QCOMPARE(rules.integer(row, u"DROP_HIGH_LOW"_s), 1);
        QCOMPARE(rules.integer(row, u"TIE_RULE"_s), 1);

        // Replacing performer 0's sheet audits the old scores and the new ones.
        day().setPoomsaeScores(id, 1, e.at(0), u"9 9 9.5"_s);
        QCOMPARE(
            admin().statement(u"select detail from audit_log order by id desc rows 1"_s).text(u"DETAIL"_s),
            u"이전: 7.00 7.00 8.00 / 이후: 9.00 9.00 9.50"_s);
        QCOMPARE(day().poomsaeScores().rowCount(), e.size());

        // The final round (four performers planned) is scored for three: not yet.
        const QString unscored =
            u"결과가 정해지지 않은 경기가 있어 구분을 마감할 수 없습니다: 2회전 채점 %1명."_s;
        // Round 2 plans four performers and none is scored yet, so four are missing.
        QCOMPARE(messageOf<DbError>([&] { day().closeDivision(id); }), unscored.arg(4));
        for (int i = 0; i < 3; ++i)
            day().setPoomsaeScores(id, 2, e.at(i), u"8 8 8"_s);
        // Three of the four are scored, so one is missing.
        QCOMPARE(messageOf<DbError>([&] { day().closeDivision(id); }), unscored.arg(1));
        day().setPoomsaeScores(id, 2, e.at(3), u"8 8 8"_s);
        // A clearing removes the sheet, and clearing again is refused because nothing is left.
        day().clearPoomsaeScores(id, 2, e.at(3));
        QCOMPARE(messageOf<DbError>([&] { day().clearPoomsaeScores(id, 2, e.at(3)); }),
                 u"이 선수의 2회전 채점 기록이 없습니다."_s);
        day().setPoomsaeScores(id, 2, e.at(3), u"8 8 8.5"_s);
        // All four of round 2 are scored, so closing succeeds.
        day().closeDivision(id);
        QCOMPARE(day().poomsaeScores().integer(u"CLOSED"_s), 1);
        const QStringList before = dump();
        QCOMPARE(messageOf<DbError>([&] { day().setPoomsaeScores(id, 2, e.at(3), u"1 1 1"_s); }),
                 kResultClosed);
        QCOMPARE(messageOf<DbError>([&] { day().clearPoomsaeScores(id, 2, e.at(3)); }), kResultClosed);
        QCOMPARE(messageOf<DbError>([&] { day().setPoomsaeRules(id, 3, false, 0); }), kResultClosed);
        QCOMPARE(dump(), before);
    }

    // The team points: kind 0 stands for every kind not listed (3 2 1 until set),
    // a save replaces the rules whole; a line that is not four numbers, or a kind
    // not in the code list, is refused and keeps the rules before.
    void teamPoints()
    {
        const auto text = [this] {
            const RowSet rows = day().pointRules();
            QStringList out;
            for (int r = 0; r < rows.rowCount(); ++r)
                out << u"%1 %2 %3 %4 %5 %6"_s.arg(rows.text(r, u"EVENT_KIND"_s), rows.text(r, u"KIND_NAME"_s),
                                                  rows.text(r, u"GOLD"_s), rows.text(r, u"SILVER"_s),
                                                  rows.text(r, u"BRONZE"_s),
                                                  rows.text(r, u"MEDALS_BREAK_TIES"_s));
            return out;
        };
        QCOMPARE(text(), QStringList{u"0 그 밖의 종목 3 2 1 1"_s});
        // Blank lines and CRLF are skipped. Rows read back by kind, with the default kind 0 row
        // added at 3 2 1. The medals flag is stored for every row.
        day().savePointRules(u"2 4 2 1\r\n\n1  5 3 1\n"_s, false);
        QCOMPARE(text(),
                 (QStringList{u"0 그 밖의 종목 3 2 1 0"_s, u"1 겨루기 5 3 1 0"_s, u"2 품새 4 2 1 0"_s}));
        // A save replaces the rules whole: kind 1 and kind 2 are gone and only kind 0 remains.
        day().savePointRules(u"0 7 5 3"_s, true);
        QCOMPARE(text(), QStringList{u"0 그 밖의 종목 7 5 3 1"_s});
        // Each accepted save leaves one audit row.
        QCOMPARE(scalar(u"select count(*) from audit_log where action = 'ADM_DAY_POINTS_SAVE'"_s), 2);
        const QStringList before = dump();
        const QString line = u"점수 기준의 \"%1\" 줄은 \"종목종류 금 은 동\" 네 개의 숫자여야 합니다."_s;
        // A line needs exactly four non-negative numbers. The refusal quotes the line as given.
        QCOMPARE(messageOf<DbError>([&] { day().savePointRules(u"1 5 3"_s, true); }), line.arg(u"1 5 3"_s));
        QCOMPARE(messageOf<DbError>([&] { day().savePointRules(u"1 5 3 x"_s, true); }),
                 line.arg(u"1 5 3 x"_s));
        QCOMPARE(messageOf<DbError>([&] { day().savePointRules(u"1 -5 3 1"_s, true); }),
                 line.arg(u"1 -5 3 1"_s));
        // A kind missing from the code list is refused even with valid numbers.
        QCOMPARE(messageOf<DbError>([&] { day().savePointRules(u"99 5 3 1"_s, true); }),
                 u"종목 종류 99이(가) 코드표에 없습니다."_s);
        QCOMPARE(dump(), before);
    }

    // What the public sees changing leaves a row in the change log naming its
    // division: a result, a score sheet, a publication, a weigh-in's walkover; the
    // courts and the points name the whole competition.
    void changesLogged()
    {
        day().makeDivisions();
        const auto changes = [this](const std::function<void()>& action) {
            // The highest change id before the action. Only rows after it count.
            const qint64 last = scalar(u"select coalesce(max(id), 0) from day_change"_s);
            action();
            // A row without a division is reported as 0, the whole competition.
            const RowSet rows = admin().statement(
                u"select distinct coalesce(division_id, 0) d from day_change where id > :I and compet_id = 1"_s,
                {{u"I"_s, last}});
            QSet<qint64> out;
            for (int r = 0; r < rows.rowCount(); ++r)
                out << rows.integer(r, u"D"_s);
            return out;
        };
        const QList<qint64> fly = entries(kFly);
        const qint64 flyId = division(kFly);
        // Publishing fly logs a change for fly, even though drawing and scheduling come first in
        // the same helper.
        QCOMPARE(changes([&] { published(kFly, fly, false); }), QSet<qint64>{flyId});
        QCOMPARE(changes([&] { day().setResult(1, fly[0], 1, QString()); }), QSet<qint64>{flyId});
        QCOMPARE(changes([&] { day().clearResult(1); }), QSet<qint64>{flyId});
        // Courts and points are competition-wide, so their rows carry no division.
        QCOMPARE(changes([&] { day().saveCourts({u"1코트"_s, u"2코트"_s}); }), QSet<qint64>{0});
        QCOMPARE(changes([&] { day().savePointRules(u"0 5 3 1"_s, true); }), QSet<qint64>{0});
        const QList<qint64> forms = entries(kFormsGirls);
        saveDraw(kFormsGirls, forms);
        const qint64 formsId = division(kFormsGirls);
        QCOMPARE(changes([&] { day().publish(formsId); }), QSet<qint64>{formsId});
        QCOMPARE(changes([&] { day().setPoomsaeScores(formsId, 1, forms[0], u"7 7 7 7 7"_s); }),
                 QSet<qint64>{formsId});
        // An action that changes nothing logs nothing.
        QVERIFY(changes([] {}).isEmpty());
    }

    // The association's list of result methods grows and renames; a name is stored
    // trimmed and composed, and audited.
    void resultMethodsSaved()
    {
        // Id 0 creates a method and returns its new id. The name is stored trimmed.
        const int id = day().saveResultMethod(0, u" 판정승 "_s);
        QCOMPARE(column(day().resultMethods(), u"METHOD_NAME"_s).last(), u"판정승"_s);
        // Saving under an existing id renames it and returns the same id.
        QCOMPARE(day().saveResultMethod(id, u"우세판정승"_s), id);
        const RowSet methods = day().resultMethods();
        // Six methods from the demo data plus the new one, the new one last.
        QCOMPARE(methods.rowCount(), 7);
        QCOMPARE(methods.integer(6, u"ID"_s), id);
        QCOMPARE(methods.text(6, u"METHOD_NAME"_s), u"우세판정승"_s);
        QCOMPARE(auditActions().mid(auditActions().size() - 2), QStringList(2, u"ADM_DAY_METHOD_SAVE"_s));
    }
};

// Runs the test object without a GUI application, since nothing here needs one.
QTEST_GUILESS_MAIN(TestCompetitionDay)
#include "tst_competition_day.moc"
