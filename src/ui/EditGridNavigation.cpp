// How the cursor moves in the editable grid: its keys (in the table and in the
// editors), its clicks, and the moves from cell to cell and row to row.

#include "ui/EditGrid.h"

#include "ui/EditGridParts.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace

void EditGrid::View::keyPressEvent(QKeyEvent* event)
{
    // The grid's own key handling comes first; a navigation key it refuses is ignored rather than
    // handed to QTableView, so the table never moves its current cell by itself and every row
    // change passes through moveTo.
    if (m_grid->handleKey(event, false)) {
        event->accept();
        return;
    }
    if (isNavigationKey(event->key())) {
        event->ignore();
        return;
    }
    QTableView::keyPressEvent(event); // a typed character opens the editor with it
}

void EditGrid::View::mousePressEvent(QMouseEvent* event)
{
    // The base press handler is never called, so a click cannot move the current index behind the
    // grid's back. A click on a cell lands on that row's nearest editable column; a click beside
    // the cells reopens the current editor.
    event->accept();
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid())
        m_grid->moveTo(at.row(), m_grid->editableColumnAt(at.column()));
    else
        m_grid->showEditor();
}

void EditGrid::View::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging would move the cursor past the grid's back.
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

bool EditGrid::Editors::eventFilter(QObject* watched, QEvent* event)
{
    // Keys inside an open editor reach handleKey first, marked as coming from an editor; those it
    // does not take get the delegate's usual filtering.
    if (event->type() == QEvent::KeyPress && m_grid->handleKey(static_cast<QKeyEvent*>(event), true))
        return true;
    return QStyledItemDelegate::eventFilter(watched, event);
}

bool EditGrid::setCurrentCell(int row, const QString& field)
{
    // Returns false for a row out of range or a field no column shows; a read-only column is
    // replaced by the nearest editable one.
    const int column = m_model->columnOf(field);
    if (row < 0 || row >= rowCount() || column < 0)
        return false;
    return moveTo(row, editableColumnAt(column));
}

bool EditGrid::moveTo(int row, int column)
{
    // Leaving a row runs leaveRow first. When that row was dropped, a target below it has moved up
    // one: from row 3 to row 5, with row 3 gone, the old row 5 is now row 4.
    const int from = currentRow();
    if (from >= 0 && row != from) {
        switch (leaveRow()) {
        case Leave::Stayed:
            return false;
        case Leave::Replaced:
            return true; // the post handler has put the cursor where it wants it
        case Leave::Dropped:
            if (row > from)
                --row;
            break;
        case Leave::Kept:
            break;
        }
    }
    placeCursor(qBound(0, row, rowCount() - 1), column);
    return true;
}

void EditGrid::placeCursor(int row, int column)
{
    ++m_layout;
    QItemSelectionModel* selection = m_view->selectionModel();
    // A row outside the table clears the current cell and opens no editor.
    if (row < 0 || row >= rowCount()) {
        selection->clearCurrentIndex();
        updatePosition();
        return;
    }
    // A column out of range falls back to the first editable column, or to column 0 when none is
    // editable.
    if (column < 0 || column >= m_model->columnCount())
        column = qMax(0, m_model->firstEditableColumn());
    const QModelIndex target = m_model->index(row, column);
    // NoUpdate moves only the current index and leaves the selection as it is.
    selection->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
    m_view->scrollTo(target);
    showEditor();
}

