#pragma once

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/Controls/ValueGestures.h"

namespace Orn {

/// "Framework.Knob": shows its value as one of a series of frames. Raises the notifications of `ValueGestures`.
///
/// Looks: the frames, an empty slot, and then two optional overlays for the focus and for the disabled state. Of an
/// overlay, the picture of its fourth non-client part, or else of its client part, is laid over the frames.
///
/// A drag to the right or upwards raises the value, through the whole range in "LINEAR_GESTURE_FULL_RANGE" pixels;
/// with Ctrl it counts "FINE_ADJUST_MULTIPLIER" (0.25) times as much. With "RADIAL_GESTURE_START_ANGLE" or
/// "RADIAL_GESTURE_END_ANGLE", in degrees clockwise from the top, the knob turns to the pointer instead.
class LKnob : public LControl {
public:
    using LControl::LControl;

    /// While the user drags the knob the value waits for the end of the drag, and is dropped then if it lies
    /// outside 0..1.
    double SetValue(double value) override;

    /// The value that a double click or a click with Ctrl restores; at first there is none.
    void SetDefaultValue(std::optional<double> value) { mDefaultValue = value; }

    Result OnWheelVertical(const RCPtr<LMouseWheelParam>& param) override { return mGestures.HandleWheel(*param); }
    Result OnWheelHorizontal(const RCPtr<LMouseWheelParam>& param) override { return mGestures.HandleWheel(*param); }
    Result PreviewKey(const RCPtr<LKeyParam>& key) override { return mGestures.HandleKey(key); }

protected:
    Result Initialize() override;
    Result OnCreated() override;
    void OnValueChanged() override { ShowFrame(); }
    void OnConditionsChanged(const LConditionsParam& change) override;
    void OnMouseMoveHook(const RCPtr<LPointWithModifiersParam>& param) override;
    void OnLeftClickHook(const RCPtr<LMouseButtonParam>& param) override;

private:
    /// In degrees: 0 <= start < 360, and start < end <= start + 360.
    struct Sweep {
        double start;
        double end;
    };

    void ShowFrame();
    RCPtr<LBitmap> GetOverlayPicture(int look) const;
    void UpdateOverlay();

    bool IsDragged() const { return GetConditions().Has(Condition::LeftDrag); }
    /// The middle of the active look, or of the control without one; what the radial gesture turns around.
    PointI GetCentre() const;
    void TurnTowards(PointI pointer);
    void TurnAlong(PointI pointer);
    double GetLinearRange() const;

    /// Only a knob with the radial gesture has one.
    std::optional<Sweep> mSweep;
    /// In pixels; 0 for one that suits the frames.
    int32_t mLinearRange = 0;
    double mFineMultiplier = 0.25;
    int mFrameCount = 0;
    std::optional<double> mDefaultValue;

    PointI mLastPoint;
    PointI mPointBeforeLast;
    ValueGestures mGestures{*this};
};

} // namespace Orn
