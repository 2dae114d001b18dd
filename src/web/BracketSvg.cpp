/*
 * Builds an inline SVG for an elimination division's bracket. render() sizes the canvas from the
 * number of positions, places each match with boxOf (round 1 matches kPitch apart, each later
 * match centred between its two feeders) and emits round labels, connector paths, match numbers
 * and both sides with their names, centres and the winner's score. roundName() labels a column
 * from the number of players left in that round. Every text taken from the division goes through
 * Html::esc.
 */
#include "web/BracketSvg.h"

#include "web/Html.h"
#include "web/PublicData.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kColumn = 210; // a round's column
constexpr int kGap = 28;     // between two columns, for the connectors
constexpr int kRow = 24;     // one side of a match
// With two sides of kRow each a box is 48 high, leaving 18 px between round-1 boxes.
constexpr int kPitch = 66;   // between two matches of round 1
constexpr int kTop = 34;     // above the first match: the rounds' names
constexpr int kLeft = 6;

QString num(double v)
{
    return QString::number(v, 'f', 1);
}

QString shortened(const QString& text, int length)
{
    // The result never exceeds length characters: a 10-character name cut to 8 keeps 7 and adds
    // the ellipsis.
    return text.size() > length ? text.left(length - 1) + u'…' : text;
}

struct Box
{
    double x = 0;
    double y = 0; // top
};

} // namespace

