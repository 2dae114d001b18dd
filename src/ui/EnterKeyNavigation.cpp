#include "ui/EnterKeyNavigation.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {

enum class Kind
{
    SingleLine,
    CheckOrList,
    OpenList,
    Other
};

// The focused control as the rules see it. control is the widget the focus moves
// away from; pickList is set for a non-editable combo box, whose open list closes
// before the manager acts.
struct Focused
{
    Kind kind = Kind::Other;
    QWidget* control = nullptr;
    QComboBox* pickList = nullptr;
};

// The widget a key typed now goes to, found as Qt's window finds it.
QWidget* keyReceiver()
{
    if (QWidget* grabber = QWidget::keyboardGrabber())
        return grabber;
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

// The combo box whose popup list holds w, or null.
QComboBox* comboOfPopupList(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto* combo = qobject_cast<QComboBox*>(p)) {
            QAbstractItemView* list = combo->view();
            return list == w || list->isAncestorOf(w) ? combo : nullptr;
        }
    }
    return nullptr;
}

bool listOpen(QComboBox* combo)
{
    return combo->view()->isVisible();
}

Focused classify(QWidget* w)
{
    QComboBox* combo = qobject_cast<QComboBox*>(w);
    if (!combo)
        combo = comboOfPopupList(w);
    if (combo) {
        // A pick list (the entry dialog's school-year list): its shown text is the
        // text part that keys act on, whether or not its list is open.
        if (!combo->isEditable())
            return {Kind::SingleLine, combo, combo};
        return {listOpen(combo) ? Kind::OpenList : Kind::SingleLine, combo, nullptr};
    }
    // Any other popup is an open drop-down of some field (a completer's list, a
    // menu): never affected.
    if (w->window()->windowType() == Qt::Popup)
        return {Kind::Other, w, nullptr};
    if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
        return {Kind::Other, w, nullptr}; // multi-line: never affected
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w))
        return {Kind::SingleLine, w, nullptr};
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) || qobject_cast<QListView*>(w))
        return {Kind::CheckOrList, w, nullptr};
    return {Kind::Other, w, nullptr};
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Sends a key press to to and then its release, as typing the key would: the
// release goes to whichever widget has the focus by then.
void typeKey(QWidget* to, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(to, &press);
    if (QWidget* focused = keyReceiver()) {
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(focused, &release);
    }
}

// Set while a manager asks a control about a key: every manager lets the question through.
bool asking = false;

// Whether control wants an Enter for itself rather than leave it to its window:
// Qt asks a widget that question with a shortcut-override event.
bool takesEnter(QWidget* control, int key)
{
    const QScopedValueRollback askingNow(asking, true);
    QKeyEvent ask(QEvent::ShortcutOverride, key, Qt::NoModifier);
    ask.ignore();
    QCoreApplication::sendEvent(control, &ask);
    return ask.isAccepted();
}

} // namespace

bool pressFocusedButton(QWidget* window, const QKeyEvent& key)
{
    if (!isEnter(key.key()) || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* button = qobject_cast<QPushButton*>(window->focusWidget());
    if (!button || !button->isEnabled() || !button->isVisible())
        return false;
    button->click();
    return true;
}

EnterKeyNavigation::EnterKeyNavigation(bool EnterThrough, bool UpdownThrough)
    : returnNext(EnterThrough), updownNext(UpdownThrough)
{
    Q_ASSERT(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(this);
}

EnterKeyNavigation::~EnterKeyNavigation()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

EnterKeyNavigation::Action EnterKeyNavigation::pressAction(QWidget* focused, const QKeyEvent& key) const
{
    // Meta counts as held like Shift, Ctrl and Alt: a Meta+key combination belongs to the desktop.
    const Qt::KeyboardModifiers held =
        key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool mouseDown = QGuiApplication::mouseButtons() != Qt::NoButton;
    const Kind kind = classify(focused).kind;

    if (isEnter(key.key())) {
        if (!returnNext || mouseDown || (held != Qt::NoModifier && held != Qt::ControlModifier))
            return Action::Leave;
        const bool ctrl = held == Qt::ControlModifier;
        switch (kind) {
        case Kind::OpenList:
            return ctrl ? Action::PlainEnter : Action::Leave;
        case Kind::SingleLine:
        case Kind::CheckOrList:
            return ctrl ? Action::DialogEnter : Action::Next;
        case Kind::Other:
            break;
        }
        return Action::Leave;
    }

    // Down and Up.
    if (!updownNext || mouseDown || held != Qt::NoModifier || kind != Kind::SingleLine)
        return Action::Leave;
    return key.key() == Qt::Key_Down ? Action::Next : Action::Previous;
}

bool EnterKeyNavigation::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) ||
        asking)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const int code = key->key();
    if (!isEnter(code) && code != Qt::Key_Down && code != Qt::Key_Up)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false; // the window object passes the key on to its focused widget

    if (type == QEvent::KeyRelease) {
        if (!swallowedKeys.contains(code))
            return false;
        if (!key->isAutoRepeat())
            swallowedKeys.remove(code);
        return true;
    }

    // A key press nobody accepts travels on to the parents of the focused widget:
    // only its delivery to the focused widget counts.
    if (widget != keyReceiver())
        return false;

    const Action action = pressAction(widget, *key);
    if (type == QEvent::ShortcutOverride) {
        // Qt offers a key to the focused widget (and then to the shortcuts) before
        // the press, and a combo box's open list already acts on Enter then. A key
        // the manager takes over is claimed here, so that nothing acts on it before
        // its press arrives.
        if (action == Action::Leave)
            return false;
        event->accept();
        return true;
    }
    if (action == Action::Leave) {
        swallowedKeys.remove(code);
        return false;
    }

    const Focused focused = classify(widget);
    if (focused.pickList && listOpen(focused.pickList) && action != Action::PlainEnter)
        focused.pickList->hidePopup();

    // The key's own release is swallowed once the press has been dealt with; the
    // events sent in its place, releases included, pass this manager untouched.
    swallowedKeys.remove(code);
    const Qt::KeyboardModifiers withoutCtrl = key->modifiers() & ~Qt::ControlModifier;
    QPointer<EnterKeyNavigation> self(this);
    switch (action) {
    case Action::Next:
        typeKey(focused.control, Qt::Key_Tab, Qt::NoModifier, u"\t"_s);
        break;
    case Action::Previous:
        typeKey(focused.control, Qt::Key_Backtab, Qt::ShiftModifier, u"\t"_s);
        break;
    case Action::DialogEnter:
        // Ctrl+Enter: the control gets no key; its window gets the Enter it would
        // get from a control that does not take Enter (a dialog presses its default
        // button).
        if (!takesEnter(focused.control, code))
            typeKey(focused.control->window(), code, withoutCtrl, u"\r"_s);
        break;
    case Action::PlainEnter:
        // The open list takes the Enter as if Ctrl were released.
        typeKey(widget, code, withoutCtrl, u"\r"_s);
        break;
    case Action::Leave:
        break;
    }
    if (self) // a leave check may have closed the window that owned this manager
        swallowedKeys.insert(code);
    return true;
}
