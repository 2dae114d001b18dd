// Times the association's entries page on a competition of 200,000 entries of
// 2,000 centers (the large competition of bench_competition), through the embedded
// engine, signed in as the demo association, each next to the bare server calls
// under it: opening the list of every entry (goal under 1 s), filtering it (under
// 100 ms), exporting every entry for the draw (under 3 s) and marking 500
// deposits of a bank statement paid (under 5 s).
//   bench_admin [ZOLMAIN_FDB_TO_COPY]
// Runs offscreen unless a platform is chosen.
#include "admin/AdminEntriesPage.h"
#include "admin/DepositImportDialog.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "services/AssociationSession.h"
#include "services/CompetitionDay.h"
#include "services/EntryFilter.h"
#include "ui/DataGrid.h"
#include "ui/Messages.h"

#include "LargeCompetition.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCompetition = 2;
constexpr int kDeposits = 500;

// Runs of each measurement; the best counts, as others build on the same machine.
constexpr int kRuns = 2;

// The shortest of kRuns runs, in milliseconds: of the whole run (best), or what the
// run measured itself (bestMeasured).
double best(const std::function<void()>& run)
{
    double shortest = 0;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        shortest = i == 0 ? ms : std::min(shortest, ms);
    }
    return shortest;
}
double bestMeasured(const std::function<double()>& run)
{
    double shortest = 0;
    for (int i = 0; i < kRuns; ++i)
        shortest = i == 0 ? run() : std::min(shortest, run());
    return shortest;
}

void report(const char* what, double page, double bare, double goal)
{
    std::printf(
        "  %-44s %9.1f ms   bare calls %9.1f ms   ratio %5.2f   the page's own %8.1f ms   goal < %.0f ms%s\n",
        what, page, bare, bare > 0 ? page / bare : 0.0, page - bare, goal, page < goal ? "" : "   MISSED");
}

