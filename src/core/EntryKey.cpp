/*
 * Formats local time as 17 digits, down to milliseconds.
 */
#include "core/EntryKey.h"

using namespace Qt::StringLiterals;

QString EntryKeyStamp(const QDateTime& localTime)
{
    return localTime.toString(u"yyyyMMddHHmmsszzz"_s);
}
