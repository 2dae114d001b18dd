// The data grid as a user and a window use it: focus and position text, locating
// records, sorting by a header click, the column chooser, footer sums, hints on
// cut-off text, double-clicks and repeated reloads.
#include "ui/DataGrid.h"
#include "ui/Icons.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QString guid(int i)
{
    // Pads i to three digits with zeros after a fixed fourteen-character prefix, so guid(7) ends
    // in "007" and each i from 0 to 999 gives a distinct seventeen-character key that locate() can
    // search for.
    return u"20240301120000%1"_s.arg(i, 3, 10, QLatin1Char('0'));
}

// The field order here is the order in which each row's values are listed, both in entries() and
// in the rows that later tests build by hand, so a new field must be added in both places at the
// same position.
const QStringList entryFields{u"ID"_s,     u"JONGMOK_ID"_s, u"SINGLE_GROUP"_s, u"PUMDAN"_s,   u"A_NAME"_s,
                              u"A_GUID"_s, u"A_PAYED"_s,    u"ATHLETE_CNT"_s,  u"ATT_PRICE"_s};

// Entry i: ID 100 + i, fee 30,000 - i * 1,000 (so sorting by fee reverses them).
RowSet entries(int count)
{
    // For 12 entries the derived values are: JONGMOK_ID alternates 7 and 8, SINGLE_GROUP and
    // ATHLETE_CNT are 3 for i = 0, 3, 6, 9 and 1 otherwise, PUMDAN cycles 0, 1, 2, and A_PAYED
    // alternates 0 and 1. That gives a head count of 4 × 3 + 8 × 1 = 20 and a fee total of 12 ×
    // 30,000 − 1,000 × (0 + … + 11) = 294,000, the figures footerSums expects.
    QList<QList<QVariant>> rows;
    for (int i = 0; i < count; ++i) {
        rows.append({100 + i, 7 + i % 2, i % 3 == 0 ? 3 : 1, i % 3, u"선수%1"_s.arg(i), guid(i), i % 2,
                     i % 3 == 0 ? 3 : 1, 30000.0 - i * 1000});
    }
    return RowSet(entryFields, rows);
}

QList<GridColumn> entryColumns()
{
    // The three hiddenField columns never appear in the column chooser. PUMDAN is offered there
    // but starts unshown, which is why 품단 is listed but left unchecked in columnChooser. The
    // lookup column shows JONGMOK_NAME from the list registered under JONGMOK_MIX_LOOKUP, matching
    // on ID. The icon column gives each A_PAYED value both an icon and a hint text.
    return {
        GridColumn::hiddenField(u"ID"_s),
        GridColumn::lookup(u"JONGMOK_ID"_s, u"종목"_s, u"JONGMOK_MIX_LOOKUP"_s, u"ID"_s, u"JONGMOK_NAME"_s),
        GridColumn::hiddenField(u"SINGLE_GROUP"_s),
        GridColumn::fixedTexts(u"PUMDAN"_s, u"품단"_s, {{0, u"--"_s}, {1, u"유급"_s}, {2, u"품단"_s}})
            .offered(),
        GridColumn::text(u"A_NAME"_s, u"성명"_s),
        GridColumn::hiddenField(u"A_GUID"_s),
        GridColumn::icon(u"A_PAYED"_s, u"납부"_s, {{0, Icons::cross()}, {1, Icons::tick()}},
                         {{0, u"미납"_s}, {1, u"완납"_s}}),
        GridColumn::number(u"ATHLETE_CNT"_s, u"인원"_s).centred(),
        GridColumn::amount(u"ATT_PRICE"_s, u"참가비"_s),
    };
}