// The bank's statement of `count` deposits, each paying what one center owes, in
// the bank's own words (its name as the depositor).
QByteArray statement(Connection& owner, int firstCenter, int count)
{
    const RowSet due = owner.statement(
        u"select first :N c.id, c.center_name, sum(a.att_price) as unpaid from registed_center c "
        "join applied_athlete_data a on a.school_id = c.id and a.compet_id = 2 and a.a_payed <> 1 "
        "where c.id >= :F group by c.id, c.center_name order by c.id"_s,
        {{u"N"_s, count}, {u"F"_s, firstCenter}});
    QString text = u"거래일시,입금자명,입금액\r\n"_s;
    for (int r = 0; r < due.rowCount(); ++r)
        text += u"2027-01-05 10:00:00,%1,\"%2\"\r\n"_s.arg(due.text(r, u"CENTER_NAME"_s).left(5))
                    .arg(QLocale(QLocale::English).toString(due.integer(r, u"UNPAID"_s)));
    return text.toUtf8();
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString source =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString::fromUtf8(QUELVO_BENCH_TEMPLATE);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"large.fdb"_s);
    if (!QFile::copy(source, path)) {
        std::fprintf(stderr, "cannot copy %s (build the test databases first)\n", qPrintable(source));
        return 2;
    }
    // Confirmations answered yes, notices taken: nothing waits for a hand.
    Messages::setHandler([](Messages::Kind, const QString&) { return true; });
    try {
        Connection owner(u"owner"_s);
        owner.open({QString(), 3050, path, u"SYSDBA"_s, QString()});
        QElapsedTimer filling;
        filling.start();
        BenchSupport::fillLargeCompetition(owner);
        // Names a depositor tells apart: "00012태권도장", never a part of another.
        owner.statement(u"update registed_center set center_name = lpad(id, 5, '0') || '태권도장' "
                        "where email starting with 'bench'"_s);
        std::printf("filled 200,000 entries of 2,000 centers in %.1f s\n",
                    double(filling.elapsed()) / 1000.0);

        Connection directory(u"directory"_s); // the page never reads it
        Connection competition(u"competition"_s);
        competition.open({QString(), 3050, path, u"QUELVO_CLIENT"_s, QString()});
        const RowSet signedIn =
            competition.selectProcedure(u"ASSOCIATION_SIGN_IN"_s, {{u"LOGIN_ID"_s, u"gyeonggi_admin"_s},
                                                                   {u"L_PASS"_s, u"demo-admin-1"_s}});
        if (signedIn.isEmpty()) {
            std::fprintf(stderr, "the demo association's sign-in failed\n");
            return 1;
        }
        Settings settings;
        settings.address.clear();
        AssociationSession session{directory,
                                   competition,
                                   settings,
                                   int(signedIn.integer(u"ASSOCIATION_ID"_s)),
                                   u"대한태권도협회 경기도지부"_s,
                                   u"gyeonggi"_s,
                                   u"gyeonggi_admin"_s,
                                   u"demo-admin-1"_s};
        const Params compet{{u"COMPET_ID"_s, kCompetition}};
        const Params entryList{{u"C_ID"_s, kCompetition}};
        const auto call = [&](const QString& procedure, const Params& input = {}) {
            return competition.selectProcedure(procedure, input);
        };
        std::printf("\nthe console's procedures alone (best of %d):\n", kRuns);
        for (const auto& [name, input] : QList<std::pair<QString, Params>>{{u"ADM_ENTRY_LIST"_s, entryList},
                                                                           {u"ADM_MEMBER_LIST"_s, compet},
                                                                           {u"ADM_CENTER_DUE"_s, compet}})
            std::printf("  %-44s %9.1f ms\n", qPrintable(name), best([&] { call(name, input); }));
        std::printf("\n");

        // Opening: the page reads the competition, the lookups, the entries and the sums.
        RowSet entries, categories;
        const double bareOpen = best([&] {
            call(u"ADM_COMPETITION_LIST"_s);
            call(u"ATHLETE_WEIGHT_LOOKUP2"_s);
            call(u"JONGMOK_MIX_LOOKUP"_s, {{u"C_ID"_s, kCompetition}});
            categories = call(u"CATEGORY_MIX_LOOKUP"_s, {{u"C_ID"_s, kCompetition}});
            entries = call(u"ADM_ENTRY_LIST"_s, entryList);
            call(u"ADM_CENTER_DUE"_s, compet);
        });
        AdminEntriesPage page(session);
        page.resize(1280, 800);
        page.show();
        QApplication::processEvents();
        bool opened = false;
        const double pageOpen = best([&] {
            if (opened) {
                page.refresh();
            } else {
                page.setCompetition(kCompetition);
                opened = true;
            }
            QApplication::processEvents();
        });
        report("opening the list of every entry", pageOpen, bareOpen, 1000);

        // Filtering: the filter's own test over every row is the bare work.
        const QList<EntryFilter::Facts> facts = EntryFilter::factsOf(entries);
        auto* search = page.findChild<QLineEdit*>(u"edtSearch"_s);
        auto* center = page.findChild<QComboBox*>(u"cboCenter"_s);
        auto* paid = page.findChild<QComboBox*>(u"cboPaid"_s);
        const auto bareFilter = [&](const EntryFilter& filter) {
            return best([&] {
                int shown = 0;
                for (const EntryFilter::Facts& row : facts)
                    shown += filter.accepts(row) ? 1 : 0;
                if (shown < 0)
                    std::printf("never\n");
            });
        };
        // Each filter chosen and taken back; the time of choosing it.
        const auto pageFilter = [&](const std::function<void()>& choose, const std::function<void()>& clear) {
            return bestMeasured([&] {
                QElapsedTimer t;
                t.start();
                choose();
                QApplication::processEvents();
                const double ms = double(t.nsecsElapsed()) / 1e6;
                clear();
                QApplication::processEvents();
                return ms;
            });
        };
        EntryFilter byText;
        byText.text = u"선수1"_s;
        report("filtering by a search text",
               pageFilter([&] { search->setText(byText.text); }, [&] { search->clear(); }),
               bareFilter(byText), 100);
        EntryFilter byCenter;
        byCenter.centerId = center->itemData(center->count() / 2).toInt();
        report("filtering by a center",
               pageFilter([&] { center->setCurrentIndex(center->count() / 2); },
                          [&] { center->setCurrentIndex(0); }),
               bareFilter(byCenter), 100);
        EntryFilter byState;
        byState.paid = EntryFilter::Paid::Paid;
        report("filtering by the paid state",
               pageFilter([&] { paid->setCurrentIndex(1); }, [&] { paid->setCurrentIndex(0); }),
               bareFilter(byState), 100);
        report("clearing a search text",
               pageFilter([&] { search->clear(); }, [&] { search->setText(byText.text); }),
               bareFilter(EntryFilter()), 100);
        search->clear();

        // Exporting: the entries, the members and each category's weight classes read.
        const double bareExport = best([&] {
            call(u"ADM_ENTRY_LIST"_s, entryList);
            call(u"ADM_MEMBER_LIST"_s, compet);
            for (int r = 0; r < categories.rowCount(); ++r)
                call(u"ATHLETE_WEIGHT_SEL"_s, {{u"CAT_ID"_s, categories.integer(r, u"ID"_s)}});
        });
        report("exporting every entry as a spreadsheet",
               best([&] { page.saveDrawList(dir.filePath(u"draw.xlsx"_s), true); }), bareExport, 3000);
        report("exporting every entry as CSV",
               best([&] { page.saveDrawList(dir.filePath(u"draw.csv"_s), false); }), bareExport, 3000);
        std::printf("  (%lld athletes; spreadsheet file %lld KiB, CSV %lld KiB)\n",
                    static_cast<long long>(page.drawList().rows.size()),
                    static_cast<long long>(QFile(dir.filePath(u"draw.xlsx"_s)).size() / 1024),
                    static_cast<long long>(QFile(dir.filePath(u"draw.csv"_s)).size() / 1024));

        // Marking 500 deposits paid: the page matches against the sums, checks them
        // again, marks each center, takes the new state into its list and reads the
        // sums again; the bare calls do the same for other centers. Each run takes
        // 500 centers of its own.
        const RowSet benchCenters = owner.statement(
            u"select id from registed_center where email starting with 'bench' order by id"_s);
        int nextCenter = 0;
        const auto takeCenters = [&] {
            QList<qint64> ids;
            for (int i = 0; i < kDeposits; ++i)
                ids << benchCenters.integer(nextCenter++, u"ID"_s);
            return ids;
        };
        const double bareMark = best([&] {
            const QList<qint64> ids = takeCenters();
            call(u"ADM_CENTER_DUE"_s, compet);
            call(u"ADM_CENTER_DUE"_s, compet);
            for (const qint64 id : ids)
                call(u"ADM_CENTER_SET_PAID"_s,
                     {{u"COMPET_ID"_s, kCompetition}, {u"CENTER_ID"_s, id}, {u"A_PAYED"_s, 1}});
            call(u"ADM_CENTER_DUE"_s, compet);
        });
        // The statement's dialog is accepted as soon as it shows, with every proposal ticked.
        int proposed = 0;
        QTimer accept;
        QObject::connect(&accept, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<DepositImportDialog*>(QApplication::activeModalWidget())) {
                proposed = int(dialog->chosen().size());
                dialog->accept();
            }
        });
        accept.start(1);
        const double pageMark = bestMeasured([&] {
            const QList<qint64> ids = takeCenters();
            const QString bank = dir.filePath(u"statement.csv"_s);
            QFile out(bank);
            if (!out.open(QIODevice::WriteOnly) ||
                out.write(statement(owner, int(ids.first()), kDeposits)) < 0)
                std::printf("cannot write the statement\n");
            out.close();
            QElapsedTimer t;
            t.start();
            page.importDeposits(bank);
            return double(t.nsecsElapsed()) / 1e6;
        });
        accept.stop();
        report("marking 500 deposits paid (statement to list)", pageMark, bareMark, 5000);
        std::printf("  (%d of %d deposits proposed and marked)\n", proposed, kDeposits);

        // The competition day on the server: the divisions made from every entry of
        // the closed competition and listed, next to reading the entries alone.
        owner.statement(u"update competitions set is_active = 1 where id = %1"_s.arg(kCompetition));
        CompetitionDay day(session, kCompetition);
        const double readEntries = best([&] { call(u"ADM_ENTRY_LIST"_s, entryList); });
        const double makeDivisions = best([&] { day.makeDivisions(); });
        const double listDivisions = best([&] { day.divisions(); });
        std::printf("\nthe competition day on the server (best of %d):\n", kRuns);
        std::printf("  %-44s %9.1f ms\n", "reading every entry (ADM_ENTRY_LIST)", readEntries);
        std::printf("  %-44s %9.1f ms (%.1fx reading)\n", "making the divisions (ADM_DAY_DIVISIONS_MAKE)",
                    makeDivisions, makeDivisions / readEntries);
        std::printf("  %-44s %9.1f ms\n", "listing them (ADM_DAY_DIVISION_LIST)", listDivisions);
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
