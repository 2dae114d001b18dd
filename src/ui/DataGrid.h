#pragma once

#include "ui/GridColumn.h"
#include "ui/GridModel.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

class QFrame;
class QLabel;
class QMenu;
class QTableView;
class QToolButton;

// A read-only list of records: a table with whole-row selection, a narrow row
// indicator, the focused row framed (cells keep their own colours when selected,
// uncoloured ones get a light tint), columns that share the width, cut-off text ending in "…" with the full
// text as hint, sorting by a header click, a column chooser (header context menu
// and the corner button), an optional footer of column sums and a navigator line
// "[RecordIndex] / [RecordCount]".
//
// Rows are addressed by their index in the RowSet given to setRows(), whatever the
// user's sort: focusedRow(), focusRow(), locate() and the signals all speak of
// RowSet rows.
class DataGrid : public QWidget
{
    Q_OBJECT

public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // Defines the columns; the sort is cleared and the user's column choice restarts.
    // With rows already listed, the first is focused and reported.
    void setColumns(const QList<GridColumn>& columns);
    // Replaces the key -> text list of the Lookup columns naming `name`.
    void setLookup(const QString& name, const RowSet& lookup);
    // Replaces every row and focuses the first one (none when empty); the user's
    // sort and column choice stay. Always ends with one focusedRowChanged().
    void setRows(const RowSet& rows);
    // The same, focusing the first record whose field equals value as text (the
    // first row when there is none): one focusedRowChanged() for the record sought.
    void setRows(const RowSet& rows, const QString& field, const QVariant& value);
    // Lists only the rows the predicate accepts; focuses the first like setRows().
    void setRowFilter(GridModel::RowFilter filter);
    // Fields whose sums the footer shows under their columns, as "#,0"; none hides it.
    void setFooterSums(const QStringList& fields);
    void setNavigatorVisible(bool visible);
    // Several rows may be selected at once (the focused row stays one).
    void setMultiSelection(bool on);

    const RowSet& rows() const { return m_model->rows(); }
    // Rows listed (after the filter).
    int rowCount() const { return m_model->rowCount(); }

    // The focused record: its RowSet row, -1 when none.
    int focusedRow() const;
    // A field of the focused record: NULL / empty / 0 when no row is focused; an
    // unknown field throws DbError like RowSet does.
    QVariant value(const QString& field) const;
    QString text(const QString& field) const;
    qint64 integer(const QString& field) const;
    double number(const QString& field) const;
    // What the focused record's cell shows (lookup or fixed text, formatted number).
    QString displayText(const QString& field) const;
    // Selected records as RowSet rows, top to bottom as listed.
    QList<int> selectedRows() const;

    // Focuses the first record (in RowSet order) whose field equals value as text;
    // false and no change when there is none.
    bool locate(const QString& field, const QVariant& value);
    // Focuses a record by its RowSet row; false when it is not listed.
    bool focusRow(int rowSetRow);
    // Focuses the bottom row as listed (the RowSet's last row while unsorted).
    void focusLast();

    // "[RecordIndex] / [RecordCount]": "3 / 12", "0 / 0" when empty.
    QString positionText() const;
    QString footerText(const QString& field) const;

    bool isColumnShown(const QString& field) const;
    void setColumnShown(const QString& field, bool shown);

    QTableView* view() const { return m_view; }
    GridModel* model() const { return m_model; }
    // The column chooser: one checkable action per column the user may show or hide.
    QMenu* columnMenu() const { return m_columnMenu; }

signals:
    // The focused record changed (its RowSet row, -1 for none); also after setRows().
    void focusedRowChanged(int row);
    void rowDoubleClicked(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setCurrentViewRow(int viewRow);
    int findRow(const QString& field, const QVariant& value) const;
    void reportFocus();
    void updatePosition();
    void updateSums();
    void placeFooter();
    void fitColumns();
    void sectionResizedByUser(int column, int newSize);
    void rebuildColumnMenu();

    GridModel* m_model;
    QTableView* m_view;
    QToolButton* m_chooser;
    QMenu* m_columnMenu;
    QFrame* m_footer;
    QWidget* m_navigator;
    QLabel* m_position;
    QHash<QString, QLabel*> m_sumLabels; // by field
    QList<int> m_weights;                // per column: its share of the width
    bool m_quiet = false;                // a reload reports the focus once, at its end
    bool m_fitting = false;              // our own section resizes are not the user's
};
