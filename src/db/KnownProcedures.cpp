/*
 * Keeps a compiled-in table of stored procedures, with their declared inputs and whether a
 * selectable one writes, plus the code that rebuilds that table from a live database.
 * knownProcedures turns the kRows array into a name-keyed hash once, on its first call.
 * readProcedureInputs queries the system tables for procedure inputs, and readProcedureCatalogue
 * runs it and then adds the write analysis on top. knownProceduresSource prints such a hash back
 * as rows in the kRows format, sorted by name, so the lines between the BEGIN TABLE and END TABLE
 * markers can be replaced with its output.
 */
#include "db/KnownProcedures.h"

#include "db/Connection.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Field type codes of RDB$FIELDS.RDB$FIELD_TYPE, for the table below.
constexpr int kSmallInt = 7;
// Only these five codes get a name. knownProceduresSource writes any other code as a bare number,
// which is why some rows below carry plain integers in the type position.
constexpr int kInteger = 8;
constexpr int kDouble = 27;
constexpr int kVarchar = 37;
constexpr int kBoolean = 23;

// One entry of kRows, in the field order knownProceduresSource writes: the procedure name, whether
// it is a selectable procedure that writes, and its inputs in declared order as name, type code
// and scale.
struct Row
{
    // A UTF-16 literal that knownProcedures converts to the QString key. Every name in the table
    // is upper-case, matching the way readProcedureInputs upper-cases a name it looks up.
    const char16_t* name;
    bool selectableWrites;
    // Every scale in the table is 0. The list may be empty, written as {}, for a procedure without
    // inputs.
    QList<ProcedureInput> inputs;
};

