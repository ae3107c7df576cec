#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Window/RootWindow.h"

#include <algorithm>
#include <ranges>

namespace Orn {
namespace {

/// The tab stop of the same rank with the sign that says whether a control is focusable.
int32_t SignTabStop(int32_t tabStop, bool negative) {
    if (negative == (tabStop < 0))
        return tabStop;
    return tabStop == 0 ? -1 : -std::max(tabStop, -INT32_MAX);
}

} // namespace

bool LControl::IsFocusAllowed() const {
    return !mNotFocusable && (mFocusScope || !mParent || mParent->IsFocusAllowed());
}

bool LControl::CanTakeFocus() const {
    return IsFocusAllowed() && AcceptsInput() && !HasFocusableChild();
}

bool LControl::HasFocusableChild() const {
    return !mNotFocusable && AcceptsInput() && std::ranges::any_of(mChildren, &LControl::AcceptsFocus);
}

bool LControl::AcceptsFocus() const {
    return (IsFocusAllowed() && AcceptsInput()) || HasFocusableChild();
}

RCPtr<LControl> LControl::GetFocusedChild() const {
    for (const RCPtr<LControl>& child : mChildren | std::views::reverse) {
        if (child->HasOrContainsFocus())
            return child;
    }
    return nullptr;
}

RCPtr<LControl> LControl::GetFocusedControl() {
    if (HasFocus())
        return RCPtr<LControl>(this);
    const RCPtr<LControl> child = GetFocusedChild();
    return child ? child->GetFocusedControl() : nullptr;
}

RCPtr<LControl> LControl::FindFocusableChild(Direction direction) const {
    const int count = mChildren.GetCount();
    if (count == 0)
        return nullptr;
    RCPtr<LControl> child = mChildren.GetAt(direction == Direction::Forward ? 0 : count - 1, ChildOrder::Tab);

    // Counted, since a walk never comes back to a first child that is hidden.
    for (int tried = 0; child && tried < count; ++tried) {
        if (child->AcceptsFocus())
            return child;
        child = GetNextTabChild(child, direction);
    }
    return nullptr;
}

Result LControl::TakeFocus(Direction direction) {
    const RCPtr<LControl> keepAlive(this);
    if (const RCPtr<LRootWindow>& window = GetRootWindowPtr(); window && !HasFocus()) {
        const RCPtr<LControl> holder = window->GetFocusedControl();
        if (holder && !holder->CanLoseFocus())
            return kFailure;
    }
    if (IsGivingUpInput())
        return kFailure;

    if (HasFocusableChild())
        return PassFocusToChild(direction);
    if (CanTakeFocus())
        return HasFocus() ? kOk : HoldFocus();
    if (HasFocus())
        return kFailure;

    // The focus cannot come here. The top-level control finds it a place, in case its holder can no longer keep it.
    const RCPtr<LControl> top = GetTopLevelControl();
    if (!top->HasOrContainsFocus())
        return kNothingToDo;
    return top == this ? kFailure : top->TakeFocus();
}

Result LControl::PassFocusToChild(Direction direction) {
    if (ContainsFocus()) {
        const RCPtr<LControl> focused = GetFocusedChild();
        if (!focused)
            return kFailure;
        if (focused->AcceptsFocus())
            return focused->TakeFocus(direction);
    }
    const RCPtr<LControl> child = FindFocusableChild(direction);
    return child ? child->TakeFocus(direction) : kFailure;
}

// The result is the answer of the parent, or of the child that lets go, as a number. Both 0 and 1 are successes.
Result LControl::HoldFocus() {
    Result result = kOk;
    mInputConditions.Set(Condition::HasFocus);
    if (ContainsFocus()) {
        mInputConditions.Set(Condition::ContainsFocus, false);
        const RCPtr<LControl> child = GetFocusedChild();
        result = child ? Result{child->OnKillFocus()} : kFailure;
    } else if (const RCPtr<LControl> parent = mParent) {
        result = Result{parent->SetContainsFocus(*this)};
    }

    // A subscriber of the former holder may have moved the focus on already.
    if (const RCPtr<LRootWindow>& window = GetRootWindowPtr(); window && HasFocus())
        window->SetFocusedControl(RCPtr<LControl>(this));
    UpdateConditions();
    return result;
}

bool LControl::SetContainsFocus(const LControl& requester) {
    if (ContainsFocus()) {
        const auto former = std::ranges::find_if(mChildren, [&](const RCPtr<LControl>& child) {
            return child != &requester && child->HasOrContainsFocus();
        });
        return former != mChildren.end() && RCPtr<LControl>(*former)->OnKillFocus();
    }

    mInputConditions.Set(Condition::ContainsFocus);
    if (HasFocus())
        mInputConditions.Set(Condition::HasFocus, false);
    else if (const RCPtr<LControl> parent = mParent)
        parent->SetContainsFocus(*this);
    UpdateConditions();
    return true;
}

bool LControl::OnKillFocus() {
    const RCPtr<LControl> keepAlive(this);
    if (!HasFocus()) {
        mInputConditions.Set(Condition::ContainsFocus, false);
        const RCPtr<LControl> child = GetFocusedChild();
        if (child)
            child->OnKillFocus();
        UpdateConditions();
        return child != nullptr;
    }

    const RCPtr<LRootWindow> window = GetRootWindowPtr();
    mInputConditions.Set(Condition::HasFocus, false);
    UpdateConditions();

    // A subscriber may have given the focus to another control, or back to this one.
    if (window && window->GetFocusedControl() && !window->GetFocusedControl()->HasFocus())
        window->OnFocusLost();
    return true;
}

void LControl::TakeFocusOnPress() {
    if (IsFocusAllowed())
        TakeFocus();
    else if (const RCPtr<LControl> parent = mParent)
        parent->RequestFocusFor(RCPtr<LControl>(this));
}

void LControl::RequestFocusFor(const RCPtr<LControl>& /*pressed*/) {
    TakeFocusOnPress();
}

void LControl::ClaimFocusFromParent() {
    if (mParent && mParent->HasFocus() && AcceptsFocus())
        TakeFocus();
}

void LControl::YieldFocusToParent() {
    if (const RCPtr<LControl> parent = mParent; parent && HasOrContainsFocus())
        parent->TakeFocus();
}

void LControl::SetNotFocusable(bool notFocusable) {
    const int32_t tabStop = SignTabStop(mLayoutDescriptor->tabStop, notFocusable);
    if (notFocusable == mNotFocusable && tabStop == mLayoutDescriptor->tabStop)
        return;
    mNotFocusable = notFocusable;
    mLayoutDescriptor->tabStop = tabStop;
    InvalidateOrderInParent();

    if (!notFocusable)
        ClaimFocusFromParent();
    else if (HasFocus())
        YieldFocusToParent();
}

} // namespace Orn
