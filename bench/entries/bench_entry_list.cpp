// Loading and showing a center's entry list of 5,000 entries in the entry window,
// next to the bare APPLIED_ATHLETE_LIST call, through the embedded engine, and the
// memory it takes: the peak while listing and over 200 refreshes, and what the
// process holds after the first refresh and after the 200th.
//   bench_entry_list [ZOLMAIN_FDB_TO_COPY]
// Runs offscreen unless a platform is chosen.
#include "core/Settings.h"
#include "db/DbError.h"
#include "entries/EntryWindow.h"
#include "services/CenterSession.h"
#include "services/CompetitionData.h"
#include "ui/DataGrid.h"

#include "BenchEntryWindow.h"
#include "ProcessMemory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

double mib(long kib)
{
    return double(kib) / 1024.0;
}

void report(const char* what, const QElapsedTimer& t, int times = 1)
{
    std::printf("  %-46s %9.2f ms  (peak memory %.1f MiB)\n", what, double(t.nsecsElapsed()) / 1e6 / times,
                mib(ProcessMemory::peakKiB()));
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchEntryWindow bench;
    try {
        if (!bench.open(argc, argv))
            return 1;
        EntryWindow& window = *bench.window;
        CompetitionData& competitionData = bench.competitionData;
        QApplication::processEvents();
        // The embedded engine runs the server's side in this process: the center's
        // password check (Argon2id over 64 MiB) made the peak of the sign-in. On an
        // association's server it runs there; the list's figures start after it.
        std::printf("signed in through the embedded engine: peak memory %.1f MiB, %.1f MiB held after\n",
                    mib(ProcessMemory::peakKiB()), mib(ProcessMemory::residentKiB()));
        ProcessMemory::resetPeak();
        std::printf("entry list of 5,000 entries\n");

        QElapsedTimer t;
        t.start();
        {
            // The bare call's rows are the benchmark's own: gone before the window reads.
            const RowSet rows = competitionData.entriesOfCenter(2, 1);
            report("APPLIED_ATHLETE_LIST through the database layer", t);
        }

        auto* pages = window.findChild<QTabWidget*>(u"pages"_s);
        auto* grid = window.findChild<DataGrid*>(u"gridAthlete"_s);
        t.restart();
        pages->setCurrentIndex(1);
        QApplication::processEvents();
        report("open the entry page (lookups, list, grid shown)", t);
        std::printf("  rows listed: %d, footer: %s won\n", grid->rowCount(),
                    qPrintable(grid->footerText(u"ATT_PRICE"_s)));

        t.restart();
        QScrollBar* bar = grid->view()->verticalScrollBar();
        int pagesShown = 0;
        for (int v = 0; v <= bar->maximum(); v += bar->pageStep(), ++pagesShown) {
            bar->setValue(v);
            grid->view()->viewport()->repaint();
        }
        report("scroll to the bottom, each page painted", t, pagesShown);

        // 200 refreshes, the first 20 timed. What is held after the first, the 20th
        // and the last tells whether refreshing keeps anything (the allocator settles
        // over the first few).
        constexpr int refreshes = 200, timed = 20;
        long afterFirst = 0, afterTimed = 0;
        t.restart();
        for (int i = 0; i < refreshes; ++i) {
            window.btnRefreshClick();
            QApplication::processEvents();
            if (i == 0)
                afterFirst = ProcessMemory::residentKiB();
            if (i + 1 == timed) {
                report("refresh (re-read and show), each", t, timed);
                afterTimed = ProcessMemory::residentKiB();
            }
        }
        const long afterLast = ProcessMemory::residentKiB();
        std::printf("  memory held after refresh 1: %.1f MiB, %d: %.1f MiB, %d: %.1f MiB (%+.1f MiB since "
                    "%d); peak %.1f MiB\n",
                    mib(afterFirst), timed, mib(afterTimed), refreshes, mib(afterLast),
                    mib(afterLast - afterTimed), timed, mib(ProcessMemory::peakKiB()));
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
