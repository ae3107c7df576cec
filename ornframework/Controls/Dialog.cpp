#include "ornframework/Controls/Dialog.h"

#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"

#include <algorithm>

namespace Orn {
namespace {

struct StandardButton {
    const wchar_t* name;
    DialogResult result;
};

constexpr StandardButton kStandardButtons[] = {
    {L"buttonOK", kDialogOk},       {L"buttonClose", kDialogOk},    {L"buttonCancel", kDialogCancel},
    {L"buttonAbort", kDialogAbort}, {L"buttonRetry", kDialogRetry}, {L"buttonIgnore", kDialogIgnore},
    {L"buttonYes", kDialogYes},     {L"buttonNo", kDialogNo},
};

} // namespace

Result LDialog::Initialize() {
    const Result result = LScrollView::Initialize();
    for (const StandardButton& standard : kStandardButtons) {
        if (const RCPtr<LControl> button = GetChildByName(standard.name))
            mHandler.AddHandler(&LDialog::OnStandardButtonClick, button, kNidLeftClick);
    }
    return result;
}

int32_t LDialog::DoModal() {
    return GetToolkitHost().RunModalRootWindow(RCPtr<LControl>(this), true);
}

Result LDialog::OnStandardButtonClick(const RCPtr<LNotificationDistributor>& sender,
                                      const RCPtr<LNotification>& /*notification*/) {
    const RCPtr<LControl> button(sender);
    if (!button)
        return kHandled;
    const auto standard = std::ranges::find_if(
        kStandardButtons, [&](const StandardButton& candidate) { return button->GetName() == candidate.name; });
    if (standard != std::end(kStandardButtons) && (standard->result != kDialogOk || Succeeded(button->TakeFocus())))
        Close(standard->result);
    return kHandled;
}

void LDialog::Close(int32_t result) {
    const RCPtr<LControl> keepAlive(this);
    mResult = result;
    const auto closing = MakeRC<LCancelArgs>();
    Dispatch(kNidDialogClosing, closing);
    if (closing->cancel)
        return;
    if (const RCPtr<LRootWindow>& window = GetRootWindowPtr())
        window->EndModalLoop(mResult);
    Dispatch(kNidDialogClosed);
    OnDialogClosed();
}

} // namespace Orn
