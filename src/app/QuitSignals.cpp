#include "app/QuitSignals.h"

#include "core/QuitRequests.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace QuitSignals {

bool install()
{
    return QuitRequests::install();
}

int received()
{
    return QuitRequests::received();
}

} // namespace QuitSignals

QuitOnSignal::QuitOnSignal(QObject* parent) : QObject(parent)
{
    QuitRequests::forget(); // one run of start-up, one end
    m_watcher = QuitRequests::watch(this, [this] { signalArrived(); });
}

QuitOnSignal::~QuitOnSignal() = default;

bool QuitOnSignal::requested() const
{
    return QuitSignals::received() != 0;
}

void QuitOnSignal::signalArrived()
{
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
