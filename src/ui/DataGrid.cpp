/*
 * Builds the read-only record list: a GridModel shown in a GridView with a row indicator, a footer
 * frame of per-field sum labels, and a navigator label. Loads (setColumns, setRows, setRowFilter)
 * set m_quiet so the selection changes they cause don't emit focusedRowChanged; each load reports
 * the focus once at its end instead. Column widths come from m_weights: fitColumns shares the
 * viewport width among the shown columns in proportion to their weights, and a user's drag
 * rewrites the weights through sectionResizedByUser. m_fitting marks the grid's own section
 * resizes so they are not taken for a drag. The sum labels are re-placed under their columns
 * whenever the viewport, the footer or the header geometry changes.
 */
#include "ui/DataGrid.h"

#include "ui/DataGridView.h"
#include "ui/RowIndicator.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Narrowest width any column gets: it is the header's own minimum, and both fitColumns and
// sectionResizedByUser use it as their floor.
constexpr int MinimumColumnWidth = 24;

// Falls back to column 0 when every column is hidden or there are none, so setCurrentViewRow still
// has a column for its index.
int firstShownColumn(const QTableView* view)
{
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (!view->isColumnHidden(c))
            return c;
    }
    return 0;
}

} // namespace

DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent), m_model(new GridModel(this)), m_chooser(new QToolButton), m_columnMenu(new QMenu(this))
{
    m_chooser->setObjectName(u"columnChooser"_s);
    m_chooser->setArrowType(Qt::DownArrow);
    m_chooser->setAutoRaise(true);
    m_chooser->setFocusPolicy(Qt::NoFocus);
    m_columnMenu->setObjectName(u"columnMenu"_s);

    // The chooser is handed to the view, which reparents it and keeps it over the table's top-left
    // corner.
    m_view = new GridView(this, m_chooser);
    m_view->setObjectName(u"tableView"_s);
    m_view->setVerticalHeader(new RowIndicator(m_view));
    m_view->setModel(m_model);
    m_view->setItemDelegate(new CellDelegate(m_view));
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setTextElideMode(Qt::ElideRight);
    m_view->setWordWrap(false);
    m_view->setTabKeyNavigation(false); // Tab leaves the list: it is read-only
    m_view->setCornerButtonEnabled(false);

    // Uniform fixed row heights keep thousands of rows cheap to lay out.
    QHeaderView* rowsHeader = m_view->verticalHeader();
    rowsHeader->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font's line height plus 6 pixels of padding.
    rowsHeader->setDefaultSectionSize(fontMetrics().height() + 6);
    rowsHeader->setFixedWidth(RowIndicator::Width);

    QHeaderView* header = m_view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(MinimumColumnWidth);
    header->setSectionsClickable(true);
    header->setSectionsMovable(true);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(true);
    // Section -1 means no sort indicator, so the rows stay in the model's order after sorting is
    // enabled below.
    header->setSortIndicator(-1, Qt::AscendingOrder); // the server's order until a click
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->setSortingEnabled(true);

    m_footer = new QFrame(this);
    m_footer->setObjectName(u"footer"_s);
    m_footer->setFrameShape(QFrame::StyledPanel);
    m_footer->setFixedHeight(fontMetrics().height() + 8);
    m_footer->hide();

    m_navigator = new QWidget(this);
    m_position = new QLabel(m_navigator);
    m_position->setObjectName(u"navigator"_s);
    auto* navigatorLayout = new QHBoxLayout(m_navigator);
    navigatorLayout->setContentsMargins(4, 2, 4, 2);
    navigatorLayout->addWidget(m_position);
    navigatorLayout->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    layout->addWidget(m_navigator);
    setFocusProxy(m_view);

    // A viewport resize refits the columns and re-places the footer; a footer resize only
    // re-places the sum labels (see eventFilter).
    m_view->viewport()->installEventFilter(this);
    m_footer->installEventFilter(this);

    // Repaints both the row indicator and the focus frame for the new row and updates the
    // navigator text. The focus is reported only outside a load, because each load reports once
    // itself.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        m_view->verticalHeader()->viewport()->update();
        m_view->viewport()->update(); // the focus frame spans the whole row
        updatePosition();
        if (!m_quiet)
            reportFocus();
    });
    // Reports the RowSet row, not the view row, so callers get the same answer whatever the user's
    // sort.
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit rowDoubleClicked(m_model->rowSetRow(index.row()));
    });
    // After a sort the focused record keeps its place in view.
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] {
        updatePosition();
        if (m_view->currentIndex().isValid())
            m_view->scrollTo(m_view->currentIndex());
    });
    // Resizes made by fitColumns or by hiding a column run with m_fitting set and are ignored
    // here; all other resizes count as a user drag.
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int newSize) {
        if (!m_fitting)
            sectionResizedByUser(column, newSize); // refits the columns and the footer
    });
    // Moving or re-laying out sections shifts where the columns sit, so the sum labels follow
    // them.
    connect(header, &QHeaderView::sectionMoved, this, &DataGrid::placeFooter);
    connect(header, &QHeaderView::geometriesChanged, this, &DataGrid::placeFooter);
    connect(header, &QHeaderView::customContextMenuRequested, this,
            [this, header](const QPoint& pos) { m_columnMenu->popup(header->viewport()->mapToGlobal(pos)); });
    connect(m_chooser, &QToolButton::clicked, this,
            [this] { m_columnMenu->popup(m_chooser->mapToGlobal(QPoint(0, m_chooser->height()))); });

    updatePosition();
}

