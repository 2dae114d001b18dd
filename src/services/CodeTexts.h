#pragma once

#include <QHash>
#include <QString>

// The catalog's fixed code texts, for the windows that show a code without a lookup
// (the client's lists and the console's catalogue). Widget-free.
namespace CodeTexts {

QHash<qint64, QString> jongmok();
QHash<qint64, QString> singleGroup();
QHash<qint64, QString> pumdan();
QHash<qint64, QString> joKind();
QHash<qint64, QString> sexKind();
QHash<qint64, QString> schoolKind();

} // namespace CodeTexts
