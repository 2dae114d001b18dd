#include "support/MessageRecorder.h"

MessageRecorder::MessageRecorder()
{
    Messages::setHandler([this](Messages::Kind kind, const QString& text) {
        m_messages.append({kind, text});
        return m_answer;
    });
}

MessageRecorder::~MessageRecorder()
{
    Messages::setHandler({});
}

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const Message& m : m_messages)
        out.append(m.text);
    return out;
}