// clang-format off
// BEGIN TABLE (written by knownProceduresSource)
const Row kRows[] = {
    {u"AB_JO_KIND_LOOKUP", false, {}},
    {u"ACTIVE_COMPETITION_SEL", false, {}},
    {u"ADM_AUDIT_LIST", false, {{u"SINCE"_s, 35, 0}}},
    {u"ADM_CATEGORY_DEL", false, {{u"ID"_s, kDouble, 0}}},
    {u"ADM_CATEGORY_FEE_IMPACT", false, {{u"ID"_s, kDouble, 0}}},
    {u"ADM_CATEGORY_SAVE", true, {{u"ID"_s, kDouble, 0}, {u"JONGMOK_ID"_s, kDouble, 0}, {u"K_NAME"_s, kVarchar, 0}, {u"ORDER_IDX"_s, kDouble, 0}, {u"ATT_PRICE"_s, kDouble, 0}, {u"SCHOOL_KIND"_s, kDouble, 0}, {u"SEX_KIND"_s, kDouble, 0}, {u"C_METHODE"_s, kDouble, 0}, {u"JO_QTY"_s, kDouble, 0}, {u"MAN_CNT"_s, kDouble, 0}}},
    {u"ADM_CENTER_DUE", false, {{u"COMPET_ID"_s, kDouble, 0}}},
    {u"ADM_CENTER_LIST", false, {}},
    {u"ADM_CENTER_RESET_PASSWORD", true, {{u"ID"_s, kDouble, 0}}},
    {u"ADM_CENTER_SET_APPROVED", false, {{u"ID"_s, kDouble, 0}, {u"APPROVED"_s, kDouble, 0}}},
    {u"ADM_CENTER_SET_PAID", true, {{u"COMPET_ID"_s, kDouble, 0}, {u"CENTER_ID"_s, kDouble, 0}, {u"A_PAYED"_s, kDouble, 0}}},
    {u"ADM_CENTER_SET_SUSPENDED", false, {{u"ID"_s, kDouble, 0}, {u"SUSPENDED"_s, kDouble, 0}}},
    {u"ADM_COMPETITION_ARCHIVE", false, {{u"ID"_s, kDouble, 0}, {u"IS_ARCHIVED"_s, kDouble, 0}}},
    {u"ADM_COMPETITION_COPY_CATALOG", false, {{u"FROM_ID"_s, kDouble, 0}, {u"TO_ID"_s, kDouble, 0}}},
    {u"ADM_COMPETITION_LIST", false, {}},
    {u"ADM_COMPETITION_SAVE", true, {{u"ID"_s, kDouble, 0}, {u"C_NAME"_s, kVarchar, 0}, {u"S_DATE"_s, kVarchar, 0}, {u"E_DATE"_s, kVarchar, 0}, {u"C_PLACE"_s, kVarchar, 0}, {u"REG_SDATE"_s, kVarchar, 0}, {u"REG_EDATE"_s, kVarchar, 0}, {u"OPEN_DATE"_s, kVarchar, 0}, {u"BANK_INFO"_s, kVarchar, 0}, {u"NOTICE_MSG"_s, 261, 0}, {u"DISCOUNT_PRICE"_s, kDouble, 0}}},
    {u"ADM_COMPETITION_SET_STATE", false, {{u"ID"_s, kDouble, 0}, {u"IS_ACTIVE"_s, kDouble, 0}}},
    {u"ADM_DAY_COURTS_SAVE", false, {{u"COMPET_ID"_s, kDouble, 0}, {u"NAMES"_s, kVarchar, 0}}},
    {u"ADM_DAY_COURT_LIST", false, {{u"COMPET_ID"_s, kDouble, 0}}},
    {u"ADM_DAY_DIVISIONS_MAKE", true, {{u"COMPET_ID"_s, kDouble, 0}}},
    {u"ADM_DAY_DIVISION_CLOSE", false, {{u"DIVISION_ID"_s, kDouble, 0}}},
    {u"ADM_DAY_DIVISION_ENTRIES", false, {{u"DIVISION_ID"_s, kDouble, 0}}},
    {u"ADM_DAY_DIVISION_LIST", false, {{u"COMPET_ID"_s, kDouble, 0}}},
    {u"ADM_DAY_DIVISION_SET", false, {{u"DIVISION_ID"_s, kDouble, 0}, {u"FORMAT"_s, kDouble, 0}, {u"BRONZE_MATCH"_s, kDouble, 0}, {u"SOLO_DECISION"_s, kDouble, 0}, {u"MERGED_INTO"_s, kDouble, 0}}},
    {u"ADM_DAY_DRAW_HISTORY", false, {{u"DIVISION_ID"_s, kDouble, 0}}},
    {u"ADM_DAY_DRAW_SAVE", true, {{u"DIVISION_ID"_s, kDouble, 0}, {u"RANDOM_SEED"_s, kVarchar, 0}, {u"SLOTS"_s, kVarchar, 0}, {u"REASON"_s, kVarchar, 0}}},
    {u"ADM_DAY_EVENT_MINUTES", false, {{u"COMPET_ID"_s, kDouble, 0}}},
    {u"ADM_DAY_EVENT_MINUTES_SET", false, {{u"JONGMOK_ID"_s, kDouble, 0}, {u"MINUTES"_s, kDouble, 0}}},
    {u"ADM_DAY_MATCH_LIST", false, {{u"COMPET_ID"_s, kDouble, 0}}},
    {u"ADM_DAY_METHOD_LIST", false, {}},
    {u"ADM_DAY_METHOD_SAVE", true, {{u"ID"_s, kDouble, 0}, {u"NAME"_s, kVarchar, 0}}},
    {u"ADM_DAY_POINTS", false, {{u"COMPET_ID"_s, kDouble, 0}}},
    {u"ADM_DAY_POINTS_SAVE", false, {{u"COMPET_ID"_s, kDouble, 0}, {u"RULES"_s, kVarchar, 0}, {u"MEDALS_BREAK_TIES"_s, kDouble, 0}}},
    {u"ADM_DAY_POOMSAE_RULES", false, {{u"COMPET_ID"_s, kDouble, 0}}},
    {u"ADM_DAY_POOMSAE_RULES_SET", false, {{u"DIVISION_ID"_s, kDouble, 0}, {u"JUDGES"_s, kDouble, 0}, {u"DROP_HIGH_LOW"_s, kDouble, 0}, {u"TIE_RULE"_s, kDouble, 0}}},
    {u"ADM_DAY_POOMSAE_SCORE_CLEAR", false, {{u"DIVISION_ID"_s, kDouble, 0}, {u"ROUND_NO"_s, kDouble, 0}, {u"ENTRY_ID"_s, kDouble, 0}}},
    {u"ADM_DAY_POOMSAE_SCORE_LIST", false, {{u"COMPET_ID"_s, kDouble, 0}}},
    {u"ADM_DAY_POOMSAE_SCORE_SET", false, {{u"DIVISION_ID"_s, kDouble, 0}, {u"ROUND_NO"_s, kDouble, 0}, {u"ENTRY_ID"_s, kDouble, 0}, {u"SCORES"_s, kVarchar, 0}}},
    {u"ADM_DAY_PUBLISH", false, {{u"DIVISION_ID"_s, kDouble, 0}}},
    {u"ADM_DAY_PUBLISHED_SLOTS", false, {{u"COMPET_ID"_s, kDouble, 0}}},
    {u"ADM_DAY_RESULT_CLEAR", false, {{u"MATCH_NO"_s, kDouble, 0}, {u"COMPET_ID"_s, kDouble, 0}}},
    {u"ADM_DAY_RESULT_LIST", false, {{u"COMPET_ID"_s, kDouble, 0}}},
    {u"ADM_DAY_RESULT_SET", false, {{u"MATCH_NO"_s, kDouble, 0}, {u"COMPET_ID"_s, kDouble, 0}, {u"WINNER_ENTRY_ID"_s, kDouble, 0}, {u"METHOD_ID"_s, kDouble, 0}, {u"SCORE"_s, kVarchar, 0}}},
    {u"ADM_DAY_SCHEDULE_SAVE", false, {{u"DIVISION_ID"_s, kDouble, 0}, {u"COURT_ID"_s, kDouble, 0}, {u"COURT_ORDER"_s, kDouble, 0}, {u"MATCHES"_s, kVarchar, 0}}},
    {u"ADM_DAY_SEED_SET", false, {{u"DIVISION_ID"_s, kDouble, 0}, {u"ENTRY_ID"_s, kDouble, 0}, {u"SEED"_s, kDouble, 0}}},
    {u"ADM_DAY_SETTINGS", false, {{u"COMPET_ID"_s, kDouble, 0}}},
    {u"ADM_DAY_SETTINGS_SAVE", false, {{u"COMPET_ID"_s, kDouble, 0}, {u"DAYS"_s, kVarchar, 0}, {u"REST_MATCHES"_s, kDouble, 0}, {u"WEIGH_IN_END"_s, kVarchar, 0}}},
    {u"ADM_DAY_SLOT_LIST", false, {{u"DIVISION_ID"_s, kDouble, 0}}},
    {u"ADM_DAY_WEIGH_IN", true, {{u"ENTRY_ID"_s, kDouble, 0}, {u"WEIGHT"_s, kVarchar, 0}, {u"ABSENT"_s, kDouble, 0}}},
    {u"ADM_DAY_WEIGH_IN_LIST", false, {{u"COMPET_ID"_s, kDouble, 0}}},
    {u"ADM_ENTRY_LIST", false, {{u"C_ID"_s, kDouble, 0}}},
    {u"ADM_ENTRY_SET_PAID", false, {{u"ID"_s, kDouble, 0}, {u"A_PAYED"_s, kDouble, 0}}},
    {u"ADM_EVENT_DEL", false, {{u"ID"_s, kDouble, 0}}},
    {u"ADM_EVENT_SAVE", true, {{u"ID"_s, kDouble, 0}, {u"COMPET_ID"_s, kDouble, 0}, {u"JONGMOK"_s, kDouble, 0}, {u"SINGLE_GROUP"_s, kDouble, 0}, {u"JO_KIND"_s, kDouble, 0}, {u"ORDER_IDX"_s, kDouble, 0}, {u"C_METHODE"_s, kDouble, 0}, {u"PUMDAN"_s, kDouble, 0}, {u"JO_QTY"_s, kDouble, 0}}},
    {u"ADM_MEMBER_LIST", false, {{u"COMPET_ID"_s, kDouble, 0}}},
    {u"ADM_PICTURE_ADD", true, {{u"COMPET_ID"_s, kDouble, 0}, {u"FILE_NAME"_s, kVarchar, 0}, {u"PICTURE"_s, 261, 0}}},
    {u"ADM_PICTURE_DEL", false, {{u"ID"_s, kDouble, 0}}},
    {u"ADM_PICTURE_LIST", false, {{u"COMPET_ID"_s, kDouble, 0}}},
    {u"ADM_PICTURE_MOVE", false, {{u"ID"_s, kDouble, 0}, {u"ORDER_IDX"_s, kDouble, 0}}},
    {u"ADM_WEIGHT_DEL", false, {{u"ID"_s, kDouble, 0}}},
    {u"ADM_WEIGHT_SAVE", true, {{u"ID"_s, kDouble, 0}, {u"CATEGORY_ID"_s, kDouble, 0}, {u"W_NAME"_s, kVarchar, 0}, {u"W_DESC"_s, kVarchar, 0}, {u"COL_ID"_s, kDouble, 0}}},
    {u"APPLIED_ATHLETE_DEL", false, {{u"ID"_s, kInteger, 0}}},
    {u"APPLIED_ATHLETE_INS", false, {{u"JONGMOK_ID"_s, kDouble, 0}, {u"CATEGORY_ID"_s, kDouble, 0}, {u"A_NAME"_s, kVarchar, 0}, {u"A_WEIGHT"_s, kDouble, 0}, {u"REG_DATE"_s, kVarchar, 0}, {u"A_PAYED"_s, kDouble, 0}, {u"A_IDX"_s, kDouble, 0}, {u"SCHOOL_ID"_s, kDouble, 0}, {u"COMPET_ID"_s, kDouble, 0}, {u"DIRECTOR_ID"_s, kDouble, 0}, {u"A_JUMIN"_s, kVarchar, 0}, {u"A_YEAR"_s, kDouble, 0}, {u"ATT_PRICE"_s, kDouble, 0}, {u"A_GUID"_s, kVarchar, 0}, {u"ATHLETE_CNT"_s, kDouble, 0}}},
    {u"APPLIED_ATHLETE_LIST", false, {{u"C_ID"_s, kInteger, 0}, {u"S_ID"_s, kInteger, 0}}},
    {u"APPLIED_ATHLETE_ROWS", false, {}},
    {u"APPLIED_ATHLETE_SEL_OLD", false, {{u"S_ID"_s, kInteger, 0}}},
    {u"APPLIED_ATHLETE_TEAM_DEL", false, {{u"A_GUID"_s, kVarchar, 0}}},
    {u"APPLIED_ATHLETE_TEAM_INS", false, {{u"ATHLETE_GUID"_s, kVarchar, 0}, {u"A_NAME"_s, kVarchar, 0}, {u"A_JUMIN"_s, kVarchar, 0}, {u"A_YEAR"_s, kDouble, 0}, {u"ATHLETE_ID"_s, kDouble, 0}, {u"COMPET_ID"_s, kDouble, 0}}},
    {u"APPLIED_ATHLETE_TEAM_ROWS", false, {}},
    {u"APPLIED_JONGMOK_SEL", false, {{u"C_ID"_s, kInteger, 0}}},
    {u"APPLIED_KIND_SEL", false, {{u"J_ID"_s, kInteger, 0}}},
    {u"ASSOCIATION_CHECK_LOGIN", false, {{u"LOGIN_ID"_s, kVarchar, 0}, {u"LOGIN_PASS"_s, kVarchar, 0}}},
    {u"ASSOCIATION_LOGIN_INFO", false, {{u"A_ID"_s, kInteger, 0}}},
    {u"ASSOCIATION_LOGIN_SEL", false, {}},
    {u"ASSOCIATION_REQUIRED", false, {}},
    {u"ASSOCIATION_SIGN_IN", true, {{u"LOGIN_ID"_s, kVarchar, 0}, {u"L_PASS"_s, kVarchar, 0}}},
    {u"ASSOCIATION_UPD_PASS", false, {{u"OLD_PASS"_s, kVarchar, 0}, {u"NEW_PASS"_s, kVarchar, 0}}},
    {u"ATHLETE_WEIGHT_LOOKUP2", false, {}},
    {u"ATHLETE_WEIGHT_SEL", false, {{u"CAT_ID"_s, kInteger, 0}}},
    {u"AUDIT_WRITE", false, {{u"ACTION"_s, kVarchar, 0}, {u"SUBJECT"_s, kVarchar, 0}, {u"DETAIL"_s, kVarchar, 0}}},
    {u"BINDING_ENDED_CHECK", false, {{u"ENDED"_s, kSmallInt, 0}}},
    {u"CATEGORY_MIX_LOOKUP", false, {{u"C_ID"_s, kInteger, 0}}},
    {u"CENTER_BIND", false, {{u"E_MAIL"_s, kVarchar, 0}, {u"L_PASS"_s, kVarchar, 0}}},
    {u"CENTER_SIGN_IN", true, {{u"E_MAIL"_s, kVarchar, 0}, {u"L_PASS"_s, kVarchar, 0}}},
    {u"CHECK_COMPETITION_OPEN", false, {{u"COMPET_ID"_s, kInteger, 0}}},
    {u"CHECK_DATE_TEXT", false, {{u"LABEL"_s, kVarchar, 0}, {u"T"_s, kVarchar, 0}}},
    {u"CHECK_EMAIL_EXISTS", true, {{u"U_EMAIL"_s, kVarchar, 0}}},
    {u"CHECK_ENTRY_CATALOG", false, {{u"COMPET_ID"_s, kInteger, 0}, {u"JONGMOK_ID"_s, kInteger, 0}, {u"CATEGORY_ID"_s, kInteger, 0}, {u"A_WEIGHT"_s, kInteger, 0}}},
    {u"CHECK_ENTRY_FEE", false, {{u"ENTRY_ID"_s, kInteger, 0}, {u"SCHOOL_ID"_s, kInteger, 0}, {u"COMPET_ID"_s, kInteger, 0}, {u"JONGMOK_ID"_s, kInteger, 0}, {u"CATEGORY_ID"_s, kInteger, 0}, {u"A_GUID"_s, kVarchar, 0}, {u"A_NAME"_s, kVarchar, 0}, {u"A_JUMIN"_s, kVarchar, 0}, {u"ATT_PRICE"_s, kDouble, 0}, {u"ATHLETE_CNT"_s, kInteger, 0}}},
    {u"CHECK_ENTRY_VALUES", false, {{u"A_NAME"_s, kVarchar, 0}, {u"A_JUMIN"_s, kVarchar, 0}, {u"A_YEAR"_s, kInteger, 0}, {u"SINGLE_GROUP"_s, kInteger, 0}}},
    {u"CHECK_JUMIN", false, {{u"A_JUMIN"_s, kVarchar, 0}}},
    {u"CHECK_MEMBER_ENTRY", false, {{u"ATHLETE_GUID"_s, kVarchar, 0}, {u"COMPET_ID"_s, kInteger, 0}}},
    {u"CHECK_MEMBER_VALUES", false, {{u"A_NAME"_s, kVarchar, 0}, {u"A_JUMIN"_s, kVarchar, 0}, {u"A_YEAR"_s, kInteger, 0}, {u"ATHLETE_ID"_s, kInteger, 0}}},
    {u"CHECK_NAME", false, {{u"LABEL"_s, kVarchar, 0}, {u"T"_s, kVarchar, 0}, {u"MAX_LENGTH"_s, kInteger, 0}}},
    {u"CHECK_PASSWORD", false, {{u"LABEL"_s, kVarchar, 0}, {u"T"_s, kVarchar, 0}, {u"MAX_LENGTH"_s, kInteger, 0}}},
    {u"CHECK_SCHOOL_YEAR", false, {{u"A_YEAR"_s, kInteger, 0}}},
    {u"CHECK_TEXT", false, {{u"LABEL"_s, kVarchar, 0}, {u"T"_s, kVarchar, 0}, {u"MAX_LENGTH"_s, kInteger, 0}, {u"CLEAN"_s, kBoolean, 0}}},
    {u"COMPETITIONS_SEL_ID", false, {{u"C_ID"_s, kInteger, 0}}},
    {u"COMPETITION_PICTURE_SEL", false, {{u"C_ID"_s, kInteger, 0}}},
    {u"DAY_CENTER_BRACKET", false, {{u"DIVISION_ID"_s, kDouble, 0}}},
    {u"DAY_CENTER_BRACKET_MATCHES", false, {{u"DIVISION_ID"_s, kDouble, 0}}},
    {u"DAY_CENTER_DRAW", false, {{u"COMPET_ID"_s, kDouble, 0}}},
    {u"DAY_CHANGE_NOTE", false, {{u"C_ID"_s, kInteger, 0}, {u"D_ID"_s, kInteger, 0}}},
    {u"DAY_COMPETITION_CLOSED", false, {{u"C_ID"_s, kInteger, 0}}},
    {u"DAY_CUTOFF_UNSCORED", false, {{u"DIVISION_ID"_s, kInteger, 0}}},
    {u"DAY_DIVISION_CHANGED", false, {{u"D_ID"_s, kInteger, 0}}},
    {u"DAY_DIVISION_MEMBERS", false, {{u"DIVISION_ID"_s, kInteger, 0}}},
    {u"DAY_MATCHES_BUILD", false, {{u"DIVISION_ID"_s, kInteger, 0}}},
    {u"DAY_MATCH_PUT", false, {{u"DIVISION_ID"_s, kInteger, 0}, {u"COMPET_ID"_s, kInteger, 0}, {u"ROUND_NO"_s, kInteger, 0}, {u"IDX"_s, kInteger, 0}, {u"TOP_SRC"_s, kInteger, 0}, {u"BOTTOM_SRC"_s, kInteger, 0}, {u"BYE"_s, kSmallInt, 0}, {u"BRONZE"_s, kSmallInt, 0}, {u"UNITS"_s, kInteger, 0}, {u"BUILD_NO"_s, 16, 0}}},
    {u"DAY_MATCH_STATE", false, {{u"MATCH_ID"_s, kInteger, 0}}},
    {u"DAY_PIECES", false, {{u"T"_s, kVarchar, 0}, {u"SEPARATOR"_s, kVarchar, 0}}},
    {u"DAY_POOMSAE_DIVISION", false, {{u"D_ID"_s, kInteger, 0}, {u"NEED_OPEN"_s, kSmallInt, 0}}},
    {u"DAY_RESULTS_SETTLE", false, {{u"DIVISION_ID"_s, kInteger, 0}, {u"ACTION"_s, kVarchar, 0}, {u"CAUSE"_s, kInteger, 0}}},
    {u"DAY_RESULT_MATCH", false, {{u"C_ID"_s, kInteger, 0}, {u"MATCH_NO"_s, kInteger, 0}}},
    {u"DAY_TIME_VALUE", false, {{u"LABEL"_s, kVarchar, 0}, {u"T"_s, kVarchar, 0}}},
    {u"DAY_WALKOVERS_APPLY", false, {{u"DIVISION_ID"_s, kInteger, 0}}},
    {u"DAY_WEIGHT_LIMIT", false, {{u"W_DESC"_s, kVarchar, 0}}},
    {u"DAY_WEIGHT_VALUE", false, {{u"T"_s, kVarchar, 0}}},
    {u"JONGMOK_MIX_LOOKUP", false, {{u"C_ID"_s, kInteger, 0}}},
    {u"JONGMOK_NAME_SEL", false, {}},
    {u"PICTURE_RENUMBER", false, {{u"COMPET_ID"_s, kInteger, 0}, {u"MOVED_ID"_s, kInteger, 0}, {u"MOVED_TO"_s, kInteger, 0}}},
    {u"PUMDAN_KIND_LOOKUP", false, {}},
    {u"RECOUNT_TEAM_ENTRY", false, {{u"A_GUID"_s, kVarchar, 0}}},
    {u"REGISTED_CENTER_INS", false, {{u"C_NAME"_s, kVarchar, 0}, {u"CENTER_NAME"_s, kVarchar, 0}, {u"C_AREA"_s, kVarchar, 0}, {u"MOBILE"_s, kVarchar, 0}, {u"TEL"_s, kVarchar, 0}, {u"EMAIL"_s, kVarchar, 0}, {u"REG_DATE"_s, kVarchar, 0}, {u"APPROVED"_s, kDouble, 0}, {u"LOGIN_PASS"_s, kVarchar, 0}}},
    {u"REGISTED_CENTER_SEL_EMAIL", true, {{u"E_MAIL"_s, kVarchar, 0}, {u"L_PASS"_s, kVarchar, 0}}},
    {u"REGISTED_CENTER_UPD_PASS", false, {{u"ID"_s, kDouble, 0}, {u"LOGIN_PASS"_s, kVarchar, 0}}},
    {u"REPRICE_UNPAID_ENTRIES", false, {{u"CATEGORY_ID"_s, kInteger, 0}}},
    {u"SESSION_CENTER_REQUIRED", false, {}},
    {u"SETTLE_ATHLETE_FEES", false, {{u"SCHOOL_ID"_s, kInteger, 0}, {u"COMPET_ID"_s, kInteger, 0}, {u"A_NAME"_s, kVarchar, 0}, {u"A_JUMIN"_s, kVarchar, 0}}},
    {u"SEX_KIND_LOOKUP", false, {}},
    {u"SIGN_IN_CHECK", false, {{u"KEY"_s, kVarchar, 0}, {u"PASS"_s, kVarchar, 0}, {u"STORED_HASH"_s, kVarchar, 0}, {u"MAX_LENGTH"_s, kInteger, 0}}},
    {u"SIGN_IN_THROTTLE", true, {{u"KIND"_s, kSmallInt, 0}, {u"EMAIL_KEY"_s, kVarchar, 0}}},
    {u"SINGLE_GROUP_KIND_LOOKUP", false, {}},
    {u"UPDATE_FILE_SEL_FILE", false, {{u"FILE_ID"_s, kVarchar, 0}}},
    {u"UPDATE_FILE_SEL_SIGNATURE", false, {{u"FILE_ID"_s, kVarchar, 0}}},
    {u"UPDATE_FILE_SEL_VERSION", false, {{u"FILE_ID"_s, kVarchar, 0}}},
};
// END TABLE
// clang-format on

} // namespace

