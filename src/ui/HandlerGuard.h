#pragma once

#include "core/UserError.h"
#include "ui/Messages.h"

#include <utility>

class QWidget;

// Runs the work of one window handler. A failure the user may read (a failed
// database call, a refused file, any UserError) abandons it and is shown in the
// error box with its own text, so nothing escapes into the event loop. Returns
// false when the work was abandoned.
template <typename Work> bool guarded(QWidget* parent, Work&& work)
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const UserError& e) {
        Messages::error(parent, e.message());
        return false;
    }
}
