// The console's entries page on the demo competition (embedded engine), signed in
// as the demo association: the list and the sums by center against the tables,
// the filters, marking entries and whole centers paid or unpaid after the
// confirmation, matching a bank statement, and the hand-over files read back (the
// spreadsheet by a real spreadsheet reader) cell by cell against the tables.
#include "AdminFixture.h"
#include "admin/AdminEntriesPage.h"
#include "admin/ConsoleWindow.h"
#include "admin/DepositImportDialog.h"
#include "admin/DepositProposalModel.h"
#include "admin/PublishUpdateDialog.h"
#include "core/Csv.h"
#include "support/DialogDriver.h"
#include "support/Files.h"
#include "support/MessageRecorder.h"
#include "support/WidgetDriver.h"
#include "ui/DataGrid.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTableView>
#include <QtTest>
#include <algorithm>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// The competition the page is set to in init; every query in this class hard-codes compet_id = 2,
// so this value and those queries have to change together.
constexpr int kCurrent = 2; // the demo's competition taking entries
// The two centers' ids as the tables hold them in school_id: the conditions "a.school_id = 1" and
// "= 2" below mean these two centers.
constexpr int kHanul = 1;
constexpr int kJeil = 2;

// Takes the list by value and sorts it ascending, so a grid's view order and a query's row order
// compare equal whenever they hold the same ids.
QList<int> sorted(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

// Each test gets a fresh fixture and a standalone entries page built from its session. The helpers
// read the owner's database directly, so every check sets what the page shows or stores against
// the tables themselves.
class TestAdminEntriesPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<AdminFixture> f;
    // Built apart from the console window, so most tests drive this page alone; cleanup resets it
    // before the fixture because it was constructed from the fixture's session.
    std::unique_ptr<AdminEntriesPage> page;

    // The list of entries; the filters, the selection and the entry buttons act on it.
    DataGrid* entriesGrid() const { return control<DataGrid>(page.get(), "gridEntries"); }
    // The sums by center; the center buttons act on the row this grid has focused.
    DataGrid* centersGrid() const { return control<DataGrid>(page.get(), "gridCenterSums"); }

    // The entries' ids the list shows.
    QList<int> shownIds() const
    {
        // View rows, not RowSet rows: after a filter the view holds fewer rows, and rowSetRow maps
        // each shown row back to the data row that carries its ID.
        QList<int> ids;
        const DataGrid* grid = entriesGrid();
        for (int v = 0; v < grid->rowCount(); ++v)
            ids << int(grid->rows().integer(grid->model()->rowSetRow(v), u"ID"_s));
        return sorted(ids);
    }
    // The ids of the competition's entries the condition picks, as the tables have them.
    QList<int> idsWhere(const QString& condition)
    {
        // The condition is pasted in as SQL text, so it can name columns of a (entry), c (center)
        // and k (category); "1 = 1" yields every entry of the competition and "1 = 0" none.
        const RowSet rows = f->ownerDb().statement(
            u"select a.id from applied_athlete_data a join registed_center c on c.id = a.school_id "
            "join applied_kind k on k.id = a.category_id where a.compet_id = 2 and (%1)"_s.arg(condition));
        QList<int> ids;
        for (int r = 0; r < rows.rowCount(); ++r)
            ids << int(rows.integer(r, u"ID"_s));
        return sorted(ids);
    }
    int paidOf(int id)
    {
        // The alias n comes back as N, the uppercased name every read in this class uses.
        return int(
            f->ownerDb()
                .statement(u"select a_payed as n from applied_athlete_data where id = :I"_s, {{u"I"_s, id}})
                .integer(u"N"_s));
    }
    // "id:paid" of every entry of the competition, to see what changed.
    QStringList paidStates()
    {
        // Ordered by id so two snapshots line up entry by entry; a test can diff them or patch
        // single lines of an earlier snapshot into the state it expects.
        const RowSet rows = f->ownerDb().statement(
            u"select id, a_payed from applied_athlete_data where compet_id = 2 order by id"_s);
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << u"%1:%2"_s.arg(rows.integer(r, u"ID"_s)).arg(rows.integer(r, u"A_PAYED"_s));
        return out;
    }
    int entryId(const QString& guid)
    {
        return int(
            f->ownerDb()
                .statement(u"select id as n from applied_athlete_data where a_guid = :G"_s, {{u"G"_s, guid}})
                .integer(u"N"_s));
    }
    // Sums only att_price of entries not marked 1, so extra_due is left out; coalesce turns a
    // center with nothing unpaid into 0 rather than a null.
    qint64 unpaidOf(int center)
    {
        return f->ownerDb()
            .statement(u"select coalesce(sum(att_price), 0) as n from applied_athlete_data "
                       "where compet_id = 2 and school_id = :S and a_payed <> 1"_s,
                       {{u"S"_s, center}})
            .integer(u"N"_s);
    }

    // Clicks the entries' rows with Ctrl held after the first, as a user selects several.
    void selectEntries(const QList<int>& ids)
    {
        // The fixture's own client entries plus the three added in init; each id must appear
        // exactly once among the page's rows.
        DataGrid* grid = entriesGrid();
        // Clicks land on the name cell; any visible column would do, since a click selects the
        // whole row.
        const int column = grid->model()->columnOf(u"A_NAME"_s);
        bool first = true;
        for (const int id : ids) {
            int view = -1;
            // Searches the data rows, then maps the hit to its view row, because the grid may be
            // sorted or filtered differently from the RowSet.
            for (int r = 0; r < grid->rows().rowCount(); ++r) {
                if (grid->rows().integer(r, u"ID"_s) == id)
                    view = grid->model()->viewRow(r);
            }
            QVERIFY(view >= 0);
            // The first click is plain and replaces any earlier selection; each later one holds
            // Ctrl, which adds to it, so exactly the given rows end up selected.
            QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton,
                              first ? Qt::NoModifier : Qt::ControlModifier,
                              grid->view()->visualRect(grid->model()->index(view, column)).center());
            first = false;
        }
        // Fails when an id was missing or listed twice, as the selection would then be smaller
        // than the list.
        QCOMPARE(grid->selectedRows().size(), ids.size());
    }
    void focusCenter(int center)
    {
        DataGrid* grid = centersGrid();
        // Moves the grid's focus to that center's row; the center buttons then act on it.
        QVERIFY(grid->locate(u"CENTER_ID"_s, center));
    }

    // Entries of the second center as the client makes them (the first paid by the owner afterwards).
    void addJeilEntries()
    {
        // Fields in the order of the insert's columns: jongmok_id, category_id and a_weight, then
        // name, resident number, year and the a_guid key the tests look entries up by.
        struct Entry
        {
            int event, category, weight;
            QString name, number;
            int year;
            QString key;
        };
        // The same athlete enters twice, in events 12 and 13, so the name filter finds two entries
        // for one person.
        const QList<Entry> entries{
            {11, 11, 1, u"정우진"_s, u"1402113456789"_s, 5, u"20261220100000001"_s},
            {12, 21, 0, u"윤서윤"_s, u"1609304567890"_s, 3, u"20261220100000002"_s},
            {13, 31, 0, u"윤서윤"_s, u"1609304567890"_s, 3, u"20261220100000003"_s},
        };
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const Entry& e = entries.at(i);
            // Written through applied_athlete while every read and update in this class goes to
            // applied_athlete_data; each entry is unpaid at 30,000 for center 2, with a_idx
            // counting 1, 2, 3.
            f->ownerDb().statement(
                u"insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, "
                u"a_jumin, a_year, "
                "reg_date, a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt) values "
                "(2, :E, :K, :W, :N, :J, :Y, '2026-12-20', 0, :I, 2, 2, 30000, :G, 1)"_s,
                {{u"E"_s, e.event},
                 {u"K"_s, e.category},
                 {u"W"_s, e.weight},
                 {u"N"_s, e.name},
                 {u"J"_s, e.number},
                 {u"Y"_s, e.year},
                 {u"I"_s, int(i + 1)},
                 {u"G"_s, e.key}});
        }
        // Leaves center 2 with one paid entry (...0001) and two unpaid ones; markCenter relies on
        // this when it checks that marking center 1 left center 2's paid list unchanged.
        f->ownerDb().statement(u"update applied_athlete_data set a_payed = 1 where a_guid = :G"_s,
                               {{u"G"_s, entries.first().key}});
    }