// Test fixture that builds a shown 640 × 480 grid with the entry columns, the event lookup list
// and a given number of entries.
struct Grid
{
    DataGrid grid;
    // Grid(0) keeps the columns and lookup in place with no rows, for tests that load rows of
    // their own.
    Grid(int rows = 12)
    {
        grid.setColumns(entryColumns());
        // Holds exactly the two JONGMOK_ID values that entries() produces, 7 and 8.
        grid.setLookup(u"JONGMOK_MIX_LOOKUP"_s,
                       RowSet({u"ID"_s, u"JONGMOK_NAME"_s}, {{7, u"겨루기"_s}, {8, u"품새"_s}}));
        grid.setRows(entries(rows));
        grid.resize(640, 480);
        grid.show();
    }
    QTableView* view() const { return grid.view(); }
    QHeaderView* header() const { return grid.view()->horizontalHeader(); }
    // Header sections and model indexes share this column number, and hidden fields have one too.
    int column(const QString& field) const { return grid.model()->columnOf(field); }
    // Here viewRow is the row as currently listed, which after a sort is not the record's place in
    // the RowSet.
    QPoint cellCentre(int viewRow, const QString& field) const
    {
        return view()->visualRect(grid.model()->index(viewRow, column(field))).center();
    }
    // Clicks the middle of the field's header section. The x position is in header-viewport
    // coordinates, so sectionViewportPosition keeps the click on the right section even when the
    // header is scrolled.
    void clickHeader(const QString& field) const
    {
        const int c = column(field);
        QTest::mouseClick(header()->viewport(), Qt::LeftButton, {},
                          QPoint(header()->sectionViewportPosition(c) + header()->sectionSize(c) / 2,
                                 header()->height() / 2));
    }
    // Sums the widths of the visible sections only. Tests compare the result with the viewport
    // width to check that the shown columns exactly fill the view.
    int shownWidth() const
    {
        int width = 0;
        for (int c = 0; c < header()->count(); ++c)
            width += header()->isSectionHidden(c) ? 0 : header()->sectionSize(c);
        return width;
    }
};

// The entry columns with cell colours as the entry list has them: a team's name
// black on yellow; the grade green (1) or white on blue (2).
QList<GridColumn> colouredColumns()
{
    QList<GridColumn> columns = entryColumns();
    for (GridColumn& c : columns) {
        if (c.field == u"A_NAME"_s) {
            // Each callback receives the whole RowSet and a record index. Returning nullopt leaves
            // the cell in the view's own colours. With entries(), the team rows are i = 0, 3, 6, …
            c.coloured([](const RowSet& rows, int row) -> std::optional<CellStyle> {
                if (rows.integer(row, u"SINGLE_GROUP"_s) != 3)
                    return std::nullopt;
                return CellStyle{QColor(0xFF, 0xFF, 0x00), QColor(0x00, 0x00, 0x00), true};
            });
        } else if (c.field == u"PUMDAN"_s) {
            c.coloured([](const RowSet& rows, int row) -> std::optional<CellStyle> {
                // PUMDAN 0 falls to the default branch and stays uncoloured.
                switch (rows.integer(row, u"PUMDAN"_s)) {
                case 1:
                    return CellStyle{QColor(0x00, 0xFF, 0x00), QColor(0x00, 0x00, 0x00), false};
                case 2:
                    return CellStyle{QColor(0x00, 0x00, 0xFF), QColor(0xFF, 0xFF, 0xFF), false};
                default:
                    return std::nullopt;
                }
            });
        }
    }
    return columns;
}

// Whether any pixel of image within rect has exactly colour.
bool hasPixel(const QImage& image, const QRect& rect, const QColor& colour)
{
    // The loops include rect.bottom() and rect.right() because QRect's right and bottom edges are
    // inclusive.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

// Whether the row indicator draws its mark (the header's text colour) beside a row.
bool indicatorMarks(const DataGrid& grid, int viewRow)
{
    // Grabs only the vertical header's strip for viewRow and looks for any pixel exactly equal to
    // ButtonText, so a neighbouring row's mark cannot count.
    const QHeaderView* rows = grid.view()->verticalHeader();
    const QImage image = rows->viewport()
                             ->grab(QRect(0, rows->sectionViewportPosition(viewRow), rows->width(),
                                          rows->sectionSize(viewRow)))
                             .toImage();
    const QColor mark = rows->palette().color(QPalette::ButtonText);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == mark)
                return true;
        }
    }
    return false;
}

} // namespace

