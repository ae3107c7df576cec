#pragma once

#include "ornframework/ControlBase/Control/ControlParams.h"
#include "ornframework/ControlBase/Control/PerAxis.h"
#include "ornframework/ObjectBase/Flags.h"
#include "ornframework/Utilities/Geometry/Point.h"

namespace Orn {

class LControl;

/// What a drag with the left button does.
enum class DragMode {
    /// Only the conditions change, and a release over the control is still a click.
    None,
    /// The control follows the pointer above all others and is dropped on one that accepts it.
    DragAndDrop,
    /// The control follows the pointer inside its parent.
    Move,
    /// As Move, and the parent scrolls when the pointer nears its edge.
    MoveWithAutoScroll,
    /// The chosen edges follow the pointer.
    Resize,
    ResizeWithAutoScroll,
    /// The control's own content follows the pointer, and a quick release flings it.
    ScrollContent,
};

/// The axes that a drag moves or scrolls along, or the edges that it resizes or auto-scrolls at.
enum class DragOption : uint32_t {
    X = 0x1,
    Y = 0x2,
    RightEdge = 0x4,
    LeftEdge = 0x8,
    TopEdge = 0x10,
    BottomEdge = 0x20,
};
ORN_DECLARE_FLAGS(DragOption)

using DragOptions = Flags<DragOption>;

/// The current or last press on a control. Times are ticks of the millisecond clock.
struct PressState {
    /// In the parent's coordinates.
    PointD point;
    uint32_t time = 0;
    uint32_t lastMoveTime = 0;
    uint32_t previousMoveTime = 0;
    RCPtr<LMouseButtonParam> lastLeftPress;
};

struct DragState {
    int32_t threshold = 1;
    DragMode mode = DragMode::None;
    DragOptions options;
    bool tracking = false;
    /// The pointer's displacement from the press point at the previous step.
    PointD lastOffset;

    // As they were when the drag began.
    SizeD startSize;
    PointD startParentScroll;
    // The absolute values of the placements.
    PerAxis<double> startPositionValue;
    PerAxis<double> startSizeValue;

    // Drag and drop only.
    RCPtr<LControl> dropTarget;
    // What the drag has changed and its end must undo.
    bool unclipped = false;
    PerAxis<bool> docked;
};

struct FlingState {
    /// Units a second.
    PointD velocity;
    /// Units a second squared.
    double deceleration = 1000;
    uint32_t releaseTime = 0;
};

/// Hands a left press that is held over to another control.
struct HoldState {
    RCPtr<LControl> target;
    PointI point;
    bool holdsIdleRequest = false;
};

/// Scrolls one axis over time, for edge auto-scrolling and for a fling.
struct AxisAnimation {
    bool running = false;
    bool coasting = false;
    /// Seconds, at the last step.
    double startTime = 0;
    /// Units a second.
    double velocity = 0;
    double lower = 0;
    double upper = 0;
    /// The dragged control that is tracked again after each step.
    RCPtr<LControl> owner;
};

} // namespace Orn
