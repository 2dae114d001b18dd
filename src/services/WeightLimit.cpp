/*
 * Turns a weight class description into limits in hundredths of a kilogram and tests a weigh-in
 * weight against them. hundredthsOf parses one unsigned fixed-point number, and weightLimit uses
 * it for the "-N", "+N" and "N-M" forms.
 */
#include "services/WeightLimit.h"

std::optional<int> hundredthsOf(QStringView text)
{
    const qsizetype dot = text.indexOf(u'.');
    const QStringView whole = dot < 0 ? text : text.left(dot);
    const QStringView fraction = dot < 0 ? QStringView() : text.mid(dot + 1);
    // The whole part needs 1 to 4 digits and, when a dot is present, the fraction needs 1 or 2
    // digits: "45." and "12345" are rejected.
    if (whole.isEmpty() || whole.size() > 4 || (dot >= 0 && (fraction.isEmpty() || fraction.size() > 2)))
        return std::nullopt;
    int value = 0;
    for (const QChar ch : whole) {
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        // The whole part is at most 9999, so the result is at most 999999 and fits an int.
        value = value * 10 + (ch.unicode() - u'0');
    }
    int hundredths = 0;
    // A missing second digit is padded with '0': "45.5" gives fraction 50 and a result of 4550.
    for (qsizetype i = 0; i < 2; ++i) {
        const QChar ch = i < fraction.size() ? fraction.at(i) : QChar(u'0');
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        hundredths = hundredths * 10 + (ch.unicode() - u'0');
    }
    return value * 100 + hundredths;
}

std::optional<WeightLimit> weightLimit(const QString& wDesc)
{
    QStringView text = QStringView(wDesc).trimmed();
    // A "kg" suffix in any letter case is cut off, then the spaces before it are trimmed.
    if (text.endsWith(u"kg", Qt::CaseInsensitive))
        text = text.chopped(2).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    WeightLimit limit;
    // A leading '-' sets only upToCenti and '+' only overCenti: "-45.5kg" gives upTo 4550.
    if (text.front() == u'-' || text.front() == u'+') {
        const std::optional<int> value = hundredthsOf(text.mid(1).trimmed());
        if (!value)
            return std::nullopt;
        (text.front() == u'-' ? limit.upToCenti : limit.overCenti) = value;
        return limit;
    }
    // The dash here cannot be first, because a leading sign was handled above. "24-27" gives over
    // 2400 and upTo 2700; equal or reversed bounds are rejected.
    const qsizetype dash = text.indexOf(u'-');
    if (dash < 0)
        return std::nullopt;
    const std::optional<int> over = hundredthsOf(text.left(dash).trimmed());
    const std::optional<int> upTo = hundredthsOf(text.mid(dash + 1).trimmed());
    if (!over || !upTo || *over >= *upTo)
        return std::nullopt;
    limit.overCenti = over;
    limit.upToCenti = upTo;
    return limit;
}

bool weightPasses(const WeightLimit& limit, int centi)
{
    // With no upper limit every weight passes. Against "-50kg", 5000 passes and 5001 fails.
    return !limit.upToCenti || centi <= *limit.upToCenti;
}
