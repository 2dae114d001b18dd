// Loading and showing a center's entry list of 5,000 entries in the main window,
// next to the bare APPLIED_ATHLETE_LIST call, through the embedded engine:
//   bench_entry_list [ZOLMAIN_FDB_TO_COPY]
// Runs offscreen unless a platform is chosen.
#include "ui/DataGrid.h"
#include "db/DbError.h"
#include "core/GlobalVars.h"
#include "core/Settings.h"
#include "db/UDataModule.h"
#include "entries/uMain.h"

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
    const QString source = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString::fromUtf8(QUELVO_BENCH_TEMPLATE);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"zolmain.fdb"_s);
    if (!QFile::copy(source, path)) {
        std::fprintf(stderr, "cannot copy %s (build the test databases first)\n", qPrintable(source));
        return 2;
    }
    try {
        Connection admin(u"fill"_s);
        admin.open({QString(), 3050, path, u"SYSDBA"_s, QString()});
        admin.statement(uR"(execute block as
            declare i integer = 0;
            begin
              while (i < 4995) do begin
                insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year,
                                             reg_date, a_payed, a_idx, school_id, director_id, att_price, a_guid,
                                             athlete_cnt)
                  values (2, iif(mod(:i, 7) = 0, 15, 11), iif(mod(:i, 7) = 0, 51, 11 + mod(:i, 2)), mod(:i, 4),
                          '선수' || :i, lpad(:i, 13, '0'), mod(:i, 6) + 1, '2026-12-13', mod(:i, 2), 6 + :i, 1, 1,
                          30000, '4' || lpad(:i, 16, '0'), 1);
                i = i + 1;
              end
            end)"_s);
        admin.close();

        Settings settings;
        settings.address.clear();
        settings.user = u"SYSDBA"_s;
        GlobalVars::DatabasePath = path;
        GlobalVars::CenterId = GlobalVars::DirectorId = 1;
        GlobalVars::AssociationName = u"벤치마크"_s;

        TDataModule1 dataModule;
        TfmMain window(dataModule);
        const QString error = dataModule.DataModuleCreate(settings);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        window.resize(1280, 800);
        window.show();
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
        std::printf("  rows listed: %d, footer: %s won\n", grid->rowCount(), qPrintable(grid->footerText(u"ATT_PRICE"_s)));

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
