// Times the data grid with an entry list of 5,000 rows held in memory: loading,
// showing, scrolling from top to bottom, sorting and 20 reloads; then prints the
// peak memory. Runs on the offscreen platform unless another one is chosen:
// bench_grid [ROWS]
#include "ui/DataGrid.h"
#include "ui/Icons.h"

#include "ProcessMemory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The entry list's result columns, in the server's order.
const QStringList listColumns{
    u"ID"_s,          u"COMPET_ID"_s,    u"CATEGORY_ID"_s, u"A_NAME"_s,     u"A_JUMIN"_s,
    u"A_WEIGHT"_s,    u"A_YEAR"_s,       u"REG_DATE"_s,    u"A_PAYED"_s,    u"A_IDX"_s,
    u"SCHOOL_ID"_s,   u"DIRECTOR_ID"_s,  u"K_NAME"_s,      u"JONGMOK_ID"_s, u"SEX_KIND"_s,
    u"JONGMOK"_s,     u"SINGLE_GROUP"_s, u"JO_KIND"_s,     u"PUMDAN"_s,     u"ATT_PRICE"_s,
    u"SCHOOL_KIND"_s, u"A_GUID"_s,       u"C_METHODE"_s,   u"PRICE_ORG"_s,  u"ATHLETE_CNT"_s};

// Builds `count` rows whose 25 values follow listColumns' order, mixing int, qint16, double and
// string values. salt shifts each row's group: with salt 0 row 0 is group 1, with salt 1 it is
// group 2, so the two sets differ in every row.
RowSet entryList(int count, int salt)
{
    QList<QList<QVariant>> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Only group 1 rows get an A_JUMIN text and an A_YEAR of i % 7; the others get an empty
        // string and 0. Group 3 rows get four times the fee (30000 × 4 = 120000) and an
        // ATHLETE_CNT of 4.
        const int group = 1 + (i + salt) % 3;
        rows.append({i + 1,
                     1,
                     1 + i % 200,
                     u"선수%1"_s.arg(i, 5, 10, QLatin1Char('0')),
                     group == 1 ? u"1001013%1"_s.arg(i % 1000000, 6, 10, QLatin1Char('0')) : QString(),
                     i % 300,
                     group == 1 ? i % 7 : 0,
                     u"2024-03-01"_s,
                     i % 2,
                     qint16(i + 1),
                     17,
                     17,
                     u"초등부 %1"_s.arg(i % 6),
                     1 + i % 30,
                     i % 3,
                     1 + i % 8,
                     group,
                     i % 3,
                     qint16(i % 3),
                     30000.0 * (group == 3 ? 4 : 1),
                     qint16(1 + i % 6),
                     u"20240301120000%1"_s.arg(i % 1000, 3, 10, QLatin1Char('0')),
                     i % 2,
                     30000.0,
                     group == 3 ? 4 : 1});
    }
    return RowSet(listColumns, rows);
}

// A two-column lookup with ids 0 to count − 1 and texts of the form "prefix id"; for example,
// prefix 종목 and id 5 give "종목 5".
RowSet lookup(const QString& textField, int count, const QString& prefix)
{
    QList<QList<QVariant>> rows;
    for (int i = 0; i < count; ++i)
        rows.append({i, u"%1 %2"_s.arg(prefix).arg(i)});
    return RowSet({u"ID"_s, textField}, rows);
}

// The field and styles are copied into the closure. A row whose code in that field has a style
// gets it, and any other code gets none; for example, PUMDAN 2 gives cyan with black text and
// PUMDAN 0 gives no style.
ColourRule byCode(const QString& field, QHash<qint64, CellStyle> styles)
{
    return [field, styles](const RowSet& rows, int row) -> std::optional<CellStyle> {
        const auto it = styles.constFind(rows.integer(row, field));
        return it == styles.cend() ? std::nullopt : std::optional<CellStyle>(*it);
    };
}

