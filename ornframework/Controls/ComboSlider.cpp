#include "ornframework/Controls/ComboSlider.h"

#include "ornframework/ControlBase/Skin/ControlDescriptor.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/Controls/Slider.h"

#include <algorithm>

namespace Orn {

// ---- Creation ----

Result LComboSlider::Initialize() {
    if (Failed(LDropDownControl::Initialize()))
        return kFailure;
    if (const RCPtr<LControl> slider = GetSlider())
        mHandler.AddHandler(&LComboSlider::OnSliderValueChange, slider, kNidValueChange);
    return kOk;
}

Result LComboSlider::OnCreated() {
    ShowDropDown(false);
    OnValueChanged();
    return kOk;
}

RCPtr<LControl> LComboSlider::GetPanel() const {
    return GetChildByName(L"dropDownPanel");
}

RCPtr<LControl> LComboSlider::GetSlider() const {
    const RCPtr<LControl> panel = GetPanel();
    return panel ? panel->GetChildByName<LSlider>(L"slider") : nullptr;
}

// ---- Value ----

double LComboSlider::SetValue(double value) {
    const RCPtr<LControl> keepAlive(this);
    MoveSlider(value);
    return LControl::SetValue(value);
}

Result LComboSlider::SetValueRange(double minimum, double maximum, ValueScale scale) {
    const Result result = LControl::SetValueRange(minimum, maximum, scale);
    UpdateFaceText();
    return result;
}

void LComboSlider::OnValueChanged() {
    MoveSlider(GetValue());
    UpdateFaceText();
}

Result LComboSlider::OnSliderValueChange() {
    if (const RCPtr<LControl> slider = GetSlider())
        LControl::SetValue(slider->GetValue());
    return kHandled;
}

void LComboSlider::MoveSlider(double value) {
    if (const RCPtr<LControl> slider = GetSlider())
        slider->SetValue(value);
}

void LComboSlider::UpdateFaceText() {
    ApplyText(String::Format(L"%0.0f", NormalizedToValue(GetValue())));
}

// ---- The drop-down ----

bool LComboSlider::IsDropDownOpen() const {
    const RCPtr<LControl> panel = GetPanel();
    return panel && panel->IsShowing(Ancestors::Ignored);
}

Result LComboSlider::ShowDropDown(bool open) {
    const RCPtr<LControl> panel = GetPanel();
    if (!panel)
        return kFailure;
    const RCPtr<LControl> keepAlive(this);
    if (open)
        PlacePanel(*panel);
    panel->SetVisible(open);
    SetActiveLook(GetFaceLook());
    return kOk;
}

void LComboSlider::PlacePanel(LControl& panel) const {
    const RCPtr<LRootWindow>& window = GetRootWindowPtr();
    if (!window)
        return;
    const double faceLeft = GetWindowPosition().x;
    const double rightmost = window->GetScreenRect().width - panel.GetSize().width;
    double left = faceLeft + panel.GetDescriptor()->layout->x.position.absolute;
    if (left > rightmost)
        left = std::max(0.0, rightmost);
    panel.SetAbsolutePosition(Axis::X, left - faceLeft);
}

void LComboSlider::OnConditionsChanged(const LConditionsParam& change) {
    LDropDownControl::OnConditionsChanged(change);
    SetActiveLook(GetFaceLook());
}

} // namespace Orn
