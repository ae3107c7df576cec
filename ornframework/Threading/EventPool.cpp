#include "ornframework/Threading/EventPool.h"

#include "ornframework/System/Win32.h"

namespace Orn {

EventPool::EventPool(uint32_t count) {
    for (uint32_t i = 0; i < count; ++i)
        mHandles.push_back(mEvents.emplace_back(LEvent::Create())->GetHandle());
}

int32_t EventPool::WaitAny(uint32_t milliseconds) const {
    const DWORD index = WaitForMultipleObjects(GetCount(), mHandles.data(), FALSE, milliseconds) - WAIT_OBJECT_0;
    return index < GetCount() ? static_cast<int32_t>(index) : -1;
}

} // namespace Orn
