#include "ornframework/Controls/Knob.h"

#include "ornframework/ControlBase/Skin/Look.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orn {
namespace {

constexpr double kFullTurn = 360;
constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

/// In pixels. The range that a knob chooses itself is the multiple of its frames that comes nearest to the first.
constexpr double kPreferredLinearRange = 128;
constexpr double kSmallestLinearRange = 2;

// Counted from the empty look that ends the frames.
constexpr int kFocusOverlay = 1;
constexpr int kDisabledOverlay = 2;

constexpr uint32_t kOverlayPart = 3;

double NormalizeAngle(double degrees) {
    const double rest = std::fmod(degrees, kFullTurn);
    return rest < 0 ? rest + kFullTurn : rest;
}

/// Right and up count as positive.
int32_t GetRise(PointI movement) {
    return movement.x - movement.y;
}

/// Along the falling diagonal the axes work against each other, so a wavering hand would turn the knob back and forth.
/// There, a step that goes against the trend loses its larger component.
int32_t GetDampedRise(PointI step, int32_t trend) {
    const bool onDiagonal = (step.x > 0 && step.y > 0) || (step.x < 0 && step.y < 0);
    const int32_t rise = GetRise(step);
    const bool againstTrend = (trend > 0 && rise < 0) || (trend < 0 && rise > 0);
    if (onDiagonal && againstTrend)
        (std::abs(step.x) > std::abs(step.y) ? step.x : step.y) = 0;
    return GetRise(step);
}

} // namespace

// ---- Creation ----

Result LKnob::Initialize() {
    const Result result = LControl::Initialize();
    if (Failed(result))
        return result;

    mLinearRange = GetCreateParam(L"LINEAR_GESTURE_FULL_RANGE").value_or(String()).ToInt();
    if (const double multiplier = GetNumberCreateParam(L"FINE_ADJUST_MULTIPLIER").value_or(0); multiplier != 0)
        mFineMultiplier = multiplier;

    const double startAngle = GetNumberCreateParam(L"RADIAL_GESTURE_START_ANGLE").value_or(0);
    const double endAngle = GetNumberCreateParam(L"RADIAL_GESTURE_END_ANGLE").value_or(0);
    if (startAngle != 0 || endAngle != 0) {
        const double start = NormalizeAngle(startAngle);
        const double end = NormalizeAngle(endAngle);
        mSweep = Sweep{start, end <= start ? end + kFullTurn : end};
        // The press itself turns the knob.
        SetDragThreshold(0);
    }
    SetValueRange(0, ValueGestures::kDefaultMaximum);
    return result;
}

Result LKnob::OnCreated() {
    mFrameCount = 0;
    while (mFrameCount < GetLookCount() && GetLook(mFrameCount))
        ++mFrameCount;
    UpdateOverlay();
    ShowFrame();
    return kOk;
}

// ---- Frames and overlays ----

void LKnob::ShowFrame() {
    if (mFrameCount > 0)
        SetActiveLook(RoundToInt((mFrameCount - 1) * GetValue()));
}

RCPtr<LBitmap> LKnob::GetOverlayPicture(int look) const {
    if (look >= GetLookCount() || !GetLook(look))
        return nullptr;
    const LLookDescriptor& overlay = *GetLook(look)->GetDescriptor();
    const RCPtr<LDockedPart>& docked =
        overlay.nonClientParts.GetCount() > kOverlayPart ? overlay.nonClientParts[kOverlayPart] : overlay.clientPart;
    const RCPtr<LVisualPart> part = docked ? docked->GetVisualPart() : nullptr;
    return part ? part->GetBitmap() : nullptr;
}

void LKnob::UpdateOverlay() {
    RCPtr<LBitmap> picture;
    if (!IsEnabled())
        picture = GetOverlayPicture(mFrameCount + kDisabledOverlay);
    else if (HasFocus())
        picture = GetOverlayPicture(mFrameCount + kFocusOverlay);
    for (int frame = 0; frame < mFrameCount; ++frame)
        SetLookBitmap(frame, picture, ResizeType::Stretch, false);
}

// ---- Gestures ----

double LKnob::SetValue(double value) {
    return IsDragged() ? mGestures.Defer(value) : LControl::SetValue(value);
}

void LKnob::OnConditionsChanged(const LConditionsParam& change) {
    if (change.GetGained().Has(Condition::LeftDrag)) {
        mLastPoint = mPointBeforeLast = RoundPointToInt(change.GetAnchor() - GetPosition());
        if (mSweep)
            TurnTowards(mLastPoint);
        mGestures.BeginDrag();
    } else if (change.GetLost().Has(Condition::LeftDrag)) {
        mGestures.EndDrag();
    }
    mGestures.OnConditionsChanged(change, Condition::HasFocus);

    if (change.GetChanged().HasAny(Condition::HasFocus | Condition::Enabled))
        UpdateOverlay();
}

void LKnob::OnMouseMoveHook(const RCPtr<LPointWithModifiersParam>& param) {
    if (!IsDragged())
        return;
    if (mSweep)
        TurnTowards(param->GetPoint());
    else
        TurnAlong(param->GetPoint());
}

void LKnob::OnLeftClickHook(const RCPtr<LMouseButtonParam>& param) {
    if (mDefaultValue && (param->IsDoubleClick() || param->GetModifiers().Has(Modifier::Ctrl)))
        LControl::SetValue(*mDefaultValue);
}

// Reckoned at each use, so that it follows a layout that gives the knob another size.
PointI LKnob::GetCentre() const {
    const RCPtr<LLook>& look = GetLook();
    const SizeD size = look ? ToDoubleSize(look->GetSize()) : GetSize();
    return {static_cast<int32_t>(size.width * 0.5), static_cast<int32_t>(size.height * 0.5)};
}

void LKnob::TurnTowards(PointI pointer) {
    const PointD offset(pointer - GetCentre());
    if (offset == PointD())
        return;
    const auto [start, end] = *mSweep;
    double angle = NormalizeAngle((std::atan2(offset.y, offset.x) + std::numbers::pi / 2) * kDegreesPerRadian);
    if (angle <= start)
        angle += kFullTurn;

    // Outside the sweep the nearer end holds.
    const double middleOfGap = (end + start + kFullTurn) / 2;
    LControl::SetValue(angle > middleOfGap ? 0 : (angle - start) / (end - start));
}

void LKnob::TurnAlong(PointI pointer) {
    const int32_t rise = GetDampedRise(pointer - mLastPoint, GetRise(pointer - mPointBeforeLast));
    mPointBeforeLast = std::exchange(mLastPoint, pointer);

    const double range = GetLinearRange();
    const double scale = GetToolkitHost().GetKeyState(VirtualKey::Control).down ? mFineMultiplier : 1;
    const double value = std::clamp(GetValue() + rise / (range - 1) * scale, 0.0, 1.0);
    const double steps = std::max(1.0, std::abs(range / scale) - 1);
    LControl::SetValue(RoundToNearest(value * steps) / steps);
}

double LKnob::GetLinearRange() const {
    if (mLinearRange != 0)
        return std::max<double>(mLinearRange, kSmallestLinearRange);
    const double frames = std::max(1, mFrameCount);
    return frames * std::max(1.0, RoundToNearest(kPreferredLinearRange / frames));
}

} // namespace Orn
