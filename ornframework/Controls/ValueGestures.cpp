#include "ornframework/Controls/ValueGestures.h"

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ObjectBase/Holder.h"

namespace Orn {
namespace {

/// 0 for a key that is no arrow.
int GetUnitsOf(VirtualKey key) {
    if (key == VirtualKey::Right || key == VirtualKey::Up)
        return 1;
    return key == VirtualKey::Left || key == VirtualKey::Down ? -1 : 0;
}

} // namespace

void ValueGestures::BeginDrag() {
    mPendingValue.Clear();
    mControl.Dispatch(kNidValueChangeCapture, MakeRC<LHolder<bool>>(true));
}

void ValueGestures::EndDrag() {
    const RCPtr<LControl> keepAlive(&mControl);
    if (const std::optional<double> value = mPendingValue.Take())
        mControl.SetValue(*value);
    mControl.Dispatch(kNidValueChangeCapture, MakeRC<LHolder<bool>>(false));
}

double ValueGestures::Defer(double value) {
    mPendingValue.Set(value);
    return mControl.GetValue();
}

Result ValueGestures::HandleKey(const RCPtr<LKeyParam>& key) {
    const KeyCode code = key->GetKey();
    const int units = GetUnitsOf(code.GetVirtualKey());
    if (units == 0 || (code.IsKeyDown() && !code.GetModifiers().IsEmpty()))
        return kEventPassedOn;

    const RCPtr<LControl> keepAlive(&mControl);
    const bool wasInRun = std::exchange(mInKeyRun, code.IsKeyDown());
    if (!code.IsKeyDown()) {
        mControl.Dispatch(kNidValueChangeKeyUp, key);
        return kEventConsumed;
    }
    if (!wasInRun)
        mControl.Dispatch(kNidValueChangeKeyDown, key);
    Step(units);
    return kEventConsumed;
}

Result ValueGestures::HandleWheel(const LMouseWheelParam& wheel) {
    if (!mControl.IsEnabled())
        return kEventPassedOn;
    const WheelDirection direction = wheel.GetDirection();
    Step(direction == WheelDirection::Up || direction == WheelDirection::Right ? 1 : -1);
    return kEventConsumed;
}

void ValueGestures::OnConditionsChanged(const LConditionsParam& change, Condition focus) {
    if (change.GetChanged().Has(Condition::LeftDrag) || !change.GetLost().Has(focus))
        return;
    if (std::exchange(mInKeyRun, false))
        mControl.Dispatch(kNidValueChangeKeyUp);
}

void ValueGestures::Step(int units) {
    mControl.SetValue(mControl.ValueToNormalized(mControl.NormalizedToValue(mControl.GetValue()) + units));
}

} // namespace Orn
