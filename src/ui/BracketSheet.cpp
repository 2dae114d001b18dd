/*
 * Paints bracket sheets on a fixed 297 × 210 mm layout scaled to any page, and sends them to a PDF
 * file or a paged device. Page maps millimetres to device units and wraps the painter calls. paint
 * chooses between the elimination tree (header, tree, footer notes) and the order-of-performance
 * list. printAll pages through every sheet and each of its parts, and writePdf wraps it in a
 * QSaveFile that is committed only when painting ends without error. The painter's state is saved
 * and restored around each sheet.
 */
#include "ui/BracketSheet.h"

#include <QFontMetricsF>
#include <QHash>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The sheet is laid out in millimetres of an A4 landscape page and scaled to the
// page it is painted on.
constexpr double kWidth = 297;
constexpr double kHeight = 210;
constexpr double kMargin = 10;
// The tree is drawn between 32 and 188 mm; the header rule sits at 26 mm and the footer notes
// start at 192 mm.
constexpr double kTreeTop = 32;
constexpr double kTreeBottom = 188;
constexpr double kBoxWidth = 76;
// Elimination brackets of more than this many positions are split over two pages.
constexpr int kPositionsPerPage = 32;

// kGrey is used for secondary text, kLight for byes and box borders, and kOut for the weigh-in
// failure mark.
const QColor kGrey(110, 110, 110);
const QColor kLight(175, 175, 175);
const QColor kOut(170, 20, 20);

// The smallest exponent with 2^bits ≥ n: 5 gives 3, 8 gives 3, and 1 or 0 give 0.
int log2Of(int n)
{
    int bits = 0;
    while ((1 << bits) < n)
        ++bits;
    return bits;
}

// Draws in sheet millimetres: one uniform scale (the smaller of the width and height ratios) and
// an origin that centres the sheet, so it keeps its proportions on any page.
class Page
{
public:
    Page(QPainter& painter, const QRectF& page) : m_p(painter)
    {
        // On a 1123 × 794 page both ratios are about 3.78, so one millimetre is about 3.78 device
        // units.
        m_scale = std::min(page.width() / kWidth, page.height() / kHeight);
        m_origin = page.center() - QPointF(kWidth * m_scale / 2, kHeight * m_scale / 2);
    }

    QPointF at(double x, double y) const { return m_origin + QPointF(x * m_scale, y * m_scale); }
    QRectF rect(double x, double y, double w, double h) const
    {
        return {at(x, y), QSizeF(w * m_scale, h * m_scale)};
    }

    // A font whose em is `height` millimetres. Nanum Barun Gothic (of fonts-nanum)
    // first: Nanum Gothic's space shares its glyph with a control character, so its
    // spaces come out of a PDF reader's copy as that character.
    QFont font(double height, bool bold = false) const
    {
        QFont f;
        f.setFamilies({u"NanumBarunGothic"_s, u"NanumGothic"_s, u"Malgun Gothic"_s});
        // The em in millimetres times the scale gives pixels, with at least 1 so that a tiny scale
        // still yields a valid font.
        f.setPixelSize(std::max(1, int(std::lround(height * m_scale))));
        f.setBold(bold);
        return f;
    }

    void pen(const QColor& color, double width = 0.3, Qt::PenStyle style = Qt::SolidLine)
    {
        // Widths are in millimetres and scaled. The flat cap keeps lines from running past their
        // end points.
        m_p.setPen(QPen(color, width * m_scale, style, Qt::FlatCap));
    }

    void line(double x1, double y1, double x2, double y2) { m_p.drawLine(at(x1, y1), at(x2, y2)); }

    // Text in a box, cut short with "…" when it does not fit.
    void text(const QRectF& box, int flags, const QString& text, const QFont& font, const QColor& color)
    {
        m_p.setFont(font);
        m_p.setPen(color);
        // Measured on the painter's device, so the elision matches the output resolution.
        const QString shown = QFontMetricsF(font, m_p.device()).elidedText(text, Qt::ElideRight, box.width());
        m_p.drawText(box, flags | Qt::TextSingleLine, shown);
    }