class TestDataGrid : public QObject
{
    Q_OBJECT

private slots:
    void focusPositionAndLocate()
    {
        // Setting columns with no rows must already give "0 / 0". The spy is attached before
        // setRows, so its first signal is the one setRows emits when it focuses record 0.
        DataGrid grid;
        grid.setColumns(entryColumns());
        QCOMPARE(grid.positionText(), u"0 / 0"_s);
        QSignalSpy focused(&grid, &DataGrid::focusedRowChanged);

        grid.setRows(entries(12));
        grid.resize(640, 480);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(focused.count(), 1);
        QCOMPARE(focused.last().at(0).toInt(), 0);
        // positionText is one-based, "focused / count": record 0 of 12 shows as "1 / 12".
        QCOMPARE(grid.positionText(), u"1 / 12"_s);
        QCOMPARE(grid.findChild<QLabel*>(u"navigator"_s)->text(), u"1 / 12"_s);

        QVERIFY(grid.focusRow(2));
        QCOMPARE(grid.positionText(), u"3 / 12"_s);
        // Only the focused row's indicator strip carries the mark; row 3 next to it stays blank.
        QVERIFY(indicatorMarks(grid, 2));
        QVERIFY(!indicatorMarks(grid, 3));
        QCOMPARE(grid.findChild<QLabel*>(u"navigator"_s)->text(), u"3 / 12"_s);
        QCOMPARE(focused.last().at(0).toInt(), 2);

        // guid(7) belongs to record 7, whose ID is 100 + 7 = 107 and whose fee is 30,000 − 7 ×
        // 1,000 = 23,000, shown with a thousands separator.
        QVERIFY(grid.locate(u"A_GUID"_s, guid(7)));
        QCOMPARE(grid.focusedRow(), 7);
        QCOMPARE(grid.integer(u"ID"_s), 107);
        QCOMPARE(grid.displayText(u"JONGMOK_ID"_s), QString()); // no lookup list set here
        QCOMPARE(grid.displayText(u"ATT_PRICE"_s), u"23,000"_s);
        QCOMPARE(focused.last().at(0).toInt(), 7);
        // The signal count is saved so the two failed locates below can be shown to emit nothing
        // and to leave record 7 focused.
        const int signals_ = int(focused.count());
        // Both a value that no row holds and an unknown field return false.
        QVERIFY(!grid.locate(u"A_GUID"_s, u"99999999999999999"_s));
        QVERIFY(!grid.locate(u"NO_SUCH_FIELD"_s, 1));
        QCOMPARE(grid.focusedRow(), 7);
        QCOMPARE(focused.count(), signals_);
        // ID 104 is record 4, so the name read back is 선수4.
        QVERIFY(grid.locate(u"ID"_s, 104));
        QCOMPARE(grid.text(u"A_NAME"_s), u"선수4"_s);

        grid.focusLast();
        QCOMPARE(grid.positionText(), u"12 / 12"_s);
        QCOMPARE(focused.last().at(0).toInt(), 11);

        // The keyboard and the mouse move the focus and select whole rows.
        QTest::keyClick(grid.view(), Qt::Key_Up);
        QCOMPARE(grid.focusedRow(), 10);
        QCOMPARE(focused.last().at(0).toInt(), 10);
        // Clicks the centre of model column 4 in listed row 3. Exactly one row must end up
        // selected, which shows that selection covers whole rows.
        QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {},
                          grid.view()->visualRect(grid.model()->index(3, 4)).center());
        QCOMPARE(grid.focusedRow(), 3);
        QVERIFY(grid.view()->selectionModel()->isRowSelected(3, {}));
        QCOMPARE(grid.view()->selectionModel()->selectedRows().size(), 1);
        // Clicks beside the rows or with Ctrl on the focused row keep it selected.
        QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {},
                          QPoint(20, grid.view()->viewport()->height() - 5));
        QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          grid.view()->visualRect(grid.model()->index(3, 4)).center());
        QCOMPARE(grid.focusedRow(), 3);
        QVERIFY(grid.view()->selectionModel()->isRowSelected(3, {}));

        // An empty list focuses nothing.
        grid.setRows(RowSet(entryFields, {}));
        // Loading an empty set emits -1. After it, values read back invalid, texts read back
        // empty, and focusLast changes nothing.
        QCOMPARE(focused.last().at(0).toInt(), -1);
        QCOMPARE(grid.positionText(), u"0 / 0"_s);
        QCOMPARE(grid.focusedRow(), -1);
        QVERIFY(!grid.value(u"ID"_s).isValid());
        QCOMPARE(grid.text(u"A_NAME"_s), QString());
        grid.focusLast();
        QCOMPARE(grid.positionText(), u"0 / 0"_s);
    }

    // The focused row keeps each cell's own background and text colours; the focus
    // shows as a frame around the row, and the uncoloured cells of a selected row
    // get a light tint (not the style's selection fill, which hides the colours).
    void focusedRowKeepsCellColours_data()
    {
        // entries(6) gives rows 0 to 5. Row 4 has grade 1 and is not a team, so focusing it in the
        // "another row" cases leaves the tested row unfocused.
        QTest::addColumn<int>("row"); // rows 0 and 3 are teams; row 1 has grade 1, row 2 grade 2
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("focused");
        QTest::newRow("black on yellow, focused row") << 0 << u"A_NAME"_s << true;
        QTest::newRow("black on yellow, another row") << 3 << u"A_NAME"_s << false;
        QTest::newRow("black on green, focused row") << 1 << u"PUMDAN"_s << true;
        QTest::newRow("white on blue, focused row") << 2 << u"PUMDAN"_s << true;
        QTest::newRow("white on blue, another row") << 2 << u"PUMDAN"_s << false;
        QTest::newRow("uncoloured, focused row") << 0 << u"ATHLETE_CNT"_s << true;
        QTest::newRow("uncoloured, another row") << 3 << u"ATHLETE_CNT"_s << false;
    }
    void focusedRowKeepsCellColours()
    {
        QFETCH(int, row);
        QFETCH(QString, field);
        QFETCH(bool, focused);
        DataGrid grid;
        QFont plain = grid.font(); // text pixels then have exactly the text colour
        plain.setStyleStrategy(QFont::NoAntialias);
        grid.setFont(plain);
        grid.setColumns(colouredColumns());
        // PUMDAN is only offered, so it must be shown explicitly before its cells can be grabbed.
        grid.setColumnShown(u"PUMDAN"_s, true);
        grid.setRows(entries(6));
        grid.resize(640, 300);
        grid.show();
        // The window is waited on until active and the view is then given focus, before the
        // focused row is drawn and grabbed.
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        grid.view()->setFocus();
        QVERIFY(grid.focusRow(focused ? row : 4));
        QCOMPARE(grid.view()->selectionModel()->isRowSelected(row, {}), focused);

        GridModel* model = grid.model();
        // viewRow maps the record to its listed row; with no sort applied the two are equal.
        const QModelIndex cell = model->index(model->viewRow(row), model->columnOf(field));
        const QVariant background = cell.data(Qt::BackgroundRole);
        const QVariant foreground = cell.data(Qt::ForegroundRole);
        const QRect rect = grid.view()->visualRect(cell);
        const QPalette palette = grid.view()->palette();
        const QImage image = grid.view()->viewport()->grab().toImage();
        // Away from the text (at most a few characters from the left or the middle)
        // and from the frame.
        const QColor shownBackground = image.pixelColor(rect.right() - 4, rect.center().y());
        const QColor frame = image.pixelColor(rect.center().x(), rect.top());

        // A coloured cell must show its own background and contain its own text colour, focused or
        // not. An uncoloured focused cell must show a tint that is neither Base nor Highlight
        // while keeping the palette's Text colour. An uncoloured unfocused cell shows plain Base.
        if (background.isValid()) {
            QCOMPARE(shownBackground, background.value<QBrush>().color());
            QVERIFY(hasPixel(image, rect, foreground.value<QBrush>().color()));
        } else if (focused) {
            QVERIFY2(shownBackground != palette.color(QPalette::Base) &&
                         shownBackground != palette.color(QPalette::Highlight),
                     qPrintable(shownBackground.name()));
            QVERIFY(hasPixel(image, rect, palette.color(QPalette::Text)));
        } else {
            QCOMPARE(shownBackground, palette.color(QPalette::Base));
        }
        // On an unfocused row the top edge matches the cell background, so no frame is drawn
        // there.
        if (focused)
            QCOMPARE(frame, palette.color(QPalette::Highlight));
        else
            QCOMPARE(frame, shownBackground);
    }

    void headerClickSortsAndKeepsRecords()
    {
        // Record 5 is focused before the spy is attached, so the spy counts only changes caused by
        // sorting.
        Grid g;
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        QVERIFY(g.grid.focusRow(5));
        QSignalSpy focused(&g.grid, &DataGrid::focusedRowChanged);

        // Fees fall as i rises, so ascending order lists record 11 (19,000) first. Record 5 then
        // sits at listed row 11 − 5 = 6, shown as "7 / 12", while focusedRow keeps reporting the
        // record index 5.
        g.clickHeader(u"ATT_PRICE"_s); // ascending fee: the list turns around
        QCOMPARE(g.grid.model()->sortColumn(), g.column(u"ATT_PRICE"_s));
        QCOMPARE(g.grid.model()->rowSetRow(0), 11);
        QCOMPARE(g.grid.focusedRow(), 5);
        QCOMPARE(g.grid.text(u"A_GUID"_s), guid(5));
        QCOMPARE(g.grid.positionText(), u"7 / 12"_s);
        QCOMPARE(focused.count(), 0); // the same record stays focused

        // ID 102 is record 2, which is listed at row 11 − 2 = 9, hence the current index 9 and "10
        // / 12".
        QVERIFY(g.grid.locate(u"ID"_s, 102));
        QCOMPARE(g.grid.focusedRow(), 2);
        QCOMPARE(g.view()->currentIndex().row(), 9);
        QCOMPARE(g.grid.text(u"A_NAME"_s), u"선수2"_s);
        QCOMPARE(g.grid.positionText(), u"10 / 12"_s);
        // After the ascending sort the bottom listed row holds record 0.
        g.grid.focusLast(); // the bottom row as listed
        QCOMPARE(g.grid.focusedRow(), 0);

        // A second click on the same header turns the order to descending. Record 0, still
        // focused, moves back to the top and shows as "1 / 12".
        g.clickHeader(u"ATT_PRICE"_s);
        QCOMPARE(g.grid.model()->sortOrder(), Qt::DescendingOrder);
        QCOMPARE(g.grid.model()->rowSetRow(0), 0);
        QCOMPARE(g.grid.positionText(), u"1 / 12"_s);

        // Another column starts ascending; reloaded rows come in sorted.
        g.clickHeader(u"A_NAME"_s);
        QCOMPARE(g.grid.model()->sortOrder(), Qt::AscendingOrder);
        g.grid.setRows(entries(12));
        QCOMPARE(g.grid.model()->sortColumn(), g.column(u"A_NAME"_s));
        QCOMPARE(g.grid.model()->rowSetRow(0), 0);  // 선수0
        QCOMPARE(g.grid.model()->rowSetRow(2), 10); // 선수10 before 선수2
        QCOMPARE(g.grid.focusedRow(), 0);
    }

    void columnChooser()
    {
        Grid g;
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        // The chooser lists its actions in column order, and an action is checked while its column
        // is shown.
        QMenu* menu = g.grid.columnMenu();
        QStringList texts;
        QStringList checked;
        for (QAction* a : menu->actions()) {
            texts << a->text();
            if (a->isChecked())
                checked << a->text();
        }
        // Shown and offered columns, never the hidden fields.
        QCOMPARE(texts, QStringList({u"종목"_s, u"품단"_s, u"성명"_s, u"납부"_s, u"인원"_s, u"참가비"_s}));
        QCOMPARE(checked, QStringList({u"종목"_s, u"성명"_s, u"납부"_s, u"인원"_s, u"참가비"_s}));
        // QTRY is used because the columns are stretched to the viewport once layout has run, so
        // the widths may not match straight after showing.
        QTRY_COMPARE(g.shownWidth(), g.view()->viewport()->width());

        // The explicit cast gives both returns the type QAction*, which lambda return-type
        // deduction needs; a bare nullptr would have type std::nullptr_t. The lambda returns null
        // when no action has that text.
        auto action = [menu](const QString& text) {
            for (QAction* a : menu->actions()) {
                if (a->text() == text)
                    return a;
            }
            return static_cast<QAction*>(nullptr);
        };
        // Triggering an action toggles its column: 품단 turns on and 성명 turns off. The shown columns
        // must still fill the viewport exactly afterwards.
        action(u"품단"_s)->trigger();
        QVERIFY(g.grid.isColumnShown(u"PUMDAN"_s));
        QVERIFY(!g.view()->isColumnHidden(g.column(u"PUMDAN"_s)));
        QVERIFY(action(u"품단"_s)->isChecked());
        action(u"성명"_s)->trigger();
        QVERIFY(!g.grid.isColumnShown(u"A_NAME"_s));
        QVERIFY(!action(u"성명"_s)->isChecked());
        QCOMPARE(g.shownWidth(), g.view()->viewport()->width());

        // The choice outlives a reload.
        g.grid.setRows(entries(3));
        QVERIFY(g.grid.isColumnShown(u"PUMDAN"_s));
        QVERIFY(!g.grid.isColumnShown(u"A_NAME"_s));

        // The corner button and the header's context menu open the chooser.
        auto* corner = g.grid.findChild<QToolButton*>(u"columnChooser"_s);
        QVERIFY(corner && corner->isVisible());
        // The corner button sits above the row indicator, so its width must match the vertical
        // header's width.
        QCOMPARE(corner->width(), g.view()->verticalHeader()->width());
        QTest::mouseClick(corner, Qt::LeftButton);
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
        // The signal is emitted directly instead of right-clicking, and the menu must open from
        // it.
        emit g.header()->customContextMenuRequested(QPoint(10, 5));
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
    }

    void footerSums()
    {
        Grid g;
        // Footer sums are requested before the window is exposed, and the first figures come from
        // the Grid's 12 entries.
        g.grid.setFooterSums({u"ATT_PRICE"_s, u"ATHLETE_CNT"_s});
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        // 30,000 + 29,000 + ... + 19,000 and 3 + 1 + 1 + 3 + ...
        QCOMPARE(g.grid.footerText(u"ATT_PRICE"_s), u"294,000"_s);
        QCOMPARE(g.grid.footerText(u"ATHLETE_CNT"_s), u"20"_s);

        // Three hand-built rows: fees 1,200,000 + 25,000 − 10,000 = 1,215,000, and head counts 3 ×
        // 2 = 6.
        QList<QList<QVariant>> rows;
        for (double fee : {1200000.0, 25000.0, -10000.0})
            rows.append({1, 7, 1, 0, u"a"_s, guid(1), 0, 2, fee});
        g.grid.setRows(RowSet(entryFields, rows));
        auto* fee = g.grid.findChild<QLabel*>(u"footer_ATT_PRICE"_s);
        auto* count = g.grid.findChild<QLabel*>(u"footer_ATHLETE_CNT"_s);
        QVERIFY(fee && count);
        QCOMPARE(fee->text(), u"1,215,000"_s);
        QCOMPARE(count->text(), u"6"_s);
        // The fee sum label must be bold and drawn in pure blue.
        QVERIFY(fee->font().bold());
        QCOMPARE(fee->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0xFF));

        // Each sum stays under its column as columns resize, appear and disappear.
        auto underColumn = [&g](QLabel* label, const QString& field) {
            const int c = g.column(field);
            const QPoint section =
                g.view()->viewport()->mapTo(&g.grid, QPoint(g.header()->sectionViewportPosition(c), 0));
            return label->isVisible() && label->mapTo(&g.grid, QPoint(0, 0)).x() == section.x() &&
                   label->width() == g.header()->sectionSize(c);
        };
        QTRY_VERIFY(underColumn(fee, u"ATT_PRICE"_s));
        QVERIFY(underColumn(count, u"ATHLETE_CNT"_s));
        // Showing PUMDAN, which sits before ATT_PRICE, must shift the fee label to the right.
        const int before = fee->x();
        g.grid.setColumnShown(u"PUMDAN"_s, true);
        QTRY_VERIFY(underColumn(fee, u"ATT_PRICE"_s));
        QVERIFY(fee->x() != before);
        g.grid.resize(900, 480);
        QTRY_VERIFY(underColumn(fee, u"ATT_PRICE"_s));
        QVERIFY(underColumn(count, u"ATHLETE_CNT"_s));
        // After a manual resize to 200 px that section keeps its width, and the shown columns must
        // still total the viewport width, so the other columns give up the space.
        g.header()->resizeSection(g.column(u"ATHLETE_CNT"_s), 200); // as a drag would
        QTRY_VERIFY(underColumn(fee, u"ATT_PRICE"_s));
        QVERIFY(underColumn(count, u"ATHLETE_CNT"_s));
        QCOMPARE(g.header()->sectionSize(g.column(u"ATHLETE_CNT"_s)), 200);
        QCOMPARE(g.shownWidth(), g.view()->viewport()->width());
        // Hiding a column hides its sum label, and the other label stays aligned.
        g.grid.setColumnShown(u"ATHLETE_CNT"_s, false);
        QTRY_VERIFY(!count->isVisible());
        QVERIFY(underColumn(fee, u"ATT_PRICE"_s));

        // An empty set sums to "0", not to an empty label.
        g.grid.setRows(RowSet(entryFields, {}));
        QCOMPARE(fee->text(), u"0"_s);
    }

    // A sum too wide for its column is shown shortened with "…", never cut off, and
    // its tooltip (and footerText) holds the full figure; a narrow column shows it
    // whole again once wide enough.
    void footerSumTooWide_data()
    {
        QTest::addColumn<QList<double>>("fees");
        QTest::addColumn<QString>("figure");
        // Each figure is an exact double because it lies below 2^53. For example,
        // 999,999,999,999,999 + 1 is exactly 1e15, and −1,234,567,890,123,456 + 30,000 =
        // −1,234,567,890,093,456.
        QTest::newRow("1e15") << QList<double>{1e15} << u"1,000,000,000,000,000"_s;
        QTest::newRow("sum of two") << QList<double>{999999999999999.0, 1.0} << u"1,000,000,000,000,000"_s;
        QTest::newRow("negative") << QList<double>{-1234567890123456.0, 30000.0}
                                  << u"-1,234,567,890,093,456"_s;
    }
    void footerSumTooWide()
    {
        QFETCH(QList<double>, fees);
        QFETCH(QString, figure);
        // The grid starts with no rows, so the footer reflects only the fees of this data row.
        Grid g(0);
        g.grid.setFooterSums({u"ATT_PRICE"_s});
        QList<QList<QVariant>> rows;
        for (double fee : std::as_const(fees))
            rows.append({1, 7, 1, 0, u"a"_s, guid(int(rows.size()) + 1), 0, 1, fee});
        g.grid.setRows(RowSet(entryFields, rows));
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        auto* label = g.grid.findChild<QLabel*>(u"footer_ATT_PRICE"_s);
        QVERIFY(label);
        QCOMPARE(g.grid.footerText(u"ATT_PRICE"_s), figure);
        QCOMPARE(label->toolTip(), figure);

        const int c = g.column(u"ATT_PRICE"_s);
        // 40 px is narrower than any of the figures above, so the label must be shortened.
        g.header()->resizeSection(c, 40);
        QTRY_COMPARE(label->width(), g.header()->sectionSize(c));
        const QFontMetrics metrics(label->font());
        // The shortened text must end in the ellipsis, fit the label's content width, and keep a
        // leading part of the figure before the ellipsis.
        QVERIFY2(label->text().endsWith(u"…"_s), qPrintable(label->text()));
        QVERIFY(metrics.horizontalAdvance(label->text()) <= label->contentsRect().width());
        QVERIFY(figure.startsWith(label->text().chopped(1)));
        QCOMPARE(label->toolTip(), figure);

        // The full figure's advance plus 40 px of margin gives enough room for the complete figure
        // to return.
        g.header()->resizeSection(c, metrics.horizontalAdvance(figure) + 40);
        QTRY_COMPARE(label->text(), figure);
    }

    void hintOnlyForCutOffText()
    {
        Grid g(0);
        // This name is far wider than the 성명 column, while the one-character name 김 in the second
        // row fits.
        const QString longName = u"아주 아주 긴 이름을 가진 단체전 팀의 이름입니다 정말로"_s;
        g.grid.setRows(RowSet(entryFields, {{1, 7, 1, 0, longName, guid(1), 1, 1, 1.0},
                                            {2, 7, 1, 0, u"김"_s, guid(2), 0, 1, 1.0}}));
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        // Sends the ToolTip help event straight to the viewport at the cell centre, with the
        // matching global position, in the same way a hover would request a hint.
        auto hintAt = [&g](int row, const QString& field) {
            const QPoint pos = g.cellCentre(row, field);
            QHelpEvent help(QEvent::ToolTip, pos, g.view()->viewport()->mapToGlobal(pos));
            QCoreApplication::sendEvent(g.view()->viewport(), &help);
        };
        hintAt(0, u"A_NAME"_s);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), longName);
        hintAt(1, u"A_NAME"_s);
        // QTRY is used because the hint that is already showing has to disappear once a hint is
        // requested over text that fits.
        QTRY_VERIFY(!QToolTip::isVisible());
        // Record 0 has A_PAYED 1, so the hint is the icon column's text for 1, 완납.
        hintAt(0, u"A_PAYED"_s); // an icon says what it means
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), u"완납"_s);
        // The hint is hidden so that no tooltip stays visible after this test.
        QToolTip::hideText();
    }

    void doubleClickNamesTheRecord()
    {
        Grid g;
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        // Fees are sorted ascending, so listed row 1 holds record 11 − 1 = 10. Both the signal and
        // focusedRow report the record, not the listed row.
        g.clickHeader(u"ATT_PRICE"_s);
        QSignalSpy clicked(&g.grid, &DataGrid::rowDoubleClicked);
        // A double-click arrives as a press and release followed by the second press.
        QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, {}, g.cellCentre(1, u"A_NAME"_s));
        QTest::mouseDClick(g.view()->viewport(), Qt::LeftButton, {}, g.cellCentre(1, u"A_NAME"_s));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 10);
        QCOMPARE(g.grid.focusedRow(), 10);
    }

    void multiSelection()
    {
        Grid g;
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        g.grid.setMultiSelection(true);
        // With multi-selection on, a plain click and then a Ctrl+click pick record 6 and then
        // record 9. selectedRows returns 9 before 6, which follows the listed order rather than
        // the order of the clicks.
        g.clickHeader(u"ATT_PRICE"_s); // view rows 2 and 5 are records 9 and 6
        QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, {}, g.cellCentre(5, u"A_NAME"_s));
        QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          g.cellCentre(2, u"A_NAME"_s));
        QCOMPARE(g.grid.selectedRows(), QList<int>({9, 6}));
    }

    void reloadsAccumulateNothing()
    {
        Grid g(50);
        g.grid.setFooterSums({u"ATT_PRICE"_s});
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        QCoreApplication::processEvents();
        // The child count is taken after the events that follow the first show have been
        // processed, so only what the reloads add is compared.
        const qsizetype children = g.grid.findChildren<QObject*>().size();
        // Each pass replaces the lookup list and alternates 50 and 30 rows. The last pass (i = 19,
        // odd) leaves 30 rows, with the first row focused and exactly one row selected.
        for (int i = 0; i < 20; ++i) {
            g.grid.setLookup(u"JONGMOK_MIX_LOOKUP"_s,
                             RowSet({u"ID"_s, u"JONGMOK_NAME"_s}, {{7, u"겨루기"_s}}));
            g.grid.setRows(entries(i % 2 ? 30 : 50));
            QCoreApplication::processEvents();
        }
        QCOMPARE(g.grid.findChildren<QObject*>().size(), children);
        QCOMPARE(g.grid.model()->rowCount(), 30);
        QCOMPARE(g.view()->verticalHeader()->count(), 30);
        QCOMPARE(g.view()->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(g.grid.positionText(), u"1 / 30"_s);
    }
};

QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
