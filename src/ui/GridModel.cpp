/*
 * A read-only table model that shows a RowSet through a list of GridColumns. m_order maps view
 * rows to RowSet rows and m_position maps back. setOrder rebuilds both from orderedRows(), which
 * filters first and then sorts. Per-column state (m_field, m_lookups) is rebuilt whenever the
 * columns or rows change, and lookup rows are kept by name so later column changes can rebuild
 * their maps. data() reaches every cell through cellValue and cellText, which take RowSet rows,
 * not view rows.
 */
#include "ui/GridModel.h"

#include <algorithm>

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

// New columns change what each index means, so the sort is cleared. The field indexes and lookup
// maps are rebuilt per column before the rows are reordered.
void GridModel::setColumns(const QList<GridColumn>& columns)
{
    beginResetModel();
    m_columns = columns;
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    resolveFields();
    rebuildLookups();
    setOrder(orderedRows());
    endResetModel();
}

int GridModel::columnOf(const QString& field) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        // Case-insensitive; with duplicate fields the first column wins.
        if (m_columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void GridModel::setRows(const RowSet& rows)
{
    beginResetModel();
    m_rows = rows;
    // The new RowSet may put fields in other positions, so field indexes are resolved before
    // orderedRows sorts through cellValue.
    resolveFields();
    setOrder(orderedRows());
    endResetModel();
}

void GridModel::setLookup(const QString& name, const RowSet& lookup)
{
    // The rows are stored even when no column uses the name yet, so setColumns can build the map
    // later.
    m_lookupRows.insert(name, lookup);
    bool resort = false;
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c).kind != GridColumn::Kind::Lookup || m_columns.at(c).lookupName != name)
            continue;
        buildLookup(c);
        resort = resort || c == m_sortColumn;
        // With no rows shown, index(-1, c) would be invalid, so no dataChanged is sent.
        if (!m_order.isEmpty())
            emit dataChanged(index(0, c), index(int(m_order.size()) - 1, c));
    }
    // The texts decide the order of a lookup column.
    if (resort)
        sort(m_sortColumn, m_sortOrder);
}

void GridModel::setRowFilter(RowFilter filter)
{
    // A filter can change the row count, so a reset is used rather than dataChanged.
    beginResetModel();
    m_filter = std::move(filter);
    setOrder(orderedRows());
    endResetModel();
}

int GridModel::rowSetRow(int viewRow) const
{
    return viewRow >= 0 && viewRow < m_order.size() ? m_order.at(viewRow) : -1;
}

int GridModel::viewRow(int rowSetRow) const
{
    // Also -1 for rows the filter left out, because setOrder leaves them at -1 in m_position.
    return rowSetRow >= 0 && rowSetRow < m_position.size() ? m_position.at(rowSetRow) : -1;
}

QString GridModel::displayText(int viewRow, int column) const
{
    const int r = rowSetRow(viewRow);
    if (r < 0 || column < 0 || column >= m_columns.size())
        return QString();
    return cellText(r, column);
}

// A field with no column of its own falls back to the raw value's text, with no formatting, lookup
// or masking.
QString GridModel::displayTextOf(int rowSetRow, const QString& field) const
{
    if (rowSetRow < 0 || rowSetRow >= m_rows.rowCount())
        return QString();
    const int c = columnOf(field);
    if (c >= 0)
        return cellText(rowSetRow, c);
    const int f = m_rows.columnIndex(field);
    return f >= 0 ? RowSet::toText(m_rows.value(rowSetRow, f)) : QString();
}

