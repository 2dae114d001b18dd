/*
 * Sends the program's message boxes either to an installed handler or to Qt's standard boxes, all
 * under one shared caption. Each function asks the handler first; when one is set it receives the
 * kind and the text and, for questions, supplies the answer, and no box appears. The handler lives
 * in a function-local static, so it exists on first use whatever the order of start-up.
 */
#include "ui/Messages.h"

#include <QApplication>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace Messages {
namespace {

Handler& handler()
{
    static Handler h;
    return h;
}

// The application title once start-up has set it; before that (the sign-in
// window's boxes) the program's name.
QString caption()
{
    const QString title = QApplication::applicationDisplayName();
    // A display name that was never set, or that is still the plain application name, falls back
    // to the program's fixed name.
    return title.isEmpty() || title == QCoreApplication::applicationName() ? u"Quelvo"_s : title;
}

} // namespace

void setHandler(Handler h)
{
    handler() = std::move(h);
}

void information(QWidget* parent, const QString& text)
{
    if (handler()) {
        handler()(Kind::Information, text);
        return;
    }
    QMessageBox::information(parent, caption(), text);
}

void error(QWidget* parent, const QString& text)
{
    if (handler()) {
        handler()(Kind::Error, text);
        return;
    }
    QMessageBox::critical(parent, caption(), text);
}

bool confirm(QWidget* parent, const QString& text)
{
    if (handler())
        return handler()(Kind::Confirmation, text);
    // No is the default button, so pressing Enter at once answers false.
    return QMessageBox::question(parent, caption(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

bool confirmOkCancel(QWidget* parent, const QString& title, const QString& text)
{
    // The handler gets only the text, not the title, and its result answers OK or Cancel just as
    // it answers Yes or No.
    if (handler())
        return handler()(Kind::Confirmation, text);
    return QMessageBox::question(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Cancel) == QMessageBox::Ok;
}

} // namespace Messages
