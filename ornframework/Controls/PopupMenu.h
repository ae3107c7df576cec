#pragma once

#include "ornframework/ControlBase/Control/Popups.h"
#include "ornframework/ControlBase/Menu/MenuDescriptor.h"
#include "ornframework/Controls/CheckedListBox.h"

namespace Orn {

/// "Framework.PopupMenu": a floating list of `LMenuListBoxItem`s that shows a menu for its parent, the *owner*.
/// Its first menu is made from its own string table. Its sub-menus are copies of itself, which show the entries of its
/// own copy of the menu.
///
/// While it is open it has the focus and takes the pointer everywhere in the window, also for its sub-menus. It closes
/// on a choice, on Escape or Alt, on a press outside and when it loses the focus; to close it from code, hide it.
///
/// The chosen entry's notification, with an `LMenuActivationParam`, is sent straight to the owner. When no handler
/// takes it there, it is posted to the application's notification centre.
class LPopupMenu : public LCheckedListBox, public IPopupMenu {
public:
    using LCheckedListBox::LCheckedListBox;

    /// Keeps a deep copy, which it makes when the menu is first shown or asked for: until then it reads the menu as
    /// it was given, which nobody may change, so that menus that many controls share cost nothing until one opens.
    /// kInvalidArgument for null.
    Result SetMenu(const RCPtr<LMenuDescriptor>& menu) override;

    /// That copy; never null. A change to it shows when the menu is next opened.
    const RCPtr<LMenuDescriptor>& GetMenu() const;

    /// Both open the menu, once the owner's updater has seen its entries. kFailure outside a window, and when the
    /// control that has the focus will not give it up.
    Result PlaceAtCursor() override;
    /// Below or above `face`. A left press on the face goes over to the menu, so that it can end on an entry.
    Result DropFrom(const LControl& face);

    /// The sub-menu that is open, or null.
    RCPtr<LPopupMenu> GetOpenSubMenu() const;

    /// Highlights the first entry that can be chosen.
    void SelectFirstEntry();

    /// Neither a separator nor a disabled entry.
    bool CanActivateItem(int index) const override;

    /// Chooses the entry, or opens its sub-menu.
    void ActivateItem(int index) override;

    Result CreateFromDescriptor(const RCPtr<LControlDescriptor>& descriptor) override;
    bool SetVisible(bool visible) override;
    bool OnKillFocus() override;
    ControlHit FindControlAt(PointI point, bool clipped = true, int32_t zToBeat = kNoZOrder) override;
    Result OnMouseMove(const RCPtr<LPointWithModifiersParam>& param) override;
    Result OnMouseDown(const RCPtr<LMouseButtonParam>& param) override;
    Result OnMouseWheel(const RCPtr<LMouseWheelParam>& param) override;

    /// Consumes every key but Left and Right that a menu under a face has no use for.
    Result PreviewKey(const RCPtr<LKeyParam>& key) override;

protected:
    Result Initialize() override;
    Result OnCreated() override;
    void OnLeftButtonUp(const RCPtr<LMouseButtonParam>& param) override;
    void OnMouseMoveHook(const RCPtr<LPointWithModifiersParam>& param) override;

    /// Refused: the descriptor has the order.
    Result SwapItems(int /*a*/, int /*b*/) override { return kNotImplemented; }

    void ShowItemInRow(LListBoxItem& row, int index) override;
    int MeasureItemWidth(int index) const override;
    void OnSelectionChanged() override;

private:
    // ---- Entries, opening and closing (PopupMenu.cpp) ----

    /// Null for an index that names no entry.
    const RCPtr<LMenuItemDescriptor>& GetEntry(int index) const;
    /// For a sub-menu: shows the entry's own sub-menu, not a copy of it, so that its changes reach the entry.
    void ShowEntriesOf(const RCPtr<LMenuItemDescriptor>& entry);
    void FillList();
    void UpdateEntries(LControl& owner);
    void ShowHelpText(const String& text);

    bool IsSubMenu() const;
    RCPtr<LPopupMenu> GetOutermostMenu();
    /// Gives the menu its entries and its size. False outside a window.
    bool PrepareToShow();
    Result Open();
    /// Of the current entry; null when that has none.
    RCPtr<LPopupMenu> OpenSubMenu();
    void CloseSubMenu();

    /// What the menu shows: its copy, or the menu that it was given until the copy is made.
    const LMenuDescriptor& GetShownMenu() const { return mGivenMenu ? *mGivenMenu : *mMenu; }

    mutable RCPtr<LMenuDescriptor> mMenu = LMenuDescriptor::Create();
    /// Not yet copied; null once it has been.
    mutable RCPtr<LMenuDescriptor> mGivenMenu;
    /// Gets the focus back. Never an ancestor, since that would hold itself alive.
    RCPtr<LControl> mFormerFocus;
    /// In the window; empty for a menu at the pointer.
    RectD mFace;
    bool mShowsHelpText = false;

    // ---- Pointer and keys (PopupMenuInput.cpp). Points are the window's. ----

    PointI ToWindowPoint(PointI ownPoint) const;
    PointI ToOwnPoint(PointI windowPoint) const;
    /// The innermost of this menu and its open sub-menus that has the point; else null.
    RCPtr<LPopupMenu> FindMenuAt(PointI point);
    void PointAt(int index);
    void DropInnermostHighlight();
    /// False for a key that is left to the menu further out.
    bool Navigate(const RCPtr<LKeyParam>& key);
    bool EnterSubMenu();
    /// Wraps round.
    void SelectNextEntry(int from, Direction direction);

    PointI mLastPointer;
};

} // namespace Orn
