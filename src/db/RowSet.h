#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// All rows of one call, read to the end: column names plus values.
// NULL reads as 0 or empty text through the typed accessors.
class RowSet
{
public:
    RowSet() = default;
    RowSet(QStringList columns, QList<QList<QVariant>> rows);

    const QStringList& columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }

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

    // First-row shorthands for single-record callers; 0 / empty without a row.
    QString text(const QString& column) const { return text(0, column); }
    qint64 integer(const QString& column) const { return integer(0, column); }
    double number(const QString& column) const { return number(0, column); }

    static QString toText(const QVariant& v);
    static qint64 toInteger(const QVariant& v);
    static double toNumber(const QVariant& v);

private:
    int requireColumn(const QString& name) const;

    QStringList m_columns;
    QList<QList<QVariant>> m_rows;
};
