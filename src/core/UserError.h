#pragma once

#include <QString>
#include <utility>

// A failure or refusal the user reads as it is: one Korean sentence. The small
// error types of the units (a file of the program's own, a bank statement, a
// publication) are this with a name of their own, so each is caught by its kind.
class UserError
{
public:
    explicit UserError(QString message) : m_message(std::move(message)) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
