#pragma once

#include "ornframework/ControlBase/Control/ControlParams.h"
#include "ornframework/System/KeyParam.h"
#include "ornframework/Utilities/Geometry/Point.h"

namespace Orn {

/// What the handler of a pointer or key event answers.
inline constexpr Result kEventConsumed = kOk;
inline constexpr Result kEventPassedOn = kNothingToDo;

/// Where a root window sends its input. Points are in the target's own coordinates, except those of the wheel, which
/// are in the window's. A null parameter or an unknown button gives kInvalidArgument.
class UITarget {
public:
    virtual Result OnMouseEnter() = 0;
    virtual Result OnMouseMove(const RCPtr<LPointWithModifiersParam>& param) = 0;
    virtual Result OnMouseDown(const RCPtr<LMouseButtonParam>& param) = 0;
    virtual Result OnMouseUp(const RCPtr<LMouseButtonParam>& param) = 0;
    virtual Result OnMouseLeave() = 0;

    /// The press proper, which takes the capture. `OnMouseDown` ends with it.
    virtual Result OnMouseButtonDown(MouseButton button, PointI point) = 0;

    /// Ends the press and any drag. Also the way to tell the target that it has lost the capture.
    virtual void ReleaseMouseCapture() = 0;

    virtual void OnKeyEvent(const RCPtr<LKeyParam>& key) = 0;

    /// Either wheel.
    virtual Result OnMouseWheel(const RCPtr<LMouseWheelParam>& param) = 0;

    /// The parent, or the window's client area, has taken this size.
    virtual Result OnRelayout(SizeI size) = 0;

    /// Asked of the holder of the focus before another control takes it.
    virtual bool CanLoseFocus() = 0;

    /// The target and the branch below it lose the focus. False when neither had it.
    virtual bool OnKillFocus() = 0;

protected:
    ~UITarget() = default;
};

} // namespace Orn