    QPainter& painter() { return m_p; }
    double scale() const { return m_scale; }

private:
    QPainter& m_p;
    double m_scale = 1;
    QPointF m_origin;
};

// Competition and title go on the left, the court and page note on the right, and a rule at 26 mm
// separates the header from the tree.
void paintHeader(Page& page, const BracketSheetData& d, const QString& partNote)
{
    page.text(page.rect(kMargin, 8, 190, 6), Qt::AlignLeft | Qt::AlignVCenter, d.competition, page.font(3.8),
              kGrey);
    page.text(page.rect(kMargin, 14, 200, 10), Qt::AlignLeft | Qt::AlignVCenter, d.title,
              page.font(6.2, true), Qt::black);
    if (!d.court.isEmpty())
        page.text(page.rect(kWidth - kMargin - 80, 8, 80, 7), Qt::AlignRight | Qt::AlignVCenter,
                  u"코트: "_s + d.court, page.font(4.5, true), Qt::black);
    if (!partNote.isEmpty())
        page.text(page.rect(kWidth - kMargin - 80, 16, 80, 7), Qt::AlignRight | Qt::AlignVCenter, partNote,
                  page.font(3.8), kGrey);
    page.pen(Qt::black, 0.5);
    page.line(kMargin, 26, kWidth - kMargin, 26);
}

// One entrant's box: seed mark and name on the left, the center on the right; a bye
// reads "부전승"; an athlete out at the weigh-in is struck through.
void paintEntrant(Page& page, const QRectF& box, const SheetEntrant& e, double fontHeight)
{
    // Text is inset 1.2 mm from each side of the box.
    const QRectF inner = box.adjusted(1.2 * page.scale(), 0, -1.2 * page.scale(), 0);
    // A bye has only light text and no box.
    if (e.bye) {
        page.text(inner, Qt::AlignLeft | Qt::AlignVCenter, u"부전승"_s, page.font(fontHeight), kLight);
        return;
    }
    page.pen(kLight, 0.25);
    page.painter().setBrush(Qt::NoBrush);
    page.painter().drawRect(box);
    // A seeded name is bold and prefixed "[seed] "; an athlete who is out is struck through.
    QFont name = page.font(fontHeight, e.seed > 0);
    name.setStrikeOut(e.out);
    const QString shown = (e.seed > 0 ? u"[%1] "_s.arg(e.seed) : QString()) + e.name;
    // The name takes the left half of the box and the center the right 49 %, which leaves a 1 %
    // gap.
    const QRectF nameBox(inner.left(), inner.top(), inner.width() * 0.5, inner.height());
    const QRectF sideBox(inner.left() + inner.width() * 0.51, inner.top(), inner.width() * 0.49,
                         inner.height());
    page.text(nameBox, Qt::AlignLeft | Qt::AlignVCenter, shown, name, e.out ? kGrey : Qt::black);
    // For an athlete who is out, the red weigh-in label replaces the center name.
    if (e.out)
        page.text(sideBox, Qt::AlignRight | Qt::AlignVCenter, u"계체 탈락"_s,
                  page.font(fontHeight * 0.85, true), kOut);
    else
        page.text(sideBox, Qt::AlignRight | Qt::AlignVCenter, e.center, page.font(fontHeight * 0.85), kGrey);
}

