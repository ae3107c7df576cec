#include "ornframework/ControlBase/Control/LayoutEngine.h"

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Control/PerAxis.h"
#include "ornframework/ControlBase/Skin/Look.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <cmath>

namespace Orn {
namespace {

/// A size limit of this name refers to all children together.
constexpr std::wstring_view kAllChildren = L"Children";

/// A rectangle's stretch along one axis.
struct Span {
    double start = 0;
    double extent = 0;

    double End() const { return start + extent; }

    /// The coordinate that a placement names.
    double Locate(float relative, double absolute) const {
        return RoundToNearest(relative * extent) + start + absolute;
    }
};

Span SpanOf(const RectD& rect, Axis axis) {
    return {Along(rect.Origin(), axis), Along(rect.Size(), axis)};
}

// Unlike LControl::GetClientRect this also answers while a control is being built and none of its looks is active.
RectD GetLayoutClientRect(const LControl& control) {
    const RCPtr<LLook>& look = control.GetLook();
    return look ? ToDoubleRect(look->GetClientRect()) : control.GetBounds();
}

/// The placement pass for one control.
class Placer {
public:
    Placer(const LControl* parent, const TopLevelReferences& topLevel)
        : mParent(parent), mOuter(topLevel.screen), mClient(topLevel.clientSize), mPointer(topLevel.pointer) {
        if (parent) {
            const RectD client = GetLayoutClientRect(*parent);
            mOuter = parent->GetBounds().MovedBy(-client.Origin());
            mClient = RectD(client.Size());
            mScroll = parent->GetScrollOffset();
        }
    }

    Span Place(const AxisLayout& layout, Axis axis) const {
        const PositionPlacement& position = layout.position;
        const double anchorPoint = GetReference(position, axis).Locate(position.relative, position.absolute);
        const double extent = GetExtent(layout, axis, anchorPoint);
        const double docking = position.isDocked ? Along(mScroll, axis) : 0;
        return {anchorPoint - position.anchor * extent + docking, extent};
    }

private:
    double GetExtent(const AxisLayout& layout, Axis axis, double anchorPoint) const {
        const SizePlacement& size = layout.size;
        if (size.reference == SizeReference::Self)
            return std::max(size.absolute, 0.0);

        // The placement names an edge. The anchor says which share of the control lies between it and the anchor point.
        const float anchor = layout.position.anchor;
        const double distance = GetReference(size, axis).Locate(size.relative, size.absolute) - anchorPoint;
        if (distance > 0 && anchor >= 0 && anchor < 1)
            return distance * (1 / (1 - anchor));
        if (distance < 0 && anchor > 0 && anchor <= 1)
            return distance * (1 / -anchor);
        return 0;
    }

    template <class Placement> Span GetReference(const Placement& placement, Axis axis) const {
        using Reference = decltype(placement.reference);
        if (placement.reference == Reference::Named)
            return GetSibling(placement.referenceName, axis);
        return SpanOf(placement.reference == Reference::Parent ? mOuter : mClient, axis);
    }

    Span GetSibling(const String& name, Axis axis) const {
        if (!mParent)
            return {Along(mPointer, axis), 0};
        const RCPtr<LControl>& sibling = mParent->GetChildren().Find(name);
        if (!sibling)
            return {};
        return SpanOf(sibling->GetRect().MovedBy(sibling->IsDocked(axis) ? -mScroll : PointD()), axis);
    }

    const LControl* mParent;
    RectD mOuter;
    RectD mClient;
    PointD mPointer;
    PointD mScroll;
};

/// Grows a size to what the control's text needs, and decides whether that text wraps.
class TextFitter {
public:
    explicit TextFitter(const LControl& control) : mControl(control), mLook(control.GetLook().Get()) {}

    double GetMinimum(Axis axis, SizeD size) const {
        const AxisLayout& layout = mControl.GetLayoutDescriptor()->Along(axis);
        const double fixed = layout.minimum.absolute;
        if (layout.textOverflow != TextOverflow::Expand || !mLook || !mLook->GetFontText())
            return fixed;
        if (axis == Axis::Y)
            return std::max(fixed, GetHeightForText(size));

        const double minimum = std::max(fixed, GetWidthForText(size));
        const SizeLimit& maximum = layout.maximum;
        const bool wraps =
            maximum.reference == LimitReference::Self && maximum.absolute > 0 && minimum > maximum.absolute;
        SetWordWrap(wraps);
        return wraps ? maximum.absolute : minimum;
    }

private:
    const TextProperties& GetProperties() const { return *mLook->GetDescriptor()->textProperties; }
    /// Its extents stay within the range in which a float still holds every whole number.
    SizeF GetTextArea(SizeD size) const {
        const SizeF area = mLook->GetDescriptor()->GetTextRect(SizeF(size)).Size();
        return {ClampFloatCoordinate(area.width), ClampFloatCoordinate(area.height)};
    }

