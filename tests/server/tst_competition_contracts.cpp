// The competition database's procedures take and return exactly what the client
// calls them with: names, order, types and sizes, as the database's catalogue has them.
// The procedures that check a password or store what a client sends take their
// inputs in wider types (texts of up to 1000 characters, numbers as double), so that
// they refuse a value too long, out of range or not whole with a sentence of their
// own instead of the engine's conversion; every value of the client's types fits.
#include "db/Connection.h"
#include "support/TestDatabases.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

// A data-driven Qt test: signature_data gives one row per procedure, and Qt Test runs signature
// once for each row. Every row relies on the connection that initTestCase opens first. Q_OBJECT
// lets moc find the private slots.
class TestCompetitionContracts : public QObject
{
    Q_OBJECT

    DatabaseCopy m_dbs;
    // Built with a name but not opened, so any query through it needs initTestCase to have run
    // first. It is declared after m_dbs, so it is built after it and destroyed before it, while
    // the copied database it uses still exists.
    Connection m_conn{u"competition"_s};

private slots:
    // Qt Test runs this once, before any row of signature. If a check here fails, the test
    // functions after it are not run.
    void initTestCase()
    {
        // Stops at this point when the database copy was not made, so no row runs against a copy
        // that is not there.
        QVERIFY(m_dbs.isValid());
        // Opens the competition database copied for "gyeonggi", through the value that embedded()
        // builds from its path. Every row is compared against this one database's catalogue.
        m_conn.open(embedded(m_dbs.competitionPath(u"gyeonggi"_s)));
    }