// Builds the hash only once, under the C++ rule that a function-local static is initialised on
// first use, and returns the same reference on every later call. If kRows held a name twice,
// QHash::insert would keep the later row.
const QHash<QString, KnownProcedure>& knownProcedures()
{
    static const QHash<QString, KnownProcedure> table = [] {
        QHash<QString, KnownProcedure> t;
        for (const Row& row : kRows)
            t.insert(QString::fromUtf16(row.name), KnownProcedure{row.inputs, row.selectableWrites});
        return t;
    }();
    return table;
}

// Runs one catalogue query and groups its rows by procedure name. An empty procedure selects every
// non-system, non-packaged procedure; otherwise only the named one is selected, with its name
// upper-cased before binding. Returns an empty hash when no procedure matches.
QHash<QString, KnownProcedure> readProcedureInputs(Connection& connection, const QString& procedure)
{
    // Every procedure with its inputs in order; one without inputs has one row
    // without an input name.
    const QString sql = u"select trim(p.rdb$procedure_name) as proc, trim(pp.rdb$parameter_name) as name, "
                        "f.rdb$field_type as field_type, f.rdb$field_scale as field_scale "
                        "from rdb$procedures p "
                        "left join rdb$procedure_parameters pp "
                        "  on pp.rdb$procedure_name = p.rdb$procedure_name and pp.rdb$parameter_type = 0 "
                        "left join rdb$fields f on f.rdb$field_name = pp.rdb$field_source "
                        "where p.rdb$package_name is null and "_s +
                        (procedure.isEmpty() ? u"coalesce(p.rdb$system_flag, 0) = 0 "_s
                                             : u"p.rdb$procedure_name = :NAME "_s) +
                        u"order by p.rdb$procedure_name, pp.rdb$parameter_number"_s;
    // NAME is bound only in the single-procedure case, because only then does the SQL text contain
    // :NAME.
    const RowSet rows = procedure.isEmpty() ? connection.statement(sql)
                                            : connection.statement(sql, {{u"NAME"_s, procedure.toUpper()}});
    QHash<QString, KnownProcedure> procedures;
    // Rows arrive ordered by procedure name and then parameter number, so appending keeps each
    // procedure's inputs in declared order.
    for (int r = 0; r < rows.rowCount(); ++r) {
        // operator[] creates the entry even for the single row with a null NAME that the left
        // joins produce for a procedure without inputs, so such a procedure still appears with an
        // empty input list.
        KnownProcedure& p = procedures[rows.text(r, u"PROC"_s)];
        // The null test reads the raw value, because text() alone would not tell a null name from
        // an empty one.
        if (!rows.value(r, u"NAME"_s).isNull())
            p.inputs.append({rows.text(r, u"NAME"_s), int(rows.integer(r, u"FIELD_TYPE"_s)),
                             int(rows.integer(r, u"FIELD_SCALE"_s))});
    }
    // selectableWrites is left at its default of false here; only readProcedureCatalogue sets it.
    return procedures;
}

