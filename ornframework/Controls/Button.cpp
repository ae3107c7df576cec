#include "ornframework/Controls/Button.h"

#include "ornframework/ControlBase/Skin/Look.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/ObjectBase/Exception.h"

#include <ranges>

namespace Orn {
namespace {

constexpr double kSimulatedClickSeconds = 0.15;

} // namespace

Result LButton::Initialize() {
    if (const Result result = LControl::Initialize(); Failed(result))
        return result;
    // The line number is the text's own, not a place in this file.
    ThrowIfFailed(mHandler.AddHandler(&LButton::OnSimulateClick, kNidSimulateClick),
                  {"Orn::LButton::Initialize", R"(Controls\Button)", 50});
    SetAutoValueSet(GetBoolCreateParam(L"AUTO_VALUE_SET").value_or(false));
    SetRadio(GetBoolCreateParam(L"IS_RADIO").value_or(false));
    UpdateLookState();
    return kOk;
}

// ---- Value ----

bool LButton::SetChecked(bool checked) {
    return IsOn(SetValue(checked ? 1 : 0));
}

Result LButton::SetAutoValueSet(bool autoValueSet) {
    mAutoValueSet = autoValueSet;
    return kOk;
}

Result LButton::SetRadio(bool radio) {
    mRadio = radio;
    return kOk;
}

void LButton::OnValueChanged() {
    if (mRadio && IsChecked() && GetParent())
        UncheckRadioSiblings();
    UpdateLookState();
}

void LButton::UncheckRadioSiblings() {
    const ControlList siblings = GetParent()->GetChildren().Snapshot();
    for (const RCPtr<LControl>& sibling : siblings | std::views::reverse) {
        if (const RCPtr<LButton> button(sibling); button && button != this && button->mRadio)
            button->SetValue(0);
    }
}

void LButton::OnLeftClickHook(const RCPtr<LMouseButtonParam>& /*param*/) {
    if (mAutoValueSet)
        SetChecked(mRadio || !IsChecked());
}

// ---- Look ----

void LButton::SetIcon(const RCPtr<LBitmap>& icon) {
    // Over a copy, which holds however the looks change meanwhile.
    for (const auto& [index, look] : LookSlots::Looks(GetExistingLooks())) {
        const RCPtr<LVisualPart>& picture = look->GetPicturePart();
        if (!picture || picture->GetBitmap() != icon)
            SetLookBitmap(index, icon, ResizeType::Center, false);
    }
}

void LButton::SetEnabled(bool enabled) {
    const RCPtr<LControl> keepAlive(this);
    LControl::SetEnabled(enabled);
    UpdateLookState();
}

void LButton::UpdateLookState() {
    if (!mClickThrough && !mSimulatedClickStart)
        SetActiveLook(GetLookIndex(GetStateLook(), IsChecked()));
}

StateLook LButton::GetStateLook() const {
    const Conditions conditions = GetConditions();
    if (!conditions.Has(Condition::Enabled))
        return StateLook::Disabled;

    const bool held = IsCaptured() && conditions.HasAny(Condition::LeftPressed | Condition::LeftDrag);
    if (held && (IsPointerOver() || mKeepsPressedOutside))
        return HasFocus() ? StateLook::FocusedPressed : StateLook::Pressed;
    if (held || (conditions.Has(Condition::Hover) && !IsCaptured()))
        return HasFocus() ? StateLook::FocusedHover : StateLook::Hover;
    return HasFocus() ? StateLook::Focused : StateLook::Normal;
}

bool LButton::ContainsPoint(PointI point) const {
    return !mClickThrough && LControl::ContainsPoint(point);
}

// ---- Auto-repeat ----

void LButton::OnConditionsChanged(const LConditionsParam& change) {
    if (mRepeat.IsRunning()) {
        if (change.GetGained().Has(Condition::Hover))
            mRepeat.Resume();
        if (change.GetLost().Has(Condition::Captured))
            mRepeat.Stop();
        UpdateIdleRequest();
    } else if (mAutoRepeat && change.GetGained().Has(Condition::LeftPressed) && IsEnabled()) {
        mRepeat.Start();
        UpdateIdleRequest();
        Dispatch(kNidButtonAutoRepeat);
    }
    UpdateLookState();
}

void LButton::OnIdleHook() {
    const RCPtr<LControl> keepAlive(this);
    if (mSimulatedClickStart && GetToolkitHost().GetTimeSeconds() - *mSimulatedClickStart >= kSimulatedClickSeconds)
        FinishSimulatedClick();
    if (IsPointerOver() && IsEnabled() && mRepeat.TakeRepeat())
        Dispatch(kNidButtonAutoRepeat);
}

void LButton::UpdateIdleRequest() {
    HoldIdleRequest(mHoldsIdleRequest, mRepeat.IsRunning() || mSimulatedClickStart);
}

// ---- Simulated clicks ----

Result LButton::PreviewKey(const RCPtr<LKeyParam>& key) {
    if (!key->GetKey().Matches(KeyCode::Pressed(VirtualKey::Return)))
        return kEventPassedOn;
    SimulateClick();
    return kEventConsumed;
}

Result LButton::OnSimulateClick() {
    if (IsEnabled())
        SimulateClick();
    return kHandled;
}

void LButton::SimulateClick() {
    const RCPtr<LControl> keepAlive(this);
    // The click that is under way must not be lost.
    if (mSimulatedClickStart)
        FinishSimulatedClick();

    mSimulatedClickStart = GetToolkitHost().GetTimeSeconds();
    TakeFocus();
    UpdateIdleRequest();
    SetActiveLook(GetLookIndex(StateLook::Pressed, IsChecked()));
    Invalidate();
}

void LButton::FinishSimulatedClick() {
    // First, because a subscriber may open a dialog, whose idle passes would finish the click again.
    mSimulatedClickStart.reset();
    UpdateIdleRequest();
    UpdateLookState();
    if (mAutoRepeat)
        Dispatch(kNidButtonAutoRepeat);
    OnLeftClick(LMouseButtonParam::Create(MouseButton::Left, {}, {}, false, {}));
}

} // namespace Orn