    // Each row names a procedure and gives its expected parameters as text in the form "direction
    // NAME type", in declaration order. In every row, all the in entries come before the out
    // entries. A procedure may have no parameters in one direction: ACTIVE_COMPETITION_SEL lists
    // only an output, and APPLIED_ATHLETE_DEL only an input.
    void signature_data()
    {
        // This column is passed to procedureSignature. It is also the name each row is reported
        // under, because every row is given its procedure's name.
        QTest::addColumn<QString>("procedure");
        // Sizes appear only on varchar types, counted in characters. Integer, smallint, bigint,
        // double, timestamp and blob entries carry none.
        QTest::addColumn<QStringList>("signature");
        // Seven entries: E_MAIL and L_PASS in, then ID, C_NAME, CENTER_NAME, APPROVED and MOBILE
        // out. The outputs use the same widths that ADM_CENTER_LIST returns: varchar(20),
        // varchar(50) and varchar(30).
        QTest::newRow("REGISTED_CENTER_SEL_EMAIL")
            << u"REGISTED_CENTER_SEL_EMAIL"_s
            << QStringList{
                   u"in E_MAIL varchar(1000)"_s, u"in L_PASS varchar(1000)"_s,     u"out ID integer"_s,
                   u"out C_NAME varchar(20)"_s,  u"out CENTER_NAME varchar(50)"_s, u"out APPROVED smallint"_s,
                   u"out MOBILE varchar(30)"_s};
        // Takes only an address, with no password unlike REGISTED_CENTER_SEL_EMAIL, and returns
        // one integer, CENTER_ID.
        QTest::newRow("CHECK_EMAIL_EXISTS")
            << u"CHECK_EMAIL_EXISTS"_s
            << QStringList{u"in U_EMAIL varchar(1000)"_s, u"out CENTER_ID integer"_s};
        // Nine inputs and no output, so no new id comes back to the caller. APPROVED is the only
        // numeric input and arrives as double.
        QTest::newRow("REGISTED_CENTER_INS")
            << u"REGISTED_CENTER_INS"_s
            << QStringList{u"in C_NAME varchar(1000)"_s,    u"in CENTER_NAME varchar(1000)"_s,
                           u"in C_AREA varchar(1000)"_s,    u"in MOBILE varchar(1000)"_s,
                           u"in TEL varchar(1000)"_s,       u"in EMAIL varchar(1000)"_s,
                           u"in REG_DATE varchar(1000)"_s,  u"in APPROVED double"_s,
                           u"in LOGIN_PASS varchar(1000)"_s};
        // ID arrives as double here, while the reading procedures in this list take their ids as
        // integer, for example C_ID in COMPETITIONS_SEL_ID.
        QTest::newRow("REGISTED_CENTER_UPD_PASS")
            << u"REGISTED_CENTER_UPD_PASS"_s
            << QStringList{u"in ID double"_s, u"in LOGIN_PASS varchar(1000)"_s};
        // No inputs and one integer output, the same type that COMPETITIONS_SEL_ID takes as C_ID.
        QTest::newRow("ACTIVE_COMPETITION_SEL")
            << u"ACTIVE_COMPETITION_SEL"_s << QStringList{u"out ACTIVE_COMPETITION integer"_s};
        // One input and thirteen outputs. S_DATE, E_DATE, REG_SDATE and REG_EDATE are text of
        // varchar(10) rather than a date type, and OPEN_DATE is varchar(50). NOTICE_MSG is blob
        // text, which has no size to compare.
        QTest::newRow("COMPETITIONS_SEL_ID") << u"COMPETITIONS_SEL_ID"_s
                                             << QStringList{u"in C_ID integer"_s,
                                                            u"out ID integer"_s,
                                                            u"out C_KIND smallint"_s,
                                                            u"out C_NAME varchar(100)"_s,
                                                            u"out S_DATE varchar(10)"_s,
                                                            u"out E_DATE varchar(10)"_s,
                                                            u"out C_PLACE varchar(50)"_s,
                                                            u"out REG_SDATE varchar(10)"_s,
                                                            u"out REG_EDATE varchar(10)"_s,
                                                            u"out IS_ACTIVE smallint"_s,
                                                            u"out OPEN_DATE varchar(50)"_s,
                                                            u"out NEED_JOKIND smallint"_s,
                                                            u"out BANK_INFO varchar(100)"_s,
                                                            u"out NOTICE_MSG blob text"_s};
        // Nine outputs after C_ID. ORDER_IDX, C_METHODE, PUMDAN and JO_QTY are smallint, and the
        // rest are integer. ADM_EVENT_SAVE takes ID plus the same eight fields in this order, all
        // as double.
        QTest::newRow("APPLIED_JONGMOK_SEL")
            << u"APPLIED_JONGMOK_SEL"_s
            << QStringList{u"in C_ID integer"_s,          u"out ID integer"_s,
                           u"out COMPET_ID integer"_s,    u"out JONGMOK integer"_s,
                           u"out SINGLE_GROUP integer"_s, u"out JO_KIND integer"_s,
                           u"out ORDER_IDX smallint"_s,   u"out C_METHODE smallint"_s,
                           u"out PUMDAN smallint"_s,      u"out JO_QTY smallint"_s};
        // Ten outputs for a J_ID. C_METHODE and JO_QTY are integer here, against smallint in
        // APPLIED_JONGMOK_SEL, and ATT_PRICE is double. ADM_CATEGORY_SAVE takes the same ten
        // fields, but with JONGMOK_ID right after ID instead of fifth.
        QTest::newRow("APPLIED_KIND_SEL")
            << u"APPLIED_KIND_SEL"_s << QStringList{u"in J_ID integer"_s,         u"out ID integer"_s,
                                                    u"out K_NAME varchar(20)"_s,  u"out ORDER_IDX smallint"_s,
                                                    u"out ATT_PRICE double"_s,    u"out JONGMOK_ID integer"_s,
                                                    u"out SCHOOL_KIND integer"_s, u"out SEX_KIND integer"_s,
                                                    u"out C_METHODE integer"_s,   u"out JO_QTY integer"_s,
                                                    u"out MAN_CNT integer"_s};
        // W_NAME is varchar(10) here and varchar(30) in ATHLETE_WEIGHT_LOOKUP2. ADM_WEIGHT_SAVE
        // takes these five fields with CATEGORY_ID moved to second place.
        QTest::newRow("ATHLETE_WEIGHT_SEL")
            << u"ATHLETE_WEIGHT_SEL"_s
            << QStringList{u"in CAT_ID integer"_s,       u"out ID integer"_s,
                           u"out W_NAME varchar(10)"_s,  u"out W_DESC varchar(15)"_s,
                           u"out CATEGORY_ID integer"_s, u"out COL_ID smallint"_s};
        // JONGMOK_NAME is varchar(30) here but varchar(63) in JONGMOK_MIX_LOOKUP and
        // ADM_ENTRY_LIST.
        QTest::newRow("JONGMOK_NAME_SEL")
            << u"JONGMOK_NAME_SEL"_s << QStringList{u"out ID integer"_s, u"out JONGMOK_NAME varchar(30)"_s};
        // This row and the next three are lookups without parameters that return ID and a name of
        // varchar(10). Each is checked on its own, so a width changed in one fails that row even
        // if the others still match.
        QTest::newRow("SINGLE_GROUP_KIND_LOOKUP")
            << u"SINGLE_GROUP_KIND_LOOKUP"_s
            << QStringList{u"out ID integer"_s, u"out SG_NAME varchar(10)"_s};
        QTest::newRow("PUMDAN_KIND_LOOKUP")
            << u"PUMDAN_KIND_LOOKUP"_s << QStringList{u"out ID integer"_s, u"out PUMDAN_NAME varchar(10)"_s};
        QTest::newRow("AB_JO_KIND_LOOKUP")
            << u"AB_JO_KIND_LOOKUP"_s << QStringList{u"out ID integer"_s, u"out JO_NAME varchar(10)"_s};
        QTest::newRow("SEX_KIND_LOOKUP")
            << u"SEX_KIND_LOOKUP"_s << QStringList{u"out ID integer"_s, u"out SEX_NAME varchar(10)"_s};
        // Has the same two columns as ATHLETE_WEIGHT_SEL's ID and W_NAME, but W_NAME is three
        // times as wide: varchar(30) against varchar(10).
        QTest::newRow("ATHLETE_WEIGHT_LOOKUP2")
            << u"ATHLETE_WEIGHT_LOOKUP2"_s << QStringList{u"out ID integer"_s, u"out W_NAME varchar(30)"_s};
        // Takes a competition id and returns names of up to 63 characters, the width
        // ADM_ENTRY_LIST also uses for JONGMOK_NAME.
        QTest::newRow("JONGMOK_MIX_LOOKUP")
            << u"JONGMOK_MIX_LOOKUP"_s
            << QStringList{u"in C_ID integer"_s, u"out ID integer"_s, u"out JONGMOK_NAME varchar(63)"_s};
        // K_NAME is varchar(50) here, against varchar(20) from APPLIED_KIND_SEL and
        // APPLIED_ATHLETE_LIST. ADM_ENTRY_LIST returns this width under the name CATEGORY_NAME.
        QTest::newRow("CATEGORY_MIX_LOOKUP")
            << u"CATEGORY_MIX_LOOKUP"_s
            << QStringList{u"in C_ID integer"_s, u"out ID integer"_s, u"out K_NAME varchar(50)"_s};
        // Twenty-eight entries: C_ID and S_ID in, then twenty-six outputs. ADM_ENTRY_LIST returns
        // these same twenty-six with the same order and types, then adds four names, so changing
        // either procedure in the database fails its own row.
        QTest::newRow("APPLIED_ATHLETE_LIST")
            << u"APPLIED_ATHLETE_LIST"_s
            << QStringList{
                   u"in C_ID integer"_s,          u"in S_ID integer"_s,          u"out ID integer"_s,
                   u"out COMPET_ID integer"_s,    u"out CATEGORY_ID integer"_s,  u"out A_NAME varchar(50)"_s,
                   u"out A_JUMIN varchar(14)"_s,  u"out A_WEIGHT integer"_s,     u"out A_YEAR integer"_s,
                   u"out REG_DATE varchar(10)"_s, u"out A_PAYED integer"_s,      u"out A_IDX smallint"_s,
                   u"out SCHOOL_ID integer"_s,    u"out DIRECTOR_ID integer"_s,  u"out K_NAME varchar(20)"_s,
                   u"out JONGMOK_ID integer"_s,   u"out SEX_KIND integer"_s,     u"out JONGMOK integer"_s,
                   u"out SINGLE_GROUP integer"_s, u"out JO_KIND integer"_s,      u"out PUMDAN smallint"_s,
                   u"out ATT_PRICE double"_s,     u"out SCHOOL_KIND smallint"_s, u"out A_GUID varchar(17)"_s,
                   u"out C_METHODE integer"_s,    u"out PRICE_ORG double"_s,     u"out ATHLETE_CNT integer"_s,
                   u"out EXTRA_DUE double"_s};
        // Fifteen inputs and no output, with every number as double and every text as
        // varchar(1000). APPLIED_ATHLETE_LIST returns the same fields in narrower types, such as
        // A_JUMIN varchar(14) and A_GUID varchar(17).
        QTest::newRow("APPLIED_ATHLETE_INS")
            << u"APPLIED_ATHLETE_INS"_s
            << QStringList{
                   u"in JONGMOK_ID double"_s,  u"in CATEGORY_ID double"_s,     u"in A_NAME varchar(1000)"_s,
                   u"in A_WEIGHT double"_s,    u"in REG_DATE varchar(1000)"_s, u"in A_PAYED double"_s,
                   u"in A_IDX double"_s,       u"in SCHOOL_ID double"_s,       u"in COMPET_ID double"_s,
                   u"in DIRECTOR_ID double"_s, u"in A_JUMIN varchar(1000)"_s,  u"in A_YEAR double"_s,
                   u"in ATT_PRICE double"_s,   u"in A_GUID varchar(1000)"_s,   u"in ATHLETE_CNT double"_s};
        // Takes the id as integer, unlike ADM_CATEGORY_DEL, ADM_EVENT_DEL, ADM_PICTURE_DEL and
        // ADM_WEIGHT_DEL, which take it as double.
        QTest::newRow("APPLIED_ATHLETE_DEL") << u"APPLIED_ATHLETE_DEL"_s << QStringList{u"in ID integer"_s};
        // Six inputs and no output. ADM_MEMBER_LIST returns the first five of these names in this
        // same order, and takes COMPET_ID as its own input.
        QTest::newRow("APPLIED_ATHLETE_TEAM_INS")
            << u"APPLIED_ATHLETE_TEAM_INS"_s
            << QStringList{u"in ATHLETE_GUID varchar(1000)"_s, u"in A_NAME varchar(1000)"_s,
                           u"in A_JUMIN varchar(1000)"_s,      u"in A_YEAR double"_s,
                           u"in ATHLETE_ID double"_s,          u"in COMPET_ID double"_s};
        // A_GUID is varchar(17) here, the width APPLIED_ATHLETE_LIST returns it in, not the
        // varchar(1000) of the insert procedures.
        QTest::newRow("APPLIED_ATHLETE_TEAM_DEL")
            << u"APPLIED_ATHLETE_TEAM_DEL"_s << QStringList{u"in A_GUID varchar(17)"_s};
        // Takes S_ID and returns only A_NAME and A_JUMIN, with the widths 50 and 14 that
        // APPLIED_ATHLETE_LIST also uses.
        QTest::newRow("APPLIED_ATHLETE_SEL_OLD")
            << u"APPLIED_ATHLETE_SEL_OLD"_s
            << QStringList{u"in S_ID integer"_s, u"out A_NAME varchar(50)"_s, u"out A_JUMIN varchar(14)"_s};
        // The association's console (50-association.sql, 60-admin.sql) and the notice's pictures.
        QTest::newRow("ADM_AUDIT_LIST")
            << u"ADM_AUDIT_LIST"_s
            << QStringList{u"in SINCE timestamp"_s,      u"out ID bigint"_s,
                           u"out AT timestamp"_s,        u"out CLIENT_ADDRESS varchar(255)"_s,
                           u"out ACTION varchar(40)"_s,  u"out SUBJECT varchar(100)"_s,
                           u"out DETAIL varchar(1000)"_s};
        // Takes only an id, as double, and has no output.
        QTest::newRow("ADM_CATEGORY_DEL") << u"ADM_CATEGORY_DEL"_s << QStringList{u"in ID double"_s};
        // Takes the same double ID as ADM_CATEGORY_DEL and returns two integer counts,
        // UNPAID_COUNT first, then PAID_COUNT.
        QTest::newRow("ADM_CATEGORY_FEE_IMPACT")
            << u"ADM_CATEGORY_FEE_IMPACT"_s
            << QStringList{u"in ID double"_s, u"out UNPAID_COUNT integer"_s, u"out PAID_COUNT integer"_s};
        // Ten double or text inputs, then SAVED_ID integer. Every ADM_ save row in this list ends
        // with that same single output.
        QTest::newRow("ADM_CATEGORY_SAVE")
            << u"ADM_CATEGORY_SAVE"_s
            << QStringList{u"in ID double"_s,        u"in JONGMOK_ID double"_s, u"in K_NAME varchar(1000)"_s,
                           u"in ORDER_IDX double"_s, u"in ATT_PRICE double"_s,  u"in SCHOOL_KIND double"_s,
                           u"in SEX_KIND double"_s,  u"in C_METHODE double"_s,  u"in JO_QTY double"_s,
                           u"in MAN_CNT double"_s,   u"out SAVED_ID integer"_s};
        // Takes a competition id as double. TOTAL, PAID, UNPAID and EXTRA_DUE come back as double
        // and ENTRY_COUNT as integer. CENTER_NAME and C_NAME have the widths ADM_CENTER_LIST uses.
        QTest::newRow("ADM_CENTER_DUE")
            << u"ADM_CENTER_DUE"_s << QStringList{u"in COMPET_ID double"_s,
                                                  u"out CENTER_ID integer"_s,
                                                  u"out CENTER_NAME varchar(50)"_s,
                                                  u"out C_NAME varchar(20)"_s,
                                                  u"out ENTRY_COUNT integer"_s,
                                                  u"out TOTAL double"_s,
                                                  u"out PAID double"_s,
                                                  u"out UNPAID double"_s,
                                                  u"out EXTRA_DUE double"_s};
        // Eleven outputs and no input. Outputs two to nine are the eight fields that
        // REGISTED_CENTER_INS takes before LOGIN_PASS, in the same order.
        QTest::newRow("ADM_CENTER_LIST") << u"ADM_CENTER_LIST"_s
                                         << QStringList{u"out ID integer"_s,
                                                        u"out C_NAME varchar(20)"_s,
                                                        u"out CENTER_NAME varchar(50)"_s,
                                                        u"out C_AREA varchar(30)"_s,
                                                        u"out MOBILE varchar(30)"_s,
                                                        u"out TEL varchar(30)"_s,
                                                        u"out EMAIL varchar(30)"_s,
                                                        u"out REG_DATE varchar(10)"_s,
                                                        u"out APPROVED smallint"_s,
                                                        u"out CENTER_STATUS smallint"_s,
                                                        u"out ENTRY_COUNT integer"_s};
        // Takes the centre id as double and returns TEMP_PASSWORD, at most 12 characters as
        // varchar(12).
        QTest::newRow("ADM_CENTER_RESET_PASSWORD")
            << u"ADM_CENTER_RESET_PASSWORD"_s
            << QStringList{u"in ID double"_s, u"out TEMP_PASSWORD varchar(12)"_s};
        // Two doubles, ID and then a flag, with no output. ADM_CENTER_SET_SUSPENDED,
        // ADM_COMPETITION_ARCHIVE and ADM_COMPETITION_SET_STATE have the same shape.
        QTest::newRow("ADM_CENTER_SET_APPROVED")
            << u"ADM_CENTER_SET_APPROVED"_s << QStringList{u"in ID double"_s, u"in APPROVED double"_s};
        // Unlike ADM_ENTRY_SET_PAID, which takes an ID and A_PAYED and returns nothing, this takes
        // a competition id and a centre id and returns CHANGED as integer.
        QTest::newRow("ADM_CENTER_SET_PAID")
            << u"ADM_CENTER_SET_PAID"_s
            << QStringList{u"in COMPET_ID double"_s, u"in CENTER_ID double"_s, u"in A_PAYED double"_s,
                           u"out CHANGED integer"_s};
        QTest::newRow("ADM_CENTER_SET_SUSPENDED")
            << u"ADM_CENTER_SET_SUSPENDED"_s << QStringList{u"in ID double"_s, u"in SUSPENDED double"_s};
        // IS_ARCHIVED arrives as double, while ADM_COMPETITION_LIST returns it as smallint.
        QTest::newRow("ADM_COMPETITION_ARCHIVE")
            << u"ADM_COMPETITION_ARCHIVE"_s << QStringList{u"in ID double"_s, u"in IS_ARCHIVED double"_s};
        // Both inputs are double, so swapping them in the catalogue would leave the types
        // unchanged. Only the names, FROM_ID before TO_ID, make that row fail.
        QTest::newRow("ADM_COMPETITION_COPY_CATALOG")
            << u"ADM_COMPETITION_COPY_CATALOG"_s << QStringList{u"in FROM_ID double"_s, u"in TO_ID double"_s};
        // Fourteen outputs and no input. Fields shared with COMPETITIONS_SEL_ID keep the same
        // types and widths, but OPEN_DATE comes before IS_ACTIVE here and after it there.
        QTest::newRow("ADM_COMPETITION_LIST") << u"ADM_COMPETITION_LIST"_s
                                              << QStringList{u"out ID integer"_s,
                                                             u"out C_NAME varchar(100)"_s,
                                                             u"out S_DATE varchar(10)"_s,
                                                             u"out E_DATE varchar(10)"_s,
                                                             u"out C_PLACE varchar(50)"_s,
                                                             u"out REG_SDATE varchar(10)"_s,
                                                             u"out REG_EDATE varchar(10)"_s,
                                                             u"out OPEN_DATE varchar(50)"_s,
                                                             u"out IS_ACTIVE smallint"_s,
                                                             u"out DISCOUNT_PRICE double"_s,
                                                             u"out BANK_INFO varchar(100)"_s,
                                                             u"out NOTICE_MSG blob text"_s,
                                                             u"out IS_ARCHIVED smallint"_s,
                                                             u"out ENTRY_COUNT integer"_s};
        // Eleven inputs, then SAVED_ID. Texts arrive as varchar(1000) except NOTICE_MSG, which is
        // blob text, the type both list procedures return. DISCOUNT_PRICE is the last input, after
        // NOTICE_MSG.
        QTest::newRow("ADM_COMPETITION_SAVE") << u"ADM_COMPETITION_SAVE"_s
                                              << QStringList{u"in ID double"_s,
                                                             u"in C_NAME varchar(1000)"_s,
                                                             u"in S_DATE varchar(1000)"_s,
                                                             u"in E_DATE varchar(1000)"_s,
                                                             u"in C_PLACE varchar(1000)"_s,
                                                             u"in REG_SDATE varchar(1000)"_s,
                                                             u"in REG_EDATE varchar(1000)"_s,
                                                             u"in OPEN_DATE varchar(1000)"_s,
                                                             u"in BANK_INFO varchar(1000)"_s,
                                                             u"in NOTICE_MSG blob text"_s,
                                                             u"in DISCOUNT_PRICE double"_s,
                                                             u"out SAVED_ID integer"_s};
        // IS_ACTIVE arrives as double, while COMPETITIONS_SEL_ID and ADM_COMPETITION_LIST return
        // it as smallint.
        QTest::newRow("ADM_COMPETITION_SET_STATE")
            << u"ADM_COMPETITION_SET_STATE"_s << QStringList{u"in ID double"_s, u"in IS_ACTIVE double"_s};
        // Takes C_ID as double, while APPLIED_ATHLETE_LIST takes it as integer along with S_ID. It
        // has thirty outputs: APPLIED_ATHLETE_LIST's twenty-six, then four names with the widths
        // of ADM_CENTER_LIST, JONGMOK_MIX_LOOKUP and CATEGORY_MIX_LOOKUP.
        QTest::newRow("ADM_ENTRY_LIST") << u"ADM_ENTRY_LIST"_s
                                        << QStringList{u"in C_ID double"_s,
                                                       u"out ID integer"_s,
                                                       u"out COMPET_ID integer"_s,
                                                       u"out CATEGORY_ID integer"_s,
                                                       u"out A_NAME varchar(50)"_s,
                                                       u"out A_JUMIN varchar(14)"_s,
                                                       u"out A_WEIGHT integer"_s,
                                                       u"out A_YEAR integer"_s,
                                                       u"out REG_DATE varchar(10)"_s,
                                                       u"out A_PAYED integer"_s,
                                                       u"out A_IDX smallint"_s,
                                                       u"out SCHOOL_ID integer"_s,
                                                       u"out DIRECTOR_ID integer"_s,
                                                       u"out K_NAME varchar(20)"_s,
                                                       u"out JONGMOK_ID integer"_s,
                                                       u"out SEX_KIND integer"_s,
                                                       u"out JONGMOK integer"_s,
                                                       u"out SINGLE_GROUP integer"_s,
                                                       u"out JO_KIND integer"_s,
                                                       u"out PUMDAN smallint"_s,
                                                       u"out ATT_PRICE double"_s,
                                                       u"out SCHOOL_KIND smallint"_s,
                                                       u"out A_GUID varchar(17)"_s,
                                                       u"out C_METHODE integer"_s,
                                                       u"out PRICE_ORG double"_s,
                                                       u"out ATHLETE_CNT integer"_s,
                                                       u"out EXTRA_DUE double"_s,
                                                       u"out CENTER_NAME varchar(50)"_s,
                                                       u"out C_NAME varchar(20)"_s,
                                                       u"out JONGMOK_NAME varchar(63)"_s,
                                                       u"out CATEGORY_NAME varchar(50)"_s};
        // Both inputs are double, while APPLIED_ATHLETE_LIST and ADM_ENTRY_LIST return A_PAYED as
        // integer.
        QTest::newRow("ADM_ENTRY_SET_PAID")
            << u"ADM_ENTRY_SET_PAID"_s << QStringList{u"in ID double"_s, u"in A_PAYED double"_s};
        QTest::newRow("ADM_EVENT_DEL") << u"ADM_EVENT_DEL"_s << QStringList{u"in ID double"_s};
        // ID plus the eight fields that APPLIED_JONGMOK_SEL returns after its ID, all as double,
        // then SAVED_ID.
        QTest::newRow("ADM_EVENT_SAVE")
            << u"ADM_EVENT_SAVE"_s
            << QStringList{u"in ID double"_s,           u"in COMPET_ID double"_s, u"in JONGMOK double"_s,
                           u"in SINGLE_GROUP double"_s, u"in JO_KIND double"_s,   u"in ORDER_IDX double"_s,
                           u"in C_METHODE double"_s,    u"in PUMDAN double"_s,    u"in JO_QTY double"_s,
                           u"out SAVED_ID integer"_s};
        // Returns ATHLETE_GUID as varchar(17), and A_YEAR and ATHLETE_ID as integer. These are
        // narrower types than APPLIED_ATHLETE_TEAM_INS takes for the same names.
        QTest::newRow("ADM_MEMBER_LIST")
            << u"ADM_MEMBER_LIST"_s
            << QStringList{u"in COMPET_ID double"_s,    u"out ATHLETE_GUID varchar(17)"_s,
                           u"out A_NAME varchar(50)"_s, u"out A_JUMIN varchar(14)"_s,
                           u"out A_YEAR integer"_s,     u"out ATHLETE_ID integer"_s};
        // FILE_NAME arrives as varchar(1000) and PICTURE as a plain blob with no text subtype,
        // unlike NOTICE_MSG. The new id comes back as ID, not SAVED_ID.
        QTest::newRow("ADM_PICTURE_ADD")
            << u"ADM_PICTURE_ADD"_s
            << QStringList{u"in COMPET_ID double"_s, u"in FILE_NAME varchar(1000)"_s, u"in PICTURE blob"_s,
                           u"out ID integer"_s};
        QTest::newRow("ADM_PICTURE_DEL") << u"ADM_PICTURE_DEL"_s << QStringList{u"in ID double"_s};
        // Returns FILE_NAME as varchar(100) and no picture data. COMPETITION_PICTURE_SEL returns
        // the same ID and ORDER_IDX with PICTURE in that place.
        QTest::newRow("ADM_PICTURE_LIST")
            << u"ADM_PICTURE_LIST"_s
            << QStringList{u"in COMPET_ID double"_s, u"out ID integer"_s, u"out ORDER_IDX integer"_s,
                           u"out FILE_NAME varchar(100)"_s};
        // Both inputs are double, while ADM_PICTURE_LIST and COMPETITION_PICTURE_SEL return
        // ORDER_IDX as integer.
        QTest::newRow("ADM_PICTURE_MOVE")
            << u"ADM_PICTURE_MOVE"_s << QStringList{u"in ID double"_s, u"in ORDER_IDX double"_s};
        QTest::newRow("ADM_WEIGHT_DEL") << u"ADM_WEIGHT_DEL"_s << QStringList{u"in ID double"_s};
        // Five inputs and SAVED_ID. Here W_NAME and W_DESC arrive as varchar(1000), against
        // varchar(10) and varchar(15) from ATHLETE_WEIGHT_SEL.
        QTest::newRow("ADM_WEIGHT_SAVE") << u"ADM_WEIGHT_SAVE"_s << QStringList{u"in ID double"_s,
                                                                                u"in CATEGORY_ID double"_s,
                                                                                u"in W_NAME varchar(1000)"_s,
                                                                                u"in W_DESC varchar(1000)"_s,
                                                                                u"in COL_ID double"_s,
                                                                                u"out SAVED_ID integer"_s};
        // Takes a login name and a password of up to 1000 characters each, and returns only the
        // integer ASSOCIATION_ID.
        QTest::newRow("ASSOCIATION_SIGN_IN")
            << u"ASSOCIATION_SIGN_IN"_s
            << QStringList{u"in LOGIN_ID varchar(1000)"_s, u"in L_PASS varchar(1000)"_s,
                           u"out ASSOCIATION_ID integer"_s};
        // Takes only the old and the new password, with no id, and returns nothing.
        QTest::newRow("ASSOCIATION_UPD_PASS")
            << u"ASSOCIATION_UPD_PASS"_s
            << QStringList{u"in OLD_PASS varchar(1000)"_s, u"in NEW_PASS varchar(1000)"_s};
        // Takes C_ID as integer, as COMPETITIONS_SEL_ID does, and returns the picture itself as
        // blob.
        QTest::newRow("COMPETITION_PICTURE_SEL")
            << u"COMPETITION_PICTURE_SEL"_s
            << QStringList{u"in C_ID integer"_s, u"out ID integer"_s, u"out ORDER_IDX integer"_s,
                           u"out PICTURE blob"_s};
    }
    // Runs once for each row of signature_data, on the connection that initTestCase opened.
    void signature()
    {
        // The names and types in these fetches must match the columns declared with addColumn
        // exactly, or the test stops.
        QFETCH(QString, procedure);
        QFETCH(QStringList, signature);
        // The lists are compared whole, so a dropped, extra, reordered, renamed, retyped or
        // resized parameter fails the row. QCOMPARE on QStringList reports differing lengths or
        // the first index where the lists differ.
        QCOMPARE(procedureSignature(m_conn, procedure), signature);
    }
};

// Supplies main with a QCoreApplication, so no display is needed. The .moc include after it brings
// in the meta-object code for the class declared in this file.
QTEST_GUILESS_MAIN(TestCompetitionContracts)
#include "tst_competition_contracts.moc"
