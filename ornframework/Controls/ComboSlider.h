#pragma once

#include "ornframework/Controls/DropDownControl.h"

namespace Orn {

/// "Framework.ComboSlider": a face that shows its value as a whole number of its range, and drops down a slider.
///
/// Children: "dropDownPanel", which floats and holds "slider". Looks: see `FaceLook`.
class LComboSlider : public LDropDownControl {
public:
    using LDropDownControl::LDropDownControl;

    double SetValue(double value) override;
    Result SetValueRange(double minimum, double maximum, ValueScale scale = ValueScale::Linear) override;

    bool IsDropDownOpen() const override;

    /// The panel moves left as far as it must to stay in the window. kFailure without a panel.
    Result ShowDropDown(bool open) override;

protected:
    Result Initialize() override;
    Result OnCreated() override;
    void OnValueChanged() override;
    void OnConditionsChanged(const LConditionsParam& change) override;

private:
    RCPtr<LControl> GetPanel() const;
    RCPtr<LControl> GetSlider() const;
    void PlacePanel(LControl& panel) const;
    void MoveSlider(double value);
    void UpdateFaceText();
    Result OnSliderValueChange();

    LNotificationHandler<LComboSlider> mHandler{*this};
};

} // namespace Orn
