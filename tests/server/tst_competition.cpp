// The competition database's behaviour, called as the client's user: centers,
// catalog, entries and team members, the client's rights, and the indexes that
// keep the client's reads cheap.
#include "db/Connection.h"
#include "db/DbError.h"
#include "support/TestDatabases.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Demo facts the tests rely on (server/demo/competition-gyeonggi.sql).
constexpr int kCurrent = 2;   // the competition taking entries
constexpr int kEarlier = 1;   // the closed one
// Center ids are the ID that REGISTED_CENTER_SEL_EMAIL returns, so the tests compare sign-in
// results against these constants directly.
constexpr int kHanul = 1;     // first center
constexpr int kJeil = 2;      // second center
// Event id of individual sparring; entry() also uses it as the switch that picks the weight, year
// and fee of an entry.
constexpr int kSparring = 11; // individual sparring, with weight classes
// A category of the sparring event that has weight classes: ATHLETE_WEIGHT_SEL returns rows for
// it, and it is entry()'s default category.
constexpr int kSparringLow = 11;
constexpr int kTeamForms = 15;
// The team forms event and one of its categories; that category has no weight classes, so
// ATHLETE_WEIGHT_SEL for it comes back empty.
constexpr int kTeamFormsElem = 51;

// Runs the call and returns the DbError message it throws, or an empty string when it returns
// normally; callers compare the message or test isEmpty(). Only DbError is caught, so any other
// exception still ends the test.
QString expectFailure(const std::function<void()>& call)
{
    try {
        call();
    } catch (const DbError& e) {
        return e.message();
    }
    return {};
}

// Builds the parameter set for APPLIED_ATHLETE_INS, by default a sparring entry of the first
// center in the current competition. The center fills both SCHOOL_ID and DIRECTOR_ID. For sparring
// the entry gets A_WEIGHT 1, A_YEAR 3 and a fee of 30000; for any other event all three are 0, 0
// and 50000. For example, entry(guid, name, QString(), kHanul, kTeamForms, kTeamFormsElem) yields
// weight 0, year 0 and fee 50000, with an empty jumin.
Params entry(const QString& guid, const QString& name, const QString& jumin, int center = kHanul,
             int jongmok = kSparring, int category = kSparringLow, int compet = kCurrent)
{
    return {{u"JONGMOK_ID"_s, jongmok},
            {u"CATEGORY_ID"_s, category},
            {u"A_NAME"_s, name},
            {u"A_WEIGHT"_s, jongmok == kSparring ? 1 : 0},
            {u"REG_DATE"_s, u"2026-12-13"_s},
            {u"A_PAYED"_s, 0},
            {u"A_IDX"_s, 1},
            {u"SCHOOL_ID"_s, center},
            {u"COMPET_ID"_s, compet},
            {u"DIRECTOR_ID"_s, center},
            {u"A_JUMIN"_s, jumin},
            {u"A_YEAR"_s, jongmok == kSparring ? 3 : 0},
            // the category's fee: the sparring one's 30,000, the team forms' 50,000
            {u"ATT_PRICE"_s, jongmok == kSparring ? 30000.0 : 50000.0},
            {u"A_GUID"_s, guid},
            {u"ATHLETE_CNT"_s, 1}};
}

} // namespace

// Each test slot runs on its own fresh copy of the demo database, with two connections: the
// client's user, bound to the first center by init(), and SYSDBA, which reads and writes what the
// client may not.
class TestCompetition : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectedCopy> m_db; // gyeonggi's database, fresh per test
    // Points into m_db, so it is only valid between init() and cleanup().
    Connection* m_client = nullptr;      // the client's user
    Connection* m_admin = nullptr;       // SYSDBA, to look behind the procedures

    // The database file of the current copy; overTheServer opens it a second time through the
    // private server.
    QString path() const { return m_db->path(); }
    // Calls the sign-in procedure and returns the ID of its first row. A failed sign-in returns no
    // row, which integer() reads as 0. A successful call also binds the connection to that center,
    // and calling it again on the same connection moves the binding (see earlierAthletes).
    static qint64 signInAs(Connection& c, const QString& email, const QString& password)
    {
        return c
            .selectProcedure(u"REGISTED_CENTER_SEL_EMAIL"_s, {{u"E_MAIL"_s, email}, {u"L_PASS"_s, password}})
            .integer(u"ID"_s);
    }
    // Runs SQL as SYSDBA and returns the first column of the first row as an integer. It is used
    // for counts and ids the client cannot read, such as registed_center or the view's hidden
    // rows.
    qint64 scalar(const QString& sql, const Params& params = {})
    {
        const RowSet rows = m_admin->statement(sql, params);
        return RowSet::toInteger(rows.value(0, 0));
    }

