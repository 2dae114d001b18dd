#pragma once

#include <QString>
#include <functional>

class QWidget;

// The program's message boxes: one fixed sentence each. Tests replace the boxes
// with a handler that records the sentence and answers confirmations.
namespace Messages {

enum class Kind
{
    Information,
    Error,
    Confirmation
};

void information(QWidget* parent, const QString& text);
void error(QWidget* parent, const QString& text);
// Yes/No question; true for Yes.
bool confirm(QWidget* parent, const QString& text);
// OK/Cancel question under its own caption; true for OK (closing the box cancels).
bool confirmOkCancel(QWidget* parent, const QString& title, const QString& text);

// Installed handler: receives every message instead of a box; its result answers
// confirmations. An empty handler brings the boxes back.
using Handler = std::function<bool(Kind, const QString&)>;
void setHandler(Handler handler);

} // namespace Messages
