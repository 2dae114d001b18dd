#pragma once

#include <QObject>
#include <QSet>

class QKeyEvent;
class QWidget;

// Application-wide keyboard navigation of the entry dialog: while a EnterKeyNavigation
// lives, Enter moves the focus to the next field as Tab does, and Down and Up move
// to the next and the previous field in the single-line fields.
//
// A Qt key event's code cannot be rewritten in place, so instead of turning Enter
// into Tab the manager sits as an event filter on the application, sees every key
// press and release before the focused widget does, swallows an Enter, Down or Up
// that it takes over (and that key's release), and delivers a Tab or Backtab key
// press and release to the focused widget in its place. The widget and its window
// then treat it exactly as a Tab typed by the user: the window's own keyboard order
// decides where the focus goes, the focus moves with Qt::TabFocusReason or
// Qt::BacktabFocusReason, and focus-out handlers (leave checks that refuse and put
// the focus back) run as they do for Tab. "No key" is a swallowed event. Removing
// Ctrl from an Enter is a swallowed Ctrl+Enter followed by a plain Enter.
//
// Kinds of the focused widget:
// - single-line field: QLineEdit, QAbstractSpinBox, a closed editable QComboBox
//   (its line edit), and a non-editable QComboBox, open or closed (see below);
// - multi-line field: QPlainTextEdit, QTextEdit, never affected;
// - check box, radio button, list box (QListView, not a table or tree);
// - combo box with its list open: an editable QComboBox whose popup list is shown
//   (the focus is then in that list);
// - anything else (buttons, grids, ...): never affected.
//
// A non-editable QComboBox is a pick list such as the entry dialog's school-year
// list: its shown text is its text part, and its drop-down state is not consulted.
// Enter, Down and Up move the focus from it even while its list is open: a key the
// manager takes over closes that list first, keeping the current item, as when the
// control loses the keyboard.
// Editable combo boxes keep the open-list rules: Enter, Down and Up reach the open
// list unchanged, and Ctrl+Enter reaches it as a plain Enter.
//
// Managers nest: each one is its own filter, the last created sees a key first,
// and a key that one of them takes over never reaches the others. Destroying a
// manager removes only its own filter, in whatever order they go.
// Enter (without modifiers) on a focused push button presses it, as the system's
// dialogs do, also in a window whose buttons Qt leaves Enter alone (a main window,
// a dialog without default buttons). For a window's keyPressEvent: true when the
// key pressed the focused button.
bool pressFocusedButton(QWidget* window, const QKeyEvent& key);

class EnterKeyNavigation : public QObject
{
    Q_OBJECT

public:
    // Installs itself application-wide (an event filter on qApp) for as long as it lives.
    EnterKeyNavigation(bool EnterThrough, bool UpdownThrough);
    ~EnterKeyNavigation() override; // removes itself: keys behave normally again

    bool ReturnNext() const { return returnNext; }
    bool UpdownNext() const { return updownNext; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Leave: the key goes on as typed. The others take the key over: Next and
    // Previous move the focus, DialogEnter hands the window an Enter, PlainEnter
    // gives the control the Enter without Ctrl.
    enum class Action
    {
        Leave,
        Next,
        Previous,
        DialogEnter,
        PlainEnter
    };

    Action pressAction(QWidget* focused, const QKeyEvent& key) const;

    bool returnNext;
    bool updownNext;
    QSet<int> swallowedKeys; // keys whose press was taken over: their release is swallowed too
};
