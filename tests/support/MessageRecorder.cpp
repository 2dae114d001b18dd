/*
 * While it lives, every Messages call goes to a lambda that records the message and returns the
 * set answer; with passDoubts on, confirmations ending in the doubtful-entry question are only
 * counted and answered Yes.
 */
#include "support/MessageRecorder.h"

MessageRecorder::MessageRecorder()
{
    Messages::setHandler([this](Messages::Kind kind, const QString& text) {
        if (m_passDoubts && kind == Messages::Kind::Confirmation && text.endsWith(u"그래도 저장할까요?")) {
            ++m_doubtsPassed;
            return true;
        }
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
