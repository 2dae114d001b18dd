/*
 * Converts between Qt variants and the engine's message buffers. encodeInput rebuilds the declared
 * input metadata so that each item is described by the type of the value supplied, then fills a
 * zeroed buffer with null flags and values; blob inputs go through a writeBlob callback.
 * outputLayout reads an output message's offsets and types once, and decodeRow uses that layout to
 * turn each fetched row into variants, typed nulls included. checkInput rejects values that cannot
 * fit a numeric or text input before anything is sent, and readBlob and writeBlob move blob data
 * in segments.
 */
#include "db/MessageCoding.h"

#include "db/DbError.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <cmath>
#include <cstring>
#include <limits>

#include <ibase.h>

using namespace Qt::StringLiterals;

namespace {

constexpr unsigned kUtf8 = 4;        // character set id of UTF8
constexpr unsigned kNone = 0;        // character set id of NONE
// Both blob functions pass at most this many bytes per call; a 200000-byte write goes out as three
// segments of 65535 bytes and one of 3395.
constexpr unsigned kSegment = 65535; // the largest blob segment the protocol carries
// encodeInput writes this for null and 0 otherwise; decodeRow treats any non-zero indicator as
// null.
constexpr short kNull = -1;

// Only unscaled integer types count. A scaled column, such as NUMERIC stored as INTEGER with a
// negative scale, is not one, so checkInput accepts fractional values and decimal text for it.
bool isIntegerField(int fieldType, int scale)
{
    return scale == 0 && (fieldType == FieldType::kSmallInt || fieldType == FieldType::kInteger ||
                          fieldType == FieldType::kBigInt);
}

// An integer of any scale (NUMERIC and DECIMAL too) or a floating-point number.
bool isNumberField(int fieldType)
{
    return fieldType == FieldType::kSmallInt || fieldType == FieldType::kInteger ||
           fieldType == FieldType::kBigInt || fieldType == FieldType::kFloat ||
           fieldType == FieldType::kDFloat || fieldType == FieldType::kDouble;
}

// Text in either form; checkInput reads a QByteArray as UTF-8 before checking it as a number.
bool isText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
}

// A decimal number as the engine reads one, in ASCII digits: a sign, digits with
// a decimal point, an exponent.
bool isDecimalText(const QString& text)
{
    // Example: '12', '-3.', '.5' and '1e3' match; '1,000', ' 12' and '0x10' do not, since spaces,
    // separators and other letters are not allowed.
    static const QRegularExpression decimal(u"^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?$"_s);
    return decimal.match(text).hasMatch();
}

// A text's start, for a sentence about it.
QString shown(const QString& text)
{
    // Example: a 30-character text is shown as its first 20 characters followed by an ellipsis.
    constexpr qsizetype kShown = 20;
    return text.size() > kShown ? text.left(kShown) + u"…"_s : text;
}

// Only doubles and floats can be fractional. Infinity and NaN count as fractional, because trunc
// would return them unchanged; 2.0 is not fractional, while 2.5 is.
bool isFractional(const QVariant& value)
{
    if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float)
        return false;
    const double v = value.toDouble();
    return !std::isfinite(v) || v != std::trunc(v);
}

// Scale 0 and subtype 0 for a message item whose type the layer sets.
void setItem(fb::IMetadataBuilder* b, fb::ThrowStatusWrapper* st, unsigned i, unsigned type, unsigned length,
             unsigned charSet = kNone)
{
    // The charset is set only for the two text types; every other type keeps whatever the builder
    // already held for it.
    b->setType(st, i, type);
    b->setSubType(st, i, 0);
    b->setLength(st, i, length);
    b->setScale(st, i, 0);
    if (type == SQL_VARYING || type == SQL_TEXT)
        b->setCharSet(st, i, charSet);
}

