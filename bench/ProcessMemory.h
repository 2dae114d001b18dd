#pragma once

// The benchmarks' memory figures, from Linux's account of this process
// (/proc/self/status), in KiB.

#include <fstream>
#include <string>

namespace ProcessMemory {

inline long statusKiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, field.size(), field) == 0)
            return std::stol(line.substr(field.size()));
    }
    return -1;
}

// The most this process has held in memory at once (VmHWM), since its start or the
// last resetPeak().
inline long peakKiB()
{
    return statusKiB("VmHWM:");
}

// What it holds now (VmRSS).
inline long residentKiB()
{
    return statusKiB("VmRSS:");
}

// Starts the peak afresh from what the process holds now, so that a figure speaks
// of one part of the run.
inline void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace ProcessMemory
