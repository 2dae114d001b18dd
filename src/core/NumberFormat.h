#pragma once

#include <QString>

// Whole won with "," between thousands and a leading minus: ",0.;-,0.".
// Independent of the locale; halves round away from zero.
QString formatAmount(double value);
// The same followed by "원": "65,000원".
QString formatWon(double amount);
