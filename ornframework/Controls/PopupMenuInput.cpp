// What the pointer and the keys do to a popup menu. All of it reaches the outermost menu, which serves its sub-menus.

#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/Controls/PopupMenu.h"
#include "ornframework/Controls/PopupPlacement.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

namespace Orn {

// ---- Pointer ----

PointI LPopupMenu::ToWindowPoint(PointI ownPoint) const {
    return ownPoint + RoundPointToInt(GetWindowPosition());
}

PointI LPopupMenu::ToOwnPoint(PointI windowPoint) const {
    return windowPoint - RoundPointToInt(GetWindowPosition());
}

RCPtr<LPopupMenu> LPopupMenu::FindMenuAt(PointI point) {
    const RCPtr<LPopupMenu> subMenu = GetOpenSubMenu();
    if (RCPtr<LPopupMenu> inner = subMenu ? subMenu->FindMenuAt(point) : nullptr)
        return inner;
    return GetRectInWindow(*this).Contains(PointD(point)) ? RCPtr(this) : nullptr;
}

ControlHit LPopupMenu::FindControlAt(PointI point, bool clipped, int32_t zToBeat) {
    if (IsSubMenu() || !IsShowing() || IsHitTestExcluded())
        return LCheckedListBox::FindControlAt(point, clipped, zToBeat);

    const PointI inWindow = ToWindowPoint(point);
    const RCPtr<LPopupMenu> menu = FindMenuAt(inWindow);
    const RCPtr<LScrollbar> bar = menu ? menu->GetScrollBar(Axis::Y) : nullptr;
    if (bar && GetRectInWindow(*bar).Contains(PointD(inWindow)))
        return LCheckedListBox::FindControlAt(point, clipped, zToBeat);
    return {RCPtr(this), point, GetEffectiveZOrder()};
}

// The window repeats the pointer's place after many a change, which must not take the highlight from the keys.
Result LPopupMenu::OnMouseMove(const RCPtr<LPointWithModifiersParam>& param) {
    if (!param)
        return kInvalidArgument;
    const PointI pointer = ToWindowPoint(param->GetPoint());
    return std::exchange(mLastPointer, pointer) == pointer ? kEventConsumed : LCheckedListBox::OnMouseMove(param);
}

void LPopupMenu::OnMouseMoveHook(const RCPtr<LPointWithModifiersParam>& param) {
    const PointI pointer = ToWindowPoint(param->GetPoint());
    if (const RCPtr<LPopupMenu> menu = FindMenuAt(pointer))
        menu->PointAt(menu->HitTestItem(menu->ToOwnPoint(pointer)));
    else
        DropInnermostHighlight();
}

void LPopupMenu::PointAt(int index) {
    if (!CanActivateItem(index)) {
        UnselectAll();
        return;
    }
    SelectItem(index);
    if (const RCPtr<LPopupMenu> subMenu = OpenSubMenu()) {
        subMenu->UnselectAll();
        ShowHelpText(GetEntry(index)->helpText);
    }
}

void LPopupMenu::DropInnermostHighlight() {
    if (const RCPtr<LPopupMenu> subMenu = GetOpenSubMenu())
        subMenu->DropInnermostHighlight();
    else
        UnselectAll();
}

Result LPopupMenu::OnMouseDown(const RCPtr<LMouseButtonParam>& param) {
    if (!param || IsCaptured() || FindMenuAt(ToWindowPoint(param->GetPoint())))
        return LCheckedListBox::OnMouseDown(param);

    const RCPtr<LControl> keepAlive(this);
    const RCPtr<LRootWindow> window = GetRootWindowPtr();
    const PointI pointer = ToWindowPoint(param->GetPoint());
    SetVisible(false);
    // The press also counts for what lies beneath, except for the face, which would open the menu again.
    if (window && !IsVisible() && !mFace.Contains(PointD(pointer)))
        window->DispatchMouseButton(ButtonEvent::Down, param->GetButton(), param->GetModifiers(), pointer);
    return kEventConsumed;
}

void LPopupMenu::OnLeftButtonUp(const RCPtr<LMouseButtonParam>& param) {
    const PointI pointer = ToWindowPoint(param->GetPoint());
    if (const RCPtr<LPopupMenu> menu = FindMenuAt(pointer))
        menu->ActivateItem(menu->HitTestItem(menu->ToOwnPoint(pointer)));
    else
        LCheckedListBox::OnLeftButtonUp(param);
}

// Nothing may scroll away under an open menu.
Result LPopupMenu::OnMouseWheel(const RCPtr<LMouseWheelParam>& param) {
    if (const RCPtr<LPopupMenu> menu = param ? FindMenuAt(param->GetPoint()) : nullptr) {
        menu->CloseSubMenu();
        menu->OnWheelVertical(param);
    }
    return kEventConsumed;
}

// ---- Keys ----

Result LPopupMenu::PreviewKey(const RCPtr<LKeyParam>& key) {
    const RCPtr<LControl> keepAlive(this);
    const KeyCode& code = key->GetKey();
    if (!code.IsKeyDown() || Navigate(key))
        return kEventConsumed;
    if (code.IsPressOf(VirtualKey::Escape) || code.IsPressOf(VirtualKey::Menu))
        SetVisible(false);

    const bool sideways = code.IsPressOf(VirtualKey::Left) || code.IsPressOf(VirtualKey::Right);
    return sideways && mFace.HasArea() ? kEventPassedOn : kEventConsumed;
}

bool LPopupMenu::Navigate(const RCPtr<LKeyParam>& key) {
    using enum VirtualKey;
    // A sub-menu gets the keys once one of its entries is highlighted.
    const RCPtr<LPopupMenu> subMenu = GetOpenSubMenu();
    const bool inSubMenu = subMenu && subMenu->GetCurrentIndex() != kNoItem;
    if (inSubMenu && subMenu->Navigate(key))
        return true;

    switch (key->GetKey().GetVirtualKey()) {
    case Left:
    case Escape:
        // Closes the sub-menu, and shows this menu's help text again.
        if (subMenu)
            OnSelectionChanged();
        return subMenu != nullptr;
    case Right:
        return !inSubMenu && EnterSubMenu();
    case Return:
        if (!EnterSubMenu())
            ActivateItem(GetCurrentIndex());
        return true;
    case Down:
        SelectNextEntry(GetCurrentIndex(), Direction::Forward);
        return true;
    case Up:
        SelectNextEntry(std::max(GetCurrentIndex(), 0), Direction::Backward);
        return true;
    case Home:
        SelectFirstEntry();
        return true;
    case End:
        SelectNextEntry(0, Direction::Backward);
        return true;
    default:
        return false;
    }
}

bool LPopupMenu::EnterSubMenu() {
    const RCPtr<LPopupMenu> subMenu = OpenSubMenu();
    if (subMenu)
        subMenu->SelectFirstEntry();
    return subMenu != nullptr;
}

void LPopupMenu::SelectFirstEntry() {
    SelectNextEntry(kNoItem, Direction::Forward);
}

void LPopupMenu::SelectNextEntry(int from, Direction direction) {
    const int count = GetItemCount();
    for (int distance = 1; distance <= count; ++distance) {
        const int index = (from + (direction == Direction::Forward ? distance : count - distance)) % count;
        if (CanActivateItem(index)) {
            SelectItem(index);
            return;
        }
    }
}

} // namespace Orn
