/*
 * Defines the editable column descriptions and the table model the grid edits through. EditColumn
 * factories build a display GridColumn and choose an editor kind; chained setters such as korean
 * or widthShare adjust a column in place. EditGridModel keeps each row's current values, its
 * values as read, a unique key and a new flag. A row counts as changed when some field differs
 * from its original value under the column's comparison. Columns are matched to row fields by name
 * through resolveFields, which adds any fields the rows lack. Each value change marks the cached
 * RowSet snapshot stale and signals both the row's cells and its header mark.
 */
#include "ui/EditGridModel.h"

#include "core/TypedText.h"

using namespace Qt::StringLiterals;

EditColumn EditColumn::readOnly(GridColumn display)
{
    // Only the display is set; every other member keeps its default, which the other factories
    // then override.
    EditColumn c;
    c.display = std::move(display);
    return c;
}

EditColumn EditColumn::text(const QString& field, const QString& header, int maxLength)
{
    EditColumn c = readOnly(GridColumn::text(field, header));
    c.editor = Editor::Text;
    c.maxLength = maxLength;
    return c;
}

EditColumn EditColumn::digits(const QString& field, const QString& header, int maxLength)
{
    // Reuses text's display and maxLength and switches only the editor kind.
    EditColumn c = text(field, header, maxLength);
    c.editor = Editor::Digits;
    return c;
}

EditColumn EditColumn::spin(const QString& field, const QString& header, int minimum, int maximum)
{
    EditColumn c = readOnly(GridColumn::number(field, header));
    c.editor = Editor::Spin;
    c.minimum = minimum;
    c.maximum = maximum;
    return c;
}

EditColumn EditColumn::choice(const QString& field, const QString& header, const QStringList& items)
{
    // Each item's index is its stored value: items "yes", "no" store 0 and 1, and the display maps
    // 0 and 1 back to them. With keys left empty, itemOf and valueOfItem pass the index straight
    // through.
    QHash<qint64, QString> texts;
    for (int i = 0; i < items.size(); ++i)
        texts.insert(i, items.at(i));
    EditColumn c = readOnly(GridColumn::fixedTexts(field, header, std::move(texts)));
    c.editor = Editor::Choice;
    c.items = items;
    return c;
}

EditColumn EditColumn::keyedChoice(const QString& field, const QString& header, const RowSet& codes,
                                   const QString& keyField, const QString& textField)
{
    QHash<qint64, QString> texts;
    EditColumn c;
    // items and keys are filled in parallel, so item i stores keys[i]. For example, code rows (7,
    // "A") and (9, "B") give keys 7 and 9, and choosing item 1 stores 9. With a duplicate key, the
    // hash keeps the later text, while itemOf finds the first position.
    for (int r = 0; r < codes.rowCount(); ++r) {
        texts.insert(codes.integer(r, keyField), codes.text(r, textField));
        c.items.append(codes.text(r, textField));
        c.keys.append(codes.integer(r, keyField));
    }
    c.display = GridColumn::fixedTexts(field, header, std::move(texts));
    c.editor = Editor::Choice;
    return c;
}

int EditColumn::itemOf(const QVariant& value) const
{
    const qint64 v = RowSet::toInteger(value);
    // With keys, a value not among them gives -1, which leaves a combo box with no item shown;
    // without keys, the value is cast straight to an index.
    return keys.isEmpty() ? int(v) : int(keys.indexOf(v));
}

qint64 EditColumn::valueOfItem(int index) const
{
    // -1 (no item chosen) stays -1 either way; an index past the end of keys gives 0, the default
    // from QList::value.
    return keys.isEmpty() || index < 0 ? index : keys.value(index);
}

EditColumn EditColumn::hiddenField(const QString& field)
{
    return readOnly(GridColumn::hiddenField(field));
}

EditColumn& EditColumn::korean()
{
    koreanInput = true;
    return *this;
}

EditColumn& EditColumn::residentNumbers(const bool& wholeShown)
{
    display.residentNumbers(wholeShown);
    return *this;
}

EditColumn& EditColumn::centred()
{
    display.centred();
    return *this;
}

EditColumn& EditColumn::widthShare(int share)
{
    display.widthShare(share);
    return *this;
}

EditGridModel::EditGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void EditGridModel::setColumns(const QList<EditColumn>& columns)
{
    // One reset covers both the new columns and the field mapping, so views rebuild columns and
    // cells together.
    beginResetModel();
    m_columns = columns;
    resolveFields();
    endResetModel();
}

