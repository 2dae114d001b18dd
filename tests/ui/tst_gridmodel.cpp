// The grid model over a RowSet: what each kind of column shows, cell colours,
// lookups replaced at run time, sorting and the record <-> view row mapping.
#include "ui/GridModel.h"
#include "ui/Icons.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QFont>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

// Registers GridColumn with the meta-type system so display_data() can put whole columns into test
// rows and display() can take them back out with QFETCH.
Q_DECLARE_METATYPE(GridColumn)

namespace {

// Builds a lookup list in the shape the lookup columns expect: they match a cell's value against
// ID and show JONGMOK_NAME.
RowSet lookupRows(QList<QList<QVariant>> rows)
{
    return RowSet({u"ID"_s, u"JONGMOK_NAME"_s}, std::move(rows));
}

// A few entries as the entry list returns them (the columns the tests read).
RowSet entries()
{
    // RowSet rows 0 to 3 carry the IDs 11 to 14. ATT_PRICE sums to 140000 (30000 + 120000 - 10000
    // + 0). SINGLE_GROUP is 1 only in rows 0 and 3. PUMDAN and JO_KIND include codes 5 and 3,
    // which no rule lists, so those cells stay uncoloured.
    return RowSet(
        {u"ID"_s, u"JONGMOK_ID"_s, u"SINGLE_GROUP"_s, u"PUMDAN"_s, u"JO_KIND"_s, u"A_NAME"_s, u"ATT_PRICE"_s},
        {
            {11, 7, 1, 1, 0, u"나나"_s, 30000.0},
            {12, 8, 3, 2, 1, u"가가"_s, 120000.0},
            {13, 7, 2, 0, 2, u"다다"_s, -10000.0},
            {14, 9, 1, 5, 3, u"라라"_s, 0.0},
        });
}

// The entry list's colour rules.
QList<GridColumn> colouredColumns()
{
    const QColor black(0x00, 0x00, 0x00), white(0xFF, 0xFF, 0xFF);
    // Turns a code-to-style table into a rule that reads the row's integer in field. Any code
    // missing from the table gives nullopt, which means the cell gets no colour, no brush and no
    // font.
    auto byCode = [](const QString& field, QHash<qint64, CellStyle> styles) -> ColourRule {
        return [field, styles](const RowSet& rows, int row) -> std::optional<CellStyle> {
            const auto it = styles.constFind(rows.integer(row, field));
            return it == styles.cend() ? std::nullopt : std::optional<CellStyle>(*it);
        };
    };
    // The column order here fixes which model column each field lands in, so the tests look
    // columns up with columnOf() rather than counting them.
    return {
        GridColumn::hiddenField(u"ID"_s),
        GridColumn::lookup(u"JONGMOK_ID"_s, u"종목"_s, u"JONGMOK_MIX_LOOKUP"_s, u"ID"_s, u"JONGMOK_NAME"_s)
            .coloured([black](const RowSet& rows, int row) -> std::optional<CellStyle> {
                // The rule on the JONGMOK_ID cell reads another field of the same record, so a
                // cell's colour may depend on data it does not show. SINGLE_GROUP is 3 and 2 in
                // rows 1 and 2, which makes those two cells yellow and bold.
                if (rows.integer(row, u"SINGLE_GROUP"_s) > 1)
                    return CellStyle{QColor(0xFF, 0xFF, 0x00), black, true};
                return std::nullopt;
            }),
        GridColumn::fixedTexts(u"PUMDAN"_s, u"품단"_s, {{0, u"--"_s}, {1, u"유급"_s}, {2, u"품단"_s}})
            .offered()
            .coloured(byCode(u"PUMDAN"_s, {{1, {QColor(0x00, 0xFF, 0x00), black}},
                                           {2, {QColor(0x00, 0xFF, 0xFF), black}}})),
        GridColumn::fixedTexts(u"JO_KIND"_s, u"조별"_s, {{0, u"--"_s}, {1, u"A조"_s}, {2, u"B조"_s}})
            .offered()
            .centred()
            .coloured(byCode(u"JO_KIND"_s, {{1, {QColor(0x00, 0x00, 0xFF), white}},
                                            {2, {QColor(0xFF, 0x00, 0x00), white}}})),
        GridColumn::text(u"A_NAME"_s, u"성명"_s),
        GridColumn::amount(u"ATT_PRICE"_s, u"참가비"_s),
    };
}

// Lists, in view order, the RowSet row behind each view row, so sorting and filtering can be
// checked as plain index lists.
QList<int> order(const GridModel& model)
{
    QList<int> rows;
    for (int v = 0; v < model.rowCount(); ++v)
        rows.append(model.rowSetRow(v));
    return rows;
}

} // namespace

