#include "ornframework/Controls/CenteredSlider.h"

namespace Orn {

Result LCenteredSlider::Initialize() {
    const Result result = LSlider::Initialize();
    if (Succeeded(result))
        SetBoundsPosFromThumbPos();
    return result;
}

double LCenteredSlider::ApplyValue(double value) {
    const RCPtr<LControl> keepAlive(this);
    const double stored = LSlider::ApplyValue(value);
    // The skin's initial value comes before the thumb.
    if (IsCreationComplete())
        SetBoundsPosFromThumbPos();
    return stored;
}

} // namespace Orn
