// The links between a control, its parent and its window.

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Skin/ControlDescriptor.h"
#include "ornframework/ControlBase/Window/RootWindow.h"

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

bool LControl::IsWithin(const LControl& ancestor) const {
    return this == &ancestor || (mParent && mParent->IsWithin(ancestor));
}

void LControl::AdjustUnclippedDescendants(int32_t delta) {
    for (LControl* control = this; control; control = control->mParent.Get())
        control->mUnclippedDescendants += delta;
}

Result LControl::SetParent(const RCPtr<LControl>& parent) {
    if (parent == mParent)
        return kNothingToDo;
    if (parent && (parent->mChildren.Find(mName) || parent->IsWithin(*this)))
        return kFailure;

    // `parent` may be an entry of the list that is about to change.
    const RCPtr<LControl> newParent = parent;
    const RCPtr<LControl> keepAlive(this);
    if (mParent)
        LeaveParent();
    else
        SetRootWindow(nullptr);
    if (!newParent)
        return kOk;

    const Result result = newParent->mChildren.Add(this);
    InvalidateWithFloating();
    return result;
}

void LControl::LeaveParent() {
    const RCPtr<LControl> parent = mParent;
    const bool hadFocus = HasFocus() || ContainsFocus();
    GiveUpInput();
    InvalidateWithFloating();
    parent->mChildren.Remove(this);
    if (hadFocus)
        parent->TakeFocus();
}

// Once a branch has left its window it can no longer tell the window that it has let go.
void LControl::GiveUpInput() {
    const RCPtr<LRootWindow> window = GetRootWindowPtr();
    if (window && window->GetCaptureControl() && window->GetCaptureControl()->IsWithin(*this))
        window->CancelCapture();
    if (HasFocus() || ContainsFocus())
        GetTopLevelControl()->OnKillFocus();
}

Result LControl::SetRootWindow(const RCPtr<LRootWindow>& window) {
    if (mParent)
        return kFailure;

    const RCPtr<LRootWindow> previous = std::exchange(mRootWindow, RCPtr(window));
    if (previous)
        previous->AdjustInternalReferences(-1);
    if (!mRootWindow)
        return kOk;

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
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        (*child)->ProcessRootWindowAquired();
}

Result LControl::AttachChild(const RCPtr<LControl>& child, const RCPtr<LControlDescriptor>& descriptor) {
    if (!child || !descriptor)
        return kFailure;
    const Result linked = child->SetParent(RCPtr(this));
    return Failed(linked) ? linked : child->CreateFromDescriptor(descriptor);
}

} // namespace Orn
