#include "ornframework/Controls/ScrollView.h"

#include "ornframework/ControlBase/Control/LayoutEngine.h"
#include "ornframework/ObjectBase/ScopeExit.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <algorithm>
#include <array>

namespace Orn {
namespace {

/// A bar's value goes through the range 0..1 and back, after which row 46 may read 45.9999.
constexpr double kRowTolerance = 1e-6;

constexpr double kLinesPerPage = 10;

/// A bar that comes or goes may change the content, and that the bars. The limit is for content that never settles.
constexpr int kMaxBarPasses = 3;

constexpr std::array kVerticalFirst{Axis::Y, Axis::X};

} // namespace

// ---- Creation ----

Result LScrollView::Initialize() {
    if (const Result result = LControl::Initialize(); Failed(result))
        return result;
    FindScrollBars();
    for (const Axis axis : kAxes) {
        if (mBars[axis])
            mHandler.AddHandler(&LScrollView::OnBarValueChange, mBars[axis], kNidValueChange);
    }
    UpdateScrollBars();
    return kOk;
}

Result LScrollView::ApplyCreateParams() {
    const Result result = LControl::ApplyCreateParams();
    SetAutoClientExtent({GetBoolCreateParam(L"AUTO_CLIENT_EXTENT_X").value_or(false),
                         GetBoolCreateParam(L"AUTO_CLIENT_EXTENT_Y").value_or(false)});
    return result;
}

Result LScrollView::CreateFromDescriptor(const RCPtr<LControlDescriptor>& descriptor) {
    if (!IsCreationComplete())
        return LControl::CreateFromDescriptor(descriptor);

    Result result = kOk;
    {
        // While the children are away there is nothing to measure, and the bars must keep the new skin's thickness.
        const ScopedValue noAutoExtent(mAutoExtent, {});
        const ScopedValue noBarUpdates(mUpdatingBars, true);
        result = LControl::CreateFromDescriptor(descriptor);
    }
    FindScrollBars();
    EndClientAreaChange();
    return result;
}

void LScrollView::FindScrollBars() {
    mCorner = GetChildByName(L"corner");
    mBars = {GetChildByName<LScrollbar>(L"hBar"), GetChildByName<LScrollbar>(L"vBar")};
    for (const Axis axis : kAxes) {
        const Axis across = Across(axis);
        double& thickness = Along(mFullBarThickness, across);
        thickness = mCorner ? mCorner->GetLayoutDescriptor()->Along(across).size.absolute : 0;
        if (thickness == 0 && mBars[axis])
            thickness = Along(mBars[axis]->GetSize(), across);
    }
}

void LScrollView::OnChildRemoved(const RCPtr<LControl>& child, int /*formerIndex*/) {
    for (const Axis axis : kAxes) {
        if (child == mBars[axis])
            mBars[axis] = nullptr;
    }
    if (child == mCorner)
        mCorner = nullptr;
    if (GetRootWindowPtr())
        UpdateAutoClientExtent();
}

// ---- Extent ----

Result LScrollView::SetClientExtent(SizeD extent) {
    if (IsSameSize(extent, mClientExtent))
        return kNothingToDo;
    const RCPtr<LControl> keepAlive(this);
    mClientExtent = extent;
    RefreshScrollBars();
    Dispatch(kNidClientExtentChange);
    return kOk;
}

void LScrollView::SetAutoClientExtent(PerAxis<bool> axes, SizeI margin) {
    mAutoExtent = axes;
    mAutoExtentMargin = margin;
    UpdateAutoClientExtent();
}

void LScrollView::UpdateAutoClientExtent() {
    if (!mAutoExtent.x && !mAutoExtent.y)
        return;
    SizeD measured = MeasureChildren() + SizeD(mAutoExtentMargin);
    for (const Axis axis : kAxes)
        Along(measured, axis) = std::clamp(Along(measured, axis), -kMaxCoordinate, kMaxCoordinate);
    SetClientExtent(
        {mAutoExtent.x ? measured.width : mClientExtent.width, mAutoExtent.y ? measured.height : mClientExtent.height});
}

SizeD LScrollView::MeasureChildren() const {
    SizeD extent;
    for (const RCPtr<LControl>& child : GetChildren()) {
        const PointD farCorner = RectD(RoundToIntRect(child->GetRect())).BottomRight();
        for (const Axis axis : kAxes) {
            if (!child->IsDocked(axis))
                Along(extent, axis) = std::max(Along(extent, axis), Along(farCorner, axis));
        }
    }
    return extent;
}

void LScrollView::BeginClientAreaChange() {
    mUpdatesSuspended = true;
    LControl::BeginClientAreaChange();
}

void LScrollView::EndClientAreaChange() {
    LControl::EndClientAreaChange();
    mUpdatesSuspended = false;
    UpdateAutoClientExtent();
    UpdateScrollBars();
}

void LScrollView::InvalidateChild(const RCPtr<LControl>& child) {
    if (!mUpdatingBars && !mSettingOffset && !mUpdatesSuspended) {
        if (child->IsDocked(Axis::X) && child->IsDocked(Axis::Y))
            UpdateScrollBars();
        else
            UpdateAutoClientExtent();
    }
    LControl::InvalidateChild(child);
}

// ---- Geometry ----

RectD LScrollView::GetContentRect() const {
    const SizeD view = GetClientRect().Size() - GetShownBarThickness();
    return {0, 0, std::max(0.0, view.width), std::max(0.0, view.height)};
}

RectD LScrollView::GetVisibleContentRect() const {
    const SizeD client = GetClientRect().Size();
    const EdgeRect children = GetChildrenBounds();
    const PointD contentEnd(children.right, children.bottom);

    PointD origin;
    SizeD size;
    for (const Axis axis : kAxes) {
        const double view = std::max(Along(mMinimumViewSize, axis), Along(client, axis));
        const double start = std::max(0.0, Along(GetScrollOffset(), axis) - (view - Along(client, axis)) / 2);
        Along(origin, axis) = start;
        Along(size, axis) = std::max(1.0, std::min(view, Along(contentEnd, axis) - start));
    }
    return {origin, size};
}

SizeD LScrollView::GetMaximumSize() const {
    SizeD size;
    for (const Axis axis : kAxes) {
        const SizeLimit& maximum = GetLayoutDescriptor()->Along(axis).maximum;
        Along(size, axis) =
            maximum.reference == LimitReference::Named ? Along(MeasureChildren(), axis) : maximum.absolute;
    }
    return size;
}

RectD LScrollView::GetScrollLimits(const RCPtr<LControl>& /*dragged*/) const {
    const SizeD view = GetContentRect().Size();
    SizeD range;
    for (const Axis axis : kAxes) {
        const double extent = Along(mClientExtent, axis);
        Along(range, axis) = extent > 0 ? std::max(0.0, extent - Along(view, axis)) : kMaxCoordinate;
    }
    return RectD(range);
}

// ---- Showing and hiding the bars ----

bool LScrollView::IsScrollBarShown(Axis axis) const {
    return mBars[axis] && mBars[axis]->IsShowing(Ancestors::Ignored);
}

SizeD LScrollView::GetBarThickness() const {
    if (mCorner)
        return mCorner->GetSize();
    return {mBars.y ? mBars.y->GetSize().width : 0, mBars.x ? mBars.x->GetSize().height : 0};
}

SizeD LScrollView::GetShownBarThickness() const {
    const SizeD thickness = GetBarThickness();
    return {IsScrollBarShown(Axis::Y) ? thickness.width : 0, IsScrollBarShown(Axis::X) ? thickness.height : 0};
}

void LScrollView::RefreshScrollBars() {
    UpdateScrollBars();
    if (UsesRetainedSurface())
        ResizeRetainedSurface();
}

void LScrollView::UpdateScrollBars() {
    mBarUpdateRequested = true;
    if (mUpdatingBars)
        return;
    const RCPtr<LControl> keepAlive(this);
    const ScopedValue updating(mUpdatingBars, true);
    for (int pass = 0; pass < kMaxBarPasses && std::exchange(mBarUpdateRequested, false); ++pass)
        FitScrollBars();
}

void LScrollView::FitScrollBars() {
    const PerAxis<bool> wasShown{IsScrollBarShown(Axis::X), IsScrollBarShown(Axis::Y)};
    const RectD oldView = GetContentRect();
    UpdateAutoClientExtent();

    const PerAxis<bool> needed = FindNeededBars(oldView.Size() + GetShownBarThickness());
    for (const Axis axis : kVerticalFirst)
        ShowScrollBar(axis, needed[axis]);
    UpdateBarRanges();

    for (const Axis axis : kVerticalFirst) {
        if (IsScrollBarShown(axis) != wasShown[axis])
            OnScrollBarShownChanged(axis);
    }
    if (GetContentRect() != oldView)
        OnViewRectChanged();
    UpdateAutoClientExtent();
}

PerAxis<bool> LScrollView::FindNeededBars(SizeD fullView) const {
    const auto needs = [&](Axis axis, bool otherBarShows) {
        const double view = Along(fullView, axis) - (otherBarShows ? Along(mFullBarThickness, axis) : 0);
        return mBars[axis] && Along(mClientExtent, axis) > view;
    };
    const bool horizontal = needs(Axis::X, needs(Axis::Y, false));
    return {horizontal, needs(Axis::Y, horizontal)};
}

void LScrollView::ShowScrollBar(Axis axis, bool show) {
    if (!mBars[axis])
        return;
    const RCPtr<LControl> sized = mCorner ? mCorner : RCPtr<LControl>(mBars[axis]);
    const Axis across = Across(axis);
    const PositionPlacement position = sized->GetLayoutDescriptor()->Along(across).position;
    sized->SetPlacement(across, position, {.absolute = show ? Truncate(Along(mFullBarThickness, across)) : 0});
}

// ---- The bars and the scroll offset ----

LScrollView::BarScale LScrollView::GetBarScale(Axis axis) const {
    const bool byRows = ScrollsByRows(axis);
    const double unit = byRows ? mRows[axis].size : 1;
    const auto toUnits = [&](double pixels) { return byRows ? Truncate(pixels / unit) : pixels; };
    const double content = toUnits(Along(mClientExtent, axis));
    const double view = toUnits(Along(GetContentRect().Size(), axis));

    const double range = std::max(0.0, content - view);
    const double pageStep = range > 0 ? std::min(1.0, view / range) : 1;
    const double lineStep = byRows ? 1 / std::max(1.0, range) : pageStep / kLinesPerPage;
    return {unit, range, {lineStep, pageStep, range > 0 ? view / content : 1}};
}

void LScrollView::UpdateBarRanges() {
    for (const Axis axis : kAxes) {
        const RCPtr<LScrollbar> bar = mBars[axis];
        if (!bar)
            continue;
        const BarScale scale = GetBarScale(axis);
        bar->SetProportions(scale.proportions);
        {
            const ScopedValue moving(mMovingBar, true);
            bar->SetValueRange(0, scale.range);
        }
        ScrollAxisTo(axis, std::clamp(Along(GetScrollOffset(), axis), 0.0, scale.range * scale.unit));
        MoveBarToOffset(axis);
    }
}

PointD LScrollView::SetScrollOffset(PointD offset) {
    const RCPtr<LControl> keepAlive(this);
    const ScopedValue setting(mSettingOffset, true);
    return LControl::SetScrollOffset(offset);
}

void LScrollView::ScrollAxisTo(Axis axis, double offset) {
    PointD target = GetScrollOffset();
    Along(target, axis) = RoundToNearest(offset);
    if (target != GetScrollOffset())
        SetScrollOffset(target);
}

void LScrollView::ScrollRetainedSurface(PointD oldOffset, PointD newOffset) {
    for (const Axis axis : kAxes)
        MoveBarToOffset(axis);
    LControl::ScrollRetainedSurface(oldOffset, newOffset);
}

void LScrollView::MoveBarToOffset(Axis axis) {
    const RCPtr<LScrollbar> bar = mBars[axis];
    if (!bar)
        return;
    const BarScale scale = GetBarScale(axis);
    const ScopedValue moving(mMovingBar, true);
    bar->SetValue(scale.range > 0 ? Along(GetScrollOffset(), axis) / (scale.range * scale.unit) : 0);
}

Result LScrollView::OnBarValueChange(const RCPtr<LNotificationDistributor>& sender,
                                     const RCPtr<LNotification>& /*notification*/) {
    for (const Axis axis : kAxes) {
        if (mMovingBar || sender != mBars[axis])
            continue;
        const double value = mBars[axis]->NormalizedToValue(mBars[axis]->GetValue());
        ScrollAxisTo(axis, ScrollsByRows(axis) ? Truncate(value + kRowTolerance) * mRows[axis].size : value);
    }
    return kHandled;
}

// ---- Pointer ----

Result LScrollView::OnWheelVertical(const RCPtr<LMouseWheelParam>& param) {
    return ScrollByWheel(param->GetModifiers().Has(Modifier::Alt) ? Axis::X : Axis::Y, *param);
}

Result LScrollView::OnWheelHorizontal(const RCPtr<LMouseWheelParam>& param) {
    return ScrollByWheel(Axis::X, *param);
}

Result LScrollView::ScrollByWheel(Axis preferredAxis, const LMouseWheelParam& wheel) {
    const Axis axis = IsScrollBarShown(preferredAxis) ? preferredAxis : Across(preferredAxis);
    if (!IsScrollBarShown(axis))
        return kEventPassedOn;
    const RCPtr<LScrollbar> bar = mBars[axis];
    const LScrollbar::Proportions& steps = bar->GetProportions();
    const double step = wheel.GetModifiers().Has(Modifier::Shift) ? steps.pageStep : steps.lineStep;
    const bool forward = wheel.GetDirection() == WheelDirection::Down || wheel.GetDirection() == WheelDirection::Right;
    bar->SetValue(bar->GetValue() + (forward ? step : -step));
    return kEventConsumed;
}

void LScrollView::OnConditionsChanged(const LConditionsParam& change) {
    if (mScrollsByDragging && change.GetGained().Has(Condition::LeftDrag))
        SetDragMode(DragMode::ScrollContent, DragOption::X);
}

} // namespace Orn
