#pragma once

#include <QDateTime>
#include <functional>

// The local time that stamps dates and entry keys. Tests put a fixed clock in its place.
namespace Clock {

QDateTime now();

// Replaces the clock while set; an empty function brings the real one back.
using Source = std::function<QDateTime()>;
void setOverride(Source source);

} // namespace Clock