// Bool is left out on purpose: inputMetadata and encodeInput handle it separately, so a bool goes
// to a BOOLEAN item only when the input is declared BOOLEAN.
bool isIntegral(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Gives a null of the type decodeRow returns for a non-null value in the same column, so a null
// still carries the column's type. A scaled SHORT, LONG or INT64 gives a null double, matching
// scaled(); unknown types give an invalid QVariant.
QVariant nullOf(unsigned type, int scale)
{
    switch (type) {
    case SQL_TEXT:
    case SQL_VARYING:
        return QVariant(QMetaType::fromType<QString>());
    case SQL_SHORT:
    case SQL_LONG:
        return scale == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(QMetaType::fromType<double>());
    case SQL_INT64:
        return scale == 0 ? QVariant(QMetaType::fromType<qlonglong>())
                          : QVariant(QMetaType::fromType<double>());
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QVariant(QMetaType::fromType<double>());
    case SQL_BLOB:
        return QVariant(QMetaType::fromType<QByteArray>());
    case SQL_BOOLEAN:
        return QVariant(QMetaType::fromType<bool>());
    case SQL_TYPE_DATE:
        return QVariant(QMetaType::fromType<QDate>());
    case SQL_TYPE_TIME:
        return QVariant(QMetaType::fromType<QTime>());
    case SQL_TIMESTAMP:
        return QVariant(QMetaType::fromType<QDateTime>());
    default:
        return {};
    }
}

// memcpy reads a T from any byte position without depending on its alignment or on aliasing rules.
template <typename T> T load(const unsigned char* at)
{
    T v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

template <typename T> void store(unsigned char* at, T v)
{
    std::memcpy(at, &v, sizeof v);
}

// Example: the stored value 12345 with scale -2 gives 12345 × 10^-2 = 123.45 as a double. With
// scale 0 the value stays an integer: int for SHORT and LONG, qlonglong for INT64.
QVariant scaled(qint64 v, int scale, bool wide)
{
    if (scale == 0)
        return wide ? QVariant(qlonglong(v)) : QVariant(int(v));
    return double(v) * std::pow(10.0, scale);
}

// The input items typed after the values; the bytes of each text kept in encoded
// for the buffer.
FbRef<fb::IMessageMetadata> inputMetadata(fb::IMessageMetadata* declared, const QList<QVariant>& values,
                                          QList<QByteArray>& encoded)
{
    FbStatus st;
    const unsigned count = declared->getCount(&st);
    FbRef<fb::IMetadataBuilder> b(declared->getBuilder(&st));
    // Text is sent as VARYING, sized to its encoded bytes but at least 1 so that an empty string
    // still gets a non-zero length. A QString uses the UTF8 charset; raw bytes use NONE.
    const auto varying = [&](unsigned i, QByteArray bytes, unsigned charSet) {
        encoded[i] = std::move(bytes);
        setItem(b.get(), &st, i, SQL_VARYING, unsigned(std::max<qsizetype>(1, encoded[i].size())), charSet);
    };
    // values must hold at least one entry per declared item, because each one is read by index.
    for (unsigned i = 0; i < count; ++i) {
        const QVariant& v = values.at(i);
        const unsigned type = declared->getType(&st, i);
        // Nulls and declared blob items keep their declared type; encodeInput later writes only
        // the null flag for a null and a blob id for a blob.
        if (v.isNull() || type == SQL_BLOB)
            continue;
        if (v.typeId() == QMetaType::QString) {
            varying(i, v.toString().toUtf8(), kUtf8);
        } else if (v.typeId() == QMetaType::QByteArray) {
            varying(i, v.toByteArray(), kNone);
        } else if (v.typeId() == QMetaType::Bool && type == SQL_BOOLEAN) {
            setItem(b.get(), &st, i, SQL_BOOLEAN, 1);
        } else if (isIntegral(v.typeId()) || v.typeId() == QMetaType::Bool) {
            setItem(b.get(), &st, i, SQL_INT64, 8);
        } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            setItem(b.get(), &st, i, SQL_DOUBLE, 8);
        } else if (v.typeId() == QMetaType::QDate) {
            setItem(b.get(), &st, i, SQL_TYPE_DATE, 4);
        } else if (v.typeId() == QMetaType::QTime) {
            setItem(b.get(), &st, i, SQL_TYPE_TIME, 4);
        } else if (v.typeId() == QMetaType::QDateTime) {
            setItem(b.get(), &st, i, SQL_TIMESTAMP, 8);
        } else {
            // Any other variant type is sent as its toString text in UTF8.
            varying(i, v.toString().toUtf8(), kUtf8);
        }
    }
    // This metadata, with every changed item, replaces declared for the call; encodeInput lays out
    // the buffer from it rather than from declared.
    return FbRef<fb::IMessageMetadata>(b->getMetadata(&st));
}

ISC_DATE encodeDate(fb::IUtil* util, const QDate& date)
{
    return util->encodeDate(unsigned(date.year()), unsigned(date.month()), unsigned(date.day()));
}

ISC_TIME encodeTime(fb::IUtil* util, const QTime& time)
{
    // Engine time fractions are in ten-thousandths of a second, so milliseconds are multiplied by
    // 10: 250 ms becomes 2500.
    return util->encodeTime(unsigned(time.hour()), unsigned(time.minute()), unsigned(time.second()),
                            unsigned(time.msec()) * 10);
}

QDate decodeDate(fb::IUtil* util, ISC_DATE date)
{
    unsigned y = 0, m = 0, d = 0;
    util->decodeDate(date, &y, &m, &d);
    return QDate(int(y), int(m), int(d));
}

QTime decodeTime(fb::IUtil* util, ISC_TIME time)
{
    unsigned h = 0, m = 0, s = 0, f = 0;
    util->decodeTime(time, &h, &m, &s, &f);
    // The division drops the last fraction digit: 2507 becomes 250 ms.
    return QTime(int(h), int(m), int(s), int(f / 10));
}

} // namespace

