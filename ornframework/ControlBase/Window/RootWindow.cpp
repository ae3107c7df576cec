#include "ornframework/ControlBase/Window/RootWindow.h"

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Control/ControlFactory.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/ControlBase/Window/WindowContent.h"
#include "ornframework/Renderer/Renderer.h"
#include "ornframework/System/GlobalHotKeyManager.h"
#include "ornframework/Utilities/Geometry/Rounding.h"
#include "ornframework/Utilities/Text/StringTable.h"

namespace Orn {

RCPtr<LRootWindow> LRootWindow::Create(const RCPtr<LRenderer>& renderer, IWindowOSServices* services) {
    RCPtr<LRootWindow> window(new LRootWindow(renderer, services));
    window->SetDistributor(window);
    window->AdjustInternalReferences(1);
    window->mHotKeys = LGlobalHotKeyManager::Create(window->GetPostingReceiver());
    return window;
}

LRootWindow::LRootWindow(const RCPtr<LRenderer>& renderer, IWindowOSServices* services)
    : mRenderer(renderer), mServices(services) {}

LRootWindow::~LRootWindow() = default;

Result LRootWindow::ReleaseInternalReferences() {
    DetachAllClients();
    DetachOSServices();
    SetRootControl(nullptr);
    if (GetDistributor())
        AdjustInternalReferences(-1);
    Detach();
    return LRefCountedObject::ReleaseInternalReferences();
}

Result LRootWindow::SetTitle(const String& title) {
    return mServices ? mServices->SetTitle(title) : kFailure;
}

RectI LRootWindow::GetScreenRect() {
    if (mServices)
        mLastScreenRect = mServices->GetClientRect().MovedTo(mServices->ClientToScreen({}));
    return mLastScreenRect;
}

RectI LRootWindow::GetClientRect() const {
    return mServices ? mServices->GetClientRect() : RectI(mLastScreenRect.Size());
}

void LRootWindow::SetWindowRect(const RectI& screenRect) {
    if (!mServices || screenRect == GetScreenRect())
        return;
    const RCPtr<LRootWindow> keepAlive(this);
    mServices->SetClientRect(screenRect);
    if (const RCPtr<LControl> root = mRootControl)
        root->SetRect({}, root->GetSize());
}

Result LRootWindow::EndModalLoop(int32_t result) {
    if (!mServices)
        return kFailure;
    mPendingModalResult = result;
    return kOk;
}

void LRootWindow::RequestClose() {
    const RCPtr<LControl> root = mRootControl;
    if (auto* const handler = dynamic_cast<ICloseRequestHandler*>(root.Get()))
        handler->OnCloseRequest();
    else
        EndModalLoop(0);
}

void LRootWindow::SetRootControl(const RCPtr<LControl>& control) {
    // The argument may be one of the pointers that are about to be cleared.
    const RCPtr<LControl> newRoot = control;
    RemoveRootControl();
    if (newRoot)
        InstallRootControl(newRoot);
}

void LRootWindow::RemoveRootControl() {
    mFocusedControl = nullptr;
    mRememberedFocus = nullptr;
    mHoverControl = nullptr;
    mCaptureControl = nullptr;
    if (const RCPtr<LControl> oldRoot = std::move(mRootControl)) {
        if (oldRoot->GetRootWindowPtr() == this)
            oldRoot->SetRootWindow(nullptr);
        mHotKeys->ClearShortcuts();
    }
}

void LRootWindow::InstallRootControl(const RCPtr<LControl>& control) {
    mRootControl = control;
    if (const RCPtr<LStringTable> strings = control->GetStringTable())
        mHotKeys->LoadShortcuts(strings, kGlobalHotKeyPrefix);
    if (!control->GetRootWindowPtr())
        control->SetRootWindow(RCPtr(this));
    control->FillWindow();

    if (!mFocusedControl && mServices) {
        if (mServices->HasFocus())
            control->TakeFocus();
        else
            mServices->SetFocus();
    }
    Invalidate(GetClientRect());
}

void LRootWindow::CreateRootControl(const String& skinName) {
    const LControlFactory& factory = GetToolkitHost().GetControlFactory();
    // Without the window at first, so that the tree finds the window's hot keys bound when it gets it.
    SetRootControl(skinName.IsEmpty() ? nullptr : factory.CreateControlByName(skinName, nullptr));
}

bool LRootWindow::UpdateLayout(SizeI& clientSize) {
    SizeI allowed = clientSize;
    if (const RCPtr<LControl> root = mRootControl)
        allowed = RoundSizeToInt(root->ComputeWindowRect(ToDoubleSize(clientSize)).Size());
    allowed = {std::max(allowed.width, 1), std::max(allowed.height, 1)};
    return std::exchange(clientSize, allowed) != allowed;
}

void LRootWindow::ResizeRootControl(const SizeI& clientSize) {
    if (const RCPtr<LControl> root = mRootControl)
        root->OnRelayout(clientSize);
}

} // namespace Orn
