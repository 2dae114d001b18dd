#pragma once

#include <QPushButton>
#include <QString>

// A push button of a console page built in code, with its object name (the tests
// find it by that name).
inline QPushButton* pageButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}
