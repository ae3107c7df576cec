#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <algorithm>
#include <cmath>

namespace Orn {
namespace {

/// How long a fling keeps its speed after the release.
constexpr uint32_t kFullSpeedMilliseconds = 1000;

} // namespace

Result LControl::BeginIdleProcessing() {
    return ++mIdleRequests == 1 ? SubscribeToIdle() : kOk;
}

Result LControl::EndIdleProcessing() {
    if (mIdleRequests == 0)
        return kFailure;
    if (--mIdleRequests > 0)
        return kOk;
    const RCPtr<LRootWindow>& window = GetRootWindowPtr();
    return window && RemoveHandler(window, kNidIdle) == kOk ? kOk : kFailure;
}

void LControl::HoldIdleRequest(bool& held, bool wanted) {
    if (std::exchange(held, wanted) == wanted)
        return;
    if (wanted)
        BeginIdleProcessing();
    else
        EndIdleProcessing();
}

Result LControl::SubscribeToIdle() {
    const RCPtr<LRootWindow>& window = GetRootWindowPtr();
    if (mIdleRequests == 0 || !window)
        return kOk;
    const Result result = mHandler.AddHandler(&LControl::OnIdle, window, kNidIdle);
    if (Succeeded(result))
        return kOk;
    mIdleRequests = 0;
    return result;
}

void LControl::SubscribeBranchToIdle() {
    SubscribeToIdle();
    for (const RCPtr<LControl>& child : mChildren)
        child->SubscribeBranchToIdle();
}

void LControl::EndAllIdleProcessing() {
    ProcessPendingRemovals();
    while (mIdleRequests > 0)
        EndIdleProcessing();
}

Result LControl::OnIdle(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& /*notification*/) {
    // A control that has been taken out of its window could not unsubscribe from it.
    const RCPtr<LRootWindow>& window = GetRootWindowPtr();
    if (mIdleRequests == 0 || (window && window != sender)) {
        RemoveHandler(sender, kNidIdle);
        return kNotHandled;
    }
    if (!window)
        return kNotHandled;

    for (const Axis axis : kAxes)
        StepAxisAnimation(axis);
    HandOverHeldPress();
    ProcessPendingRemovals();
    OnIdleHook();
    return kNotHandled;
}

// ---- Scroll animations ----

void LControl::StartAxisAnimation(Axis axis, double velocity, double lower, double upper,
                                  const RCPtr<LControl>& owner) {
    AxisAnimation& animation = mAxisAnimation[axis];
    animation.velocity = velocity;
    animation.lower = lower;
    animation.upper = upper;
    animation.owner = owner;
    if (std::exchange(animation.running, true))
        return;
    animation.startTime = GetToolkitHost().GetTimeSeconds();
    BeginIdleProcessing();
}

Result LControl::StopAxisAnimation(Axis axis) {
    if (!std::exchange(mAxisAnimation[axis], {}).running)
        return kNothingToDo;
    EndIdleProcessing();
    return kOk;
}

void LControl::StopAxisAnimations() {
    for (const Axis axis : kAxes)
        StopAxisAnimation(axis);
}

void LControl::StepAxisAnimation(Axis axis) {
    AxisAnimation& animation = mAxisAnimation[axis];
    if (!animation.running)
        return;
    const double now = GetToolkitHost().GetTimeSeconds();
    const double seconds = now - std::exchange(animation.startTime, now);

    if (const double step = RoundToNearest(animation.velocity * seconds); step != 0) {
        ScrollAxisBy(axis, step, animation.lower, animation.upper);
        if (const RCPtr<LControl> owner = animation.owner)
            owner->ContinueDragAtPointer();
    }
    if (animation.coasting)
        SlowDownFling(axis, seconds);
}

void LControl::ScrollAxisBy(Axis axis, double step, double lower, double upper) {
    PointD offset = mScrollOffset;
    Along(offset, axis) = std::max(lower, std::min(Along(offset, axis) + step, upper));
    SetScrollOffset(offset);
}

void LControl::ContinueDragAtPointer() {
    const RCPtr<LRootWindow>& window = GetRootWindowPtr();
    if (!window)
        return;
    const PointI pointer = RoundPointToInt(PointD(window->GetCursorPosition()) - GetWindowPosition());
    ContinueDrag(LPointWithModifiersParam::Create(pointer, LRootWindow::GetModifierState()));
}

void LControl::SlowDownFling(Axis axis, double seconds) {
    if (GetToolkitHost().GetClockTime() - mFling.releaseTime <= kFullSpeedMilliseconds)
        return;
    double& velocity = mAxisAnimation[axis].velocity;
    const double slowing = RoundToNearest(mFling.deceleration * seconds);
    if (std::abs(velocity) <= slowing)
        StopAxisAnimation(axis);
    else
        velocity -= std::copysign(slowing, velocity);
}

// ---- Deferred removal ----

Result LControl::RemoveChildDeferred(const RCPtr<LControl>& child) {
    if (!child || child->mParent != this)
        return kInvalidArgument;
    const RCPtr<LControl> keepAlive(this);
    RCPtr<LControl> doomed = child;
    doomed->ReleaseMouseCapture();
    doomed->SetVisible(false);
    mPendingRemovals.push_back(std::move(doomed));
    if (mPendingRemovals.size() == 1)
        BeginIdleProcessing();
    return kOk;
}

void LControl::ProcessPendingRemovals() {
    if (mPendingRemovals.empty())
        return;
    // Before any child's teardown runs: removals that it causes make a list, and an idle request, of their own, and
    // an idle pass that it runs (a modal loop) finds no child to destroy twice and no request to end twice.
    const ControlList children = std::exchange(mPendingRemovals, {});
    EndIdleProcessing();
    for (const RCPtr<LControl>& child : children)
        child->Destroy();
}

} // namespace Orn
