// A control's rectangle: where it lies, and how a change of it spreads through the tree.

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Control/LayoutEngine.h"
#include "ornframework/ControlBase/Control/PerAxis.h"
#include "ornframework/ControlBase/Skin/Look.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/ObjectBase/ScopeExit.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

namespace Orn {
namespace {

/// In the window's coordinates; without a window, in the screen's.
TopLevelReferences GetTopLevelReferences(LRootWindow* window, SizeD clientSize) {
    const ToolkitHost& host = GetToolkitHost();
    const PointI origin = window ? window->GetScreenRect().Origin() : PointI();
    return {ToDoubleRect(host.GetScreenRect().MovedBy(-origin)), clientSize,
            ToDoublePoint(host.GetPointerPosition() - origin)};
}

RectD RunLayoutPasses(LControl& control, const TopLevelReferences& topLevel) {
    RectD rect;
    ComputeLayoutRect(control.GetLayoutDescriptor(), control.GetParent(), topLevel, rect);
    PointD position = rect.Origin();
    SizeD size = rect.Size();
    control.ApplyMinimumSize(position, size);
    control.ApplyMaximumSize(position, size);
    rect = {position, size};
    SnapRectToIntegers(rect);
    return rect;
}

bool Holds(const AxisLayout& layout, const PositionPlacement& position, const SizePlacement& size) {
    return layout.position == position && layout.size == size;
}

} // namespace

// ---- Geometry ----

PointD LControl::GetContentOrigin(int lookIndex) const {
    return GetClientRect(lookIndex).Origin() - mScrollOffset;
}

PointD LControl::GetPositionInParent() const {
    return mParent ? GetPosition() + mParent->GetContentOrigin() : GetPosition();
}

PointD LControl::GetWindowPosition() const {
    PointD position;
    for (const LControl* control = this; control; control = control->mParent.Get())
        position += control->GetPositionInParent();
    return position;
}

PointD LControl::GetScreenPosition() const {
    const RCPtr<LRootWindow>& window = GetRootWindowPtr();
    return GetWindowPosition() + (window ? ToDoublePoint(window->GetScreenRect().Origin()) : PointD());
}

PointI LControl::GetOffsetTo(const LControl& other) const {
    return RoundPointToInt(GetWindowPosition()) - RoundPointToInt(other.GetWindowPosition());
}

RectD LControl::GetClientRect(int lookIndex) const {
    const LLook* const look = FindLook(lookIndex == kActiveLook ? GetActiveLookIndex() : lookIndex);
    return look ? ToDoubleRect(look->GetClientRect()) : GetBounds();
}

RectD LControl::GetContentRect() const {
    return RectD(GetClientRect().Size());
}

RectD LControl::GetVisibleContentRect() const {
    return GetClientRect().MovedTo(mScrollOffset);
}

RectD LControl::GetScrollLimits(const RCPtr<LControl>&) const {
    return {0, 0, kMaxCoordinate, kMaxCoordinate};
}

EdgeRect LControl::GetChildrenBounds() const {
    EdgeRect bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const RCPtr<LControl>& child : mChildren) {
        if (child->IsDocked())
            continue;
        const EdgeRect rect = EdgeRect::FromRect(RoundToIntRect(child->mRect));
        bounds = {std::min(bounds.left, rect.left), std::min(bounds.top, rect.top), std::max(bounds.right, rect.right),
                  std::max(bounds.bottom, rect.bottom)};
    }
    return bounds;
}

// ---- Changing the layout descriptor ----

Result LControl::SetPlacement(Axis axis, const PositionPlacement& position, const SizePlacement& size) {
    const LLayoutDescriptor& layout = *mLayoutDescriptor;
    if (axis == Axis::X)
        return SetPlacementXY(position, size, layout.y.position, layout.y.size);
    if (axis == Axis::Y)
        return SetPlacementXY(layout.x.position, layout.x.size, position, size);
    return kInvalidArgument;
}

Result LControl::SetPlacementXY(const PositionPlacement& xPosition, const SizePlacement& xSize,
                                const PositionPlacement& yPosition, const SizePlacement& ySize) {
    const RCPtr<LLayoutDescriptor> layout = mLayoutDescriptor;
    const auto holdsRequest = [&] { return Holds(layout->x, xPosition, xSize) && Holds(layout->y, yPosition, ySize); };
    if (holdsRequest())
        return kOk;

    // Docking decides what the control is drawn above and what clips it, even where the rectangle stays.
    if (IsDocked(Axis::X) != xPosition.isDocked || IsDocked(Axis::Y) != yPosition.isDocked) {
        InvalidateOrderInParent();
        InvalidateWithFloating();
        if (mParent)
            mParent->InvalidateOwnRect(mRect, /*propagate=*/false);
    }
    layout->SetPlacement(Axis::X, xPosition, xSize);
    layout->SetPlacement(Axis::Y, yPosition, ySize);
    UpdateLayout();
    return holdsRequest() ? kOk : kNothingToDo;
}

Result LControl::SetAbsolutePosition(Axis axis, double absolute) {
    AxisLayout layout = mLayoutDescriptor->Along(axis);
    layout.position.absolute = absolute;
    return SetPlacement(axis, layout.position, layout.size);
}

Result LControl::SetSizeLimits(Axis axis, const SizeLimit& minimum, const SizeLimit& maximum) {
    if (!IsValid(axis))
        return kInvalidArgument;
    const RCPtr<LLayoutDescriptor> layout = mLayoutDescriptor;
    const AxisLayout& along = layout->Along(axis);
    const auto holdsRequest = [&] { return along.minimum == minimum && along.maximum == maximum; };
    if (holdsRequest())
        return kOk;

    layout->SetSizeLimits(axis, minimum, maximum);
    UpdateLayout();
    return holdsRequest() ? kOk : kNothingToDo;
}

