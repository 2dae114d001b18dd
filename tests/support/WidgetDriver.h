#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <QtTest>
#include <algorithm>
#include <functional>

// Helpers for window tests that act as a user does and find controls by name.

// Types text into box as a user does: Latin-1 characters as key presses, Korean
// as the input method delivers it (committed text).
inline void typeText(QWidget* box, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(box, QString(c));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(box, &commit);
        }
    }
}

// Replaces what a line edit holds with text typed as a user types it.
inline void replaceText(QLineEdit* box, const QString& text)
{
    box->clear();
    typeText(box, text);
}

// The object name of the control that has the keyboard focus in window; empty for none.
inline QString focusName(QWidget* window)
{
    return window->focusWidget() ? window->focusWidget()->objectName() : QString();
}

// A control of window by object name, or null.
template <typename T = QWidget> T* control(QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

// The captions of window's labels and buttons that do not fit their widget.
inline QStringList cutOffCaptions(QWidget* window)
{
    QStringList cut;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const int m = label->margin();
        const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
        // A label with a buddy shows its mnemonic's '&' as an underline, not as a character.
        const int flags = Qt::AlignLeft | Qt::AlignTop | (label->buddy() ? int(Qt::TextShowMnemonic) : 0);
        // A word-wrapping label may take more lines, as long as they fit its height.
        const QRect needed =
            label->wordWrap()
                ? label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000),
                                                    flags | Qt::TextWordWrap, label->text())
                : label->fontMetrics().boundingRect(QRect(0, 0, 10000, 10000), flags, label->text());
        if (needed.width() > room.width() || needed.height() > room.height())
            cut << label->objectName();
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue;
        QString text = button->text();
        text.remove(QLatin1Char('&'));
        // A push button's frame takes some pixels on each side.
        if (button->fontMetrics().horizontalAdvance(text) + 8 > button->width())
            cut << button->objectName();
    }
    return cut;
}

// The fields of window that a screen reader would announce without a name of
// their own, found by walking its accessibility tree: every text box, list, table,
// combo and spin box shown must carry a name (from its buddy label or an accessible
// name) that no other field of the window has (a group box's title, which Qt lends
// to every unlabelled field inside, names none of them apart). Lists and tables are
// not entered: their cells take their names from the headers.
inline QStringList fieldsWithoutOwnName(QWidget* window)
{
    using namespace Qt::StringLiterals;
    QList<std::pair<QString, QString>> fields; // accessible name, object name
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (!node || !node->isValid() || node->state().invisible)
            return;
        const QAccessible::Role role = node->role();
        if (role == QAccessible::EditableText || role == QAccessible::ComboBox ||
            role == QAccessible::SpinBox || role == QAccessible::Table || role == QAccessible::List ||
            role == QAccessible::Tree) {
            QObject* object = node->object();
            QString objectName = object ? object->objectName() : QString();
            if (objectName.isEmpty() && object)
                objectName = QString::fromLatin1(object->metaObject()->className()) + u" in "_s +
                             (object->parent() ? object->parent()->objectName() : QString());
            fields.append({node->text(QAccessible::Name).trimmed(), objectName});
            return;
        }
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(window));
    QStringList faults;
    for (const auto& [name, objectName] : fields) {
        const auto same = std::count_if(fields.cbegin(), fields.cend(),
                                        [&name](const auto& other) { return other.first == name; });
        if (name.isEmpty() || same > 1)
            faults << u"%1 (\"%2\")"_s.arg(objectName, name);
    }
    return faults;
}
