// Loading and showing a center's entry list of 5,000 entries in the main window,
// next to the bare APPLIED_ATHLETE_LIST call, through the embedded engine:
//   bench_entry_list [ZOLMAIN_FDB_TO_COPY]
// Runs offscreen unless a platform is chosen.
#include "core/GlobalVars.h"
#include "core/Settings.h"
#include "db/DbError.h"
#include "db/UDataModule.h"
#include "entries/uMain.h"
#include "ui/DataGrid.h"

#include "BenchMainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void report(const char* what, const QElapsedTimer& t, int times = 1)
{
    std::printf("  %-46s %9.2f ms  (peak memory %ld MiB)\n", what, double(t.nsecsElapsed()) / 1e6 / times,
                peakKiB() / 1024);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchMainWindow bench;
    try {
        if (!bench.open(argc, argv))
            return 1;
        TfmMain& window = *bench.window;
        TDataModule1& dataModule = bench.dataModule;
        QApplication::processEvents();
        std::printf("entry list of 5,000 entries\n");

        QElapsedTimer t;
        t.start();
        const RowSet rows = dataModule.APPLIED_ATHLETE_LIST(2, 1);
        report("APPLIED_ATHLETE_LIST through the database layer", t);

        auto* pages = window.findChild<QTabWidget*>(u"cxPageControl1"_s);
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

        constexpr int reloads = 20;
        t.restart();
        for (int i = 0; i < reloads; ++i) {
            window.btnRefreshClick();
            QApplication::processEvents();
        }
        report("refresh (re-read and show), each", t, reloads);
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