class TestGridModel : public QObject
{
    Q_OBJECT

private slots:
    // The tester is attached before any data arrives, so it checks every signal raised by the
    // later calls.
    void passesModelTester()
    {
        GridModel model;
        // With QtTest reporting, any broken model rule fails this test function directly.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setColumns(colouredColumns());
        model.setRows(entries());
        model.setLookup(u"JONGMOK_MIX_LOOKUP"_s, lookupRows({{7, u"겨루기"_s}, {8, u"품새"_s}}));
        model.sort(model.columnOf(u"ATT_PRICE"_s), Qt::DescendingOrder);
        model.sort(model.columnOf(u"JONGMOK_ID"_s));
        model.setRowFilter(
            [](const RowSet& rows, int row) { return rows.integer(row, u"SINGLE_GROUP"_s) == 1; });
        // An empty RowSet with the same columns exercises setting rows to nothing while a sort and
        // a filter are still active.
        model.setRows(RowSet(entries().columns(), {}));
        model.setRowFilter({});
        model.setRows(entries());
        // Passing -1 drops the sort, which restores the RowSet order, as sortingMapsRecords() also
        // shows.
        model.sort(-1);
        QCOMPARE(model.rowCount(), 4);
    }

    void display_data()
    {
        const QHash<qint64, QString> jo{{0, u"--"_s}, {1, u"A조"_s}, {2, u"B조"_s}};
        const QHash<qint64, QIcon> payIcons{{0, Icons::cross()}, {1, Icons::tick()}};
        const QHash<qint64, QString> payTexts{{0, u"미납"_s}, {1, u"완납"_s}};
        const auto lookup =
            GridColumn::lookup(u"V"_s, u"종목"_s, u"JONGMOK_MIX_LOOKUP"_s, u"ID"_s, u"JONGMOK_NAME"_s);
        // Alignments are kept as int because display() compares them with TextAlignmentRole read
        // back through toInt().
        const auto right = int(Qt::AlignRight | Qt::AlignVCenter);
        const auto left = int(Qt::AlignLeft | Qt::AlignVCenter);
        const auto centre = int(Qt::AlignHCenter | Qt::AlignVCenter);

        QTest::addColumn<GridColumn>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("hasIcon");
        QTest::addColumn<int>("alignment");

        const auto amount = GridColumn::amount(u"V"_s, u"참가비"_s);
        // Amounts are grouped by threes with commas and keep the minus sign. A null value shows
        // nothing but still keeps the right alignment.
        QTest::newRow("amount thousands")
            << amount << QVariant(30000.0) << u"30,000"_s << u"30,000"_s << false << right;
        QTest::newRow("amount negative")
            << amount << QVariant(-10000.0) << u"-10,000"_s << u"-10,000"_s << false << right;
        QTest::newRow("amount zero") << amount << QVariant(0.0) << u"0"_s << u"0"_s << false << right;
        QTest::newRow("amount millions")
            << amount << QVariant(1234567.0) << u"1,234,567"_s << u"1,234,567"_s << false << right;
        QTest::newRow("amount below a thousand")
            << amount << QVariant(-999.0) << u"-999"_s << u"-999"_s << false << right;
        // Halves round away from zero, so -2499.5 shows as -2,500 and not as -2,499.
        QTest::newRow("amount rounds half away")
            << amount << QVariant(-2499.5) << u"-2,500"_s << u"-2,500"_s << false << right;
        QTest::newRow("amount from integer")
            << amount << QVariant(qint64(5000)) << u"5,000"_s << u"5,000"_s << false << right;
        QTest::newRow("amount null") << amount << QVariant() << QString() << QString() << false << right;
        // Every digit of a large amount is its own, up to the largest whole number a
        // floating-point amount holds exactly (2^53 - 1), both signs.
        QTest::newRow("amount 1e15") << amount << QVariant(1e15) << u"1,000,000,000,000,000"_s
                                     << u"1,000,000,000,000,000"_s << false << right;
        QTest::newRow("amount 15 digits") << amount << QVariant(987654321098765.0) << u"987,654,321,098,765"_s
                                          << u"987,654,321,098,765"_s << false << right;
        QTest::newRow("amount large negative")
            << amount << QVariant(-1234567890123456.0) << u"-1,234,567,890,123,456"_s
            << u"-1,234,567,890,123,456"_s << false << right;
        QTest::newRow("amount 2^53 - 1")
            << amount << QVariant(9007199254740991.0) << u"9,007,199,254,740,991"_s
            << u"9,007,199,254,740,991"_s << false << right;
        // 1e21 is still an exact double, because 5^21 fits in 53 bits. The expected text shows the
        // formatting writes out every digit and never falls back to exponent notation.
        QTest::newRow("amount 1e21") << amount << QVariant(1e21) << u"1,000,000,000,000,000,000,000"_s
                                     << u"1,000,000,000,000,000,000,000"_s << false << right;
        // Number columns, unlike amounts, are not grouped: 30000.0 shows as "30000". A fraction
        // keeps its decimals.
        const auto number = GridColumn::number(u"V"_s, u"학년"_s);
        QTest::newRow("number integer") << number << QVariant(3) << u"3"_s << u"3"_s << false << right;
        QTest::newRow("number whole double")
            << number << QVariant(30000.0) << u"30000"_s << u"30000"_s << false << right;
        QTest::newRow("number fraction") << number << QVariant(2.5) << u"2.5"_s << u"2.5"_s << false << right;
        QTest::newRow("number centred") << GridColumn::number(u"V"_s, u"인원"_s).centred() << QVariant(2)
                                        << u"2"_s << u"2"_s << false << centre;
        QTest::newRow("text") << GridColumn::text(u"V"_s, u"성명"_s) << QVariant(u"홍길동"_s) << u"홍길동"_s
                              << u"홍길동"_s << false << left;
        // These rows use the lookup list that display() installs, in which 8 maps to an entry.
        // Keys 99 and 0 have no entry, and neither does a null key, so all three show an empty
        // text.
        QTest::newRow("lookup hit") << lookup << QVariant(8) << u"품새"_s << u"품새"_s << false << left;
        QTest::newRow("lookup miss") << lookup << QVariant(99) << QString() << QString() << false << left;
        QTest::newRow("lookup zero key") << lookup << QVariant(0) << QString() << QString() << false << left;
        QTest::newRow("lookup null key") << lookup << QVariant() << QString() << QString() << false << left;
        // Key 0 has its own entry in this table, so it shows that text. Key 7 is missing and shows
        // nothing.
        const auto fixed = GridColumn::fixedTexts(u"V"_s, u"조별"_s, jo).centred();
        QTest::newRow("fixed text") << fixed << QVariant(2) << u"B조"_s << u"B조"_s << false << centre;
        QTest::newRow("fixed text zero") << fixed << QVariant(0) << u"--"_s << u"--"_s << false << centre;
        QTest::newRow("fixed text unknown")
            << fixed << QVariant(7) << QString() << QString() << false << centre;
        // Icon columns never show text. The tooltip carries the code's text, and the decoration is
        // present only for a code in payIcons. The alignment is centred whatever the value.
        const auto icon = GridColumn::icon(u"V"_s, u"납부"_s, payIcons, payTexts);
        QTest::newRow("icon paid") << icon << QVariant(1) << QString() << u"완납"_s << true
                                   << int(Qt::AlignCenter);
        QTest::newRow("icon unpaid") << icon << QVariant(0) << QString() << u"미납"_s << true
                                     << int(Qt::AlignCenter);
        QTest::newRow("icon unknown")
            << icon << QVariant(4) << QString() << QString() << false << int(Qt::AlignCenter);
    }
    void display()
    {
        QFETCH(GridColumn, column);
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        QFETCH(QString, hint);
        QFETCH(bool, hasIcon);
        QFETCH(int, alignment);

        // A fresh one-row, one-column model per data row keeps each case apart from the others.
        GridModel model;
        model.setColumns({column});
        // The lookup is installed before the rows, so the "lookup" data rows find their list when
        // the cell is read.
        model.setLookup(u"JONGMOK_MIX_LOOKUP"_s, lookupRows({{7, u"겨루기"_s}, {8, u"품새"_s}}));
        model.setRows(RowSet({u"V"_s}, {{value}}));
        const QModelIndex cell = model.index(0, 0);
        QCOMPARE(cell.data(Qt::DisplayRole).toString(), shown);
        QCOMPARE(cell.data(Qt::ToolTipRole).toString(), hint);
        QCOMPARE(cell.data(Qt::DecorationRole).isValid(), hasIcon);
        QCOMPARE(cell.data(Qt::TextAlignmentRole).toInt(), alignment);
        // ValueRole hands back the stored value untouched, including a null QVariant.
        QCOMPARE(cell.data(GridModel::ValueRole), value);
        // What the window reads as the cell's text matches what is shown (the hint for icons).
        QCOMPARE(model.displayTextOf(0, u"V"_s), hint);
    }

