// The two children that a control makes on demand: its context menu and its tool tip.

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Control/ControlFactory.h"
#include "ornframework/ControlBase/Control/MenuItemUpdater.h"
#include "ornframework/ControlBase/Control/Popups.h"
#include "ornframework/ControlBase/Menu/MenuDescriptor.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/Notification/NotificationCenter.h"
#include "ornframework/System/GlobalHotKeyManager.h"

#include <map>

namespace Orn {
namespace {

constexpr const wchar_t* kContextMenuName = L"contextMenu";
constexpr const wchar_t* kToolTipName = L"toolTip";

constexpr std::wstring_view kMenuKeyPrefix = L"CONTEXT_MENU";
constexpr std::wstring_view kSingleMenuKeyPrefix = L"CONTEXT_MENU.";

/// One group for each number that stands between the prefix of the keys and their first dot, in their order.
LMenuDescriptor::Groups GroupByMenu(const std::vector<LStringTable::Entry>& entries) {
    std::map<int32_t, std::vector<LStringTable::Entry>> numbered;
    for (const auto& [key, text] : entries) {
        if (const int32_t dot = key.Find(L'.'); dot != String::kNotFound)
            numbered[key.Left(dot).MidToEnd(kMenuKeyPrefix.size()).ToInt()].emplace_back(key.MidToEnd(dot + 1), text);
    }
    LMenuDescriptor::Groups groups;
    for (auto& [number, group] : numbered)
        groups.push_back(std::move(group));
    return groups;
}

/// The menus of a table are built once for all the controls that have it, and all of them together make no more
/// entries than one menu may; the menus of all tables, no more than the string tables read give room for.
std::vector<RCPtr<LMenuDescriptor>> BuildMenus(const RCPtr<LStringTable>& table, std::wstring_view keyPrefix) {
    if (!table)
        return {};
    return LMenuDescriptor::GetSharedMenus(keyPrefix, table->GetEntriesWithPrefix(keyPrefix), GroupByMenu,
                                           GetToolkitHost().GetControlFactory().GetMenuBudget());
}

bool HasShortcut(const RCPtr<LRootWindow>& window, NotificationId id) {
    return window && window->GetHotKeyManager().HasShortcut(id);
}

} // namespace

// ---- Context menu ----

std::vector<RCPtr<LMenuDescriptor>> LControl::CollectMenuEntries() const {
    const std::vector<RCPtr<LMenuDescriptor>> single = BuildMenus(GetStringTable(), kSingleMenuKeyPrefix);
    return single.empty() ? BuildMenus(GetStringTable(), kMenuKeyPrefix) : single;
}

void LControl::LoadContextMenu() {
    if (const auto menus = BuildMenus(GetStringTable(), kSingleMenuKeyPrefix); !menus.empty())
        SetContextMenuDescriptor(menus.front());
}

Result LControl::SetContextMenuDescriptor(const RCPtr<LMenuDescriptor>& menu) {
    if (menu == mContextMenu)
        return kOk;
    if (mContextMenu)
        SubscribeMenuShortcuts(*mContextMenu, Subscription::Remove);
    mContextMenu = menu;
    if (mContextMenu)
        SubscribeMenuShortcuts(*mContextMenu, Subscription::Add);
    return kOk;
}

void LControl::SubscribeMenuShortcuts(const LMenuDescriptor& menu, Subscription subscription) {
    for (const RCPtr<LMenuItemDescriptor>& item : menu.GetItems()) {
        const NotificationId id = GetNotificationID(item->notificationName);
        if (item->HasSubMenu())
            SubscribeMenuShortcuts(*item, subscription);
        else if (subscription == Subscription::Remove)
            mHandler.EraseBinding(nullptr, id);
        else if (HasShortcut(GetRootWindowPtr(), id) || GetToolkitHost().GetHotKeyManager().HasShortcut(id))
            mHandler.AddHandler(&LControl::OnMenuShortcut, id);
    }
}

Result LControl::OnMenuShortcut(const RCPtr<LNotification>& notification) {
    // At once, so that the choice has been carried out when the menu closes, and several in the order made.
    const RCPtr<LControl> keepAlive(this);
    const NotificationId id = notification->GetId();
    if (const RCPtr<LRootWindow> window = GetRootWindowPtr(); HasShortcut(window, id))
        window->Dispatch(id);
    else
        GetApplicationNotificationCenter()->Dispatch(id);
    return kHandled;
}

Result LControl::ShowContextMenu(const RCPtr<LMenuDescriptor>& menu) {
    const RCPtr<LControl> keepAlive(this);
    const RCPtr<LMenuDescriptor> entries = menu;
    if (const RCPtr<LControl> previous = GetChildByName(kContextMenuName))
        previous->Destroy();

    const RCPtr<LControl> control = CreatePopup(kContextMenuName);
    if (!control)
        return kOk;
    control->SetVisible(false);
    if (auto* const popup = dynamic_cast<IPopupMenu*>(control.Get())) {
        popup->SetMenu(entries);
        OnContextMenu(control);
        popup->PlaceAtCursor();
    }
    return kOk;
}

const RCPtr<LMenuItemUpdater>& LControl::GetMenuItemUpdater() {
    if (!mMenuItemUpdater)
        mMenuItemUpdater = MakeRC<LMenuItemUpdater>(*this);
    return mMenuItemUpdater;
}

void LControl::ReleaseMenuItemUpdater() {
    if (const RCPtr<LMenuItemUpdater> updater = std::move(mMenuItemUpdater))
        updater->Detach();
}

// ---- Tool tip ----

void LControl::UpdateToolTip(bool show) {
    const RCPtr<LControl> keepAlive(this);
    const String text = show ? GetToolTipText() : String();
    RCPtr<LControl> control = GetChildByName(kToolTipName);
    if (!control && !text.IsEmpty())
        control = CreatePopup(kToolTipName);

    auto* const toolTip = dynamic_cast<IToolTip*>(control.Get());
    if (!toolTip)
        return;
    if (!show) {
        toolTip->Hide();
    } else if (!text.IsEmpty()) {
        control->ApplyText(text);
        toolTip->Show();
    }
}

RCPtr<LControl> LControl::CreatePopup(const String& name) {
    const LControlFactory& factory = GetToolkitHost().GetControlFactory();
    const RCPtr<LControlDescriptor>& descriptor = factory.FindControlDescriptor(name);
    return descriptor ? factory.CreateControl(descriptor, RCPtr(this)) : nullptr;
}

} // namespace Orn