int EditGridModel::columnOf(const QString& field) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        // Field names match case-insensitively, and the first match wins.
        if (m_columns.at(i).field().compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int EditGridModel::firstEditableColumn() const
{
    return nextEditableColumn(-1);
}

int EditGridModel::lastEditableColumn() const
{
    return previousEditableColumn(int(m_columns.size()));
}

int EditGridModel::nextEditableColumn(int column) const
{
    // Searches strictly after column, so nextEditableColumn(-1) is the first editable column; -1
    // means there is none.
    for (int c = column + 1; c < m_columns.size(); ++c) {
        if (m_columns.at(c).isEditable())
            return c;
    }
    return -1;
}

int EditGridModel::previousEditableColumn(int column) const
{
    // A start past the end is clamped: with 5 columns and a start of 9, the search begins at
    // column 4.
    for (int c = qMin(column, int(m_columns.size())) - 1; c >= 0; --c) {
        if (m_columns.at(c).isEditable())
            return c;
    }
    return -1;
}

void EditGridModel::setRows(const RowSet& rows)
{
    beginResetModel();
    // The RowSet's fields replace any earlier ones; resolveFields below adds back the fields of
    // columns these rows lack.
    m_fields = rows.columns();
    m_rows.clear();
    m_rows.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        Row row;
        // Keys come from a counter that only grows, so a key taken before a reset never matches a
        // new row, and rowOfKey gives -1 for it.
        row.key = m_nextKey++;
        row.values.reserve(rows.columnCount());
        for (int f = 0; f < rows.columnCount(); ++f)
            row.values.append(rows.value(r, f));
        // The original starts equal to the values, so no row read here counts as changed.
        row.original = row.values;
        m_rows.append(std::move(row));
    }
    resolveFields();
    endResetModel();
}

const RowSet& EditGridModel::rows() const
{
    // The snapshot is rebuilt only after a change; the returned reference is to the cached member,
    // so a later rebuild changes what it refers to.
    if (m_snapshotStale) {
        QList<QList<QVariant>> values;
        values.reserve(m_rows.size());
        for (const Row& row : m_rows)
            values.append(row.values);
        m_snapshot = RowSet(m_fields, std::move(values));
        m_snapshotStale = false;
    }
    return m_snapshot;
}

QVariant EditGridModel::value(int row, const QString& field) const
{
    return rows().value(row, field);
}

void EditGridModel::setValue(int row, const QString& field, const QVariant& value)
{
    const int f = fieldIndex(field);
    if (row < 0 || row >= m_rows.size() || f < 0)
        return;
    // Writing both the value and the original means a default does not count as a change; a new
    // row with defaults stays untouched and is still dropped when left.
    m_rows[row].values[f] = value;
    m_rows[row].original[f] = value;
    rowChanged(row);
}

QString EditGridModel::displayText(int row, const QString& field) const
{
    const int f = fieldIndex(field);
    if (row < 0 || row >= m_rows.size() || f < 0)
        return QString();
    const QVariant& v = m_rows.at(row).values.at(f);
    const int c = m_columnOfField.at(f);
    // A field that no column shows is given as plain text.
    return c >= 0 ? m_columns.at(c).display.textOf(v) : RowSet::toText(v);
}

int EditGridModel::appendRow()
{
    const int r = int(m_rows.size());
    beginInsertRows({}, r, r);
    Row row;
    row.key = m_nextKey++;
    row.isNew = true;
    // A new row has all-null values equal to its original, so it counts as new but not changed.
    row.values = QList<QVariant>(m_fields.size());
    row.original = row.values;
    m_rows.append(std::move(row));
    // The snapshot is marked stale before endInsertRows, so slots reading rows() on the insert see
    // the new row.
    m_snapshotStale = true;
    endInsertRows();
    return r;
}

bool EditGridModel::isNew(int row) const
{
    return row >= 0 && row < m_rows.size() && m_rows.at(row).isNew;
}

bool EditGridModel::isChanged(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return false;
    const Row& r = m_rows.at(row);
    for (int f = 0; f < r.values.size(); ++f) {
        // Fields are compared the way their column stores them (see sameValue), so only a real
        // difference marks the row.
        if (!sameValue(f, r.values.at(f), r.original.at(f)))
            return true;
    }
    return false;
}

void EditGridModel::markSaved(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // The values become the new original, so the row no longer counts as changed or new.
    m_rows[row].original = m_rows.at(row).values;
    m_rows[row].isNew = false;
    rowChanged(row);
}

void EditGridModel::revertRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // A new row goes back to its nulls and any defaults given by setValue.
    m_rows[row].values = m_rows.at(row).original;
    rowChanged(row);
}

quint64 EditGridModel::rowKey(int row) const
{
    // Out of range gives 0.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).key : 0;
}

int EditGridModel::rowOfKey(quint64 key) const
{
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows.at(r).key == key)
            return r;
    }
    return -1;
}

int EditGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int EditGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant EditGridModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const EditColumn& col = m_columns.at(index.column());
    const QVariant& v = m_rows.at(index.row()).values.at(fieldOf(index.column()));
    switch (role) {
    case Qt::DisplayRole:
        return col.display.textOf(v);
    case Qt::EditRole:
    case ValueRole:
        // ValueRole gives the same raw value as EditRole; only DisplayRole formats it.
        return v;
    case Qt::TextAlignmentRole:
        return int(col.display.alignment);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole:
        // The colour callback gets the whole rows() snapshot, so painting a cell after a change
        // rebuilds it first.
        return col.display.colour ? cellStyleData(col.display.colour(rows(), index.row()), role) : QVariant();
    default:
        return {};
    }
}