    void iconsDiffer()
    {
        // Both icons are rendered at 16 px so the same pixels can be compared.
        const QImage paid = Icons::tick().pixmap(16).toImage();
        const QImage unpaid = Icons::cross().pixmap(16).toImage();
        QVERIFY(!paid.isNull());
        QVERIFY(paid != unpaid);
        QCOMPARE(paid.pixelColor(0, 0).alpha(), 0); // a disc, not a square
        // Pixel (8, 2) lies near the top middle, inside a disc of that size.
        QVERIFY(paid.pixelColor(8, 2).alpha() > 0);
    }

    // Every cell of the model is visited. Any cell not listed must have no background, foreground
    // or font role at all.
    void colourRulesHitOnlyTheirCells()
    {
        GridModel model;
        model.setColumns(colouredColumns());
        model.setRows(entries());
        const int event = model.columnOf(u"JONGMOK_ID"_s);
        const int grade = model.columnOf(u"PUMDAN"_s);
        const int group = model.columnOf(u"JO_KIND"_s);

        struct Expected
        {
            int row;
            int column;
            QColor background;
            QColor foreground;
            bool bold;
        };
        const QColor black(0, 0, 0), white(255, 255, 255);
        // Row 3 is left out because its PUMDAN code 5 and JO_KIND code 3 are in neither table. Row
        // 2's grade and row 0's group are left out because code 0 has no style.
        const QList<Expected> coloured{
            {1, event, QColor(255, 255, 0), black, true}, // team entry
            {2, event, QColor(255, 255, 0), black, true}, // pair entry
            {0, grade, QColor(0, 255, 0), black, false},  {1, grade, QColor(0, 255, 255), black, false},
            {1, group, QColor(0, 0, 255), white, false},  {2, group, QColor(255, 0, 0), white, false},
        };
        for (int r = 0; r < model.rowCount(); ++r) {
            for (int c = 0; c < model.columnCount(); ++c) {
                const QModelIndex cell = model.index(r, c);
                const auto it = std::find_if(coloured.cbegin(), coloured.cend(),
                                             [&](const Expected& e) { return e.row == r && e.column == c; });
                const QString where = u"row %1 column %2"_s.arg(r).arg(c);
                if (it == coloured.cend()) {
                    QVERIFY2(!cell.data(Qt::BackgroundRole).isValid(), qPrintable(where));
                    QVERIFY2(!cell.data(Qt::ForegroundRole).isValid(), qPrintable(where));
                    QVERIFY2(!cell.data(Qt::FontRole).isValid(), qPrintable(where));
                    continue;
                }
                QCOMPARE(cell.data(Qt::BackgroundRole).value<QBrush>().color(), it->background);
                QCOMPARE(cell.data(Qt::ForegroundRole).value<QBrush>().color(), it->foreground);
                // An unset font counts as not bold, since the styles from byCode never ask for
                // bold.
                QCOMPARE(cell.data(Qt::FontRole).isValid() && cell.data(Qt::FontRole).value<QFont>().bold(),
                         it->bold);
            }
        }
    }