// The three lookup columns name JONGMOK_MIX_LOOKUP, CATEGORY_MIX_LOOKUP and
// ATHLETE_WEIGHT_LOOKUP2, the same names main sets lookups under.
QList<GridColumn> entryColumns()
{
    const QColor black(0, 0, 0), white(255, 255, 255);
    using C = GridColumn;
    return {
        C::hiddenField(u"ID"_s),
        C::fixedTexts(u"JONGMOK"_s, QString(), {{1, u"겨루기"_s}, {2, u"품새"_s}}).hidden(),
        C::lookup(u"JONGMOK_ID"_s, u"종목"_s, u"JONGMOK_MIX_LOOKUP"_s, u"ID"_s, u"JONGMOK_NAME"_s)
            .coloured([black](const RowSet& rows, int row) -> std::optional<CellStyle> {
                // Rows whose SINGLE_GROUP is 2 or 3, shown as 복식 and 단체, get a yellow event cell
                // with black text; group 1 rows get no style.
                if (rows.integer(row, u"SINGLE_GROUP"_s) > 1)
                    return CellStyle{QColor(255, 255, 0), black, true};
                return std::nullopt;
            }),
        C::fixedTexts(u"SINGLE_GROUP"_s, QString(), {{1, u"개인"_s}, {2, u"복식"_s}, {3, u"단체"_s}})
            .hidden(),
        C::fixedTexts(u"PUMDAN"_s, u"품단"_s, {{0, u"--"_s}, {1, u"유급"_s}, {2, u"품단"_s}})
            .offered()
            .coloured(
                byCode(u"PUMDAN"_s, {{1, {QColor(0, 255, 0), black}}, {2, {QColor(0, 255, 255), black}}})),
        C::fixedTexts(u"JO_KIND"_s, u"조별"_s, {{0, u"--"_s}, {1, u"A조"_s}, {2, u"B조"_s}})
            .offered()
            .centred()
            .coloured(
                byCode(u"JO_KIND"_s, {{1, {QColor(0, 0, 255), white}}, {2, {QColor(255, 0, 0), white}}})),
        C::fixedTexts(u"SEX_KIND"_s, u"성별"_s, {{1, u"남자"_s}, {2, u"여자"_s}, {0, u"혼성"_s}}).offered(),
        C::lookup(u"CATEGORY_ID"_s, u"학년부명"_s, u"CATEGORY_MIX_LOOKUP"_s, u"ID"_s, u"K_NAME"_s),
        C::text(u"K_NAME"_s, u"부명"_s).offered(),
        C::lookup(u"A_WEIGHT"_s, u"체급명"_s, u"ATHLETE_WEIGHT_LOOKUP2"_s, u"ID"_s, u"W_NAME"_s),
        C::hiddenField(u"A_IDX"_s),
        C::text(u"A_NAME"_s, u"성명"_s),
        C::text(u"A_JUMIN"_s, u"주민번호"_s),
        C::number(u"A_YEAR"_s, u"학년"_s),
        C::text(u"REG_DATE"_s, u"등록일자"_s).centred(),
        C::icon(u"A_PAYED"_s, u"납부"_s, {{0, Icons::cross()}, {1, Icons::tick()}},
                {{0, u"미납"_s}, {1, u"완납"_s}}),
        C::hiddenField(u"COMPET_ID"_s),
        C::hiddenField(u"A_GUID"_s),
        C::hiddenField(u"SCHOOL_ID"_s),
        C::hiddenField(u"DIRECTOR_ID"_s),
        C::hiddenField(u"SCHOOL_KIND"_s),
        C::number(u"ATHLETE_CNT"_s, u"인원"_s).centred(),
        C::amount(u"ATT_PRICE"_s, u"참가비"_s),
        C::number(u"C_METHODE"_s, u"C_METHODE"_s).offered(),
        C::number(u"PRICE_ORG"_s, u"PRICE_ORG"_s).offered(),
    };
}

// Prints the time since the timer last started, then restarts it, so each step's figure covers
// only the work since the step before.
void step(const char* what, QElapsedTimer& timer)
{
    std::printf("%-34s %8.1f ms\n", what, double(timer.nsecsElapsed()) / 1e6);
    timer.restart();
}

} // namespace

