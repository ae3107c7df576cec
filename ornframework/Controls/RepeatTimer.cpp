#include "ornframework/Controls/RepeatTimer.h"

#include "ornframework/ControlBase/Window/ToolkitHost.h"

#include <utility>

namespace Orn {

void RepeatTimer::Start() {
    mRunning = true;
    mTimeLeft = mDelays.first;
    Resume();
}

void RepeatTimer::Resume() {
    mLastTime = GetToolkitHost().GetTimeSeconds();
}

bool RepeatTimer::TakeRepeat() {
    if (!mRunning)
        return false;
    const double now = GetToolkitHost().GetTimeSeconds();
    mTimeLeft -= now - std::exchange(mLastTime, now);
    if (mTimeLeft > 0)
        return false;
    mTimeLeft = mDelays.later;
    return true;
}

} // namespace Orn
