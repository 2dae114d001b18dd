// Adding one entry from the entry window, end to end (the accepted entry dialog's
// values written, the discount rule, the list of 5,000 entries read again and the
// new entry focused), next to the same calls made bare through the database layer,
// and the number of statements the action sends:
//   bench_add_entry [ZOLMAIN_FDB_TO_COPY]
// Runs offscreen unless a platform is chosen.
#include "core/Clock.h"
#include "core/EntryKey.h"
#include "core/Settings.h"
#include "db/DbError.h"
#include "entries/EntryDialog.h"
#include "entries/EntryWindow.h"
#include "services/CenterSession.h"
#include "services/CompetitionData.h"
#include "services/EntryFees.h"
#include "ui/DataGrid.h"

#include "BenchEntryWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRounds = 40;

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
        BenchEntryWindow::stepClock(1); // a fresh key for every entry: a millisecond per call
        DataGrid* grid = bench.openEntryPage();
        Connection& conn = competitionData.connection();

        // The dialog as the user leaves it: sparring, a category with weight classes,
        // an athlete entered twice (so the discount rule reprices).
        EntryDialog fm(competitionData, &window);
        fm.JONGMOK_ID = 11;
        fm.CATEGORY_ID = 13;
        fm.WEIGHT_ID = 9;
        fm.SINGLE_GROUP = 1;
        fm.findChild<QLineEdit*>(u"edtName"_s)->setText(u"벤치선수"_s);
        fm.findChild<QLineEdit*>(u"edtResidentNumber"_s)->setText(u"1601013012345"_s);

        std::printf("adding one entry to a list of %d entries (%d rounds each)\n", grid->rowCount(), kRounds);
        // The same statements bare: fee, insert, discount (rate, count, update), list,
        // and the member list of the focused entry.
        EntryFees fees(conn, bench.session);
        const auto bare = [&](int round) {
            NewEntry entry;
            entry.A_GUID = EntryKeyStamp(Clock::now());
            entry.A_NAME = u"벤치선수"_s;
            entry.A_JUMIN = u"1601013012345"_s;
            entry.ATT_PRICE = fees.GetAttendPrice(13);
            entry.JONGMOK_ID = 11;
            entry.CATEGORY_ID = 13;
            entry.A_WEIGHT = 9;
            entry.REG_DATE = u"2027-01-05"_s;
            entry.A_IDX = 5000 + round;
            entry.SCHOOL_ID = entry.DIRECTOR_ID = 1;
            entry.COMPET_ID = 2;
            competitionData.addEntry(entry);
            fees.CalculateDiscountPrice(entry.A_NAME, entry.A_JUMIN, entry.ATT_PRICE);
            const RowSet rows = competitionData.entriesOfCenter(2, 1);
            competitionData.membersOfEntry(entry.A_GUID);
        };
        // Rounds alternate, so that whatever else the machine does weighs on both alike.
        qint64 actionNs = 0, bareNs = 0;
        quint64 actionCalls = 0, bareCalls = 0;
        QElapsedTimer t;
        for (int i = 0; i < kRounds; ++i) {
            quint64 before = conn.callCount();
            t.start();
            window.SaveNewEntry(fm);
            QApplication::processEvents();
            actionNs += t.nsecsElapsed();
            actionCalls += conn.callCount() - before;
            // The list is in entry order: the new entry is the last row, and focused.
            if (grid->focusedRow() != grid->rowCount() - 1) {
                std::fprintf(stderr, "the new entry is not focused\n");
                return 1;
            }
            before = conn.callCount();
            t.start();
            bare(i);
            bareNs += t.nsecsElapsed();
            bareCalls += conn.callCount() - before;
        }
        const double action = double(actionNs) / 1e6 / kRounds;
        const double raw = double(bareNs) / 1e6 / kRounds;
        const double callsPerAction = double(actionCalls) / kRounds;
        const double rawCalls = double(bareCalls) / kRounds;

        std::printf("  %-52s %8.2f ms\n", "the add action (dialog OK -> list read, focused)", action);
        std::printf("  %-52s %8.2f ms\n", "its calls bare through the database layer", raw);
        std::printf("  %-52s %8.2f\n", "ratio", action / raw);
        std::printf("  %-52s %8.1f (bare: %.1f)\n", "statements sent per add", callsPerAction, rawCalls);
        std::printf("  rows listed at the end: %d\n", grid->rowCount());
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
