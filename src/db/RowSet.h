#pragma once

#include <QBitArray>
#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

// All rows of one call, read to the end: column names plus values.
// NULL reads as 0 or empty text through the typed accessors.
//
// The cells are kept by column, unboxed where a column holds one type: a list of
// 5,000 entries is held in the window while the next one is read, and a QVariant
// per cell took three times the memory of the values themselves. value() gives
// back the very QVariant that was stored (a NULL keeps its type).
class RowSet
{
public:
    RowSet() = default;
    explicit RowSet(QStringList columns);
    RowSet(QStringList columns, const QList<QList<QVariant>>& rows);

    const QStringList& columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return m_rowCount; }
    bool isEmpty() const { return m_rowCount == 0; }

    // Index of a column by name (case-insensitive), -1 when absent.
    int columnIndex(const QString& name) const;
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& column) const;
    QString text(int row, const QString& column) const;
    qint64 integer(int row, const QString& column) const;
    double number(int row, const QString& column) const;
    QByteArray bytes(int row, const QString& column) const;

    // Replaces one value of an existing row and column, for a caller that knows what
    // the server has just stored and keeps a long list without reading it again.
    void setValue(int row, int column, const QVariant& value);

    // One row more, a value per column in their order (the reader of a call adds
    // each row as it is fetched).
    void appendRow(const QList<QVariant>& values);

    // First-row shorthands for single-record callers; 0 / empty without a row.
    QString text(const QString& column) const { return text(0, column); }
    qint64 integer(const QString& column) const { return integer(0, column); }
    double number(const QString& column) const { return number(0, column); }

    static QString toText(const QVariant& v);
    static qint64 toInteger(const QVariant& v);
    static double toNumber(const QVariant& v);

private:
    // One column's cells. A column whose values (and NULLs) are all of one integer,
    // floating or text type keeps them in the list of that kind, with its NULL rows
    // marked; a column of another type or of mixed types keeps QVariants.
    struct Column
    {
        enum class Kind
        {
            Integer,
            Number,
            Text,
            Variant
        };
        Kind kind = Kind::Variant;
        QMetaType type; // of every value of a typed column
        QList<qint64> integers;
        QList<double> numbers;
        QList<QString> texts;
        QList<QVariant> variants;
        QBitArray nulls; // typed columns: set for a NULL row; empty while none is

        bool isNull(int row) const { return row < nulls.size() && nulls.testBit(row); }
        // The first value decides how the column keeps its cells.
        void takeTypeOf(const QVariant& v);
        bool fits(const QVariant& v) const;
        int size() const;
        QVariant at(int row) const;
        void append(const QVariant& v, int row);
        void set(int row, const QVariant& v);
        void markNull(int row, bool null);
        // A value of another type came: every cell becomes a QVariant.
        void toVariants();
    };

    int requireColumn(const QString& name) const;

    QStringList m_columns;
    QList<Column> m_cells; // per column
    int m_rowCount = 0;
};
