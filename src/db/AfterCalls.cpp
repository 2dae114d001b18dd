/*
 * Queues fn on the context's thread through a closure that holds a shared pointer to itself. Each
 * time the closure runs, it drops out if the context is gone and queues itself again while a
 * database call waits on that thread. Otherwise it clears itself and runs fn once.
 */
#include "db/AfterCalls.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <memory>

void postAfterCalls(QObject* context, std::function<void()> fn)
{
    if (!context)
        return;
    QPointer<QObject> receiver(context);
    auto deliver = std::make_shared<std::function<void()>>();
    *deliver = [receiver, fn = std::move(fn), deliver]() {
        if (!receiver) {
            *deliver = nullptr; // the cycle through itself ends here
            return;
        }
        if (callsWaitingOnThisThread() > 0) {
            QMetaObject::invokeMethod(
                receiver.data(), [deliver] { (*deliver)(); }, Qt::QueuedConnection);
            return;
        }
        // fn is copied out before the closure clears itself, because clearing destroys the
        // captured fn.
        const std::function<void()> run = fn;
        *deliver = nullptr;
        run();
    };
    QMetaObject::invokeMethod(
        context, [deliver] { (*deliver)(); }, Qt::QueuedConnection);
}
