// How the editable grid looks: the frame around the open editor, the editor inside
// it, and the tint under the current row.

#include "ui/EditGridParts.h"

#include <QPainter>

void EditGrid::View::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !indexWidget(current))
        return;
    const QRect cell = visualRect(current);
    const int w = EditorFrameWidth;
    QPainter painter(viewport());
    const QColor colour = palette().color(QPalette::Highlight);
    painter.fillRect(QRect(cell.left(), cell.top(), cell.width(), w), colour);
    painter.fillRect(QRect(cell.left(), cell.bottom() - w + 1, cell.width(), w), colour);
    painter.fillRect(QRect(cell.left(), cell.top(), w, cell.height()), colour);
    painter.fillRect(QRect(cell.right() - w + 1, cell.top(), w, cell.height()), colour);
}

void EditGrid::Editors::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const
{
    // The frame the table draws around it stays visible.
    const int w = EditorFrameWidth;
    editor->setGeometry(option.rect.adjusted(w, w, -w, -w));
}

void EditGrid::Editors::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.row() == m_grid->currentRow() && !index.data(Qt::BackgroundRole).isValid())
        option->backgroundBrush = option->palette.alternateBase();
}
