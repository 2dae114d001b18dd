// The association's console on the server: its binding by a password check on the
// connection (as the client's user, like every center), the guard every ADM_*
// procedure starts with, and the association's work on competitions, pictures, the
// catalogue, the centers and every center's entries, each change leaving its row in
// the audit log. Everything runs as the client's user through the private server
// over loopback TCP; SYSDBA only arranges and inspects.
#include "db/Connection.h"
#include "db/DbError.h"
#include "support/Failures.h"
#include "support/ServerFixture.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <limits>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Demo facts (server/demo/directory.sql, competition-gyeonggi.sql).
constexpr int kCurrent = 2; // taking entries
constexpr int kEarlier = 1; // closed and archived
// Center ids of the demo directory. kHanul and kJeil sign in and make entries in these tests, and
// kCheong starts not approved.
constexpr int kHanul = 1;
constexpr int kJeil = 2;
constexpr int kCheong = 3; // not approved
// The console login as the demo stores it. signIn_data shows the login id is matched after
// trimming and lower-casing, while the password must match exactly.
const QString kAdminLogin = u"gyeonggi_admin"_s;
const QString kAdminPass = u"demo-admin-1"_s;
const QString kHanulEmail = u"suwon.hanul@demo.kr"_s;
const QString kHanulPass = u"hanul2026"_s;
const QString kJeilEmail = u"yongin.jeil@demo.kr"_s;
const QString kJeilPass = u"jeil2026"_s;
// Entry keys of the first center's demo entries in the current competition. The demo stores the
// same text as both a_guid and center_guid, so entryId and the fee lookup in
// feeChangeRepricesUnpaid both find an entry by it.
const QString kHanulSingle = u"20261202100000001"_s; // individual sparring, category 11, weight 2, paid
const QString kHanulForms = u"20261202100500002"_s;  // individual forms, category 23, the same athlete
const QString kHanulPair = u"20261203092000004"_s;   // pair forms, per person, category 41
const QString kHanulTeam = u"20261204140000005"_s;   // team forms, per team, category 51
// kEmptyEvent and kEmptyCategory have no entries, so the console may delete them, and admCalls
// does.
constexpr int kEmptyEvent = 16;                      // an event of the current competition without entries
constexpr int kEmptyCategory = 61;
constexpr int kSparring = 11;    // individual sparring, an event with entries
// This has the same value as kSparring but names a row of applied_kind, not applied_jongmok: a
// category of the sparring event that has both entries and weight classes.
constexpr int kSparringLow = 11; // a category with entries and weight classes
// The "weight where entries have none" refusal relies on this category holding entries made
// without a weight class.
constexpr int kFormsMiddle = 23; // a category whose entries have no weight class
// kUsedWeight is named by an entry, so moving or deleting it is refused. No entry names
// kFreeWeight, so ADM_WEIGHT_DEL succeeds on it.
constexpr int kUsedWeight = 2;   // named by an entry
constexpr int kFreeWeight = 3;

// The sentences the server refuses with.
const QString kNotAssociation = u"협회 관리 프로그램으로 로그인한 연결만 사용할 수 있습니다."_s;
// Each sentence is compared whole with the error text the server raises, so a wording change on
// the server must be copied here. kLocked answers a password check made while the throttle holds
// the key back.
const QString kLocked = u"로그인 시도가 너무 많습니다. 잠시 후 다시 시도하세요."_s;
const QString kOldWrong = u"현재 비밀번호가 맞지 않습니다."_s;
const QString kPasswordEmpty = u"빈 비밀번호로는 바꿀 수 없습니다."_s;
const QString kSuspended = u"협회에서 이 도장의 사용을 중지했습니다. 협회에 문의하세요."_s;
// Raised on a center's connection whose binding ended because the center's password was changed
// elsewhere, for example by the association's reset.
const QString kEnded =
    u"다른 곳에서 도장 비밀번호가 바뀌어 로그인이 끝났습니다. 프로그램을 다시 시작하여 로그인하세요."_s;
// Only one competition may take entries (IS_ACTIVE 2) at a time. Opening another while one is open
// is refused with this sentence.
const QString kOtherOpen = u"다른 대회가 접수중입니다. 먼저 그 대회의 접수를 마감하세요."_s;
const QString kArchiveOpen = u"접수중인 대회는 보관할 수 없습니다. 먼저 접수를 마감하세요."_s;
const QString kCatalogNotEmpty = u"종목을 복사받을 대회에 이미 종목이 있습니다."_s;
const QString kEventHasEntries = u"참가신청이 있는 종목은 지울 수 없습니다."_s;
const QString kEventFixed = u"참가신청이 있는 종목의 형태와 대회는 바꿀 수 없습니다."_s;
const QString kCategoryHasEntries = u"참가신청이 있는 학년부는 지울 수 없습니다."_s;
const QString kCategoryFixed = u"참가신청이 있는 학년부는 다른 종목으로 옮길 수 없습니다."_s;
const QString kWeightHasEntries = u"참가신청이 있는 체급은 지울 수 없습니다."_s;
const QString kWeightFixed = u"참가신청이 있는 체급은 다른 학년부로 옮길 수 없습니다."_s;
// A category whose entries were made without a weight class may not be given weight classes.
const QString kWeightEntriesWithout =
    u"체급 없이 신청한 참가신청이 있는 학년부에는 체급을 넣을 수 없습니다."_s;
// Raised when the uploaded bytes do not begin like one of the four formats. pictures() shows that
// a name ending in .png does not change this.
const QString kPictureFormat = u"사진은 PNG, JPEG, GIF, BMP 파일만 올릴 수 있습니다."_s;

// A file's first bytes as the server tells pictures by them.
const QByteArray kPng = QByteArray::fromHex("89504E470D0A1A0A") + QByteArray(40, 'p');
const QByteArray kJpeg = QByteArray::fromHex("FFD8FFE0") + QByteArray(40, 'j');
const QByteArray kGif = "GIF89a" + QByteArray(40, 'g');

// Turns a DbError thrown by the call into its message. The tests treat an empty answer as success
// and compare a refusal as the whole sentence.
QString failureOf(const std::function<void()>& call)
{
    return messageOf<DbError>(call);
}

// What a call answered: its value, or the sentence of its error.
QString answerOf(const std::function<QString()>& call)
{
    // The lambda assigns by reference, so answer holds the call's value only if the call returned.
    // On an error the sentence is returned instead. Callers format row counts as "0" or "1", so a
    // value never looks like a sentence.
    QString answer;
    const QString error = failureOf([&] { answer = call(); });
    return error.isEmpty() ? answer : error;
}

// ADM_COMPETITION_SAVE's inputs: a valid competition, ID 0 for a new one.
Params competitionInputs(int id = 0, const QString& name = u"제17회 경기도협회장기 태권도대회"_s)
{
    // A valid competition whose dates are all in order: registration runs 04-01 to 04-20, before
    // the competition's 05-01 to 05-02. Each row of competitionSaveRefused breaks exactly one of
    // these orderings. competitions() reads NOTICE_MSG back by its position 9 in this list, so the
    // pairs must keep their order.
    return {{u"ID"_s, id},
            {u"C_NAME"_s, name},
            {u"S_DATE"_s, u"2027-05-01"_s},
            {u"E_DATE"_s, u"2027-05-02"_s},
            {u"C_PLACE"_s, u"수원실내체육관"_s},
            {u"REG_SDATE"_s, u"2027-04-01"_s},
            {u"REG_EDATE"_s, u"2027-04-20"_s},
            {u"OPEN_DATE"_s, u"2027-05-01 09:00"_s},
            {u"BANK_INFO"_s, u"농협 351-1234-5678-93"_s},
            {u"NOTICE_MSG"_s, u"참가신청 안내\n접수기간을 지켜 주세요."_s},
            {u"DISCOUNT_PRICE"_s, 5000}};
}

Params eventInputs(int id, int compet, int form = 1)
{
    // An event of form 1, the same form as the sparring event with entries. A save of kSparring
    // that keeps its form and competition is therefore accepted, and catalogueRefused changes one
    // value at a time from here.
    return {{u"ID"_s, id},     {u"COMPET_ID"_s, compet}, {u"JONGMOK"_s, 3},   {u"SINGLE_GROUP"_s, form},
            {u"JO_KIND"_s, 0}, {u"ORDER_IDX"_s, 7},      {u"C_METHODE"_s, 0}, {u"PUMDAN"_s, 0},
            {u"JO_QTY"_s, 0}};
}

Params categoryInputs(int id, int event, double fee = 20000, const QString& name = u"중등부"_s)
{
    // The fee is a double so the refusals can send fractions, negative values and 1e300. The other
    // values are ones the server accepts, as admCalls' successful ADM_CATEGORY_SAVE shows.
    return {{u"ID"_s, id},         {u"JONGMOK_ID"_s, event}, {u"K_NAME"_s, name}, {u"ORDER_IDX"_s, 2},
            {u"ATT_PRICE"_s, fee}, {u"SCHOOL_KIND"_s, 3},    {u"SEX_KIND"_s, 0},  {u"C_METHODE"_s, 0},
            {u"JO_QTY"_s, 0},      {u"MAN_CNT"_s, 1}};
}

Params weightInputs(int id, int category, const QString& name = u"페더급"_s)
{
    // COL_ID orders the weight classes in ATHLETE_WEIGHT_SEL. catalogue() shows that a class saved
    // with COL_ID 1 lists before one with the default 9.
    return {{u"ID"_s, id},
            {u"CATEGORY_ID"_s, category},
            {u"W_NAME"_s, name},
            {u"W_DESC"_s, u"30-33kg"_s},
            {u"COL_ID"_s, 9}};
}

// APPLIED_ATHLETE_INS's inputs: a new individual sparring entry of `center` at the
// category's fee, as the program makes it.
Params sparringEntry(const QString& guid, int center, const QString& name, const QString& jumin)
{
    // An unpaid entry of kSparringLow in the competition taking entries, with the center as both
    // SCHOOL_ID and DIRECTOR_ID. The caller supplies a new guid and A_JUMIN for each entry so the
    // entries stay distinct.
    return {{u"JONGMOK_ID"_s, kSparring},
            {u"CATEGORY_ID"_s, kSparringLow},
            {u"A_NAME"_s, name},
            {u"A_WEIGHT"_s, 1},
            {u"REG_DATE"_s, u"2026-12-13"_s},
            {u"A_PAYED"_s, 0},
            {u"A_IDX"_s, 1},
            {u"SCHOOL_ID"_s, center},
            {u"COMPET_ID"_s, kCurrent},
            {u"DIRECTOR_ID"_s, center},
            {u"A_JUMIN"_s, jumin},
            {u"A_YEAR"_s, 3},
            {u"ATT_PRICE"_s, 30000.0},
            {u"A_GUID"_s, guid},
            {u"ATHLETE_CNT"_s, 1}};
}

// A call of a console procedure: selected (it returns rows) or executed.
struct AdmCall
{
    QString procedure;
    // Must match how the procedure hands back its output: run() selects it when true and executes
    // it otherwise.
    bool selectable = false;
    bool changes = false; // writes its row of the audit log
    Params params;
};

RowSet run(Connection& c, const AdmCall& call)
{
    // An executed procedure gives back no rows, so run() returns an empty RowSet for it. Outputs
    // such as SAVED_ID or CHANGED can only be read from selectable calls.
    if (call.selectable)
        return c.selectProcedure(call.procedure, call.params);
    c.executeProcedure(call.procedure, call.params);
    return {};
}

RowSet select(Connection& c, const QString& procedure, const Params& params = {})
{
    return c.selectProcedure(procedure, params);
}

// Reads one column of every row as text, in row order, so a result compares directly with a
// QStringList.
QStringList column(const RowSet& rows, const QString& name)
{
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.text(r, name);
    return out;
}

} // namespace

// init() asks the fixture for a fresh copy of the databases before each test function and each
// data row, and cleanup() resets it afterwards. No test depends on what another one changed.
class TestAssociation : public QObject
{
    Q_OBJECT

    ServerFixture f;

    // The tests treat each call as a new attachment. passwordChange takes two association()
    // connections and expects one to lose its binding while the other keeps it.
    Connection& client() { return f.client(); }

    // A connection bound to a center by its sign-in check.
    Connection& center(const QString& email, const QString& password)
    {
        // Binds through the center's own sign-in check. A failed check aborts the whole run
        // through qFatal, not just the current test.
        Connection& c = client();
        if (select(c, u"REGISTED_CENTER_SEL_EMAIL"_s, {{u"E_MAIL"_s, email}, {u"L_PASS"_s, password}})
                .isEmpty())
            qFatal("the center could not sign in");
        return c;
    }

    // A connection bound to the association by its sign-in.
    Connection& association(const QString& password = kAdminPass)
    {
        // Signs in with the given password, so a test that changed the password passes the new
        // one. As with center(), a failure aborts the run.
        Connection& c = client();
        if (select(c, u"ASSOCIATION_SIGN_IN"_s, {{u"LOGIN_ID"_s, kAdminLogin}, {u"L_PASS"_s, password}})
                .isEmpty())
            qFatal("the association could not sign in");
        return c;
    }

    qint64 scalar(const QString& sql, const Params& params = {}) { return f.scalar(sql, params); }

    qint64 entryId(const QString& guid)
    {
        // Maps an entry's a_guid to its row id, the form the console procedures take as ID or
        // ENTRY_ID.
        return scalar(u"select id from applied_athlete_data where a_guid = :G"_s, {{u"G"_s, guid}});
    }

