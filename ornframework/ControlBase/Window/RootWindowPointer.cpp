#include "ornframework/ControlBase/Window/RootWindow.h"

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

namespace Orn {
namespace {

PointI ToLocalPoint(const LControl& control, const PointI& windowPoint) {
    return windowPoint - RoundPointToInt(control.GetWindowPosition());
}

bool IsDetached(const LControl& control) {
    return !control.GetParent() && !control.GetRootWindowPtr();
}

} // namespace

void LRootWindow::DispatchMouseButton(ButtonEvent event, MouseButton button, Modifiers modifiers, const PointI& point,
                                      uint32_t pointerIndex) {
    if (!IsActive())
        return;
    const RCPtr<LRootWindow> keepAlive(this);
    if (point != GetCursorPosition())
        DispatchMouseMove(point, modifiers, pointerIndex);
    HideToolTip();

    if (event != ButtonEvent::DoubleClick && pointerIndex < kPointerCount)
        mPressedButtons[pointerIndex].Set(button, event == ButtonEvent::Down);

    const bool isRelease = event == ButtonEvent::Up;
    if (isRelease && !mCaptureControl)
        return;
    PointI localPoint;
    const RCPtr<LControl> target = FindPointerTarget(point, localPoint);
    if (!target)
        return;

    const bool isDoubleClick = isRelease ? mDoubleClickButtons.Has(button) : event == ButtonEvent::DoubleClick;
    mDoubleClickButtons.Set(button, event == ButtonEvent::DoubleClick);
    const RCPtr<LMouseButtonParam> param =
        LMouseButtonParam::Create(button, localPoint, modifiers, isDoubleClick, GetMouseButtonState(), pointerIndex);
    if (isRelease)
        target->OnMouseUp(param);
    else
        target->OnMouseDown(param);
}

void LRootWindow::DispatchMouseMove(const PointI& point, Modifiers modifiers, uint32_t pointerIndex) {
    if (!IsActive())
        return;
    const RCPtr<LRootWindow> keepAlive(this);
    PointI localPoint;
    RCPtr<LControl> target = ControlAtPoint(point, localPoint, /*updateHover=*/true);
    if (mCaptureControl)
        target = FindPointerTarget(point, localPoint);
    if (target)
        target->OnMouseMove(LPointWithModifiersParam::Create(localPoint, modifiers, pointerIndex));
}

void LRootWindow::DispatchMouseWheel(const PointI& point, Modifiers modifiers, WheelDirection direction) {
    if (!IsActive())
        return;
    const RCPtr<LRootWindow> keepAlive(this);
    HideToolTip();
    PointI localPoint;
    const RCPtr<LControl> target = FindPointerTarget(point, localPoint);
    if (!target)
        return;

    const RCPtr<LMouseWheelParam> param = LMouseWheelParam::Create(point, modifiers, direction);
    if (target->OnMouseWheel(param) != kEventPassedOn)
        return;
    if (const RCPtr<LControl> focused = mFocusedControl)
        focused->OnMouseWheel(param);
}

void LRootWindow::RedispatchPointer() {
    DispatchMouseMove(GetCursorPosition(), GetModifierState());
}

/// The capture control, or else the one under the point.
RCPtr<LControl> LRootWindow::FindPointerTarget(const PointI& point, PointI& localPoint) {
    if (!mCaptureControl)
        return ControlAtPoint(point, localPoint, /*updateHover=*/true);
    localPoint = ToLocalPoint(*mCaptureControl, point);
    return mCaptureControl;
}

RCPtr<LControl> LRootWindow::ControlAtPoint(const PointI& point, PointI& localPoint, bool updateHover) {
    const RCPtr<LControl> root = mRootControl;
    const ControlHit hit = root ? root->FindControlAt(ToLocalPoint(*root, point)) : ControlHit{};
    localPoint = hit.point;
    if (root && updateHover)
        SetHoverControl(hit.control);
    return hit.control;
}

void LRootWindow::SetHoverControl(RCPtr<LControl> control) {
    if (mCaptureControl && control != mCaptureControl)
        control = nullptr;
    if (control == mHoverControl)
        return;

    // Recorded before anyone is told, since each of the calls below may move the hover on again.
    const RCPtr<LControl> previous = std::exchange(mHoverControl, control);
    const RCPtr<LControl> owner = control == mCaptureControl ? nullptr : GetToolTipOwner(control);
    SetToolTipControl(owner && !owner->GetToolTipText().IsEmpty() ? owner : nullptr);
    if (previous && previous != mHoverControl && !IsDetached(*previous))
        previous->OnMouseLeave();
    if (control && control == mHoverControl)
        control->OnMouseEnter();
}

RCPtr<LControl> LRootWindow::GetToolTipOwner(const RCPtr<LControl>& control) {
    RCPtr<LControl> owner = control;
    while (owner && owner->UsesParentToolTip() && owner->GetParent() && owner->GetToolTipText().IsEmpty())
        owner = owner->GetParent();
    return owner;
}

void LRootWindow::SetToolTipControl(const RCPtr<LControl>& owner) {
    if (owner == mToolTipControl)
        return;
    if (const RCPtr<LControl> previous = std::exchange(mToolTipControl, owner))
        previous->UpdateToolTip(false);
    if (owner && owner == mToolTipControl)
        owner->UpdateToolTip(true);
}

void LRootWindow::HideToolTip() {
    if (const RCPtr<LControl> owner = mToolTipControl)
        owner->UpdateToolTip(false);
}

Result LRootWindow::SetCapture(const RCPtr<LControl>& control) {
    if (!control)
        return kInvalidArgument;
    // The argument may be the record that the loser is about to clear.
    RCPtr<LControl> winner = control;
    CancelCapture();
    mCaptureControl = std::move(winner);
    return kOk;
}

void LRootWindow::CancelCapture() {
    if (const RCPtr<LControl> loser = mCaptureControl)
        loser->ReleaseMouseCapture();
}

Result LRootWindow::ReleaseCapture() {
    mCaptureControl = nullptr;
    return kOk;
}

Cursor LRootWindow::SetCursor(Cursor cursor) {
    if (!mServices)
        return Cursor::None;
    return mServices->SetCursor(cursor == Cursor::None ? GetCursorByName(CursorName::kDefault) : cursor);
}

PointI LRootWindow::GetCursorPosition() const {
    if (!mServices)
        return {};
    return mServices->IsActive() ? mServices->GetCursorPosition()
                                 : mServices->ScreenToClient(GetToolkitHost().GetPointerPosition());
}

MouseButtons LRootWindow::GetMouseButtonState() const {
    if (!mServices)
        return {};
    return mServices->IsActive() ? mServices->GetMouseButtonState() : GetToolkitHost().GetMouseButtonState();
}

MouseButtons LRootWindow::GetPressedButtons(uint32_t pointerIndex) const {
    return pointerIndex < kPointerCount ? mPressedButtons[pointerIndex] : MouseButtons{};
}

Modifiers LRootWindow::GetModifierState() {
    const ToolkitHost& host = GetToolkitHost();
    Modifiers modifiers;
    modifiers.Set(Modifier::Ctrl, host.GetKeyState(VirtualKey::Control).down);
    modifiers.Set(Modifier::Shift, host.GetKeyState(VirtualKey::Shift).down);
    modifiers.Set(Modifier::Alt, host.GetKeyState(VirtualKey::Menu).down);
    return modifiers;
}

} // namespace Orn
