#include "ui/EditGrid.h"

#include "ui/KoreanInput.h"
#include "ui/Messages.h"
#include "ui/RowIndicator.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int MinimumColumnWidth = 24;
// Room for a row's mark ("*", "✎") after the current row's triangle.
constexpr int MarkWidth = 12;
// The frame around the open editor, inside its cell.
constexpr int EditorFrameWidth = 2;
// Set on an editor once the user changed it: an editor only passed through writes
// nothing (a spin box would otherwise turn an empty cell into 0).
constexpr const char* TypedProperty = "quelvoTyped";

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

// The table: every move of the cursor, by key or by click, goes through the grid,
// so that leaving a row posts it; a click on a read-only cell lands on an editable
// one of that row; the focused cell's editor opens whenever the table gets the focus
// and stands framed in its cell.
class EditGrid::View : public QTableView
{
public:
    View(EditGrid* grid) : QTableView(grid), m_grid(grid) { setVerticalHeader(new RowIndicator(this)); }

protected:
    void paintEvent(QPaintEvent* event) override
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

    void keyPressEvent(QKeyEvent* event) override
    {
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

    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        const QModelIndex at = indexAt(event->position().toPoint());
        if (at.isValid())
            m_grid->moveTo(at.row(), m_grid->editableColumnAt(at.column()));
        else
            m_grid->showEditor();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        // Dragging would move the cursor past the grid's back.
        if (event->buttons() != Qt::NoButton) {
            event->accept();
            return;
        }
        QTableView::mouseMoveEvent(event);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QTableView::focusInEvent(event);
        m_grid->showEditor();
    }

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
                          const QModelIndex& index) const override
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

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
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

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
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

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override
    {
        // The frame the table draws around it stays visible.
        const int w = EditorFrameWidth;
        editor->setGeometry(option.rect.adjusted(w, w, -w, -w));
    }

private:
    // What the user typed reaches the row at once, so that its mark shows the change
    // while the cursor is still in the cell.
    void typed(QWidget* editor) const
    {
        editor->setProperty(TypedProperty, true);
        emit m_grid->m_editors->commitData(editor);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && m_grid->handleKey(static_cast<QKeyEvent*>(event), true))
            return true;
        return QStyledItemDelegate::eventFilter(watched, event);
    }

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.row() == m_grid->currentRow() && !index.data(Qt::BackgroundRole).isValid())
            option->backgroundBrush = option->palette.alternateBase();
    }

private:
    EditGrid* m_grid;
};

EditGrid::EditGrid(QWidget* parent) : QWidget(parent), m_model(new EditGridModel(this))
{
    m_view = new View(this);
    m_view->setObjectName(u"tableView"_s);
    m_view->setModel(m_model);
    m_editors = new Editors(this);
    m_view->setItemDelegate(m_editors);
    m_view->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setTabKeyNavigation(true);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setWordWrap(false);
    m_view->setCornerButtonEnabled(false);
    m_view->setSortingEnabled(false);

    QHeaderView* marks = m_view->verticalHeader();
    marks->setSectionResizeMode(QHeaderView::Fixed);
    // Room for the editors' own margins and the frame around them.
    marks->setDefaultSectionSize(fontMetrics().height() + 10 + 2 * EditorFrameWidth);
    // The current row's triangle, then the mark of a new or changed row.
    marks->setFixedWidth(RowIndicator::Width + MarkWidth);
    marks->setSectionsClickable(false);

    QHeaderView* header = m_view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setMinimumSectionSize(MinimumColumnWidth);
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);

    // The navigator line: the position text alone.
    m_position = new QLabel(this);
    m_position->setObjectName(u"navigator"_s);
    m_position->setContentsMargins(4, 2, 4, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_position);
    setFocusProxy(m_view);

    m_view->viewport()->installEventFilter(this);

    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                m_view->viewport()->update(); // the tint follows the current row
                m_view->verticalHeader()->viewport()->update();
                updatePosition();
                emit currentRowChanged(current.isValid() ? current.row() : -1);
            });
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, signal, this, [this] {
            ++m_layout;
            updatePosition();
        });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        ++m_layout;
        updatePosition();
    });
    updatePosition();
}

EditGrid::~EditGrid()
{
    // The children go after this part of the object: their last signals and focus
    // changes must not reach it.
    m_holdingFocus = true;
    m_view->viewport()->removeEventFilter(this);
    m_view->selectionModel()->disconnect(this);
    m_model->disconnect(this);
}