bool EditGrid::handleKey(QKeyEvent* event, bool inEditor)
{
    // The keypad flag is dropped so that keypad Enter and arrows compare as plain keys.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const QModelIndex current = m_view->currentIndex();
    const int row = currentRow();
    const int column = current.isValid() ? current.column() : m_model->firstEditableColumn();
    // Spin boxes and drop-downs keep the arrows for their values.
    const EditColumn::Editor editor =
        current.isValid() ? m_model->column(column).editor : EditColumn::Editor::None;
    const bool rowKeys =
        !inEditor || (editor != EditColumn::Editor::Spin && editor != EditColumn::Editor::Choice);
    // A page is the number of rows at default height that fit the viewport, at least one: a
    // 300-pixel viewport with 30-pixel rows gives 10.
    const int page =
        qMax(1, m_view->viewport()->height() / qMax(1, m_view->verticalHeader()->defaultSectionSize()));
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        if (event->key() == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier))
            backward();
        else
            forward(true);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers != Qt::NoModifier)
            return false;
        forward(false);
        return true;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        if (modifiers != Qt::NoModifier || !rowKeys)
            return false;
        // On the last row, Down and PageDown append a row when appending is allowed; otherwise the
        // key is still consumed and nothing moves.
        if (row + 1 < rowCount())
            moveTo(qMin(row + (event->key() == Qt::Key_Down ? 1 : page), rowCount() - 1), column);
        else if (m_appendAllowed)
            appendRow();
        return true;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        if (modifiers != Qt::NoModifier || !rowKeys)
            return false;
        if (row > 0)
            moveTo(qMax(row - (event->key() == Qt::Key_Up ? 1 : page), 0), column);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Inside an editor Left and Right stay with it. In the table they jump between editable
        // columns, and at either end the key is consumed without a move.
        if (inEditor || modifiers != Qt::NoModifier || row < 0)
            return false;
        const int to = event->key() == Qt::Key_Left ? m_model->previousEditableColumn(column)
                                                    : m_model->nextEditableColumn(column);
        if (to >= 0)
            placeCursor(row, to);
        return true;
    }
    case Qt::Key_Escape:
        if (modifiers != Qt::NoModifier || row < 0)
            return false;
        // The open editor is committed first, so that what was typed counts in isChanged before
        // the row is reverted.
        commitEditor();
        if (m_model->isNew(row) || m_model->isChanged(row))
            revertRow();
        return true;
    case Qt::Key_Delete:
        // Only Ctrl+Delete deletes, and only when a delete handler is set.
        if (modifiers != Qt::ControlModifier || !m_deleteHandler)
            return false;
        deleteRow(true);
        return true;
    default:
        return false;
    }
}

void EditGrid::forward(bool tab)
{
    const int row = currentRow();
    const int next = row < 0 ? -1 : m_model->nextEditableColumn(m_view->currentIndex().column());
    // Order: the next editable column of this row, then the first editable column of the next row,
    // then a new row, then, for Tab only, out of the grid. Enter at the very end stays put.
    if (next >= 0)
        placeCursor(row, next);
    else if (row + 1 < rowCount())
        moveTo(row + 1, m_model->firstEditableColumn());
    else if (m_appendAllowed)
        appendRow();
    else if (tab)
        leaveGrid(true);
}

void EditGrid::backward()
{
    const int row = currentRow();
    const int previous = row < 0 ? -1 : m_model->previousEditableColumn(m_view->currentIndex().column());
    // At the first editable column of the first row, Backtab always leaves the grid backwards.
    if (previous >= 0)
        placeCursor(row, previous);
    else if (row > 0)
        moveTo(row - 1, m_model->lastEditableColumn());
    else
        leaveGrid(false);
}

void EditGrid::leaveGrid(bool forward)
{
    // From the table itself: its editor sits right after it in the focus chain.
    keepFocus();
    focusNextPrevChild(forward);
}

int EditGrid::editableColumnAt(int column) const
{
    // A read-only column gives the next editable column to its right, else the nearest one to its
    // left. With columns 1 and 4 editable, 2 gives 4 and 5 gives 1. With no editable column, the
    // column comes back unchanged.
    if (column >= 0 && column < m_model->columnCount() && m_model->column(column).isEditable())
        return column;
    const int next = m_model->nextEditableColumn(column);
    if (next >= 0)
        return next;
    const int previous = m_model->previousEditableColumn(column);
    return previous >= 0 ? previous : column;
}
