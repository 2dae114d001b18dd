// A batch of 200 earlier athletes entered into a list of 5,000 entries, next to the
// same 200 fee reads and inserts made bare through the database layer:
//   bench_batch [ZOLMAIN_FDB_TO_COPY]
// Runs offscreen unless a platform is chosen.
#include "BenchEntryWindow.h"

#include "core/Clock.h"
#include "core/EntryKey.h"
#include "db/DbError.h"
#include "entries/BatchEntryDialog.h"
#include "entries/EntryChoices.h"
#include "services/EntryFees.h"
#include "ui/DataGrid.h"
#include "ui/EditGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The same count is used for the window's batch and for the bare inserts, so the two timings cover
// equal work. Each timing is averaged over kRounds rounds.
constexpr int kAthletes = 200;
constexpr int kRounds = 3;

} // namespace

int main(int argc, char* argv[])
{
    // The platform is read when QApplication is built, so offscreen is set before that and only
    // when no platform was chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchEntryWindow bench;
    try {
        if (!bench.open(argc, argv))
            return 1;
        EntryWindow& window = *bench.window;
        CompetitionData& competitionData = bench.competitionData;
        BenchEntryWindow::stepClock(1000); // every batch a second apart, so that no key repeats
        DataGrid* grid = bench.openEntryPage();
        Connection& conn = competitionData.connection();

        // The choice names event 12 and category 23, the same pair the bare inserts use and the
        // fee read below asks for, so both paths store into one category at one fee.
        EntryChoice choice;
        choice.JONGMOK_ID = 12;
        choice.CATEGORY_ID = 23;
        choice.SINGLE_GROUP = 1;
        QList<BatchAthlete> athletes;
        // Athletes are told apart by their number. For i = 7: name "이전선수7", number
        // "1500000000007", year 7 % 15 = 7. Years wrap, so i = 15 gets year 0.
        for (int i = 0; i < kAthletes; ++i)
            athletes.append({u"이전선수%1"_s.arg(i), u"%1"_s.arg(1500000000000 + i), i % 15});

        std::printf("a batch of %d athletes into a list of %d entries (%d rounds each)\n", kAthletes,
                    grid->rowCount(), kRounds);
        EntryFees fees(conn, bench.session);
        qint64 batchNs = 0, bareNs = 0;
        QElapsedTimer t;
        // Each round times the window's batch first, then the bare inserts, so both grow the same
        // list in turn.
        for (int round = 0; round < kRounds; ++round) {
            t.start();
            // processEvents is inside the timed span, so anything the save queued for the list and
            // its focus counts towards the batch time.
            window.SaveBatch(choice, athletes);
            QApplication::processEvents();
            batchNs += t.nsecsElapsed();
            // A batch that did not leave the last row focused ends the run with 1, so printed
            // figures come only from batches that reached that state.
            if (grid->focusedRow() != grid->rowCount() - 1) {
                std::fprintf(stderr, "the last row is not focused\n");
                return 1;
            }

            t.start();
            // One stamp per round gives keys stamp+1 through stamp+200: for stamp S, athlete 0
            // gets S+1 and athlete 199 gets S+200.
            const qint64 stamp = EntryKeyStamp(Clock::now()).toLongLong();
            NewEntry entry;
            entry.JONGMOK_ID = 12;
            entry.CATEGORY_ID = 23;
            entry.REG_DATE = u"2027-01-05"_s;
            entry.A_IDX = 9000;
            entry.SCHOOL_ID = entry.DIRECTOR_ID = 1;
            entry.COMPET_ID = 2;
            for (int i = 0; i < kAthletes; ++i) {
                entry.A_NAME = athletes.at(i).s_name;
                entry.A_JUMIN = athletes.at(i).c_jumin;
                entry.A_YEAR = athletes.at(i).c_year;
                // The fee is read once per insert, matching the printed label of 200 fee reads.
                entry.ATT_PRICE = fees.GetAttendPrice(23);
                entry.A_GUID = QString::number(stamp + i + 1);
                competitionData.addEntry(entry);
            }
            bareNs += t.nsecsElapsed();
        }
        // Nanoseconds summed over the rounds become milliseconds per round: 1,500,000,000 ns over
        // 3 rounds gives 500.0 ms.
        const double batch = double(batchNs) / 1e6 / kRounds;
        const double bare = double(bareNs) / 1e6 / kRounds;
        std::printf("  %-52s %8.1f ms\n", "the batch (inserts, fee reads, list read, focused)", batch);
        std::printf("  %-52s %8.1f ms\n", "200 fee reads and inserts bare", bare);
        // A ratio above 1 means the window's batch costs more than the same inserts and fee reads
        // made bare.
        std::printf("  %-52s %8.2f\n", "ratio", batch / bare);
        std::printf("  rows listed at the end: %d\n", grid->rowCount());

        // One member typed into a team entry and saved: the insert, the recount, the
        // entry list and the member list read again.
        auto* members = window.findChild<EditGrid*>(u"gridTeam"_s);
        // When no listed entry has event 15, there is no team entry to type members into, and the
        // run ends with 1.
        if (!grid->locate(u"JONGMOK_ID"_s, 15)) {
            std::fprintf(stderr, "no team entry\n");
            return 1;
        }
        constexpr int kMembers = 20;
        qint64 memberNs = 0;
        // The connection's call count is taken before the loop. The difference after the loop,
        // divided by kMembers, gives the statements per saved row.
        const quint64 callsBefore = conn.callCount();
        for (int i = 0; i < kMembers; ++i) {
            members->setFocus();
            members->appendRow();
            const int row = members->currentRow();
            EditGridModel* model = members->model();
            // Each member gets its own name, "팀원0" to "팀원19", but all of them share one resident
            // number.
            model->setData(model->index(row, model->columnOf(u"A_NAME"_s)), u"팀원%1"_s.arg(i));
            model->setData(model->index(row, model->columnOf(u"A_JUMIN"_s)), u"1601013012345"_s);
            // The timer starts after the row is typed, so only postRow and what it triggers are
            // timed.
            t.start();
            if (!members->postRow()) {
                std::fprintf(stderr, "the member was not saved\n");
                return 1;
            }
            memberNs += t.nsecsElapsed();
        }
        std::printf("  %-52s %8.2f ms (%.1f statements)\n", "saving one member row (recount, lists read)",
                    double(memberNs) / 1e6 / kMembers, double(conn.callCount() - callsBefore) / kMembers);
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
