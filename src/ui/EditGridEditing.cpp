// The editable grid's editing: the cells' editors, what is typed into them, and
// rows posted, reverted, appended and deleted as the cursor leaves them.

#include "ui/EditGrid.h"

#include "ui/EditGridParts.h"
#include "ui/KoreanInput.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {

// Set on an editor once the user changed it: an editor only passed through writes
// nothing (a spin box would otherwise turn an empty cell into 0).
constexpr const char* TypedProperty = "quelvoTyped";

} // namespace

QWidget* EditGrid::Editors::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const
{
    const EditColumn& col = m_grid->m_model->column(index.column());
    QWidget* editor = nullptr;
    switch (col.editor) {
    case EditColumn::Editor::None:
        return nullptr;
    case EditColumn::Editor::Text:
    case EditColumn::Editor::Digits: {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        line->setAlignment(col.display.alignment);
        // A text cell is cut by characters as it is stored (the box would cut an
        // emoji in half); digits are one character each.
        if (col.editor == EditColumn::Editor::Digits) {
            if (col.maxLength > 0)
                line->setMaxLength(col.maxLength);
            acceptDigitsOnly(line);
        }
        if (col.koreanInput)
            preferKoreanInput(line);
        connect(line, &QLineEdit::textEdited, line, [this, line] { typed(line); });
        editor = line;
        break;
    }
    case EditColumn::Editor::Spin: {
        auto* spin = new QSpinBox(parent);
        spin->setFrame(false);
        spin->setAlignment(col.display.alignment);
        spin->setRange(col.minimum, col.maximum);
        connect(spin, &QSpinBox::valueChanged, spin, [this, spin] { typed(spin); });
        editor = spin;
        break;
    }
    case EditColumn::Editor::Choice: {
        auto* combo = new QComboBox(parent);
        combo->setFrame(false);
        combo->addItems(col.items);
        connect(combo, &QComboBox::currentIndexChanged, combo, [this, combo] { typed(combo); });
        editor = combo;
        break;
    }
    }
    editor->setObjectName(u"editor_"_s + col.field());
    editor->setAccessibleName(col.display.header);
    editor->setAutoFillBackground(true);
    return editor;
}

void EditGrid::Editors::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Only a value the editor does not show yet is put in (and counts as untyped):
    // the model reports every change of its row, the editor's own included.
    const QVariant value = index.data(Qt::EditRole);
    const QSignalBlocker quiet(editor);
    bool put = false;
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const QString text = RowSet::toText(value);
        put = line->text() != text;
        if (put)
            line->setText(text);
    } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
        put = spin->value() != int(RowSet::toInteger(value));
        if (put)
            spin->setValue(int(RowSet::toInteger(value)));
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const int item = m_grid->m_model->column(index.column()).itemOf(value);
        put = combo->currentIndex() != item;
        if (put)
            combo->setCurrentIndex(item);
    }
    if (put)
        editor->setProperty(TypedProperty, false);
}

void EditGrid::Editors::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const
{
    if (!editor->property(TypedProperty).toBool())
        return;
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, line->text());
    } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
        spin->interpretText();
        model->setData(index, spin->value());
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        model->setData(index, m_grid->m_model->column(index.column()).valueOfItem(combo->currentIndex()));
    }
}

// What the user typed reaches the row at once, so that its mark shows the change
// while the cursor is still in the cell.
void EditGrid::Editors::typed(QWidget* editor) const
{
    editor->setProperty(TypedProperty, true);
    emit m_grid->m_editors->commitData(editor);
}

void EditGrid::View::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    m_grid->showEditor();
}

bool EditGrid::hasPendingRow() const
{
    // Typed into the open editor counts too: it reaches the row when the editor closes.
    const QWidget* editor = currentEditor();
    return !m_posting &&
           (m_model->isChanged(currentRow()) || (editor && editor->property(TypedProperty).toBool()));
}

