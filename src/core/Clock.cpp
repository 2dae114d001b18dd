/*
 * Returns the installed source's time while one is set, otherwise the system's current local time.
 */
#include "core/Clock.h"

namespace Clock {
namespace {

Source& installed()
{
    static Source source;
    return source;
}

} // namespace

QDateTime now()
{
    return installed() ? installed()() : QDateTime::currentDateTime();
}

void setOverride(Source source)
{
    installed() = std::move(source);
}

} // namespace Clock
