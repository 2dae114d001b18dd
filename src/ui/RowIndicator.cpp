/*
 * Paints a table's vertical header as usual and then draws a small filled triangle, pointing
 * right, on the section of the view's current row.
 */
#include "ui/RowIndicator.h"

#include <QPainter>
#include <QPainterPath>
#include <QTableView>

RowIndicator::RowIndicator(QTableView* view) : QHeaderView(Qt::Vertical, view), m_view(view)
{
    setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void RowIndicator::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    if (m_view->currentIndex().row() != logicalIndex)
        return;
    // Arrow height is at most 8 px and shrinks for short rows: a 10 px row gives 6. Its centre is
    // at half of min(width, Width), so on a wide header it stays at x = left + 8.
    const int h = qMin(rect.height() - 4, 8);
    const QPointF c(rect.left() + qMin(rect.width(), Width) / 2.0, QRectF(rect).center().y());
    QPainterPath arrow;
    arrow.moveTo(c.x() - h / 4.0, c.y() - h / 2.0);
    arrow.lineTo(c.x() + h / 4.0 + 1, c.y());
    arrow.lineTo(c.x() - h / 4.0, c.y() + h / 2.0);
    arrow.closeSubpath();
    painter->save();
    painter->setClipRect(rect); // the style may leave an empty clip behind
    painter->setRenderHint(QPainter::Antialiasing);
    // The ButtonText colour makes the arrow follow the palette like the header's text.
    painter->fillPath(arrow, palette().color(QPalette::ButtonText));
    painter->restore();
}
