#include "ornframework/Controls/StatusBar.h"

#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/Utilities/Text/WrapperStringable.h"

namespace Orn {

Result LStatusBar::Initialize() {
    const Result result = LControl::Initialize();
    const RCPtr<LNotificationDistributor> self(this);
    mHandler.AddHandler(&LStatusBar::OnSetStatusText, self, kNidSetStatusText, Delivery::LatestOnly);
    if (Succeeded(SetDistributor(self)))
        AdjustInternalReferences(1);
    BeginIdleProcessing();

    mLabel = GetChildByName<LLabel>(L"label1");
    if (mLabel)
        mStoredText = mLabel->GetString(L"LABEL");
    return result;
}

Result LStatusBar::OnCreated() {
    SetNotFocusable(true);
    mNaturalHeight = GetSize().height;
    return kOk;
}

Result LStatusBar::ReleaseInternalReferences() {
    if (GetDistributor())
        AdjustInternalReferences(-1);
    Detach();
    return LControl::ReleaseInternalReferences();
}

Result LStatusBar::PostStatusText(const String& text) {
    return CreateAndPost(kNidSetStatusText, LStringWrapper::Create(text));
}

Result LStatusBar::ProcessStatusQueue(const String& text) {
    const RCPtr<LControl> keepAlive(this);
    ProcessQueue(false);
    ShowText(text);
    if (const RCPtr<LRootWindow> window = GetRootWindowPtr())
        window->Redraw();
    return kOk;
}

void LStatusBar::OnIdleHook() {
    ProcessQueue(false);
}

Result LStatusBar::OnSetStatusText(const RCPtr<LNotification>& notification) {
    if (const auto text = notification->GetParameterAs<LStringWrapper>())
        ShowText(text->ToString());
    return kHandled;
}

void LStatusBar::ShowText(const String& text) {
    if (mLabel)
        mLabel->SetText(text);
}

} // namespace Orn
