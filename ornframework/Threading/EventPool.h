#pragma once

#include "ornframework/Threading/Event.h"

#include <vector>

namespace Orn {

/// A fixed set of automatic events, with a wait for any one of them.
class EventPool {
public:
    explicit EventPool(uint32_t count);

    uint32_t GetCount() const { return static_cast<uint32_t>(mEvents.size()); }
    const RCPtr<LEvent>& operator[](uint32_t index) const { return mEvents[index]; }

    /// The lowest index of a set event, whose signal is consumed; -1 after a time-out or a failed wait.
    int32_t WaitAny(uint32_t milliseconds = kWaitForever) const;

private:
    std::vector<RCPtr<LEvent>> mEvents;
    std::vector<void*> mHandles;
};

} // namespace Orn
