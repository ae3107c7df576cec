#pragma once

#include "ornframework/ControlBase/Control/UITarget.h"
#include "ornframework/Controls/PendingValue.h"
#include "ornframework/Notification/NotificationId.h"

namespace Orn {

/// With an LHolder<bool>: true when a drag takes hold of the value, false when it has let go.
inline constexpr NotificationId kNidValueChangeCapture{L"NID_VALUE_CHANGE_CAPTURE"};

/// Before the first step of a run of arrow keys. With the LKeyParam.
inline constexpr NotificationId kNidValueChangeKeyDown{L"NID_VALUE_CHANGE_KEY_DOWN"};

/// With the LKeyParam at every release of an arrow key; without a parameter when the focus leaves during a run.
inline constexpr NotificationId kNidValueChangeKeyUp{L"NID_VALUE_CHANGE_KEY_UP"};

/// What a slider and a knob have in common: arrow keys and wheels step the value by one unit of its range, and the
/// three notifications above bracket each gesture, so that a subscriber can treat it as one edit.
class ValueGestures {
public:
    /// The range of such a control starts as 0 to this.
    static constexpr double kDefaultMaximum = 127;

    /// To be a member of `control`.
    explicit ValueGestures(LControl& control) : mControl(control) {}

    void BeginDrag();

    /// Sets the value that was deferred, so the control must no longer defer any.
    void EndDrag();

    /// Keeps the value for the end of the drag, and answers the present one.
    double Defer(double value);

    /// kEventPassedOn for all but an arrow key that is released, or pressed without a modifier.
    Result HandleKey(const RCPtr<LKeyParam>& key);

    /// kEventPassedOn while the control is disabled.
    Result HandleWheel(const LMouseWheelParam& wheel);

    /// A loss of `focus` ends a run of keys, unless it comes with the start or the end of a drag: the run then stays
    /// open until an arrow key is released.
    void OnConditionsChanged(const LConditionsParam& change, Condition focus);

private:
    void Step(int units);

    LControl& mControl;
    PendingValue mPendingValue;
    bool mInKeyRun = false;
};

} // namespace Orn
