/*
 * Builds the grid widget: a table view over an EditGridModel, with the Editors delegate for its
 * cells, a fixed-width row header for the row marks and a label under the table for the position
 * text. The constructor connects the view's current-row changes and the model's row insertions,
 * removals and resets to updatePosition. The last three also bump m_layout, which leaveRow
 * compares to tell whether a post replaced rows. Column widths are recomputed by fitColumns each
 * time the view's viewport is resized, through the event filter installed on it. setColumns and
 * setRows call keepFocus before changing the model, then put the cursor on the first row's first
 * editable column.
 */
#include "ui/EditGrid.h"

#include "ui/EditGridParts.h"
#include "ui/RowIndicator.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Floor for each shown column in fitColumns, also set as the header's minimum section size.
constexpr int MinimumColumnWidth = 24;
// Room for a row's mark ("*", "✎") after the current row's triangle.
constexpr int MarkWidth = 12;

} // namespace

EditGrid::EditGrid(QWidget* parent) : QWidget(parent), m_model(new EditGridModel(this))
{
    // setModel creates the view's selection model, so the currentRowChanged connection below must
    // come after it.
    m_view = new View(this);
    m_view->setObjectName(u"tableView"_s);
    m_view->setModel(m_model);
    m_editors = new Editors(this);
    m_view->setItemDelegate(m_editors);
    // Only a key press opens an editor through the view itself; showEditor opens the current
    // cell's editor when focus comes in.
    m_view->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    // The current row is shown by a tint and the row header's triangle, not by a selection.
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setTabKeyNavigation(true);
    // fitColumns sizes the shown columns to the viewport's width, so no horizontal scrolling is
    // needed.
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
    // Fixed mode keeps the user from dragging widths; only fitColumns sets them, through
    // resizeSection.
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
    // Focus given to the grid goes to the view, whose focusInEvent opens the current cell's
    // editor.
    setFocusProxy(m_view);

    m_view->viewport()->installEventFilter(this);

    // The row header is repainted too, so that the triangle moves with the current row; -1 is
    // announced when no index is current.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                m_view->viewport()->update(); // the tint follows the current row
                m_view->verticalHeader()->viewport()->update();
                updatePosition();
                emit currentRowChanged(current.isValid() ? current.row() : -1);
            });
    // Both signals share one lambda; a changed m_layout tells leaveRow that the post handler
    // appended, removed or replaced rows.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, signal, this, [this] {
            ++m_layout;
            updatePosition();
        });
    // setRows and setColumns reset the model, so they count as replacements too.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        ++m_layout;
        updatePosition();
    });
    // Shows "0 / 0" before any rows are set: currentRow is -1 and rowCount is 0.
    updatePosition();
}

EditGrid::~EditGrid()
{
    // The children go after this part of the object: their last signals and focus
    // changes must not reach it.
    m_holdingFocus = true;
    // showEditor returns at once while m_holdingFocus is set; removing the filter and the
    // connections stops fitColumns, updatePosition and currentRowChanged from running for the grid
    // being destroyed.
    m_view->viewport()->removeEventFilter(this);
    m_view->selectionModel()->disconnect(this);
    m_model->disconnect(this);
}

void EditGrid::setColumns(const QList<EditColumn>& columns)
{
    // The model reset destroys any open editor; if focus sat in it, focus would otherwise jump to
    // the next control.
    keepFocus();
    m_model->setColumns(columns);
    // Hidden state is set before fitColumns, which shares the width only among columns that are
    // not hidden.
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

// Counts the rows whose new flag is clear; for example, 5 rows with one appended and not yet
// posted gives 4.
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

QWidget* EditGrid::currentEditor() const
{
    // indexWidget also returns an editor opened by edit(), so this is null when no editor is open
    // on the current cell.
    return m_view->indexWidget(m_view->currentIndex());
}

QString EditGrid::positionText() const
{
    // With the second of 12 rows current this gives "2 / 12"; with no current row the first number
    // is 0.
    return u"%1 / %2"_s.arg(currentRow() + 1).arg(rowCount());
}

QTableView* EditGrid::view() const
{
    return m_view;
}

bool EditGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The event is still passed on, so the viewport handles its own resize as usual.
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return QWidget::eventFilter(watched, event);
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
    // The loop runs only when the viewport has a width. Each column gets available × share / total
    // shares. With shares 1, 2, 1 over 400 pixels, the widths are 100 and 200, and the last column
    // takes the remaining 100, so rounding remainders always land in the last column.
    for (int i = 0; i < shown.size() && available > 0; ++i) {
        const int width =
            i + 1 == shown.size() ? left : available * m_model->column(shown.at(i)).display.width / shares;
        m_view->horizontalHeader()->resizeSection(shown.at(i), qMax(width, MinimumColumnWidth));
        left -= width;
    }
}
