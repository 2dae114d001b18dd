#pragma once

#include "db/FbInterface.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// Values into the engine's messages and rows out of them: the inputs of a call
// checked and encoded, each row decoded, blobs read and written in segments.

// Field type codes of RDB$FIELDS.RDB$FIELD_TYPE that checkInput tells apart.
namespace FieldType {
constexpr int kSmallInt = 7;
constexpr int kInteger = 8;
constexpr int kFloat = 10;
constexpr int kDFloat = 11;
constexpr int kChar = 14;
constexpr int kBigInt = 16;
constexpr int kDouble = 27;
constexpr int kVarchar = 37;
constexpr int kBlob = 261;
} // namespace FieldType

// Refuses, before anything is sent, a value the input of that field type would take
// otherwise than meant: for an integer input a fraction, a number out of its range
// or any text (the engine would read "3.5" as 4 and "0x4" as 4); for another number
// input a text that is not a decimal number in ASCII digits (hex, NaN, Infinity,
// thousands separators, units, full-width digits); for any input a text that is not
// well-formed Unicode (bytes that are not UTF-8 for a character input, a string with
// an unpaired surrogate). owner names the procedure (empty for a statement), name
// the input.
void checkInput(const QString& owner, const QString& name, int fieldType, int scale, const QVariant& value);

// The field type code of a message item's SQL type, for checkInput (0 for others).
int fieldTypeOf(unsigned sqlType);

// Where a statement's output message keeps each column, read once at the prepare.
struct OutputLayout
{
    QStringList columns; // alias, or the field's name without one
    QList<unsigned> offsets, nullOffsets, types, lengths;
    QList<int> scales;
    unsigned length = 0; // of the whole message
};
OutputLayout outputLayout(fb::IMessageMetadata* output);

// A call's input message: each item typed after the value sent (so that the server
// converts it to the declared type and checks it there). Without inputs both are
// empty.
struct InputMessage
{
    FbRef<fb::IMessageMetadata> metadata;
    QByteArray buffer;

    unsigned char* data() { return metadata ? reinterpret_cast<unsigned char*>(buffer.data()) : nullptr; }
};
// values in the order of the statement's declared inputs; writeBlob stores the bytes
// of a blob input and gives its id.
InputMessage encodeInput(fb::IMessageMetadata* declared, const QList<QVariant>& values,
                         const std::function<ISC_QUAD(const QByteArray&)>& writeBlob);

// One row of the output message at out; readBlob reads a blob column while its row
// is current.
QList<QVariant> decodeRow(const OutputLayout& layout, const unsigned char* out,
                          const std::function<QByteArray(ISC_QUAD)>& readBlob);

// A blob read or written in the largest segments the protocol carries; moved() after
// each segment.
QByteArray readBlob(fb::IAttachment* attachment, fb::ITransaction* tx, ISC_QUAD id,
                    const std::function<void()>& moved);
ISC_QUAD writeBlob(fb::IAttachment* attachment, fb::ITransaction* tx, const QByteArray& data,
                   const std::function<void()>& moved);
