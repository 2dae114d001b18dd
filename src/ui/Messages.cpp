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

QString caption()
{
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? u"Quelvo"_s : name;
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
    return QMessageBox::question(parent, caption(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

} // namespace Messages
