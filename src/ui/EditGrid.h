#pragma once

#include "ui/EditGridModel.h"

#include <QList>
#include <QWidget>
#include <functional>

class QKeyEvent;
class QLabel;
class QTableView;

// A list of records edited in place, typed row after row with Enter and Tab alone.
//
// The focused cell always shows its editor while the grid has the keyboard focus:
// a line of text, digits only, a spin box or a drop-down, as its column says;
// read-only columns are drawn but never focused. Tab and Enter move to the next
// editable cell and from a row's last one on to the next row; Shift+Tab goes back;
// Up and Down move between rows (in a spin box or drop-down they change its value);
// Escape puts the row back as it was (a new row goes away). Past the last row,
// Down, Enter and Tab append a new row when appending is allowed; otherwise Tab
// leaves the grid. A new row takes the cursor in its first editable cell.
//
// When the cursor leaves a row after the user changed it, the grid posts the row:
// the post handler writes it where it belongs. A failed post keeps the row as typed
// with the cursor in it. A new row nobody typed into is dropped when the cursor
// leaves it. Rows are never inserted between others.
//
// A navigator line under the list shows "[RecordIndex] / [RecordCount]". Rows are
// addressed by their index in the list.
class EditGrid : public QWidget
{
    Q_OBJECT

public:
    // Writes the row (an insert for a new row, an update otherwise). True when it is
    // written; false keeps it as typed (the handler tells the user why). The handler
    // may read the rows again (setRows) and move the cursor itself: the grid then
    // leaves the cursor where the handler put it.
    using PostHandler = std::function<bool(int row)>;
    // Deletes a saved row where it is stored; false keeps it.
    using DeleteHandler = std::function<bool(int row)>;

    explicit EditGrid(QWidget* parent = nullptr);
    ~EditGrid() override;

    void setColumns(const QList<EditColumn>& columns);
    // Replaces every row (dropping whatever was typed and not posted) and puts the
    // cursor on the first row.
    void setRows(const RowSet& rows);
    // Whether the user may append rows at the end (Down on the last row, Enter or
    // Tab past the last cell). appendRow() appends either way.
    void setAppendAllowed(bool allowed) { m_appendAllowed = allowed; }
    bool appendAllowed() const { return m_appendAllowed; }
    void setPostHandler(PostHandler handler) { m_postHandler = std::move(handler); }
    // The question asked before a saved row is deleted, naming the row.
    using DeleteQuestion = std::function<QString(int row)>;
    // With a handler, Ctrl+Delete deletes the current row after the question is
    // answered Yes.
    void setDeleteHandler(DeleteHandler handler, DeleteQuestion question);
    void setDeleteHandler(DeleteHandler handler, const QString& question)
    {
        setDeleteHandler(std::move(handler), [question](int) { return question; });
    }

    // Every row as it stands now, typed values and new rows included.
    const RowSet& rows() const { return m_model->rows(); }
    int rowCount() const { return m_model->rowCount(); }
    // Rows that are not new (read, or saved since).
    int savedRowCount() const;
    // The current row, -1 when there is none.
    int currentRow() const;
    // The field of the current cell; empty when there is none.
    QString currentField() const;
    QVariant value(int row, const QString& field) const { return m_model->value(row, field); }
    QString text(int row, const QString& field) const { return RowSet::toText(value(row, field)); }
    qint64 integer(int row, const QString& field) const { return RowSet::toInteger(value(row, field)); }
    // Sets a value as the row's own (a default), not as typed.
    void setValue(int row, const QString& field, const QVariant& value)
    {
        m_model->setValue(row, field, value);
    }
    QString displayText(int row, const QString& field) const { return m_model->displayText(row, field); }
    bool isNewRow(int row) const { return m_model->isNew(row); }
    bool isRowChanged(int row) const { return m_model->isChanged(row); }
    // The current row was typed into and is not posted yet.
    bool hasPendingRow() const;

    // Moves the cursor as the user would: leaving the current row posts it (or
    // drops it). False when the cursor could not leave.
    bool setCurrentCell(int row, const QString& field);
    // Leaves the current row (posting or dropping it), appends a new row at the end,
    // announces it with rowAppended() and puts the cursor in its first editable cell.
    // An untouched new row already at the end takes the cursor instead. False when
    // the current row could not be posted.
    bool appendRow();
    // Posts the current row when it was typed into; drops it when it is new and
    // untouched. False when the post failed (the row stays as typed).
    bool postRow();
    // Puts the current row back as it was read; a new row goes away.
    void revertRow();
    // Deletes the current row: a new row simply goes away; a saved one goes through
    // the delete handler (after the question when ask is set) and leaves the list
    // with rowDeleted(). False when nothing was deleted.
    bool deleteRow(bool ask);
    // Takes a row out of the list without writing anything anywhere.
    void removeRow(int row);

    // The open editor of the current cell, or null.
    QWidget* currentEditor() const;
    // "[RecordIndex] / [RecordCount]": "3 / 12", "0 / 0" when empty.
    QString positionText() const;
    QTableView* view() const;
    EditGridModel* model() const { return m_model; }

signals:
    // A new row was appended: the owner fills its defaults with setValue().
    void rowAppended(int row);
    // A saved row was deleted and taken out of the list.
    void rowDeleted();
    void currentRowChanged(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class View;
    class Editors;

    // How leaving the current row went.
    enum class Leave
    {
        Kept,     // nothing to post, or posted with the rows as they were
        Dropped,  // an untouched new row went away
        Replaced, // posted; the post handler replaced the rows or moved the cursor
        Stayed,   // the post failed: the row stays as typed
    };

    Leave leaveRow();
    bool moveTo(int row, int column);
    void placeCursor(int row, int column);
    void showEditor();
    void commitEditor();
    bool focusWithin() const;
    void keepFocus();
    bool handleKey(QKeyEvent* event, bool inEditor);
    void forward(bool tab);
    void backward();
    void leaveGrid(bool forward);
    int editableColumnAt(int column) const;
    bool isUntouchedNew(int row) const;
    void updatePosition();
    void fitColumns();

    EditGridModel* m_model;
    View* m_view;
    Editors* m_editors;
    QLabel* m_position;
    PostHandler m_postHandler;
    DeleteHandler m_deleteHandler;
    DeleteQuestion m_deleteQuestion;
    bool m_appendAllowed = false;
    bool m_posting = false;
    bool m_holdingFocus = false;
    quint64 m_layout = 0; // counts replacements, appends and removals of rows
};
