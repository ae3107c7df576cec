// The links between a control, its parent and its window.

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Skin/ControlDescriptor.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/ObjectBase/ScopeExit.h"

#include <ranges>

namespace Orn {

RCPtr<LControl> LControl::GetTopLevelControl() {
    return mParent ? mParent->GetTopLevelControl() : RCPtr(this);
}

const RCPtr<LRootWindow>& LControl::GetRootWindowPtr() const {
    return mParent ? mParent->GetRootWindowPtr() : mRootWindow;
}

int LControl::GetChildIndex(const RCPtr<LControl>& child, ChildOrder order) const {
    return mChildren.IndexOf(child.Get(), order);
}

bool LControl::Encloses(const LControl* control) const {
    return control && (control == this || Encloses(control->mParent.Get()));
}

void LControl::AdjustUnclippedDescendants(int32_t delta) {
    for (LControl* control = this; control; control = control->mParent.Get())
        control->mUnclippedDescendants += delta;
}

Result LControl::SetParent(const RCPtr<LControl>& parent) {
    if (parent == mParent)
        return kNothingToDo;
    if (parent && (parent->mChildren.Find(mName) || Encloses(parent.Get())))
        return kFailure;

    // `parent` may be an entry of the list that is about to change.
    const RCPtr<LControl> newParent = parent;
    const RCPtr<LControl> keepAlive(this);
    const bool wasInWindow = GetRootWindowPtr() != nullptr;
    if (mParent) {
        LeaveParent();
    } else {
        // A child that a rebuild has set aside brings the focus back to where it is missing.
        if (!newParent->ContainsFocus() || newParent->GetFocusedChild())
            GiveUpInput();
        SetRootWindow(nullptr);
    }

    // Subscribers have had their turn meanwhile, and may have moved either control.
    if (mParent)
        return kFailure;
    if (!newParent || Encloses(newParent.Get())) {
        ForgetInput();
        return newParent ? kFailure : kOk;
    }

    const Result result = newParent->mChildren.Add(this);
    if (wasInWindow && !GetRootWindowPtr())
        ForgetInput();
    SubscribeBranchToIdle();
    InvalidateWithFloating();
    return result;
}

void LControl::LeaveParent() {
    const RCPtr<LControl> parent = mParent;
    const bool hadFocus = HasOrContainsFocus();
    GiveUpInput();
    InvalidateWithFloating();
    parent->mChildren.Remove(this);
    // As when it is hidden: the branch that it leaves must not go on marking a focus that has gone elsewhere.
    if (hadFocus)
        parent->TakeFocus();
}

bool LControl::HoldsInput() const {
    const RCPtr<LRootWindow>& window = GetRootWindowPtr();
    return HasOrContainsFocus() ||
           (window && (Encloses(window->GetCaptureControl().Get()) || Encloses(window->GetHoverControl().Get())));
}

// Once a branch has left its window it can no longer tell the window that it has let go.
void LControl::GiveUpInput() {
    // Subscribers must not hand any of it back.
    const ScopedValue refusesFocus(mGivingUpInput, true);
    const ScopedValue refusesPointer(mHitTestExcluded, true);

    const RCPtr<LRootWindow> window = GetRootWindowPtr();
    if (window && Encloses(window->GetCaptureControl().Get()))
        window->CancelCapture();
    if (window && Encloses(window->GetHoverControl().Get()))
        window->SetHoverControl(nullptr);
    if (HasOrContainsFocus())
        GetTopLevelControl()->OnKillFocus();
}

bool LControl::IsGivingUpInput() const {
    return mGivingUpInput || (mParent && mParent->IsGivingUpInput());
}

// Tells nobody, so that a window that closes drops nothing. A drag or a hold target would make controls keep each
// other alive.
void LControl::ForgetInput() {
    mInputConditions = {};
    mDrag.dropTarget = nullptr;
    SetHoldTarget(nullptr, {});
    StopAxisAnimations();
    for (const RCPtr<LControl>& child : mChildren.Snapshot())
        child->ForgetInput();
}

void LControl::LetGoOfWindow() {
    if (const RCPtr<LRootWindow> window = std::move(mRootWindow))
        window->AdjustInternalReferences(-1);
}

Result LControl::SetRootWindow(const RCPtr<LRootWindow>& window) {
    if (mParent)
        return kFailure;

    // `window` may be this control's own member.
    const RCPtr<LRootWindow> newWindow = window;
    const RCPtr<LControl> keepAlive(this);
    if (mRootWindow && mRootWindow != newWindow)
        ForgetInput();
    LetGoOfWindow();
    if (!newWindow)
        return kOk;

    mRootWindow = newWindow;
    mRootWindow->AdjustInternalReferences(1);
    mRootWindow->SetTitle(mText);
    if (const RCPtr<LControl> rootControl = mRootWindow->GetRootControl())
        rootControl->ApplyText(mText);
    ProcessRootWindowAquired();
    return kOk;
}

void LControl::ProcessRootWindowAquired() {
    SubscribeToIdle();
    const ControlList children = mChildren.Snapshot();
    for (const RCPtr<LControl>& child : children | std::views::reverse)
        child->ProcessRootWindowAquired();
}

Result LControl::AttachChild(const RCPtr<LControl>& child, const RCPtr<LControlDescriptor>& descriptor) {
    if (!child || !descriptor)
        return kFailure;
    const Result linked = child->SetParent(RCPtr(this));
    return Failed(linked) ? linked : child->CreateFromDescriptor(descriptor);
}

} // namespace Orn
