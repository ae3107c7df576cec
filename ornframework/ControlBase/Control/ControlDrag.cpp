#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <algorithm>
#include <cmath>

namespace Orn {
namespace {

/// How near the pointer must come to an edge of the visible content to scroll it.
constexpr double kAutoScrollMargin = 30;
/// Units a second for each unit that the pointer is inside the margin.
constexpr double kAutoScrollSpeed = 15;

/// A release flings only this soon after the last move, and only at this many units a second or more.
constexpr uint32_t kFlingMilliseconds = 100;
constexpr double kMinimumFlingSpeed = 1000;
/// Moves that lie closer together than this have their velocities averaged.
constexpr double kVelocitySmoothingSeconds = 0.2;

constexpr double kMinimumDraggedExtent = 1;

struct AxisOptions {
    DragOption move;
    DragOption nearEdge;
    DragOption farEdge;
};

constexpr PerAxis<AxisOptions> kAxisOptions{{DragOption::X, DragOption::LeftEdge, DragOption::RightEdge},
                                            {DragOption::Y, DragOption::TopEdge, DragOption::BottomEdge}};

/// A stretch of one axis.
struct Span {
    double begin;
    double end;
};

Span SpanAlong(const RectD& rect, Axis axis) {
    return {Along(rect.Origin(), axis), Along(rect.BottomRight(), axis)};
}

bool Resizes(DragMode mode) {
    return mode == DragMode::Resize || mode == DragMode::ResizeWithAutoScroll;
}

bool AutoScrollsParent(const DragState& drag, Axis axis) {
    const auto [move, nearEdge, farEdge] = kAxisOptions[axis];
    return (drag.mode == DragMode::MoveWithAutoScroll || drag.mode == DragMode::ResizeWithAutoScroll) &&
           drag.options.HasAny(move | nearEdge | farEdge);
}

/// How far the pointer may go from the press point.
Span GetOffsetLimits(const DragState& drag, Axis axis, Span bounds, double pressPoint) {
    Span limits{bounds.begin - pressPoint, bounds.end - pressPoint};
    if (Resizes(drag.mode)) {
        const double shrinkage = Along(drag.startSize, axis) - kMinimumDraggedExtent;
        if (drag.options.Has(kAxisOptions[axis].farEdge))
            limits.begin = std::max(limits.begin, -shrinkage);
        if (drag.options.Has(kAxisOptions[axis].nearEdge))
            limits.end = std::min(limits.end, shrinkage);
    }
    return limits;
}

/// `depth` is how far the pointer is inside the margin; a negative one gives 0.
double GetAutoScrollSpeed(double depth) {
    return depth < 0 ? 0 : (depth + 1) * kAutoScrollSpeed;
}

double GetParentScrollVelocity(double pointer, Span visible, Span bounds) {
    // Where the pointer may leave the visible area, the margin moves out with it.
    const auto margin = [](double overhang) {
        return std::clamp(kAutoScrollMargin - Truncate(overhang), 0.0, kAutoScrollMargin);
    };
    if (pointer < (visible.begin + visible.end) / 2)
        return -GetAutoScrollSpeed(visible.begin + margin(visible.begin - bounds.begin) - pointer);
    return GetAutoScrollSpeed(pointer - (visible.end - margin(bounds.end - visible.end)));
}

/// `pointer` is in the target's own coordinates.
PointD GetDropScrollVelocity(PointD pointer, const RectD& client, DragOptions edges) {
    PointD velocity;
    for (const Axis axis : kAxes) {
        const Span calm = SpanAlong(client.Inset(kAutoScrollMargin, kAutoScrollMargin), axis);
        const double at = Along(pointer, axis);
        if (at >= calm.end && edges.Has(kAxisOptions[axis].farEdge))
            Along(velocity, axis) = GetAutoScrollSpeed(at - calm.end);
        else if (edges.Has(kAxisOptions[axis].nearEdge))
            Along(velocity, axis) = -GetAutoScrollSpeed(calm.begin - at);
    }
    return velocity;
}

/// Changes the docking and leaves the control where it shows. Only the offset takes the parent's scrolling in or out,
/// so that the relative part and the anchor of the placement keep their meaning.
void SetDocked(LControl& control, Axis axis, bool docked, PointD parentScroll) {
    AxisLayout layout = control.GetLayoutDescriptor()->Along(axis);
    layout.position.isDocked = docked;
    layout.position.absolute += Along(docked ? -parentScroll : parentScroll, axis);
    control.SetPlacement(axis, layout.position, layout.size);
}

} // namespace

Result LControl::SetDragThreshold(int32_t pixels) {
    if (pixels < 0)
        return kInvalidArgument;
    mDrag.threshold = pixels;
    return kOk;
}

Result LControl::SetDragMode(DragMode mode, DragOptions options) {
    mDrag.mode = mode;
    mDrag.options = options;
    return kOk;
}

bool LControl::IsDraggingInMode() const {
    return mInputConditions.Has(Condition::LeftDrag) && mDrag.mode != DragMode::None;
}

PointD LControl::GetParentScrollOffset() const {
    return mParent ? mParent->mScrollOffset : PointD();
}

// ---- Beginning and end ----

void LControl::BeginDrag() {
    if (IsDraggingInMode() && mDrag.mode == DragMode::DragAndDrop)
        LiftForDragAndDrop();
    RecordDragStart();
}

void LControl::RebaseDrag() {
    mPress.point += std::exchange(mDrag.lastOffset, {});
    RecordDragStart();
}

void LControl::RecordDragStart() {
    mDrag.startSize = GetSize();
    mDrag.startParentScroll = GetParentScrollOffset();
    for (const Axis axis : kAxes) {
        const AxisLayout& layout = mLayoutDescriptor->Along(axis);
        mDrag.startPositionValue[axis] = layout.position.absolute;
        mDrag.startSizeValue[axis] = layout.size.absolute;
    }
}

void LControl::EndDrag() {
    if (mDrag.mode != DragMode::DragAndDrop) {
        if (mParent)
            mParent->StopAxisAnimations();
        return;
    }

    if (const RCPtr<LRootWindow>& window = GetRootWindowPtr())
        window->SetCursor(GetCursorByName(CursorName::kArrow));
    SettleAfterDragAndDrop();
    if (const RCPtr<LControl> target = std::exchange(mDrag.dropTarget, nullptr)) {
        const RCPtr<LControl> self(this);
        target->StopAxisAnimations();
        target->OnDrop(self);
        target->OnDragLeave(self);
    }
}

// The control floats above all others, and stays under the pointer when its parent scrolls.
void LControl::LiftForDragAndDrop() {
    mDrag.dropTarget = nullptr;
    mDrag.unclipped = ClipsToParent();
    SetClipToParent(false);
    for (const Axis axis : kAxes) {
        mDrag.docked[axis] = !IsDocked(axis);
        if (mDrag.docked[axis])
            SetDocked(*this, axis, true, GetParentScrollOffset());
    }
}

void LControl::SettleAfterDragAndDrop() {
    if (std::exchange(mDrag.unclipped, false))
        SetClipToParent(true);
    for (const Axis axis : kAxes) {
        if (std::exchange(mDrag.docked[axis], false))
            SetDocked(*this, axis, false, GetParentScrollOffset());
    }
}

// ---- Steps ----

void LControl::ContinueDrag(const RCPtr<LPointWithModifiersParam>& param) {
    // A step that scrolls has the window dispatch the pointer again.
    if (IsDraggingInMode() && !mDrag.tracking)
        TrackDrag(param);
}

void LControl::TrackDrag(const RCPtr<LPointWithModifiersParam>& param) {
    const RCPtr<LControl> keepAlive(this);
    const ScopedValue tracking(mDrag.tracking, true);
    const PointD point(param->GetPoint());
    const PointD inParent = GetPosition() + point;

    switch (mDrag.mode) {
    case DragMode::None:
        break;
    case DragMode::DragAndDrop: {
        const PointD inWindow = GetWindowPosition() + point;
        mDrag.lastOffset = inParent - mPress.point;
        FollowDragOffset();
        TrackDropTarget(inWindow);
        break;
    }
    case DragMode::Move:
    case DragMode::MoveWithAutoScroll:
    case DragMode::Resize:
    case DragMode::ResizeWithAutoScroll:
        DragInsideParent(inParent);
        break;
    case DragMode::ScrollContent:
        DragContent(inParent - mPress.point);
        AutoScroll(mParent, {});
        break;
    }
    OnDragMoved(param);
}

void LControl::DragInsideParent(PointD pointer) {
    const RCPtr<LControl> parent = mParent;
    if (!parent)
        return;
    const RectD visible = parent->GetContentRect().MovedBy(parent->mScrollOffset);
    RectD bounds = visible;
    GetDragBounds(bounds);

    PointD velocity;
    for (const Axis axis : kAxes) {
        const double at = Along(pointer, axis);
        const double pressPoint = Along(mPress.point, axis);
        const double wanted = at - pressPoint;
        const Span limits = GetOffsetLimits(mDrag, axis, SpanAlong(bounds, axis), pressPoint);
        const double allowed = std::max(limits.begin, std::min(wanted, limits.end));
        Along(mDrag.lastOffset, axis) = allowed;
        if (allowed == wanted && AutoScrollsParent(mDrag, axis))
            Along(velocity, axis) = GetParentScrollVelocity(at, SpanAlong(visible, axis), SpanAlong(bounds, axis));
    }
    FollowDragOffset();
    AutoScroll(parent, velocity);
}

void LControl::FollowDragOffset() {
    const bool resizes = Resizes(mDrag.mode);
    for (const Axis axis : kAxes) {
        const auto [move, nearEdge, farEdge] = kAxisOptions[axis];
        const bool movesNearEdge = mDrag.options.Has(resizes ? nearEdge : move);
        if (!movesNearEdge && !(resizes && mDrag.options.Has(farEdge)))
            continue;

        AxisLayout layout = mLayoutDescriptor->Along(axis);
        const double offset = Along(mDrag.lastOffset, axis);
        if (movesNearEdge) {
            // The offset includes what the parent has scrolled since, which the layout adds again for a docked axis.
            const double scrolled = Along(GetParentScrollOffset() - mDrag.startParentScroll, axis);
            layout.position.absolute =
                mDrag.startPositionValue[axis] + offset - (layout.position.isDocked ? scrolled : 0);
        }
        if (resizes)
            layout.size.absolute = mDrag.startSizeValue[axis] + (movesNearEdge ? -offset : offset);
        SetPlacement(axis, layout.position, layout.size);
    }
}

void LControl::AutoScroll(const RCPtr<LControl>& target, PointD velocity) {
    if (!target)
        return;
    const RCPtr<LControl> self(this);
    for (const Axis axis : kAxes) {
        if (Along(velocity, axis) == 0 || !IsDraggingInMode()) {
            target->StopAxisAnimation(axis);
            continue;
        }
        const Span limits = SpanAlong(target->GetScrollLimits(self), axis);
        target->StartAxisAnimation(axis, Along(velocity, axis), limits.begin, limits.end, self);
    }
}

// ---- Drag and drop ----

void LControl::TrackDropTarget(PointD windowPoint) {
    const RCPtr<LRootWindow> window = GetRootWindowPtr();
    if (!window)
        return;
    const RCPtr<LControl> self(this);
    const RCPtr<LControl> target = [&] {
        const ScopedValue excluded(mHitTestExcluded, true);
        PointI localPoint;
        const RCPtr<LControl> hit =
            window->ControlAtPoint(RoundPointToInt(windowPoint), localPoint, /*updateHover=*/false);
        return hit ? hit->FindDropTarget(self, windowPoint) : nullptr;
    }();

    const bool entering = target != mDrag.dropTarget;
    if (entering)
        LeaveDropTarget();

    // Any of the targets' hooks may end the drag.
    if (!IsDraggingInMode())
        return;
    if (!target) {
        window->SetCursor(GetCursorByName(CursorName::kNoDrop));
        return;
    }
    if (entering) {
        mDrag.dropTarget = target;
        window->SetCursor(GetCursorByName(CursorName::kDropMove));
        target->OnDragEnter(self);
        if (!IsDraggingInMode())
            return;
    }

    const PointD pointer = windowPoint - target->GetWindowPosition();
    target->OnDragOver(self, RoundPointToInt(pointer));
    AutoScroll(target, GetDropScrollVelocity(pointer, target->GetClientRect(), target->GetDropAutoScrollEdges(self)));
}

void LControl::LeaveDropTarget() {
    if (const RCPtr<LControl> target = std::exchange(mDrag.dropTarget, nullptr)) {
        target->StopAxisAnimations();
        target->OnDragLeave(RCPtr<LControl>(this));
    }
}

// ---- Scrolling the content ----

void LControl::DragContent(PointD offset) {
    // Movement within one tick has no velocity; the next step makes up for it.
    const double seconds = (mPress.lastMoveTime - mPress.previousMoveTime) / 1000.0;
    if (seconds == 0)
        return;
    const PointD step = std::exchange(mDrag.lastOffset, offset) - offset;

    for (const Axis axis : kAxes) {
        double& velocity = Along(mFling.velocity, axis);
        const double present = Along(step, axis) / seconds;
        velocity = velocity != 0 && seconds < kVelocitySmoothingSeconds ? (present + velocity) / 2 : present;

        if (present == 0 || !mDrag.options.Has(kAxisOptions[axis].move))
            continue;
        // The offset is the control's own, and so are its bounds, as for the fling that may follow.
        const Span limits = SpanAlong(GetScrollLimits(RCPtr<LControl>(this)), axis);
        ScrollAxisBy(axis, Along(step, axis), limits.begin, limits.end);
    }
}

void LControl::StartFling() {
    mFling.releaseTime = GetToolkitHost().GetClockTime();
    if (mFling.releaseTime - mPress.previousMoveTime >= kFlingMilliseconds)
        return;
    const RectD limits = GetScrollLimits(RCPtr<LControl>(this));
    for (const Axis axis : kAxes) {
        const double velocity = Along(mFling.velocity, axis);
        if (!mDrag.options.Has(kAxisOptions[axis].move) || std::abs(velocity) < kMinimumFlingSpeed)
            continue;
        StartAxisAnimation(axis, velocity, 0, Along(limits.Size(), axis));
        mAxisAnimation[axis].coasting = true;
    }
}

} // namespace Orn
