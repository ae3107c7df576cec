#pragma once

// Turns a layout descriptor into a rectangle, in three passes: `ComputeLayoutRect`, `LControl::ApplyMinimumSize` and
// `LControl::ApplyMaximumSize`. They read the tree and move no control.

#include "ornframework/ControlBase/Skin/LayoutDescriptor.h"
#include "ornframework/Utilities/Geometry/Rect.h"

namespace Orn {

class LControl;

/// What the passes for the minimum and the maximum answer when they have changed an axis.
inline constexpr Result kSizeLimited = 1;

/// What a control without a parent is placed against.
struct TopLevelReferences {
    /// Stands in for the parent.
    RectD screen;
    /// Stands in for the parent's client area.
    SizeD clientSize;
    /// Stands in for every named control.
    PointD pointer;
};

/// The placement pass. `rect` is in the parent's content coordinates; `topLevel` counts only without a parent.
/// kInvalidArgument, with `rect` unchanged, without a descriptor.
Result ComputeLayoutRect(const RCPtr<LLayoutDescriptor>& descriptor, const RCPtr<LControl>& parent,
                         const TopLevelReferences& topLevel, RectD& rect);

/// Rounds each of the four edges, so that rectangles which touch still do.
void RoundRectEdges(RectD& rect);

/// True when the extents differ by no more than rounding errors.
bool IsSameSize(SizeD a, SizeD b);

} // namespace Orn
