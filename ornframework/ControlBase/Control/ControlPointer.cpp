#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Menu/MenuDescriptor.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <algorithm>
#include <cmath>

namespace Orn {
namespace {

constexpr Conditions kPressedConditions = Condition::LeftPressed | Condition::MiddlePressed | Condition::RightPressed;
constexpr Conditions kDragConditions = Condition::LeftDrag | Condition::MiddleDrag | Condition::RightDrag;

/// How long the left button must be held before the press goes to the hold target.
constexpr uint32_t kHoldMilliseconds = 100;

constexpr Result kNoWheelEvent = -1;

RCPtr<LControl> FindControlBeneath(const ControlList& excluded, LRootWindow& window, PointI windowPoint) {
    std::vector<bool> wasExcluded;
    wasExcluded.reserve(excluded.size());
    for (const RCPtr<LControl>& control : excluded)
        wasExcluded.push_back(control->IsHitTestExcluded());

    const ScopeExit restore([&] {
        for (size_t index = 0; index < excluded.size(); ++index)
            excluded[index]->SetHitTestExcluded(wasExcluded[index]);
    });
    for (const RCPtr<LControl>& control : excluded)
        control->SetHitTestExcluded(true);

    PointI localPoint;
    return window.ControlAtPoint(windowPoint, localPoint, /*updateHover=*/false);
}

} // namespace

/// All that differs between the three buttons.
struct LControl::ButtonTraits {
    using Hook = void (LControl::*)(const RCPtr<LMouseButtonParam>&);

