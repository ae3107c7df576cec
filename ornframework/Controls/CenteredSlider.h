#pragma once

#include "ornframework/Controls/Slider.h"

namespace Orn {

/// "Framework.CenteredSlider": the base of sliders that show something between a centre and the thumb, as a balance
/// control does.
class LCenteredSlider : public LSlider {
public:
    using LSlider::LSlider;

protected:
    Result Initialize() override;
    double ApplyValue(double value) override;

    /// Called once the thumb is made, and whenever it has followed a value.
    virtual void SetBoundsPosFromThumbPos() {}
};

} // namespace Orn
