#pragma once

// Where menus and tool tips go. Each is a floating child of another control; points and rectangles are the window's.

#include "ornframework/ControlBase/Skin/LayoutDescriptor.h"
#include "ornframework/Utilities/Geometry/Rect.h"

namespace Orn {

class LControl;

RectD GetRectInWindow(const LControl& control);

/// Brings the popup's top left corner as near to the point as it can come while all of the popup stays in the window.
void PlacePopupAt(LControl& popup, PointD corner);

/// Puts the popup after `neighbour` on the axis, or before it when there is room only there.
void PlacePopupBeside(LControl& popup, const RectD& neighbour, Axis axis);

} // namespace Orn
