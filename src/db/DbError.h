#pragma once

#include <QString>
#include <stdexcept>

// A failed database call: carries the server's (or the client library's) own
// message, or our own sentence (in Korean, as the user reads it) where the database
// layer refuses a call before it reaches the server.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
