// The rows of a call as their readers see them: each value back with its type, a
// NULL with its type and read as 0 or empty text, columns found by name whatever
// the case, values replaced in place (also by one of another type), and copies that
// stay apart.
#include "db/DbError.h"
#include "db/RowSet.h"

#include <QDate>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// NULLs as the reader of a call gives them: each with its column's type.
const QVariant kNullInt(QMetaType::fromType<int>());
// Typed NULLs: compareValue checks the type id and nullness separately, so each of these differs
// from an untyped QVariant() and from the NULLs of the other columns.
const QVariant kNullBig(QMetaType::fromType<qlonglong>());
const QVariant kNullDouble(QMetaType::fromType<double>());
const QVariant kNullText(QMetaType::fromType<QString>());
const QVariant kNullBytes(QMetaType::fromType<QByteArray>());

// A column of each type the reader of a call gives, with NULLs among them, one
// column whose values change type and one that starts with an untyped empty value.
RowSet sample()
{
    // Eight columns, four rows; the accessor and setValue tests address cells by these row numbers
    // and column names, so reordering either changes what every table row means.
    RowSet rows({u"ID"_s, u"BIG"_s, u"PRICE"_s, u"A_NAME"_s, u"DAY"_s, u"NOTE"_s, u"MIXED"_s, u"LOOSE"_s});
    rows.appendRow(
        {1, qlonglong(5000000000), 30000.0, u"한울"_s, QDate(2027, 1, 5), QByteArray("ab"), 7, QVariant()});
    // Row 1: typed NULLs in most columns, an untyped NULL in DAY, a double in MIXED where row 0
    // holds an int, and an int in LOOSE after its untyped first value.
    rows.appendRow({kNullInt, kNullBig, kNullDouble, kNullText, QVariant(), kNullBytes, 2.5, 3});
    rows.appendRow({-3, qlonglong(-2), 0.5, u"한울"_s, QDate(2027, 1, 6), QByteArray(), u"x"_s, u"y"_s});
    // Row 3 holds a non-NULL empty string, an invalid QDate, and a typed int NULL in MIXED.
    rows.appendRow({4, qlonglong(0), 1.5, QString(u""_s), QDate(), QByteArray("c"), kNullInt, kNullText});
    return rows;
}

// QVariant equality alone could treat values of different types as equal by converting them (an
// int 1 and a double 1.0), so the type and nullness are checked first.
void compareValue(const QVariant& got, const QVariant& expected)
{
    QCOMPARE(got.typeId(), expected.typeId());
    QCOMPARE(got.isNull(), expected.isNull());
    QCOMPARE(got, expected);
}

} // namespace

class TestRowSet : public QObject
{
    Q_OBJECT

private slots:
    // Each row names one cell, its exact stored value, and what text(), integer() and number()
    // read from it.
    void accessors_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<double>("number");

