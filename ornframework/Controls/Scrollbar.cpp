#include "ornframework/Controls/Scrollbar.h"

#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/Controls/Button.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <algorithm>
#include <cmath>

namespace Orn {
namespace {

constexpr const wchar_t* kDecreaseName = L"dec";
constexpr const wchar_t* kIncreaseName = L"inc";

constexpr double kDefaultMaximum = 100;

constexpr int kChannelLook = 0;
constexpr int kPressedChannelLook = 1;

enum class Step { Line, Page, Whole };

struct KeyAction {
    VirtualKey key;
    LScrollbar::NavigationKey maskBit;
    /// None for a key that serves both.
    std::optional<Axis> axis;
    Step step;
    int sign;
};

constexpr KeyAction kKeyActions[] = {
    {VirtualKey::Up, LScrollbar::kKeyUp, Axis::Y, Step::Line, -1},
    {VirtualKey::Down, LScrollbar::kKeyDown, Axis::Y, Step::Line, 1},
    {VirtualKey::Left, LScrollbar::kKeyLeft, Axis::X, Step::Line, -1},
    {VirtualKey::Right, LScrollbar::kKeyRight, Axis::X, Step::Line, 1},
    {VirtualKey::PageUp, LScrollbar::kKeyPageUp, Axis::Y, Step::Page, -1},
    {VirtualKey::PageDown, LScrollbar::kKeyPageDown, Axis::Y, Step::Page, 1},
    {VirtualKey::Home, LScrollbar::kKeyHome, std::nullopt, Step::Whole, -1},
    {VirtualKey::End, LScrollbar::kKeyEnd, std::nullopt, Step::Whole, 1},
};

double GetStepSize(Step step, const LScrollbar::Proportions& proportions) {
    if (step == Step::Whole)
        return 1;
    return step == Step::Page ? proportions.pageStep : proportions.lineStep;
}

} // namespace

// ---- Creation ----

LScrollbar::LScrollbar(const RCPtr<LControl>& parent, const String& name) : LControl(parent, name) {
    LControl::SetValueRange(0, kDefaultMaximum);
}

LScrollbar::~LScrollbar() = default;

Result LScrollbar::Initialize() {
    if (Failed(LControl::Initialize()))
        return kFailure;
    InitializeChannel();
    InitializeArrows();
    SetKeyMask(kAllKeys);
    return kOk;
}

void LScrollbar::InitializeChannel() {
    mChannel = GetChildByName(L"channel");
    if (!mChannel)
        return;
    mHandler.AddHandler(&LScrollbar::OnChannelPressChange, mChannel, kNidLeftDragConditionChange);
    mHandler.AddHandler(&LScrollbar::OnChannelHoverChange, mChannel, kNidHoverConditionChange);

    mThumb = mChannel->GetChildByName<LButton>(L"thumb");
    if (!mThumb)
        return;
    mHandler.AddHandler(&LScrollbar::OnThumbMouseMove, mThumb, kNidMouseMove);
    mHandler.AddHandler(&LScrollbar::OnThumbDragChange, mThumb, kNidLeftDragConditionChange);
    mThumb->SetKeepsPressedOutside(true);
}

void LScrollbar::InitializeArrows() {
    const RCPtr<LButton> decrease = GetChildByName<LButton>(kDecreaseName);
    const RCPtr<LButton> increase = GetChildByName<LButton>(kIncreaseName);
    for (const RCPtr<LButton>& arrow : {decrease, increase}) {
        if (!arrow)
            continue;
        mHandler.AddHandler(&LScrollbar::OnArrowRepeat, arrow, kNidButtonAutoRepeat);
        arrow->SetAutoRepeat(true);
    }
    if (decrease && increase) {
        // A bar that is too short as yet has its second arrow before the first.
        const PointD distance = increase->GetPosition() - decrease->GetPosition();
        mAxis = std::abs(distance.x) > std::abs(distance.y) ? Axis::X : Axis::Y;
    }
}

Result LScrollbar::OnCreated() {
    SetNotFocusable(true);
    for (const RCPtr<LControl>& part :
         {GetChildByName(kDecreaseName), GetChildByName(kIncreaseName), mChannel, RCPtr<LControl>(mThumb)}) {
        if (part)
            part->SetNotFocusable(true);
    }
    if (mThumb)
        mMinimumThumbLength = Along(mThumb->GetSize(), Across(mAxis));
    MeasureTrack();
    return kOk;
}

// ---- Value ----

double LScrollbar::SetValue(double value) {
    if (mGrabOffset) {
        mPendingValue.Set(value);
        return GetValue();
    }
    const RCPtr<LControl> keepAlive(this);
    LControl::SetValue(value);
    UpdateThumbPosition();
    return GetValue();
}

Result LScrollbar::SetValueRange(double minimum, double maximum, ValueScale scale) {
    const double value = NormalizedToValue(GetValue());
    const Result result = LControl::SetValueRange(minimum, maximum, scale);
    // Also after a refusal: during a drag, the value of this moment then waits for the drag's end.
    SetValue(ValueToNormalized(value));
    return result;
}

void LScrollbar::SetProportions(const Proportions& proportions) {
    mProportions = proportions;
    UpdateThumbSize();
}

// ---- Thumb ----

void LScrollbar::EndClientAreaChange() {
    LControl::EndClientAreaChange();
    MeasureTrack();
}

void LScrollbar::MeasureTrack() {
    if (!mThumb)
        return;
    mTrackLength = Along(mChannel->GetClientRect().Size(), mAxis);
    UpdateThumbSize();
}

double LScrollbar::GetThumbPosition() const {
    return Along(mThumb->GetPosition(), mAxis);
}

double LScrollbar::GetThumbTravel() const {
    return std::max(0.0, mTrackLength - mThumbLength);
}

void LScrollbar::UpdateThumbSize() {
    if (!mThumb)
        return;
    mThumbLength = RoundToNearest(std::max(mMinimumThumbLength, mTrackLength * mProportions.visibleFraction));
    AxisLayout layout = mThumb->GetLayoutDescriptor()->Along(mAxis);
    layout.size.absolute = mThumbLength;
    mThumb->SetPlacement(mAxis, layout.position, layout.size);
    UpdateThumbPosition();
}

void LScrollbar::UpdateThumbPosition() {
    if (mThumb && !mGrabOffset)
        mThumb->SetAbsolutePosition(mAxis, RoundToNearest(GetThumbTravel() * GetValue()));
}

Result LScrollbar::OnThumbDragChange(const RCPtr<LNotification>& notification) {
    const auto change = notification->GetParameterAs<LConditionsParam>();
    if (change->GetGained().Has(Condition::LeftDrag)) {
        mGrabOffset = RoundToNearest(Along(change->GetAnchor(), mAxis) - GetThumbPosition());
        mPendingValue.Clear();
    } else if (change->GetLost().Has(Condition::LeftDrag)) {
        mGrabOffset.reset();
        if (const std::optional<double> pending = mPendingValue.Take())
            SetValue(*pending);
    }
    return kHandled;
}

Result LScrollbar::OnThumbMouseMove(const RCPtr<LNotification>& notification) {
    const double travel = GetThumbTravel();
    if (!mGrabOffset || travel == 0)
        return kNotHandled;
    const PointI pointer = notification->GetParameterAs<LPointParam>()->GetPoint();
    const double position = std::clamp(GetThumbPosition() + Along(pointer, mAxis) - *mGrabOffset, 0.0, travel);
    if (position != GetThumbPosition()) {
        mThumb->SetAbsolutePosition(mAxis, position);
        LControl::SetValue(position / travel);
    }
    return kNotHandled;
}

// ---- Paging ----

LScrollbar::PageZone LScrollbar::HitTestChannel(PointD point) const {
    const double place = Along(point, mAxis);
    if (!mThumb || place < 0 || place > mTrackLength)
        return PageZone::None;
    if (place <= GetThumbPosition())
        return PageZone::BeforeThumb;
    return place >= GetThumbPosition() + mThumbLength ? PageZone::AfterThumb : PageZone::None;
}

Result LScrollbar::OnChannelPressChange(const RCPtr<LNotification>& notification) {
    const auto change = notification->GetParameterAs<LConditionsParam>();
    if (change->GetGained().Has(Condition::LeftPressed)) {
        const PointD contentOrigin = mChannel->GetPosition() + mChannel->GetClientRect().Origin();
        SetPageZone(HitTestChannel(change->GetAnchor() - contentOrigin));
        mPageRepeat.Start();
        Page();
    } else if (change->GetLost().Has(Condition::Captured)) {
        SetPageZone(PageZone::None);
    }
    UpdateHighlight();
    return kHandled;
}

// The highlight stays while the pointer is away, and is brought up to date when it comes back.
Result LScrollbar::OnChannelHoverChange(const RCPtr<LNotification>& notification) {
    if (!notification->GetParameterAs<LConditionsParam>()->GetGained().Has(Condition::Hover))
        return kHandled;
    mPageRepeat.Resume();
    if (mPageZone != PageZone::None)
        UpdateHighlight();
    return kHandled;
}

void LScrollbar::OnIdleHook() {
    if (!IsPointerInPageZone() || !mPageRepeat.TakeRepeat())
        return;
    const RCPtr<LControl> keepAlive(this);
    Page();
    UpdateHighlight();
}

void LScrollbar::SetPageZone(PageZone zone) {
    mPageZone = zone;
    HoldIdleRequest(mHoldsIdleRequest, zone != PageZone::None);
}

bool LScrollbar::IsPointerInPageZone() const {
    const RCPtr<LRootWindow>& window = GetRootWindowPtr();
    if (mPageZone == PageZone::None || !window || !mChannel->GetConditions().Has(Condition::Hover))
        return false;
    const PointD contentOrigin = mChannel->GetWindowPosition() + mChannel->GetClientRect().Origin();
    return HitTestChannel(PointD(window->GetCursorPosition()) - contentOrigin) == mPageZone;
}

void LScrollbar::Page() {
    if (mPageZone != PageZone::None)
        SetValue(GetValue() + (mPageZone == PageZone::BeforeThumb ? -1 : 1) * mProportions.pageStep);
}

void LScrollbar::UpdateHighlight() {
    if (!IsPointerInPageZone()) {
        mChannel->ClearLookRegions();
        mChannel->SetActiveLook(kChannelLook);
        return;
    }
    const double thumbStart = GetThumbPosition() + Along(mChannel->GetClientRect().Origin(), mAxis);
    PointD start;
    PointD end = mChannel->GetBounds().BottomRight();
    if (mPageZone == PageZone::BeforeThumb)
        Along(end, mAxis) = thumbStart;
    else
        Along(start, mAxis) = thumbStart + mThumbLength;

    LRegion pressed;
    pressed.AddDoubleRect(RectD::FromEdges(start.x, start.y, end.x, end.y));
    mChannel->SetLookWeight(kPressedChannelLook, 1, OtherLooks::Keep);
    mChannel->SetLookRegion(kPressedChannelLook, pressed);
    mChannel->ShowLookOver(kPressedChannelLook, kChannelLook);
}

// ---- Arrows and keys ----

Result LScrollbar::OnArrowRepeat(const RCPtr<LNotificationDistributor>& sender,
                                 const RCPtr<LNotification>& /*notification*/) {
    const bool decreases = RCPtr<LControl>(sender)->GetName() == kDecreaseName;
    SetValue(GetValue() + (decreases ? -1 : 1) * mProportions.lineStep);
    return kHandled;
}

Result LScrollbar::SetKeyMask(uint32_t mask) {
    mKeyMask = mask & kAllKeys;
    if (mKeyMask != 0) {
        mHandler.AddHandler(&LScrollbar::OnNavigationKey, GetParent(), kNidSiblingKey);
        mHandler.AddHandler(&LScrollbar::OnNavigationKey, kNidSiblingKey);
    }
    return mKeyMask == mask ? kOk : kInvalidArgument;
}

Result LScrollbar::OnNavigationKey(const RCPtr<LNotification>& notification) {
    const auto offer = notification->GetParameterAs<LSiblingKeyParam>();
    if (offer && HandleNavigationKey(offer->GetKey()) == kEventConsumed)
        offer->Consume();
    return kNotHandled;
}

Result LScrollbar::HandleNavigationKey(const KeyCode& key) {
    const auto action = std::ranges::find_if(kKeyActions, [&](const KeyAction& candidate) {
        return key.Matches(KeyCode::Pressed(candidate.key)) && (mKeyMask & candidate.maskBit) != 0 &&
               candidate.axis.value_or(mAxis) == mAxis;
    });
    if (action == std::end(kKeyActions) || !IsShowing())
        return kEventPassedOn;
    SetValue(std::clamp(GetValue() + action->sign * GetStepSize(action->step, mProportions), 0.0, 1.0));
    return kEventConsumed;
}

} // namespace Orn
