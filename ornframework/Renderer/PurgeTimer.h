#pragma once

#include "ornframework/Renderer/GraphicsHost.h"

#include <cstdint>

namespace Orn {

/// Tells a renderer, by the host's clock, when to purge its caches.
class PurgeTimer {
public:
    static constexpr int32_t kIntervalMilliseconds = 300'000;

    /// True when more than the interval has passed since construction or the last such answer.
    bool TakeIfDue() {
        const uint32_t now = GetGraphicsHost().GetClockTime();
        if (static_cast<int32_t>(now - mLastPurgeTime) <= kIntervalMilliseconds)
            return false;
        mLastPurgeTime = now;
        return true;
    }

private:
    uint32_t mLastPurgeTime = GetGraphicsHost().GetClockTime();
};

} // namespace Orn
