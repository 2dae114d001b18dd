#pragma once

// Results and placings as short texts, for the tests of the results' rules: each
// row then reads as the sheet a referee would fill in.
#include "services/Placings.h"

#include <QStringList>

// "1.0:2 2.0:4" -> results: round.index:winner, in the order reported.
inline QList<MatchResult> resultsOf(const QString& text)
{
    QList<MatchResult> list;
    for (const QString& item : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u':');
        const QStringList match = parts.at(0).split(u'.');
        list << MatchResult{
            match.at(0).toInt(), match.at(1).toInt(), parts.at(1).toLongLong(), QStringLiteral("점수승"), {}};
    }
    return list;
}

// "1G4 2S1 3B2 3B3 4-5": per placing its place, G/S/B (- no medal) and the entry;
// "incomplete" until the division is complete.
inline QString placingsText(const DivisionPlacings& division)
{
    if (!division.complete)
        return QStringLiteral("incomplete");
    QStringList items;
    for (const Placing& p : division.placings)
        items << QStringLiteral("%1%2%3")
                     .arg(p.place)
                     .arg(QStringLiteral("-GSB").at(int(p.medal)))
                     .arg(p.entryId);
    return items.join(u' ');
}