DataGrid::~DataGrid()
{
    // QWidget tears the children down after this part of the object is gone; the
    // hiding and resizing on the way must not call back into it.
    m_view->viewport()->removeEventFilter(this);
    m_footer->removeEventFilter(this);
    m_view->horizontalHeader()->disconnect(this);
    m_view->selectionModel()->disconnect(this);
    m_view->disconnect(this);
    m_model->disconnect(this);
    m_chooser->disconnect(this);
}

void DataGrid::setColumns(const QList<GridColumn>& columns)
{
    // m_quiet keeps setCurrentViewRow below from reporting; the report comes once at the end, and
    // only when there are rows.
    m_quiet = true;
    m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_model->setColumns(columns);
    m_weights.clear();
    m_fitting = true; // hiding a section resizes it, which is not the user's doing
    for (int c = 0; c < columns.size(); ++c) {
        m_view->setColumnHidden(c, !columns.at(c).isShown());
        // Each column's starting weight is its declared width, and fitColumns scales the weights
        // to the viewport. For example, widths 100 and 300 in an 800-pixel viewport become 200 and
        // 600.
        m_weights.append(columns.at(c).width);
    }
    m_fitting = false;
    setCurrentViewRow(m_model->rowCount() > 0 ? 0 : -1);
    m_quiet = false;
    // The menu is rebuilt after the hidden flags are set, so each action's check mark matches its
    // column.
    rebuildColumnMenu();
    fitColumns();
    updateSums();
    updatePosition();
    if (m_model->rowCount() > 0)
        reportFocus();
}

void DataGrid::setLookup(const QString& name, const RowSet& lookup)
{
    m_model->setLookup(name, lookup);
}

void DataGrid::setRows(const RowSet& rows)
{
    setRows(rows, QString(), QVariant());
}

void DataGrid::setRows(const RowSet& rows, const QString& field, const QVariant& value)
{
    m_quiet = true;
    m_model->setRows(rows);
    // With no field given, no search runs. A found record is focused at its view row; otherwise
    // the first listed row is focused, or none when nothing is listed.
    const int found = field.isEmpty() ? -1 : findRow(field, value);
    setCurrentViewRow(found >= 0 ? m_model->viewRow(found) : (m_model->rowCount() > 0 ? 0 : -1));
    m_quiet = false;
    updateSums();
    updatePosition();
    // Unlike setColumns, this reports even when the list is empty, as -1.
    reportFocus();
}