Result LControl::FillWindow() {
    const PositionPlacement atOrigin{.reference = PositionReference::Client};
    const SizePlacement wholeClient{.reference = SizeReference::Client, .relative = 1};
    const RCPtr<LControl> keepAlive(this);
    const Result result = SetPlacementXY(atOrigin, wholeClient, atOrigin, wholeClient);
    // The skin may have asked for this very placement, and the client area is new all the same.
    UpdateLayout();
    return result;
}

bool LControl::SetClipToParent(bool clip) {
    if (clip == ClipsToParent())
        return clip;

    InvalidateWithFloating();
    mLayoutDescriptor->clipToParent = clip;
    InvalidateOrderInParent();
    if (mParent)
        mParent->AdjustUnclippedDescendants(clip ? -1 : 1);
    Invalidate();
    return clip;
}

bool LControl::ClipsToParent() const {
    return mLayoutDescriptor->clipToParent;
}

bool LControl::IsUnclipped(Ancestors ancestors) const {
    return !ClipsToParent() || (ancestors == Ancestors::Included && mParent && mParent->IsUnclipped(ancestors));
}

bool LControl::IsDocked() const {
    return IsDocked(Axis::X) || IsDocked(Axis::Y);
}

bool LControl::IsDocked(Axis axis) const {
    return mLayoutDescriptor->Along(axis).position.isDocked;
}

void LControl::InvalidateOrderInParent() {
    if (mParent)
        mParent->mChildren.InvalidateOrders();
}

// ---- Laying out ----

Result LControl::UpdateLayout() {
    const std::optional<RectD> rect = ComputeRect();
    return rect ? SetRect(rect->Origin(), rect->Size()) : kFailure;
}

std::optional<RectD> LControl::ComputeRect() {
    if (!mDescriptor || (mCreationComplete && !mParent && !mRootWindow))
        return std::nullopt;
    if (mParent)
        return RunLayoutPasses(*this, {});
    const RectI client = mRootWindow ? mRootWindow->GetScreenRect() : GetToolkitHost().GetScreenRect();
    return ComputeWindowRect(ToDoubleSize(client.Size()));
}

RectD LControl::ComputeWindowRect(SizeD clientSize) {
    return RunLayoutPasses(*this, GetTopLevelReferences(mRootWindow.Get(), clientSize));
}

Result LControl::OnRelayout(SizeI) {
    UpdateLayout();
    return kOk;
}

Result LControl::SetRect(PointD position, SizeD size) {
    if (mRect == RectD(position, size))
        return kNothingToDo;

    const RCPtr<LControl> keepAlive(this);
    BeginClientAreaChange();
    const bool resized = !IsSameSize(size, GetSize());
    InvalidateWithFloating();
    mRect = {position, size};
    ResizeLooks();

    if (resized && !mChildLayoutSuppressed)
        LayOutChildren();
    if (const RCPtr<LControl> parent = mParent)
        parent->LayOutChildrenAfter(*this);
    else if (const RCPtr<LRootWindow> window = mRootWindow)
        window->SetClientSize(RoundSizeToInt(GetSize()));

    if (const RCPtr<LControl> parent = mParent; parent && mRect.IsEmpty() && HasOrContainsFocus())
        parent->TakeFocus();

    InvalidateWithFloating();
    EndClientAreaChange();
    if (const RCPtr<LControl> parent = mParent)
        parent->OnParentResized(keepAlive);
    return kOk;
}

void LControl::LayOutChildren() {
    const ScopedValue suppressed(mChildLayoutSuppressed, true);
    const auto tellChildren = [this] {
        for (const RCPtr<LControl>& child : mChildren.Snapshot()) {
            const ScopedValue inLayout(mChildInLayout, child.Get());
            child->OnRelayout(RoundSizeToInt(GetSize()));
        }
    };

    const SizeD size = GetSize();
    tellChildren();
    // A size limit may depend on where the children have gone, and they in turn on what it makes of the size.
    UpdateLayout();
    if (GetSize() != size)
        tellChildren();
}

void LControl::LayOutChildrenAfter(const LControl& child) {
    if (mChildInLayout == &child)
        return;
    for (int index = mChildren.IndexOf(&child) + 1; index < mChildren.GetCount(); ++index) {
        const RCPtr<LControl> sibling = mChildren.GetAt(index);
        const ScopedValue inLayout(mChildInLayout, sibling.Get());
        sibling->UpdateLayout();
    }
}

Result LControl::OnParentResized(const RCPtr<LControl>& child) {
    if (!mChildLayoutSuppressed)
        UpdateLayout();
    InvalidateChild(child);
    return kOk;
}

Result LControl::OnParentScrolled(PointD, PointD) {
    if (IsDocked())
        UpdateLayout();
    return kOk;
}

SizeD LControl::GetMinimumLayoutSize() {
    const RCPtr<LControl> keepAlive(this);
    SizeD minimum;
    for (const Axis axis : kAxes) {
        const AxisLayout saved = mLayoutDescriptor->Along(axis);
        SetPlacement(axis, saved.position, {.reference = SizeReference::Self});
        Along(minimum, axis) = Along(GetSize(), axis);
        SetPlacement(axis, saved.position, saved.size);
    }
    return minimum;
}

SizeD LControl::GetMaximumSize() const {
    const auto fixed = [](const SizeLimit& limit) {
        return limit.reference == LimitReference::Self ? limit.absolute : 0;
    };
    return {fixed(mLayoutDescriptor->x.maximum), fixed(mLayoutDescriptor->y.maximum)};
}

} // namespace Orn