    double GetWidthForText(SizeD size) const {
        const float missing = static_cast<float>(mLook->GetFontText()->GetTextWidth()) - GetTextArea(size).width;
        return Grow(size.width, missing, GetProperties().right.relative - GetProperties().left.relative);
    }

    double GetHeightForText(SizeD size) const {
        const SizeF area = GetTextArea(size);
        const int32_t height = mLook->GetFontText()->GetHeightForWidth(static_cast<int32_t>(Truncate(area.width)));
        return Grow(size.height, static_cast<float>(height) - area.height,
                    GetProperties().bottom.relative - GetProperties().top.relative);
    }

    /// 0 when the text fits already, or when its area, which takes `share` of the extent, would gain nothing.
    static double Grow(double extent, float missing, float share) {
        return missing > 0 && share > 0 ? extent + std::ceil(std::ceil(missing) / share) : 0;
    }

    void SetWordWrap(bool wrap) const {
        for (const auto& [index, look] : mControl.GetExistingLooks()) {
            if (look->GetFontText())
                look->GetFontText()->SetWordWrap(wrap);
        }
    }

    const LControl& mControl;
    const LLook* mLook;
};

/// The minimum or the maximum pass on one axis of the rectangle that a control is about to take.
class Limiter {
public:
    Limiter(const LControl& control, Axis axis, PointD& position, SizeD& size)
        : mControl(control), mAxis(axis), mLayout(control.GetLayoutDescriptor()->Along(axis)),
          mAnchor(mLayout.position.anchor), mPosition(position), mSize(size), mStart(Along(position, axis)),
          mExtent(Along(size, axis)) {}

    Result ApplyMinimum() {
        const SizeLimit& limit = mLayout.minimum;
        if (limit.reference == LimitReference::Self) {
            const double minimum = TextFitter(mControl).GetMinimum(mAxis, mSize);
            return mExtent < minimum ? ResizeAroundAnchor(minimum) : kOk;
        }

        const std::optional<RectD> reference = FindReference(limit.referenceName, Floating::Ignored);
        if (!reference || SpanOf(*reference, mAxis).extent <= 0)
            return kOk;
        const double edge = GetEdge(limit, *reference);
        // An edge before the start moves the start back to it, and all of the extent that keeps the anchor point is
        // what the children need. Else they need what lies between the start and the edge.
        const bool edgeBeforeStart = edge < mStart;
        const Result result = GrowTo(edge);
        if (Failed(result))
            return result;
        return MakeRoomForFrame(limit, edgeBeforeStart ? mExtent : RoundToNearest(edge) - mStart, result);
    }

    Result ApplyMaximum() {
        const SizeLimit& limit = mLayout.maximum;
        if (limit.reference == LimitReference::Self)
            return limit.absolute != 0 && mExtent > limit.absolute ? ResizeAroundAnchor(limit.absolute) : kOk;

        const std::optional<RectD> reference = FindReference(limit.referenceName, Floating::Counted);
        if (!reference || !reference->HasArea())
            return kOk;
        const Result result = CutAt(GetEdge(limit, *reference));
        return result == kSizeLimited ? AddFrame(limit, result) : result;
    }

private:
    enum class Floating { Ignored, Counted };

    Result ResizeAroundAnchor(double extent) {
        mStart -= RoundToNearest(mAnchor * (extent - mExtent));
        mExtent = extent;
        return kSizeLimited;
    }

    Result GrowTo(double edge) {
        const double end = mStart + mExtent;
        if (edge < mStart) {
            if (mAnchor <= 0 || mAnchor > 1)
                return kFailure;
            mExtent += RoundToNearest((mStart - edge) / mAnchor);
            mStart = edge;
            return kSizeLimited;
        }
        if (edge <= end)
            return kOk;
        if (mAnchor < 0 || mAnchor >= 1)
            return kFailure;
        return MoveEndTo(edge, mAnchor * (edge - end) / (1 - mAnchor));
    }

    Result CutAt(double edge) {
        const double end = mStart + mExtent;
        return mStart < edge && edge < end ? MoveEndTo(edge, mAnchor * (edge - end)) : kOk;
    }

    Result MoveEndTo(double edge, double startShift) {
        mStart -= RoundToNearest(startShift);
        mExtent = RoundToNearest(edge) - mStart;
        return kSizeLimited;
    }

    /// The children are to fit into the client area, so the look's frame comes on top of a cut.
    Result AddFrame(const SizeLimit& limit, Result result) {
        const double frame = GetFrame(limit);
        if (frame == 0)
            return result;
        mExtent += frame;
        return kSizeLimited;
    }