// Starts from readProcedureInputs over all procedures and then decides selectableWrites for each
// one. A procedure counts as writing when its comment-stripped source matches a DML pattern, or
// when the dependency closure below finds it using a writing procedure. Only procedures that write
// and also have RDB$PROCEDURE_TYPE 1, which the code collects as selectable, end up with true.
QHash<QString, KnownProcedure> readProcedureCatalogue(Connection& connection)
{
    QHash<QString, KnownProcedure> procedures = readProcedureInputs(connection);

    // Which procedures write: by their own source, then through the procedures
    // they use, until nothing more changes.
    static const QRegularExpression writes(
        uR"(\b(insert\s+into|update\s+or\s+insert|update\s+\w+\s+set|delete\s+from|merge\s+into)\b)"_s,
        QRegularExpression::CaseInsensitiveOption);
    // Block comments are matched non-greedily and with DotMatchesEverything, so they can span
    // lines; line comments run up to the newline. Removing both first keeps commented-out DML from
    // marking a procedure as writing.
    static const QRegularExpression comments(uR"(/\*.*?\*/|--[^\n]*)"_s,
                                             QRegularExpression::DotMatchesEverythingOption);
    // A second query is needed because readProcedureInputs returns neither source nor type. Its
    // package and system filters are the same, so the two queries cover the same procedures.
    const RowSet sources =
        connection.statement(u"select trim(p.rdb$procedure_name) as proc, p.rdb$procedure_type as kind, "
                             "p.rdb$procedure_source as source from rdb$procedures p "
                             "where p.rdb$package_name is null and coalesce(p.rdb$system_flag, 0) = 0"_s);
    QSet<QString> writing;
    QSet<QString> selectable;
    for (int r = 0; r < sources.rowCount(); ++r) {
        const QString name = sources.text(r, u"PROC"_s);
        // The source blob comes back as bytes and is read as UTF-8 before matching.
        QString source = QString::fromUtf8(sources.bytes(r, u"SOURCE"_s));
        source.remove(comments);
        if (source.contains(writes))
            writing.insert(name);
        // Selectable is recorded independently of writing; the two sets are combined only at the
        // end.
        if (sources.integer(r, u"KIND"_s) == 1)
            selectable.insert(name);
    }
    // Dependent and depended-on names, both of object type 5, are read as proc and used pairs for
    // the closure below; distinct drops repeated pairs.
    const RowSet uses = connection.statement(
        u"select distinct trim(d.rdb$dependent_name) as proc, trim(d.rdb$depended_on_name) as used "
        "from rdb$dependencies d where d.rdb$dependent_type = 5 and d.rdb$depended_on_type = 5"_s);
    // Repeats whole passes until one adds nothing, so writing spreads along chains of any length
    // whatever the row order. Example: A uses B, B uses C, and only C's source writes; one pass
    // marks B, or both B and A if B's row comes first, and a further pass marks A and ends the
    // loop. Each pass that does not end the loop adds at least one name, so the loop ends, cycles
    // included.
    for (bool changed = true; changed;) {
        changed = false;
        for (int r = 0; r < uses.rowCount(); ++r) {
            const QString proc = uses.text(r, u"PROC"_s);
            if (!writing.contains(proc) && writing.contains(uses.text(r, u"USED"_s))) {
                writing.insert(proc);
                changed = true;
            }
        }
    }
    // A procedure missing from sources, and a writing procedure that is not selectable, both get
    // false.
    for (auto it = procedures.begin(); it != procedures.end(); ++it)
        it->selectableWrites = selectable.contains(it.key()) && writing.contains(it.key());
    return procedures;
}

