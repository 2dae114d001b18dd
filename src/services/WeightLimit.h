#pragma once

#include <QString>

#include <optional>

// A weight class's limits as the catalogue writes them in ATHLETE_WEIGHT.W_DESC
// ("-24kg", "24-27kg", "+59kg"), in hundredths of a kilogram: "-50kg" is up to 5000
// (50.00 passes, 50.01 does not), "+59kg" over 5900 with no upper limit, "24-27kg"
// over 2400 and up to 2700. Limits may have up to two decimals ("-45.5kg").
struct WeightLimit
{
    std::optional<int> overCenti;
    std::optional<int> upToCenti;
};

// A decimal number with up to four digits before the point and up to two after it
// ("50", "45.5", "45.25") in hundredths; nullopt for anything else (no sign, no spaces).
std::optional<int> hundredthsOf(QStringView text);

// nullopt when the text is none of these forms (spaces around it and the letter case
// of "kg" aside; "kg" may be left out).
std::optional<WeightLimit> weightLimit(const QString& wDesc);

// At the weigh-in only the upper limit fails an athlete: one lighter than the lower
// limit still competes in the class entered.
bool weightPasses(const WeightLimit& limit, int centi);