// A match number on its line, in a small white box.
void paintNumber(Page& page, double x, double y, const QString& text, double height)
{
    const QFont font = page.font(height * 0.72, true);
    // The box width is the text's advance converted back to millimetres, plus 2 mm of padding.
    const double width =
        QFontMetricsF(font, page.painter().device()).horizontalAdvance(text) / page.scale() + 2;
    const QRectF box = page.rect(x - width / 2, y - height / 2, width, height);
    page.pen(Qt::black, 0.25);
    // The white fill covers the match line under the number, and the brush is reset afterwards so
    // later rectangles stay unfilled.
    page.painter().setBrush(Qt::white);
    page.painter().drawRoundedRect(box, 0.8 * page.scale(), 0.8 * page.scale());
    page.painter().setBrush(Qt::NoBrush);
    page.text(box, Qt::AlignCenter, text, font, Qt::black);
}

// The tree of positions [from, from + n): the first half on the left, the second on
// the right, their rounds running inward to the match that joins them in the middle
// (the final, or the semifinal on a page of half a bracket).
void paintTree(Page& page, const BracketSheetData& d, int from, int n, bool whole)
{
    // Keyed by round in the high 32 bits and index in the low bits. Bronze matches are left out
    // because they only appear as footer notes. A missing key reads as 0, meaning no number.
    QHash<qint64, int> numbers; // round << 32 | index -> match number
    for (const SheetMatch& m : d.matches) {
        if (!m.bronze)
            numbers.insert(qint64(m.round) << 32 | m.index, m.number);
    }
    const auto numberOf = [&](int round, int index) { return numbers.value(qint64(round) << 32 | index); };
    struct Label
    {
        double x, y;
        QString text;
    };
    // Collected first so that every number box is painted after, and on top of, the lines.
    QList<Label> labels; // painted over the lines, once all are drawn

    // A single entrant gets one centred box and a "단독 출전" note, with no tree.
    if (n == 1) {
        paintEntrant(page, page.rect((kWidth - kBoxWidth) / 2, 100, kBoxWidth, 9), d.positions.value(from),
                     4.2);
        page.text(page.rect(kMargin, 112, kWidth - 2 * kMargin, 8), Qt::AlignHCenter | Qt::AlignVCenter,
                  u"단독 출전"_s, page.font(4), kGrey);
        return;
    }
    // n positions are split into two sides. For n = 16: 8 rows per side, 3 rounds per side, and
    // the joining match in round 4.
    const int rows = n / 2; // per side
    const int levels = log2Of(rows);
    // The tree band is 156 mm tall, so 8 rows give 19.5 mm each; the font is then capped at 4.2 mm
    // and the box at 9 mm.
    const double rowHeight = (kTreeBottom - kTreeTop) / rows;
    const double fontHeight = std::min(4.2, rowHeight * 0.5);
    const double boxHeight = std::min(9.0, rowHeight * 0.8);
    const double labelHeight = std::min(4.6, std::max(2.8, rowHeight * 0.55));
    const double inner = kMargin + kBoxWidth;                            // where a left box's line starts
    // The horizontal distance between rounds runs from the box edge to 12 mm short of the centre.
    // max(1, …) keeps n = 2 (no rounds per side) from dividing by zero.
    const double step = (kWidth / 2 - 12 - inner) / std::max(1, levels); // between rounds
    const int joinRound = log2Of(n); // the round of the match joining the halves

    double outY = 0;
    for (int side = 0; side < 2; ++side) {
        // Mirrors x across the page for the right side.
        const auto X = [&](double x) { return side == 0 ? x : kWidth - x; };
        const int first = from + side * rows;
        std::vector<double> ys(static_cast<size_t>(rows));
        for (int i = 0; i < rows; ++i) {
            ys[size_t(i)] = kTreeTop + rowHeight * (i + 0.5);
            const double left = side == 0 ? kMargin : kWidth - kMargin - kBoxWidth;
            paintEntrant(page, page.rect(left, ys[size_t(i)] - boxHeight / 2, kBoxWidth, boxHeight),
                         d.positions.value(first + i), fontHeight);
        }
        // Only first-round input lines can come from a bye. nextBye stays all false, so lines in
        // later rounds are solid.
        std::vector<bool> byeLine(ys.size(), false); // an input line from a bye
        for (int i = 0; i < rows; ++i)
            byeLine[size_t(i)] = d.positions.value(first + i).bye;
        for (int round = 1; round <= levels; ++round) {
            const double x0 = inner + step * (round - 1), x1 = inner + step * round;
            std::vector<double> next(ys.size() / 2);
            std::vector<bool> nextBye(next.size(), false);
            for (size_t j = 0; j < next.size(); ++j) {
                const double y1 = ys[2 * j], y2 = ys[2 * j + 1];
                // A first-round pair that contains a bye is drawn light and gets no match number.
                const bool bye = round == 1 && (byeLine[2 * j] || byeLine[2 * j + 1]);
                for (size_t k : {2 * j, 2 * j + 1}) {
                    if (byeLine[k])
                        page.pen(kLight, 0.3, Qt::DashLine);
                    else
                        page.pen(Qt::black, 0.35);
                    page.line(X(x0), ys[k], X(x1), ys[k]);
                }
                page.pen(bye ? kLight : Qt::black, 0.35);
                page.line(X(x1), y1, X(x1), y2);
                next[j] = (y1 + y2) / 2;
                // The match's index across the whole bracket. In a 64-position bracket, page 2's
                // right side starts at position 48, and its round-1 indices begin at 48 >> 1 = 24.
                const int number = numberOf(round, (first >> round) + int(j));
                if (number > 0 && !bye)
                    labels << Label{X(x1), next[j], QString::number(number)};
            }
            ys.swap(next);
            byeLine.swap(nextBye);
        }
        page.pen(Qt::black, 0.35);
        const double end = inner + step * levels;
        // After the last round, each side's line runs to the page centre, where both sides meet at
        // the same height.
        page.line(X(end), ys.front(), X(kWidth / 2), ys.front());
        outY = ys.front();
    }
    // The joining match is in round log2(n) at index from / n. On a whole sheet that is index 0,
    // the final; on page 2 of a split bracket it is index 1, the second semifinal.
    const int number = numberOf(joinRound, from / n);
    QString label = whole ? u"결승"_s : u"준결승"_s;
    if (number > 0)
        label += u" "_s + QString::number(number);
    for (const Label& l : std::as_const(labels))
        paintNumber(page, l.x, l.y, l.text, labelHeight);
    // The centre label is never smaller than 4.6 mm.
    paintNumber(page, kWidth / 2, outY, label, std::max(labelHeight, 4.6));
}