    // JONGMOK_ID cells show nothing until a list under JONGMOK_MIX_LOOKUP arrives.
    void lookupReplacedAtRunTime()
    {
        GridModel model;
        model.setColumns(colouredColumns());
        model.setRows(entries());
        const int event = model.columnOf(u"JONGMOK_ID"_s);
        QCOMPARE(model.index(0, event).data().toString(), QString()); // no list yet
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setLookup(u"JONGMOK_MIX_LOOKUP"_s, lookupRows({{7, u"겨루기"_s}, {8, u"품새"_s}}));
        QCOMPARE(changed.count(), 1);
        // A single dataChanged signal spans the whole lookup column, from view row 0 to view row
        // 3.
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), model.index(0, event));
        QCOMPARE(changed.at(0).at(1).value<QModelIndex>(), model.index(3, event));
        QCOMPARE(model.index(1, event).data().toString(), u"품새"_s);
        // In the second list key 7 is gone, so rows 0 and 2 go blank. Keys 8 and 9 take their new
        // texts.
        model.setLookup(u"JONGMOK_MIX_LOOKUP"_s, lookupRows({{8, u"태권체조"_s}, {9, u"격파"_s}}));
        QCOMPARE(model.index(0, event).data().toString(), QString());
        QCOMPARE(model.index(1, event).data().toString(), u"태권체조"_s);
        QCOMPARE(model.index(3, event).data().toString(), u"격파"_s);
        // Another name touches nothing here.
        model.setLookup(u"CATEGORY_MIX_LOOKUP"_s, lookupRows({{7, u"x"_s}}));
        // The count rose only by the second replacement, so a lookup name no column uses emits
        // nothing.
        QCOMPARE(changed.count(), 2);
    }

    void sortingMapsRecords()
    {
        GridModel model;
        model.setColumns(colouredColumns());
        model.setLookup(u"JONGMOK_MIX_LOOKUP"_s,
                        lookupRows({{7, u"품새"_s}, {8, u"겨루기"_s}, {9, u"격파"_s}}));
        model.setRows(entries());
        QCOMPARE(order(model), QList<int>({0, 1, 2, 3}));

        // Follows the record the view had, like the focused row does.
        QPersistentModelIndex focused = model.index(0, 0);
        // Sorting the prices 30000, 120000, -10000 and 0 in descending order gives records 1, 0,
        // 3, 2. The persistent index moves with record 0 to view row 1, and viewRow(2) finds
        // record 2 at view row 3.
        model.sort(model.columnOf(u"ATT_PRICE"_s), Qt::DescendingOrder);
        QCOMPARE(order(model), QList<int>({1, 0, 3, 2}));
        QCOMPARE(model.rowSetRow(focused.row()), 0);
        QCOMPARE(model.viewRow(2), 3);
        // displayText() takes a view row, so row 0 here is record 1.
        QCOMPARE(model.displayText(0, model.columnOf(u"A_NAME"_s)), u"가가"_s);

        // A lookup column sorts by its text; equal texts keep the RowSet's order.
        model.sort(model.columnOf(u"JONGMOK_ID"_s), Qt::AscendingOrder);
        // By text, key 8 comes first, then 9, then 7. Records 0 and 2 both hold key 7, so they
        // keep their RowSet order.
        QCOMPARE(order(model), QList<int>({1, 3, 0, 2}));
        model.sort(model.columnOf(u"JONGMOK_ID"_s), Qt::DescendingOrder);
        // Descending is not the ascending order reversed: the equal-text records 0 and 2 still
        // come in RowSet order. Record 0 is now back at view row 0.
        QCOMPARE(order(model), QList<int>({0, 2, 3, 1}));
        QCOMPARE(model.rowSetRow(focused.row()), 0);

        // New rows come in sorted the same way.
        model.setRows(
            RowSet(entries().columns(), {{21, 8, 1, 0, 0, u"a"_s, 1.0}, {22, 9, 1, 0, 0, u"b"_s, 2.0}}));
        // The new rows are sorted by the descending JONGMOK_ID text that is still active. Key 9's
        // text comes before key 8's, so record 1 leads.
        QCOMPARE(order(model), QList<int>({1, 0}));
        model.sort(-1);
        QCOMPARE(order(model), QList<int>({0, 1}));
    }

    void filterAndSums()
    {
        GridModel model;
        model.setColumns(colouredColumns());
        model.setRows(entries());
        // With no filter, the sum covers all four records: 140000.
        QCOMPARE(model.sum(u"ATT_PRICE"_s), 140000.0);
        model.setRowFilter(
            [](const RowSet& rows, int row) { return rows.integer(row, u"SINGLE_GROUP"_s) == 1; });
        // Only records 0 and 3 have SINGLE_GROUP equal to 1.
        QCOMPARE(order(model), QList<int>({0, 3}));
        // A record the filter hides has no view row, so viewRow() reports -1.
        QCOMPARE(model.viewRow(1), -1);
        // sum() adds only the rows that are shown: 30000 + 0. A field the rows lack sums to 0.
        QCOMPARE(model.sum(u"ATT_PRICE"_s), 30000.0);
        QCOMPARE(model.sum(u"NO_SUCH_FIELD"_s), 0.0);
    }
};

// Generates main(), which creates the application object before any test runs.
QTEST_MAIN(TestGridModel)
#include "tst_gridmodel.moc"
