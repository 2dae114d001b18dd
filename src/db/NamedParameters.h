#pragma once

#include <QString>
#include <QStringList>

// A statement with named parameters (":NAME") as the server takes it: each name
// outside quotes, double-quoted identifiers and comments turned into "?", and the
// names in the order of the "?" (a name used twice is listed twice).
struct PositionalStatement
{
    QString sql;
    QStringList names;
};

PositionalStatement toPositional(const QString& sql);
