#pragma once

#include <QString>
#include <functional>

namespace TestSupport {

// The message of the error E (DbError, FileError, ...) that call threw; empty when
// it threw none.
template <typename E> QString messageOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const E& e) {
        return e.message();
    }
    return {};
}

} // namespace TestSupport
