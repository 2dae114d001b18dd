// The read-only grid's table and the painting of its cells: the frame around the
// focused row, the tint under a selected row's uncoloured cells, the column chooser
// button over the table's corner and a cell's hint only where its text is cut off.

#pragma once

#include <QStyledItemDelegate>
#include <QTableView>

class QToolButton;

// Draws every cell in its own colours, selected or not: the style's selection fill
// would paint over a coloured cell's background and text. A selected row shows by
// the tint under its uncoloured cells, the focused row by the frame the view draws
// around it.
class CellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The table: keeps the column chooser button over its top-left corner and shows a
// cell's hint only where the cell's text is cut off (always for icon cells).
class GridView : public QTableView
{
public:
    GridView(QWidget* parent, QToolButton* chooser);

protected:
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    bool viewportEvent(QEvent* event) override;

private:
    bool isCutOff(const QModelIndex& index) const;

    QToolButton* m_chooser;
};
