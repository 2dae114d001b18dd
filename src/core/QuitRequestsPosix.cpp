// The quit requests on Linux: the signals are blocked in every thread and read from
// a signal file descriptor on the user-interface thread. Firebird's client puts in
// a handler of its own at its first call, whatever was installed before, and shuts
// the whole client down from a thread of its own, which fails the calls of the
// user-interface thread or waits for locks that thread holds; a blocked signal never
// reaches it.
#include "core/QuitRequests.h"

#include <QSocketNotifier>

#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

int g_fd = -1;
int g_received = QuitRequests::None;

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

namespace QuitRequests {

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
    if (g_received != None || g_fd < 0)
        return g_received;
    // Not read yet: the event loop has not run since it came.
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        if (sigismember(&pending, signal) == 1)
            return signal;
    }
    return None;
}

void forget()
{
    g_received = None;
}

QObject* watch(QObject* parent, std::function<void()> arrived)
{
    if (g_fd < 0)
        return nullptr;
    auto* notifier = new QSocketNotifier(qintptr(g_fd), QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [arrived = std::move(arrived)] {
        signalfd_siginfo info;
        while (::read(g_fd, &info, sizeof info) == ssize_t(sizeof info))
            g_received = int(info.ssi_signo);
        if (g_received != None)
            arrived();
    });
    return notifier;
}

} // namespace QuitRequests