void paintFooter(Page& page, const QStringList& notes)
{
    // Notes start 4 mm below the tree, 6 mm apart.
    double y = kTreeBottom + 4;
    for (const QString& note : notes) {
        page.text(page.rect(kMargin, y, kWidth - 2 * kMargin, 6), Qt::AlignLeft | Qt::AlignVCenter, note,
                  page.font(3.8), Qt::black);
        y += 6;
    }
}

void paintElimination(Page& page, const BracketSheetData& d, int part)
{
    // Positions are rounded up to a power of two: 40 become 64, which is split into two pages of
    // 32.
    const int size = 1 << log2Of(int(d.positions.size()));
    const bool split = size > kPositionsPerPage;
    const int n = split ? size / 2 : size;
    const int from = split ? part * n : 0;
    paintHeader(page, d,
                split ? u"%1/2쪽 · %2"_s.arg(part + 1).arg(part == 0 ? u"위 절반"_s : u"아래 절반"_s)
                      : QString());
    paintTree(page, d, from, n, !split);
    QStringList notes;
    const int rounds = log2Of(size);
    if (split) {
        int final = 0;
        for (const SheetMatch& m : d.matches) {
            if (!m.bronze && m.round == rounds && m.index == 0)
                final = m.number;
        }
        // On a split bracket the final appears on neither page's tree, so it is described in a
        // note, found as round `rounds`, index 0.
        notes << (final > 0 ? u"결승: 경기 %1 — 1쪽(위 절반)의 승자 대 2쪽(아래 절반)의 승자"_s.arg(final)
                            : u"결승: 1쪽(위 절반)의 승자 대 2쪽(아래 절반)의 승자"_s);
    }
    // Each bronze match is noted in the footer, with its number when it has one.
    for (const SheetMatch& m : d.matches) {
        if (m.bronze)
            notes << (m.number > 0 ? u"동메달 결정전: 경기 %1 — 두 준결승의 패자"_s.arg(m.number)
                                   : u"동메달 결정전: 두 준결승의 패자"_s);
    }
    paintFooter(page, notes);
}