int main(int argc, char* argv[])
{
    // Set only when QT_QPA_PLATFORM is empty, and before QApplication is made, since the platform
    // is chosen when it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 5000;
    const long startKb = ProcessMemory::peakKiB();
    QElapsedTimer total;
    total.start();
    QElapsedTimer timer;
    timer.start();

    // Two sets that differ by salt, so the reloads below can switch data on each pass.
    const RowSet first = entryList(count, 0);
    const RowSet second = entryList(count, 1);
    std::printf("rows %d, columns %d\n", first.rowCount(), first.columnCount());
    step("build two RowSets", timer);

    DataGrid grid;
    grid.setObjectName(u"gridAthlete"_s);
    grid.setColumns(entryColumns());
    grid.setFooterSums({u"ATT_PRICE"_s, u"ATHLETE_CNT"_s});
    grid.setLookup(u"JONGMOK_MIX_LOOKUP"_s, lookup(u"JONGMOK_NAME"_s, 30, u"종목"_s));
    grid.setLookup(u"CATEGORY_MIX_LOOKUP"_s, lookup(u"K_NAME"_s, 200, u"학년부"_s));
    grid.setLookup(u"ATHLETE_WEIGHT_LOOKUP2"_s, lookup(u"W_NAME"_s, 300, u"체급"_s));
    grid.resize(1100, 600);
    step("create grid, columns, lookups", timer);

    grid.setRows(first);
    step("load rows", timer);

    grid.show();
    // Events are processed so the show is handled, then repaint paints at once rather than
    // scheduling a paint, so the paint falls inside this step.
    QCoreApplication::processEvents();
    grid.repaint();
    step("show and first paint", timer);

    QScrollBar* bar = grid.view()->verticalScrollBar();
    int pages = 0;
    // Steps one page at a time from the minimum, clamping to the maximum, and stops after painting
    // at the maximum. With a maximum of 100 and a page step of 30 it paints at 0, 30, 60, 90 and
    // 100, five pages.
    for (int v = bar->minimum();; v += bar->pageStep()) {
        bar->setValue(qMin(v, bar->maximum()));
        grid.view()->viewport()->repaint();
        ++pages;
        if (v >= bar->maximum())
            break;
    }
    std::printf("scrolled %d pages, %d rows per page\n", pages, bar->pageStep());
    step("scroll top to bottom", timer);

    // The last record's A_GUID is kept so that after both sorts the focus can be checked to still
    // be on the same record.
    grid.focusLast();
    const QString lastGuid = grid.text(u"A_GUID"_s);
    grid.view()->sortByColumn(grid.model()->columnOf(u"ATT_PRICE"_s), Qt::DescendingOrder);
    grid.view()->viewport()->repaint();
    step("sort by fee", timer);
    grid.view()->sortByColumn(grid.model()->columnOf(u"JONGMOK_ID"_s), Qt::AscendingOrder);
    grid.view()->viewport()->repaint();
    step("sort by event name (lookup)", timer);
    if (grid.text(u"A_GUID"_s) != lastGuid)
        std::printf("error: the focused record changed while sorting\n");
    // Column -1 is Qt's value for no sort column, so the reloads start from no sort column.
    grid.view()->sortByColumn(-1, Qt::AscendingOrder);

    QElapsedTimer reload;
    reload.start();
    double slowest = 0;
    // Each pass replaces two of the three lookups and the rows, using second on even passes and
    // first on odd ones, so pass 0 already changes the data loaded above. It then locates ID count
    // / 2 (2,500 for 5,000 rows) and paints.
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer one;
        one.start();
        grid.setLookup(u"JONGMOK_MIX_LOOKUP"_s, lookup(u"JONGMOK_NAME"_s, 30, u"종목"_s));
        grid.setLookup(u"CATEGORY_MIX_LOOKUP"_s, lookup(u"K_NAME"_s, 200, u"학년부"_s));
        grid.setRows(i % 2 ? first : second);
        grid.locate(u"ID"_s, count / 2);
        grid.view()->viewport()->repaint();
        // slowest keeps the longest single pass; the average printed below is the reload timer's
        // total divided by 20.
        slowest = qMax(slowest, double(one.nsecsElapsed()) / 1e6);
    }
    std::printf("20 reloads: %.1f ms each on average, slowest %.1f ms\n",
                double(reload.nsecsElapsed()) / 1e6 / 20, slowest);
    step("reload 20 times (lookups, rows, locate, paint)", timer);

    // After the last pass (19, odd) the grid holds first, so these footer sums and the position
    // describe that set at the record located there.
    std::printf("footer: %s / %s, position %s\n", qPrintable(grid.footerText(u"ATT_PRICE"_s)),
                qPrintable(grid.footerText(u"ATHLETE_CNT"_s)), qPrintable(grid.positionText()));
    // Printing the peak taken at start beside the final one shows how much of the peak came before
    // any rows or grid existed.
    std::printf("total %.1f ms; peak memory %ld kB (%ld kB at start)\n", double(total.nsecsElapsed()) / 1e6,
                ProcessMemory::peakKiB(), startKb);
    return 0;
}