bool EditGrid::appendRow()
{
    const int from = currentRow();
    if (from >= 0 && !isUntouchedNew(from) && leaveRow() == Leave::Stayed)
        return false;
    const int last = rowCount() - 1;
    if (isUntouchedNew(last)) {
        placeCursor(last, m_model->firstEditableColumn());
        return true;
    }
    const int row = m_model->appendRow();
    emit rowAppended(row);
    placeCursor(row, m_model->firstEditableColumn());
    return true;
}

bool EditGrid::postRow()
{
    return leaveRow() != Leave::Stayed;
}

void EditGrid::revertRow()
{
    const int row = currentRow();
    if (row < 0)
        return;
    if (m_model->isNew(row)) {
        removeRow(row);
        return;
    }
    m_model->revertRow(row); // the open editor shows the values read
}

bool EditGrid::deleteRow(bool ask)
{
    const int row = currentRow();
    if (row < 0)
        return false;
    if (m_model->isNew(row)) {
        removeRow(row);
        return true;
    }
    if (!m_deleteHandler || (ask && !Messages::confirm(this, m_deleteQuestion(row))))
        return false;
    const quint64 key = m_model->rowKey(row);
    if (!m_deleteHandler(row))
        return false;
    removeRow(m_model->rowOfKey(key));
    emit rowDeleted();
    return true;
}

void EditGrid::removeRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    const QModelIndex current = m_view->currentIndex();
    const int column = current.isValid() ? current.column() : m_model->firstEditableColumn();
    keepFocus();
    m_model->removeRow(row);
    placeCursor(qMin(row, rowCount() - 1), column);
}

EditGrid::Leave EditGrid::leaveRow()
{
    const int row = currentRow();
    if (row < 0 || m_posting)
        return Leave::Kept;
    commitEditor();
    if (isUntouchedNew(row)) {
        removeRow(row);
        return Leave::Dropped;
    }
    if (!m_model->isChanged(row))
        return Leave::Kept;
    const quint64 key = m_model->rowKey(row);
    const quint64 layout = m_layout;
    bool written = true;
    if (m_postHandler) {
        m_posting = true;
        struct Done
        {
            bool& posting;
            ~Done() { posting = false; }
        } done{m_posting};
        written = m_postHandler(row);
    }
    const int still = m_model->rowOfKey(key);
    if (!written) {
        // The row stays as typed, with the cursor back in it.
        if (still >= 0 && still != currentRow())
            placeCursor(still, m_view->currentIndex().column());
        showEditor();
        return Leave::Stayed;
    }
    if (still >= 0)
        m_model->markSaved(still);
    return layout == m_layout ? Leave::Kept : Leave::Replaced;
}

void EditGrid::showEditor()
{
    const QModelIndex current = m_view->currentIndex();
    if (m_holdingFocus || !focusWithin())
        return;
    if (!current.isValid() && rowCount() > 0) { // rows appended to an empty list take the cursor on entering
        placeCursor(0, m_model->firstEditableColumn());
        return;
    }
    if (!current.isValid() || !(current.flags() & Qt::ItemIsEditable))
        return;
    if (QWidget* editor = currentEditor()) {
        editor->setFocus();
        return;
    }
    m_view->edit(current);
    // What is typed replaces what the cell shows, in a spin box too (showing itself,
    // it drops the selection the table gave it).
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(currentEditor()))
        spin->selectAll();
}

void EditGrid::commitEditor()
{
    if (QWidget* editor = currentEditor())
        emit m_editors->commitData(editor);
}

bool EditGrid::focusWithin() const
{
    const QWidget* focus = window()->focusWidget();
    return focus && (focus == m_view || m_view->isAncestorOf(focus));
}

void EditGrid::keepFocus()
{
    // An editor that goes away with the focus would hand it to the next control; the
    // table takes it without opening another editor on the way.
    if (!focusWithin())
        return;
    m_holdingFocus = true;
    m_view->setFocus();
    m_holdingFocus = false;
}

bool EditGrid::isUntouchedNew(int row) const
{
    return m_model->isNew(row) && !m_model->isChanged(row);
}
