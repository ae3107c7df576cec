#include "ornframework/ControlBase/Window/RootWindow.h"

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"

#include <algorithm>

namespace Orn {

void LRootWindow::DispatchKey(const RCPtr<LKeyParam>& key) {
    const RCPtr<LRootWindow> keepAlive(this);
    HideToolTip();
    if (const RCPtr<LControl> focused = mFocusedControl)
        focused->OnKeyEvent(key);
}

void LRootWindow::QueueKey(const RCPtr<LKeyParam>& key) {
    if (key)
        mKeyQueue.Enqueue(key);
}

bool LRootWindow::ProcessKeyQueue(bool dispatchIdle) {
    const RCPtr<LRootWindow> keepAlive(this);
    while (const RCPtr<LKeyParam> key = mKeyQueue.TryDequeue())
        DispatchKey(key);
    const bool hasMore = ProcessQueue(dispatchIdle);
    if (mServices && mPendingModalResult)
        mServices->EndModal(*std::exchange(mPendingModalResult, std::nullopt));
    return hasMore;
}

void LRootWindow::SetFocusedControl(const RCPtr<LControl>& control) {
    mFocusedControl = control;
}

void LRootWindow::OnFocusLost() {
    mRememberedFocus = std::move(mFocusedControl);
}

void LRootWindow::RestoreFocus() {
    if (mFocusedControl)
        return;
    const RCPtr<LRootWindow> keepAlive(this);
    if (const RCPtr<LControl> remembered = mRememberedFocus; remembered && remembered->GetRootWindowPtr() == this)
        remembered->TakeFocus();

    // Without a focused control every key would be dropped, the hot keys too.
    if (const RCPtr<LControl> root = mRootControl; root && !mFocusedControl)
        root->TakeFocus();
}

void LRootWindow::OnWindowFocusLost() {
    SetHoverControl(nullptr);
    if (const RCPtr<LControl> root = mRootControl) {
        // So that there is always a control to remember.
        root->TakeFocus();
        root->OnKillFocus();
    }
}

void LRootWindow::CycleFocus(const RCPtr<LKeyParam>& key) {
    if (!IsActive() || mServices->IsInModalLoop())
        return;
    const bool backward = key->GetKey().GetModifiers().Has(Modifier::Shift);

    const std::vector<RCPtr<LRootWindow>>& windows = GetToolkitHost().GetRootWindows();
    const ptrdiff_t count = std::ssize(windows);
    if (count >= 2) {
        const ptrdiff_t index = std::find(windows.begin(), windows.end(), this) - windows.begin();
        const RCPtr<LRootWindow> next = windows[static_cast<size_t>((index + count + (backward ? -1 : 1)) % count)];
        if (next->mServices && !next->IsActive())
            next->mServices->SetFocus();
    } else if (const RCPtr<LControl> root = mRootControl) {
        root->OnKillFocus();
        root->TakeFocus(backward ? Direction::Backward : Direction::Forward);
    }
}

void LRootWindow::SetCaret(bool show, const RCPtr<LControl>& control, const RectI& caret) {
    if (mServices && (!show || (control && control->HasFocus())))
        mServices->SetCaret(show, caret);
}

} // namespace Orn
