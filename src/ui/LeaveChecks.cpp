#include "ui/LeaveChecks.h"

#include <QApplication>
#include <QFocusEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>

LeaveChecks::LeaveChecks(QObject* parent) : QObject(parent) {}

void LeaveChecks::watch(QWidget* box, Check check)
{
    m_checks.insert(box, std::move(check));
    box->installEventFilter(this);
    connect(box, &QObject::destroyed, this, [this, box] { m_checks.remove(box); });
}

void LeaveChecks::exempt(QWidget* target)
{
    m_exempt.insert(target);
    connect(target, &QObject::destroyed, this, [this, target] { m_exempt.remove(target); });
}

void LeaveChecks::runQuietly(const std::function<void()>& action)
{
    const QScopedValueRollback checking(m_checking, true);
    action();
}

void LeaveChecks::dropNextPress()
{
    // The click that took the focus is delivered to its widget after the focus
    // change: the application's filter eats it, and lets go at the next turn of the
    // event loop whatever happened.
    if (m_dropPress)
        return;
    m_dropPress = true;
    qApp->installEventFilter(this);
    QTimer::singleShot(0, this, [this] {
        m_dropPress = false;
        qApp->removeEventFilter(this);
    });
}

bool LeaveChecks::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusOut: {
        auto* box = qobject_cast<QWidget*>(watched);
        const auto it = m_checks.constFind(box);
        if (it == m_checks.constEnd())
            break;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (m_checking || (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
                           reason != Qt::MouseFocusReason))
            break;
        // During the change the application already names the control taking the focus.
        if (m_exempt.contains(QApplication::focusWidget()))
            break;
        bool passed = false;
        {
            const QScopedValueRollback checking(m_checking, true);
            passed = (*it)();
        }
        if (passed)
            break;
        if (reason == Qt::MouseFocusReason)
            dropNextPress();
        // The box keeps (or got back) the focus: it must not act as if it lost it.
        return QApplication::focusWidget() == box;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (m_dropPress && watched->isWidgetType()) {
            m_dropPress = false;
            qApp->removeEventFilter(this);
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