namespace BracketSvg {

QString roundName(int size, int round, bool bronze)
{
    if (bronze)
        return u"동메달 결정전"_s;
    // Positions are halved per round: size 16 gives 16 in round 1, 8 in round 2 ("8강"), 4 in round
    // 3 and 2 in round 4, the final.
    const int players = size >> (round - 1);
    if (players <= 2)
        return u"결승"_s;
    if (players == 4)
        return u"준결승"_s;
    return QString::number(players) + u"강"_s;
}

QString render(const PublicDivision& division)
{
    const BracketProgress& progress = division.standing.progress;
    const int size = int(division.input.positions.size());
    // Only format 1 with at least two positions and computed outcomes is drawn; the empty string
    // tells the caller there is no bracket.
    if (division.format != 1 || size < 2 || progress.matches.isEmpty())
        return QString();
    int rounds = 0;
    // rounds is the smallest power of two covering size: 8 gives 3, 12 gives 4.
    while ((1 << rounds) < size)
        ++rounds;
    const int firstRoundMatches = size / 2;
    // For size 8: height is 34 + 4·66 + 10 = 308, or 404 with a bronze match; width with 3 rounds
    // is 12 + 630 + 56 = 698.
    const double height = kTop + firstRoundMatches * kPitch + (division.bronzeMatch ? kPitch + 40 : 10);
    const double width = kLeft * 2 + rounds * kColumn + (rounds - 1) * kGap;

    const auto boxOf = [&](int round, int index, bool bronze) {
        Box b;
        b.x = kLeft + (round - 1) * (kColumn + kGap);
        if (bronze) {
            // The bronze match goes 40 px below the last round-1 slot, in the column of its own
            // round.
            b.y = kTop + firstRoundMatches * kPitch + 40;
            return b;
        }
        // Each round doubles the span, and y puts the line between a box's two sides at the span's
        // centre: round 1 indices 0 and 1 get middles at 67 and 133, and round 2 index 0 gets 100,
        // halfway between them.
        const double span = kPitch * double(1 << (round - 1));
        b.y = kTop + (index + 0.5) * span - kRow;
        return b;
    };
    // A side with an entrant shows its name and centre ("?" when the entry is not found); an empty
    // side shows the bye mark in a bye, a dash otherwise; any other state gives no name, so no
    // text is drawn.
    const auto nameOf = [&division](const MatchSide& side, bool bye) -> std::pair<QString, QString> {
        if (side.state == MatchSide::Entrant) {
            if (const PublicEntry* e = division.entry(side.entryId))
                return {e->name, e->centerName};
            return {u"?"_s, QString()};
        }
        if (side.state == MatchSide::Nobody)
            return {bye ? u"부전승"_s : u"—"_s, QString()};
        return {QString(), QString()};
    };

    QString svg = u"<svg class=\"bracket\" xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                  "viewBox=\"0 0 %1 %2\" role=\"img\" aria-label=\"%3\">\n"_s.arg(
                      num(width), num(height), Html::esc(division.title() + u" 대진표"_s));
    for (int r = 1; r <= rounds; ++r)
        svg += u"<text class=\"round\" x=\"%1\" y=\"18\">%2</text>\n"_s.arg(
            num(kLeft + (r - 1) * (kColumn + kGap) + 4), Html::esc(roundName(size, r, false)));

    for (const MatchOutcome& m : progress.matches) {
        const Box b = boxOf(m.round, m.index, m.bronze);
        const PublicMatch* row = division.match(m.round, m.index);
        // The connectors to the next round's match.
        if (!m.bronze && m.round < rounds) {
            // The line leaves the box's middle right edge, turns halfway across the gap and enters
            // the next box at the middle of its top side (even index) or bottom side (odd): round
            // 1 index 0 runs from y 67 to 88, index 1 from 133 to 112.
            const Box next = boxOf(m.round + 1, m.index / 2, false);
            const double y1 = b.y + kRow;
            const double y2 = next.y + (m.index % 2 == 0 ? kRow / 2.0 : kRow * 1.5);
            const double x1 = b.x + kColumn;
            const double xm = x1 + kGap / 2.0;
            svg += u"<path class=\"link\" d=\"M%1 %2H%3V%4H%5\"/>\n"_s.arg(num(x1), num(y1), num(xm), num(y2),
                                                                           num(next.x));
        }
        // The bronze match gets its own label above its box because the column headings at the top
        // name only the regular rounds.
        if (m.bronze)
            svg += u"<text class=\"round\" x=\"%1\" y=\"%2\">%3</text>\n"_s.arg(
                num(b.x + 4), num(b.y - 22), Html::esc(roundName(size, m.round, true)));
        // Matches without a number (byes have 0) show none.
        if (row && row->matchNo > 0)
            svg += u"<text class=\"no\" x=\"%1\" y=\"%2\">%3번</text>\n"_s.arg(num(b.x + 2), num(b.y - 4),
                                                                               QString::number(row->matchNo));
        const bool bye = m.decision == MatchOutcome::Bye;
        svg += u"<g class=\"match%1\">\n"_s.arg(bye ? u" bye"_s : QString());
        for (int side = 0; side < 2; ++side) {
            const MatchSide& s = side == 0 ? m.top : m.bottom;
            const double y = b.y + side * kRow;
            // A side wins only when there is a recorded winner and this side holds an entrant with
            // that id, so empty sides never light up.
            const bool won = m.winner != 0 && s.state == MatchSide::Entrant && s.entryId == m.winner;
            const auto [name, center] = nameOf(s, bye);
            QString cls = side == 0 ? u"side chung"_s : u"side hong"_s;
            if (won)
                cls += u" win"_s;
            svg += u"<rect class=\"%1\" x=\"%2\" y=\"%3\" width=\"%4\" height=\"%5\"/>\n"_s.arg(
                cls, num(b.x), num(y), num(kColumn), num(kRow));
            svg += u"<rect class=\"corner %1\" x=\"%2\" y=\"%3\" width=\"5\" height=\"%4\"/>\n"_s.arg(
                side == 0 ? u"chung"_s : u"hong"_s, num(b.x), num(y), num(kRow));
            if (!name.isEmpty()) {
                // The <title> holds the full name with its centre for hovering, while the visible
                // name is cut to 8 characters and the centre to 9.
                svg += u"<text class=\"%1\" x=\"%2\" y=\"%3\"><title>%4</title>%5"_s.arg(
                    won ? u"name won"_s : u"name"_s, num(b.x + 10), num(y + 16),
                    Html::esc(center.isEmpty() ? name : name + u" ("_s + center + u")"_s),
                    Html::esc(shortened(name, 8)));
                if (!center.isEmpty())
                    svg +=
                        u"<tspan class=\"center\" dx=\"6\">%1</tspan>"_s.arg(Html::esc(shortened(center, 9)));
                svg += u"</text>\n"_s;
            }
            QString right;
            // Only the winning side shows text on the right: the score of a played match, or its
            // method when the score is empty, or the walkover mark.
            if (won && m.decision == MatchOutcome::Played)
                right = m.score.isEmpty() ? m.method : m.score;
            else if (won && m.decision == MatchOutcome::Walkover)
                right = u"부전승"_s;
            if (!right.isEmpty())
                svg += u"<text class=\"score\" x=\"%1\" y=\"%2\">%3</text>\n"_s.arg(
                    num(b.x + kColumn - 6), num(y + 16), Html::esc(shortened(right, 8)));
        }
        svg += u"</g>\n"_s;
    }
    svg += u"</svg>\n"_s;
    return svg;
}

} // namespace BracketSvg