// The order of performance: numbered, in columns of equal length.
void paintOrder(Page& page, const BracketSheetData& d)
{
    paintHeader(page, d, u"시연 순서"_s);
    const int count = int(d.positions.size());
    if (count == 0)
        return;
    // One column per 24 entrants, from 1 to 4 columns: 50 entrants give 3 columns of 17 rows.
    const int columns = std::clamp((count + 23) / 24, 1, 4);
    const int rows = (count + columns - 1) / columns;
    // Rows are at most 8 mm tall: with 17 rows, 156 / 17 ≈ 9.2 mm is cut to 8 mm.
    const double rowHeight = std::min(8.0, (kTreeBottom - kTreeTop) / rows);
    const double fontHeight = std::min(4.4, rowHeight * 0.62);
    const double columnWidth = (kWidth - 2 * kMargin) / columns;
    for (int i = 0; i < count; ++i) {
        const SheetEntrant& e = d.positions.at(i);
        // Entrants fill the columns top to bottom: i / rows is the column and i % rows the row.
        const double x = kMargin + columnWidth * (i / rows), y = kTreeTop + rowHeight * (i % rows);
        page.text(page.rect(x, y, 10, rowHeight), Qt::AlignRight | Qt::AlignVCenter, u"%1."_s.arg(i + 1),
                  page.font(fontHeight, true), Qt::black);
        paintEntrant(
            page, page.rect(x + 12, y + rowHeight * 0.1, std::min(columnWidth - 16, 120.0), rowHeight * 0.8),
            e, fontHeight);
    }
}

bool printAll(QPagedPaintDevice& device, const QList<BracketSheetData>& sheets)
{
    // Set before begin() so that the first page is landscape too.
    device.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    bool first = true;
    for (const BracketSheetData& sheet : sheets) {
        for (int part = 0; part < BracketSheet::pageCount(sheet); ++part) {
            // A new page is started between pages, never before the first.
            if (!first)
                device.newPage();
            first = false;
            // The whole device area is passed in, and paint centres the sheet within it.
            BracketSheet::paint(painter, QRectF(0, 0, device.width(), device.height()), sheet, part);
        }
    }
    return painter.end();
}

} // namespace

namespace BracketSheet {

int pageCount(const BracketSheetData& d)
{
    // Only elimination sheets split; an order-of-performance list is always one page.
    return d.format == 1 && d.positions.size() > kPositionsPerPage ? 2 : 1;
}

void paint(QPainter& p, const QRectF& page, const BracketSheetData& d, int part)
{
    // Page changes the pen, brush and font, so the caller's painter state is restored afterwards.
    p.save();
    Page sheet(p, page);
    if (d.format == 2)
        paintOrder(sheet, d);
    else
        paintElimination(sheet, d, std::clamp(part, 0, pageCount(d) - 1));
    p.restore();
}

bool writePdf(const QString& path, const QList<BracketSheetData>& sheets, const QString& title)
{
    // With nothing to write, no file is created.
    if (sheets.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(u"Quelvo"_s);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        if (!printAll(writer, sheets))
            return false;
    }
    return file.commit();
}

void print(QPagedPaintDevice& device, const QList<BracketSheetData>& sheets)
{
    // Any failure reported by printAll is ignored here.
    printAll(device, sheets);
}

} // namespace BracketSheet