// Validates one value against a declared input before a call and throws DbError naming the input
// and, when owner is non-empty, its owner. Nulls always pass. Invalid Unicode is rejected for
// every field type; after that, only number fields are checked. Text sent to an unscaled integer
// is refused outright, and text sent to a scaled or floating field must be decimal. A non-text
// value for an unscaled integer must be whole, and for SMALLINT and INTEGER it must also be in
// range.
void checkInput(const QString& owner, const QString& name, int fieldType, int scale, const QVariant& value)
{
    if (value.isNull())
        return;
    const QString who = owner.isEmpty() ? QString() : owner + u"의 "_s;
    const bool textField =
        fieldType == FieldType::kChar || fieldType == FieldType::kVarchar || fieldType == FieldType::kBlob;
    // Raw bytes are checked as UTF-8 only for CHAR and VARCHAR, not for BLOB.
    if ((value.typeId() == QMetaType::QString && !value.toString().isValidUtf16()) ||
        (value.typeId() == QMetaType::QByteArray && textField && fieldType != FieldType::kBlob &&
         !value.toByteArray().isValidUtf8()))
        throw DbError(u"%2입력 %1 값에 올바른 유니코드(UTF-8) 글자가 아닌 것이 있어 보낼 수 없습니다."_s.arg(
            name, who));
    // Text and other non-number inputs get no length, date or format check here.
    if (!isNumberField(fieldType))
        return;
    if (isText(value)) {
        const QString text =
            value.typeId() == QMetaType::QString ? value.toString() : QString::fromUtf8(value.toByteArray());
        // Example: '12' for an INTEGER input is refused, while '12.50' for a scaled input passes
        // on to isDecimalText.
        if (isIntegerField(fieldType, scale))
            throw DbError(u"%3입력 %2에는 정수를 보내야 하므로 글자 '%1'은(는) 보낼 수 없습니다."_s.arg(
                shown(text), name, who));
        if (!isDecimalText(text))
            throw DbError(u"%3입력 %2 값 '%1'은(는) 10진수 숫자가 아니므로 보낼 수 없습니다."_s.arg(
                shown(text), name, who));
        return;
    }
    if (!isIntegerField(fieldType, scale))
        return;
    if (isFractional(value))
        throw DbError(
            u"%3입력 %2 값 %1은(는) 정수가 아니므로 보낼 수 없습니다."_s.arg(value.toString(), name, who));
    // For BIGINT only wholeness is checked.
    if (fieldType == FieldType::kBigInt)
        return;
    bool ok = false;
    // A double is cast only when its magnitude is below 9e18, inside qint64's range of about
    // 9.22e18, so the cast cannot overflow; otherwise ok stays false and the range error is
    // thrown. Example: 40000.0 for a SMALLINT gives v = 40000, which is above 32767, so it is
    // rejected.
    const qlonglong v =
        value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float
            ? (std::abs(value.toDouble()) < 9.0e18 ? (ok = true, qlonglong(value.toDouble())) : 0)
            : value.toLongLong(&ok);
    const qlonglong lo = fieldType == FieldType::kSmallInt ? std::numeric_limits<qint16>::min()
                                                           : std::numeric_limits<qint32>::min();
    const qlonglong hi = fieldType == FieldType::kSmallInt ? std::numeric_limits<qint16>::max()
                                                           : std::numeric_limits<qint32>::max();
    if (!ok || v < lo || v > hi)
        throw DbError(u"%3입력 %2 값 %1이(가) 허용 범위(%4 ~ %5)를 벗어났습니다."_s.arg(
            value.toString(), name, who, QString::number(lo), QString::number(hi)));
}

