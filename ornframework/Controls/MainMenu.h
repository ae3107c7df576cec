#pragma once

#include "ornframework/Controls/Button.h"
#include "ornframework/Controls/PopupMenu.h"

namespace Orn {

/// "Framework.MainMenu": a row of titles, each with a menu. Its parent says which commands are enabled.
///
/// Strings: the titles "MENU_LABEL.00", "MENU_LABEL.01" and so on, and the menus that `CollectMenuEntries` reads.
/// Children: "menu", the `LPopupMenu` that shows each menu in turn; "templateItem", an `LButton` whose creation is
/// deferred and from which the titles "title0", "title1" and so on are cloned. That of the open menu is checked.
class LMainMenu : public LControl, public IDropDownListOwner {
public:
    /// Each menu has a title, a control of its own that costs far more than the line of the table that makes the menu,
    /// so a main menu shows no more menus than this: those with the lowest numbers.
    static constexpr size_t kMaxMenus = 64;

    using LControl::LControl;

    Result IsCommandEnabled(NotificationId command, bool& enabled) const override;

    /// A press on a title leaves the focus where it is, so that it can return there.
    void RequestFocusFor(const RCPtr<LControl>& /*pressed*/) override {}

    /// Left and Right go on to the neighbouring menu.
    void HandleKeyEvent(const RCPtr<LKeyParam>& key) override;

protected:
    Result Initialize() override;
    Result OnCreated() override;
    void ProcessRootWindowAquired() override;

private:
    RCPtr<LPopupMenu> GetPopupMenu() const;
    /// Null when there is no such title.
    RCPtr<LButton> GetTitle(int index) const;
    void CreateTitles();
    void OpenMenu(int index);
    void MarkOpenMenu(int index);

    Result OnTitlePress(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>&);
    Result OnMenuPointerMove(const RCPtr<LNotification>& notification);
    Result OnMenuVisibilityChange();

    LNotificationHandler<LMainMenu> mHandler{*this};
    std::vector<RCPtr<LMenuDescriptor>> mMenus;
    int mOpenIndex = kNoItem;
};

} // namespace Orn