    // Everything the console's procedures could change, as text.
    QStringList dump()
    {
        // Takes a snapshot of every table a console procedure could touch, one line per row with
        // cells joined by '|'. refused() compares two snapshots to prove that a refusal stored
        // nothing. Pictures appear only as their byte length. The audit log is included, so a
        // refusal that still wrote its log row would fail. sign_in_attempt is left out, so failed
        // checks counted by a refusal do not count as a change.
        QStringList out;
        for (
            const QString& sql : {
                u"select * from competitions order by id"_s,
                u"select id, compet_id, order_idx, file_name, octet_length(picture) from competition_picture order by id"_s,
                u"select * from applied_jongmok order by id"_s,
                u"select * from applied_kind order by id"_s,
                u"select * from athlete_weight order by id"_s,
                u"select id, approved, center_status, login_pass from registed_center order by id"_s,
                u"select id, a_payed, att_price, athlete_cnt from applied_athlete_data order by id"_s,
                u"select center_id, ended from center_binding order by attachment_id"_s,
                u"select ended from association_binding order by attachment_id"_s,
                u"select * from association_account"_s,
                u"select * from audit_log order by id"_s,
            }) {
            // The snapshot is read through f.admin(), not the client, so tables the client's user
            // may not read, such as audit_log and association_account, are included.
            const RowSet rows = f.admin().statement(sql);
            for (int r = 0; r < rows.rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < rows.columnCount(); ++c)
                    cells << rows.value(r, c).toString();
                out << cells.join(u'|');
            }
        }
        return out;
    }

    // A competition without events, made by SYSDBA.
    int emptyCompetition()
    {
        // Made directly by SYSDBA in state 0, not archived and with no events, which is the kind
        // of target ADM_COMPETITION_COPY_CATALOG accepts.
        return int(scalar(u"insert into competitions (c_name, s_date, e_date, is_active, is_archived) "
                          "values ('빈 대회', '2027-06-01', '2027-06-01', 0, 0) returning id"_s));
    }

    // The competition day's arrangement on the earlier competition, closed for
    // entries again: a division of one entry not yet drawn (SOLO) and one drawn
    // (DRAWN), each of one sparring entry of the first center, and a published one
    // (PLAYED) of two entries whose match number 1 has its result (WINNER) recorded.
    struct DayArranged
    {
        // A division in state 0, not yet drawn, holding soloEntry.
        qint64 solo;
        qint64 soloEntry;
        // A division in state 1, with a day_draw row set as its current_draw and its one entry
        // placed at slot 0.
        qint64 drawn;
        // A division in state 2, published: center 2's winner sits at slot 0 and the loser at slot
        // 1, and the top entry won match number 1.
        qint64 played;
        // The entry that lost match 1. ADM_DAY_RESULT_SET in admCalls names it as the new winner,
        // so that call really changes the result.
        qint64 loser;
        qint64 forms;      // a published division of cut-off rounds: one performer, one round
        qint64 formsEntry; // whose score sheet of round 1 is in
    };
    DayArranged arrangeCompetitionDay()
    {
        // Sets the earlier competition to state 1, which competitionStates shows as closed (new
        // competitions start at 0, and 2 takes entries). The archived flag is left as it is.
        f.admin().statement(u"update competitions set is_active = 1 where id = :C"_s, {{u"C"_s, kEarlier}});
        // Two sparring entries of the first center in the earlier competition, one for each
        // single-entry division.
        const qint64 soloEntry = entryId(u"20250920101500001"_s); // sparring, weight class -24kg
        const qint64 drawnEntry = entryId(u"20250920101600002"_s);
        // Makes a division of event 1 and category 1 with the given a_weight and state, holding
        // one entry of the first center, and returns the division's id.
        const auto division = [&](qint64 entry, int weight, int state) {
            const qint64 id =
                scalar(u"insert into day_division (compet_id, jongmok_id, category_id, a_weight, state) "
                       "values (:C, 1, 1, :W, :S) returning id"_s,
                       {{u"C"_s, kEarlier}, {u"W"_s, weight}, {u"S"_s, state}});
            f.admin().statement(
                u"insert into day_division_entry (division_id, entry_id, compet_id, center_id) "
                "values (:D, :E, :C, :H)"_s,
                {{u"D"_s, id}, {u"E"_s, entry}, {u"C"_s, kEarlier}, {u"H"_s, kHanul}});
            return id;
        };
        // The two divisions differ only in a_weight, in state and in the entry they hold.
        const qint64 solo = division(soloEntry, 21, 0);
        const qint64 drawn = division(drawnEntry, 22, 1);
        // The draw lists the same single entry id as both its entries and its slots. Its id must
        // exist before current_draw can point at it, so the update follows the insert.
        const qint64 draw =
            scalar(u"insert into day_draw (division_id, random_seed, drawn_at, entries, slots) "
                   "values (:D, '1', current_timestamp, :E, :E) returning id"_s,
                   {{u"D"_s, drawn}, {u"E"_s, QString::number(drawnEntry)}});
        f.admin().statement(u"update day_division set current_draw = :R where id = :D"_s,
                            {{u"R"_s, draw}, {u"D"_s, drawn}});
        f.admin().statement(
            u"insert into day_slot (division_id, \"POSITION\", entry_id) values (:D, 0, :E)"_s,
            {{u"D"_s, drawn}, {u"E"_s, drawnEntry}});

        // The two entries belong to different centers (the winner's is center 2), so the published
        // division spans two centers.
        const qint64 winner = entryId(u"20250925110000007"_s); // sparring, second center
        const qint64 loser = entryId(u"20250921093000003"_s);
        const qint64 played =
            scalar(u"insert into day_division (compet_id, jongmok_id, category_id, a_weight, "
                   "state) values (:C, 1, 2, 0, 2) returning id"_s,
                   {{u"C"_s, kEarlier}});
        // Position 0 is the top slot and position 1 the bottom one, which the match's top_src 0
        // and bottom_src 1 refer to below.
        for (const auto& [position, entry, center] :
             {std::tuple{0, winner, 2}, std::tuple{1, loser, kHanul}}) {
            f.admin().statement(
                u"insert into day_division_entry (division_id, entry_id, compet_id, center_id) "
                "values (:D, :E, :C, :H)"_s,
                {{u"D"_s, played}, {u"E"_s, entry}, {u"C"_s, kEarlier}, {u"H"_s, center}});
            f.admin().statement(
                u"insert into day_slot (division_id, \"POSITION\", entry_id) values (:D, :P, :E)"_s,
                {{u"D"_s, played}, {u"P"_s, position}, {u"E"_s, entry}});
        }
        // match_no 1 is the number that ADM_DAY_RESULT_SET and ADM_DAY_RESULT_CLEAR take together
        // with COMPET_ID. It is not the row id this insert returns.
        const qint64 match = scalar(
            u"insert into day_match (division_id, compet_id, round_no, idx, top_src, bottom_src, match_no) "
            "values (:D, :C, 1, 0, 0, 1, 1) returning id"_s,
            {{u"D"_s, played}, {u"C"_s, kEarlier}});
        // The recorded result names the top entry as the winner.
        f.admin().statement(
            u"insert into day_result (match_id, top_entry, bottom_entry, winner_entry, method_id, \"AT\") "
            "values (:M, :E, :L, :E, 1, current_timestamp)"_s,
            {{u"M"_s, match}, {u"E"_s, winner}, {u"L"_s, loser}});

        // A forms division in format 2 and state 2, with one performer whose round-1 score sheet
        // already holds five scores.
        const qint64 formsEntry = entryId(u"20250921093100004"_s);
        const qint64 forms =
            scalar(u"insert into day_division (compet_id, jongmok_id, category_id, a_weight, format, state) "
                   "values (:C, 2, 3, 0, 2, 2) returning id"_s,
                   {{u"C"_s, kEarlier}});
        f.admin().statement(
            u"insert into day_division_entry (division_id, entry_id, compet_id, center_id) values (:D, :E, :C, :H)"_s,
            {{u"D"_s, forms}, {u"E"_s, formsEntry}, {u"C"_s, kEarlier}, {u"H"_s, kHanul}});
        f.admin().statement(
            u"insert into day_slot (division_id, \"POSITION\", entry_id) values (:D, 0, :E)"_s,
            {{u"D"_s, forms}, {u"E"_s, formsEntry}});
        // One round-1 match with units 1 whose top and bottom sources are both slot 0, the single
        // performer's slot.
        f.admin().statement(
            u"insert into day_match (division_id, compet_id, round_no, idx, top_src, bottom_src, units) "
            "values (:D, :C, 1, 0, 0, 0, 1)"_s,
            {{u"D"_s, forms}, {u"C"_s, kEarlier}});
        f.admin().statement(
            u"insert into day_poomsae_score (division_id, round_no, entry_id, scores, \"AT\") "
            "values (:D, 1, :E, '700 700 700 700 700', current_timestamp)"_s,
            {{u"D"_s, forms}, {u"E"_s, formsEntry}});
        // Brace initialisation follows the field order of DayArranged, so the seven ids must stay
        // in that order.
        return {solo, soloEntry, drawn, played, loser, forms, formsEntry};
    }

    // One call of every console procedure, with inputs the association's own call
    // succeeds with on the demo data (a picture, an empty competition and the
    // competition day's divisions arranged).
    QList<AdmCall> admCalls()
    {
        // Arranges everything the association's own calls below need: a picture for delete and
        // move, an empty competition for the catalogue copy, the forms entry for the paid state,
        // and the competition day's divisions. All of it is made on every call of admCalls,
        // although a test row uses only one entry of the list.
        const int picture =
            int(scalar(u"insert into competition_picture (compet_id, order_idx, file_name, picture) "
                       "values (2, 1, 'a.png', :P) returning id"_s,
                       {{u"P"_s, kPng}}));
        const int empty = emptyCompetition();
        const qint64 forms = entryId(kHanulForms);
        const DayArranged day = arrangeCompetitionDay();
        // Every ADM_ procedure needs one entry here, or everyAdmProcedureGuarded fails for it. The
        // ids name existing rows: kCurrent for edits, kEmptyEvent, kEmptyCategory and kFreeWeight
        // for deletes, kCheong and kJeil for center changes, and ID 0 for new rows. SINCE null
        // asks for the whole audit log. The selectable and changes flags must match the server,
        // because the guard test expects exactly one new audit row from each changing call and
        // none from the others.
        return {
            {u"ADM_AUDIT_LIST"_s, true, false, {{u"SINCE"_s, QVariant()}}},
            {u"ADM_COMPETITION_LIST"_s, true, false, {}},
            {u"ADM_COMPETITION_SAVE"_s, true, true, competitionInputs(kCurrent)},
            {u"ADM_COMPETITION_SET_STATE"_s, false, true, {{u"ID"_s, kCurrent}, {u"IS_ACTIVE"_s, 1}}},
            {u"ADM_COMPETITION_ARCHIVE"_s, false, true, {{u"ID"_s, kEarlier}, {u"IS_ARCHIVED"_s, 0}}},
            {u"ADM_COMPETITION_COPY_CATALOG"_s, false, true, {{u"FROM_ID"_s, kCurrent}, {u"TO_ID"_s, empty}}},
            {u"ADM_PICTURE_ADD"_s,
             true,
             true,
             {{u"COMPET_ID"_s, kCurrent}, {u"FILE_NAME"_s, u"b.png"_s}, {u"PICTURE"_s, kPng}}},
            {u"ADM_PICTURE_DEL"_s, false, true, {{u"ID"_s, picture}}},
            {u"ADM_PICTURE_MOVE"_s, false, true, {{u"ID"_s, picture}, {u"ORDER_IDX"_s, 1}}},
            {u"ADM_PICTURE_LIST"_s, true, false, {{u"COMPET_ID"_s, kCurrent}}},
            {u"ADM_EVENT_SAVE"_s, true, true, eventInputs(0, kCurrent)},
            {u"ADM_EVENT_DEL"_s, false, true, {{u"ID"_s, kEmptyEvent}}},
            {u"ADM_CATEGORY_SAVE"_s, true, true, categoryInputs(0, kEmptyEvent)},
            {u"ADM_CATEGORY_FEE_IMPACT"_s, true, false, {{u"ID"_s, kSparringLow}}},
            {u"ADM_CATEGORY_DEL"_s, false, true, {{u"ID"_s, kEmptyCategory}}},
            {u"ADM_WEIGHT_SAVE"_s, true, true, weightInputs(0, kSparringLow)},
            {u"ADM_WEIGHT_DEL"_s, false, true, {{u"ID"_s, kFreeWeight}}},
            {u"ADM_CENTER_LIST"_s, true, false, {}},
            {u"ADM_CENTER_SET_APPROVED"_s, false, true, {{u"ID"_s, kCheong}, {u"APPROVED"_s, 1}}},
            {u"ADM_CENTER_SET_SUSPENDED"_s, false, true, {{u"ID"_s, kJeil}, {u"SUSPENDED"_s, 1}}},
            {u"ADM_CENTER_RESET_PASSWORD"_s, true, true, {{u"ID"_s, kJeil}}},
            {u"ADM_ENTRY_LIST"_s, true, false, {{u"C_ID"_s, kCurrent}}},
            {u"ADM_MEMBER_LIST"_s, true, false, {{u"COMPET_ID"_s, kCurrent}}},
            {u"ADM_ENTRY_SET_PAID"_s, false, true, {{u"ID"_s, forms}, {u"A_PAYED"_s, 1}}},
            {u"ADM_CENTER_SET_PAID"_s,
             true,
             true,
             {{u"COMPET_ID"_s, kCurrent}, {u"CENTER_ID"_s, kHanul}, {u"A_PAYED"_s, 1}}},
            {u"ADM_CENTER_DUE"_s, true, false, {{u"COMPET_ID"_s, kCurrent}}},
            {u"ADM_DAY_DIVISIONS_MAKE"_s, true, true, {{u"COMPET_ID"_s, kEarlier}}},
            {u"ADM_DAY_DIVISION_LIST"_s, true, false, {{u"COMPET_ID"_s, kEarlier}}},
            {u"ADM_DAY_DIVISION_ENTRIES"_s, true, false, {{u"DIVISION_ID"_s, day.solo}}},
            {u"ADM_DAY_DIVISION_SET"_s,
             false,
             true,
             {{u"DIVISION_ID"_s, day.solo},
              {u"FORMAT"_s, 1},
              {u"BRONZE_MATCH"_s, 1},
              {u"SOLO_DECISION"_s, 1},
              {u"MERGED_INTO"_s, 0}}},
            {u"ADM_DAY_SEED_SET"_s,
             false,
             true,
             {{u"DIVISION_ID"_s, day.solo}, {u"ENTRY_ID"_s, day.soloEntry}, {u"SEED"_s, 1}}},
            {u"ADM_DAY_WEIGH_IN_LIST"_s, true, false, {{u"COMPET_ID"_s, kEarlier}}},
            {u"ADM_DAY_WEIGH_IN"_s,
             true,
             true,
             {{u"ENTRY_ID"_s, day.soloEntry}, {u"WEIGHT"_s, u"24.00"_s}, {u"ABSENT"_s, 0}}},
            {u"ADM_DAY_DRAW_SAVE"_s,
             true,
             true,
             {{u"DIVISION_ID"_s, day.solo},
              {u"RANDOM_SEED"_s, u"7"_s},
              {u"SLOTS"_s, QString::number(day.soloEntry)},
              {u"REASON"_s, QString()}}},
            {u"ADM_DAY_PUBLISH"_s, false, true, {{u"DIVISION_ID"_s, day.drawn}}},
            {u"ADM_DAY_DRAW_HISTORY"_s, true, false, {{u"DIVISION_ID"_s, day.drawn}}},
            {u"ADM_DAY_SLOT_LIST"_s, true, false, {{u"DIVISION_ID"_s, day.drawn}}},
            {u"ADM_DAY_PUBLISHED_SLOTS"_s, true, false, {{u"COMPET_ID"_s, kEarlier}}},
            {u"ADM_DAY_MATCH_LIST"_s, true, false, {{u"COMPET_ID"_s, kEarlier}}},
            {u"ADM_DAY_COURTS_SAVE"_s, false, true, {{u"COMPET_ID"_s, kEarlier}, {u"NAMES"_s, u"1코트"_s}}},
            {u"ADM_DAY_COURT_LIST"_s, true, false, {{u"COMPET_ID"_s, kEarlier}}},
            {u"ADM_DAY_SETTINGS_SAVE"_s,
             false,
             true,
             {{u"COMPET_ID"_s, kEarlier},
              {u"DAYS"_s, u"2025-10-18 09:00 18:00"_s},
              {u"REST_MATCHES"_s, 2},
              {u"WEIGH_IN_END"_s, QString()}}},
            {u"ADM_DAY_SETTINGS"_s, true, false, {{u"COMPET_ID"_s, kEarlier}}},
            {u"ADM_DAY_EVENT_MINUTES_SET"_s, false, true, {{u"JONGMOK_ID"_s, 1}, {u"MINUTES"_s, 2}}},
            {u"ADM_DAY_EVENT_MINUTES"_s, true, false, {{u"COMPET_ID"_s, kEarlier}}},
            {u"ADM_DAY_SCHEDULE_SAVE"_s,
             false,
             true,
             {{u"DIVISION_ID"_s, day.solo},
              {u"COURT_ID"_s, 0},
              {u"COURT_ORDER"_s, 1},
              {u"MATCHES"_s, QString()}}},
            {u"ADM_DAY_RESULT_SET"_s,
             false,
             true,
             {{u"MATCH_NO"_s, 1},
              {u"COMPET_ID"_s, kEarlier},
              {u"WINNER_ENTRY_ID"_s, day.loser},
              {u"METHOD_ID"_s, 2},
              {u"SCORE"_s, u"7:5"_s}}},
            {u"ADM_DAY_RESULT_CLEAR"_s, false, true, {{u"MATCH_NO"_s, 1}, {u"COMPET_ID"_s, kEarlier}}},
            {u"ADM_DAY_RESULT_LIST"_s, true, false, {{u"COMPET_ID"_s, kEarlier}}},
            {u"ADM_DAY_METHOD_LIST"_s, true, false, {}},
            {u"ADM_DAY_METHOD_SAVE"_s, true, true, {{u"ID"_s, 0}, {u"NAME"_s, u"판정승"_s}}},
            {u"ADM_DAY_DIVISION_CLOSE"_s, false, true, {{u"DIVISION_ID"_s, day.played}}},
            {u"ADM_DAY_POOMSAE_RULES_SET"_s,
             false,
             true,
             {{u"DIVISION_ID"_s, day.forms}, {u"JUDGES"_s, 5}, {u"DROP_HIGH_LOW"_s, 0}, {u"TIE_RULE"_s, 1}}},
            {u"ADM_DAY_POOMSAE_RULES"_s, true, false, {{u"COMPET_ID"_s, kEarlier}}},
            {u"ADM_DAY_POOMSAE_SCORE_SET"_s,
             false,
             true,
             {{u"DIVISION_ID"_s, day.forms},
              {u"ROUND_NO"_s, 1},
              {u"ENTRY_ID"_s, day.formsEntry},
              {u"SCORES"_s, u"8 8 8 8 8"_s}}},
            {u"ADM_DAY_POOMSAE_SCORE_CLEAR"_s,
             false,
             true,
             {{u"DIVISION_ID"_s, day.forms}, {u"ROUND_NO"_s, 1}, {u"ENTRY_ID"_s, day.formsEntry}}},
            {u"ADM_DAY_POOMSAE_SCORE_LIST"_s, true, false, {{u"COMPET_ID"_s, kEarlier}}},
            {u"ADM_DAY_POINTS_SAVE"_s,
             false,
             true,
             {{u"COMPET_ID"_s, kEarlier}, {u"RULES"_s, u"0 5 3 1"_s}, {u"MEDALS_BREAK_TIES"_s, 1}}},
            {u"ADM_DAY_POINTS"_s, true, false, {{u"COMPET_ID"_s, kEarlier}}},
        };
    }

    // The audit log's rows, newest first, as "ACTION SUBJECT".
    QStringList auditRows()
    {
        // Read as SYSDBA because the client's user has no permission on audit_log, as auditLog
        // checks. The "ACTION SUBJECT" form lets a test check a row by its prefix.
        const RowSet rows = f.admin().statement(
            u"select action || ' ' || subject as row_text from audit_log order by id desc"_s);
        return column(rows, u"ROW_TEXT"_s);
    }

    // Runs a call that must be refused with `refusal`, and checks that nothing stored changed.
    void refused(const std::function<void()>& call, const QString& refusal)
    {
        // failureOf runs between the two snapshots, so a call that stored something before raising
        // its error still fails the test.
        const QStringList before = dump();
        QCOMPARE(failureOf(call), refusal);
        QCOMPARE(dump(), before);
    }