// Maps a message item type to the RDB$FIELD_TYPE code that checkInput expects, so described
// statement inputs can be checked the same way as catalogue ones. BOOLEAN, dates and other types
// give 0, which matches neither the number nor the text tests, so checkInput runs only its Unicode
// check for them.
int fieldTypeOf(unsigned sqlType)
{
    switch (sqlType) {
    case SQL_SHORT:
        return FieldType::kSmallInt;
    case SQL_LONG:
        return FieldType::kInteger;
    case SQL_INT64:
        return FieldType::kBigInt;
    case SQL_FLOAT:
        return FieldType::kFloat;
    case SQL_D_FLOAT:
        return FieldType::kDFloat;
    case SQL_DOUBLE:
        return FieldType::kDouble;
    case SQL_TEXT:
        return FieldType::kChar;
    case SQL_VARYING:
        return FieldType::kVarchar;
    case SQL_BLOB:
        return FieldType::kBlob;
    default:
        return 0;
    }
}

// Copies each column's offsets, null offsets, types, lengths and scales into plain lists, so
// decodeRow does not have to query the metadata for every row. A column is named by its alias, or
// by its field name when the alias is null or empty.
OutputLayout outputLayout(fb::IMessageMetadata* output)
{
    FbStatus st;
    OutputLayout layout;
    const unsigned count = output->getCount(&st);
    for (unsigned i = 0; i < count; ++i) {
        const char* alias = output->getAlias(&st, i);
        layout.columns.append(QString::fromUtf8(alias && *alias ? alias : output->getField(&st, i)));
        layout.offsets.append(output->getOffset(&st, i));
        layout.nullOffsets.append(output->getNullOffset(&st, i));
        layout.types.append(output->getType(&st, i));
        layout.lengths.append(output->getLength(&st, i));
        layout.scales.append(output->getScale(&st, i));
    }
    layout.length = output->getMessageLength(&st);
    return layout;
}

// Returns an empty message, with no metadata and an empty buffer, when no inputs are declared.
InputMessage encodeInput(fb::IMessageMetadata* declared, const QList<QVariant>& values,
                         const std::function<ISC_QUAD(const QByteArray&)>& writeBlob)
{
    FbStatus st;
    InputMessage message;
    const unsigned count = declared->getCount(&st);
    if (count == 0)
        return message;
    QList<QByteArray> encoded(values.size());
    message.metadata = inputMetadata(declared, values, encoded);
    fb::IMessageMetadata* meta = message.metadata.get();
    fb::IUtil* util = fbMaster()->getUtilInterface();
    // The buffer starts zeroed, so padding and the value bytes of nulls are defined.
    message.buffer = QByteArray(int(meta->getMessageLength(&st)), '\0');
    auto* buf = reinterpret_cast<unsigned char*>(message.buffer.data());
    for (unsigned i = 0; i < count; ++i) {
        const QVariant& v = values.at(i);
        unsigned char* at = buf + meta->getOffset(&st, i);
        // Every item gets its null indicator, nulls included.
        store<short>(buf + meta->getNullOffset(&st, i), v.isNull() ? kNull : short(0));
        if (v.isNull())
            continue;
        switch (meta->getType(&st, i)) {
        // A declared blob input gets the id that writeBlob returns after storing the bytes; a
        // QString is stored as its UTF-8 bytes.
        case SQL_BLOB:
            store<ISC_QUAD>(
                at, writeBlob(v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8()));
            break;
        case SQL_VARYING:
            // VARYING is a 2-byte length followed by the bytes, and inputMetadata sized the item
            // to encoded[i]. Example: 'abc' is stored as the length 3 followed by a, b and c.
            store<unsigned short>(at, static_cast<unsigned short>(encoded[i].size()));
            std::memcpy(at + 2, encoded[i].constData(), size_t(encoded[i].size()));
            break;
        case SQL_BOOLEAN:
            store<FB_BOOLEAN>(at, v.toBool() ? FB_TRUE : FB_FALSE);
            break;
        case SQL_INT64:
            store<qint64>(at, v.typeId() == QMetaType::Bool ? qint64(v.toBool()) : v.toLongLong());
            break;
        case SQL_DOUBLE:
            store<double>(at, v.toDouble());
            break;
        case SQL_TYPE_DATE:
            store<ISC_DATE>(at, encodeDate(util, v.toDate()));
            break;
        case SQL_TYPE_TIME:
            store<ISC_TIME>(at, encodeTime(util, v.toTime()));
            break;
        case SQL_TIMESTAMP: {
            const QDateTime when = v.toDateTime();
            store<ISC_TIMESTAMP>(at,
                                 ISC_TIMESTAMP{encodeDate(util, when.date()), encodeTime(util, when.time())});
            break;
        }
        default:
            break;
        }
    }
    return message;
}

