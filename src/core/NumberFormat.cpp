/*
 * Formats a double as whole won with thousands commas, the same in every locale; formatWon adds
 * the won sign.
 */
#include "core/NumberFormat.h"

#include <cmath>

using namespace Qt::StringLiterals;

QString formatAmount(double value)
{
    // NaN and infinities give empty text.
    if (!std::isfinite(value))
        return QString();
    const double rounded = std::round(value); // away from zero at halves, as the original format did
    if (rounded == 0.0)
        return u"0"_s; // never "-0"
    const QString digits = QString::number(std::fabs(rounded), 'f', 0);
    QString out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (rounded < 0)
        out += QLatin1Char('-');
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit whose remaining count is a multiple of three: the seven
        // digits of 1234567 give 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

QString formatWon(double amount)
{
    return formatAmount(amount) + u"원"_s;
}
