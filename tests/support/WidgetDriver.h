#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <QtTest>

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
        const QRect needed =
            label->fontMetrics().boundingRect(QRect(0, 0, 10000, 10000), flags, label->text());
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
