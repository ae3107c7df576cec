#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/ObjectBase/ScopeExit.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <algorithm>
#include <cmath>

namespace Orn {

double LControl::SetValue(double value) {
    // Unlike std::clamp, this keeps NaN out.
    const double clamped = value > 0 ? std::min(value, 1.0) : 0;
    if (clamped == mValue)
        return mValue;
    const RCPtr<LControl> keepAlive(this);
    mValue = clamped;
    OnValueChanged();
    Dispatch(kNidValueChange, LValueParam::Create(mValue, NormalizedToValue(mValue)));
    return mValue;
}

Result LControl::SetValueRange(double minimum, double maximum, ValueScale scale) {
    const bool valid = scale == ValueScale::Linear || (scale == ValueScale::Logarithmic && minimum > 0 && maximum > 0);
    if (!valid)
        return kInvalidArgument;
    mValueRange = {minimum, maximum, scale};
    return kOk;
}

double LControl::NormalizedToValue(double normalized) const {
    const auto [minimum, maximum, scale] = mValueRange;
    if (scale == ValueScale::Logarithmic)
        return minimum * std::pow(maximum / minimum, normalized);
    return (maximum - minimum) * normalized + minimum;
}

double LControl::ValueToNormalized(double value) const {
    const auto [minimum, maximum, scale] = mValueRange;
    if (minimum == maximum)
        return 0;
    const double clamped = std::clamp(value, std::min(minimum, maximum), std::max(minimum, maximum));
    if (scale == ValueScale::Logarithmic)
        return std::log(clamped / minimum) / std::log(maximum / minimum);
    return (clamped - minimum) / (maximum - minimum);
}

PointD LControl::SetScrollOffset(PointD offset) {
    const PointD rounded{RoundToNearest(offset.x), RoundToNearest(offset.y)};
    if (rounded == mScrollOffset)
        return mScrollOffset;
    const RCPtr<LControl> keepAlive(this);
    MoveContent(rounded);
    Dispatch(kNidScrollOffsetChange);
    RedispatchPointerIfInside();
    return mScrollOffset;
}

void LControl::MoveContent(PointD offset) {
    const ScopedValue scrolling(mScrolling, true);

    // Floating descendants move with the content, but lie outside the control's own area.
    InvalidateUnclipped();
    const PointD oldOffset = std::exchange(mScrollOffset, offset);
    for (const RCPtr<LControl>& child : mChildren.Snapshot())
        child->OnParentScrolled(oldOffset, offset);
    InvalidateUnclipped();

    Invalidate();
    ScrollRetainedSurface(oldOffset, offset);
}

void LControl::RedispatchPointerIfInside() {
    const RCPtr<LRootWindow> window = GetRootWindowPtr();
    if (!window || !window->GetHoverControl())
        return;
    const PointI pointer = AddRoundedOffset(window->GetCursorPosition(), -GetWindowPosition());
    if (GetBounds().Contains(PointD(pointer)))
        window->RedispatchPointer();
}

} // namespace Orn
