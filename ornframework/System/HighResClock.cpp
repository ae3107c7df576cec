#include "ornframework/System/HighResClock.h"

#include "ornframework/System/Win32.h"

namespace Orn {

int64_t HighResClock::Microseconds() {
    static const int64_t ticksPerSecond = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return frequency.QuadPart;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return TicksToMicroseconds(counter.QuadPart, ticksPerSecond);
}

} // namespace Orn