    MouseButton button;
    Condition pressed;
    Condition drag;
    Hook downHook;
    Hook upHook;
    Hook clickHook;
    Result (LControl::*click)(const RCPtr<LMouseButtonParam>&);
    NotificationId clickId;
};

const LControl::ButtonTraits* LControl::FindButtonTraits(MouseButton button) {
    static constexpr ButtonTraits kButtons[] = {
        {MouseButton::Left, Condition::LeftPressed, Condition::LeftDrag, &LControl::OnLeftButtonDown,
         &LControl::OnLeftButtonUp, &LControl::OnLeftClickHook, &LControl::OnLeftClick, kNidLeftClick},
        {MouseButton::Middle, Condition::MiddlePressed, Condition::MiddleDrag, &LControl::OnMiddleButtonDown,
         &LControl::OnMiddleButtonUp, &LControl::OnMiddleClickHook, &LControl::OnMiddleClick, kNidMiddleClick},
        {MouseButton::Right, Condition::RightPressed, Condition::RightDrag, &LControl::OnRightButtonDown,
         &LControl::OnRightButtonUp, &LControl::OnRightClickHook, &LControl::OnRightClick, kNidRightClick},
    };
    const auto found = std::ranges::find(kButtons, button, &ButtonTraits::button);
    return found != std::end(kButtons) ? found : nullptr;
}

// ---- Hover and movement ----

Result LControl::OnMouseEnter() {
    mInputConditions.Set(Condition::PointerOver);
    UpdateConditions();
    return kEventConsumed;
}

Result LControl::OnMouseLeave() {
    mInputConditions.Set(Condition::PointerOver, false);
    UpdateConditions();
    return kEventConsumed;
}

Result LControl::OnMouseMove(const RCPtr<LPointWithModifiersParam>& param) {
    if (!param)
        return kInvalidArgument;
    const RCPtr<LControl> keepAlive(this);
    mPress.lastMoveTime = GetToolkitHost().GetClockTime();
    if (mInputConditions.HasAny(kPressedConditions))
        StartDragIfMovedFar(*param);
    OnMouseMoveHook(param);
    Dispatch(kNidMouseMove, param);
    ContinueDrag(param);
    mPress.previousMoveTime = mPress.lastMoveTime;
    return kEventConsumed;
}

void LControl::StartDragIfMovedFar(const LPointWithModifiersParam& move) {
    const PointI pressPoint = RoundPointToInt(mPress.point - GetPosition());
    const PointD travelled = PointD(move.GetPoint()) - PointD(pressPoint);
    const double distance = std::max(std::abs(travelled.x), std::abs(travelled.y));
    if (distance == 0 || distance < mDrag.threshold)
        return;

    // Subscribers see the drag set out from the press point.
    OnMouseMove(LPointWithModifiersParam::Create(pressPoint, move.GetModifiers()));
    TurnPressIntoDrag();
}

void LControl::TurnPressIntoDrag() {
    for (const MouseButton button : {MouseButton::Left, MouseButton::Middle, MouseButton::Right}) {
        const ButtonTraits& traits = *FindButtonTraits(button);
        if (mInputConditions.Has(traits.pressed)) {
            mInputConditions = mInputConditions.Without(kPressedConditions) | traits.drag;
            break;
        }
    }
    UpdateHoldRequest();
    UpdateConditions();
}

// ---- Press and release ----

Result LControl::OnMouseDown(const RCPtr<LMouseButtonParam>& param) {
    const ButtonTraits* const traits = param ? FindButtonTraits(param->GetButton()) : nullptr;
    if (!traits)
        return kInvalidArgument;
    if (!IsCaptured() && !AcceptsInput())
        return kEventPassedOn;
    const RCPtr<LControl> keepAlive(this);

    if (!IsCaptured())
        TakeFocusOnPress();
    if (traits->button == MouseButton::Left)
        mPress.lastLeftPress = param;
    (this->*traits->downHook)(param);
    Dispatch(kNidMouseDown, param);
    if (!IsCaptured())
        OnMouseButtonDown(traits->button, param->GetPoint());
    return kEventConsumed;
}

Result LControl::OnMouseButtonDown(MouseButton button, PointI point) {
    const RCPtr<LRootWindow> window = GetRootWindowPtr();
    if (!window || !AcceptsInput() || IsCaptured() || !window->GetMouseButtonState().Has(button))
        return kEventPassedOn;
    const RCPtr<LControl> self(this);

    RecordPress(button, point);
    mInputConditions.Set(Condition::Captured);
    window->SetCapture(self);
    if (const ButtonTraits* const traits = FindButtonTraits(button))
        mInputConditions.Set(traits->pressed);
    if (button == MouseButton::Left)
        mDrag.mode = DragMode::None;
    UpdateHoldRequest();
    UpdateConditions();

    if (mDrag.threshold == 0) {
        TurnPressIntoDrag();
        ContinueDrag(LPointWithModifiersParam::Create(point, {}));
    }
    return kEventConsumed;
}

void LControl::RecordPress(MouseButton button, PointI point) {
    if (button != MouseButton::None) {
        mPress.point = PointD(point) + GetPosition();
        mDrag.lastOffset = {};
    }
    StopAxisAnimations();
    mFling.velocity = {};
    mPress.time = GetToolkitHost().GetClockTime();
    mPress.previousMoveTime = mPress.time;
}

Result LControl::OnMouseUp(const RCPtr<LMouseButtonParam>& param) {
    const ButtonTraits* const traits = param ? FindButtonTraits(param->GetButton()) : nullptr;
    if (!traits)
        return kInvalidArgument;
    if (!IsCaptured() && !AcceptsInput())
        return kEventPassedOn;
    const RCPtr<LControl> keepAlive(this);

    (this->*traits->upHook)(param);
    const bool dragged = mInputConditions.Has(traits->drag);
    const bool isClick =
        IsPointerOver() && (mInputConditions.Has(traits->pressed) || (dragged && mDrag.mode == DragMode::None));
    if (dragged && traits->button == MouseButton::Left && mDrag.mode == DragMode::ScrollContent)
        StartFling();

    Dispatch(kNidMouseUp, param);
    if (param->GetButtonsDown().IsEmpty())
        ReleaseMouseCapture();
    if (isClick && IsEnabled())
        DispatchClick(param);
    return kEventConsumed;
}

void LControl::ReleaseMouseCapture() {
    if (!IsCaptured())
        return;
    // The window's reference may be the last.
    const RCPtr<LControl> keepAlive(this);
    mInputConditions.Set(kPressedConditions | kDragConditions | Condition::Captured, false);
    if (const RCPtr<LRootWindow>& window = GetRootWindowPtr())
        window->ReleaseCapture();
    UpdateHoldRequest();
    UpdateConditions();
}

// ---- Clicks ----

Result LControl::DispatchClick(const RCPtr<LMouseButtonParam>& param) {
    const ButtonTraits* const traits = param ? FindButtonTraits(param->GetButton()) : nullptr;
    return traits ? (this->*traits->click)(param) : kInvalidArgument;
}

Result LControl::RaiseClick(MouseButton button, const RCPtr<LMouseButtonParam>& param) {
    if (!param)
        return kInvalidArgument;
    const RCPtr<LControl> keepAlive(this);
    const ButtonTraits& traits = *FindButtonTraits(button);
    (this->*traits.clickHook)(param);
    Dispatch(traits.clickId, param);
    return kEventConsumed;
}

Result LControl::OnLeftClick(const RCPtr<LMouseButtonParam>& param) {
    return RaiseClick(MouseButton::Left, param);
}

Result LControl::OnMiddleClick(const RCPtr<LMouseButtonParam>& param) {
    return RaiseClick(MouseButton::Middle, param);
}

Result LControl::OnRightClick(const RCPtr<LMouseButtonParam>& param) {
    const RCPtr<LControl> keepAlive(this);
    const Result result = RaiseClick(MouseButton::Right, param);

    // A subscriber may have taken the control out of its window.
    const RCPtr<LMenuDescriptor> menu = GetContextMenuDescriptor();
    if (Succeeded(result) && menu && GetRootWindowPtr())
        ShowContextMenu(menu);
    return result;
}

// ---- Press and hold ----

void LControl::SetHoldTarget(const RCPtr<LControl>& target, PointI point) {
    mHold.target = target;
    mHold.point = point;
    UpdateHoldRequest();
}

void LControl::UpdateHoldRequest() {
    HoldIdleRequest(mHold.holdsIdleRequest, mHold.target && mInputConditions.Has(Condition::LeftPressed));
}

void LControl::HandOverHeldPress() {
    const RCPtr<LRootWindow> window = GetRootWindowPtr();
    const RCPtr<LMouseButtonParam> press = mPress.lastLeftPress;
    const uint32_t heldFor = GetToolkitHost().GetClockTime() - mPress.time;
    if (!mHold.holdsIdleRequest || heldFor <= kHoldMilliseconds || !press || !window)
        return;

    const RCPtr<LControl> target = mHold.target;
    const auto param = LMouseButtonParam::Create(press->GetButton(), mHold.point, press->GetModifiers(),
                                                 press->IsDoubleClick(), press->GetButtonsDown());
    ReleaseMouseCapture();
    if (target->GetRootWindowPtr() != window)
        return;
    window->SetHoverControl(target);
    target->OnMouseDown(param);
}

// ---- What lies beneath ----

Result LControl::OnMouseWheel(const RCPtr<LMouseWheelParam>& param) {
    return RouteMouseWheel(param);
}

Result LControl::RouteMouseWheel(const RCPtr<LMouseWheelParam>& param) {
    if (!param)
        return kNoWheelEvent;
    const RCPtr<LRootWindow> window = GetRootWindowPtr();

    ControlList visited;
    for (RCPtr<LControl> current(this); current;) {
        const Result result =
            param->IsHorizontal() ? current->OnWheelHorizontal(param) : current->OnWheelVertical(param);
        if (result != kEventPassedOn)
            return result;

        // Beneath a floating control there may be another branch of the tree.
        if (window && current->IsUnclipped(Ancestors::Included)) {
            visited.push_back(current);
            current = FindControlBeneath(visited, *window, param->GetPoint());
        } else {
            current = current->mParent;
        }
    }
    return kEventPassedOn;
}

RCPtr<LControl> LControl::FindDropTarget(const RCPtr<LControl>& dragged, PointD windowPoint) {
    const RCPtr<LRootWindow> window = GetRootWindowPtr();
    ControlList excluded;
    if (dragged)
        excluded.push_back(dragged);

    RCPtr<LControl> current(this);
    while (current && !current->AcceptsDrop(dragged)) {
        if (current->ClipsToParent()) {
            current = current->mParent;
            continue;
        }
        if (!window || std::ranges::find(excluded, current) != excluded.end())
            return nullptr;
        excluded.push_back(current);
        current = FindControlBeneath(excluded, *window, RoundPointToInt(windowPoint));
    }
    return current;
}

} // namespace Orn
