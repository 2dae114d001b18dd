#pragma once

#include "ui/Messages.h"

#include <QList>
#include <QString>

// Takes the place of the message boxes while it lives: records each message and
// answers confirmations with the answer set beforehand.
class MessageRecorder
{
public:
    struct Message
    {
        Messages::Kind kind;
        QString text;
    };

    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void setNextAnswer(bool yes) { m_answer = yes; }
    // For tests about something else: a save's question about a doubtful entry
    // ("… 그래도 저장할까요?") is answered Yes and counted, not recorded.
    void passDoubts() { m_passDoubts = true; }
    int doubtsPassed() const { return m_doubtsPassed; }
    const QList<Message>& messages() const { return m_messages; }
    QStringList texts() const;
    QString last() const { return m_messages.isEmpty() ? QString() : m_messages.last().text; }
    int count() const { return int(m_messages.size()); }
    void clear() { m_messages.clear(); }

private:
    QList<Message> m_messages;
    bool m_answer = true;
    bool m_passDoubts = false;
    int m_doubtsPassed = 0;
};
