// Times the client's frequent competition-database calls on the demo database and
// on one filled with 200,000 entries of 2,000 centers, through the embedded engine,
// as the database owner and as the client's user signed in as the first center
// (whose connection the sign-in check binds to it):
//   bench_competition [ZOLMAIN_FDB_TO_COPY] [ROUNDS]
#include "db/Connection.h"
#include "db/DbError.h"

#include "LargeCompetition.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Ids the demo data gives: the first center's first entry in the current
// competition and the first member of its team entry.
int kFirstEntry = 0;
// Both ids are set by measure before any call runs. The call lambdas read them on each run, so the
// list, though built once, uses the ids of whichever database is being measured.
int kFirstMember = 0;

// One timed call: the name it prints and a body that takes the connection. This lets the same
// statement be timed once as the owner and once as the client's user.
struct Call
{
    const char* name;
    std::function<void(Connection&)> run;
};

const QList<Call>& calls()
{
    // Built on the first call and then kept. The lambdas capture nothing, so the only values that
    // change between databases are the two ids above.
    static const QList<Call> list = {
        {"APPLIED_ATHLETE_LIST (one center)",
         [](Connection& c) {
             c.selectProcedure(u"APPLIED_ATHLETE_LIST"_s, {{u"C_ID"_s, 2}, {u"S_ID"_s, 1}});
         }},
        {"discount count",
         [](Connection& c) {
             c.statement(
                 u"select count(id) as ath_count from applied_athlete where compet_id = :compet_id and "
                 "director_id = :director_id and a_name = :ath_name and a_jumin = :ath_jumin"_s,
                 {{u"compet_id"_s, 2},
                  {u"director_id"_s, 1},
                  {u"ath_name"_s, u"김도윤"_s},
                  {u"ath_jumin"_s, u"1503123012345"_s}});
         }},
        {"discount update",
         [](Connection& c) {
             c.statement(u"update applied_athlete set att_price = :new_price where compet_id = :c_id and "
                         u"a_name = :a_name "
                         "and a_jumin = :a_jumin"_s,
                         {{u"new_price"_s, 20000.0},
                          {u"c_id"_s, 2},
                          {u"a_name"_s, u"김도윤"_s},
                          {u"a_jumin"_s, u"1503123012345"_s}});
         }},
        {"member list by athlete_guid",
         [](Connection& c) {
             c.statement(
                 u"select * from applied_athlete_team where athlete_guid = :a_guid order by athlete_id"_s,
                 {{u"a_guid"_s, u"20261204140000005"_s}});
         }},
        {"fee by category id",
         [](Connection& c) {
             c.statement(u"select att_price from applied_kind where id = :cat_id;"_s, {{u"cat_id"_s, 11}});
         }},
        {"fee method by event id",
         [](Connection& c) {
             c.statement(u"Select c_methode from applied_jongmok where id = :jongmok_id;"_s,
                         {{u"jongmok_id"_s, 14}});
         }},
        {"APPLIED_ATHLETE_SEL_OLD (one center)",
         [](Connection& c) {
             c.selectProcedure(u"APPLIED_ATHLETE_SEL_OLD"_s, {{u"S_ID"_s, 1}});
         }},
        // The demo's first entry of the first center in the current competition, rewritten as it is.
        {"qUpdateAthlete (entry edit)",
         [](Connection& c) {
             c.statement(
                 u"update applied_athlete set compet_id = :compet_id, category_id = :category_id, "
                 "jongmok_id = :jongmok_id, a_name = :a_name, a_jumin = :a_jumin, a_weight = :a_weight, "
                 "a_year = :a_year, att_price = :att_price, athlete_cnt = :athlete_cnt where (id = :id);"_s,
                 {{u"compet_id"_s, 2},
                  {u"category_id"_s, 11},
                  {u"jongmok_id"_s, 11},
                  {u"a_name"_s, u"김도윤"_s},
                  {u"a_jumin"_s, u"1503123012345"_s},
                  {u"a_weight"_s, 2},
                  {u"a_year"_s, 4},
                  {u"att_price"_s, 20000},
                  {u"athlete_cnt"_s, 1},
                  {u"id"_s, kFirstEntry}});
         }},
        {"q_UpdCntPrice (member recount)",
         [](Connection& c) {
             c.statement(
                 u"update applied_athlete set att_price = :att_price, athlete_cnt = :athlete_cnt where (id = :id);"_s,
                 {{u"att_price"_s, 20000.0}, {u"athlete_cnt"_s, 1}, {u"id"_s, kFirstEntry}});
         }},
        {"member update by ID",
         [](Connection& c) {
             // Old_ID is the first member of the team entry whose guid the member list call also
             // uses; measure looks it up.
             c.statement(
                 u"UPDATE APPLIED_ATHLETE_TEAM SET A_NAME = :A_NAME, A_JUMIN = :A_JUMIN, A_YEAR = :A_YEAR, "
                 "ATHLETE_ID = :ATHLETE_ID WHERE ID = :Old_ID"_s,
                 {{u"A_NAME"_s, u"김도윤"_s},
                  {u"A_JUMIN"_s, u"1503123012345"_s},
                  {u"A_YEAR"_s, 4},
                  {u"ATHLETE_ID"_s, 1},
                  {u"Old_ID"_s, kFirstMember}});
         }},
    };
    return list;
}

