#include "ornframework/Controls/ToolTip.h"

#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/Controls/PopupPlacement.h"

namespace Orn {
namespace {

/// Between the tip and the control that it explains.
constexpr double kGap = 4;

} // namespace

Result LToolTip::CreateFromDescriptor(const RCPtr<LControlDescriptor>& descriptor) {
    const Result result = LControl::CreateFromDescriptor(descriptor);
    FloatHidden(*this);
    return result;
}

Result LToolTip::OnCreated() {
    SetNotFocusable(true);
    SetHitTestExcluded(true);
    return kOk;
}

void LToolTip::Show() {
    const RCPtr<LControl> owner = GetParent();
    if (!owner)
        return;
    SetFont(owner->GetFont());
    ApplyText(owner->GetToolTipText());

    HoldIdleRequest(mShown, true);
    mDelayStart = GetToolkitHost().GetClockTime();
    if (IsVisible() || (mLastHidden && mDelayStart - *mLastHidden < kShowDelayMs))
        Appear();
}

void LToolTip::Hide() {
    HoldIdleRequest(mShown, false);
    if (IsVisible())
        mLastHidden = GetToolkitHost().GetClockTime();
    SetVisible(false);
}

void LToolTip::OnIdleHook() {
    const uint32_t waited = GetToolkitHost().GetClockTime() - mDelayStart;
    if (IsVisible() && waited >= kHideDelayMs)
        Hide();
    else if (!IsVisible() && waited >= kShowDelayMs)
        Appear();
}

void LToolTip::Appear() {
    mDelayStart = GetToolkitHost().GetClockTime();
    if (const RCPtr<LControl> owner = GetParent())
        PlacePopupBeside(*this, GetRectInWindow(*owner).Inset(0, -kGap), Axis::Y);
    SetVisible(true);
}

} // namespace Orn