private slots:
    // A new copy per test keeps each slot's writes from leaking into the next. The sign-in check
    // must run before any slot uses m_client, because the first center's records are only
    // reachable once the connection is bound.
    void init()
    {
        m_db = std::make_unique<ConnectedCopy>(u"gyeonggi"_s);
        m_client = &m_db->client;
        m_admin = &m_db->admin;
        // The client's connection reaches the first center's records once its
        // sign-in check has bound it.
        QCOMPARE(signInAs(*m_client, u"suwon.hanul@demo.kr"_s, u"hanul2026"_s), kHanul);
    }
    // The pointers are cleared before the copy they point into is destroyed, so no slot can use a
    // dangling connection.
    void cleanup()
    {
        m_client = m_admin = nullptr;
        m_db.reset();
    }

    // A center of 0 means the row expects no sign-in. Together the rows show that the address is
    // matched in any letter case, while the password must match exactly. An unapproved center (3)
    // still signs in.
    void signIn_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("center");
        QTest::newRow("right password") << u"suwon.hanul@demo.kr"_s << u"hanul2026"_s << kHanul;
        QTest::newRow("address in other case") << u"Suwon.HANUL@demo.kr"_s << u"hanul2026"_s << kHanul;
        QTest::newRow("not approved signs in all the same")
            << u"seongnam.cr@demo.kr"_s << u"cheong2026"_s << 3;
        QTest::newRow("wrong password") << u"suwon.hanul@demo.kr"_s << u"hanul2027"_s << 0;
        QTest::newRow("password in other case") << u"suwon.hanul@demo.kr"_s << u"HANUL2026"_s << 0;
        QTest::newRow("another center's password") << u"suwon.hanul@demo.kr"_s << u"jeil2026"_s << 0;
        QTest::newRow("empty password") << u"suwon.hanul@demo.kr"_s << QString() << 0;
        QTest::newRow("unknown address") << u"nobody@demo.kr"_s << u"hanul2026"_s << 0;
    }
    // Asks the procedure directly rather than through signInAs, so the row count (one or none) and
    // the name columns can be checked too.
    void signIn()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(int, center);
        const RowSet rows = m_client->selectProcedure(u"REGISTED_CENTER_SEL_EMAIL"_s,
                                                      {{u"E_MAIL"_s, email}, {u"L_PASS"_s, password}});
        QCOMPARE(rows.rowCount(), center ? 1 : 0);
        if (center) {
            QCOMPARE(rows.integer(u"ID"_s), center);
            QVERIFY(!rows.text(u"C_NAME"_s).isEmpty());
            QVERIFY(!rows.text(u"CENTER_NAME"_s).isEmpty());
        }
    }

    // Registers a new center, checks what is stored and the email lookup, then checks the
    // duplicate-address refusal and the password change. The address is unknown before
    // registration (CENTER_ID 0) and known after it, in any letter case.
    void registrationAndPasswordChange()
    {
        const QString password = u"새비번 a1!"_s;
        QCOMPARE(m_client->selectProcedure(u"CHECK_EMAIL_EXISTS"_s, {{u"U_EMAIL"_s, u"new.center@demo.kr"_s}})
                     .integer(u"CENTER_ID"_s),
                 0);
        m_client->executeProcedure(u"REGISTED_CENTER_INS"_s, {{u"C_NAME"_s, u"  홍길동"_s},
                                                              {u"CENTER_NAME"_s, u"새도장"_s},
                                                              {u"C_AREA"_s, u"경기도"_s},
                                                              {u"MOBILE"_s, u"010-1111-2222"_s},
                                                              {u"TEL"_s, QString()},
                                                              {u"EMAIL"_s, u"new.center@demo.kr"_s},
                                                              {u"REG_DATE"_s, registrationDate()},
                                                              {u"APPROVED"_s, 1},
                                                              {u"LOGIN_PASS"_s, password}});
        // Read back as SYSDBA, because the client has no right to select from registed_center (see
        // clientRights).
        const RowSet stored = m_admin->statement(
            u"select id, c_name, tel, approved, login_pass, reg_date from registed_center where email = 'new.center@demo.kr'"_s);
        QCOMPARE(stored.rowCount(), 1);
        const qint64 id = stored.integer(u"ID"_s);
        // The name is stored as given, leading spaces included.
        QCOMPARE(stored.text(u"C_NAME"_s), u"  홍길동"_s);
        // An empty QString for TEL is stored as an empty text, not as NULL.
        QCOMPARE(stored.value(0, u"TEL"_s).isNull(), false);
        QCOMPARE(stored.text(u"TEL"_s), QString());
        QCOMPARE(stored.integer(u"APPROVED"_s), 1);
        QCOMPARE(stored.text(u"REG_DATE"_s), registrationDate());
        // A salted hash, never the password itself.
        QVERIFY(stored.text(u"LOGIN_PASS"_s).startsWith(u"$argon2id$"_s));
        QVERIFY(!stored.text(u"LOGIN_PASS"_s).contains(password));

        // The lookup with a differently cased address still finds the same id.
        QCOMPARE(m_client->selectProcedure(u"CHECK_EMAIL_EXISTS"_s, {{u"U_EMAIL"_s, u"NEW.center@demo.kr"_s}})
                     .integer(u"CENTER_ID"_s),
                 id);
        // Returns 0 when the sign-in fails, because integer() on an empty result gives 0.
        const auto signIn = [&](const QString& pass) {
            return m_client
                ->selectProcedure(u"REGISTED_CENTER_SEL_EMAIL"_s,
                                  {{u"E_MAIL"_s, u"new.center@demo.kr"_s}, {u"L_PASS"_s, pass}})
                .integer(u"ID"_s);
        };
        QCOMPARE(signIn(password), id);

        // An address another center has is refused, in any letter case, and nothing is stored.
        const qint64 before = scalar(u"select count(*) from registed_center"_s);
        // The address differs from the first center's only in letter case, yet the procedure
        // throws this message, and the row count stays as it was.
        const QString error = expectFailure([&] {
            m_client->executeProcedure(u"REGISTED_CENTER_INS"_s, {{u"C_NAME"_s, u"다른사람"_s},
                                                                  {u"CENTER_NAME"_s, u"다른도장"_s},
                                                                  {u"C_AREA"_s, u"경기도"_s},
                                                                  {u"MOBILE"_s, u"010-1111-3333"_s},
                                                                  {u"TEL"_s, QString()},
                                                                  {u"EMAIL"_s, u"Suwon.Hanul@demo.kr"_s},
                                                                  {u"REG_DATE"_s, registrationDate()},
                                                                  {u"APPROVED"_s, 1},
                                                                  {u"LOGIN_PASS"_s, u"x"_s}});
        });
        QCOMPARE(error, u"이미 등록된 이메일주소입니다."_s);
        QCOMPARE(scalar(u"select count(*) from registed_center"_s), before);

        // The password change takes effect for the next sign-in.
        m_client->executeProcedure(u"REGISTED_CENTER_UPD_PASS"_s,
                                   {{u"ID"_s, id}, {u"LOGIN_PASS"_s, u"changed"_s}});
        // After the change, the old password no longer signs in.
        QCOMPARE(signIn(password), 0);
        QCOMPARE(signIn(u"changed"_s), id);
        // An empty new password is refused; the password stays.
        QCOMPARE(expectFailure([&] {
                     m_client->executeProcedure(u"REGISTED_CENTER_UPD_PASS"_s,
                                                {{u"ID"_s, id}, {u"LOGIN_PASS"_s, QString()}});
                 }),
                 u"빈 비밀번호로는 바꿀 수 없습니다."_s);
        QCOMPARE(signIn(QString()), 0);
        QCOMPARE(signIn(u"changed"_s), id);
    }

    // Walks the catalog the client reads before entering athletes: the active competition, its
    // notice and bank details, its events, the categories and fees, the weight classes, and the
    // fixed code tables.
    void catalog()
    {
        QCOMPARE(m_client->selectProcedure(u"ACTIVE_COMPETITION_SEL"_s).integer(u"ACTIVE_COMPETITION"_s),
                 kCurrent);
        RowSet c = m_client->selectProcedure(u"COMPETITIONS_SEL_ID"_s, {{u"C_ID"_s, kCurrent}});
        // The current competition reports IS_ACTIVE 2.
        QCOMPARE(c.integer(u"IS_ACTIVE"_s), 2);
        QVERIFY(c.text(u"NOTICE_MSG"_s).contains(u"참가신청"_s));
        QVERIFY(!c.text(u"BANK_INFO"_s).isEmpty());
        // An unknown competition id gives no row rather than an error.
        QVERIFY(m_client->selectProcedure(u"COMPETITIONS_SEL_ID"_s, {{u"C_ID"_s, 0}}).isEmpty());

        const RowSet events = m_client->selectProcedure(u"APPLIED_JONGMOK_SEL"_s, {{u"C_ID"_s, kCurrent}});
        // The current competition has six events, and each row names it as COMPET_ID.
        QCOMPARE(events.rowCount(), 6);
        for (int r = 0; r < events.rowCount(); ++r)
            QCOMPARE(events.integer(r, u"COMPET_ID"_s), kCurrent);
        const RowSet kinds = m_client->selectProcedure(u"APPLIED_KIND_SEL"_s, {{u"J_ID"_s, kSparring}});
        QVERIFY(kinds.rowCount() > 1);
        // The first sparring category's fee is the 30000 that entry() uses for sparring entries.
        QCOMPARE(kinds.number(0, u"ATT_PRICE"_s), 30000.0);
        QVERIFY(!m_client->selectProcedure(u"ATHLETE_WEIGHT_SEL"_s, {{u"CAT_ID"_s, kSparringLow}}).isEmpty());
        QVERIFY(
            m_client->selectProcedure(u"ATHLETE_WEIGHT_SEL"_s, {{u"CAT_ID"_s, kTeamFormsElem}}).isEmpty());

        // The code lookups carry the fixed texts.
        const auto texts = [&](const QString& proc, const QString& column) {
            // Turns a lookup into "ID=text" strings in row order, so each comparison checks the
            // ids, the texts and their order at once.
            const RowSet rows = m_client->selectProcedure(proc);
            QStringList out;
            for (int r = 0; r < rows.rowCount(); ++r)
                out << u"%1=%2"_s.arg(rows.integer(r, u"ID"_s)).arg(rows.text(r, column));
            return out;
        };
        QCOMPARE(texts(u"SINGLE_GROUP_KIND_LOOKUP"_s, u"SG_NAME"_s),
                 (QStringList{u"1=개인"_s, u"2=복식"_s, u"3=단체"_s}));
        QCOMPARE(texts(u"PUMDAN_KIND_LOOKUP"_s, u"PUMDAN_NAME"_s),
                 (QStringList{u"0=--"_s, u"1=유급"_s, u"2=품단"_s}));
        QCOMPARE(texts(u"AB_JO_KIND_LOOKUP"_s, u"JO_NAME"_s),
                 (QStringList{u"0=--"_s, u"1=A조"_s, u"2=B조"_s}));
        QCOMPARE(texts(u"SEX_KIND_LOOKUP"_s, u"SEX_NAME"_s),
                 (QStringList{u"0=혼성"_s, u"1=남자"_s, u"2=여자"_s}));
        // JONGMOK_NAME_SEL lists eight event names, more than the six events of the current
        // competition; value(6) is the seventh row, id 7.
        QCOMPARE(texts(u"JONGMOK_NAME_SEL"_s, u"JONGMOK_NAME"_s).size(), 8);
        QCOMPARE(texts(u"JONGMOK_NAME_SEL"_s, u"JONGMOK_NAME"_s).value(6), u"7=높이뛰어앞차기"_s);
        QVERIFY(texts(u"ATHLETE_WEIGHT_LOOKUP2"_s, u"W_NAME"_s).contains(u"1=핀급"_s));

        // Names a director recognises, for this competition's ids only.
        const RowSet mix = m_client->selectProcedure(u"JONGMOK_MIX_LOOKUP"_s, {{u"C_ID"_s, kCurrent}});
        // The same six events, each with its code texts joined into one name, as the second row
        // shows.
        QCOMPARE(mix.rowCount(), 6);
        QCOMPARE(mix.text(1, u"JONGMOK_NAME"_s), u"품새 개인 A조 유급"_s);
        const RowSet cat = m_client->selectProcedure(u"CATEGORY_MIX_LOOKUP"_s, {{u"C_ID"_s, kCurrent}});
        QCOMPARE(cat.text(0, u"K_NAME"_s), u"초등부 저학년 남자"_s);
        // Every category ID returned here is above 10.
        for (int r = 0; r < cat.rowCount(); ++r)
            QVERIFY(cat.integer(r, u"ID"_s) > 10);

        // An association without any competition offers none.
        Connection busan(u"busan"_s);
        // A separate connection to another association's competition file, opened embedded,
        // outside the test's copy.
        busan.open(embedded(m_db->dbs.competitionPath(u"busan"_s)));
        const RowSet none = busan.selectProcedure(u"ACTIVE_COMPETITION_SEL"_s);
        // Even without a competition the procedure returns one row. Its column is NULL, which
        // integer() reads as 0, so the client sees 0 either way.
        QCOMPARE(none.rowCount(), 1);
        QVERIFY(none.value(0, u"ACTIVE_COMPETITION"_s).isNull());
        QCOMPARE(none.integer(u"ACTIVE_COMPETITION"_s), 0);
    }

    // The two lookups join code texts into one name. With every text at its longest
    // the joined names still come back whole: the entry list never fails on a name.
    void lookupNamesOfLongestTexts()
    {
        // Text lengths: kind 30, group 10, jo 10, pumdan 10, school 10, category 20, sex 10.
        const QString kind = u"겨"_s.repeated(30), group = u"개"_s.repeated(10), jo = u"조"_s.repeated(10),
                      pumdan = u"품"_s.repeated(10), school = u"학"_s.repeated(10),
                      category = u"부"_s.repeated(20), sex = u"성"_s.repeated(10);
        // Each update has no where clause, so every row of each code table gets the long text,
        // whichever rows the lookups join.
        const QList<std::pair<QString, QString>> updates = {
            {u"update jongmok_kind set jongmok_name = :T"_s, kind},
            {u"update single_group_kind set sg_name = :T"_s, group},
            {u"update ab_jo_kind set jo_name = :T"_s, jo},
            {u"update pumdan_kind set pumdan_name = :T"_s, pumdan},
            {u"update school_kind set school_name = :T"_s, school},
            {u"update applied_kind set k_name = :T"_s, category},
            {u"update sex_kind set sex_name = :T"_s, sex},
        };
        for (const auto& [sql, text] : updates)
            m_admin->statement(sql, {{u"T"_s, text}});

        // An event with a group and a grade joins all four texts.
        const qint64 event = scalar(
            u"select first 1 id from applied_jongmok where compet_id = :C and jo_kind > 0 and pumdan > 0"_s,
            {{u"C"_s, kCurrent}});
        // The event must have both a jo_kind and a pumdan above 0, or its joined name would leave
        // out texts and the length check would not cover all four.
        QVERIFY(event > 0);
        const RowSet events = m_client->selectProcedure(u"JONGMOK_MIX_LOOKUP"_s, {{u"C_ID"_s, kCurrent}});
        QCOMPARE(events.rowCount(), 6);
        // Collecting by ID and comparing with a one-element list proves the event appears exactly
        // once, with its whole name.
        QStringList eventNames;
        for (int r = 0; r < events.rowCount(); ++r) {
            if (events.integer(r, u"ID"_s) == event)
                eventNames << events.text(r, u"JONGMOK_NAME"_s);
        }
        const QString longestEvent = kind + u' ' + group + u' ' + jo + u' ' + pumdan;
        // 63 = 30 for the kind, plus 10 each for group, jo and pumdan, plus 3 separating spaces.
        QCOMPARE(longestEvent.size(), 63);
        QCOMPARE(eventNames, QStringList{longestEvent});

        // A category of a school division joins three.
        const qint64 categoryId =
            scalar(u"select first 1 k.id from applied_kind k join applied_jongmok j on j.id = k.jongmok_id "
                   u"where j.compet_id = :C and k.school_kind > 0"_s,
                   {{u"C"_s, kCurrent}});
        // The category must have a school division, so its joined name includes the school text.
        QVERIFY(categoryId > 0);
        const RowSet categories =
            m_client->selectProcedure(u"CATEGORY_MIX_LOOKUP"_s, {{u"C_ID"_s, kCurrent}});
        QStringList categoryNames;
        for (int r = 0; r < categories.rowCount(); ++r) {
            if (categories.integer(r, u"ID"_s) == categoryId)
                categoryNames << categories.text(r, u"K_NAME"_s);
        }
        // The expected name is 10 + 20 + 10 characters plus two spaces, 42 in all.
        QCOMPARE(categoryNames, QStringList{school + u' ' + category + u' ' + sex});
    }

    // The first center's entry list for the current competition: only its own rows, in ascending
    // ID, with the joined category and event columns. Other centers and other competitions give
    // separate, narrower lists.
    void entryList()
    {
        // The second center's entry in the current competition must not show in the first's list.
        Connection jeil(u"jeil"_s);
        // A second client connection on the same file, signed in as the second center, so its
        // insert is stored under that center.
        jeil.open(m_db->clientParams());
        QCOMPARE(signInAs(jeil, u"yongin.jeil@demo.kr"_s, u"jeil2026"_s), kJeil);
        jeil.executeProcedure(u"APPLIED_ATHLETE_INS"_s,
                              entry(u"20261213090000001"_s, u"정우진"_s, u"1402113456789"_s, kJeil));
        const RowSet rows = m_client->selectProcedure(u"APPLIED_ATHLETE_LIST"_s,
                                                      {{u"C_ID"_s, kCurrent}, {u"S_ID"_s, kHanul}});
        // The first center's five entries; the second center's new entry is not among them.
        QCOMPARE(rows.rowCount(), 5);
        for (int r = 0; r < rows.rowCount(); ++r) {
            QCOMPARE(rows.integer(r, u"SCHOOL_ID"_s), kHanul);
            QCOMPARE(rows.integer(r, u"COMPET_ID"_s), kCurrent);
            // The rows must come in ascending ID order.
            if (r > 0)
                QVERIFY(rows.integer(r, u"ID"_s) > rows.integer(r - 1, u"ID"_s));
        }
        // The joined category and event columns, and the category's current fee.
        QCOMPARE(rows.text(4, u"A_NAME"_s), u"한울 품새팀"_s);
        QCOMPARE(rows.integer(4, u"SINGLE_GROUP"_s), 3);
        QCOMPARE(rows.integer(4, u"JONGMOK"_s), 2);
        QCOMPARE(rows.text(4, u"K_NAME"_s), u"초등부"_s);
        QCOMPARE(rows.number(4, u"PRICE_ORG"_s), 50000.0);
        QCOMPARE(rows.integer(1, u"JO_KIND"_s), 1);
        QCOMPARE(rows.integer(1, u"PUMDAN"_s), 1);
        // ATT_PRICE is the fee stored with the entry (20000), while PRICE_ORG is the category's
        // current fee (30000). The gap of 10000 equals the current competition's discount read in
        // clientRights.
        QCOMPARE(rows.number(0, u"ATT_PRICE"_s), 20000.0);
        QCOMPARE(rows.number(0, u"PRICE_ORG"_s), 30000.0);

        // A center without entries gets an empty list; so does another competition.
        Connection cheong(u"cheong"_s);
        cheong.open(m_db->clientParams());
        // Center 3 is the unapproved one; it signs in but has no entries.
        QCOMPARE(signInAs(cheong, u"seongnam.cr@demo.kr"_s, u"cheong2026"_s), 3);
        QVERIFY(cheong.selectProcedure(u"APPLIED_ATHLETE_LIST"_s, {{u"C_ID"_s, kCurrent}, {u"S_ID"_s, 3}})
                    .isEmpty());
        // The same center's list for the earlier competition holds six entries.
        QCOMPARE(
            m_client->selectProcedure(u"APPLIED_ATHLETE_LIST"_s, {{u"C_ID"_s, kEarlier}, {u"S_ID"_s, kHanul}})
                .rowCount(),
            6);
    }

    // Adds a team entry, checks that its key cannot be reused, adds, edits and protects its
    // members, then withdraws it.
    void entriesAndMembers()
    {
        // The entry key, A_GUID, is a 17-digit text.
        const QString guid = u"20261213091500007"_s;
        m_client->executeProcedure(u"APPLIED_ATHLETE_INS"_s,
                                   entry(guid, u"한울 2팀"_s, QString(), kHanul, kTeamForms, kTeamFormsElem));
        // Two entries never share a key: the second insert fails with a message and stores nothing.
        const qint64 before = scalar(u"select count(*) from applied_athlete"_s);
        // A plain try/catch instead of expectFailure, because the exception name is checked as
        // well as the message.
        try {
            m_client->executeProcedure(u"APPLIED_ATHLETE_INS"_s, entry(guid, u"다른 선수"_s, u"1"_s));
            // Reached only if the duplicate insert returned normally.
            QFAIL("a second entry with the same key was stored");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), u"같은 키의 참가신청이 이미 있습니다. 다시 저장하세요."_s);
            // The client tells this refusal from any other by the exception's name.
            QCOMPARE(e.exceptionName(), u"E_ENTRY_KEY_TAKEN"_s);
        }
        // before was counted after the team entry was stored, so an unchanged count shows the
        // refused insert left nothing behind.
        QCOMPARE(scalar(u"select count(*) from applied_athlete"_s), before);

        // Members through the procedure and through the member list's statements.
        m_client->executeProcedure(u"APPLIED_ATHLETE_TEAM_INS"_s, {{u"ATHLETE_GUID"_s, guid},
                                                                   {u"A_NAME"_s, u"김도윤"_s},
                                                                   {u"A_JUMIN"_s, u"1503123012345"_s},
                                                                   {u"A_YEAR"_s, 0},
                                                                   {u"ATHLETE_ID"_s, 1},
                                                                   {u"COMPET_ID"_s, kCurrent}});
        // The same insert the member list issues directly against the view, alongside the
        // procedure above.
        m_client->statement(u"INSERT INTO APPLIED_ATHLETE_TEAM (ATHLETE_GUID, A_NAME, A_JUMIN, A_YEAR, "
                            u"ATHLETE_ID, COMPET_ID) "
                            "VALUES (:ATHLETE_GUID, :A_NAME, :A_JUMIN, :A_YEAR, :ATHLETE_ID, :COMPET_ID)"_s,
                            {{u"ATHLETE_GUID"_s, guid},
                             {u"A_NAME"_s, u"박서아"_s},
                             {u"A_JUMIN"_s, u"1611024234567"_s},
                             {u"A_YEAR"_s, 3},
                             {u"ATHLETE_ID"_s, 2},
                             {u"COMPET_ID"_s, kCurrent}});
        // Ordered by ATHLETE_ID, so row 1 is the member inserted with ATHLETE_ID 2.
        RowSet members = m_client->statement(
            u"select * from applied_athlete_team where athlete_guid = :a_guid order by athlete_id"_s,
            {{u"a_guid"_s, guid}});
        QCOMPARE(members.rowCount(), 2);
        const qint64 memberId = members.integer(1, u"ID"_s);
        // An ordinary edit of the second member, keyed by the parameter named Old_ID as the member
        // list sends it.
        m_client->statement(
            u"UPDATE APPLIED_ATHLETE_TEAM SET A_NAME = :A_NAME, A_JUMIN = :A_JUMIN, A_YEAR = :A_YEAR, "
            "ATHLETE_ID = :ATHLETE_ID WHERE ID = :Old_ID"_s,
            {{u"A_NAME"_s, u"최지우"_s},
             {u"A_JUMIN"_s, u"1604154345678"_s},
             {u"A_YEAR"_s, 4},
             {u"ATHLETE_ID"_s, 2},
             {u"Old_ID"_s, memberId}});
        // A member keeps its entry and competition through every update: the client cannot change them.
        QCOMPARE(
            expectFailure([&] {
                // The update tries to move the member to another key and to competition 1. The
                // error shows it is refused, and the re-read shows the row still holds the edit
                // above with its own entry and competition.
                m_client->statement(
                    u"update applied_athlete_team set athlete_guid = '20250920101500001', compet_id = 1 where id = :ID"_s,
                    {{u"ID"_s, memberId}});
            }),
            u"팀원이 속한 참가신청과 대회는 바꿀 수 없습니다."_s);
        members = m_client->statement(u"select * from applied_athlete_team where id = :ID"_s,
                                      {{u"ID"_s, memberId}});
        QCOMPARE(members.text(u"A_NAME"_s), u"최지우"_s);
        QCOMPARE(members.text(u"ATHLETE_GUID"_s), guid);
        QCOMPARE(members.integer(u"COMPET_ID"_s), kCurrent);
        // A member row must name an existing entry.
        QVERIFY(!expectFailure([&] {
                     // A key no entry has; only the presence of an error is checked, not its text.
                     m_client->executeProcedure(
                         u"APPLIED_ATHLETE_TEAM_INS"_s,
                         {{u"ATHLETE_GUID"_s, u"19990101000000000"_s}, {u"A_NAME"_s, u"x"_s}});
                 }).isEmpty());

        // Deleting members of an unknown key deletes nothing and is no error.
        const qint64 allMembers = scalar(u"select count(*) from applied_athlete_team"_s);
        // The key matches no members, so the delete runs without error and the count stays the
        // same.
        m_client->executeProcedure(u"APPLIED_ATHLETE_TEAM_DEL"_s, {{u"A_GUID"_s, u"00000000000000000"_s}});
        QCOMPARE(scalar(u"select count(*) from applied_athlete_team"_s), allMembers);
        // Withdrawal: members first, then the entry.
        m_client->executeProcedure(u"APPLIED_ATHLETE_TEAM_DEL"_s, {{u"A_GUID"_s, guid}});
        // Exactly the two members of the team entry are gone.
        QCOMPARE(scalar(u"select count(*) from applied_athlete_team"_s), allMembers - 2);
        // The entry's ID is looked up by its key as SYSDBA, since the procedure that deletes it
        // takes an ID.
        const qint64 entryId = scalar(u"select id from applied_athlete where a_guid = '20261213091500007'"_s);
        m_client->executeProcedure(u"APPLIED_ATHLETE_DEL"_s, {{u"ID"_s, entryId}});
        // One less than before means the team entry itself is gone again.
        QCOMPARE(scalar(u"select count(*) from applied_athlete"_s), before - 1);
    }

    // The entry added here is in the current competition, so the list of earlier athletes must
    // leave it out.
    void earlierAthletes()
    {
        // Individual athletes of earlier competitions only, each once, most recent first;
        // an athlete entered only in the current competition is not among them.
        m_client->executeProcedure(u"APPLIED_ATHLETE_INS"_s,
                                   entry(u"20261213100000001"_s, u"신입선수"_s, u"1701013000000"_s));
        // APPLIED_ATHLETE_SEL_OLD gives the center's earlier individual athletes by name and
        // jumin.
        const RowSet rows = m_client->selectProcedure(u"APPLIED_ATHLETE_SEL_OLD"_s, {{u"S_ID"_s, kHanul}});
        QStringList names;
        for (int r = 0; r < rows.rowCount(); ++r)
            names << rows.text(r, u"A_NAME"_s) + u"/"_s + rows.text(r, u"A_JUMIN"_s);
        // Four distinct athletes in the expected order, with no repeats.
        QCOMPARE(names, (QStringList{u"최지우/1604154345678"_s, u"김도윤/1503123012345"_s,
                                     u"박서아/1611024234567"_s, u"이하준/1507083123456"_s}));
        // Another center's athletes only on a connection bound to it.
        QVERIFY(m_client->selectProcedure(u"APPLIED_ATHLETE_SEL_OLD"_s, {{u"S_ID"_s, kJeil}}).isEmpty());
        // Signing in again on the same connection moves its binding to the second center, whose
        // earlier list then has two athletes.
        QCOMPARE(signInAs(*m_client, u"yongin.jeil@demo.kr"_s, u"jeil2026"_s), kJeil);
        const RowSet other = m_client->selectProcedure(u"APPLIED_ATHLETE_SEL_OLD"_s, {{u"S_ID"_s, kJeil}});
        QCOMPARE(other.rowCount(), 2);
        // The third center has no earlier athletes.
        QCOMPARE(signInAs(*m_client, u"seongnam.cr@demo.kr"_s, u"cheong2026"_s), 3);
        QVERIFY(m_client->selectProcedure(u"APPLIED_ATHLETE_SEL_OLD"_s, {{u"S_ID"_s, 3}}).isEmpty());
    }

    // Shows which statements the client's user may run and which it may not. The fixed reads and
    // writes of the fee rules, the entry edit and the member list succeed; reads of the center
    // table, writes to the catalog and changes to an entry's protected columns fail.
    void clientRights()
    {
        // The fixed statements of the fee rules, the entry edit and the member list all work...
        QCOMPARE(
            m_client
                ->statement(u"select att_price from applied_kind where id = :cat_id;"_s, {{u"cat_id"_s, 15}})
                .number(u"ATT_PRICE"_s),
            40000.0);
        // Event 14 reports a C_METHODE of 1, and category 15 above a fee of 40000.
        QCOMPARE(m_client
                     ->statement(u"Select c_methode from applied_jongmok where id = :jongmok_id;"_s,
                                 {{u"jongmok_id"_s, 14}})
                     .integer(u"C_METHODE"_s),
                 1);
        // The current competition's discount is 10000, which with the 30000 category fee gives the
        // 20000 set below.
        QCOMPARE(m_client
                     ->statement(u"select discount_price from competitions where id = :compet_id;"_s,
                                 {{u"compet_id"_s, kCurrent}})
                     .number(u"DISCOUNT_PRICE"_s),
                 10000.0);
        // The person is entered twice in the current competition under the first center.
        QCOMPARE(
            m_client
                ->statement(
                    u"select count(id) as ath_count from applied_athlete where compet_id = :compet_id and "
                    "director_id = :director_id and a_name = :ath_name and a_jumin = :ath_jumin"_s,
                    {{u"compet_id"_s, kCurrent},
                     {u"director_id"_s, kHanul},
                     {u"ath_name"_s, u"김도윤"_s},
                     {u"ath_jumin"_s, u"1503123012345"_s}})
                .integer(u"ATH_COUNT"_s),
            2);
        // (fees the rules give: the category's 30,000 less the discount, and a team of three)
        m_client->statement(
            u"update applied_athlete set att_price = :new_price where compet_id = :c_id and a_name = :a_name and a_jumin = :a_jumin"_s,
            {{u"new_price"_s, 20000.0},
             {u"c_id"_s, kCurrent},
             {u"a_name"_s, u"김도윤"_s},
             {u"a_jumin"_s, u"1503123012345"_s}});
        // Checked as SYSDBA: both of that person's entries now carry the discounted fee of 20000.
        QCOMPARE(
            scalar(
                u"select count(*) from applied_athlete where att_price = 20000 and a_name = '김도윤' and compet_id = 2"_s),
            2);
        // Both entries are found by their keys, as SYSDBA, because the client edits entries by ID.
        const qint64 id = scalar(u"select id from applied_athlete where a_guid = '20261203091000003'"_s);
        const qint64 team = scalar(u"select id from applied_athlete where a_guid = '20261204140000005'"_s);
        // The team entry gets the team fee and a count of three members.
        m_client->statement(
            u"update applied_athlete set att_price = :att_price, athlete_cnt = :athlete_cnt where (id = :id);"_s,
            {{u"att_price"_s, 50000.0}, {u"athlete_cnt"_s, 3}, {u"id"_s, team}});
        QCOMPARE(scalar(u"select athlete_cnt from applied_athlete where id = :ID"_s, {{u"ID"_s, team}}), 3);
        // The entry edit writes every column the client may change at once, moving the entry to
        // category 12 with weight class 5.
        m_client->statement(u"update applied_athlete set compet_id = :compet_id, category_id = :category_id, "
                            u"jongmok_id = :jongmok_id, "
                            "a_name = :a_name, a_jumin = :a_jumin, a_weight = :a_weight, a_year = :a_year, "
                            "att_price = :att_price, "
                            "athlete_cnt = :athlete_cnt where (id = :id);"_s,
                            {{u"compet_id"_s, kCurrent},
                             {u"category_id"_s, 12},
                             {u"jongmok_id"_s, kSparring},
                             {u"a_name"_s, u"박서아"_s},
                             {u"a_jumin"_s, u"1611024234567"_s},
                             {u"a_weight"_s, 5},
                             {u"a_year"_s, 3},
                             {u"att_price"_s, 30000},
                             {u"athlete_cnt"_s, 1},
                             {u"id"_s, id}});
        QCOMPARE(scalar(u"select a_weight from applied_athlete where id = :ID"_s, {{u"ID"_s, id}}), 5);

        // ...but the center table and the catalog's writes are out of reach, and an
        // entry's key, running number, date and payment state are refused by the
        // view's and the table's triggers (the engine asks for UPDATE on every column
        // of a view written through triggers).
        for (const QString& sql :
             {u"select * from registed_center"_s, u"select login_pass from registed_center"_s,
              u"delete from applied_athlete"_s, u"update applied_kind set att_price = 0"_s,
              u"insert into competitions (c_name) values ('x')"_s, u"select * from athlete_weight"_s}) {
            // Each statement must fail with the engine's permission error, whatever the letter
            // case. The list covers reading any registed_center column, deleting entries, writing
            // fees or competitions, and reading athlete_weight directly.
            const QString error = expectFailure([&] { m_client->statement(sql); });
            QVERIFY2(error.contains(u"no permission"_s, Qt::CaseInsensitive),
                     qPrintable(sql + u": "_s + error));
        }
        // Each assignment touches one protected column, the ID included. The where clause matches
        // the current competition's entries, so there are rows to update.
        for (const QString& sql : {u"a_payed = 1"_s, u"a_guid = '1'"_s, u"a_idx = 99"_s,
                                   u"reg_date = '2026-12-31'"_s, u"extra_due = 1"_s, u"id = id + 1000"_s}) {
            const QString error = expectFailure([&] {
                m_client->statement(u"update applied_athlete set %1 where compet_id = 2"_s.arg(sql));
            });
            // The triggers' own message must come back unchanged for every one of them, not a
            // permission error.
            QVERIFY2(error == u"참가신청의 키, 도장, 순번, 등록일자와 납부 상태는 바꿀 수 없습니다."_s,
                     qPrintable(sql + u": "_s + error));
        }
    }

    // The same sign-in and entry list over the network, through the private server rather than the
    // embedded engine.
    void overTheServer()
    {
        // The network path: sign-in and the entry list as the client's user through the private server.
        const PrivateServer server = privateServer();
        // If the server could not be started, its problem text is shown and the test stops.
        QVERIFY2(server.running, qPrintable(server.problem));
        // The embedded engine holds the file while it has it open.
        m_client->close();
        m_admin->close();
        Connection conn(u"remote"_s);
        // A connection that has not signed in yet; the first sign-in below binds it to the second
        // center.
        conn.open(server.asClient(path()));
        QCOMPARE(conn.selectProcedure(u"REGISTED_CENTER_SEL_EMAIL"_s,
                                      {{u"E_MAIL"_s, u"yongin.jeil@demo.kr"_s}, {u"L_PASS"_s, u"jeil2026"_s}})
                     .integer(u"ID"_s),
                 kJeil);
        // While bound to the second center, the first center's list is empty even though S_ID
        // names the first center.
        QCOMPARE(conn.selectProcedure(u"APPLIED_ATHLETE_LIST"_s, {{u"C_ID"_s, kCurrent}, {u"S_ID"_s, kHanul}})
                     .rowCount(),
                 0);
        // Signing in as the first center rebinds the connection, and the same call then returns
        // its five entries.
        QCOMPARE(signInAs(conn, u"suwon.hanul@demo.kr"_s, u"hanul2026"_s), kHanul);
        QCOMPARE(conn.selectProcedure(u"APPLIED_ATHLETE_LIST"_s, {{u"C_ID"_s, kCurrent}, {u"S_ID"_s, kHanul}})
                     .rowCount(),
                 5);
        // The remote client's user is refused the center table too.
        QVERIFY(!expectFailure([&] { conn.statement(u"select * from registed_center"_s); }).isEmpty());
    }

    // After a bulk load, each of the client's frequent reads must leave this connection's
    // sequential read count of its table unchanged. The counts come from the engine's monitoring
    // tables. The bulk load adds 20 centers and 4000 entries with one member each. The entries
    // have 900 distinct name/jumin pairs, school and director 4 to 23, and 17-character keys
    // starting with 1.
    void readsUseIndexes()
    {
        // Many entries of other centers: the client's frequent reads must not scan the
        // table behind the view (the statistics are kept per table).
        m_admin->statement(uR"(execute block as
            declare i integer = 0;
            begin
              while (i < 20) do begin
                insert into registed_center (c_name, email) values ('c', 'bulk' || :i || '@demo.kr');
                i = i + 1;
              end
              i = 0;
              while (i < 4000) do begin
                insert into applied_athlete (compet_id, jongmok_id, category_id, a_name, a_jumin, school_id, director_id,
                                             att_price, a_guid, athlete_cnt)
                  values (2, 11, 11, 'bulk' || mod(:i, 900), lpad(mod(:i, 900), 13, '0'), 4 + mod(:i, 20),
                          4 + mod(:i, 20), 30000, '1' || lpad(:i, 16, '0'), 1);
                insert into applied_athlete_team (athlete_guid, a_name, athlete_id, compet_id)
                  values ('1' || lpad(:i, 16, '0'), 'm', 1, 2);
                i = i + 1;
              end
            end)"_s);
        // Recomputes the selectivity of the four indexes after the bulk load, so the optimizer
        // weighs them on the new row counts.
        for (const QString& index : {u"ix_applied_athlete_center"_s, u"ix_applied_athlete_person"_s,
                                     u"ux_applied_athlete_center_key"_s, u"ix_applied_athlete_team_center"_s})
            m_admin->statement(u"set statistics index "_s + index);

        // Reads the sequential record reads this connection has made on the named table, matched
        // by its stored upper-case name. A read that used only indexes leaves the number
        // unchanged.
        const auto seqReads = [&](const QString& table) {
            return RowSet::toInteger(
                m_client
                    ->statement(u"select r.mon$record_seq_reads from mon$table_stats t "
                                "join mon$record_stats r on r.mon$stat_id = t.mon$record_stat_id "
                                "join mon$attachments a on a.mon$stat_id = t.mon$stat_id "
                                "where a.mon$attachment_id = current_connection and t.mon$table_name = :T"_s,
                                {{u"T"_s, table}})
                    .value(0, 0));
        };
        // One read under test: a label for the failure message, the table whose count is watched,
        // and the call itself.
        struct Read
        {
            const char* what;
            QString table;
            std::function<void()> call;
        };
        // The statements are those the client issues, as in clientRights and entriesAndMembers.
        // Four of the six reads watch APPLIED_ATHLETE_DATA, the table behind the applied_athlete
        // view.
        const QList<Read> reads = {
            {"entry list", u"APPLIED_ATHLETE_DATA"_s,
             [&] {
                 m_client->selectProcedure(u"APPLIED_ATHLETE_LIST"_s,
                                           {{u"C_ID"_s, kCurrent}, {u"S_ID"_s, kHanul}});
             }},
            {"discount count", u"APPLIED_ATHLETE_DATA"_s,
             [&] {
                 m_client->statement(
                     u"select count(id) as ath_count from applied_athlete where compet_id = :compet_id and "
                     "director_id = :director_id and a_name = :ath_name and a_jumin = :ath_jumin"_s,
                     {{u"compet_id"_s, kCurrent},
                      {u"director_id"_s, kHanul},
                      {u"ath_name"_s, u"김도윤"_s},
                      {u"ath_jumin"_s, u"1503123012345"_s}});
             }},
            {"discount update", u"APPLIED_ATHLETE_DATA"_s,
             [&] {
                 m_client->statement(
                     u"update applied_athlete set att_price = :new_price where compet_id = :c_id and "
                     "a_name = :a_name and a_jumin = :a_jumin"_s,
                     {{u"new_price"_s, 20000.0},
                      {u"c_id"_s, kCurrent},
                      {u"a_name"_s, u"김도윤"_s},
                      {u"a_jumin"_s, u"1503123012345"_s}});
             }},
            {"member list", u"APPLIED_ATHLETE_TEAM_DATA"_s,
             [&] {
                 m_client->statement(
                     u"select * from applied_athlete_team where athlete_guid = :a_guid order by athlete_id"_s,
                     {{u"a_guid"_s, u"20261204140000005"_s}});
             }},
            {"fee by category", u"APPLIED_KIND"_s,
             [&] {
                 m_client->statement(u"select att_price from applied_kind where id = :cat_id;"_s,
                                     {{u"cat_id"_s, 11}});
             }},
            {"earlier athletes", u"APPLIED_ATHLETE_DATA"_s,
             [&] {
                 m_client->selectProcedure(u"APPLIED_ATHLETE_SEL_OLD"_s, {{u"S_ID"_s, kHanul}});
             }},
        };
        for (const Read& read : reads) {
            // Counts are read just before and just after each call, so earlier reads in the list
            // do not affect the comparison.
            const qint64 before = seqReads(read.table);
            read.call();
            QVERIFY2(seqReads(read.table) == before, read.what);
        }
    }
};

// A test main without a GUI application object.
QTEST_GUILESS_MAIN(TestCompetition)
#include "tst_competition.moc"
