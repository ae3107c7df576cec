#pragma once

#include "ornframework/Controls/Panel.h"

namespace Orn {

/// Before the selection changes. With the button.
inline constexpr NotificationId kNidTabButtonClicked{L"NID_TAB_BUTTON_CLICKED"};

/// With the page that is being left. It cannot be refused.
inline constexpr NotificationId kNidTabBecomingUnselected{L"NID_TAB_BECOMING_UNSELECTED"};

/// After every selection, also of the same tab again. With the page that now shows, if there is one.
inline constexpr NotificationId kNidTabSelected{L"NID_TAB_SELECTED"};

/// "Framework.TabControl": shows one of several pages.
///
/// The n-th child of "buttonHolder" selects the n-th child of "pageHolder", and its name is that of the tab. Only
/// the buttons that the skin gives it are listened to. The control never sets their values: radio buttons check
/// themselves when they are clicked.
class LTabControl : public LPanel {
public:
    using LPanel::LPanel;

    Result CreateFromDescriptor(const RCPtr<LControlDescriptor>& descriptor) override;

    virtual int GetTabCount() const;

    /// Each is -1 when there is no such tab.
    virtual int IndexOfTab(const String& name) const;
    virtual int GetSelectedIndex() const { return IndexOfTab(mSelectedTabName); }

    virtual const String& GetSelectedTabName() const { return mSelectedTabName; }

    /// Each is null when there is no such tab or page.
    virtual RCPtr<LControl> GetSelectedPage() const { return GetPageAt(GetSelectedIndex()); }
    virtual RCPtr<LControl> GetPage(const String& name) const { return GetPageAt(IndexOfTab(name)); }
    virtual RCPtr<LControl> GetPageAt(int index) const;
    virtual RCPtr<LControl> GetTabButton(const String& name) const { return GetTabButtonAt(IndexOfTab(name)); }
    virtual RCPtr<LControl> GetTabButtonAt(int index) const;

    /// A name that is no tab's hides every page. kFailure when a holder is missing.
    virtual Result SelectTab(const String& name);

    /// Unlike all other indices, this one counts in the order of the tab stops. kFailure where there is no button.
    virtual Result SelectTabAt(int index);

protected:
    /// Selects the first tab, and fails when that does.
    Result Initialize() override;

    /// The other pages are hidden, and this one is about to show. -1 for no tab.
    virtual void OnTabSelected(int /*index*/) {}

private:
    Result OnTabButtonClick(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification);

    String mSelectedTabName;
    LNotificationHandler<LTabControl> mHandler{*this};
};

} // namespace Orn