bool EditGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only EditRole is written; editor kind None refuses every write.
    if (role != Qt::EditRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    const EditColumn& col = m_columns.at(index.column());
    QVariant typed = value;
    switch (col.editor) {
    case EditColumn::Editor::None:
        return false;
    case EditColumn::Editor::Text:
    case EditColumn::Editor::Digits: {
        QString text = RowSet::toText(value);
        if (col.editor == EditColumn::Editor::Digits)
            text = asciiDigits(text);
        // Characters as the name is stored (composed), never cut inside one.
        if (col.maxLength > 0 && characterCount(text) > col.maxLength) {
            const QString kept = cutName(text, col.maxLength);
            if (kept != composedName(text)) {
                text = kept;
                emit textCut(index.row(), col.field(), kept);
            }
        }
        typed = text;
        break;
    }
    case EditColumn::Editor::Spin:
    case EditColumn::Editor::Choice:
        // Spin and choice values are stored as int.
        typed = int(RowSet::toInteger(value));
        break;
    }
    const int f = fieldOf(index.column());
    QVariant& stored = m_rows[index.row()].values[f];
    // An unchanged value returns true with no signals, so editors committing on each keystroke
    // repaint only on a real change.
    if (sameValue(f, stored, typed))
        return true;
    stored = typed;
    rowChanged(index.row());
    return true;
}

QVariant EditGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role != Qt::DisplayRole || section < 0 || section >= m_rows.size())
            return {};
        // A new row shows "*" even after typing; only saved rows show the changed mark.
        if (isNew(section))
            return u"*"_s;
        return isChanged(section) ? u"✎"_s : QString();
    }
    if (section < 0 || section >= m_columns.size() || role != Qt::DisplayRole)
        return {};
    const GridColumn& col = m_columns.at(section).display;
    // A column without a header shows its field name.
    return col.header.isEmpty() ? col.field : col.header;
}

Qt::ItemFlags EditGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (m_columns.at(index.column()).isEditable())
        f |= Qt::ItemIsEditable;
    return f;
}

bool EditGridModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // Ranges that reach past the end are refused; the remaining rows keep their keys, so rowOfKey
    // still finds them.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_rows.size())
        return false;
    beginRemoveRows({}, row, row + count - 1);
    m_rows.remove(row, count);
    m_snapshotStale = true;
    endRemoveRows();
    return true;
}

int EditGridModel::fieldIndex(const QString& field) const
{
    for (int f = 0; f < m_fields.size(); ++f) {
        if (m_fields.at(f).compare(field, Qt::CaseInsensitive) == 0)
            return f;
    }
    return -1;
}

bool EditGridModel::sameValue(int field, const QVariant& a, const QVariant& b) const
{
    const int c = m_columnOfField.value(field, -1);
    // A field with no column (-1) falls to plain comparison, where two nulls count as the same.
    switch (c >= 0 ? m_columns.at(c).editor : EditColumn::Editor::None) {
    case EditColumn::Editor::Text:
    case EditColumn::Editor::Digits:
        return RowSet::toText(a) == RowSet::toText(b);
    case EditColumn::Editor::Spin:
    case EditColumn::Editor::Choice:
        return RowSet::toInteger(a) == RowSet::toInteger(b);
    case EditColumn::Editor::None:
        break;
    }
    return (a.isNull() && b.isNull()) || a == b;
}

void EditGridModel::resolveFields()
{
    // Fields the columns name and the rows lack come as NULL values.
    for (const EditColumn& col : std::as_const(m_columns)) {
        if (m_fields.contains(col.field(), Qt::CaseInsensitive))
            continue;
        m_fields.append(col.field());
        // Both values and originals get the null, so adding a field never makes a row look
        // changed.
        for (Row& row : m_rows) {
            row.values.append(QVariant());
            row.original.append(QVariant());
        }
    }
    m_fieldOfColumn.clear();
    m_columnOfField = QList<int>(m_fields.size(), -1);
    // m_fieldOfColumn maps each column to its field; m_columnOfField maps a field back, and when
    // two columns name the same field, the later column wins.
    for (int c = 0; c < m_columns.size(); ++c) {
        const int f = fieldIndex(m_columns.at(c).field());
        m_fieldOfColumn.append(f);
        m_columnOfField[f] = c;
    }
    m_snapshotStale = true;
}

void EditGridModel::rowChanged(int row)
{
    m_snapshotStale = true;
    // dataChanged is skipped with no columns, since the last column index would be -1; the header
    // still updates, so the row mark follows.
    if (!m_columns.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    emit headerDataChanged(Qt::Vertical, row, row);
}