private slots:
    // The second demo entries go in before the page exists, so its first read already includes
    // them.
    void init()
    {
        // Default fixture: the demo database, signed in as the demo association.
        f = std::make_unique<AdminFixture>();
        QVERIFY(f->dbs.isValid());
        QVERIFY(f->signedIn());
        addJeilEntries();
        page = std::make_unique<AdminEntriesPage>(*f->session);
        // The console's size; listAndSums checks that no caption is cut off at it.
        page->resize(1280, 800);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // Recording around the first load makes any message raised while reading the competition
        // fail the test.
        MessageRecorder messages;
        page->setCompetition(kCurrent);
        QCOMPARE(messages.texts(), QStringList());
    }
    void cleanup()
    {
        // The page before the fixture, for the reason given at its field.
        page.reset();
        f.reset();
    }

    // The console window holds the page: nothing is read until it is opened,
    // then the competition chosen at the top, read again at each opening; the
    // update's publication opens from the top row.
    void inTheMainWindow()
    {
        f->show();
        // This is the window's own page, not the standalone one from init.
        auto* inWindow = f->window->findChild<AdminEntriesPage*>();
        QVERIFY(inWindow);
        // Zero before the page is opened: the window reads nothing into it until it is shown.
        QCOMPARE(inWindow->competitionId(), 0);
        f->openPage(u"참가신청·입금"_s);
        QCOMPARE(inWindow->competitionId(), f->window->competitionId());
        QCOMPARE(inWindow->competitionId(), kCurrent);
        QCOMPARE(inWindow->entries().rowCount(), idsWhere(u"1 = 1"_s).size());

        f->openPage(u"도장"_s);
        // Deleted while another page is open; the count below matches only if reopening the page
        // reads the tables again rather than keeping the earlier rows.
        f->ownerDb().statement(u"delete from applied_athlete_data where compet_id = 2 and school_id = 2"_s);
        f->openPage(u"참가신청·입금"_s);
        QCOMPARE(inWindow->entries().rowCount(), idsWhere(u"1 = 1"_s).size());

        bool published = false;
        // Sets the flag and rejects the dialog, so the check below proves the button opened it,
        // and nothing is published.
        const auto watch = whenShown<PublishUpdateDialog>([&](PublishUpdateDialog* dialog) {
            published = true;
            dialog->reject();
        });
        QTest::mouseClick(f->find<QPushButton>("btnPublishUpdate"), Qt::LeftButton);
        QVERIFY(published);
    }

    // Every entry of every center, and the sums by center as the tables add them up.
    void listAndSums()
    {
        // Every caption fits at the console's size, the sums' line once laid out again.
        QCoreApplication::processEvents();
        // cutOffCaptions lists each caption that does not fit; joined to an empty string, it means
        // none.
        QCOMPARE(cutOffCaptions(page.get()).join(u","_s), QString());
        QCOMPARE(shownIds(), idsWhere(u"1 = 1"_s));
        QCOMPARE(page->entries().rowCount(), idsWhere(u"1 = 1"_s).size());
        // Splits each center's fees by a_payed = 1 into paid and unpaid, the same way the page is
        // expected to add them up.
        const RowSet sums = f->ownerDb().statement(
            u"select school_id, count(*) as entries, sum(att_price) as total, "
            "sum(iif(a_payed = 1, att_price, 0)) as paid, sum(iif(a_payed = 1, 0, att_price)) as unpaid "
            "from applied_athlete_data where compet_id = 2 group by school_id"_s);
        const RowSet& shown = centersGrid()->rows();
        for (int r = 0; r < sums.rowCount(); ++r) {
            const qint64 center = sums.integer(r, u"SCHOOL_ID"_s);
            QVERIFY(centersGrid()->locate(u"CENTER_ID"_s, center));
            // locate moves the focus to the center's row, and that row's index is then read from
            // the grid's RowSet.
            const int row = centersGrid()->focusedRow();
            QCOMPARE(shown.integer(row, u"ENTRY_COUNT"_s), sums.integer(r, u"ENTRIES"_s));
            for (const QString& field : {u"TOTAL"_s, u"PAID"_s, u"UNPAID"_s})
                QCOMPARE(shown.number(row, field), sums.number(r, field));
        }
        // With no filter set, the shown count and the total count are the same N, which is why
        // both placeholders use %1.
        const RowSet all = f->ownerDb().statement(
            u"select count(*) as n, sum(att_price) as total, sum(iif(a_payed = 1, 0, att_price)) as unpaid "
            "from applied_athlete_data where compet_id = 2"_s);
        QCOMPARE(control<QLabel>(page.get(), "lblShown")->text(),
                 u"표시 %1건 / 전체 %1건 · 참가비 %2원 · 미납 %3원"_s.arg(all.integer(u"N"_s))
                     .arg(formatAmount(all.number(u"TOTAL"_s)), formatAmount(all.number(u"UNPAID"_s))));
    }

    void filters_data()
    {
        QTest::addColumn<int>("center");
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("paid"); // the paid box's index: 전체, 완납, 미납
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("condition");
        // Each condition is the SQL that should pick exactly the entries the filters show.
        QTest::newRow("one center") << kJeil << 0 << 0 << 0 << QString() << u"a.school_id = 2"_s;
        QTest::newRow("one event") << 0 << 11 << 0 << 0 << QString() << u"a.jongmok_id = 11"_s;
        // The condition names only the category, so every entry of category 21 is expected to
        // belong to event 12.
        QTest::newRow("event and category") << 0 << 12 << 21 << 0 << QString() << u"a.category_id = 21"_s;
        QTest::newRow("paid") << 0 << 0 << 0 << 1 << QString() << u"a.a_payed = 1"_s;
        QTest::newRow("unpaid of one center")
            << kHanul << 0 << 0 << 2 << QString() << u"a.a_payed <> 1 and a.school_id = 1"_s;
        QTest::newRow("an athlete's name") << 0 << 0 << 0 << 0 << u"윤서윤"_s << u"a.a_name = '윤서윤'"_s;
        // Matched on c.c_name: the search box reaches the center's c_name as well as the athletes'
        // names.
        QTest::newRow("a director") << 0 << 0 << 0 << 0 << u"이서연"_s << u"c.c_name = '이서연'"_s;
        QTest::newRow("part of a resident number")
            << 0 << 0 << 0 << 0 << u"150312"_s << u"a.a_jumin starting with '150312'"_s;
        // The text "윤" is not in the condition, so each unpaid category-21 entry of center 2 must
        // also match it.
        QTest::newRow("all together") << kJeil << 12 << 21 << 2 << u"윤"_s
                                      << u"a.school_id = 2 and a.category_id = 21 and a.a_payed <> 1"_s;
        // Center 2 has no entries in event 15, so the list comes up empty.
        QTest::newRow("nothing") << kJeil << 15 << 0 << 0 << QString() << u"1 = 0"_s;
    }
    void filters()
    {
        QFETCH(int, center);
        QFETCH(int, event);
        QFETCH(int, category);
        QFETCH(int, paid);
        QFETCH(QString, text);
        QFETCH(QString, condition);
        auto* centers = control<QComboBox>(page.get(), "cboCenter");
        auto* events = control<QComboBox>(page.get(), "cboEvent");
        auto* categories = control<QComboBox>(page.get(), "cboCategory");
        // findData(0) picks the all item, so rows with 0 leave that filter off.
        centers->setCurrentIndex(centers->findData(center));
        events->setCurrentIndex(events->findData(event));
        // The category box is enabled only once an event is chosen, since categories are listed
        // for one event.
        QCOMPARE(categories->isEnabled(), event != 0);
        if (category != 0) {
            // Index 0 is the all item, so a real category has to sit after it.
            QVERIFY(categories->findData(category) > 0);
            categories->setCurrentIndex(categories->findData(category));
        }
        control<QComboBox>(page.get(), "cboPaid")->setCurrentIndex(paid);
        typeText(control<QLineEdit>(page.get(), "edtSearch"), text);
        QCOMPARE(shownIds(), idsWhere(condition));
        // The label counts what is shown against the competition's full count.
        QVERIFY(control<QLabel>(page.get(), "lblShown")
                    ->text()
                    .startsWith(u"표시 %1건 / 전체 %2건"_s.arg(idsWhere(condition).size())
                                    .arg(page->entries().rowCount())));
        // Back to everything.
        for (QComboBox* box : {centers, events, control<QComboBox>(page.get(), "cboPaid")})
            box->setCurrentIndex(0);
        control<QLineEdit>(page.get(), "edtSearch")->clear();
        QCOMPARE(shownIds(), idsWhere(u"1 = 1"_s));
    }

    // Selected entries marked, after a confirmation that names them; "no" changes nothing.
    void markEntries_data()
    {
        // paid chooses the button; yes is the answer given to the confirmation.
        QTest::addColumn<bool>("paid");
        QTest::addColumn<bool>("yes");
        QTest::newRow("paid") << true << true;
        QTest::newRow("paid, answered no") << true << false;
        QTest::newRow("unpaid") << false << true;
        QTest::newRow("unpaid, answered no") << false << false;
    }
    void markEntries()
    {
        // Each case selects two entries in the opposite state plus one already in the target
        // state.
        QFETCH(bool, paid);
        QFETCH(bool, yes);
        // Two entries in the other state and one already in it, which is left out.
        const QList<int> changing =
            paid ? QList<int>{entryId(u"20261203091000003"_s), entryId(u"20261220100000002"_s)}
                 : QList<int>{entryId(u"20261202100000001"_s), entryId(u"20261220100000001"_s)};
        // Selected too, but it belongs neither in the count of 2 nor in the amount or the lines of
        // the question.
        const int same = paid ? entryId(u"20261202100000001"_s) : entryId(u"20261203091000003"_s);
        selectEntries(changing + QList<int>{same});
        QStringList lines;
        double amount = 0;
        const RowSet& rows = page->entries();
        // The question lists the changing entries in this order, one "center · name · event · fee"
        // line each, after their summed fee.
        for (const int id : changing) {
            for (int r = 0; r < rows.rowCount(); ++r) {
                if (rows.integer(r, u"ID"_s) != id)
                    continue;
                amount += rows.number(r, u"ATT_PRICE"_s);
                lines << u"%1 · %2 · %3 · %4원"_s.arg(
                    rows.text(r, u"CENTER_NAME"_s), rows.text(r, u"A_NAME"_s),
                    rows.text(r, u"JONGMOK_NAME"_s), formatAmount(rows.number(r, u"ATT_PRICE"_s)));
            }
        }
        // Snapshot taken before the click, so an answer of no can be checked as leaving every
        // entry as it was.
        const QStringList before = paidStates();
        MessageRecorder messages;
        messages.setNextAnswer(yes);
        QTest::mouseClick(control<QPushButton>(page.get(), paid ? "btnEntriesPaid" : "btnEntriesUnpaid"),
                          Qt::LeftButton);
        QCOMPARE(messages.texts(),
                 QStringList{u"참가신청 2건(참가비 %1원)을 %2으로 바꿉니다.\n\n%3\n\n계속할까요?"_s.arg(
                     formatAmount(amount), paid ? u"완납"_s : u"미납"_s, lines.join(u'\n'))});
        QStringList expected = before;
        // Only a yes moves the two entries: "id:0" becomes "id:1" when marking paid, and the other
        // way round when marking unpaid.
        if (yes) {
            for (const int id : changing)
                expected.replace(expected.indexOf(u"%1:%2"_s.arg(id).arg(paid ? 0 : 1)),
                                 u"%1:%2"_s.arg(id).arg(paid ? 1 : 0));
        }
        QCOMPARE(paidStates(), expected);
        // yes == paid gives the stored state: paid+yes is 1, paid+no stays 0, unpaid+yes is 0,
        // unpaid+no stays 1.
        for (const int id : changing)
            QCOMPARE(paidOf(id), yes == paid ? 1 : 0);
        // The list shows what the tables hold.
        for (int r = 0; r < page->entries().rowCount(); ++r)
            QCOMPARE(int(page->entries().integer(r, u"A_PAYED"_s)),
                     paidOf(int(page->entries().integer(r, u"ID"_s))));
    }

    // Neither click asks a question: with nothing selected the page asks for a selection, and with
    // only an already-paid entry it says so.
    void markEntriesWithNothingToChange()
    {
        MessageRecorder messages;
        entriesGrid()->view()->clearSelection();
        QTest::mouseClick(control<QPushButton>(page.get(), "btnEntriesPaid"), Qt::LeftButton);
        selectEntries({entryId(u"20261202100000001"_s)});
        QTest::mouseClick(control<QPushButton>(page.get(), "btnEntriesPaid"), Qt::LeftButton);
        QCOMPARE(messages.texts(), (QStringList{u"완납으로 바꿀 참가신청을 목록에서 선택하세요."_s,
                                                u"선택한 참가신청은 모두 이미 완납입니다."_s}));
    }

    // A whole center, after a confirmation naming it, its count and its amount.
    void markCenter()
    {
        // Count and amount are taken before the change, since the question is phrased from the
        // state before.
        const QStringList before = paidStates();
        const qint64 owed = unpaidOf(kHanul);
        const qsizetype owing = idsWhere(u"a.school_id = 1 and a.a_payed <> 1"_s).size();
        focusCenter(kHanul);
        MessageRecorder messages;
        // First answered no; the snapshot shows nothing changed, then the same question is asked
        // and answered yes.
        messages.setNextAnswer(false);
        QTest::mouseClick(control<QPushButton>(page.get(), "btnCenterPaid"), Qt::LeftButton);
        QCOMPARE(paidStates(), before);
        messages.setNextAnswer(true);
        QTest::mouseClick(control<QPushButton>(page.get(), "btnCenterPaid"), Qt::LeftButton);
        const QString question =
            u"수원한울태권도장(관장 김민수)의 참가신청 %1건을 모두 완납으로 바꿉니다. 미납 %2원이(가) "
            "납부한 것으로 됩니다.\n\n계속할까요?"_s.arg(owing);
        // Both clicks ask the identical question, since the no changed nothing.
        QCOMPARE(messages.texts(), (QStringList{question.arg(formatAmount(double(owed))),
                                                question.arg(formatAmount(double(owed)))}));
        QCOMPARE(idsWhere(u"a.school_id = 1 and a.a_payed <> 1"_s), QList<int>());
        // Center 2 still has only its one paid entry, so the center action touched center 1 alone.
        QCOMPARE(idsWhere(u"a.school_id = 2 and a.a_payed = 1"_s),
                 QList<int>{entryId(u"20261220100000001"_s)});
        focusCenter(kHanul);
        QCOMPARE(centersGrid()->number(u"UNPAID"_s), 0.0);
        // Nothing left to change says so; back to unpaid names what was paid.
        messages.clear();
        // With nothing left unpaid, the center button gives a notice instead of a question.
        QTest::mouseClick(control<QPushButton>(page.get(), "btnCenterPaid"), Qt::LeftButton);
        focusCenter(kHanul);
        QTest::mouseClick(control<QPushButton>(page.get(), "btnCenterUnpaid"), Qt::LeftButton);
        // The check below shows the change went through, so unpaidOf, read afterwards, sums every
        // center-1 fee, the amount that had been paid.
        const int all = idsWhere(u"a.school_id = 1"_s).size();
        QCOMPARE(
            messages.texts(),
            (QStringList{
                u"수원한울태권도장의 참가신청은 모두 이미 완납입니다."_s,
                u"수원한울태권도장(관장 김민수)의 참가신청 %1건을 모두 미납으로 바꿉니다. 납부한 %2원이(가) "
                "미납이 됩니다.\n\n계속할까요?"_s.arg(all)
                    .arg(formatAmount(double(unpaidOf(kHanul))))}));
        QCOMPARE(idsWhere(u"a.school_id = 1 and a.a_payed = 1"_s), QList<int>());
    }

    // What a paid entry still owes after its discount ended: in the sums by center
    // and the line under the list, and settled into its fee when the entry or its
    // center is marked paid.
    void owedShownAndSettled_data()
    {
        // The same settlement through the entry button and through the center button.
        QTest::addColumn<bool>("wholeCenter");
        QTest::newRow("the entry marked paid") << false;
        QTest::newRow("its center marked paid") << true;
    }
    void owedShownAndSettled()
    {
        QFETCH(bool, wholeCenter);
        const int single = entryId(u"20261202100000001"_s); // paid at 20,000 with the discount
        // Written straight to the table, so the refresh below is what makes the page show it.
        f->ownerDb().statement(u"update applied_athlete_data set extra_due = 10000 where id = :I"_s,
                               {{u"I"_s, single}});
        QTest::mouseClick(control<QPushButton>(page.get(), "btnRefresh"), Qt::LeftButton);
        const qint64 unpaidFees = unpaidOf(kHanul);
        focusCenter(kHanul);
        QCOMPARE(centersGrid()->number(u"EXTRA_DUE"_s), 10000.0);
        // The center's unpaid total is its unpaid fees plus the 10,000 still owed on the paid
        // entry.
        QCOMPARE(centersGrid()->number(u"UNPAID"_s), double(unpaidFees) + 10000);
        QVERIFY2(control<QLabel>(page.get(), "lblShown")->text().endsWith(u" (추가 납부 10,000원 포함)"_s),
                 qPrintable(control<QLabel>(page.get(), "lblShown")->text()));

        // No answer is set here; the stored fee below shows the change went through.
        MessageRecorder messages;
        if (wholeCenter) {
            // One more than the unpaid entries: the paid entry that still owes counts among those
            // the center action changes.
            const qsizetype owing = idsWhere(u"a.school_id = 1 and a.a_payed <> 1"_s).size() + 1;
            QTest::mouseClick(control<QPushButton>(page.get(), "btnCenterPaid"), Qt::LeftButton);
            QCOMPARE(messages.texts(), QStringList{u"수원한울태권도장(관장 김민수)의 참가신청 %1건을 모두 "
                                                   u"완납으로 바꿉니다. 미납 %2원이(가) "
                                                   "납부한 것으로 됩니다.\n\n계속할까요?"_s.arg(owing)
                                                       .arg(formatAmount(double(unpaidFees) + 10000))});
        } else {
            selectEntries({single});
            QTest::mouseClick(control<QPushButton>(page.get(), "btnEntriesPaid"), Qt::LeftButton);
            // The sum is the 10,000 owed, while the entry's line shows its fee of 30,000.
            QCOMPARE(messages.texts(),
                     QStringList{u"참가신청 1건(참가비 10,000원)을 완납으로 바꿉니다.\n\n"
                                 "수원한울태권도장 · 김도윤 · 겨루기 개인 · 30,000원\n\n계속할까요?"_s});
        }
        // Settling folds what was owed into the fee, 20,000 + 10,000 = 30,000, and clears
        // extra_due.
        const RowSet stored = f->ownerDb().statement(
            u"select a_payed, att_price, extra_due from applied_athlete_data where id = :I"_s,
            {{u"I"_s, single}});
        QCOMPARE(stored.integer(u"A_PAYED"_s), 1);
        QCOMPARE(stored.number(u"ATT_PRICE"_s), 30000.0);
        QCOMPARE(stored.number(u"EXTRA_DUE"_s), 0.0);
        for (int r = 0; r < page->entries().rowCount(); ++r) {
            if (page->entries().integer(r, u"ID"_s) == single) {
                QCOMPARE(page->entries().number(r, u"ATT_PRICE"_s), 30000.0);
                QCOMPARE(page->entries().number(r, u"EXTRA_DUE"_s), 0.0);
            }
        }
        focusCenter(kHanul);
        QCOMPARE(centersGrid()->number(u"EXTRA_DUE"_s), 0.0);
        // Through the entry only the owed part was settled, so the center's other unpaid fees
        // remain.
        QCOMPARE(centersGrid()->number(u"UNPAID"_s), wholeCenter ? 0.0 : double(unpaidFees));
    }

    // A bank statement in CP949: one deposit proposed and ticked, one proposed and
    // unticked by the user, one without a center.
    void importDeposits()
    {
        // Each center's unpaid fees before the import; the statement deposits exactly these
        // amounts.
        const qint64 hanul = unpaidOf(kHanul), jeil = unpaidOf(kJeil);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"입금내역.csv"_s);
        // The statement is encoded in CP949, with a title line above the header and columns for
        // withdrawn and deposited amounts.
        QStringEncoder cp949("windows-949");
        // Amounts are quoted because formatAmount adds thousands commas that would otherwise split
        // the field; the third row deposits 12,345 under a name that matches no center.
        QVERIFY(writeFile(path, cp949(u"거래내역조회\r\n거래일자,적요,기재내용,찾으신금액,맡기신금액,잔액\r\n"
                                      "2027.01.05,타행이체,김민수,0,\"%1\",0\r\n"
                                      "2027.01.06,타행이체,용인제일,0,\"%2\",0\r\n"
                                      "2027.01.06,타행이체,홍길동,0,\"12,345\",0\r\n"_s.arg(
                                          formatAmount(double(hanul)), formatAmount(double(jeil))))));
        const QStringList before = paidStates();
        MessageRecorder messages;
        const auto watch = whenShown<DepositImportDialog>([&](DepositImportDialog* dialog) {
            DepositProposalModel* model = dialog->model();
            // Checks the model's consistency for as long as the dialog is open.
            QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
            QCOMPARE(model->rowCount(), 3);
            QCOMPARE(model->proposals().at(0).centerId, kHanul);
            QCOMPARE(model->proposals().at(1).centerId, kJeil);
            QCOMPARE(model->proposals().at(2).kind, DepositProposal::Kind::NoMatch);
            // A row without a center offers no checkbox at all, not an unticked one.
            QCOMPARE(model->index(2, DepositProposalModel::Chosen).data(Qt::CheckStateRole), QVariant());
            // The user unticks the second deposit.
            auto* table = control<QTableView>(dialog, "tblDeposits");
            const QModelIndex second = model->index(1, DepositProposalModel::Chosen);
            table->setCurrentIndex(second);
            // Space on the Chosen cell toggles it, so only row 0 stays chosen.
            QTest::keyClick(table, Qt::Key_Space);
            QCOMPARE(second.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
            QCOMPARE(dialog->chosen(), QList<int>{0});
            QTest::mouseClick(control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        QVERIFY(page->importDeposits(path));
        const int changed = idsWhere(u"a.school_id = 1 and a.a_payed <> 1"_s).size();
        QCOMPARE(changed, 0);
        // The confirmation names only center 1; the result's count is the number of entries that
        // went from unpaid to paid, counted from the two snapshots.
        QCOMPARE(messages.texts(),
                 (QStringList{u"다음 도장 1곳의 참가신청을 모두 완납으로 바꿉니다.\n\n수원한울태권도장 · "
                              u"입금 %1원 (김민수, "
                              "2027.01.05)\n\n계속할까요?"_s.arg(formatAmount(double(hanul))),
                              u"도장 1곳, 참가신청 %1건을 완납으로 바꿨습니다."_s.arg(
                                  before.filter(QRegularExpression(u":0$"_s)).size() -
                                  paidStates().filter(QRegularExpression(u":0$"_s)).size())}));
        // The unticked deposit changed nothing for center 2.
        QCOMPARE(unpaidOf(kJeil), jeil);
    }

    void importRefused_data()
    {
        // Files the import refuses, each with the single message it shows.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("no header")
            << QByteArray("a,b,c\n1,2,3\n")
            << u"입금 내역에서 입금자명, 거래일시, 입금액 열을 찾을 수 없습니다. 이 열 이름이 있는 "
               "은행의 CSV 파일을 고르세요."_s;
        // This header has the deposit columns, but its only row has an empty deposit and a
        // withdrawal.
        QTest::newRow("withdrawals only")
            << u"거래일시,입금자명,입금액,출금액\n2027-01-05,관리비,,5000\n"_s.toUtf8()
            << u"입금 내역에 입금이 없습니다."_s;
    }
    void importRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"입금내역.csv"_s);
        QVERIFY(writeFile(path, bytes));
        const QStringList before = paidStates();
        MessageRecorder messages;
        // Returns false, and the snapshot shows that no entry changed.
        QVERIFY(!page->importDeposits(path));
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(paidStates(), before);
    }

    // An entry added between the matching and the answer: its center owes more than
    // the deposit now and is left as it is.
    void importWhileAnEntryArrives()
    {
        const qint64 hanul = unpaidOf(kHanul);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"입금내역.csv"_s);
        // Written as a plain number, without thousands commas, so no quoting is needed in this
        // layout.
        QVERIFY(writeFile(path, u"거래일시,입금자명,입금액\n2027-01-05,수원한울,%1\n"_s.arg(hanul).toUtf8()));
        MessageRecorder messages;
        const auto watch = whenShown<DepositImportDialog>([&](DepositImportDialog* dialog) {
            // Runs while the dialog is open, after the deposit was matched against the old total.
            f->ownerDb().statement(
                u"insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, "
                "a_jumin, a_year, reg_date, a_payed, a_idx, school_id, director_id, att_price, a_guid, "
                "athlete_cnt) values (2, 12, 21, 0, '이하준', '1507083123456', 4, '2027-01-06', 0, 9, "
                "1, 1, 30000, '20270106100000009', 1)"_s);
            QTest::mouseClick(control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        QVERIFY(page->importDeposits(path));
        // The center now owes 30,000 more than it deposited, so it is skipped and named as such.
        QCOMPARE(messages.last(),
                 u"도장 0곳, 참가신청 0건을 완납으로 바꿨습니다.\n\n미납 합계가 그사이 바뀌어 처리하지 "
                 "않은 도장: 수원한울태권도장"_s);
        QCOMPARE(unpaidOf(kHanul), hanul + 30000);
    }

    // The draw's files read back cell by cell against the tables, with and without
    // the resident numbers.
    void drawFiles_data()
    {
        // spreadsheet chooses xlsx over CSV; withNumbers adds the resident-number column.
        QTest::addColumn<bool>("spreadsheet");
        QTest::addColumn<bool>("withNumbers");
        QTest::newRow("spreadsheet") << true << false;
        QTest::newRow("spreadsheet with resident numbers") << true << true;
        QTest::newRow("CSV") << false << false;
        QTest::newRow("CSV with resident numbers") << false << true;
    }
    void drawFiles()
    {
        QFETCH(bool, spreadsheet);
        QFETCH(bool, withNumbers);
        // The checkbox decides whether the saved list carries resident numbers.
        control<QCheckBox>(page.get(), "chkResidentNumber")->setChecked(withNumbers);
        QTemporaryDir dir;
        const QString path = dir.filePath(spreadsheet ? u"추첨명단.xlsx"_s : u"추첨명단.csv"_s);
        MessageRecorder messages;
        QVERIFY(page->saveDrawList(path, spreadsheet));
        QCOMPARE(messages.texts(), QStringList());
        QList<QStringList> rows;
        if (spreadsheet) {
            // Read back by a real spreadsheet reader; problem is empty when the file opened
            // cleanly.
            const Spreadsheet sheet = readSpreadsheet(path);
            QVERIFY2(sheet.problem.isEmpty(), qPrintable(sheet.problem));
            QCOMPARE(sheet.title, u"추첨명단"_s);
            rows = sheet.rows;
        } else {
            const QByteArray bytes = readFile(path);
            // The CSV starts with the UTF-8 byte order mark; mid(3) strips those three bytes
            // before parsing.
            QVERIFY(bytes.startsWith(Csv::utf8Bom()));
            rows = Csv::records(QString::fromUtf8(bytes.mid(3)));
        }
        QVERIFY(!rows.isEmpty());
        // The header row comes off first, and the remaining rows are compared in order with what
        // the database gives.
        QCOMPARE(rows.takeFirst(), DrawList::header(withNumbers));
        const QList<QStringList> expected = drawRowsInDatabase(f->ownerDb(), kCurrent, withNumbers);
        QCOMPARE(rows.size(), expected.size());
        for (int r = 0; r < rows.size(); ++r)
            QCOMPARE(rows.at(r), expected.at(r));
    }

    void invoice()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"청구서.pdf"_s);
        MessageRecorder messages;
        QVERIFY(page->saveInvoice(kHanul, path));
        QCOMPARE(messages.texts(), QStringList());
        // A PDF file begins with "%PDF".
        QVERIFY(readFile(path).startsWith("%PDF"));
        // A folder that does not exist makes saving fail, and the message shows the path with
        // native separators.
        QVERIFY(!page->saveInvoice(kHanul, dir.filePath(u"없는 폴더/청구서.pdf"_s)));
        QCOMPARE(messages.texts(), QStringList{u"파일을 저장할 수 없습니다: %1"_s.arg(
                                       QDir::toNativeSeparators(dir.filePath(u"없는 폴더/청구서.pdf"_s)))});
    }
};

// Builds the test's main; the moc include follows because the Q_OBJECT class is defined in this
// .cpp file.
QTEST_MAIN(TestAdminEntriesPage)
#include "tst_admin_entries_page.moc"
