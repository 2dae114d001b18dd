#pragma once

#include <QString>

// A file of the program's own (its settings, the remembered sign-in values) that
// cannot be read or written; the message, in Korean, names the file and why.
class FileError
{
public:
    explicit FileError(QString message) : m_message(std::move(message)) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
