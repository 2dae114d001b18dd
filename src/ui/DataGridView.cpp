// The read-only grid's table and the painting of its cells (see DataGridView.h).

#include "ui/DataGridView.h"

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolButton>
#include <QToolTip>

namespace {

// Thickness in pixels of each side of the focused row's frame.
constexpr int FocusFrameWidth = 2;

// The colour under with amount (0 to 1) of over laid on it.
QColor blend(const QColor& under, const QColor& over, double amount)
{
    // Mixes each channel linearly: amount 0 gives under and 1 gives over, so red 0.0 and 1.0 at
    // 0.3 give 0.3. Alpha is not mixed and the result is opaque.
    return QColor::fromRgbF(float(under.redF() + (over.redF() - under.redF()) * amount),
                            float(under.greenF() + (over.greenF() - under.greenF()) * amount),
                            float(under.blueF() + (over.blueF() - under.blueF()) * amount));
}

// Under the uncoloured cells of a selected row: a light tint of the selection colour.
QColor selectionTint(const QPalette& palette)
{
    return blend(palette.color(QPalette::Base), palette.color(QPalette::Highlight), 0.3);
}

} // namespace

void CellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const bool selected = option->state & QStyle::State_Selected;
    // Dropping the selected and focus states keeps the style from painting its selection fill and
    // focus rectangle over the cell's own colours.
    option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    // Only cells with no background of their own get the tint.
    if (selected && !index.data(Qt::BackgroundRole).isValid())
        option->backgroundBrush = selectionTint(option->palette);
}

GridView::GridView(QWidget* parent, QToolButton* chooser) : QTableView(parent), m_chooser(chooser)
{
    m_chooser->setParent(this);
}

// The cells, then the frame around the focused row, over whatever colours its
// cells have.
void GridView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    const QHeaderView* header = horizontalHeader();
    // The rectangle spans the header's full length, shifted by the horizontal scroll, so the frame
    // encloses the whole row even where it is scrolled out of view.
    const QRect row(-header->offset(), rowViewportPosition(current.row()), header->length(),
                    rowHeight(current.row()));
    QPainter painter(viewport());
    const QColor colour = palette().color(QPalette::Highlight);
    const int w = FocusFrameWidth;
    painter.fillRect(QRect(row.left(), row.top(), row.width(), w), colour);
    // The bottom and right strips start at width - 1 back from the edge because QRect's bottom()
    // and right() are inclusive.
    painter.fillRect(QRect(row.left(), row.bottom() - w + 1, row.width(), w), colour);
    painter.fillRect(QRect(row.left(), row.top(), w, row.height()), colour);
    painter.fillRect(QRect(row.right() - w + 1, row.top(), w, row.height()), colour);
}

void GridView::updateGeometries()
{
    QTableView::updateGeometries();
    const QHeaderView* v = verticalHeader();
    const QHeaderView* h = horizontalHeader();
    // Shown only while both headers are visible, since its geometry is taken from both.
    m_chooser->setVisible(!v->isHidden() && !h->isHidden());
    m_chooser->setGeometry(v->x(), h->y(), v->width(), h->height());
    m_chooser->raise();
}

bool GridView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    QString tip = index.data(Qt::ToolTipRole).toString();
    // A hint stays only for icon cells or for text that is cut off.
    if (!tip.isEmpty() && !index.data(Qt::DecorationRole).isValid() && !isCutOff(index))
        tip.clear();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
    // The event is always taken, so the base class never shows its own hint.
    return true;
}

bool GridView::isCutOff(const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    // A cell counts as cut off when the delegate's preferred width exceeds the cell's visible
    // rectangle.
    return itemDelegateForIndex(index)->sizeHint(option, index).width() > option.rect.width();
}
