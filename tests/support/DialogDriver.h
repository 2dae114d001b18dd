#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>

// Acts on the next modal dialog of type T from inside its exec(): action runs once
// the dialog is shown and active. A dialog the action leaves open is rejected, so a
// failed check inside the action cannot leave the test waiting. The watch lasts as
// long as the returned object (keep it for the scope of the test).
template <typename T> [[nodiscard]] std::unique_ptr<QTimer> whenShown(std::function<void(T*)> action)
{
    auto timer = std::make_unique<QTimer>();
    QTimer* t = timer.get();
    QObject::connect(t, &QTimer::timeout, t, [t, action] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || !dialog->isActiveWindow())
            return;
        t->stop();
        QPointer<T> guard(dialog);
        action(dialog);
        if (guard && guard->isVisible())
            guard->reject();
    });
    t->start(10);
    return timer;
}

// Acts on the next top-level window of type T that is shown without being modal
// (a main window, shown before the code under test enters the event loop): action
// runs once the window is exposed. A window the action leaves open is closed, so a
// failed check inside the action cannot leave the test waiting. The watch lasts as
// long as the returned object.
template <typename T> [[nodiscard]] std::unique_ptr<QTimer> whenWindowShown(std::function<void(T*)> action)
{
    auto timer = std::make_unique<QTimer>();
    QTimer* t = timer.get();
    QObject::connect(t, &QTimer::timeout, t, [t, action] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<T*>(widget);
            if (!window || !window->isVisible() || !window->windowHandle() ||
                !window->windowHandle()->isExposed())
                continue;
            t->stop();
            QPointer<T> guard(window);
            action(window);
            if (guard && guard->isVisible())
                guard->close();
            return;
        }
    });
    t->start(10);
    return timer;
}
