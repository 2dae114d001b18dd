#pragma once

#include "db/RowSet.h"
#include "ui/GridColumn.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// One column of an editable grid: how it shows (the read-only grid's column
// definition, colours and width share included) and how its cells are edited.
struct EditColumn
{
    enum class Editor
    {
        None,   // read-only: never focused, the cursor passes over it
        Text,   // a line of text, at most maxLength characters (0: no limit)
        Digits, // digits only, at most maxLength of them (0: no limit); kept as text
        Spin,   // a whole number from minimum to maximum
        Choice, // a drop-down of fixed items; the value is the chosen item's index, or its key
    };

    GridColumn display;
    Editor editor = Editor::None;
    int maxLength = 0;
    int minimum = 0;
    int maximum = 0;
    QStringList items;
    // Choice: the code each item stands for, in the items' order; empty when the
    // value is the item's index.
    QList<qint64> keys;
    // Text: the keyboard switches to Korean (Hangul) input on entering the cell.
    bool koreanInput = false;

    static EditColumn readOnly(GridColumn display);
    static EditColumn text(const QString& field, const QString& header, int maxLength = 0);
    static EditColumn digits(const QString& field, const QString& header, int maxLength = 0);
    static EditColumn spin(const QString& field, const QString& header, int minimum, int maximum);
    static EditColumn choice(const QString& field, const QString& header, const QStringList& items);
    // A drop-down of the rows of a code list (key -> text); the value is the chosen code.
    static EditColumn keyedChoice(const QString& field, const QString& header, const RowSet& codes,
                                  const QString& keyField, const QString& textField);
    // A field the rows carry and the grid never shows.
    static EditColumn hiddenField(const QString& field);

    // Chainable adjustments for definitions written as one expression.
    EditColumn& korean();
    EditColumn& centred();
    EditColumn& widthShare(int share);
    // Shown masked like GridColumn::residentNumbers(); the editor has the whole number.
    EditColumn& residentNumbers(const bool& wholeShown);

    const QString& field() const { return display.field; }
    bool isEditable() const { return editor != Editor::None && display.isShown(); }
    // Choice: the item that shows value, -1 for none; the value of item index.
    int itemOf(const QVariant& value) const;
    qint64 valueOfItem(int index) const;
};

// The rows of an editable grid: a table over a RowSet's fields whose rows the user
// changes in place. Rows keep the order given; new rows are appended at the end.
// Each row remembers the values it was read (or created) with, so that the grid
// knows whether it was typed into, and whether it is new (not yet saved anywhere).
class EditGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The raw value of the cell, whatever the column shows.
    static constexpr int ValueRole = Qt::UserRole;

    explicit EditGridModel(QObject* parent = nullptr);

    void setColumns(const QList<EditColumn>& columns);
    const QList<EditColumn>& columns() const { return m_columns; }
    const EditColumn& column(int column) const { return m_columns.at(column); }
    // Index of the column showing the field (case-insensitive), -1 when absent.
    int columnOf(const QString& field) const;
    // Editable columns in order: the first, the one after / before column, -1 for none.
    int firstEditableColumn() const;
    int lastEditableColumn() const;
    int nextEditableColumn(int column) const;
    int previousEditableColumn(int column) const;

    // Replaces every row: all stand as read, none new or changed. The fields are the
    // RowSet's, plus those of the columns it lacks.
    void setRows(const RowSet& rows);
    // Every row as it stands now, typed values and new rows included.
    const RowSet& rows() const;
    QVariant value(int row, const QString& field) const;
    // Sets a value as the row's own, not as typed: a new row whose only values
    // are set this way (defaults) counts as untouched.
    void setValue(int row, const QString& field, const QVariant& value);
    // What the cell shows (a fixed text, a formatted number).
    QString displayText(int row, const QString& field) const;

    // Appends a new, empty row; returns its index.
    int appendRow();
    bool isNew(int row) const;
    // The row's values differ from those it was read or created with.
    bool isChanged(int row) const;
    // The row now stands as saved: its values become its own and it is no longer new.
    void markSaved(int row);
    // Puts back the values the row was read or created with.
    void revertRow(int row);
    // A key that stays with a row while rows are appended or removed around it
    // (not across setRows); -1 from rowOfKey when the row is gone.
    quint64 rowKey(int row) const;
    int rowOfKey(quint64 key) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Qt::EditRole: what the user typed. A value the cell already shows (NULL and
    // empty text alike, NULL and 0 in a number column) changes nothing; text longer
    // than the column's maximum is cut.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // The row marks: "*" on a new row, "✎" on a changed one.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

signals:
    // A typed text was longer than its column takes and was cut to `kept`.
    void textCut(int row, const QString& field, const QString& kept);

private:
    struct Row
    {
        quint64 key = 0;
        bool isNew = false;
        QList<QVariant> values;
        QList<QVariant> original;
    };

    int fieldOf(int column) const { return m_fieldOfColumn.at(column); }
    int fieldIndex(const QString& field) const;
    bool sameValue(int field, const QVariant& a, const QVariant& b) const;
    void resolveFields();
    void rowChanged(int row);

    QList<EditColumn> m_columns;
    QStringList m_fields;
    QList<int> m_fieldOfColumn; // per column: its index in m_fields
    QList<int> m_columnOfField; // per field: the column showing it, or -1
    QList<Row> m_rows;
    quint64 m_nextKey = 1;
    mutable RowSet m_snapshot; // rows() as last built
    mutable bool m_snapshotStale = true;
};
