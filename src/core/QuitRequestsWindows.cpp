// The quit requests on Windows: a console control handler (Ctrl+C, Ctrl+Break, a
// closed console, log-off and shut-down where a console is attached) and the
// session-end message of the windows (WM_ENDSESSION) set an event, which the
// user-interface thread watches. The handler runs on a thread of the system's own:
// it only records the request and sets the event; for a closed console or the end
// of the session, after which the system ends the process as soon as the handler
// returns, it waits (a few seconds at most) for the program to have ended in order.
#include "core/QuitRequests.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWinEventNotifier>

#include <atomic>
#include <cstdlib>

#include <windows.h>

namespace {

HANDLE g_event = nullptr; // set when a request comes
HANDLE g_ended = nullptr; // set when the program has ended in order
std::atomic<int> g_received{QuitRequests::None};

int kindOf(DWORD controlType)
{
    switch (controlType) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        return QuitRequests::Interrupt;
    case CTRL_CLOSE_EVENT:
        return QuitRequests::Hangup;
    default: // CTRL_LOGOFF_EVENT, CTRL_SHUTDOWN_EVENT
        return QuitRequests::Terminate;
    }
}

void arrive(int kind)
{
    g_received = kind;
    SetEvent(g_event);
}

BOOL WINAPI onControl(DWORD controlType)
{
    const int kind = kindOf(controlType);
    arrive(kind);
    if (kind != QuitRequests::Interrupt)
        WaitForSingleObject(g_ended, 4000); // the system ends the process on return
    return TRUE;
}

// The end of the user's session as the windows hear it.
class SessionEnd : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_ENDSESSION && msg->wParam)
            arrive(QuitRequests::Terminate);
        return false;
    }
};

void markEnded()
{
    if (g_ended)
        SetEvent(g_ended);
}

} // namespace

namespace QuitRequests {

bool install()
{
    if (g_event)
        return true;
    g_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    g_ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!g_event || !g_ended || !SetConsoleCtrlHandler(onControl, TRUE))
        return false;
    std::atexit(markEnded);
    return true;
}

int received()
{
    return g_received.load();
}

void forget()
{
    g_received = None;
    if (g_event)
        ResetEvent(g_event);
}

QObject* watch(QObject* parent, std::function<void()> arrived)
{
    if (!g_event)
        return nullptr;
    static SessionEnd sessionEnd;
    static bool filtering = false;
    if (!filtering && QCoreApplication::instance()) {
        QCoreApplication::instance()->installNativeEventFilter(&sessionEnd);
        filtering = true;
    }
    auto* notifier = new QWinEventNotifier(g_event, parent);
    QObject::connect(notifier, &QWinEventNotifier::activated, notifier, [arrived = std::move(arrived)] {
        ResetEvent(g_event);
        if (g_received.load() != None)
            arrived();
    });
    return notifier;
}

} // namespace QuitRequests
