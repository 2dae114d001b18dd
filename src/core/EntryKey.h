#pragma once

#include <QDateTime>
#include <QString>

// An entry's key A_GUID: the local date and time it was made as 17 digits,
// "yyyymmddhhnnsszzz" (year, month, day, hour 00-23, minute, second, milliseconds).
QString EntryKeyStamp(const QDateTime& localTime);
