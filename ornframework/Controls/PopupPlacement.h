#pragma once

// How menus and tool tips float, and where they go. Each is a floating child of another control; points and rectangles
// are the window's.

#include "ornframework/ControlBase/Skin/LayoutDescriptor.h"
#include "ornframework/Utilities/Geometry/Rect.h"

namespace Orn {

class LControl;

RectD GetRectInWindow(const LControl& control);

/// For a popup just built from its skin: hidden, and free of its parent's clip. A skin cannot hide a top-level
/// control, and a popup that showed while it was built would take the focus.
void FloatHidden(LControl& popup);

/// Brings the popup's top left corner as near to the point as it can come while all of the popup stays in the window.
void PlacePopupAt(LControl& popup, PointD corner);

/// Puts the popup after `neighbour` on the axis, or before it when there is room only there.
void PlacePopupBeside(LControl& popup, const RectD& neighbour, Axis axis);

} // namespace Orn
