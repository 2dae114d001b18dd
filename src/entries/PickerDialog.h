#pragma once

#include <QDialog>

class DataGrid;
class QPushButton;

// What every picker of the entry dialogs shares: a top bar with one button "선택"
// that closes the picker with the OK result, and a read-only list below it. A
// double-click on a row, or Enter, does the same as "선택". With no row to choose
// "선택" does nothing, so the opener's earlier choice stays. Closing the window
// otherwise is a cancel.
//
// The opener creates a picker, sets its input, calls load() (which reads the list
// and throws DbError on failure), runs exec() and, after the OK result, reads the
// focused row through list().
class PickerDialog : public QDialog
{
    Q_OBJECT

public:
    DataGrid* list() const { return m_list; }
    // Reads the picker's list from the server; throws DbError.
    virtual void load() = 0;

public slots:
    void btnSelectClick();

protected:
    PickerDialog(const QString& caption, const QSize& size, QWidget* parent);
    // Shows the position panel ("3 / 12") under the list.
    void showPosition();
    // Called whenever the focused row changes (-1: none), after each load too.
    virtual void focusedRowChanged(int row);

private:
    DataGrid* m_list;
    QPushButton* m_select;
};
