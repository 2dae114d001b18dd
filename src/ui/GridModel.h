#pragma once

#include "db/RowSet.h"
#include "ui/GridColumn.h"

#include <QAbstractTableModel>
#include <QList>
#include <functional>

// A read-only table over a RowSet with the given columns. Rows are shown in the
// RowSet's order until sort() is called; a row filter may leave rows out. A view
// row and a RowSet row differ then: rowSetRow()/viewRow() translate, and callers
// speak of RowSet rows whenever they mean a record.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The raw value of the cell, whatever the column shows.
    static constexpr int ValueRole = Qt::UserRole;

    explicit GridModel(QObject* parent = nullptr);

    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return m_columns; }
    const GridColumn& column(int column) const { return m_columns.at(column); }
    // Index of the column showing the field (case-insensitive), -1 when absent.
    int columnOf(const QString& field) const;

    // Replaces every row; the current sort is applied to the new rows.
    void setRows(const RowSet& rows);
    const RowSet& rows() const { return m_rows; }

    // Replaces the key -> text list of every Lookup column naming `name`.
    void setLookup(const QString& name, const RowSet& lookup);

    // Keeps only rows the predicate accepts; an empty predicate keeps all.
    using RowFilter = std::function<bool(const RowSet& rows, int row)>;
    void setRowFilter(RowFilter filter);

    int rowSetRow(int viewRow) const;
    int viewRow(int rowSetRow) const;

    // What the cell shows as text (a lookup's or fixed text, a formatted number).
    QString displayText(int viewRow, int column) const;
    QString displayTextOf(int rowSetRow, const QString& field) const;
    // Sum of a field over the shown rows; NULL counts as 0.
    double sum(const QString& field) const;

    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A negative column restores the RowSet's order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QVariant cellValue(int rowSetRow, int column) const;
    QString cellText(int rowSetRow, int column) const;
    std::optional<CellStyle> cellStyle(int rowSetRow, int column) const;
    void resolveFields();
    void rebuildLookups();
    void buildLookup(int column);
    QList<int> orderedRows() const;
    void setOrder(QList<int> order);

    QList<GridColumn> m_columns;
    QList<int> m_field;                      // per column: its RowSet column, or -1
    QList<QHash<qint64, QString>> m_lookups; // per column: the Lookup column's key -> text
    QHash<QString, RowSet> m_lookupRows;     // by lookup name, kept for later column changes
    RowSet m_rows;
    RowFilter m_filter;
    QList<int> m_order;    // view row -> RowSet row
    QList<int> m_position; // RowSet row -> view row, -1 when filtered out
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