// Runs once untimed, then `rounds` times under one timer, and returns the mean in milliseconds.
// For example, 200 rounds taking 50,000,000 ns in all give 50,000,000 / 1e6 / 200 = 0.25 ms per
// call.
double perCall(int rounds, const std::function<void()>& run)
{
    run(); // warm the caches
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rounds; ++i)
        run();
    return double(t.nsecsElapsed()) / 1e6 / rounds;
}

void measure(const char* label, const QString& path, int rounds)
{
    Connection owner(u"bench"_s);
    owner.open({QString(), 3050, path, u"SYSDBA"_s, QString()});
    // Firebird returns an unquoted alias upper-cased, so the count aliased n is read as N; the
    // same holds for ID below.
    const qint64 entries = owner.statement(u"select count(*) as n from applied_athlete"_s).integer(u"N"_s);
    // The smallest id among entries with compet_id 2 and school_id 1, leaving out the entry whose
    // guid the team member calls use. It must be read before any call runs, since the entry edit
    // and the recount target it.
    kFirstEntry =
        int(owner
                .statement(u"select min(id) as id from applied_athlete where compet_id = 2 and school_id = 1 "
                           "and a_guid <> '20261204140000005'"_s)
                .integer(u"ID"_s));
    kFirstMember = int(owner
                           .statement(u"select min(id) as id from applied_athlete_team "
                                      "where athlete_guid = '20261204140000005'"_s)
                           .integer(u"ID"_s));
    std::printf("\n%s (%lld entries)\n", label, static_cast<long long>(entries));
    // The sign-in checks below come from one client, far past its limit per minute.
    owner.statement(u"update sign_in_limits set hashes_per_minute = 1000000"_s);

    // A second connection to the same file as the client's user; every call below is timed on both
    // connections.
    Connection client(u"bench-client"_s);
    client.open({QString(), 3050, path, u"QUELVO_CLIENT"_s, QString()});
    const Params signIn = {{u"E_MAIL"_s, u"suwon.hanul@demo.kr"_s}, {u"L_PASS"_s, u"hanul2026"_s}};
    // The sign-in check and the binding get a twentieth of the rounds, and at least one: 200
    // rounds give 10, while 19 give 19 / 20 = 0, raised to 1.
    const int slowRounds = std::max(1, rounds / 20);
    std::printf("  %-40s %8.3f ms per call\n", "sign-in check (client)",
                perCall(slowRounds, [&] { client.selectProcedure(u"REGISTED_CENTER_SEL_EMAIL"_s, signIn); }));
    // CENTER_BIND is timed only when the catalogue lists such a procedure, so a database without
    // it still gets every other figure.
    const bool canBind = owner
                             .statement(u"select count(*) as n from rdb$procedures "
                                        "where rdb$procedure_name = 'CENTER_BIND'"_s)
                             .integer(u"N"_s) > 0;
    if (canBind) {
        std::printf("  %-40s %8.3f ms per call\n", "CENTER_BIND (client)",
                    perCall(slowRounds, [&] { client.executeProcedure(u"CENTER_BIND"_s, signIn); }));
    }
    // Each call is timed as the owner first, then as the client with the same round count, and
    // both figures print on one line. The client's runs follow the sign-in and binding calls made
    // above on that same connection.
    for (const Call& call : calls()) {
        const double asOwner = perCall(rounds, [&] { call.run(owner); });
        const double asClient = perCall(rounds, [&] { call.run(client); });
        std::printf("  %-40s %8.3f ms owner %8.3f ms client\n", call.name, asOwner, asClient);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // With no argument, the database copied is the one the build names in QUELVO_BENCH_TEMPLATE.
    const QString source =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString::fromUtf8(QUELVO_BENCH_TEMPLATE);
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 200;
    QTemporaryDir dir;
    const QString empty = dir.filePath(u"empty.fdb"_s);
    const QString large = dir.filePath(u"large.fdb"_s);
    // Two copies of one source: one kept as it is for the demo figures, one filled below. A failed
    // copy exits with 2, apart from the 1 of a database error.
    if (!QFile::copy(source, empty) || !QFile::copy(source, large)) {
        std::fprintf(stderr, "cannot copy %s (build the test databases first)\n", qPrintable(source));
        return 2;
    }
    try {
        {
            // Scoped to this block, so the filling connection's lifetime ends before measure opens
            // its own connections to the large copy.
            Connection admin(u"fill"_s);
            admin.open({QString(), 3050, large, u"SYSDBA"_s, QString()});
            QElapsedTimer t;
            t.start();
            BenchSupport::fillLargeCompetition(admin);
            // elapsed gives milliseconds, divided by 1000 to print seconds.
            std::printf("filled 200,000 entries of 2,000 centers in %.1f s\n", double(t.elapsed()) / 1000.0);
        }
        measure("demo database", empty, rounds);
        measure("large database", large, rounds);
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
