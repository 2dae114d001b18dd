// The editable grid's own table and cell editors (EditGrid::View, EditGrid::Editors),
// shared by the grid's source files, and the frame the open editor stands in.

#pragma once

#include "ui/EditGrid.h"
#include "ui/RowIndicator.h"

#include <QStyledItemDelegate>
#include <QTableView>

// The frame around the open editor, inside its cell.
constexpr int EditorFrameWidth = 2;

// The table: every move of the cursor, by key or by click, goes through the grid,
// so that leaving a row posts it; a click on a read-only cell lands on an editable
// one of that row; the focused cell's editor opens whenever the table gets the focus
// and stands framed in its cell.
class EditGrid::View : public QTableView
{
public:
    View(EditGrid* grid) : QTableView(grid), m_grid(grid) { setVerticalHeader(new RowIndicator(this)); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    EditGrid* m_grid;
};

// The editors of the cells, the grid's keys inside them, and a light tint under
// the current row.
class EditGrid::Editors : public QStyledItemDelegate
{
public:
    Editors(EditGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override;

private:
    void typed(QWidget* editor) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    EditGrid* m_grid;
};
