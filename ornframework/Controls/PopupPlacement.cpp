#include "ornframework/Controls/PopupPlacement.h"

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Window/RootWindow.h"

#include <algorithm>

namespace Orn {
namespace {

/// The last coordinate at which the popup can start without passing the window's far edge.
double GetLastStart(const LControl& popup, Axis axis) {
    const RCPtr<LRootWindow>& window = popup.GetRootWindowPtr();
    return window ? Along(window->GetScreenRect().Size(), axis) - Along(popup.GetSize(), axis) : 0;
}

} // namespace

RectD GetRectInWindow(const LControl& control) {
    return {control.GetWindowPosition(), control.GetSize()};
}

void FloatHidden(LControl& popup) {
    popup.SetVisible(false);
    popup.SetClipToParent(false);
}

void PlacePopupAt(LControl& popup, PointD corner) {
    const RCPtr<LControl> parent = popup.GetParent();
    if (!parent)
        return;
    for (const Axis axis : kAxes) {
        const double start = std::max(0.0, std::min(Along(corner, axis), GetLastStart(popup, axis)));
        // Docked, so that a parent that scrolls does not take the popup for content.
        const PositionPlacement position{.reference = PositionReference::Parent,
                                         .absolute = start - Along(parent->GetWindowPosition(), axis),
                                         .isDocked = true};
        const SizePlacement size = popup.GetLayoutDescriptor()->Along(axis).size;
        popup.SetPlacement(axis, position, size);
    }
}

void PlacePopupBeside(LControl& popup, const RectD& neighbour, Axis axis) {
    const double after = Along(neighbour.BottomRight(), axis);
    const double before = Along(neighbour.Origin(), axis) - Along(popup.GetSize(), axis);
    PointD corner = neighbour.Origin();
    Along(corner, axis) = after > GetLastStart(popup, axis) && before >= 0 ? before : after;
    PlacePopupAt(popup, corner);
}

} // namespace Orn
