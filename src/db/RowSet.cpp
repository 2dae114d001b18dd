#include "db/RowSet.h"

#include "db/DbError.h"

using namespace Qt::StringLiterals;

RowSet::RowSet(QStringList columns, QList<QList<QVariant>> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
}

int RowSet::columnIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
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
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return {};
    return m_rows.at(row).at(column);
}

QVariant RowSet::value(int row, const QString& column) const
{
    return value(row, requireColumn(column));
}

void RowSet::setValue(int row, int column, const QVariant& value)
{
    Q_ASSERT(row >= 0 && row < m_rows.size() && column >= 0 && column < m_columns.size());
    m_rows[row][column] = value;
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
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return v.toString().toUtf8();
}