        QTest::newRow("integer") << 0 << u"ID"_s << QVariant(1) << u"1"_s << qint64(1) << 1.0;
        QTest::newRow("negative integer") << 2 << u"ID"_s << QVariant(-3) << u"-3"_s << qint64(-3) << -3.0;
        // A NULL reads as empty text and as 0 for both integer() and number(), whatever its type.
        QTest::newRow("NULL integer") << 1 << u"ID"_s << kNullInt << QString() << qint64(0) << 0.0;
        QTest::newRow("big integer stays wide") << 0 << u"BIG"_s << QVariant(qlonglong(5000000000))
                                                << u"5000000000"_s << qint64(5000000000) << 5000000000.0;
        QTest::newRow("NULL big integer") << 1 << u"BIG"_s << kNullBig << QString() << qint64(0) << 0.0;
        // A stored 0 keeps its type and is not NULL; its text is "0" and not empty.
        QTest::newRow("zero is no NULL")
            << 3 << u"BIG"_s << QVariant(qlonglong(0)) << u"0"_s << qint64(0) << 0.0;
        // A whole double reads as text without a decimal part, "30000" rather than "30000.0".
        QTest::newRow("floating") << 0 << u"PRICE"_s << QVariant(30000.0) << u"30000"_s << qint64(30000)
                                  << 30000.0;
        // integer() rounds rather than truncates: 1.5 gives 2 here, and 2.5 in MIXED gives 3.
        QTest::newRow("floating rounds to an integer")
            << 3 << u"PRICE"_s << QVariant(1.5) << u"1.5"_s << qint64(2) << 1.5;
        QTest::newRow("NULL floating") << 1 << u"PRICE"_s << kNullDouble << QString() << qint64(0) << 0.0;
        QTest::newRow("text") << 0 << u"A_NAME"_s << QVariant(u"한울"_s) << u"한울"_s << qint64(0) << 0.0;
        QTest::newRow("a repeated text")
            << 2 << u"A_NAME"_s << QVariant(u"한울"_s) << u"한울"_s << qint64(0) << 0.0;
        // The stored value stays a non-NULL empty QString, distinct from the typed NULL in row 1.
        QTest::newRow("empty text is no NULL")
            << 3 << u"A_NAME"_s << QVariant(QString(u""_s)) << QString() << qint64(0) << 0.0;
        QTest::newRow("NULL text") << 1 << u"A_NAME"_s << kNullText << QString() << qint64(0) << 0.0;
        // A date reads as ISO text; integer() and number() give 0 for it.
        QTest::newRow("date") << 0 << u"DAY"_s << QVariant(QDate(2027, 1, 5)) << u"2027-01-05"_s << qint64(0)
                              << 0.0;
        QTest::newRow("untyped NULL among dates")
            << 1 << u"DAY"_s << QVariant() << QString() << qint64(0) << 0.0;
        // Byte arrays are decoded as UTF-8 when read as text.
        QTest::newRow("bytes read as UTF-8 text")
            << 0 << u"NOTE"_s << QVariant(QByteArray("ab")) << u"ab"_s << qint64(0) << 0.0;
        QTest::newRow("NULL bytes") << 1 << u"NOTE"_s << kNullBytes << QString() << qint64(0) << 0.0;
        QTest::newRow("mixed column: integer")
            << 0 << u"MIXED"_s << QVariant(7) << u"7"_s << qint64(7) << 7.0;
        QTest::newRow("mixed column: floating")
            << 1 << u"MIXED"_s << QVariant(2.5) << u"2.5"_s << qint64(3) << 2.5;
        QTest::newRow("mixed column: text")
            << 2 << u"MIXED"_s << QVariant(u"x"_s) << u"x"_s << qint64(0) << 0.0;
        QTest::newRow("mixed column: NULL") << 3 << u"MIXED"_s << kNullInt << QString() << qint64(0) << 0.0;
        // An untyped first value does not fix the column's type: LOOSE keeps QVariant() in row 0
        // and an int in row 1.
        QTest::newRow("untyped first value")
            << 0 << u"LOOSE"_s << QVariant() << QString() << qint64(0) << 0.0;
        QTest::newRow("after an untyped first value")
            << 1 << u"LOOSE"_s << QVariant(3) << u"3"_s << qint64(3) << 3.0;
        // Column names are matched regardless of case, here "a_Name" finding A_NAME.
        QTest::newRow("column name in another case")
            << 0 << u"a_Name"_s << QVariant(u"한울"_s) << u"한울"_s << qint64(0) << 0.0;
    }
    // Every cell is read both by name and by the index columnIndex returns, and both paths must
    // give the same typed value.
    void accessors()
    {
        QFETCH(int, row);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        const RowSet rows = sample();
        compareValue(rows.value(row, column), value);
        compareValue(rows.value(row, rows.columnIndex(column)), value);
        QTEST(rows.text(row, column), "text");
        QTEST(rows.integer(row, column), "integer");
        QTEST(rows.number(row, column), "number");
    }

    void shape()
    {
        const RowSet rows = sample();
        QCOMPARE(rows.rowCount(), 4);
        QCOMPARE(rows.columnCount(), 8);
        QVERIFY(!rows.isEmpty());
        QCOMPARE(rows.columnIndex(u"price"_s), 2);
        QCOMPARE(rows.columnIndex(u"NOPE"_s), -1);
        QVERIFY(rows.hasColumn(u"Day"_s));
        // An unknown column name throws DbError, while out-of-range row or column indices below
        // return an invalid value instead.
        QVERIFY_THROWS_EXCEPTION(DbError, rows.text(0, u"NOPE"_s));
        // Outside the rows or columns: an invalid value, read as 0 and empty text.
        const QList<std::pair<int, int>> outside{{-1, 0}, {4, 0}, {0, -1}, {0, 8}};
        for (const auto& [row, column] : outside)
            compareValue(rows.value(row, column), QVariant());
        // A row past the end with a valid column name reads 0 without throwing.
        QCOMPARE(rows.integer(9, u"ID"_s), qint64(0));

        // With columns but no rows, the row-less integer() and text() forms read 0 and empty text.
        const RowSet none({u"ID"_s}, {});
        QVERIFY(none.isEmpty());
        QCOMPARE(none.integer(u"ID"_s), qint64(0));
        QCOMPARE(none.text(u"ID"_s), QString());
        QCOMPARE(RowSet().rowCount(), 0);
    }

    // Rebuilding from plain lists of the values read back must reproduce every typed NULL and
    // every change of type within a column.
    void fromRows()
    {
        // The constructor from rows keeps what appendRow keeps.
        const RowSet built = sample();
        QList<QList<QVariant>> list;
        for (int r = 0; r < built.rowCount(); ++r) {
            QList<QVariant> row;
            for (int c = 0; c < built.columnCount(); ++c)
                row.append(built.value(r, c));
            list.append(row);
        }
        const RowSet rows(built.columns(), list);
        QCOMPARE(rows.rowCount(), built.rowCount());
        for (int r = 0; r < rows.rowCount(); ++r) {
            for (int c = 0; c < rows.columnCount(); ++c)
                compareValue(rows.value(r, c), built.value(r, c));
        }
    }

    // Each value is written, in turn, into every row of the named column.
    void setValue_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");

        QTest::newRow("integer") << u"ID"_s << QVariant(42);
        QTest::newRow("integer to NULL") << u"ID"_s << kNullInt;
        QTest::newRow("NULL integer to a value") << u"BIG"_s << QVariant(qlonglong(8));
        QTest::newRow("floating") << u"PRICE"_s << QVariant(0.0);
        QTest::newRow("text") << u"A_NAME"_s << QVariant(u"바다"_s);
        QTest::newRow("text to NULL") << u"A_NAME"_s << kNullText;
        QTest::newRow("date") << u"DAY"_s << QVariant(QDate(2027, 2, 1));
        // A value of another type replaces the old one as it is; the column does not convert it.
        QTest::newRow("another type in an integer column") << u"ID"_s << QVariant(u"열"_s);
        QTest::newRow("an untyped NULL in a text column") << u"A_NAME"_s << QVariant();
        // A value of 2 to the 40th must stay a qlonglong in an int column and not be narrowed.
        QTest::newRow("a wide integer in an integer column") << u"ID"_s << QVariant(qlonglong(1) << 40);
    }
    // For each row a fresh copy is changed at one cell; the check then proves only that cell moved
    // and that the set it was copied from still matches the original.
    void setValue()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        const RowSet original = sample();
        RowSet rows = original;
        const int c = rows.columnIndex(column);
        for (int row = 0; row < rows.rowCount(); ++row) {
            RowSet changed = rows;
            changed.setValue(row, c, value);
            compareValue(changed.value(row, c), value);
            // Every other cell as it was, and the set copied from unchanged.
            for (int r = 0; r < rows.rowCount(); ++r) {
                for (int k = 0; k < rows.columnCount(); ++k) {
                    // Comparing rows with original on every pass shows that writing into a copy
                    // never reaches the set it was copied from.
                    compareValue(rows.value(r, k), original.value(r, k));
                    if (r != row || k != c)
                        compareValue(changed.value(r, k), original.value(r, k));
                }
            }
        }
        // A moved set keeps its rows.
        RowSet moved = std::move(rows);
        // After the move only moved is read; rows is not used again.
        QCOMPARE(moved.rowCount(), original.rowCount());
        compareValue(moved.value(0, c), original.value(0, c));
    }
};

QTEST_GUILESS_MAIN(TestRowSet)
#include "tst_rowset.moc"
