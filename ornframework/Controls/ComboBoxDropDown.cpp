// Opening, placing and closing a combo box's list.

#include "ornframework/ControlBase/Skin/ControlDescriptor.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/Controls/ComboBox.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <algorithm>

namespace Orn {
namespace {

/// What the list leaves free at the window's upper and lower edge.
constexpr double kWindowMargin = 5;

struct Room {
    double above;
    double below;
};

/// `maximum` is 0 for a list that may take any height.
bool OpensBelow(Room room, double needed, double maximum) {
    if (maximum > 0 && std::max(room.above, room.below) >= maximum)
        return room.below >= maximum;
    return needed <= room.below || room.below >= room.above;
}

bool IsPlainPress(const LKeyParam& key, VirtualKey virtualKey) {
    return key.GetKey().Matches(KeyCode::Pressed(virtualKey));
}

} // namespace

bool LComboBox::IsDropDownOpen() const {
    const RCPtr<LListBox> list = GetListBox();
    return list && list->IsShowing(Ancestors::Ignored);
}

Result LComboBox::ShowDropDown(bool open) {
    const RCPtr<LListBox> list = GetListBox();
    if (!list)
        return kFailure;
    const RCPtr<LControl> keepAlive(this);
    if (!open) {
        list->SetVisible(false);
        return kOk;
    }

    if (GetParent()) {
        Dispatch(kNidDropDownOpening);
        PlaceList(*list);
        HighlightFaceText(*list);
    }
    list->SetVisible(true);
    if (list->IsDropDownMode() && GetConditions().Has(Condition::LeftPressed))
        HandPressTo(*list);
    list->TakeFocus();
    return kOk;
}

// Unless the skin has minima of its own, the list is as wide as the face and shows one row. Its height keeps no
// minimum relative to what it names unless the skin also limits it: a list without a maximum of its own may open
// with none, and a minimum that follows its rows, which grow to fill it, would then hold it ever taller.
void LComboBox::ApplyDefaultSizeLimits(LListBox& list) const {
    const PerAxis<double> defaults{Truncate(GetSize().width), list.GetLineHeight() + list.GetFrameSize().height};
    for (const Axis axis : kAxes) {
        const AxisLayout& skin = list.GetDescriptor()->layout->Along(axis);
        const bool hasMinimum = skin.minimum.absolute != 0;
        const bool dropsRelativeMinimum = axis == Axis::Y && (!hasMinimum || skin.maximum.absolute == 0);
        if (hasMinimum && !dropsRelativeMinimum)
            continue;
        AxisLayout layout = list.GetLayoutDescriptor()->Along(axis);
        if (!hasMinimum)
            layout.minimum.absolute = defaults[axis];
        if (dropsRelativeMinimum)
            layout.minimum.relative = 0;
        list.SetSizeLimits(axis, layout.minimum, layout.maximum);
    }
}

void LComboBox::PlaceList(LListBox& list) const {
    const RCPtr<LRootWindow> window = GetRootWindowPtr();
    if (!window)
        return;
    const double top = GetWindowPosition().y;
    const Room room{top - kWindowMargin, window->GetScreenRect().height - (top + GetSize().height) - kWindowMargin};
    const double needed = list.GetContentHeight() + list.GetFrameSize().height;
    const double skinMaximum = list.GetDescriptor()->layout->y.maximum.absolute;

    AxisLayout layout = list.GetLayoutDescriptor()->y;
    const bool below = OpensBelow(room, needed, layout.maximum.absolute != 0 ? skinMaximum : 0);
    const double available = below ? room.below : room.above;
    if (skinMaximum > 0)
        layout.maximum.absolute = std::min(available, skinMaximum);
    else
        layout.maximum.absolute = needed > available ? available : 0;
    layout.position = {
        .anchor = below ? 0.0f : 1.0f, .reference = PositionReference::Parent, .relative = below ? 1.0f : 0.0f};
    layout.size.absolute = std::min(needed, available);

    list.SetSizeLimits(Axis::Y, layout.minimum, layout.maximum);
    list.SetPlacement(Axis::Y, layout.position, layout.size);
    list.UpdateRowLayout();
}

void LComboBox::HighlightFaceText(LListBox& list) const {
    const int match = FindFirstItem(GetText(), LetterCase::Matters);
    list.SelectItem(match == kNoItem ? 0 : match);
}

// So that the press can be dragged into the list and released on an item.
void LComboBox::HandPressTo(LListBox& list) const {
    const PointI onFace = RoundPointToInt(GetPressPoint() - GetPosition());
    list.OnMouseButtonDown(MouseButton::Left, onFace + GetOffsetTo(list));
}

// ---- Keys ----

Result LComboBox::PreviewKey(const RCPtr<LKeyParam>& key) {
    const bool open = IsDropDownOpen();
    const bool toggles = open ? IsPlainPress(*key, VirtualKey::Escape)
                              : IsPlainPress(*key, VirtualKey::Down) || IsPlainPress(*key, VirtualKey::Return);
    if (!toggles)
        return kEventPassedOn;
    ShowDropDown(!open);
    return kEventConsumed;
}

void LComboBox::HandleKeyEvent(const RCPtr<LKeyParam>& key) {
    if (IsPlainPress(*key, VirtualKey::Escape))
        ShowDropDown(false);
}

// ---- Looks ----

void LComboBox::OnConditionsChanged(const LConditionsParam& change) {
    LDropDownControl::OnConditionsChanged(change);
    UpdateLookState();
}

Result LComboBox::OnListVisibilityChange() {
    UpdateLookState();
    return kHandled;
}

void LComboBox::UpdateLookState() {
    SetActiveLook(GetFaceLook());
}

} // namespace Orn
