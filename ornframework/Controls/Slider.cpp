#include "ornframework/Controls/Slider.h"

#include "ornframework/ControlBase/Control/ControlFactory.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/Controls/Button.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <algorithm>
#include <cmath>

namespace Orn {
namespace {

constexpr const wchar_t* kThumbName = L"thumb";
constexpr const wchar_t* kStartName = L"thumbStart";
constexpr const wchar_t* kEndName = L"thumbEnd";

/// The most that one click on the track changes the value.
constexpr double kClickStep = 0.1;

constexpr int kNormalLook = 0;
constexpr int kFocusedLook = 1;
constexpr int kDisabledLook = 2;

double Dot(PointD a, PointD b) {
    return a.x * b.x + a.y * b.y;
}

double GetLength(PointD vector) {
    return std::sqrt(Dot(vector, vector));
}

/// The point of the thumb that a click aims at: the marker's anchor, or its middle on an axis where that is 0.
PointI GetClickOffset(const LControl& marker) {
    PointD offset;
    for (const Axis axis : kAxes) {
        const double anchor = marker.GetLayoutDescriptor()->Along(axis).position.anchor;
        Along(offset, axis) = Along(marker.GetSize(), axis) * (anchor != 0 ? anchor : 0.5);
    }
    return RoundPointToInt(offset);
}

} // namespace

// ---- Creation ----

Result LSlider::Initialize() {
    if (Failed(LPanel::Initialize()))
        return kFailure;
    if (const RCPtr<LControlDescriptor> descriptor = CreateThumbDescriptor())
        GetToolkitHost().GetControlFactory().CreateControl(descriptor, RCPtr<LControl>(this));
    AdoptThumb();
    UpdateThumbFromValue();
    SetValueRange(0, ValueGestures::kDefaultMaximum);
    SetDragThreshold(0);
    return kOk;
}

Result LSlider::OnCreated() {
    // A rebuild keeps only the children that the skin names.
    if (mThumb && !mThumb->GetParent())
        AttachChild(mThumb, nullptr);
    for (const wchar_t* name : {kEndName, kStartName}) {
        if (const RCPtr<LControl> marker = GetChildByName(name))
            marker->SetVisible(false);
    }
    UpdateThumbFromValue();
    UpdateLook();
    return kOk;
}

Result LSlider::AttachChild(const RCPtr<LControl>& child, const RCPtr<LControlDescriptor>& descriptor) {
    if (descriptor || !child || child->GetName() != kThumbName)
        return LPanel::AttachChild(child, descriptor);

    const Result result = LPanel::AttachChild(child, CreateThumbDescriptor());
    if (Succeeded(result)) {
        child->SetVisible(true);
        AdoptThumb();
        UpdateThumbFromValue();
    }
    return result;
}

RCPtr<LControlDescriptor> LSlider::CreateThumbDescriptor() const {
    const RCPtr<LControl> marker = GetChildByName(kStartName);
    if (!marker)
        return nullptr;
    const RCPtr<LLayoutDescriptor> layout = marker->GetLayoutDescriptor()->Copy();
    for (const Axis axis : kAxes) {
        PositionPlacement& position = layout->Along(axis).position;
        position.isDocked = false;
        position.anchor = 0;
        position.relative = 0;
    }
    layout->tabStop = 0;
    layout->isVisible = true;
    return LControlFactory::CloneControlDescriptor(marker->GetDescriptor(), layout, kThumbName);
}

void LSlider::AdoptThumb() {
    const RCPtr<LControl> thumb = GetChildByName<LButton>(kThumbName);
    if (!thumb || thumb == mThumb)
        return;
    mThumb = thumb;
    mHandler.AddHandler(&LSlider::OnThumbMouseMove, mThumb, kNidMouseMove);
    mHandler.AddHandler(&LSlider::OnThumbDragChange, mThumb, kNidLeftDragConditionChange);
}

void LSlider::EndClientAreaChange() {
    LPanel::EndClientAreaChange();
    AdoptThumb();
    UpdateThumbFromValue();
}

// ---- Value ----

double LSlider::SetValue(double value) {
    return mGrabOffset ? mGestures.Defer(value) : ApplyValue(value);
}

double LSlider::ApplyValue(double value) {
    const RCPtr<LControl> keepAlive(this);
    const double stored = LControl::SetValue(value);
    UpdateThumbFromValue();
    return stored;
}

void LSlider::UpdateValueFromThumb() {
    if (mThumb)
        ApplyValue(TrackFraction(GetThumbPlace()));
}

void LSlider::UpdateThumbFromValue() {
    const std::optional<Track> track = FindTrack();
    if (track && mThumb && !mGrabOffset)
        MoveThumb(AddSaturated(RoundPointToInt(track->start), RoundPointToInt(track->span * GetThumbFraction())));
}

// ---- Track ----

std::optional<LSlider::Track> LSlider::FindTrack() const {
    const RCPtr<LControl> start = GetChildByName(kStartName);
    const RCPtr<LControl> end = GetChildByName(kEndName);
    if (!start || !end)
        return std::nullopt;
    return Track{start->GetPosition(), end->GetPosition() - start->GetPosition()};
}

PointI LSlider::ProjectOntoTrack(PointI point) const {
    const auto [start, span] = FindTrack().value_or(Track{});
    const double fraction = span == PointD() ? 0 : Dot(PointD(point) - start, span) / Dot(span, span);
    return RoundPointToInt(start + span * std::clamp(fraction, 0.0, 1.0));
}

double LSlider::TrackFraction(PointI place) const {
    const auto [start, span] = FindTrack().value_or(Track{});
    return span == PointD() ? 0 : GetLength(PointD(place) - start) / GetLength(span);
}

// ---- Thumb ----

PointI LSlider::GetThumbPlace() const {
    return RoundPointToInt(mThumb->GetPosition());
}

void LSlider::MoveThumb(PointI place) {
    if (place == GetThumbPlace())
        return;
    for (const Axis axis : kAxes)
        mThumb->SetAbsolutePosition(axis, Along(place, axis));
}

Result LSlider::OnThumbDragChange(const RCPtr<LNotification>& notification) {
    const auto change = notification->GetParameterAs<LConditionsParam>();
    const bool dragging = change->GetConditions().Has(Condition::LeftDrag);
    if (dragging && !mGrabOffset) {
        mGrabOffset = RoundPointToInt(change->GetAnchor() - mThumb->GetPosition());
        mGestures.BeginDrag();
    } else if (!dragging && mGrabOffset) {
        mGrabOffset.reset();
        mGestures.EndDrag();
    }
    return kHandled;
}

Result LSlider::OnThumbMouseMove(const RCPtr<LNotification>& notification) {
    if (!mGrabOffset || !FindTrack())
        return kNotHandled;
    const PointI pointer = GetThumbPlace() + notification->GetParameterAs<LPointParam>()->GetPoint();
    const PointI place = ProjectOntoTrack(pointer - *mGrabOffset);
    if (place != GetThumbPlace()) {
        MoveThumb(place);
        UpdateValueFromThumb();
    }
    return kNotHandled;
}

// ---- Presses beside the thumb ----

void LSlider::OnLeftClickHook(const RCPtr<LMouseButtonParam>& param) {
    StepTowards(param->GetPoint());
}

void LSlider::OnIdleHook() {
    const RCPtr<LRootWindow>& window = GetRootWindowPtr();
    if (window && IsPointerOver() && AcceptsInput() && mHoldRepeat.TakeRepeat())
        StepTowards(AddRoundedOffset(window->GetCursorPosition(), -GetWindowPosition()));
}

void LSlider::StepTowards(PointI pointer) {
    if (!mThumb || !FindTrack())
        return;
    const PointI inContent = AddRoundedOffset(pointer, GetScrollOffset() - GetClientRect().Origin());
    const PointI target = ProjectOntoTrack(inContent - GetClickOffset(*GetChildByName(kStartName)));
    if (target != GetThumbPlace())
        ApplyValue(std::clamp(TrackFraction(target), GetValue() - kClickStep, GetValue() + kClickStep));
}

// ---- Keys and conditions ----

void LSlider::HandleKeyEvent(const RCPtr<LKeyParam>& key) {
    if (mGestures.HandleKey(key) == kEventPassedOn)
        LPanel::HandleKeyEvent(key);
}

void LSlider::OnConditionsChanged(const LConditionsParam& change) {
    if (change.GetGained().Has(Condition::LeftDrag) && AcceptsInput())
        mHoldRepeat.Start();
    else if (change.GetLost().Has(Condition::LeftDrag))
        mHoldRepeat.Stop();
    HoldIdleRequest(mHoldsIdleRequest, mHoldRepeat.IsRunning());

    // The start and the end of a drag on the body leave the look and a run of keys as they are.
    if (change.GetChanged().Has(Condition::LeftDrag))
        return;
    mGestures.OnConditionsChanged(change, Condition::ContainsFocus);
    if (change.GetChanged().HasAny(Condition::ContainsFocus | Condition::Enabled))
        UpdateLook();
}

void LSlider::UpdateLook() {
    if (IsEnabled())
        SetActiveLook(ContainsFocus() ? kFocusedLook : kNormalLook);
    else
        SetActiveLook(kDisabledLook);
}

} // namespace Orn