    // The frame comes on top of what the children need, once: a control that has that room already keeps its size.
    // Else a control that is placed by a size it has itself set, as a top-level control fills the window that takes
    // its size, would grow by the frame on every pass.
    Result MakeRoomForFrame(const SizeLimit& limit, double childrenExtent, Result result) {
        const double frame = GetFrame(limit);
        const double needed = childrenExtent + frame;
        if (frame == 0 || mExtent >= needed)
            return result;
        mExtent = needed;
        return kSizeLimited;
    }

    /// What the look takes around the client area on this axis, for a limit set by all the children.
    double GetFrame(const SizeLimit& limit) const {
        if (limit.referenceName != kAllChildren)
            return 0;
        return Along(mControl.GetSize() - GetLayoutClientRect(mControl).Size(), mAxis);
    }

    double GetEdge(const SizeLimit& limit, const RectD& reference) const {
        const Span span = SpanOf(reference, mAxis);
        return limit.relative * span.extent + span.start + limit.absolute;
    }

    /// In the content coordinates of the control's parent.
    std::optional<RectD> FindReference(const String& name, Floating floating) const {
        const ChildControlList& children = mControl.GetChildren();
        if (const RCPtr<LControl>& child = children.Find(name)) {
            const PointD contentOrigin = GetLayoutClientRect(mControl).Origin() - mControl.GetScrollOffset();
            return GetUndockedRect(*child).MovedBy(mPosition + contentOrigin);
        }
        if (name != kAllChildren || children.IsEmpty())
            return std::nullopt;

        const LControl& first = *children.GetAt(0);
        if (floating == Floating::Counted && first.IsDocked(Axis::X) && first.IsDocked(Axis::Y))
            return std::nullopt;
        SizeD size = first.GetSize();
        Along(size, mAxis) = MeasureChildren(floating);
        return RectD(mPosition - PointD(size.width, size.height) * mAnchor, size);
    }

    /// The first child always counts.
    double MeasureChildren(Floating floating) const {
        const ChildControlList& children = mControl.GetChildren();
        const Span first = SpanOf(children.GetAt(0)->GetRect(), mAxis);
        double start = first.start;
        double end = first.End();
        for (auto child = children.begin() + 1; child != children.end(); ++child) {
            if (floating == Floating::Ignored && !(*child)->ClipsToParent())
                continue;
            const Span span = SpanOf(GetUndockedRect(**child), mAxis);
            start = std::min(start, span.start);
            end = std::max(end, span.End());
        }
        return end - start;
    }

    RectD GetUndockedRect(const LControl& child) const {
        return child.IsDocked(mAxis) ? child.GetRect().MovedBy(-mControl.GetScrollOffset()) : child.GetRect();
    }

    const LControl& mControl;
    const Axis mAxis;
    const AxisLayout& mLayout;
    const double mAnchor;
    const PointD& mPosition;
    const SizeD& mSize;
    double& mStart;
    double& mExtent;
};

/// The outcome of the last axis.
Result LimitBothAxes(const LControl& control, PointD& position, SizeD& size, Result (Limiter::*pass)()) {
    Result result = kOk;
    for (const Axis axis : kAxes) {
        Limiter limiter(control, axis, position, size);
        result = (limiter.*pass)();
    }
    return result;
}

} // namespace

Result ComputeLayoutRect(const RCPtr<LLayoutDescriptor>& descriptor, const RCPtr<LControl>& parent,
                         const TopLevelReferences& topLevel, RectD& rect) {
    if (!descriptor)
        return kInvalidArgument;
    const Placer placer(parent.Get(), topLevel);
    const Span x = placer.Place(descriptor->x, Axis::X);
    const Span y = placer.Place(descriptor->y, Axis::Y);
    rect = {x.start, y.start, x.extent, y.extent};
    RoundRectEdges(rect);
    return kOk;
}

void RoundRectEdges(RectD& rect) {
    rect = RectD::FromEdges(RoundToNearest(rect.Left()), RoundToNearest(rect.Top()), RoundToNearest(rect.Right()),
                            RoundToNearest(rect.Bottom()));
}

bool IsSameSize(SizeD a, SizeD b) {
    return IsNearlyEqual(a.width, b.width) && IsNearlyEqual(a.height, b.height);
}

Result LControl::ApplyMinimumSize(PointD& position, SizeD& size) {
    return LimitBothAxes(*this, position, size, &Limiter::ApplyMinimum);
}

Result LControl::ApplyMaximumSize(PointD& position, SizeD& size) const {
    return LimitBothAxes(*this, position, size, &Limiter::ApplyMaximum);
}

} // namespace Orn
