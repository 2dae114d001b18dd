#include "ui/CallWait.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A call longer than this shows the busy line.
constexpr qint64 kBusyLineAfterMs = 1000;

CallWait* g_current = nullptr;

bool onGuiThread()
{
    return qApp && QThread::currentThread() == qApp->thread();
}

// What a user does to a window: dropped while a call runs. Timers and sockets too,
// so that no handler runs in the middle of a call: a timer fires again after it,
// and a socket still readable (a quit signal's) is seen again after it.
bool heldBack(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
    case QEvent::Timer:
    case QEvent::SockAct:
    case QEvent::SockClose:
        return true;
    default:
        return false;
    }
}

} // namespace

CallWait::CallWait()
{
    installSlowCallWatcher(this);
    g_current = this;
}

CallWait::~CallWait()
{
    installSlowCallWatcher(nullptr);
    if (g_current == this)
        g_current = nullptr;
    hideBusyLine();
    for (; m_shown > 0; --m_shown)
        QGuiApplication::restoreOverrideCursor();
}

QPushButton* CallWait::busyCancelButton()
{
    if (!g_current || !g_current->m_busy || !g_current->m_busy->isVisible())
        return nullptr;
    return g_current->m_busy->findChild<QPushButton*>(u"btnBusyCancel"_s);
}

void CallWait::slowCallStarted()
{
    if (!onGuiThread())
        return;
    // Shown by the pump that follows, which runs no handler (the window system's
    // own sync would run them).
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ++m_shown;
    pump();
}

void CallWait::slowCallEnded()
{
    if (m_shown == 0 || !onGuiThread())
        return;
    --m_shown;
    QGuiApplication::restoreOverrideCursor();
}

void CallWait::callWaiting(qint64 elapsedMs, const std::function<void()>& cancel)
{
    if (!onGuiThread())
        return;
    m_cancel = cancel;
    if (elapsedMs >= kBusyLineAfterMs && !m_busy)
        showBusyLine();
    pump();
}

void CallWait::callEnded()
{
    if (!onGuiThread())
        return;
    // Input that came while the call ran is dropped here, not delivered after it.
    pump();
    if (m_pumping == 0) {
        m_cancel = nullptr;
        hideBusyLine();
    }
}

void CallWait::pump()
{
    ++m_pumping;
    if (m_pumping == 1)
        qApp->installEventFilter(this);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (--m_pumping == 0) {
        qApp->removeEventFilter(this);
        if (std::exchange(m_quitHeld, false))
            QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit));
    }
}

bool CallWait::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Quit) {
        // The application's end (its last window closed) comes once: kept for after
        // the call rather than ending the loops in its middle.
        m_quitHeld = true;
        return true;
    }
    if (!heldBack(event->type()))
        return false;
    // The busy line itself answers: its button, and Escape anywhere.
    if (m_busy && m_busy->isVisible()) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            if (m_cancel)
                m_cancel();
            return true;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        const bool userInput = event->type() != QEvent::Timer && event->type() != QEvent::SockAct &&
                               event->type() != QEvent::SockClose;
        if (widget && (widget == m_busy || m_busy->isAncestorOf(widget)) && userInput)
            return false;
        // The window system's events reach the top-level window first.
        auto* window = qobject_cast<QWindow*>(watched);
        if (window && m_busy->window()->windowHandle() == window && event->type() != QEvent::Close &&
            userInput)
            return false;
    }
    return true;
}

void CallWait::showBusyLine()
{
    QWidget* window = QApplication::activeWindow();
    if (!window) {
        const QWidgetList tops = QApplication::topLevelWidgets();
        for (QWidget* w : tops) {
            if (w->isVisible() && !w->isMinimized() && w->windowType() != Qt::ToolTip) {
                window = w;
                break;
            }
        }
    }
    if (!window)
        return;
    auto* busy = new QFrame(window);
    busy->setObjectName(u"busyLine"_s);
    busy->setFrameShape(QFrame::StyledPanel);
    busy->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(busy);
    layout->setContentsMargins(8, 4, 8, 4);
    auto* text = new QLabel(u"서버의 응답을 기다리고 있습니다…"_s, busy);
    auto* button = new QPushButton(u"취소"_s, busy);
    button->setObjectName(u"btnBusyCancel"_s);
    button->setToolTip(u"서버에서 진행 중인 작업을 멈춥니다 (Esc)"_s);
    QObject::connect(button, &QPushButton::clicked, this, [this] {
        if (m_cancel)
            m_cancel();
    });
    layout->addWidget(text, 1);
    layout->addWidget(button);
    const int height = busy->sizeHint().height();
    busy->setGeometry(0, window->height() - height, window->width(), height);
    busy->show();
    busy->raise();
    m_busy = busy;
}

void CallWait::hideBusyLine()
{
    if (!m_busy)
        return;
    m_busy->hide();
    m_busy->deleteLater();
    m_busy.clear();
}
