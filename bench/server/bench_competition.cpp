// Times the client's frequent competition-database calls on the demo database and
// on one filled with 200,000 entries of 2,000 centers, through the embedded engine:
//   bench_competition [ZOLMAIN_FDB_TO_COPY] [ROUNDS]
#include "db/Connection.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

struct Call
{
    const char* name;
    std::function<void(Connection&)> run;
};

const QList<Call>& calls()
{
    static const QList<Call> list = {
        {"APPLIED_ATHLETE_LIST (one center)",
         [](Connection& c) { c.selectProcedure(u"APPLIED_ATHLETE_LIST"_s, {{u"C_ID"_s, 2}, {u"S_ID"_s, 1}}); }},
        {"discount count",
         [](Connection& c) {
             c.statement(u"select count(id) as ath_count from applied_athlete where compet_id = :compet_id and "
                         "director_id = :director_id and a_name = :ath_name and a_jumin = :ath_jumin"_s,
                         {{u"compet_id"_s, 2}, {u"director_id"_s, 1}, {u"ath_name"_s, u"김도윤"_s},
                          {u"ath_jumin"_s, u"1503123012345"_s}});
         }},
        {"discount update",
         [](Connection& c) {
             c.statement(u"update applied_athlete set att_price = :new_price where compet_id = :c_id and a_name = :a_name "
                         "and a_jumin = :a_jumin"_s,
                         {{u"new_price"_s, 20000.0}, {u"c_id"_s, 2}, {u"a_name"_s, u"김도윤"_s},
                          {u"a_jumin"_s, u"1503123012345"_s}});
         }},
        {"member list by athlete_guid",
         [](Connection& c) {
             c.statement(u"select * from applied_athlete_team where athlete_guid = :a_guid order by athlete_id"_s,
                         {{u"a_guid"_s, u"20261204140000005"_s}});
         }},
        {"fee by category id",
         [](Connection& c) { c.statement(u"select att_price from applied_kind where id = :cat_id;"_s, {{u"cat_id"_s, 11}}); }},
        {"fee method by event id",
         [](Connection& c) {
             c.statement(u"Select c_methode from applied_jongmok where id = :jongmok_id;"_s, {{u"jongmok_id"_s, 14}});
         }},
        {"APPLIED_ATHLETE_SEL_OLD (one center)",
         [](Connection& c) { c.selectProcedure(u"APPLIED_ATHLETE_SEL_OLD"_s, {{u"S_ID"_s, 1}}); }},
    };
    return list;
}

// 2,000 more centers with 100 entries each in the current competition, every
// tenth a team entry with three members.
void fill(Connection& admin)
{
    admin.statement(uR"(execute block as
        declare c integer = 0;
        declare e integer;
        declare g varchar(17);
        declare cid integer;
        begin
          while (c < 2000) do begin
            insert into registed_center (c_name, center_name, email, approved)
              values ('관장' || :c, '도장' || :c, 'bench' || :c || '@demo.kr', 1) returning id into :cid;
            e = 0;
            while (e < 100) do begin
              g = '3' || lpad(:c * 100 + :e, 16, '0');
              insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year,
                                           reg_date, a_payed, a_idx, school_id, director_id, att_price, a_guid,
                                           athlete_cnt)
                values (2, iif(mod(:e, 10) = 0, 15, 11), iif(mod(:e, 10) = 0, 51, 11), 0,
                        '선수' || mod(:e, 60), lpad(:c * 1000 + mod(:e, 60), 13, '0'), 3, '2026-12-13', 0, :e + 1,
                        :cid, :cid, 30000, :g, 1);
              if (mod(:e, 10) = 0) then begin
                insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
                  values (:g, '팀원1', '1', 0, 1, 2);
                insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
                  values (:g, '팀원2', '2', 0, 2, 2);
                insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
                  values (:g, '팀원3', '3', 0, 3, 2);
              end
              e = e + 1;
            end
            c = c + 1;
          end
        end)"_s);
    for (const QString& index : {u"ix_applied_athlete_list"_s, u"ix_applied_athlete_person"_s})
        admin.statement(u"set statistics index "_s + index);
}

void measure(const char* label, const QString& path, int rounds)
{
    Connection conn(u"bench"_s);
    conn.open({QString(), 3050, path, u"SYSDBA"_s, QString()});
    const qint64 entries = conn.statement(u"select count(*) as n from applied_athlete"_s).integer(u"N"_s);
    std::printf("\n%s (%lld entries)\n", label, static_cast<long long>(entries));
    for (const Call& call : calls()) {
        call.run(conn); // warm the caches
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < rounds; ++i)
            call.run(conn);
        std::printf("  %-40s %8.3f ms per call\n", call.name, double(t.nsecsElapsed()) / 1e6 / rounds);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString source = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString::fromUtf8(QUELVO_BENCH_TEMPLATE);
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 200;
    QTemporaryDir dir;
    const QString empty = dir.filePath(u"empty.fdb"_s);
    const QString large = dir.filePath(u"large.fdb"_s);
    if (!QFile::copy(source, empty) || !QFile::copy(source, large)) {
        std::fprintf(stderr, "cannot copy %s (build the test databases first)\n", qPrintable(source));
        return 2;
    }
    try {
        {
            Connection admin(u"fill"_s);
            admin.open({QString(), 3050, large, u"SYSDBA"_s, QString()});
            QElapsedTimer t;
            t.start();
            fill(admin);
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