private slots:
    // Stops the whole test case when no server is found, reporting the fixture's reason.
    void initTestCase() { QVERIFY2(f.findServer(), qPrintable(f.server().problem)); }

    // Runs before each test function and before each of its data rows.
    void init() { QVERIFY(f.freshCopy()); }

    void cleanup() { f.reset(); }

    // Every console procedure, called from an unbound connection, from one bound to a
    // center and (for an edit of a competition) from one whose association binding a
    // password change elsewhere ended: refused with the association's sentence, with
    // nothing stored changed. The same call from the association succeeds, and
    // leaves one row of the audit log when it changes anything.
    void everyAdmProcedureGuarded_data()
    {
        // The procedure names come from rdb$procedures of the built competition database. A new
        // ADM_ procedure gets its rows here at once and fails until admCalls has a call for it.
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("connection");
        // The list is read from an embedded SYSDBA copy of its own, because data functions run
        // outside init() and cleanup().
        DatabaseCopy dbs;
        QVERIFY(dbs.isValid());
        Connection catalogue(u"catalogue"_s);
        catalogue.open(embedded(dbs.competitionPath(u"gyeonggi"_s), u"SYSDBA"_s));
        const QStringList procedures =
            column(catalogue.statement(u"select trim(rdb$procedure_name) as name from rdb$procedures "
                                       "where rdb$procedure_name starting with 'ADM_' order by 1"_s),
                   u"NAME"_s);
        QVERIFY(!procedures.isEmpty());
        // Two rows per procedure, one unbound and one bound to a center. A single "ended" row
        // covers a binding ended by a password change.
        for (const QString& procedure : procedures) {
            QTest::addRow("unbound/%s", qPrintable(procedure)) << procedure << u"unbound"_s;
            QTest::addRow("center/%s", qPrintable(procedure)) << procedure << u"center"_s;
        }
        QTest::addRow("ended/ADM_COMPETITION_SAVE") << u"ADM_COMPETITION_SAVE"_s << u"ended"_s;
    }
    void everyAdmProcedureGuarded()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, connection);
        AdmCall call;
        // Scans the whole list for the row's procedure. admCalls arranges its data on the fresh
        // copy init() made for this row.
        for (const AdmCall& c : admCalls()) {
            if (c.procedure == procedure)
                call = c;
        }
        QVERIFY2(!call.procedure.isEmpty(), "the table has no call of this procedure");

        // Starts as the demo password. The ended case replaces it, because the association must
        // sign in with the new password afterwards.
        QString password = kAdminPass;
        Connection* c = nullptr;
        if (connection == u"unbound"_s) {
            c = &client();
        } else if (connection == u"center"_s) {
            c = &center(kHanulEmail, kHanulPass);
        } else {
            // Binds c as the association, then changes the password from a second association
            // connection. That ends c's binding while the changer keeps its own.
            c = &association();
            password = u"새 관리 비밀번호"_s;
            association().executeProcedure(u"ASSOCIATION_UPD_PASS"_s,
                                           {{u"OLD_PASS"_s, kAdminPass}, {u"NEW_PASS"_s, password}});
        }
        // The refusal must carry the association's sentence and leave dump() unchanged.
        refused([&] { run(*c, call); }, kNotAssociation);

        // A new binding for the same call from the association, signed in with the changed
        // password in the ended case.
        Connection& admin = association(password);
        const QStringList before = auditRows();
        QCOMPARE(failureOf([&] { run(admin, call); }), QString());
        const QStringList after = auditRows();
        // A changing call adds exactly one audit row and any other call adds none. The newest row
        // must begin with the procedure's name and a space.
        QCOMPARE(int(after.size() - before.size()), call.changes ? 1 : 0);
        if (call.changes)
            QVERIFY2(after.first().startsWith(procedure + u' '), qPrintable(after.first()));
    }

    // tools/create-databases copied each association's login id and stored hash from
    // the directory into its competition database.
    void accountCopiedFromDirectory()
    {
        // The directory database is opened through the server as SYSDBA. Each of its three
        // associations has a competition database under its folder name.
        Connection directory(u"directory"_s);
        directory.open(f.server().asSysdba(f.dbs().directoryPath()));
        const RowSet associations = directory.statement(
            u"select id, trim(folder_name) as folder, login_id, login_pass from associations"_s);
        QCOMPARE(associations.rowCount(), 3);
        // Each competition database must hold exactly one account row, with id 1 and the same
        // association id, login id and stored hash as the directory. The argon2id prefix shows the
        // stored value is a hash.
        for (int r = 0; r < associations.rowCount(); ++r) {
            Connection competition(u"competition"_s);
            competition.open(f.server().asSysdba(f.dbs().competitionPath(associations.text(r, u"FOLDER"_s))));
            const RowSet account = competition.statement(u"select * from association_account"_s);
            QCOMPARE(account.rowCount(), 1);
            QCOMPARE(account.integer(u"ID"_s), 1);
            QCOMPARE(account.integer(u"ASSOCIATION_ID"_s), associations.integer(r, u"ID"_s));
            QCOMPARE(account.text(u"LOGIN_ID"_s), associations.text(r, u"LOGIN_ID"_s));
            QCOMPARE(account.text(u"LOGIN_PASS"_s), associations.text(r, u"LOGIN_PASS"_s));
            QVERIFY(account.text(u"LOGIN_PASS"_s).startsWith(u"$argon2id$"_s));
        }
    }

    void signIn_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("signedIn");
        // The rows cover how the check matches: the login id is trimmed and compared without case,
        // and the password is compared exactly. Another association's login and a center's e-mail
        // and password do not sign in here.
        QTest::newRow("right password") << kAdminLogin << kAdminPass << true;
        QTest::newRow("login id in other case, with blanks") << u" GyeongGi_Admin "_s << kAdminPass << true;
        QTest::newRow("wrong password") << kAdminLogin << u"demo-admin-2"_s << false;
        QTest::newRow("password in other case") << kAdminLogin << u"DEMO-ADMIN-1"_s << false;
        QTest::newRow("empty password") << kAdminLogin << QString() << false;
        QTest::newRow("unknown login id") << u"suwon_admin"_s << kAdminPass << false;
        QTest::newRow("another association's login") << u"seoul_admin"_s << u"demo-admin-2"_s << false;
        QTest::newRow("a center's e-mail and password") << kHanulEmail << kHanulPass << false;
    }
    void signIn()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(bool, signedIn);
        Connection& c = client();
        // A failed check returns no row instead of raising an error, so the row count tells
        // success.
        const RowSet rows =
            select(c, u"ASSOCIATION_SIGN_IN"_s, {{u"LOGIN_ID"_s, login}, {u"L_PASS"_s, password}});
        QCOMPARE(rows.rowCount(), signedIn ? 1 : 0);
        // On success the row names the association of the database's one account.
        if (signedIn)
            QCOMPARE(rows.integer(u"ASSOCIATION_ID"_s),
                     scalar(u"select association_id from association_account"_s));
        // Only a successful check binds the connection; otherwise the console refuses. Every check
        // leaves one sign_in_attempt row of kind 1, keyed "a:" plus the trimmed, lower-cased login
        // id, so " GyeongGi_Admin " is counted under "a:gyeonggi_admin".
        QCOMPARE(failureOf([&] { select(c, u"ADM_COMPETITION_LIST"_s); }),
                 signedIn ? QString() : kNotAssociation);
        // Counted like every password check, under the association's own key.
        QCOMPARE(
            scalar(
                u"select count(*) from sign_in_attempt where kind = 1 and outcome = :O and email_key = :K"_s,
                {{u"O"_s, signedIn ? 1 : 0}, {u"K"_s, u"a:"_s + login.trimmed().toLower()}}),
            1);
    }

    // An attachment is bound to a center or to the association, never both: each
    // sign-in ends the other kind's binding, and a failed one leaves it bound to neither.
    void signInEndsTheOtherBinding()
    {
        // The test starts bound to the first center.
        Connection& c = center(kHanulEmail, kHanulPass);
        // What only a connection bound to the first center sees: its earlier athletes and its entries.
        const auto asCenter = [&] {
            return select(c, u"APPLIED_ATHLETE_SEL_OLD"_s, {{u"S_ID"_s, kHanul}}).rowCount() +
                   c.statement(u"select count(*) as n from applied_athlete"_s).integer(u"N"_s);
        };
        // True when the console's list succeeds, that is, when the connection is bound to the
        // association.
        const auto asAssociation = [&] {
            return failureOf([&] { select(c, u"ADM_COMPETITION_LIST"_s); }).isEmpty();
        };
        // Passes LOGIN_ID to ASSOCIATION_SIGN_IN and E_MAIL to the center's check, and returns the
        // number of rows returned.
        const auto signIn = [&](const QString& procedure, const QString& login, const QString& password) {
            return select(c, procedure,
                          {{procedure.startsWith(u"ASSOCIATION"_s) ? u"LOGIN_ID"_s : u"E_MAIL"_s, login},
                           {u"L_PASS"_s, password}})
                .rowCount();
        };
        QVERIFY(asCenter() > 0);
        QVERIFY(!asAssociation());
        // A successful association sign-in replaces the center binding on the same attachment.
        QCOMPARE(signIn(u"ASSOCIATION_SIGN_IN"_s, kAdminLogin, kAdminPass), 1);
        QCOMPARE(asCenter(), 0);
        QVERIFY(asAssociation());
        // The association's console lists every center's entries.
        QVERIFY(
            !select(c, u"APPLIED_ATHLETE_LIST"_s, {{u"C_ID"_s, kCurrent}, {u"S_ID"_s, kHanul}}).isEmpty());

        // Signing in as the center again swaps the binding back.
        QCOMPARE(signIn(u"REGISTED_CENTER_SEL_EMAIL"_s, kHanulEmail, kHanulPass), 1);
        QVERIFY(asCenter() > 0);
        QVERIFY(!asAssociation());

        QCOMPARE(signIn(u"ASSOCIATION_SIGN_IN"_s, kAdminLogin, kAdminPass), 1);
        // A failed check after a successful one ends the binding it had and leaves the attachment
        // bound to nothing, so both binding tables end up empty.
        QCOMPARE(signIn(u"ASSOCIATION_SIGN_IN"_s, kAdminLogin, u"wrong"_s), 0);
        QCOMPARE(asCenter(), 0);
        QVERIFY(!asAssociation());
        QCOMPARE(scalar(u"select count(*) from center_binding"_s) +
                     scalar(u"select count(*) from association_binding"_s),
                 0);
        // A failed check of a center ends the association's binding too.
        QCOMPARE(signIn(u"ASSOCIATION_SIGN_IN"_s, kAdminLogin, kAdminPass), 1);
        QCOMPARE(signIn(u"REGISTED_CENTER_SEL_EMAIL"_s, kHanulEmail, u"wrong"_s), 0);
        QVERIFY(!asAssociation());
        QCOMPARE(asCenter(), 0);
    }

    // The association's checks go through the centers' throttle: after the limit of
    // failures even the right password waits, and the centers are not slowed.
    void signInThrottled()
    {
        // Three failures are allowed, then a first wait of 600 seconds.
        f.setLimits({{u"max_failures"_s, 3}, {u"first_delay_seconds"_s, 600}});
        Connection& c = client();
        const auto signIn = [&](const QString& password) {
            return select(c, u"ASSOCIATION_SIGN_IN"_s,
                          {{u"LOGIN_ID"_s, kAdminLogin}, {u"L_PASS"_s, password}})
                .rowCount();
        };
        // The three failures reach the limit without being refused.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(signIn(u"guess%1"_s.arg(i)), 0);
        // The fourth check is refused with an error even with the right password. It is not stored
        // as a fourth failure, as the count of 3 below shows.
        QCOMPARE(failureOf([&] { signIn(kAdminPass); }), kLocked);
        QCOMPARE(
            scalar(
                u"select count(*) from sign_in_attempt where email_key = 'a:gyeonggi_admin' and outcome = 0"_s),
            3);
        // The refused check bound nothing.
        QCOMPARE(failureOf([&] { select(c, u"ADM_COMPETITION_LIST"_s); }), kNotAssociation);
        // The center's check uses a key of its own, so it goes through at once.
        QVERIFY(!select(c, u"REGISTED_CENTER_SEL_EMAIL"_s,
                        {{u"E_MAIL"_s, kHanulEmail}, {u"L_PASS"_s, kHanulPass}})
                     .isEmpty());
        // Once the wait is over, the right password gets in.
        f.admin().statement(
            u"update sign_in_attempt set attempted_at = dateadd(-601 second to attempted_at)"_s);
        // Every attempt was moved 601 seconds back, one second past the 600-second wait, so the
        // right password now binds.
        QCOMPARE(signIn(kAdminPass), 1);
    }

    // Guessing the console's password from another workstation never slows the
    // association's own desk, on whatever new connection it signs in.
    void consoleDeskNotSlowed()
    {
        // Five failures are allowed before the wait.
        f.setLimits({{u"max_failures"_s, 5}, {u"first_delay_seconds"_s, 600}});
        // Answers "1" or "0" for the row count, or the refusal sentence while locked.
        const auto signIn = [](Connection& c, const QString& password) {
            return answerOf([&] {
                return QString::number(select(c, u"ASSOCIATION_SIGN_IN"_s,
                                              {{u"LOGIN_ID"_s, kAdminLogin}, {u"L_PASS"_s, password}})
                                           .rowCount());
            });
        };
        // The desk's own success comes first.
        QCOMPARE(signIn(client(), kAdminPass), u"1"_s); // the association's desk
        QStringList guesses;
        // Nine guesses from the other workstation: five counted failures, then four refusals.
        for (int i = 0; i < 9; ++i)
            guesses << signIn(f.clientElsewhere(), u"guess%1"_s.arg(i));
        QCOMPARE(guesses, QStringList(5, u"0"_s) + QStringList(4, kLocked));
        // The desk still gets in after the lock, while the same right password from the guessing
        // workstation is refused.
        QCOMPARE(signIn(client(), kAdminPass), u"1"_s);
        QCOMPARE(signIn(f.clientElsewhere(), kAdminPass), kLocked);
    }

    // No login oracle: a wrong password and a login id nobody has get the same
    // answer, each takes at least about a password hash's time, and the sixth
    // check of either says "too many".
    void noLoginOracle_data()
    {
        QTest::addColumn<QString>("login");
        QTest::newRow("the association's login id, wrong password") << kAdminLogin;
        QTest::newRow("a login id nobody has") << u"suwon_admin"_s;
        QTest::newRow("another association's login id") << u" Seoul_Admin "_s;
    }
    void noLoginOracle()
    {
        QFETCH(QString, login);
        // Five failures are allowed, so the sixth check is the first refused.
        f.setLimits({{u"max_failures"_s, 5}, {u"first_delay_seconds"_s, 600}});
        // The fixture's measure of one password hash on this server, the yardstick for the timings
        // below.
        const qint64 hash = f.hashMilliseconds();
        QStringList answers;
        qint64 quickest = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 6; ++i) {
            // Each check runs on a new attachment.
            Connection& c = client();
            QElapsedTimer clock;
            clock.start();
            answers << answerOf([&] {
                return QString::number(
                    select(c, u"ASSOCIATION_SIGN_IN"_s, {{u"LOGIN_ID"_s, login}, {u"L_PASS"_s, u"guess"_s}})
                        .rowCount());
            });
            // Only the five counted checks are timed; the sixth is the throttle's refusal.
            if (i < 5)
                quickest = std::min(quickest, clock.elapsed());
        }
        // Half a hash is the floor. With a 200 ms hash, each of the five checks must take at least
        // 100 ms, whether or not the login id exists.
        QVERIFY2(quickest * 2 >= hash,
                 qPrintable(u"the quickest check took %1 ms, a hash %2 ms"_s.arg(quickest).arg(hash)));
        // All three rows give the same answers: five "0", then the lock.
        QCOMPARE(answers, QStringList(5, u"0"_s) << kLocked);
    }

    // A center whose e-mail address begins with "#" and the console's login id shares nothing
    // of the console's count: signing in as that center between guesses forgives
    // none of them, and the right password waits like any other after the fifth.
    void centerAddressNotTheConsoleKey()
    {
        f.setLimits({{u"max_failures"_s, 5}, {u"first_delay_seconds"_s, 600}});
        Connection& c = client();
        // An address that once made the center's throttle key the console's ('#' and
        // the login id); the form an address must have now keeps the '@' in it.
        const QString email = u"#"_s + kAdminLogin + u"@demo.kr"_s;
        // The unbound client registers the center, already approved, with a password of its own.
        c.executeProcedure(u"REGISTED_CENTER_INS"_s, {{u"C_NAME"_s, u"홍길동"_s},
                                                      {u"CENTER_NAME"_s, u"새도장"_s},
                                                      {u"C_AREA"_s, u"경기도"_s},
                                                      {u"MOBILE"_s, u"010-1"_s},
                                                      {u"TEL"_s, QString()},
                                                      {u"EMAIL"_s, email},
                                                      {u"REG_DATE"_s, registrationDate()},
                                                      {u"APPROVED"_s, 1},
                                                      {u"LOGIN_PASS"_s, u"center-pw"_s}});
        QStringList guesses;
        // Each round first signs in as that center, successfully, and then makes one wrong console
        // guess.
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(select(c, u"REGISTED_CENTER_SEL_EMAIL"_s,
                            {{u"E_MAIL"_s, email}, {u"L_PASS"_s, u"center-pw"_s}})
                         .rowCount(),
                     1);
            guesses << answerOf([&] {
                return QString::number(
                    select(c, u"ASSOCIATION_SIGN_IN"_s,
                           {{u"LOGIN_ID"_s, kAdminLogin}, {u"L_PASS"_s, u"guess%1"_s.arg(i)}})
                        .rowCount());
            });
        }
        // The center's eight successes reset nothing. The console's count locks after five
        // guesses, exactly as it would without them.
        QCOMPARE(guesses, QStringList(5, u"0"_s) + QStringList(3, kLocked));
        // Even the right password is refused now.
        QCOMPARE(failureOf([&] {
                     select(c, u"ASSOCIATION_SIGN_IN"_s,
                            {{u"LOGIN_ID"_s, kAdminLogin}, {u"L_PASS"_s, kAdminPass}});
                 }),
                 kLocked);
        // The attachment is not bound to the association.
        QCOMPARE(failureOf([&] { select(c, u"ADM_COMPETITION_LIST"_s); }), kNotAssociation);
    }

    // The association's password change: only bound, the old password checked (and
    // counted), the new one neither empty nor longer than 30 characters; it takes
    // effect at once and ends every other binding of the association.
    void passwordChange()
    {
        // Returns the error sentence, or an empty string on success.
        const auto change = [](Connection& c, const QVariant& oldPass, const QVariant& newPass) {
            return failureOf([&] {
                c.executeProcedure(u"ASSOCIATION_UPD_PASS"_s,
                                   {{u"OLD_PASS"_s, oldPass}, {u"NEW_PASS"_s, newPass}});
            });
        };
        const QString newPass = u"새비밀번호-2027"_s;
        // An unbound connection is refused even with the right old password, and nothing changes.
        refused(
            [&] {
                client().executeProcedure(u"ASSOCIATION_UPD_PASS"_s,
                                          {{u"OLD_PASS"_s, kAdminPass}, {u"NEW_PASS"_s, newPass}});
            },
            kNotAssociation);
        // Two separate association bindings: other shows what happens to every other binding once
        // changer changes the password.
        Connection& other = association();
        Connection& changer = association();
        // A wrong or empty old password gets kOldWrong. With the right old password, an empty new
        // one and one of 31 characters (one over 30) are refused. None of the four stores
        // anything.
        for (const auto& [oldPass, nextPass, refusal] : QList<std::tuple<QString, QString, QString>>{
                 {u"wrong"_s, newPass, kOldWrong},
                 {QString(), newPass, kOldWrong},
                 {kAdminPass, QString(), kPasswordEmpty},
                 {kAdminPass, u"x"_s.repeated(31), u"비밀번호은(는) 30자 이내로 입력하세요."_s}}) {
            const QStringList before = dump();
            QCOMPARE(change(changer, oldPass, nextPass), refusal);
            QCOMPARE(dump(), before);
        }
        // Only the two wrong old passwords count as failed checks. The refusals of the new
        // password, made with the right old one, add none.
        QCOMPARE(
            scalar(
                u"select count(*) from sign_in_attempt where email_key = 'a:gyeonggi_admin' and outcome = 0"_s),
            2);

        // The stored hash before the change, to compare with the one after.
        const QString oldHash =
            f.admin().statement(u"select login_pass from association_account"_s).text(u"LOGIN_PASS"_s);
        // The right change succeeds.
        QCOMPARE(change(changer, kAdminPass, newPass), QString());
        const QString hash =
            f.admin().statement(u"select login_pass from association_account"_s).text(u"LOGIN_PASS"_s);
        // A new argon2id hash replaced the old one, and the new password does not appear in it as
        // plain text.
        QVERIFY(hash.startsWith(u"$argon2id$"_s) && hash != oldHash && !hash.contains(newPass));
        // The other binding ended at once and can no longer change the password.
        QCOMPARE(failureOf([&] { select(other, u"ADM_COMPETITION_LIST"_s); }), kNotAssociation);
        QCOMPARE(change(other, newPass, u"다른것"_s), kNotAssociation);
        // The changer's own binding survives the change.
        QVERIFY(!select(changer, u"ADM_COMPETITION_LIST"_s).isEmpty());
        // The old password no longer signs in on a new attachment.
        QVERIFY(select(client(), u"ASSOCIATION_SIGN_IN"_s,
                       {{u"LOGIN_ID"_s, kAdminLogin}, {u"L_PASS"_s, kAdminPass}})
                    .isEmpty());
        // other signs in again with the new password and is bound once more.
        QCOMPARE(
            select(other, u"ASSOCIATION_SIGN_IN"_s, {{u"LOGIN_ID"_s, kAdminLogin}, {u"L_PASS"_s, newPass}})
                .rowCount(),
            1);
        QVERIFY(!select(other, u"ADM_COMPETITION_LIST"_s).isEmpty());
        // The change leaves its audit row under the procedure's name.
        QCOMPARE(auditRows().value(0), u"ASSOCIATION_UPD_PASS 협회 비밀번호"_s);
    }

    // A new competition starts 준비중 and not archived, an edit is stored as sent,
    // and the list shows every competition, newest first, with its entries.
    void competitions()
    {
        Connection& a = association();
        // ID 0 creates a competition, and SAVED_ID returns the new row's id.
        const int id = int(select(a, u"ADM_COMPETITION_SAVE"_s, competitionInputs()).integer(u"SAVED_ID"_s));
        // The new id is larger than both demo ids.
        QVERIFY(id > kCurrent);
        RowSet list = select(a, u"ADM_COMPETITION_LIST"_s);
        // Newest first: the new competition, then 2, then 1.
        QCOMPARE(column(list, u"ID"_s), (QStringList{QString::number(id), u"2"_s, u"1"_s}));
        // Every input except ID comes back as sent, compared as text, so dates, the notice with
        // its line break and the discount are stored unchanged.
        for (const auto& [name, value] : competitionInputs())
            if (name != u"ID"_s)
                QCOMPARE(list.value(0, name).toString(), value.toString());
        // A new competition starts in state 0, not archived and without entries.
        QCOMPARE(list.integer(0, u"IS_ACTIVE"_s), 0);
        QCOMPARE(list.integer(0, u"IS_ARCHIVED"_s), 0);
        QCOMPARE(list.integer(0, u"ENTRY_COUNT"_s), 0);
        // The current competition's ENTRY_COUNT equals its stored entries.
        QCOMPARE(list.integer(1, u"ENTRY_COUNT"_s),
                 scalar(u"select count(*) from applied_athlete_data where compet_id = :C"_s,
                        {{u"C"_s, kCurrent}}));

        // with() replaces one value of the inputs. Here it sets a new name, an end date one day
        // later (still after the registration close) and no discount.
        const Params edited =
            with(with(competitionInputs(id, u"제17회 대회 (변경)"_s), u"E_DATE"_s, u"2027-05-03"_s),
                 u"DISCOUNT_PRICE"_s, 0);
        // An edit returns its own id as SAVED_ID.
        QCOMPARE(select(a, u"ADM_COMPETITION_SAVE"_s, edited).integer(u"SAVED_ID"_s), id);
        // The edit is read back through the client's reader, not the console's.
        const RowSet stored = select(client(), u"COMPETITIONS_SEL_ID"_s, {{u"C_ID"_s, id}});
        QCOMPARE(stored.text(u"C_NAME"_s), u"제17회 대회 (변경)"_s);
        QCOMPARE(stored.text(u"E_DATE"_s), u"2027-05-03"_s);
        // Position 9 of competitionInputs is NOTICE_MSG, which the edit left unchanged.
        QCOMPARE(stored.text(u"NOTICE_MSG"_s), competitionInputs().value(9).second.toString());
        QCOMPARE(scalar(u"select discount_price from competitions where id = :C"_s, {{u"C"_s, id}}), 0);
        // The edit added no row: the two demo competitions plus the new one.
        QCOMPARE(scalar(u"select count(*) from competitions"_s), 3);
    }

    void competitionSaveRefused_data()
    {
        // Each row replaces one field of a valid edit of kCurrent with a value the server refuses.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("refusal");
        // A well-formed date that does not exist.
        QTest::newRow("no such day") << u"S_DATE"_s << QVariant(u"2027-02-30"_s)
                                     << u"대회 시작일은(는) 실제 날짜(yyyy-mm-dd)여야 합니다."_s;
        QTest::newRow("not yyyy-mm-dd") << u"REG_EDATE"_s << QVariant(u"2027/04/20"_s)
                                        << u"접수 마감일은(는) 실제 날짜(yyyy-mm-dd)여야 합니다."_s;
        // 04-30 is before the start on 05-01.
        QTest::newRow("ends before it starts") << u"E_DATE"_s << QVariant(u"2027-04-30"_s)
                                               << u"대회 시작일은(는) 대회 종료일보다 늦을 수 없습니다."_s;
        // 04-21 is after the registration close on 04-20.
        QTest::newRow("registration closes before it opens")
            << u"REG_SDATE"_s << QVariant(u"2027-04-21"_s)
            << u"접수 시작일은(는) 접수 마감일보다 늦을 수 없습니다."_s;
        // 05-03 is after the competition ends on 05-02.
        QTest::newRow("registration after the competition")
            << u"REG_EDATE"_s << QVariant(u"2027-05-03"_s)
            << u"접수 마감일은(는) 대회 종료일보다 늦을 수 없습니다."_s;
        QTest::newRow("empty name") << u"C_NAME"_s << QVariant(QString()) << u"대회 이름을(를) 입력하세요."_s;
        // 101 characters, one over the limit of 100.
        QTest::newRow("name too long") << u"C_NAME"_s << QVariant(u"대"_s.repeated(101))
                                       << u"대회 이름은(는) 100자 이내로 입력하세요."_s;
        QTest::newRow("line break in the place")
            << u"C_PLACE"_s << QVariant(u"수원\n체육관"_s)
            << u"장소에 탭, 줄바꿈 같은 제어 문자나 글자 방향 표시를 쓸 수 없습니다."_s;
        // A null notice has its own sentence, apart from the length rule.
        QTest::newRow("no notice") << u"NOTICE_MSG"_s << QVariant() << u"공지사항 값이 없습니다."_s;
        // 8001 characters, one over the limit of 8000.
        QTest::newRow("notice too long") << u"NOTICE_MSG"_s << QVariant(u"공"_s.repeated(8001))
                                         << u"공지사항은(는) 8000자 이내로 입력하세요."_s;
        // A fractional discount is refused as not an integer, and a negative one as out of range.
        QTest::newRow("discount in fractions")
            << u"DISCOUNT_PRICE"_s << QVariant(0.5) << u"할인 금액 값은 정수여야 합니다."_s;
        QTest::newRow("negative discount")
            << u"DISCOUNT_PRICE"_s << QVariant(-1000) << u"할인 금액 값이 허용 범위를 벗어났습니다."_s;
        // An edit of an ID that does not exist is refused rather than creating a row.
        QTest::newRow("no such competition") << u"ID"_s << QVariant(999) << u"대회을(를) 찾을 수 없습니다."_s;
    }
    void competitionSaveRefused()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, refusal);
        Connection& a = association();
        // The refusal must leave everything stored unchanged.
        refused(
            [&] { select(a, u"ADM_COMPETITION_SAVE"_s, with(competitionInputs(kCurrent), field, value)); },
            refusal);
    }

    // One competition takes entries at a time; the client's ACTIVE_COMPETITION_SEL
    // offers it, or else the newest one not archived.
    void competitionStates()
    {
        Connection& a = association();
        Connection& c = client();
        const int id = int(select(a, u"ADM_COMPETITION_SAVE"_s, competitionInputs()).integer(u"SAVED_ID"_s));
        // What the client offers: the competition in state 2, or else the newest one not archived.
        const auto offered = [&] {
            return int(select(c, u"ACTIVE_COMPETITION_SEL"_s).integer(u"ACTIVE_COMPETITION"_s));
        };
        const auto setState = [&](int competition, const QVariant& state) {
            return failureOf([&] {
                a.executeProcedure(u"ADM_COMPETITION_SET_STATE"_s,
                                   {{u"ID"_s, competition}, {u"IS_ACTIVE"_s, state}});
            });
        };
        const auto archive = [&](int competition, int archived) {
            return failureOf([&] {
                a.executeProcedure(u"ADM_COMPETITION_ARCHIVE"_s,
                                   {{u"ID"_s, competition}, {u"IS_ARCHIVED"_s, archived}});
            });
        };
        // The demo's current competition takes entries.
        QCOMPARE(offered(), kCurrent);
        // Opening the new competition while kCurrent is open is refused.
        refused(
            [&] {
                a.executeProcedure(u"ADM_COMPETITION_SET_STATE"_s, {{u"ID"_s, id}, {u"IS_ACTIVE"_s, 2}});
            },
            kOtherOpen);
        // Closing kCurrent leaves none open, so the client is offered the newest competition not
        // archived, which is the new one.
        QCOMPARE(setState(kCurrent, 1), QString());
        QCOMPARE(offered(), id);
        // Opening the new competition makes it the one taking entries.
        QCOMPARE(setState(id, 2), QString());
        QCOMPARE(offered(), id);
        // The earlier competition cannot open while the new one is open.
        QCOMPARE(setState(kEarlier, 2), kOtherOpen);
        // An open competition cannot be archived.
        QCOMPARE(archive(id, 1), kArchiveOpen);
        // Back to state 0 first; then archiving succeeds, and the offer falls back to kCurrent,
        // now the newest competition not archived.
        QCOMPARE(setState(id, 0), QString());
        QCOMPARE(archive(id, 1), QString());
        QCOMPARE(offered(), kCurrent);
        // Opening an archived competition takes it out of the archive.
        QCOMPARE(setState(kEarlier, 2), QString());
        QCOMPARE(offered(), kEarlier);
        // Opening the earlier competition cleared its archived flag, and exactly one competition
        // is in state 2 or above.
        QCOMPARE(scalar(u"select is_archived from competitions where id = :C"_s, {{u"C"_s, kEarlier}}), 0);
        QCOMPARE(scalar(u"select count(*) from competitions where is_active >= 2"_s), 1);
        // The rule holds for every writer, the database's owner included.
        QVERIFY(failureOf([&] {
                    f.admin().statement(u"update competitions set is_active = 2 where id = :C"_s,
                                        {{u"C"_s, kCurrent}});
                }).contains(u"UX_COMPETITIONS_ONE_OPEN"_s));
        // The centers enter only in the one taking entries.
        QCOMPARE(select(c, u"COMPETITIONS_SEL_ID"_s, {{u"C_ID"_s, kCurrent}}).integer(u"IS_ACTIVE"_s), 1);

        // An out-of-range state, a fractional one, a null one and an unknown competition are each
        // refused with nothing changed.
        for (const auto& [competition, state, refusal] :
             QList<std::tuple<int, QVariant, QString>>{{id, 3, u"접수 상태 값이 허용 범위를 벗어났습니다."_s},
                                                       {id, 1.5, u"접수 상태 값은 정수여야 합니다."_s},
                                                       {id, QVariant(), u"접수 상태 값이 없습니다."_s},
                                                       {999, 1, u"대회을(를) 찾을 수 없습니다."_s}}) {
            const QStringList before = dump();
            QCOMPARE(setState(competition, state), refusal);
            QCOMPARE(dump(), before);
        }
    }

    // The catalogue of one competition copied into another: the same events,
    // categories and weight classes; never into one that has events.
    void copyCatalog()
    {
        Connection& a = association();
        // The empty target competition.
        const int empty = emptyCompetition();
        // Each row joins an event with one of its categories and, when there is one, a weight
        // class. Ids and the competition are left out, so two competitions' catalogues compare
        // equal. A category without weight classes gives null for the weight part, which coalesce
        // turns into "-".
        const auto catalogue = [&](int competition) {
            return column(
                f.admin().statement(
                    u"select j.jongmok || '/' || j.single_group || '/' || j.jo_kind || '/' || j.order_idx || "
                    u"'/' "
                    "|| j.c_methode || '/' || j.pumdan || '/' || k.k_name || '/' || k.order_idx || '/' "
                    "|| k.att_price || '/' || k.school_kind || '/' || k.sex_kind || '/' || k.man_cnt || '/' "
                    "|| coalesce(w.w_name || '/' || w.w_desc || '/' || w.col_id, '-') as row_text "
                    "from applied_jongmok j join applied_kind k on k.jongmok_id = j.id "
                    "left join athlete_weight w on w.category_id = k.id where j.compet_id = :C "
                    "order by j.order_idx, j.id, k.order_idx, k.id, w.col_id, w.id"_s,
                    {{u"C"_s, competition}}),
                u"ROW_TEXT"_s);
        };
        // The target starts with no catalogue.
        QVERIFY(catalogue(empty).isEmpty());
        a.executeProcedure(u"ADM_COMPETITION_COPY_CATALOG"_s,
                           {{u"FROM_ID"_s, kCurrent}, {u"TO_ID"_s, empty}});
        // The source must have a catalogue, or the equality below would hold trivially.
        QVERIFY(!catalogue(kCurrent).isEmpty());
        QCOMPARE(catalogue(empty), catalogue(kCurrent));
        // The event counts are compared too, because an event without categories gives no row in
        // the joined text.
        QCOMPARE(
            scalar(u"select count(*) from applied_jongmok where compet_id = :C"_s, {{u"C"_s, empty}}),
            scalar(u"select count(*) from applied_jongmok where compet_id = :C"_s, {{u"C"_s, kCurrent}}));

        // Refused now that the target has events, even when copying from another source.
        refused(
            [&] {
                a.executeProcedure(u"ADM_COMPETITION_COPY_CATALOG"_s,
                                   {{u"FROM_ID"_s, kEarlier}, {u"TO_ID"_s, empty}});
            },
            kCatalogNotEmpty);
        // An unknown source is refused with its own sentence.
        refused(
            [&] {
                a.executeProcedure(u"ADM_COMPETITION_COPY_CATALOG"_s,
                                   {{u"FROM_ID"_s, 999}, {u"TO_ID"_s, empty}});
            },
            u"복사할 대회을(를) 찾을 수 없습니다."_s);
    }

    // Pictures: added at the end, moved, deleted, the rest kept in order; the
    // client reads them unbound; only pictures are taken.
    void pictures()
    {
        Connection& a = association();
        // Adds a picture to the current competition and returns its new ID.
        const auto add = [&](const QString& name, const QByteArray& bytes) {
            return int(select(a, u"ADM_PICTURE_ADD"_s,
                              {{u"COMPET_ID"_s, kCurrent}, {u"FILE_NAME"_s, name}, {u"PICTURE"_s, bytes}})
                           .integer(u"ID"_s));
        };
        // Added in this order, the pictures take ORDER_IDX 1, 2 and 3.
        const int png = add(u"포스터.png"_s, kPng), jpeg = add(u"경기장.jpg"_s, kJpeg),
                  gif = add(u"안내.gif"_s, kGif);
        const auto order = [&] {
            return column(select(a, u"ADM_PICTURE_LIST"_s, {{u"COMPET_ID"_s, kCurrent}}), u"FILE_NAME"_s);
        };
        QCOMPARE(order(), (QStringList{u"포스터.png"_s, u"경기장.jpg"_s, u"안내.gif"_s}));
        QCOMPARE(column(select(a, u"ADM_PICTURE_LIST"_s, {{u"COMPET_ID"_s, kCurrent}}), u"ORDER_IDX"_s),
                 (QStringList{u"1"_s, u"2"_s, u"3"_s}));
        // The unbound client reads the pictures in the same order, with the bytes as stored.
        const RowSet shown = select(client(), u"COMPETITION_PICTURE_SEL"_s, {{u"C_ID"_s, kCurrent}});
        QCOMPARE(shown.rowCount(), 3);
        QCOMPARE(shown.bytes(0, u"PICTURE"_s), kPng);
        QCOMPARE(shown.bytes(2, u"PICTURE"_s), kGif);
        // The earlier competition has no pictures.
        QVERIFY(select(client(), u"COMPETITION_PICTURE_SEL"_s, {{u"C_ID"_s, kEarlier}}).isEmpty());

        // Moves a picture to the given position; the others shift to make room.
        const auto move = [&](int id, int to) {
            a.executeProcedure(u"ADM_PICTURE_MOVE"_s, {{u"ID"_s, id}, {u"ORDER_IDX"_s, to}});
        };
        // gif moves to 1, giving [gif, png, jpeg].
        move(gif, 1);
        QCOMPARE(order(), (QStringList{u"안내.gif"_s, u"포스터.png"_s, u"경기장.jpg"_s}));
        // 99 is past the end, so gif goes last: [png, jpeg, gif].
        move(gif, 99);
        QCOMPARE(order(), (QStringList{u"포스터.png"_s, u"경기장.jpg"_s, u"안내.gif"_s}));
        // png moves to 2, which puts jpeg first: [jpeg, png, gif].
        move(png, 2);
        QCOMPARE(order(), (QStringList{u"경기장.jpg"_s, u"포스터.png"_s, u"안내.gif"_s}));
        // Deleting jpeg closes the gap, so the rest are numbered 1 and 2 again.
        a.executeProcedure(u"ADM_PICTURE_DEL"_s, {{u"ID"_s, jpeg}});
        QCOMPARE(order(), (QStringList{u"포스터.png"_s, u"안내.gif"_s}));
        QCOMPARE(
            column(select(client(), u"COMPETITION_PICTURE_SEL"_s, {{u"C_ID"_s, kCurrent}}), u"ORDER_IDX"_s),
            (QStringList{u"1"_s, u"2"_s}));

        const auto addRefused = [&](const Params& params, const QString& refusal) {
            refused([&] { select(a, u"ADM_PICTURE_ADD"_s, params); }, refusal);
        };
        const Params picture = {
            {u"COMPET_ID"_s, kCurrent}, {u"FILE_NAME"_s, u"a.png"_s}, {u"PICTURE"_s, kPng}};
        // A name ending in .png does not help; the bytes decide.
        addRefused(with(picture, u"PICTURE"_s, QByteArray("<html>not a picture</html>")), kPictureFormat);
        // kPng is 48 bytes, so this upload is 10,485,760 + 48 = 10,485,808 bytes, just past ten
        // mebibytes.
        addRefused(with(picture, u"PICTURE"_s, kPng + QByteArray(10 * 1024 * 1024, 'x')),
                   u"사진 파일은 10MB 이하여야 합니다."_s);
        addRefused(with(picture, u"FILE_NAME"_s, QString()), u"파일 이름을(를) 입력하세요."_s);
        addRefused(with(picture, u"COMPET_ID"_s, 999), u"대회을(를) 찾을 수 없습니다."_s);
        // The picture is already deleted, so a second delete finds nothing.
        refused(
            [&] {
                a.executeProcedure(u"ADM_PICTURE_DEL"_s, {{u"ID"_s, jpeg}});
            },
            u"사진을(를) 찾을 수 없습니다."_s);
    }

    // Events, categories and weight classes: made, edited and deleted through the
    // console, read back through the client's own readers.
    void catalogue()
    {
        Connection& a = association();
        Connection& c = client();
        const auto saved = [&](const QString& procedure, const Params& params) {
            return int(select(a, procedure, params).integer(u"SAVED_ID"_s));
        };
        // A new event of form 2.
        const int e = saved(u"ADM_EVENT_SAVE"_s, eventInputs(0, kCurrent, 2));
        RowSet events = select(c, u"APPLIED_JONGMOK_SEL"_s, {{u"C_ID"_s, kCurrent}});
        QVERIFY(column(events, u"ID"_s).contains(QString::number(e)));
        // The edit to form 3 with fee method 1 is stored: single_group * 10 + c_methode = 3 * 10 +
        // 1 = 31.
        QCOMPARE(saved(u"ADM_EVENT_SAVE"_s, with(eventInputs(e, kCurrent, 3), u"C_METHODE"_s, 1)), e);
        QCOMPARE(scalar(u"select single_group * 10 + c_methode from applied_jongmok where id = :E"_s,
                        {{u"E"_s, e}}),
                 31);
        // An event with entries may still change its order and its other values.
        QCOMPARE(saved(u"ADM_EVENT_SAVE"_s, with(eventInputs(kSparring, kCurrent), u"JONGMOK"_s, 1)),
                 kSparring);

        // A category with a fee of 45,000 under the new event, read back through APPLIED_KIND_SEL.
        const int k = saved(u"ADM_CATEGORY_SAVE"_s, categoryInputs(0, e, 45000));
        const RowSet kinds = select(c, u"APPLIED_KIND_SEL"_s, {{u"J_ID"_s, e}});
        QCOMPARE(column(kinds, u"ID"_s), QStringList{QString::number(k)});
        QCOMPARE(kinds.number(0, u"ATT_PRICE"_s), 45000.0);
        QCOMPARE(kinds.text(0, u"K_NAME"_s), u"중등부"_s);
        // A save with the same ID renames the category in place.
        QCOMPARE(saved(u"ADM_CATEGORY_SAVE"_s, categoryInputs(k, e, 45000, u"고등부"_s)), k);
        QCOMPARE(select(c, u"APPLIED_KIND_SEL"_s, {{u"J_ID"_s, e}}).text(u"K_NAME"_s), u"고등부"_s);

        // w1 keeps the default COL_ID 9 and w2 gets COL_ID 1, so w2 lists first.
        const int w1 = saved(u"ADM_WEIGHT_SAVE"_s, weightInputs(0, k, u"핀급"_s));
        const int w2 = saved(u"ADM_WEIGHT_SAVE"_s, with(weightInputs(0, k, u"플라이급"_s), u"COL_ID"_s, 1));
        QCOMPARE(column(select(c, u"ATHLETE_WEIGHT_SEL"_s, {{u"CAT_ID"_s, k}}), u"ID"_s),
                 (QStringList{QString::number(w2), QString::number(w1)}));
        // Renaming w1 and deleting w2 leave a single class with the new name.
        QCOMPARE(saved(u"ADM_WEIGHT_SAVE"_s, weightInputs(w1, k, u"밴텀급"_s)), w1);
        a.executeProcedure(u"ADM_WEIGHT_DEL"_s, {{u"ID"_s, w2}});
        QCOMPARE(column(select(c, u"ATHLETE_WEIGHT_SEL"_s, {{u"CAT_ID"_s, k}}), u"W_NAME"_s),
                 QStringList{u"밴텀급"_s});

        // Deleting an event takes its categories and weight classes along.
        a.executeProcedure(u"ADM_EVENT_DEL"_s, {{u"ID"_s, e}});
        // The three counts sum to zero only when the event, its category and the category's weight
        // classes are all gone.
        QCOMPARE(scalar(u"select (select count(*) from applied_jongmok where id = :E) + "
                        "(select count(*) from applied_kind where id = :K) + "
                        "(select count(*) from athlete_weight where category_id = :K) from rdb$database"_s,
                        {{u"E"_s, e}, {u"K"_s, k}}),
                 0);
        // Deleting a category without entries takes its weight classes along.
        const int unused = kSparringLow + 1;
        QVERIFY(scalar(u"select count(*) from athlete_weight where category_id = :K"_s, {{u"K"_s, unused}}) >
                0);
        a.executeProcedure(u"ADM_CATEGORY_DEL"_s, {{u"ID"_s, unused}});
        // The deleted category is gone from the client's list, and so are its weight classes.
        QVERIFY(!column(select(c, u"APPLIED_KIND_SEL"_s, {{u"J_ID"_s, kSparring}}), u"ID"_s)
                     .contains(QString::number(unused)));
        QCOMPARE(scalar(u"select count(*) from athlete_weight where category_id = :K"_s, {{u"K"_s, unused}}),
                 0);
    }

    void catalogueRefused_data()
    {
        // Each row names a procedure, its inputs and the expected sentence; catalogueRefused runs
        // the row as the association.
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<Params>("params");
        QTest::addColumn<QString>("refusal");
        const int sparring = kSparring;
        QTest::newRow("event of no kind")
            << u"ADM_EVENT_SAVE"_s << with(eventInputs(0, kCurrent), u"JONGMOK"_s, 99)
            << u"종목 종류 값이 코드표에 없습니다."_s;
        // Form 4 is not in the code table, while forms 1 to 3 are accepted elsewhere in this file.
        QTest::newRow("event of no form")
            << u"ADM_EVENT_SAVE"_s << eventInputs(0, kCurrent, 4) << u"형태 값이 코드표에 없습니다."_s;
        QTest::newRow("event of no grade")
            << u"ADM_EVENT_SAVE"_s << with(eventInputs(0, kCurrent), u"PUMDAN"_s, 3)
            << u"급 값이 코드표에 없습니다."_s;
        // Fee method 2 is out of range, while catalogue() stores method 1.
        QTest::newRow("event fee method 2")
            << u"ADM_EVENT_SAVE"_s << with(eventInputs(0, kCurrent), u"C_METHODE"_s, 2)
            << u"참가비 방식 값이 허용 범위를 벗어났습니다."_s;
        QTest::newRow("event of no competition")
            << u"ADM_EVENT_SAVE"_s << eventInputs(0, 999) << u"대회을(를) 찾을 수 없습니다."_s;
        QTest::newRow("no such event")
            << u"ADM_EVENT_SAVE"_s << eventInputs(999, kCurrent) << u"종목을(를) 찾을 수 없습니다."_s;
        // The sparring event has entries, so neither its form (here changed to 3) nor its
        // competition may change.
        QTest::newRow("event with entries changes form")
            << u"ADM_EVENT_SAVE"_s << eventInputs(sparring, kCurrent, 3) << kEventFixed;
        QTest::newRow("event with entries moves")
            << u"ADM_EVENT_SAVE"_s << eventInputs(sparring, kEarlier) << kEventFixed;
        // An event with entries cannot be deleted.
        QTest::newRow("event with entries deleted")
            << u"ADM_EVENT_DEL"_s << Params{{u"ID"_s, sparring}} << kEventHasEntries;
        QTest::newRow("category without name")
            << u"ADM_CATEGORY_SAVE"_s << categoryInputs(0, kEmptyEvent, 1, QString())
            << u"학년부 이름을(를) 입력하세요."_s;
        QTest::newRow("category name too long")
            << u"ADM_CATEGORY_SAVE"_s << categoryInputs(0, kEmptyEvent, 1, u"가"_s.repeated(21))
            << u"학년부 이름은(는) 20자 이내로 입력하세요."_s;
        // A fractional fee is refused as not an integer; negative fees and 1e300 are refused as
        // out of range.
        QTest::newRow("fee in fractions") << u"ADM_CATEGORY_SAVE"_s << categoryInputs(0, kEmptyEvent, 1000.5)
                                          << u"참가비 값은 정수여야 합니다."_s;
        QTest::newRow("negative fee") << u"ADM_CATEGORY_SAVE"_s << categoryInputs(0, kEmptyEvent, -1)
                                      << u"참가비 값이 허용 범위를 벗어났습니다."_s;
        // 1e300 gets the range refusal, not a conversion failure.
        QTest::newRow("fee of 1e300") << u"ADM_CATEGORY_SAVE"_s << categoryInputs(0, kEmptyEvent, 1e300)
                                      << u"참가비 값이 허용 범위를 벗어났습니다."_s;
        QTest::newRow("category of no school")
            << u"ADM_CATEGORY_SAVE"_s << with(categoryInputs(0, kEmptyEvent), u"SCHOOL_KIND"_s, 9)
            << u"학교급 값이 코드표에 없습니다."_s;
        QTest::newRow("category of no sex")
            << u"ADM_CATEGORY_SAVE"_s << with(categoryInputs(0, kEmptyEvent), u"SEX_KIND"_s, 3)
            << u"성별 값이 코드표에 없습니다."_s;
        QTest::newRow("category of no event")
            << u"ADM_CATEGORY_SAVE"_s << categoryInputs(0, 999) << u"종목을(를) 찾을 수 없습니다."_s;
        // A category with entries cannot move to another event, here kEmptyEvent.
        QTest::newRow("category with entries moves")
            << u"ADM_CATEGORY_SAVE"_s << categoryInputs(kSparringLow, kEmptyEvent, 30000, u"저학년"_s)
            << kCategoryFixed;
        QTest::newRow("category with entries deleted")
            << u"ADM_CATEGORY_DEL"_s << Params{{u"ID"_s, kSparringLow}} << kCategoryHasEntries;
        QTest::newRow("weight name with a tab")
            << u"ADM_WEIGHT_SAVE"_s << weightInputs(0, kSparringLow, u"핀\t급"_s)
            << u"체급 이름에 탭, 줄바꿈 같은 제어 문자나 글자 방향 표시를 쓸 수 없습니다."_s;
        QTest::newRow("weight description too long")
            << u"ADM_WEIGHT_SAVE"_s << with(weightInputs(0, kSparringLow), u"W_DESC"_s, u"1"_s.repeated(16))
            << u"체급 설명은(는) 15자 이내로 입력하세요."_s;
        QTest::newRow("weight of no category")
            << u"ADM_WEIGHT_SAVE"_s << weightInputs(0, 999) << u"학년부을(를) 찾을 수 없습니다."_s;
        // The weight class named by an entry cannot move to the next category.
        QTest::newRow("weight with entries moves")
            << u"ADM_WEIGHT_SAVE"_s << weightInputs(kUsedWeight, kSparringLow + 1) << kWeightFixed;
        // A new weight class for kFormsMiddle is refused, because its entries have none.
        QTest::newRow("weight where entries have none")
            << u"ADM_WEIGHT_SAVE"_s << weightInputs(0, kFormsMiddle) << kWeightEntriesWithout;
        QTest::newRow("weight with entries deleted")
            << u"ADM_WEIGHT_DEL"_s << Params{{u"ID"_s, kUsedWeight}} << kWeightHasEntries;
    }
    void catalogueRefused()
    {
        QFETCH(QString, procedure);
        QFETCH(Params, params);
        QFETCH(QString, refusal);
        Connection& a = association();
        // Procedures ending in _SAVE are selected and the rest executed. The changes flag plays no
        // part in run().
        refused([&] { run(a, {procedure, procedure.endsWith(u"_SAVE"_s), true, params}); }, refusal);
    }

    // A new fee of a category reprices its unpaid entries by the fee rules (the
    // discount of an athlete entered twice, per person or per team), which the
    // window learns beforehand; paid entries keep the fee they were paid with.
    void feeChangeRepricesUnpaid()
    {
        // The first center enters a new athlete, unpaid, in kSparringLow, next to the paid
        // kHanulSingle of the same category.
        Connection& hanul = center(kHanulEmail, kHanulPass);
        const QString newcomer = u"20261213100000001"_s;
        hanul.executeProcedure(u"APPLIED_ATHLETE_INS"_s,
                               sparringEntry(newcomer, kHanul, u"신입선수"_s, u"1701013000000"_s));
        Connection& a = association();
        // The current competition's discount for an athlete entered twice; the demo sets it above
        // zero.
        const double discount = double(scalar(u"select discount_price from competitions where id = 2"_s));
        QVERIFY(discount > 0);
        // Reads an entry's fee and athlete count by center_guid, the key the center made.
        const auto fee = [&](const QString& guid) {
            return f.admin().statement(
                u"select att_price, athlete_cnt from applied_athlete_data where center_guid = :G"_s,
                {{u"G"_s, guid}});
        };
        // Counts the member rows of a pair or team entry.
        const auto members = [&](const QString& guid) {
            return int(scalar(u"select count(*) from applied_athlete_team_data where athlete_guid = :G"_s,
                              {{u"G"_s, guid}}));
        };
        // A case gives one category's new fee, the unpaid and paid counts ADM_CATEGORY_FEE_IMPACT
        // must report, and the entry whose fee is checked after the save.
        struct Case
        {
            int category;
            double newFee;
            int unpaid, paid;
            QString entry;
            std::function<double(double)> expected; // the entry's fee at the category's new fee
        };
        // The paid entry's fee before any change.
        const double paidFee = fee(kHanulSingle).number(u"ATT_PRICE"_s);
        // Each case has exactly one unpaid entry. The forms entry's athlete is also entered in
        // sparring, so at a fee of 36,000 it costs 36,000 less the discount. The per-person pair
        // is charged the fee once per member row.
        const QList<Case> cases = {
            // the athlete entered once: the new fee; the paid entry of the same category keeps its fee
            {kSparringLow, 35000, 1, 1, newcomer, [](double p) { return p; }},
            // the athlete entered twice in individual events: less the discount
            {kFormsMiddle, 36000, 1, 0, kHanulForms, [&](double p) { return p - discount; }},
            // a per-person pair: the fee for each member row
            {41, 31000, 1, 0, kHanulPair, [&](double p) { return members(kHanulPair) * p; }},
            // a per-team entry: the fee once
            {51, 55000, 1, 0, kHanulTeam, [](double p) { return p; }},
        };
        for (const Case& c : cases) {
            // The impact is asked for before the save.
            const RowSet impact = select(a, u"ADM_CATEGORY_FEE_IMPACT"_s, {{u"ID"_s, c.category}});
            QCOMPARE(impact.integer(u"UNPAID_COUNT"_s), c.unpaid);
            QCOMPARE(impact.integer(u"PAID_COUNT"_s), c.paid);
            // Inputs for the category's own event at the new fee. The loop below copies the
            // category's other stored values, so only the fee changes.
            Params params = categoryInputs(
                c.category,
                int(scalar(u"select jongmok_id from applied_kind where id = :K"_s, {{u"K"_s, c.category}})),
                c.newFee);
            const RowSet old =
                f.admin().statement(u"select * from applied_kind where id = :K"_s, {{u"K"_s, c.category}});
            for (const QString& name : {u"K_NAME"_s, u"ORDER_IDX"_s, u"SCHOOL_KIND"_s, u"SEX_KIND"_s,
                                        u"C_METHODE"_s, u"JO_QTY"_s, u"MAN_CNT"_s})
                params = with(params, name, old.value(0, name));
            // The repricing happens within the save itself.
            select(a, u"ADM_CATEGORY_SAVE"_s, params);
            QCOMPARE(fee(c.entry).number(u"ATT_PRICE"_s), c.expected(c.newFee));
            QVERIFY2(auditRows().value(0).startsWith(u"ADM_CATEGORY_SAVE"_s),
                     qPrintable(auditRows().value(0)));
            // The audit detail ends by saying that one unpaid entry was repriced.
            QVERIFY(f.admin()
                        .statement(u"select detail from audit_log order by id desc rows 1"_s)
                        .text(u"DETAIL"_s)
                        .endsWith(u"미납 참가신청 1건의 참가비를 다시 계산"_s));
        }
        // After all four saves the paid entry still has the fee it was paid with.
        QCOMPARE(fee(kHanulSingle).number(u"ATT_PRICE"_s), paidFee);
        // The pair's athlete count equals its member rows.
        QCOMPARE(fee(kHanulPair).integer(u"ATHLETE_CNT"_s), members(kHanulPair));
        // A save that keeps the fee reprices nothing.
        select(a, u"ADM_CATEGORY_SAVE"_s, with(categoryInputs(51, 15, 55000), u"K_NAME"_s, u"초등부"_s));
        // Category 51 already costs 55,000 from the last case, so this save changed only the name,
        // and its detail mentions no repricing.
        QCOMPARE(fee(kHanulTeam).number(u"ATT_PRICE"_s), 55000.0);
        QVERIFY(!f.admin()
                     .statement(u"select detail from audit_log order by id desc rows 1"_s)
                     .text(u"DETAIL"_s)
                     .contains(u"미납"_s));
    }

    // Centers: listed with their entries, approved (shown to the association only),
    // suspended (no sign-in, bindings ended at once) and given a temporary password.
    void centers()
    {
        Connection& a = association();
        // The centers are listed by id.
        RowSet list = select(a, u"ADM_CENTER_LIST"_s);
        QCOMPARE(column(list, u"ID"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
        // ENTRY_COUNT counts each center's entries in competition 2 only.
        for (int r = 0; r < list.rowCount(); ++r)
            QCOMPARE(
                list.integer(r, u"ENTRY_COUNT"_s),
                scalar(u"select count(*) from applied_athlete_data where compet_id = 2 and school_id = :S"_s,
                       {{u"S"_s, list.integer(r, u"ID"_s)}}));
        QCOMPARE(list.text(0, u"EMAIL"_s), kHanulEmail);
        // kCheong, the third row, starts not approved.
        QCOMPARE(list.integer(2, u"APPROVED"_s), 0);
        // Approval can be given and taken back.
        a.executeProcedure(u"ADM_CENTER_SET_APPROVED"_s, {{u"ID"_s, kCheong}, {u"APPROVED"_s, 1}});
        QCOMPARE(select(a, u"ADM_CENTER_LIST"_s).integer(2, u"APPROVED"_s), 1);
        a.executeProcedure(u"ADM_CENTER_SET_APPROVED"_s, {{u"ID"_s, kCheong}, {u"APPROVED"_s, 0}});
        QCOMPARE(select(a, u"ADM_CENTER_LIST"_s).integer(2, u"APPROVED"_s), 0);
        // Even when not approved, the center signs in; approval is shown to the association and
        // not checked at sign-in.
        QCOMPARE(select(client(), u"REGISTED_CENTER_SEL_EMAIL"_s,
                        {{u"E_MAIL"_s, u"seongnam.cr@demo.kr"_s}, {u"L_PASS"_s, u"cheong2026"_s}})
                     .integer(u"ID"_s),
                 kCheong);
        // An approval of 2, an unknown center and a fractional suspension are each refused with
        // nothing changed.
        for (const auto& [procedure, params, refusal] :
             QList<std::tuple<QString, Params, QString>>{{u"ADM_CENTER_SET_APPROVED"_s,
                                                          {{u"ID"_s, kCheong}, {u"APPROVED"_s, 2}},
                                                          u"승인 값이 허용 범위를 벗어났습니다."_s},
                                                         {u"ADM_CENTER_SET_SUSPENDED"_s,
                                                          {{u"ID"_s, 999}, {u"SUSPENDED"_s, 1}},
                                                          u"도장을(를) 찾을 수 없습니다."_s},
                                                         {u"ADM_CENTER_SET_SUSPENDED"_s,
                                                          {{u"ID"_s, kJeil}, {u"SUSPENDED"_s, 0.5}},
                                                          u"사용 중지 값은 정수여야 합니다."_s}}) {
            refused([&] { a.executeProcedure(procedure, params); }, refusal);
        }
    }

    void suspendedCenter()
    {
        Connection& a = association();
        Connection& jeil = center(kJeilEmail, kJeilPass);
        const Params list = {{u"C_ID"_s, kCurrent}, {u"S_ID"_s, kJeil}};
        // The center's list works before the suspension.
        QCOMPARE(failureOf([&] { select(jeil, u"APPLIED_ATHLETE_LIST"_s, list); }), QString());
        a.executeProcedure(u"ADM_CENTER_SET_SUSPENDED"_s, {{u"ID"_s, kJeil}, {u"SUSPENDED"_s, 1}});
        // Row 1 of the id-ordered list is kJeil, and CENTER_STATUS 1 marks it suspended.
        QCOMPARE(select(a, u"ADM_CENTER_LIST"_s).integer(1, u"CENTER_STATUS"_s), 1);
        // The open binding ends at once, and says why.
        QCOMPARE(failureOf([&] { select(jeil, u"APPLIED_ATHLETE_LIST"_s, list); }), kSuspended);
        // Writes are refused with the same sentence.
        QCOMPARE(failureOf([&] {
                     jeil.executeProcedure(u"REGISTED_CENTER_UPD_PASS"_s,
                                           {{u"ID"_s, kJeil}, {u"LOGIN_PASS"_s, u"x"_s}});
                 }),
                 kSuspended);
        // The right password is refused with the sentence, a wrong one is simply wrong.
        const auto signIn = [&](const QString& password) {
            // An empty result becomes the error "no row", so a refusal and a mere wrong password
            // give different answers.
            return failureOf([&] {
                if (select(jeil, u"REGISTED_CENTER_SEL_EMAIL"_s,
                           {{u"E_MAIL"_s, kJeilEmail}, {u"L_PASS"_s, password}})
                        .isEmpty())
                    throw DbError(u"no row"_s);
            });
        };
        QCOMPARE(signIn(kJeilPass), kSuspended);
        // A wrong password gets no row and no hint of the suspension.
        QCOMPARE(signIn(u"wrong"_s), u"no row"_s);
        // Binding directly through CENTER_BIND is refused too.
        QCOMPARE(failureOf([&] {
                     client().executeProcedure(u"CENTER_BIND"_s,
                                               {{u"E_MAIL"_s, kJeilEmail}, {u"L_PASS"_s, kJeilPass}});
                 }),
                 kSuspended);
        // The suspended center has no open binding left.
        QCOMPARE(scalar(u"select count(*) from center_binding where center_id = :C and ended = 0"_s,
                        {{u"C"_s, kJeil}}),
                 0);
        // Another center goes on.
        QVERIFY(!select(client(), u"REGISTED_CENTER_SEL_EMAIL"_s,
                        {{u"E_MAIL"_s, kHanulEmail}, {u"L_PASS"_s, kHanulPass}})
                     .isEmpty());
        // Lifting the suspension lets the right password bind jeil again, so its list works once
        // more.
        a.executeProcedure(u"ADM_CENTER_SET_SUSPENDED"_s, {{u"ID"_s, kJeil}, {u"SUSPENDED"_s, 0}});
        QCOMPARE(signIn(kJeilPass), QString());
        QCOMPARE(failureOf([&] { select(jeil, u"APPLIED_ATHLETE_LIST"_s, list); }), QString());
    }

    void resetPassword()
    {
        Connection& a = association();
        Connection& hanul = center(kHanulEmail, kHanulPass);
        const QString temporary =
            select(a, u"ADM_CENTER_RESET_PASSWORD"_s, {{u"ID"_s, kHanul}}).text(u"TEMP_PASSWORD"_s);
        QVERIFY2(QRegularExpression(u"^[2-9A-HJ-NP-Z]{10}$"_s).match(temporary).hasMatch(),
                 qPrintable(temporary));
        const QString hash =
            f.admin()
                .statement(u"select login_pass from registed_center where id = :C"_s, {{u"C"_s, kHanul}})
                .text(u"LOGIN_PASS"_s);
        // Stored as an argon2id hash that does not contain the temporary password.
        QVERIFY(hash.startsWith(u"$argon2id$"_s) && !hash.contains(temporary));
        // The center's open binding ends at once with kEnded.
        QCOMPARE(failureOf([&] {
                     select(hanul, u"APPLIED_ATHLETE_LIST"_s, {{u"C_ID"_s, kCurrent}, {u"S_ID"_s, kHanul}});
                 }),
                 kEnded);
        Connection& c = client();
        const auto signIn = [&](const QString& password) {
            return select(c, u"REGISTED_CENTER_SEL_EMAIL"_s,
                          {{u"E_MAIL"_s, kHanulEmail}, {u"L_PASS"_s, password}})
                .rowCount();
        };
        // Only the temporary password signs in now.
        QCOMPARE(signIn(kHanulPass), 0);
        QCOMPARE(signIn(temporary), 1);
        // Each reset makes another password; the one before no longer signs in.
        const QString next =
            select(a, u"ADM_CENTER_RESET_PASSWORD"_s, {{u"ID"_s, kHanul}}).text(u"TEMP_PASSWORD"_s);
        // A second reset makes a new password and retires the first.
        QVERIFY(next != temporary);
        QCOMPARE(signIn(temporary), 0);
        QCOMPARE(signIn(next), 1);
        // The audit subject names the center.
        QCOMPARE(auditRows().value(0), u"ADM_CENTER_RESET_PASSWORD 도장 %1"_s.arg(kHanul));
        // Neither temporary password appears in any audit detail.
        QCOMPARE(
            scalar(u"select count(*) from audit_log where detail containing :P or detail containing :Q"_s,
                   {{u"P"_s, temporary}, {u"Q"_s, next}}),
            0);
    }

    // Every center's entries and members in one list, with the names the window shows.
    void entries()
    {
        // The second center adds an entry, so the list spans two centers.
        Connection& jeil = center(kJeilEmail, kJeilPass);
        jeil.executeProcedure(u"APPLIED_ATHLETE_INS"_s,
                              sparringEntry(u"20261213090000001"_s, kJeil, u"정우진"_s, u"1402113456789"_s));
        Connection& a = association();
        const RowSet all = select(a, u"ADM_ENTRY_LIST"_s, {{u"C_ID"_s, kCurrent}});
        // The list holds every entry of competition 2, whichever center made it.
        QCOMPARE(all.rowCount(), scalar(u"select count(*) from applied_athlete_data where compet_id = 2"_s));
        // The client's lookups give the event and category names the console list must match.
        const RowSet events = select(client(), u"JONGMOK_MIX_LOOKUP"_s, {{u"C_ID"_s, kCurrent}});
        const RowSet categories = select(client(), u"CATEGORY_MIX_LOOKUP"_s, {{u"C_ID"_s, kCurrent}});
        // Searches the lookup by ID and returns empty text when the id is not there.
        const auto nameOf = [](const RowSet& lookup, qint64 id, const QString& name) {
            for (int r = 0; r < lookup.rowCount(); ++r)
                if (lookup.integer(r, u"ID"_s) == id)
                    return lookup.text(r, name);
            return QString();
        };
        // at walks the console list in step with each center's own list. The console must
        // therefore list the first center's entries first, in the center's own order.
        int at = 0;
        for (const auto& [email, password, centerId] : QList<std::tuple<QString, QString, int>>{
                 {kHanulEmail, kHanulPass, kHanul}, {kJeilEmail, kJeilPass, kJeil}}) {
            const RowSet own = select(center(email, password), u"APPLIED_ATHLETE_LIST"_s,
                                      {{u"C_ID"_s, kCurrent}, {u"S_ID"_s, centerId}});
            QVERIFY(own.rowCount() > 0);
            // The console list starts with the center list's columns, in the same order, and adds
            // four name columns.
            QCOMPARE(all.columns().mid(0, own.columnCount()), own.columns());
            QCOMPARE(all.columns().mid(own.columnCount()),
                     (QStringList{u"CENTER_NAME"_s, u"C_NAME"_s, u"JONGMOK_NAME"_s, u"CATEGORY_NAME"_s}));
            const RowSet registered = f.admin().statement(
                u"select center_name, c_name from registed_center where id = :C"_s, {{u"C"_s, centerId}});
            for (int r = 0; r < own.rowCount(); ++r, ++at) {
                // The association lists an entry under its own key, the center under the key it made.
                for (int col = 0; col < own.columnCount(); ++col) {
                    if (own.columns().at(col) != u"A_GUID"_s)
                        QCOMPARE(all.value(at, col), own.value(r, col));
                }
                // The association's A_GUID is the a_guid stored in the table.
                QCOMPARE(all.text(at, u"A_GUID"_s),
                         f.admin()
                             .statement(u"select a_guid from applied_athlete_data where id = :I"_s,
                                        {{u"I"_s, own.integer(r, u"ID"_s)}})
                             .text(u"A_GUID"_s));
                QCOMPARE(all.text(at, u"CENTER_NAME"_s), registered.text(u"CENTER_NAME"_s));
                QCOMPARE(all.text(at, u"C_NAME"_s), registered.text(u"C_NAME"_s));
                QCOMPARE(all.text(at, u"JONGMOK_NAME"_s),
                         nameOf(events, all.integer(at, u"JONGMOK_ID"_s), u"JONGMOK_NAME"_s));
                QCOMPARE(all.text(at, u"CATEGORY_NAME"_s),
                         nameOf(categories, all.integer(at, u"CATEGORY_ID"_s), u"K_NAME"_s));
            }
        }
        // Every row of the console list belongs to one of these two centers.
        QCOMPARE(at, all.rowCount());

        const RowSet members = select(a, u"ADM_MEMBER_LIST"_s, {{u"COMPET_ID"_s, kCurrent}});
        // The stored member rows, ordered by center, then entry, then athlete; ADM_MEMBER_LIST
        // must give the same columns in the same order.
        const RowSet stored = f.admin().statement(
            u"select t.athlete_guid, t.a_name, t.a_jumin, t.a_year, t.athlete_id from "
            u"applied_athlete_team_data t "
            "join applied_athlete_data a on a.a_guid = t.athlete_guid where a.compet_id = 2 "
            "order by a.school_id, a.id, t.athlete_id"_s);
        QCOMPARE(members.columns(), stored.columns());
        QCOMPARE(members.rowCount(), stored.rowCount());
        for (int r = 0; r < stored.rowCount(); ++r)
            for (int col = 0; col < stored.columnCount(); ++col)
                QCOMPARE(members.value(r, col), stored.value(r, col));
        // An unknown competition gives an empty list, not an error.
        QVERIFY(select(a, u"ADM_ENTRY_LIST"_s, {{u"C_ID"_s, 999}}).isEmpty());
    }

    // The paid state, per entry and per center (also once entries have closed), and
    // what each center owes.
    void paidState()
    {
        Connection& a = association();
        // Entries are closed first, to show that the paid state can still change afterwards.
        a.executeProcedure(u"ADM_COMPETITION_SET_STATE"_s, {{u"ID"_s, kCurrent}, {u"IS_ACTIVE"_s, 1}});
        const qint64 forms = entryId(kHanulForms);
        const auto paid = [&](qint64 id) {
            return scalar(u"select a_payed from applied_athlete_data where id = :I"_s, {{u"I"_s, id}});
        };
        // The entry is marked paid, then unpaid again.
        a.executeProcedure(u"ADM_ENTRY_SET_PAID"_s, {{u"ID"_s, forms}, {u"A_PAYED"_s, 1}});
        QCOMPARE(paid(forms), 1);
        a.executeProcedure(u"ADM_ENTRY_SET_PAID"_s, {{u"ID"_s, forms}, {u"A_PAYED"_s, 0}});
        QCOMPARE(paid(forms), 0);
        // A paid state of 2 and an unknown entry are each refused with nothing changed.
        refused(
            [&] {
                a.executeProcedure(u"ADM_ENTRY_SET_PAID"_s, {{u"ID"_s, forms}, {u"A_PAYED"_s, 2}});
            },
            u"납부 상태 값이 허용 범위를 벗어났습니다."_s);
        refused(
            [&] {
                a.executeProcedure(u"ADM_ENTRY_SET_PAID"_s, {{u"ID"_s, 999}, {u"A_PAYED"_s, 1}});
            },
            u"참가신청을(를) 찾을 수 없습니다."_s);

        // Formats the ADM_CENTER_DUE rows as text: id, names, count, total, paid and unpaid.
        const auto due = [&] {
            QStringList out;
            const RowSet rows = select(a, u"ADM_CENTER_DUE"_s, {{u"COMPET_ID"_s, kCurrent}});
            for (int r = 0; r < rows.rowCount(); ++r)
                out << u"%1|%2|%3|%4|%5|%6|%7"_s.arg(rows.integer(r, u"CENTER_ID"_s))
                           .arg(rows.text(r, u"CENTER_NAME"_s), rows.text(r, u"C_NAME"_s))
                           .arg(rows.integer(r, u"ENTRY_COUNT"_s))
                           .arg(rows.number(r, u"TOTAL"_s))
                           .arg(rows.number(r, u"PAID"_s))
                           .arg(rows.number(r, u"UNPAID"_s));
            return out;
        };
        const auto owed = [&] {
            QStringList out;
            // Computes the same sums from the tables as SYSDBA. Centers without entries are
            // skipped, and unpaid is total less paid.
            const RowSet rows = f.admin().statement(
                u"select c.id, c.center_name, c.c_name, "
                "(select count(*) from applied_athlete_data a where a.compet_id = 2 and "
                "a.school_id = c.id) as n, "
                "(select sum(a.att_price) from applied_athlete_data a where a.compet_id = "
                "2 and a.school_id = c.id) as t, "
                "(select coalesce(sum(a.att_price), 0) from applied_athlete_data a where "
                "a.compet_id = 2 and a.school_id = c.id "
                " and a.a_payed = 1) as p "
                "from registed_center c order by c.id"_s);
            for (int r = 0; r < rows.rowCount(); ++r) {
                if (rows.integer(r, u"N"_s) == 0)
                    continue;
                out << u"%1|%2|%3|%4|%5|%6|%7"_s.arg(rows.integer(r, u"ID"_s))
                           .arg(rows.text(r, u"CENTER_NAME"_s), rows.text(r, u"C_NAME"_s))
                           .arg(rows.integer(r, u"N"_s))
                           .arg(rows.number(r, u"T"_s))
                           .arg(rows.number(r, u"P"_s))
                           .arg(rows.number(r, u"T"_s) - rows.number(r, u"P"_s));
            }
            return out;
        };
        // At least one center has entries, so the comparison means something.
        QVERIFY(!owed().isEmpty());
        QCOMPARE(due(), owed());

        const qint64 unpaid = scalar(
            u"select count(*) from applied_athlete_data where compet_id = 2 and school_id = 1 and a_payed = 0"_s);
        QVERIFY(unpaid > 0);
        const Params everything = {{u"COMPET_ID"_s, kCurrent}, {u"CENTER_ID"_s, kHanul}, {u"A_PAYED"_s, 1}};
        // CHANGED counts the entries the call switched to paid.
        QCOMPARE(select(a, u"ADM_CENTER_SET_PAID"_s, everything).integer(u"CHANGED"_s), unpaid);
        QCOMPARE(
            scalar(
                u"select count(*) from applied_athlete_data where compet_id = 2 and school_id = 1 and a_payed = 0"_s),
            0);
        // Repeating the call changes nothing.
        QCOMPARE(select(a, u"ADM_CENTER_SET_PAID"_s, everything).integer(u"CHANGED"_s), 0);
        QCOMPARE(due(), owed());
        // The centers' own connections never change it.
        Connection& hanul = center(kHanulEmail, kHanulPass);
        // A center's own update of the paid state is refused by the table's rule.
        QCOMPARE(failureOf([&] { hanul.statement(u"update applied_athlete set a_payed = 0"_s); }),
                 u"참가신청의 키, 도장, 순번, 등록일자와 납부 상태는 바꿀 수 없습니다."_s);
        // A center's connection cannot use the console either.
        QCOMPARE(failureOf([&] {
                     hanul.executeProcedure(u"ADM_ENTRY_SET_PAID"_s, {{u"ID"_s, forms}, {u"A_PAYED"_s, 0}});
                 }),
                 kNotAssociation);
    }

    // What a paid entry still owes after a withdrawal ended its discount: in the
    // entry list and the sums by center (owed, and in the unpaid total), and folded
    // into its fee when the association marks its paid state, whichever way.
    void owedAfterPayment_data()
    {
        // The marking is the procedure and the paid state it sets, split on the space by the test.
        QTest::addColumn<QString>("marking");
        QTest::addColumn<int>("paid");    // the entry's paid state afterwards
        QTest::addColumn<int>("changed"); // entries the marking changed
        QTest::newRow("entry marked paid") << u"ADM_ENTRY_SET_PAID 1"_s << 1 << 1;
        QTest::newRow("entry marked unpaid") << u"ADM_ENTRY_SET_PAID 0"_s << 0 << 1;
        // Marking the center paid changes four entries: the three unpaid ones and the paid one
        // that still owes.
        QTest::newRow("center marked paid") << u"ADM_CENTER_SET_PAID 1"_s << 1 << 4;
    }
    void owedAfterPayment()
    {
        QFETCH(QString, marking);
        QFETCH(int, paid);
        QFETCH(int, changed);
        Connection& hanul = center(kHanulEmail, kHanulPass);
        // Withdrawing the forms entry ends the discount the single entry was paid with.
        hanul.executeProcedure(u"APPLIED_ATHLETE_DEL"_s, {{u"ID"_s, entryId(kHanulForms)}});
        Connection& a = association();
        const qint64 single = entryId(kHanulSingle);
        // Returns the index of the first row whose column holds value, or -1.
        const auto row = [&](const RowSet& rows, const QString& column, qint64 value) {
            for (int r = 0; r < rows.rowCount(); ++r)
                if (rows.integer(r, column) == value)
                    return r;
            return -1;
        };
        const RowSet entries = select(a, u"ADM_ENTRY_LIST"_s, {{u"C_ID"_s, kCurrent}});
        const int at = row(entries, u"ID"_s, single);
        // The single entry keeps the 20,000 it was paid at and now owes 10,000 more.
        QCOMPARE(entries.number(at, u"ATT_PRICE"_s), 20000.0);
        QCOMPARE(entries.number(at, u"EXTRA_DUE"_s), 10000.0);
        RowSet due = select(a, u"ADM_CENTER_DUE"_s, {{u"COMPET_ID"_s, kCurrent}});
        // Hanul: the pair 60,000, the team 50,000 and 박서아's 30,000 unpaid, 20,000 paid and 10,000 owed.
        int r = row(due, u"CENTER_ID"_s, kHanul);
        // The total is 60,000 + 50,000 + 30,000 + 20,000 + 10,000 = 170,000. Of this, 20,000 is
        // paid, so 150,000 is unpaid, including the 10,000 owed.
        QCOMPARE(due.number(r, u"TOTAL"_s), 170000.0);
        QCOMPARE(due.number(r, u"PAID"_s), 20000.0);
        QCOMPARE(due.number(r, u"UNPAID"_s), 150000.0);
        QCOMPARE(due.number(r, u"EXTRA_DUE"_s), 10000.0);

        // The marking names the procedure and the paid state to set.
        const QStringList words = marking.split(u' ');
        if (words.at(0) == u"ADM_ENTRY_SET_PAID"_s)
            a.executeProcedure(words.at(0), {{u"ID"_s, single}, {u"A_PAYED"_s, words.at(1).toInt()}});
        else
            QCOMPARE(select(a, words.at(0),
                            {{u"COMPET_ID"_s, kCurrent}, {u"CENTER_ID"_s, kHanul}, {u"A_PAYED"_s, 1}})
                         .integer(u"CHANGED"_s),
                     changed);
        // Whichever marking is used, the owed 10,000 is folded into the fee, 20,000 + 10,000 =
        // 30,000, leaving no extra due.
        const RowSet stored = f.admin().statement(
            u"select a_payed, att_price, extra_due from applied_athlete_data where id = :I"_s,
            {{u"I"_s, single}});
        QCOMPARE(stored.integer(u"A_PAYED"_s), paid);
        QCOMPARE(stored.number(u"ATT_PRICE"_s), 30000.0);
        QCOMPARE(stored.number(u"EXTRA_DUE"_s), 0.0);
        due = select(a, u"ADM_CENTER_DUE"_s, {{u"COMPET_ID"_s, kCurrent}});
        r = row(due, u"CENTER_ID"_s, kHanul);
        // The total stays 170,000. Unpaid becomes 0 after the center is marked, 170,000 − 30,000 =
        // 140,000 after the entry is marked paid, and the full 170,000 after it is marked unpaid.
        QCOMPARE(due.number(r, u"TOTAL"_s), 170000.0);
        QCOMPARE(due.number(r, u"EXTRA_DUE"_s), 0.0);
        QCOMPARE(due.number(r, u"UNPAID"_s), words.at(0) == u"ADM_CENTER_SET_PAID"_s ? 0.0
                                             : paid == 1                             ? 140000.0
                                                                                     : 170000.0);
        // The detail records the paid state and extra due before the change and the paid state
        // after it.
        if (words.at(0) == u"ADM_ENTRY_SET_PAID"_s)
            QCOMPARE(f.admin()
                         .statement(u"select detail from audit_log order by id desc rows 1"_s)
                         .text(u"DETAIL"_s),
                     u"이전: 납부=1, 추가 납부=10000 / 이후: 납부=%1"_s.arg(paid));
    }

    // Each change leaves its row: the action, the record, the values before and
    // after, the client's workstation; the list is newest first from a moment on, and
    // the client's user reaches the table only through the list.
    void auditLog()
    {
        // Four changes, oldest first: a new competition, its edit, a suspension and a paid state.
        Connection& a = association();
        const int id = int(select(a, u"ADM_COMPETITION_SAVE"_s, competitionInputs()).integer(u"SAVED_ID"_s));
        select(a, u"ADM_COMPETITION_SAVE"_s, competitionInputs(id, u"새 이름"_s));
        a.executeProcedure(u"ADM_CENTER_SET_SUSPENDED"_s, {{u"ID"_s, kJeil}, {u"SUSPENDED"_s, 1}});
        a.executeProcedure(u"ADM_ENTRY_SET_PAID"_s, {{u"ID"_s, entryId(kHanulForms)}, {u"A_PAYED"_s, 1}});

        // SINCE null gives the whole log, newest first.
        const RowSet rows = select(a, u"ADM_AUDIT_LIST"_s, {{u"SINCE"_s, QVariant()}});
        // The actions, then the subjects, each newest first.
        QCOMPARE(
            column(rows, u"ACTION"_s) + column(rows, u"SUBJECT"_s),
            (QStringList{u"ADM_ENTRY_SET_PAID"_s, u"ADM_CENTER_SET_SUSPENDED"_s, u"ADM_COMPETITION_SAVE"_s,
                         u"ADM_COMPETITION_SAVE"_s, u"참가신청 %1"_s.arg(entryId(kHanulForms)),
                         u"도장 %1"_s.arg(kJeil), u"대회 %1"_s.arg(id), u"대회 %1"_s.arg(id)}));
        QCOMPARE(rows.columns(), (QStringList{u"ID"_s, u"AT"_s, u"CLIENT_ADDRESS"_s, u"ACTION"_s,
                                              u"SUBJECT"_s, u"DETAIL"_s}));
        // Row 2 is the edit, and its detail shows the name before and after.
        const QString edit = rows.text(2, u"DETAIL"_s);
        QVERIFY2(edit.startsWith(u"이전: 대회 이름=제17회 경기도협회장기 태권도대회"_s) &&
                     edit.contains(u"이후: 대회 이름=새 이름"_s),
                 qPrintable(edit));
        // Row 3 is the new competition, which had nothing before.
        QVERIFY2(rows.text(3, u"DETAIL"_s).startsWith(u"이전: 없음 / 이후: 대회 이름="_s),
                 qPrintable(rows.text(3, u"DETAIL"_s)));
        QCOMPARE(rows.text(1, u"DETAIL"_s), u"이전: 사용 중지=0 / 이후: 사용 중지=1"_s);
        // The workstation's address, without the port of the connection.
        const QString address =
            a.statement(u"select rdb$get_context('SYSTEM', 'CLIENT_ADDRESS') as address from rdb$database"_s)
                .text(u"ADDRESS"_s);
        // The connection's address carries the port after the '/'; the log stores only the part
        // before it.
        QVERIFY(address.startsWith(u"127.0.0.1/"_s));
        QCOMPARE(column(rows, u"CLIENT_ADDRESS"_s), QStringList(4, u"127.0.0.1"_s));

        // From a moment on: the two older rows an hour back, the list from half an hour ago.
        f.admin().statement(u"update audit_log set \"AT\" = dateadd(-1 hour to \"AT\") where id <= :I"_s,
                            {{u"I"_s, rows.integer(2, u"ID"_s)}});
        // The rows up to the edit now lie an hour back. The moment comes from the server's own
        // clock, so only the suspension and the paid state are newer than it.
        const QDateTime since =
            f.admin()
                .statement(u"select dateadd(-30 minute to current_timestamp) as t from rdb$database"_s)
                .value(0, 0)
                .toDateTime();
        QCOMPARE(column(select(a, u"ADM_AUDIT_LIST"_s, {{u"SINCE"_s, since}}), u"ACTION"_s),
                 (QStringList{u"ADM_ENTRY_SET_PAID"_s, u"ADM_CENTER_SET_SUSPENDED"_s}));

        Connection& c = client();
        // The client's user may not read or delete the audit log, read the account or delete
        // bindings directly; each attempt is refused for lack of permission.
        for (const QString& sql :
             {u"select * from audit_log"_s, u"delete from audit_log"_s,
              u"select * from association_account"_s, u"delete from association_binding"_s}) {
            QVERIFY2(failureOf([&] { c.statement(sql); }).contains(u"no permission"_s, Qt::CaseInsensitive),
                     qPrintable(sql));
        }
    }
};

QTEST_GUILESS_MAIN(TestAssociation)
#include "tst_association.moc"
