// Times the center's sign-in check through the embedded engine on a copy of the
// demo competition database, as the client's user: the right password (the check
// the program makes at every sign-in), a wrong password and an address no center
// has, each on the same connection and on a new connection per check:
//   bench_sign_in [ZOLMAIN_FDB_TO_COPY] [ROUNDS]
#include "db/Connection.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Figures
{
    double median = 0;
    double mean = 0;
};

// The median and mean time of `rounds` runs, in milliseconds, after one to warm up.
Figures timed(int rounds, const std::function<void()>& run)
{
    run();
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    Figures f;
    f.median = ms[ms.size() / 2];
    for (const double m : ms)
        f.mean += m / double(ms.size());
    return f;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString source =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString::fromUtf8(QUELVO_BENCH_TEMPLATE);
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 40;
    QTemporaryDir dir;
    const QString path = dir.filePath(u"zolmain.fdb"_s);
    if (!QFile::copy(source, path)) {
        std::fprintf(stderr, "cannot copy %s (build the test databases first)\n", qPrintable(source));
        return 2;
    }
    try {
        Connection owner(u"owner"_s);
        owner.open({QString(), 3050, path, u"SYSDBA"_s, QString()});
        // Every check below comes from one workstation, far past its limits; the
        // wrong ones would wait after the fifth.
        owner.statement(u"update sign_in_limits set hashes_per_minute = 1000000, client_failures = 1000000, "
                        "max_failures = 1000000"_s);
        const ConnectionParams client{QString(), 3050, path, u"QUELVO_CLIENT"_s, QString()};
        Connection connection(u"client"_s);
        connection.open(client);
        const auto check = [](Connection& c, const QString& email, const QString& password) {
            c.selectProcedure(u"REGISTED_CENTER_SEL_EMAIL"_s,
                              {{u"E_MAIL"_s, email}, {u"L_PASS"_s, password}});
        };
        const struct
        {
            const char* name;
            QString email;
            QString password;
        } cases[] = {
            {"right password", u"suwon.hanul@demo.kr"_s, u"hanul2026"_s},
            {"wrong password", u"suwon.hanul@demo.kr"_s, u"hanul2027"_s},
            {"address no center has", u"nobody@demo.kr"_s, u"hanul2026"_s},
        };
        std::printf("sign-in check through the embedded engine, %d rounds (median / mean)\n", rounds);
        for (const auto& c : cases) {
            const Figures same = timed(rounds, [&] { check(connection, c.email, c.password); });
            const Figures fresh = timed(rounds, [&] {
                Connection once(u"once"_s);
                once.open(client);
                check(once, c.email, c.password);
            });
            std::printf("  %-24s %7.1f / %7.1f ms   new connection each: %7.1f / %7.1f ms\n", c.name,
                        same.median, same.mean, fresh.median, fresh.mean);
        }
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
