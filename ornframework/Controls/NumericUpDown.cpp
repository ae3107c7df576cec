#include "ornframework/Controls/NumericUpDown.h"

#include "ornframework/Controls/Button.h"
#include "ornframework/Controls/TextBox.h"

#include <cmath>
#include <cwchar>
#include <limits>

namespace Orn {
namespace {

/// Nothing unless all of the text is a finite number.
std::optional<double> ParseNumber(const String& text) {
    const String trimmed = text.Trim();
    wchar_t* end = nullptr;
    const double number = std::wcstod(trimmed.GetText(), &end);
    return !trimmed.IsEmpty() && *end == L'\0' && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

} // namespace

Result LNumericUpDown::OnCreated() {
    for (const auto& [name, operation] : {std::pair(L"buttonUp", &LNumericUpDown::OnButtonUp),
                                          std::pair(L"buttonDown", &LNumericUpDown::OnButtonDown)}) {
        if (const RCPtr<LButton> button = GetChildByName<LButton>(name)) {
            button->SetAutoRepeat(true);
            button->SetNotFocusable(true);
            mHandler.AddHandler(operation, button, kNidButtonAutoRepeat);
        }
    }
    mHandler.AddHandler(&LNumericUpDown::OnTextValidating, GetTextBox(), kNidTextBoxValidating);
    ShowNumber();
    return LPanel::OnCreated();
}

RCPtr<LTextBox> LNumericUpDown::GetTextBox() const {
    return GetChildByName<LTextBox>(L"textBox");
}

// ---- The number ----

double LNumericUpDown::Round(double number) const {
    const double scale = std::pow(10.0, mDecimalPlaces);
    const double rounded = std::round(number * scale) / scale;
    // Else a small negative number would show as "-0".
    return rounded == 0 ? 0 : rounded;
}

double LNumericUpDown::GetNumber() const {
    return Round(NormalizedToValue(GetValue()));
}

void LNumericUpDown::SetNumber(double number) {
    SetValue(ValueToNormalized(Round(number)));
}

Result LNumericUpDown::SetDecimalPlaces(int32_t places) {
    if (places < 0 || places > std::numeric_limits<double>::digits10)
        return kInvalidArgument;
    mDecimalPlaces = places;
    ShowNumber();
    return kOk;
}

Result LNumericUpDown::SetValueRange(double minimum, double maximum, ValueScale scale) {
    const Result result = LPanel::SetValueRange(minimum, maximum, scale);
    ShowNumber();
    return result;
}

void LNumericUpDown::OnValueChanged() {
    ShowNumber();
}

String LNumericUpDown::FormatNumber() const {
    return String::Format(L"%.*f", mDecimalPlaces, GetNumber());
}

void LNumericUpDown::ShowNumber() {
    if (const RCPtr<LTextBox> textBox = GetTextBox())
        textBox->ReplaceText(FormatNumber(), LTextBox::Caret::Keep);
}

// ---- Input ----

Result LNumericUpDown::OnTextValidating(const RCPtr<LNotification>& notification) {
    const auto validation = notification->GetParameterAs<LTextValidationParams>();
    // A value that lies between two numbers must not move only because the focus passes through.
    if (!validation || validation->text == FormatNumber())
        return kHandled;
    const RCPtr<LControl> keepAlive(this);
    if (const std::optional<double> number = ParseNumber(validation->text))
        SetNumber(*number);
    validation->text = FormatNumber();
    return kHandled;
}

void LNumericUpDown::StepBy(double step) {
    const RCPtr<LControl> keepAlive(this);
    // The step starts from what has been typed.
    if (const RCPtr<LTextBox> textBox = GetTextBox())
        textBox->Validate();
    SetNumber(GetNumber() + step);
}

Result LNumericUpDown::OnButtonUp() {
    StepBy(mStep);
    return kHandled;
}

Result LNumericUpDown::OnButtonDown() {
    StepBy(-mStep);
    return kHandled;
}

void LNumericUpDown::HandleKeyEvent(const RCPtr<LKeyParam>& key) {
    if (key->GetKey().Matches(KeyCode::Pressed(VirtualKey::Up)))
        StepBy(mStep);
    else if (key->GetKey().Matches(KeyCode::Pressed(VirtualKey::Down)))
        StepBy(-mStep);
    else
        LPanel::HandleKeyEvent(key);
}

} // namespace Orn
