// Times the database layer's calls against a local database through the embedded
// engine: bench_db_layer PATH_TO_tkd_user.fdb [ROUNDS]
#include "db/Connection.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_db_layer PATH_TO_tkd_user.fdb [ROUNDS]\n");
        return 2;
    }
    // ROUNDS defaults to 1000, and both loops below make that many calls, so the two per-call
    // figures compare like with like.
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 1000;
    try {
        Connection conn(u"bench"_s);
        // An empty host opens the path through the embedded engine as SYSDBA without a password.
        conn.open({QString(), 3050, QString::fromLocal8Bit(argv[1]), u"SYSDBA"_s, QString()});
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < rounds; ++i)
            conn.selectProcedure(u"ASSOCIATION_LOGIN_INFO"_s, {{u"A_ID"_s, 1}});
        // The per-call figure is the loop's total time divided by the rounds, so it includes the
        // layer's own work around each call.
        std::printf("ASSOCIATION_LOGIN_INFO: %.3f ms per call over %d calls\n",
                    double(t.nsecsElapsed()) / 1e6 / rounds, rounds);
        // Restarting keeps the procedure loop's time out of the plain statement's figure.
        t.restart();
        for (int i = 0; i < rounds; ++i)
            conn.statement(u"select id from associations where id = :ID"_s, {{u"ID"_s, 1}});
        std::printf("statement by key: %.3f ms per call over %d calls\n",
                    double(t.nsecsElapsed()) / 1e6 / rounds, rounds);
    } catch (const DbError& e) {
        // A failure to open or in any call ends the run with 1; a missing path ends it with 2.
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
