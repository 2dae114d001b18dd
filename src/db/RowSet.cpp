/*
 * Stores a result set column by column. appendRow feeds each value to its column, and the column's
 * first value picks an unboxed list (integers, doubles or texts) or plain QVariants. A later value
 * of another type turns that column into QVariants for good. NULLs of a typed column are kept in a
 * bit array beside its list, and the typed accessors read NULL or a missing row as empty or zero.
 */
#include "db/RowSet.h"

#include "db/DbError.h"

using namespace Qt::StringLiterals;

RowSet::RowSet(QStringList columns) : m_columns(std::move(columns)), m_cells(m_columns.size()) {}

RowSet::RowSet(QStringList columns, const QList<QList<QVariant>>& rows) : RowSet(std::move(columns))
{
    for (const QList<QVariant>& row : rows)
        appendRow(row);
}

void RowSet::appendRow(const QList<QVariant>& values)
{
    for (int c = 0; c < m_cells.size(); ++c) {
        // A short row leaves an invalid QVariant in each column it lacks, and values beyond the
        // column count are dropped.
        const QVariant v = values.value(c);
        Column& column = m_cells[c];
        // The first row decides each column's kind. After that, any value with a different
        // metatype turns the column into QVariants, for example a LongLong arriving in a column
        // that began with an Int.
        if (m_rowCount == 0)
            column.takeTypeOf(v);
        else if (!column.fits(v))
            column.toVariants();
        column.append(v, m_rowCount);
    }
    ++m_rowCount;
}

void RowSet::Column::takeTypeOf(const QVariant& v)
{
    type = v.metaType();
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        // Int and LongLong share the qint64 list, and type remembers which of the two at() must
        // give back.
        kind = Kind::Integer;
        break;
    case QMetaType::Double:
        kind = Kind::Number;
        break;
    case QMetaType::QString:
        kind = Kind::Text;
        break;
    default:
        kind = Kind::Variant;
        break;
    }
}

bool RowSet::Column::fits(const QVariant& v) const
{
    return kind == Kind::Variant || v.metaType() == type;
}

int RowSet::Column::size() const
{
    switch (kind) {
    case Kind::Integer:
        return int(integers.size());
    case Kind::Number:
        return int(numbers.size());
    case Kind::Text:
        return int(texts.size());
    case Kind::Variant:
        break;
    }
    return int(variants.size());
}

QVariant RowSet::Column::at(int row) const
{
    if (kind == Kind::Variant)
        return variants.at(row);
    // A NULL comes back as a null QVariant of the column's type, not as the 0 or empty text stored
    // in its place.
    if (isNull(row))
        return QVariant(type);
    switch (kind) {
    case Kind::Integer:
        return type.id() == QMetaType::Int ? QVariant(int(integers.at(row)))
                                           : QVariant(qlonglong(integers.at(row)));
    case Kind::Number:
        return numbers.at(row);
    case Kind::Text:
        return texts.at(row);
    case Kind::Variant:
        break;
    }
    return {};
}

void RowSet::Column::markNull(int row, bool null)
{
    // The bit array grows only when a NULL arrives. Rows past its end read as not NULL, so
    // clearing a NULL there needs nothing.
    if (null && nulls.size() <= row)
        nulls.resize(row + 1);
    if (row < nulls.size())
        nulls.setBit(row, null);
}

void RowSet::Column::append(const QVariant& v, int row)
{
    const bool null = v.isNull();
    switch (kind) {
    case Kind::Integer:
        integers.append(null ? 0 : v.toLongLong());
        break;
    case Kind::Number:
        numbers.append(null ? 0.0 : v.toDouble());
        break;
    case Kind::Text: {
        // Neighbouring rows often repeat a text (a category's name, a date): they
        // share one copy.
        const QString text = null ? QString() : v.toString();
        texts.append(!text.isEmpty() && !texts.isEmpty() && texts.constLast() == text ? texts.constLast()
                                                                                      : text);
        break;
    }
    case Kind::Variant:
        variants.append(v);
        return;
    }
    markNull(row, null);
}

void RowSet::Column::set(int row, const QVariant& v)
{
    // A value that does not fit converts the whole column first, so the switch below then runs on
    // Variant.
    if (!fits(v))
        toVariants();
    const bool null = v.isNull();
    switch (kind) {
    case Kind::Integer:
        integers[row] = null ? 0 : v.toLongLong();
        break;
    case Kind::Number:
        numbers[row] = null ? 0.0 : v.toDouble();
        break;
    case Kind::Text:
        texts[row] = null ? QString() : v.toString();
        break;
    case Kind::Variant:
        variants[row] = v;
        return;
    }
    markNull(row, null);
}

void RowSet::Column::toVariants()
{
    QList<QVariant> all;
    all.reserve(size());
    // size() keeps the old count until the reset below. The reset also restores kind Variant and
    // drops type and nulls.
    for (int r = 0; r < size(); ++r)
        all.append(at(r));
    *this = Column();
    variants = std::move(all);
}

int RowSet::columnIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        // When two names differ only in case, the first matching column wins.
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int RowSet::requireColumn(const QString& name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw DbError(u"결과에 %1 열이 없습니다."_s.arg(name));
    return i;
}

QVariant RowSet::value(int row, int column) const
{
    // An out-of-range row or column gives an invalid QVariant, which the typed accessors read as
    // empty or zero. The by-name overload instead throws when the column does not exist.
    if (row < 0 || row >= m_rowCount || column < 0 || column >= m_columns.size())
        return {};
    return m_cells.at(column).at(row);
}

QVariant RowSet::value(int row, const QString& column) const
{
    return value(row, requireColumn(column));
}

void RowSet::setValue(int row, int column, const QVariant& value)
{
    // The row and column must already exist; setValue never adds one.
    Q_ASSERT(row >= 0 && row < m_rowCount && column >= 0 && column < m_columns.size());
    m_cells[column].set(row, value);
}

QString RowSet::toText(const QVariant& v)
{
    if (v.isNull())
        return {};
    // Text BLOBs come back from the driver as bytes; the connection speaks UTF-8.
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

qint64 RowSet::toInteger(const QVariant& v)
{
    if (v.isNull())
        return 0;
    // A floating value is rounded to the nearest integer, so 2.6 gives 3. Anything else, text
    // included, goes through toLongLong, which gives 0 for text that is not a number.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return qRound64(v.toDouble());
    return v.toLongLong();
}

double RowSet::toNumber(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

QString RowSet::text(int row, const QString& column) const
{
    return toText(value(row, column));
}

qint64 RowSet::integer(int row, const QString& column) const
{
    return toInteger(value(row, column));
}

double RowSet::number(int row, const QString& column) const
{
    return toNumber(value(row, column));
}

QByteArray RowSet::bytes(int row, const QString& column) const
{
    const QVariant v = value(row, column);
    if (v.isNull())
        return {};
    // Bytes are returned as stored; any other value goes through its text form and is encoded as
    // UTF-8.
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return v.toString().toUtf8();
}
