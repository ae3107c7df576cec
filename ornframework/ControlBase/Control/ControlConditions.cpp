#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Window/RootWindow.h"

#include <ranges>

namespace Orn {
namespace {

struct ConditionNotification {
    Conditions conditions;
    NotificationId id;
};

/// In the order in which they are raised.
constexpr ConditionNotification kConditionNotifications[] = {
    {Condition::HasFocus, kNidHasFocusConditionChange},
    {Condition::ContainsFocus, kNidContainsFocusConditionChange},
    {Condition::Hover, kNidHoverConditionChange},
    {Condition::Captured, kNidCaptureConditionChange},
    {Condition::LeftPressed | Condition::LeftDrag, kNidLeftDragConditionChange},
    {Condition::MiddlePressed | Condition::MiddleDrag, kNidMiddleDragConditionChange},
    {Condition::RightPressed | Condition::RightDrag, kNidRightDragConditionChange},
    {Condition::Enabled, kNidEnabledConditionChange},
    {Condition::Showing, kNidVisibilityConditionChange},
};

constexpr Conditions kInheritedConditions = Condition::Enabled | Condition::Showing;

} // namespace

Conditions LControl::GetConditions() const {
    Conditions conditions = mInputConditions;
    conditions.Set(Condition::Enabled, IsEnabled());
    conditions.Set(Condition::Showing, IsShowing());
    conditions.Set(Condition::Hover, IsPointerOver() || mHoverHighlight);
    return conditions;
}

void LControl::PrimeConditions() {
    mConditionsParam->Set(mConditionsParam->GetConditions(), GetConditions(), mPress.point);
}

void LControl::UpdateConditions() {
    if (GetConditions() == mConditionsParam->GetConditions())
        return;

    // A subscriber may take the control out of its window, and may cause another update, which reuses the record.
    const RCPtr<LControl> keepAlive(this);
    const RCPtr<LRootWindow> window = GetRootWindowPtr();
    PrimeConditions();
    const LConditionsParam change(mConditionsParam->GetOldConditions(), mConditionsParam->GetConditions(),
                                  mConditionsParam->GetAnchor());
    const Conditions gained = change.GetGained();
    const Conditions lost = change.GetLost();
    const Conditions changed = change.GetChanged();

    if (window)
        ApplyCursor(*window, gained, lost);
    if (lost.Has(Condition::LeftDrag) && mDrag.mode != DragMode::None)
        EndDrag();

    OnConditionsChanged(change);
    RaiseConditionNotifications(changed);

    if (gained.Has(Condition::LeftDrag) && IsDraggingInMode())
        BeginDrag();
    if (window && HasLetGoOfPointer(lost))
        window->RedispatchPointer();

    if (changed.HasAny(kInheritedConditions)) {
        const ControlList children = mChildren.Snapshot();
        for (const RCPtr<LControl>& child : children | std::views::reverse)
            child->UpdateConditions();
    }
}

void LControl::ApplyCursor(LRootWindow& window, Conditions gained, Conditions lost) {
    if (mCursor == Cursor::None || IsCaptured())
        return;
    if (gained.Has(Condition::PointerOver))
        mKeptCursor = window.SetCursor(mCursor);
    else if (lost.HasAny(Condition::PointerOver | Condition::Captured) && !IsPointerOver())
        window.SetCursor(mKeptCursor);
}

void LControl::RaiseConditionNotifications(Conditions changed) {
    Dispatch(kNidConditionChange, mConditionsParam);
    for (const auto& [conditions, id] : kConditionNotifications) {
        if (changed.HasAny(conditions))
            Dispatch(id, mConditionsParam);
    }
}

bool LControl::HasLetGoOfPointer(Conditions lost) const {
    if (IsPointerOver())
        return lost.Has(Condition::Showing) && !IsShowing() && !IsCaptured();
    return lost.Has(Condition::Captured);
}

void LControl::SetCursor(Cursor cursor) {
    if (cursor == mCursor)
        return;
    const bool hadCursor = std::exchange(mCursor, cursor) != Cursor::None;
    const RCPtr<LRootWindow>& window = GetRootWindowPtr();
    if (!window || !IsPointerOver())
        return;
    const Cursor previous = window->SetCursor(cursor);
    if (!hadCursor)
        mKeptCursor = previous;
}

void LControl::SetHoverHighlight(bool highlight) {
    if (highlight == mHoverHighlight)
        return;
    mHoverHighlight = highlight;
    UpdateConditions();
}

bool LControl::IsEnabled(Ancestors ancestors) const {
    if (!mLayoutDescriptor->isEnabled)
        return false;
    return ancestors == Ancestors::Ignored || !mParent || mParent->IsEnabled();
}

void LControl::SetEnabled(bool enabled) {
    if (enabled == mLayoutDescriptor->isEnabled)
        return;
    const RCPtr<LControl> keepAlive(this);
    mLayoutDescriptor->isEnabled = enabled;
    if (enabled)
        ClaimFocusFromParent();
    else
        YieldFocusToParent();
    UpdateConditions();
    InvalidateWithFloating();
}

bool LControl::IsVisible() const {
    return mLayoutDescriptor->isVisible;
}

bool LControl::IsShowing(Ancestors ancestors) const {
    if (!IsVisible() || mRect.IsEmpty())
        return false;
    return ancestors == Ancestors::Ignored || !mParent || mParent->IsShowing();
}

bool LControl::SetVisible(bool visible) {
    if (visible == IsVisible())
        return IsShowing();
    const RCPtr<LControl> keepAlive(this);

    // A hidden control invalidates nothing, so the repaint is asked for while it is visible.
    if (visible) {
        mLayoutDescriptor->isVisible = true;
        ClaimFocusFromParent();
    }
    InvalidateWithFloating();
    if (!visible) {
        mLayoutDescriptor->isVisible = false;
        YieldFocusToParent();
    }

    UpdateConditions();
    return IsShowing();
}

} // namespace Orn