// Emits one line per procedure, each indented and ending in a comma. Names are sorted first, so
// the output does not depend on QHash iteration order and a regenerated table differs only where
// the catalogue changed.
QString knownProceduresSource(const QHash<QString, KnownProcedure>& procedures)
{
    QStringList names = procedures.keys();
    std::sort(names.begin(), names.end());
    QString out;
    for (const QString& name : std::as_const(names)) {
        const KnownProcedure& p = procedures.value(name);
        QStringList inputs;
        for (const ProcedureInput& input : p.inputs) {
            QString type;
            // Known codes are written as the constant names, as in the rows above; any other code,
            // such as the 261 or 16 found in kRows, is written as its number.
            switch (input.fieldType) {
            case kSmallInt:
                type = u"kSmallInt"_s;
                break;
            case kInteger:
                type = u"kInteger"_s;
                break;
            case kDouble:
                type = u"kDouble"_s;
                break;
            case kVarchar:
                type = u"kVarchar"_s;
                break;
            case kBoolean:
                type = u"kBoolean"_s;
                break;
            default:
                type = QString::number(input.fieldType);
                break;
            }
            // Example: the input {ID, 27, 0} becomes {u"ID"_s, kDouble, 0}. The two-string arg
            // fills %1 and %2 in one pass, and the second arg call fills the remaining %3 with the
            // integer scale.
            inputs.append(u"{u\"%1\"_s, %2, %3}"_s.arg(input.name, type).arg(input.scale));
        }
        // A finished row looks like {u"ADM_ENTRY_SET_PAID", false, {{u"ID"_s, kDouble, 0},
        // {u"A_PAYED"_s, kDouble, 0}}}; a procedure without inputs gets empty braces.
        out += u"    {u\"%1\", %2, {%3}},\n"_s.arg(name, p.selectableWrites ? u"true"_s : u"false"_s,
                                                   inputs.join(u", "_s));
    }
    // The text holds only the rows, not the array declaration or the markers around it.
    return out;
}