void EditGrid::setColumns(const QList<EditColumn>& columns)
{
    keepFocus();
    m_model->setColumns(columns);
    for (int c = 0; c < columns.size(); ++c)
        m_view->setColumnHidden(c, !columns.at(c).display.isShown());
    fitColumns();
    placeCursor(rowCount() > 0 ? 0 : -1, m_model->firstEditableColumn());
}

void EditGrid::setRows(const RowSet& rows)
{
    keepFocus();
    m_model->setRows(rows);
    placeCursor(rowCount() > 0 ? 0 : -1, m_model->firstEditableColumn());
}

void EditGrid::setDeleteHandler(DeleteHandler handler, DeleteQuestion question)
{
    m_deleteHandler = std::move(handler);
    m_deleteQuestion = std::move(question);
}

int EditGrid::savedRowCount() const
{
    int saved = 0;
    for (int r = 0; r < rowCount(); ++r)
        saved += m_model->isNew(r) ? 0 : 1;
    return saved;
}

int EditGrid::currentRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

QString EditGrid::currentField() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? m_model->column(current.column()).field() : QString();
}

bool EditGrid::hasPendingRow() const
{
    // Typed into the open editor counts too: it reaches the row when the editor closes.
    const QWidget* editor = currentEditor();
    return !m_posting &&
           (m_model->isChanged(currentRow()) || (editor && editor->property(TypedProperty).toBool()));
}

bool EditGrid::setCurrentCell(int row, const QString& field)
{
    const int column = m_model->columnOf(field);
    if (row < 0 || row >= rowCount() || column < 0)
        return false;
    return moveTo(row, editableColumnAt(column));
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

QWidget* EditGrid::currentEditor() const
{
    return m_view->indexWidget(m_view->currentIndex());
}

QString EditGrid::positionText() const
{
    return u"%1 / %2"_s.arg(currentRow() + 1).arg(rowCount());
}

QTableView* EditGrid::view() const
{
    return m_view;
}

bool EditGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return QWidget::eventFilter(watched, event);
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

bool EditGrid::moveTo(int row, int column)
{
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
    if (row < 0 || row >= rowCount()) {
        selection->clearCurrentIndex();
        updatePosition();
        return;
    }
    if (column < 0 || column >= m_model->columnCount())
        column = qMax(0, m_model->firstEditableColumn());
    const QModelIndex target = m_model->index(row, column);
    selection->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
    m_view->scrollTo(target);
    showEditor();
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

bool EditGrid::handleKey(QKeyEvent* event, bool inEditor)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const QModelIndex current = m_view->currentIndex();
    const int row = currentRow();
    const int column = current.isValid() ? current.column() : m_model->firstEditableColumn();
    // Spin boxes and drop-downs keep the arrows for their values.
    const EditColumn::Editor editor =
        current.isValid() ? m_model->column(column).editor : EditColumn::Editor::None;
    const bool rowKeys =
        !inEditor || (editor != EditColumn::Editor::Spin && editor != EditColumn::Editor::Choice);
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
        commitEditor();
        if (m_model->isNew(row) || m_model->isChanged(row))
            revertRow();
        return true;
    case Qt::Key_Delete:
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
    if (column >= 0 && column < m_model->columnCount() && m_model->column(column).isEditable())
        return column;
    const int next = m_model->nextEditableColumn(column);
    if (next >= 0)
        return next;
    const int previous = m_model->previousEditableColumn(column);
    return previous >= 0 ? previous : column;
}

bool EditGrid::isUntouchedNew(int row) const
{
    return m_model->isNew(row) && !m_model->isChanged(row);
}

void EditGrid::updatePosition()
{
    m_position->setText(positionText());
}

void EditGrid::fitColumns()
{
    // The shown columns share the width by their width shares; the last takes the rest.
    QList<int> shown;
    int shares = 0;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (!m_view->isColumnHidden(c)) {
            shown.append(c);
            shares += m_model->column(c).display.width;
        }
    }
    const int available = m_view->viewport()->width();
    int left = available;
    for (int i = 0; i < shown.size() && available > 0; ++i) {
        const int width =
            i + 1 == shown.size() ? left : available * m_model->column(shown.at(i)).display.width / shares;
        m_view->horizontalHeader()->resizeSection(shown.at(i), qMax(width, MinimumColumnWidth));
        left -= width;
    }
}