// Turns one fetched row into one variant per layout column. out must point at a message buffer
// laid out for the same output metadata. Blob columns are read through readBlob, so they come back
// as a QByteArray, not as text.
QList<QVariant> decodeRow(const OutputLayout& layout, const unsigned char* out,
                          const std::function<QByteArray(ISC_QUAD)>& readBlob)
{
    fb::IUtil* util = fbMaster()->getUtilInterface();
    const int columnCount = int(layout.columns.size());
    QList<QVariant> values;
    values.reserve(columnCount);
    for (int c = 0; c < columnCount; ++c) {
        const unsigned type = layout.types.at(c);
        const int scale = layout.scales.at(c);
        if (load<short>(out + layout.nullOffsets.at(c)) != 0) {
            values.append(nullOf(type, scale));
            continue;
        }
        const unsigned char* at = out + layout.offsets.at(c);
        switch (type) {
        case SQL_TEXT:
            // CHAR is read at its full declared byte length, so trailing padding is kept.
            values.append(QString::fromUtf8(reinterpret_cast<const char*>(at), layout.lengths.at(c)));
            break;
        case SQL_VARYING:
            values.append(QString::fromUtf8(reinterpret_cast<const char*>(at + 2), load<unsigned short>(at)));
            break;
        case SQL_SHORT:
            values.append(scaled(load<qint16>(at), scale, false));
            break;
        case SQL_LONG:
            values.append(scaled(load<qint32>(at), scale, false));
            break;
        case SQL_INT64:
            values.append(scaled(load<qint64>(at), scale, true));
            break;
        case SQL_FLOAT:
            values.append(double(load<float>(at)));
            break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            values.append(load<double>(at));
            break;
        case SQL_BOOLEAN:
            // Any value other than FB_FALSE counts as true.
            values.append(load<FB_BOOLEAN>(at) != FB_FALSE);
            break;
        case SQL_BLOB:
            values.append(readBlob(load<ISC_QUAD>(at)));
            break;
        case SQL_TYPE_DATE:
            values.append(decodeDate(util, load<ISC_DATE>(at)));
            break;
        case SQL_TYPE_TIME:
            values.append(decodeTime(util, load<ISC_TIME>(at)));
            break;
        case SQL_TIMESTAMP: {
            const auto ts = load<ISC_TIMESTAMP>(at);
            values.append(
                QDateTime(decodeDate(util, ts.timestamp_date), decodeTime(util, ts.timestamp_time)));
            break;
        }
        default:
            values.append(QVariant());
            break;
        }
    }
    return values;
}

// Reads the whole blob into memory and calls moved after each segment. The loop stops only on
// RESULT_NO_DATA; a partial segment still has its bytes appended before the next read.
QByteArray readBlob(fb::IAttachment* attachment, fb::ITransaction* tx, ISC_QUAD id,
                    const std::function<void()>& moved)
{
    FbStatus st;
    FbRef<fb::IBlob> blob(attachment->openBlob(&st, tx, &id, 0, nullptr));
    QByteArray data;
    QByteArray chunk(kSegment, Qt::Uninitialized);
    for (;;) {
        unsigned got = 0;
        const int result = blob->getSegment(&st, kSegment, chunk.data(), &got);
        if (result == fb::IStatus::RESULT_NO_DATA)
            break;
        data.append(chunk.constData(), got);
        moved();
    }
    blob->close(&st);
    blob.ended();
    return data;
}

// Creates a blob in tx and writes data in segments of at most kSegment bytes, calling moved after
// each one. Returns the id that createBlob filled in; empty data writes no segment at all.
ISC_QUAD writeBlob(fb::IAttachment* attachment, fb::ITransaction* tx, const QByteArray& data,
                   const std::function<void()>& moved)
{
    FbStatus st;
    ISC_QUAD id{};
    FbRef<fb::IBlob> blob(attachment->createBlob(&st, tx, &id, 0, nullptr));
    for (qsizetype at = 0; at < data.size(); at += kSegment) {
        const unsigned length = unsigned(std::min<qsizetype>(kSegment, data.size() - at));
        blob->putSegment(&st, length, data.constData() + at);
        moved();
    }
    blob->close(&st);
    blob.ended();
    return id;
}
