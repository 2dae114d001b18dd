// Round trips and time of the program's actions over a slow line: the calls each
// action makes through the database layer (in the order the windows make them),
// against the private server (tools/fb-server) through a delaying proxy on loopback
// that counts request/response turns:
//   bench_network SERVER_PORT [DELAY_MS] [TEMPLATE_FOLDER]
// The databases are copies of the test templates; the client user and password are
// those tools/fb-server makes ($QUELVO_CLIENT_USER, $QUELVO_SERVER_CLIENT_PASSWORD).
#include "PrivateServerBench.h"
#include "core/Settings.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "services/CenterSession.h"
#include "services/CompetitionData.h"
#include "services/EntryActions.h"
#include "services/EntryFees.h"
#include "services/SignInAhead.h"

#include "DelayProxy.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;
using BenchSupport::copyTree;
using BenchSupport::env;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_network SERVER_PORT [DELAY_MS] [TEMPLATE_FOLDER]\n");
        return 2;
    }
    const int serverPort = std::atoi(argv[1]);
    const int delay = argc > 2 ? std::atoi(argv[2]) : 20;
    const QString templates =
        argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString::fromUtf8(QUELVO_BENCH_TEMPLATES);
    QTemporaryDir dir;
    if (!copyTree(templates, dir.path())) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(templates));
        return 1;
    }
    DelayProxy proxy(serverPort, delay);
    if (proxy.port() == 0) {
        std::fprintf(stderr, "the proxy cannot listen\n");
        return 1;
    }

    Settings settings;
    settings.address = u"127.0.0.1"_s;
    settings.port = proxy.port();
    settings.databaseRoot = BenchSupport::serverDatabaseRoot(serverPort, dir.path());
    if (settings.databaseRoot.isEmpty()) {
        std::fprintf(stderr, "no private server of tools/fb-server on port %d\n", serverPort);
        return 1;
    }
    settings.user = env("QUELVO_CLIENT_USER", u"QUELVO_CLIENT"_s);
    settings.password = env("QUELVO_SERVER_CLIENT_PASSWORD", u"test-client"_s);

    std::printf("%d ms per round trip, private server on port %d\n", delay, serverPort);
    std::printf("  %-44s %12s %10s %8s\n", "action", "round trips", "time", "calls");
    quint64 calls = 0;
    // Round trips and milliseconds of an action, printed and returned.
    const auto measure = [&](const char* what, const std::function<quint64()>& action) {
        const long before = proxy.roundTrips();
        QElapsedTimer t;
        t.start();
        const quint64 n = action();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        const long trips = proxy.roundTrips() - before;
        std::printf("  %-44s %12ld %8.0f ms %8llu\n", what, trips, ms, static_cast<unsigned long long>(n));
        calls += n;
        return std::pair<long, double>(trips, ms);
    };

    try {
        Connection directory(u"directory"_s);
        Connection competition(u"competition"_s);
        CenterSession session;
        CompetitionData competitionData(session);
        // As the program does: the competition data goes on on the sign-in window's
        // competition connection.
        competitionData.shareSignedInConnection(competition);
        Connection& conn = competitionData.connection();
        int associationId = 0;

        // The sign-in window: the directory connection and the association list.
        measure("start to the sign-in window", [&] {
            directory.open({settings.address, settings.port, settings.directoryDatabasePath(), settings.user,
                            settings.password});
            const RowSet rows = directory.selectProcedure(u"ASSOCIATION_LOGIN_SEL"_s);
            for (int r = 0; r < rows.rowCount(); ++r) {
                if (rows.text(r, u"A_NAME"_s) == u"대한태권도협회 경기도지부"_s)
                    associationId = int(rows.integer(r, u"ID"_s));
            }
            return directory.callCount();
        });

        // As the window does once the association is known (remembered, or chosen):
        // what the sign-in needs and does not depend on the password is read while
        // the director types the address and the password (some 8 seconds).
        QObject window;
        readSignInAhead(directory, competition, settings, associationId, &window, {});
        const auto idle = [&](int ms) {
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < ms) {
                QCoreApplication::processEvents();
                QThread::msleep(5);
            }
        };
        const long aheadBefore = proxy.roundTrips();
        idle(8000);
        std::printf("  %-44s %12ld\n", "(read ahead while the director types)",
                    proxy.roundTrips() - aheadBefore);

        // The sign-in: association, competition connection, version, center; then
        // the competition data with its binding and lookups, and the entry window's
        // competition record.
        const auto signIn = measure("the sign-in (to the entry window shown)", [&] {
            const quint64 before = directory.callCount();
            const RowSet association =
                directory.selectProcedure(u"ASSOCIATION_LOGIN_INFO"_s, {{u"A_ID"_s, associationId}});
            session.serverAddress = settings.address;
            session.databasePath = settings.competitionDatabasePath(association.text(u"FOLDER_NAME"_s));
            competition.open(
                {settings.address, settings.port, session.databasePath, settings.user, settings.password});
            competition.prepareAhead(u"REGISTED_CENTER_SEL_EMAIL"_s);
            directory.selectProcedure(u"UPDATE_FILE_SEL_VERSION"_s, {{u"FILE_ID"_s, u"2"_s}});
            const RowSet center = competition.selectProcedure(
                u"REGISTED_CENTER_SEL_EMAIL"_s,
                {{u"E_MAIL"_s, u"suwon.hanul@demo.kr"_s}, {u"L_PASS"_s, u"hanul2026"_s}});
            if (center.isEmpty())
                throw DbError(u"the demo center did not sign in"_s);
            session.centerId = session.directorId = int(center.integer(u"ID"_s));
            session.loginEmail = u"suwon.hanul@demo.kr"_s;
            session.loginPassword = u"hanul2026"_s;
            competitionData.open(settings);
            session.activeCompetitionId = competitionData.activeCompetition();
            competitionData.competitionRecord(session.activeCompetitionId);
            return directory.callCount() - before + competition.callCount();
        });
        // As the program does once the entry window is shown: the entry page's and a
        // new entry's statements prepared while the director reads the notice.
        competitionData.prepareAhead();

        QString firstGuid;
        const auto entryPage = [&] {
            const quint64 before = conn.callCount();
            competitionData.eventNames(session.activeCompetitionId);
            competitionData.categoryNames(session.activeCompetitionId);
            const RowSet rows =
                competitionData.entriesOfCenter(session.activeCompetitionId, session.centerId);
            firstGuid = rows.text(0, u"A_GUID"_s);
            competitionData.membersOfEntry(firstGuid); // the focused entry's members
            return conn.callCount() - before;
        };
        idle(3000); // the notice is read
        const auto firstVisit = measure("the entry page, first visit", entryPage);
        std::printf("  %-44s %12ld %8.0f ms\n", "(the click to the entry list, reading aside)",
                    signIn.first + firstVisit.first, signIn.second + firstVisit.second);
        measure("the entry page, later visit", entryPage);

        EntryFees fees(conn, session);
        qint64 guid = 50000000000000000LL;
        const auto newEntry = [&](int jongmok, int category, int weight, const QString& name) {
            NewEntry entry;
            entry.A_GUID = QString::number(++guid);
            entry.A_NAME = name;
            entry.A_JUMIN = u"1601013012345"_s;
            entry.JONGMOK_ID = jongmok;
            entry.CATEGORY_ID = category;
            entry.A_WEIGHT = weight;
            entry.REG_DATE = u"2027-01-05"_s;
            entry.A_IDX = int(guid % 100000);
            entry.SCHOOL_ID = entry.DIRECTOR_ID = session.directorId;
            entry.COMPET_ID = session.activeCompetitionId;
            entry.ATT_PRICE = fees.GetAttendPrice(category);
            return entry;
        };
        measure("adding one entry", [&] {
            const quint64 before = conn.callCount();
            const NewEntry entry = newEntry(11, 13, 9, u"벤치선수"_s);
            competitionData.addEntry(entry);
            fees.CalculateDiscountPrice(entry.A_NAME, entry.A_JUMIN, entry.ATT_PRICE);
            competitionData.entriesOfCenter(session.activeCompetitionId, session.centerId);
            competitionData.membersOfEntry(entry.A_GUID);
            return conn.callCount() - before;
        });
        measure("a batch of 20", [&] {
            const quint64 before = conn.callCount();
            for (int i = 0; i < 20; ++i)
                competitionData.addEntry(newEntry(11, 13, 9, u"일괄선수"_s + QString::number(i)));
            competitionData.entriesOfCenter(session.activeCompetitionId, session.centerId);
            return conn.callCount() - before;
        });

        // A team entry to give a member to (not measured).
        // A team entry carries no resident number (the server refuses one).
        NewEntry team = newEntry(15, 51, 0, u"벤치팀"_s);
        team.A_JUMIN.clear();
        competitionData.addEntry(team);
        int teamId = 0;
        {
            const RowSet rows =
                competitionData.entriesOfCenter(session.activeCompetitionId, session.centerId);
            for (int r = 0; r < rows.rowCount(); ++r) {
                if (rows.text(r, u"A_GUID"_s) == team.A_GUID)
                    teamId = int(rows.integer(r, u"ID"_s));
            }
        }
        measure("saving one team member", [&] {
            const quint64 before = conn.callCount();
            TeamMember member;
            member.ATHLETE_GUID = team.A_GUID;
            member.A_NAME = u"팀원"_s;
            member.A_JUMIN = u"1601013012346"_s;
            member.A_YEAR = 3;
            member.ATHLETE_ID = teamId;
            member.COMPET_ID = session.activeCompetitionId;
            competitionData.insertMemberRow(member);
            fees.RecountTeamEntry(teamId, 15, 51, 1);
            competitionData.entriesOfCenter(session.activeCompetitionId, session.centerId);
            return conn.callCount() - before;
        });
        // The entry window's withdrawal (EntryActions::Withdraw): members, entry, discount
        // rule, list. One statement fewer than it used to be: the withdrawn entry's fee
        // is no longer read, the rule repricing from each entry's own category.
        EntryActions actions(competitionData);
        measure("withdrawing an entry", [&] {
            const quint64 before = conn.callCount();
            actions.Withdraw({teamId, team.A_GUID, team.A_NAME, team.A_JUMIN});
            competitionData.entriesOfCenter(session.activeCompetitionId, session.centerId);
            return conn.callCount() - before;
        });

        // The parts: one more connection to the competition database, a first and
        // a repeated call, a write.
        Connection extra(u"extra"_s);
        measure("open a connection", [&] {
            extra.open(
                {settings.address, settings.port, session.databasePath, settings.user, settings.password});
            return extra.callCount();
        });
        for (const char* what : {"a first call (ACTIVE_COMPETITION_SEL)", "the same call repeated"}) {
            measure(what, [&] {
                const quint64 before = extra.callCount();
                extra.selectProcedure(u"ACTIVE_COMPETITION_SEL"_s);
                return extra.callCount() - before;
            });
        }
        measure("close it", [&] {
            extra.close();
            return quint64(0);
        });

        // The list of a center with 5,000 entries (filled past the proxy, as SYSDBA).
        {
            Connection admin(u"fill"_s);
            admin.open({settings.address, serverPort, session.databasePath, u"SYSDBA"_s,
                        env("QUELVO_SERVER_SYSDBA_PASSWORD", u"test-sysdba"_s)});
            const int have = int(
                competitionData.entriesOfCenter(session.activeCompetitionId, session.centerId).rowCount());
            admin.statement(uR"(execute block as
                declare i integer = 0;
                declare n integer = %1;
                declare c integer = %2;
                declare s integer = %3;
                begin
                  while (i < n) do begin
                    insert into applied_athlete_data (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin,
                                                      a_year, reg_date, a_payed, a_idx, school_id, director_id,
                                                      att_price, a_guid, athlete_cnt)
                      values (:c, 11, 13, 9, '선수' || :i, lpad(:i, 13, '0'), mod(:i, 6) + 1, '2026-12-13',
                              mod(:i, 2), 20000 + mod(:i, 10000), :s, :s, 30000, '6' || lpad(:i, 16, '0'), 1);
                    i = i + 1;
                  end
                end)"_s.arg(5000 - have)
                                .arg(session.activeCompetitionId)
                                .arg(session.centerId));
        }
        measure("the list of 5,000 entries (APPLIED_ATHLETE_LIST)", [&] {
            const quint64 before = conn.callCount();
            const int rows =
                competitionData.entriesOfCenter(session.activeCompetitionId, session.centerId).rowCount();
            if (rows != 5000)
                throw DbError(u"the list has %1 rows"_s.arg(rows));
            return conn.callCount() - before;
        });
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    std::printf("  %-44s %12ld %10s %8llu\n", "all", proxy.roundTrips(), "",
                static_cast<unsigned long long>(calls));
    return 0;
}
