#include "ornframework/Threading/Event.h"

#include "ornframework/System/Win32.h"

namespace Orn {

static_assert(kWaitForever == INFINITE);
static_assert(WaitResult::TimedOut == WaitResult{WAIT_TIMEOUT} && WaitResult::Failed == WaitResult{WAIT_FAILED});

Event::Event(ResetMode mode) : mHandle(CreateEventW(nullptr, mode == ResetMode::Manual, FALSE, nullptr)) {}

Event::~Event() {
    CloseHandle(mHandle);
}

bool Event::Set() {
    return SetEvent(mHandle);
}

bool Event::Reset() {
    return ResetEvent(mHandle);
}

WaitResult Event::Wait(uint32_t milliseconds) const {
    return WaitResult{WaitForSingleObject(mHandle, milliseconds)};
}

} // namespace Orn
