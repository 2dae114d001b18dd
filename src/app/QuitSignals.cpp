#include "app/QuitSignals.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

int g_fd = -1;
int g_received = 0;

sigset_t quitSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&set, signal);
    return set;
}

// A program started by this one (the update's installer) takes the signals as usual.
void unblockInChild()
{
    const sigset_t set = quitSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

} // namespace

namespace QuitSignals {

bool install()
{
    if (g_fd >= 0)
        return true;
    const sigset_t set = quitSignals();
    if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0)
        return false;
    g_fd = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (g_fd < 0) {
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        return false;
    }
    pthread_atfork(nullptr, nullptr, unblockInChild);
    return true;
}

int received()
{
    if (g_received != 0 || g_fd < 0)
        return g_received;
    // Not read yet: the event loop has not run since it came.
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        if (sigismember(&pending, signal) == 1)
            return signal;
    }
    return 0;
}

} // namespace QuitSignals

QuitOnSignal::QuitOnSignal(QObject* parent) : QObject(parent)
{
    if (g_fd < 0)
        return;
    g_received = 0; // one run of start-up, one end
    m_notifier = new QSocketNotifier(qintptr(g_fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitOnSignal::signalArrived);
}

QuitOnSignal::~QuitOnSignal() = default;

bool QuitOnSignal::requested() const
{
    return QuitSignals::received() != 0;
}

void QuitOnSignal::signalArrived()
{
    signalfd_siginfo info;
    while (::read(g_fd, &info, sizeof info) == ssize_t(sizeof info))
        g_received = int(info.ssi_signo);
    if (g_received == 0)
        return;
    // Menus first, then the modal dialogs from the top: each opener goes on after its
    // exec() as after a cancel. The sign-in window is one of them while it is shown.
    for (int guard = 0; guard < 64; ++guard) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        popup->close();
    }
    for (int guard = 0; guard < 64; ++guard) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            modal->hide();
    }
    // Every event loop still running ends, and one started from here on returns at
    // once, so no box shown by an opener's remaining code can hold the end up.
    if (m_mainLoop)
        QCoreApplication::exit(0);
}
