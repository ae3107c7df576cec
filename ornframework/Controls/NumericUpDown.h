#pragma once

#include "ornframework/Controls/Panel.h"

namespace Orn {

class LTextBox;

/// "Framework.NumericUpDown": a number within the value range, which is empty until it is set. The user types it, or
/// steps it with the buttons or with Up and Down. A change is kNidValueChange; a text that is no number is undone.
///
/// Children: "textBox", "buttonUp" and "buttonDown".
class LNumericUpDown : public LPanel {
public:
    using LPanel::LPanel;

    /// The value in the terms of its range, as it is shown.
    double GetNumber() const;

    /// Rounds to the decimal places and clamps into the range.
    void SetNumber(double number);

    double GetStep() const { return mStep; }
    void SetStep(double step) { mStep = step; }

    int32_t GetDecimalPlaces() const { return mDecimalPlaces; }
    /// kInvalidArgument below 0, and for more than a double has.
    Result SetDecimalPlaces(int32_t places);

    Result SetValueRange(double minimum, double maximum, ValueScale scale = ValueScale::Linear) override;
    void HandleKeyEvent(const RCPtr<LKeyParam>& key) override;

protected:
    Result OnCreated() override;
    void OnValueChanged() override;

private:
    RCPtr<LTextBox> GetTextBox() const;
    double Round(double number) const;
    String FormatNumber() const;
    void ShowNumber();
    void StepBy(double step);

    Result OnButtonUp();
    Result OnButtonDown();
    Result OnTextValidating(const RCPtr<LNotification>& notification);

    LNotificationHandler<LNumericUpDown> mHandler{*this};
    double mStep = 1;
    int32_t mDecimalPlaces = 0;
};

} // namespace Orn