void DataGrid::setRowFilter(GridModel::RowFilter filter)
{
    m_quiet = true;
    m_model->setRowFilter(std::move(filter));
    setCurrentViewRow(m_model->rowCount() > 0 ? 0 : -1);
    m_quiet = false;
    updateSums();
    updatePosition();
    reportFocus();
}

void DataGrid::setFooterSums(const QStringList& fields)
{
    // The old labels are deleted before new ones are made, so each call replaces the whole set.
    qDeleteAll(m_sumLabels);
    m_sumLabels.clear();
    QFont bold = font();
    bold.setBold(true);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
    for (const QString& field : fields) {
        auto* label = new QLabel(m_footer);
        label->setObjectName(u"footer_"_s + field);
        label->setFont(bold);
        label->setPalette(blue);
        label->setContentsMargins(4, 0, 4, 0);
        const int c = m_model->columnOf(field);
        // A sum takes its column's horizontal alignment; a field without a column is
        // right-aligned.
        const Qt::Alignment align = c >= 0 ? m_model->column(c).alignment : Qt::AlignRight;
        label->setAlignment((align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
        m_sumLabels.insert(field, label);
    }
    // An empty list hides the footer, which also makes placeFooter return early.
    m_footer->setVisible(!fields.isEmpty());
    updateSums();
    placeFooter();
}

void DataGrid::setNavigatorVisible(bool visible)
{
    m_navigator->setVisible(visible);
}

void DataGrid::setMultiSelection(bool on)
{
    m_view->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

int DataGrid::focusedRow() const
{
    const QModelIndex current = m_view->currentIndex();
    // The current view row is mapped to its RowSet row, so the result does not change with the
    // sort.
    return current.isValid() ? m_model->rowSetRow(current.row()) : -1;
}

QVariant DataGrid::value(const QString& field) const
{
    const int row = focusedRow();
    return row < 0 ? QVariant() : rows().value(row, field);
}

QString DataGrid::text(const QString& field) const
{
    return RowSet::toText(value(field));
}

qint64 DataGrid::integer(const QString& field) const
{
    return RowSet::toInteger(value(field));
}

double DataGrid::number(const QString& field) const
{
    return RowSet::toNumber(value(field));
}

QString DataGrid::displayText(const QString& field) const
{
    return m_model->displayTextOf(focusedRow(), field);
}

QList<int> DataGrid::selectedRows() const
{
    QList<int> viewRows;
    for (const QModelIndex& i : m_view->selectionModel()->selectedRows())
        viewRows.append(i.row());
    // View rows are sorted first so the result runs top to bottom as listed; each is then mapped
    // to its RowSet row.
    std::sort(viewRows.begin(), viewRows.end());
    QList<int> result;
    result.reserve(viewRows.size());
    for (int r : std::as_const(viewRows))
        result.append(m_model->rowSetRow(r));
    return result;
}

int DataGrid::findRow(const QString& field, const QVariant& value) const
{
    // An unknown field gives -1 here, before any value is read.
    const int f = rows().columnIndex(field);
    if (f < 0)
        return -1;
    const QString wanted = RowSet::toText(value);
    for (int r = 0; r < rows().rowCount(); ++r) {
        // Scans in RowSet order and skips rows with a negative view row, which are not listed.
        // Both sides are compared as text.
        if (m_model->viewRow(r) >= 0 && RowSet::toText(rows().value(r, f)) == wanted)
            return r;
    }
    return -1;
}

bool DataGrid::locate(const QString& field, const QVariant& value)
{
    const int r = findRow(field, value);
    // The && skips focusRow entirely when nothing was found, so the focus stays unchanged.
    return r >= 0 && focusRow(r);
}

bool DataGrid::focusRow(int rowSetRow)
{
    const int viewRow = m_model->viewRow(rowSetRow);
    if (viewRow < 0)
        return false;
    setCurrentViewRow(viewRow);
    return true;
}

void DataGrid::focusLast()
{
    if (m_model->rowCount() > 0)
        setCurrentViewRow(m_model->rowCount() - 1);
}

QString DataGrid::positionText() const
{
    const QModelIndex current = m_view->currentIndex();
    // The position counts from 1 in view order; with no current row it reads 0.
    const int index = current.isValid() ? current.row() + 1 : 0;
    return u"%1 / %2"_s.arg(index).arg(m_model->rowCount());
}

QString DataGrid::footerText(const QString& field) const
{
    // The full figure, also when the label shows it shortened.
    const QLabel* label = m_sumLabels.value(field);
    // The tooltip is the source because updateSums stores the full formatted figure there. An
    // unknown field gives an empty string.
    return label ? label->toolTip() : QString();
}

bool DataGrid::isColumnShown(const QString& field) const
{
    const int c = m_model->columnOf(field);
    return c >= 0 && !m_view->isColumnHidden(c);
}

void DataGrid::setColumnShown(const QString& field, bool shown)
{
    const int c = m_model->columnOf(field);
    // Nothing happens for an unknown field or when the column is already in the requested state.
    if (c < 0 || !m_view->isColumnHidden(c) == shown)
        return;
    m_fitting = true;
    m_view->setColumnHidden(c, !shown);
    m_fitting = false;
    for (QAction* action : m_columnMenu->actions()) {
        if (action->data().toInt() == c) {
            // Blocking keeps setChecked from firing toggled, whose handler would call this method
            // again.
            const QSignalBlocker block(action);
            action->setChecked(shown);
        }
    }
    fitColumns();
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Both watched objects re-place the footer on resize; only a viewport resize refits the
    // columns.
    if (event->type() == QEvent::Resize) {
        if (watched == m_view->viewport())
            fitColumns();
        placeFooter();
    }
    return QWidget::eventFilter(watched, event);
}

void DataGrid::setCurrentViewRow(int viewRow)
{
    QItemSelectionModel* selection = m_view->selectionModel();
    if (viewRow < 0) {
        // A negative row clears both the selection and the current index, so focusedRow then gives
        // -1.
        selection->clear();
        return;
    }
    const QModelIndex current = m_view->currentIndex();
    // Keeps the column the user was in, so moving between rows doesn't jump sideways. With no
    // current index, it takes the first shown column.
    const int column = current.isValid() ? current.column() : firstShownColumn(m_view);
    const QModelIndex target = m_model->index(viewRow, column);
    selection->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->scrollTo(target);
}

void DataGrid::reportFocus()
{
    emit focusedRowChanged(focusedRow());
}

void DataGrid::updatePosition()
{
    m_position->setText(positionText());
}

namespace {

// A sum wider than its column is shown shortened with "…", never cut off silently
// (a cut-off figure reads as a smaller amount); its tooltip holds the full figure.
void showSum(QLabel* label)
{
    const QString full = label->toolTip();
    const int room = label->contentsRect().width();
    const QFontMetrics metrics(label->font());
    // For example, a figure 90 pixels wide in a 60-pixel label is cut to fit, ending in "…".
    label->setText(metrics.horizontalAdvance(full) <= room ? full
                                                           : metrics.elidedText(full, Qt::ElideRight, room));
}

} // namespace

void DataGrid::updateSums()
{
    for (auto it = m_sumLabels.cbegin(); it != m_sumLabels.cend(); ++it) {
        const QString sum = formatAmount(m_model->sum(it.key()));
        // The tooltip must be set before showSum, which reads the full figure from it.
        it.value()->setToolTip(sum);
        showSum(it.value());
        // A screen reader says what the figure sums, not the bare figure.
        const int c = m_model->columnOf(it.key());
        const QString header = c >= 0 ? m_model->column(c).header : it.key();
        // Reads as the column's header, then 합계, then the figure; a field without a column uses
        // its own name.
        it.value()->setAccessibleName(u"%1 합계 %2"_s.arg(header, sum));
    }
}

void DataGrid::placeFooter()
{
    if (m_footer->isHidden())
        return;
    const QHeaderView* header = m_view->horizontalHeader();
    for (auto it = m_sumLabels.cbegin(); it != m_sumLabels.cend(); ++it) {
        QLabel* label = it.value();
        const int c = m_model->columnOf(it.key());
        if (c < 0 || m_view->isColumnHidden(c)) {
            label->hide();
            continue;
        }
        // The section's left edge in viewport coordinates, which already includes the horizontal
        // scroll, is mapped into the grid and then made relative to the footer. This lines each
        // label up under its column.
        const QPoint left = m_view->viewport()->mapTo(this, QPoint(header->sectionViewportPosition(c), 0));
        label->setGeometry(left.x() - m_footer->x(), 0, header->sectionSize(c), m_footer->height());
        label->show();
        // The label's width may just have changed, so its text is shortened again.
        showSum(label);
    }
}

void DataGrid::fitColumns()
{
    const QHeaderView* header = m_view->horizontalHeader();
    QList<int> shown; // in the order the user sees them
    // Columns are collected in visual order, so the rightmost shown column takes the rounding
    // remainder below.
    for (int v = 0; v < header->count(); ++v) {
        const int c = header->logicalIndex(v);
        if (!header->isSectionHidden(c))
            shown.append(c);
    }
    const int available = m_view->viewport()->width();
    if (shown.isEmpty() || available <= 0)
        return;
    qint64 total = 0;
    for (int c : std::as_const(shown))
        total += m_weights.value(c, 100);
    m_fitting = true;
    int used = 0;
    for (int i = 0; i < shown.size(); ++i) {
        const int c = shown.at(i);
        // Each column gets its weight's share, rounded down, and the last one on screen gets what
        // is left, so the columns fill the viewport exactly. For example, weights 1, 1 and 1 in
        // 100 pixels give 33, 33 and 34.
        int width =
            i + 1 == shown.size() ? available - used : int(available * m_weights.value(c, 100) / total);
        // The minimum can make the columns together wider than the viewport.
        width = qMax(width, MinimumColumnWidth);
        m_view->horizontalHeader()->resizeSection(c, width);
        used += width;
    }
    m_fitting = false;
    placeFooter();
}

void DataGrid::sectionResizedByUser(int column, int newSize)
{
    // The dragged column keeps its new width; the others share the rest as they did.
    if (column < 0 || column >= m_weights.size())
        return;
    const QHeaderView* header = m_view->horizontalHeader();
    QList<int> others;
    qint64 othersWidth = 0;
    for (int c = 0; c < header->count(); ++c) {
        if (c != column && !header->isSectionHidden(c)) {
            others.append(c);
            othersWidth += header->sectionSize(c);
        }
    }
    const int available = m_view->viewport()->width();
    // The dragged column may grow only as far as leaves every other shown column its minimum. For
    // example, in a 600-pixel viewport with two other columns, a drag to 580 keeps min(580, 600 -
    // 48) = 552.
    const int kept = qMin(newSize, available - int(others.size()) * MinimumColumnWidth);
    m_weights[column] = qMax(kept, MinimumColumnWidth);
    const int rest = available - m_weights.at(column);
    for (int c : std::as_const(others))
        m_weights[c] = othersWidth > 0 ? qMax(1, int(rest * header->sectionSize(c) / othersWidth)) : 1;
    fitColumns();
}

void DataGrid::rebuildColumnMenu()
{
    // Clearing deletes the actions the menu created, so a rebuild leaves no stale entries.
    m_columnMenu->clear();
    const QList<GridColumn>& columns = m_model->columns();
    for (int c = 0; c < columns.size(); ++c) {
        // Columns that are not choosable get no action, so the user cannot show or hide them.
        if (!columns.at(c).isChoosable())
            continue;
        QAction* action = m_columnMenu->addAction(m_model->headerData(c, Qt::Horizontal).toString());
        action->setCheckable(true);
        action->setChecked(!m_view->isColumnHidden(c));
        // The action keeps its column index, which setColumnShown matches to update the check
        // mark.
        action->setData(c);
        connect(action, &QAction::toggled, this,
                [this, c](bool on) { setColumnShown(m_model->column(c).field, on); });
    }
}
