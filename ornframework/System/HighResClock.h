#pragma once

#include <cstdint>

namespace Orn {

/// The system's performance counter. Any thread.
class HighResClock {
public:
    /// Counted from an arbitrary moment: only the difference of two readings has a meaning.
    static int64_t Microseconds();

    /// Truncates. Seconds and remainder are scaled apart, since the plain product overflows within days of uptime.
    static constexpr int64_t TicksToMicroseconds(int64_t ticks, int64_t ticksPerSecond) {
        constexpr int64_t kMicrosecondsPerSecond = 1'000'000;
        return ticks / ticksPerSecond * kMicrosecondsPerSecond +
               ticks % ticksPerSecond * kMicrosecondsPerSecond / ticksPerSecond;
    }
};

} // namespace Orn