// Reads the RowSet field directly, not a column, over the shown rows only (m_order), in any order;
// an unknown field sums to 0.
double GridModel::sum(const QString& field) const
{
    const int f = m_rows.columnIndex(field);
    if (f < 0)
        return 0.0;
    double total = 0.0;
    for (int r : m_order)
        total += RowSet::toNumber(m_rows.value(r, f));
    return total;
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_order.size());
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid or out-of-range indexes and indexes with a parent, so m_order.at below stays
    // in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int r = m_order.at(index.row());
    const int c = index.column();
    const GridColumn& col = m_columns.at(c);
    switch (role) {
    case Qt::DisplayRole:
        // Icon columns show no text; their hint still reaches the tooltip through cellText.
        if (col.kind == GridColumn::Kind::Icon)
            return {};
        return cellText(r, c);
    case Qt::ToolTipRole: {
        // The view shows it where the text is cut off, and always for icons.
        const QString text = cellText(r, c);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::TextAlignmentRole:
        return int(col.alignment);
    case Qt::DecorationRole: {
        if (col.kind != GridColumn::Kind::Icon)
            return {};
        const QVariant v = cellValue(r, c);
        // A NULL value or an unknown code gives no icon.
        const auto it = v.isNull() ? col.icons.cend() : col.icons.constFind(RowSet::toInteger(v));
        return it == col.icons.cend() ? QVariant() : QVariant(*it);
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole:
        return cellStyleData(cellStyle(r, c), role);
    case ValueRole:
        return cellValue(r, c);
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Rows carry no numbers: the vertical header is only the focus indicator.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    const GridColumn& col = m_columns.at(section);
    if (role == Qt::DisplayRole)
        return col.header.isEmpty() ? col.field : col.header;
    if (role == Qt::InitialSortOrderRole) // a first click on a column sorts it ascending
        return int(Qt::AscendingOrder);
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No ItemIsEditable: the grid cannot be edited.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void GridModel::sort(int column, Qt::SortOrder order)
{
    // An index past the last column becomes -1, which orderedRows treats as the RowSet's order.
    if (column >= m_columns.size())
        column = -1;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Each persistent index is remembered by its RowSet row, then mapped to that record's new view
    // row after the reorder, so selections and the current row follow their records.
    const QModelIndexList from = persistentIndexList();
    QList<int> records;
    records.reserve(from.size());
    for (const QModelIndex& i : from)
        records.append(m_order.at(i.row()));
    m_sortColumn = column;
    m_sortOrder = order;
    setOrder(orderedRows());
    QModelIndexList to;
    to.reserve(from.size());
    for (int i = 0; i < from.size(); ++i) {
        const int row = m_position.at(records.at(i));
        // A record that is no longer shown maps to an invalid index.
        to.append(row < 0 ? QModelIndex() : index(row, from.at(i).column()));
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QVariant GridModel::cellValue(int rowSetRow, int column) const
{
    // m_field is -1 when the RowSet has no such field; the cell is then NULL and shows nothing.
    const int f = m_field.at(column);
    return f < 0 ? QVariant() : m_rows.value(rowSetRow, f);
}

QString GridModel::cellText(int rowSetRow, int column) const
{
    return m_columns.at(column).textOf(cellValue(rowSetRow, column), m_lookups.at(column));
}

std::optional<CellStyle> GridModel::cellStyle(int rowSetRow, int column) const
{
    const GridColumn& col = m_columns.at(column);
    // A column without a rule keeps the grid's normal colours.
    return col.colour ? col.colour(m_rows, rowSetRow) : std::nullopt;
}

void GridModel::resolveFields()
{
    m_field.clear();
    m_field.reserve(m_columns.size());
    for (const GridColumn& col : std::as_const(m_columns))
        m_field.append(m_rows.columnIndex(col.field));
}

void GridModel::rebuildLookups()
{
    // One map per column, empty for non-Lookup columns, so cellText can call m_lookups.at(column)
    // for every column.
    m_lookups = QList<QHash<qint64, QString>>(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c)
        buildLookup(c);
}

void GridModel::buildLookup(int column)
{
    const GridColumn& col = m_columns.at(column);
    QHash<qint64, QString>& map = m_lookups[column];
    // Cleared first, so a lookup without the named key or text field leaves the column empty
    // rather than showing old texts.
    map.clear();
    if (col.kind != GridColumn::Kind::Lookup)
        return;
    const RowSet lookup = m_lookupRows.value(col.lookupName);
    const int key = lookup.columnIndex(col.lookupKey);
    const int text = lookup.columnIndex(col.lookupText);
    if (key < 0 || text < 0)
        return;
    map.reserve(lookup.rowCount());
    for (int r = 0; r < lookup.rowCount(); ++r) {
        const QVariant k = lookup.value(r, key);
        // Rows with a NULL key are skipped; with a repeated key the later row's text replaces the
        // earlier one.
        if (!k.isNull())
            map.insert(RowSet::toInteger(k), RowSet::toText(lookup.value(r, text)));
    }
}

QList<int> GridModel::orderedRows() const
{
    QList<int> rows;
    rows.reserve(m_rows.rowCount());
    for (int r = 0; r < m_rows.rowCount(); ++r) {
        if (!m_filter || m_filter(m_rows, r))
            rows.append(r);
    }
    // Unsorted, or fewer than two rows: the filtered rows keep the RowSet's order.
    if (m_sortColumn < 0 || m_sortColumn >= m_columns.size() || rows.size() < 2)
        return rows;

    // Keys are computed once per row; equal keys keep the RowSet's order either way.
    const GridColumn& col = m_columns.at(m_sortColumn);
    const bool ascending = m_sortOrder == Qt::AscendingOrder;
    // Text and Lookup columns sort by the text shown. All other kinds sort by the raw number, so
    // FixedText and Icon columns sort by code, not by text.
    const bool textual = col.kind == GridColumn::Kind::Text || col.kind == GridColumn::Kind::Lookup;
    if (textual) {
        // Indexed by RowSet row, so the vector spans every row, even ones the filter left out.
        QList<QString> keys(m_rows.rowCount());
        for (int r : std::as_const(rows))
            keys[r] = cellText(r, m_sortColumn);
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            const int cmp = QString::localeAwareCompare(keys.at(a), keys.at(b));
            // Descending only flips the comparison; stable_sort keeps tied rows in the RowSet's
            // order in both directions.
            return ascending ? cmp < 0 : cmp > 0;
        });
    } else {
        // NULL sorts before every number.
        struct Key
        {
            bool null;
            double value;
        };
        QList<Key> keys(m_rows.rowCount());
        for (int r : std::as_const(rows)) {
            const QVariant v = cellValue(r, m_sortColumn);
            keys[r] = {v.isNull(), RowSet::toNumber(v)};
        }
        const auto less = [&](int a, int b) {
            const Key& x = keys.at(a);
            const Key& y = keys.at(b);
            // Ascending puts NULLs first; descending swaps the arguments, so NULLs come last. For
            // example, values NULL, 5, 2 sort to NULL, 2, 5 or to 5, 2, NULL.
            if (x.null != y.null)
                return x.null;
            return !x.null && x.value < y.value;
        };
        std::stable_sort(rows.begin(), rows.end(),
                         [&](int a, int b) { return ascending ? less(a, b) : less(b, a); });
    }
    return rows;
}

void GridModel::setOrder(QList<int> order)
{
    m_order = std::move(order);
    // Every row starts at -1 and only rows in the new order get a view row, so filtered rows stay
    // -1.
    m_position = QList<int>(m_rows.rowCount(), -1);
    for (int i = 0; i < m_order.size(); ++i)
        m_position[m_order.at(i)] = i;
}
