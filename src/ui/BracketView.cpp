/*
 * Shows one bracket sheet by painting it with BracketSheet::paint, scaled to fit the widget, with
 * a split bracket's two pages stacked vertically. setSheet and clear replace the data, set the
 * shown flag and schedule a repaint.
 */
#include "ui/BracketView.h"

#include <QPainter>

BracketView::BracketView(QWidget* parent) : QWidget(parent)
{
    // The white window background also covers any area the scaled pages leave empty.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setMinimumSize(320, 220);
}

void BracketView::setSheet(const BracketSheetData& sheet)
{
    m_sheet = sheet;
    m_shown = true;
    update();
}

void BracketView::clear()
{
    m_sheet = {};
    m_shown = false;
    update();
}

void BracketView::paintEvent(QPaintEvent*)
{
    // Nothing is drawn until setSheet has been called, or after clear.
    if (!m_shown)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int parts = BracketSheet::pageCount(m_sheet);
    // An A4 landscape page per part, scaled to the widget's width or its share of
    // the height, whichever is smaller.
    const QSizeF page(1123, 794);
    // For a 560 × 400 widget showing one part: min(560 / 1123, 400 / 794) ≈ min(0.499, 0.504), so
    // the scale is 0.499.
    const double scale = std::min(double(width()) / page.width(), double(height()) / parts / page.height());
    for (int part = 0; part < parts; ++part) {
        painter.save();
        // Each part is shifted down by one scaled page height, so the second half sits directly
        // below the first.
        painter.translate(0, part * page.height() * scale);
        painter.scale(scale, scale);
        BracketSheet::paint(painter, QRectF(QPointF(0, 0), page), m_sheet, part);
        painter.restore();
    }
}
