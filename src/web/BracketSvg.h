#pragma once

#include <QString>

struct PublicDivision;

// A division's elimination bracket as inline SVG: rounds as columns, each match a
// box with its two sides (청 above, 홍 below), its number, the winner highlighted
// and the score; the bronze match under the final. Every name is escaped.
namespace BracketSvg {

// Empty when the division has no bracket to draw (not drawn, or cut-off rounds).
QString render(const PublicDivision& division);

// A round's name for an elimination bracket of `size` positions: 결승, 준결승,
// 8강, ..., 동메달 결정전.
QString roundName(int size, int round, bool bronze);

} // namespace BracketSvg
