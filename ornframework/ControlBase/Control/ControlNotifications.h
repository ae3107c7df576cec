#pragma once

#include "ornframework/Notification/NotificationId.h"

namespace Orn {

// With an LMouseButtonParam.
inline constexpr NotificationId kNidMouseDown{L"NID_MOUSE_DOWN"};
inline constexpr NotificationId kNidMouseUp{L"NID_MOUSE_UP"};
inline constexpr NotificationId kNidLeftClick{L"NID_LEFT_CLICK"};
inline constexpr NotificationId kNidMiddleClick{L"NID_MIDDLE_CLICK"};
inline constexpr NotificationId kNidRightClick{L"NID_RIGHT_CLICK"};

/// With an LPointWithModifiersParam.
inline constexpr NotificationId kNidMouseMove{L"NID_MOUSE_MOVE"};

/// A key that the focused control or a neighbour may consume. With an LSiblingKeyParam.
inline constexpr NotificationId kNidSiblingKey{L"NID_SIBLING_KEY"};

// With the control's one LConditionsParam, which the next change overwrites. The first is raised for any change.
inline constexpr NotificationId kNidConditionChange{L"NID_CONDITION_CHANGE"};
inline constexpr NotificationId kNidHasFocusConditionChange{L"NID_HAS_FOCUS_CONDITION_CHANGE"};
inline constexpr NotificationId kNidContainsFocusConditionChange{L"NID_CONTAINS_FOCUS_CONDITION_CHANGE"};
inline constexpr NotificationId kNidHoverConditionChange{L"NID_HOVER_CONDITION_CHANGE"};
inline constexpr NotificationId kNidCaptureConditionChange{L"NID_CAPTURE_CONDITION_CHANGE"};
inline constexpr NotificationId kNidLeftDragConditionChange{L"NID_LEFT_DRAG_CONDITION_CHANGE"};
inline constexpr NotificationId kNidMiddleDragConditionChange{L"NID_MIDDLE_DRAG_CONDITION_CHANGE"};
inline constexpr NotificationId kNidRightDragConditionChange{L"NID_RIGHT_DRAG_CONDITION_CHANGE"};
inline constexpr NotificationId kNidEnabledConditionChange{L"NID_ENABLED_CONDITION_CHANGE"};
inline constexpr NotificationId kNidVisibilityConditionChange{L"NID_VISIBLITY_CONDITION_CHANGE"};

/// With an LValueParam.
inline constexpr NotificationId kNidValueChange{L"NID_VALUE_CHANGE"};

/// No parameter.
inline constexpr NotificationId kNidScrollOffsetChange{L"NID_SCROLL_OFFSET_CHANGE"};

} // namespace Orn
