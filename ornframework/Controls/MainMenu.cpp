#include "ornframework/Controls/MainMenu.h"

#include "ornframework/ControlBase/Control/ControlFactory.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/Controls/PopupPlacement.h"

namespace Orn {
namespace {

String GetTitleName(int index) {
    return String::Format(L"title%d", index);
}

} // namespace

// ---- Building ----

Result LMainMenu::Initialize() {
    mMenus = CollectMenuEntries();
    if (mMenus.size() > kMaxMenus)
        mMenus.resize(kMaxMenus);
    return LControl::Initialize();
}

// A rebuild drops the titles, since the skin does not name them.
Result LMainMenu::OnCreated() {
    SetNotFocusable(true);
    CreateTitles();
    mHandler.AddHandler(&LMainMenu::OnMenuPointerMove, GetPopupMenu(), kNidMouseMove);
    mHandler.AddHandler(&LMainMenu::OnMenuVisibilityChange, GetPopupMenu(), kNidVisibilityConditionChange);
    return kOk;
}

void LMainMenu::CreateTitles() {
    const RCPtr<LControlDescriptor> sample = GetDescriptor()->FindSubControl(L"templateItem");
    for (int index = 0; sample && index < std::ssize(mMenus); ++index) {
        const RCPtr<LLayoutDescriptor> layout = sample->layout->Copy();
        if (index > 0)
            layout->x.position = {
                .reference = PositionReference::Named, .referenceName = GetTitleName(index - 1), .relative = 1};
        const auto descriptor = LControlFactory::CloneControlDescriptor(sample, layout, GetTitleName(index));
        const RCPtr<LControl> title = GetToolkitHost().GetControlFactory().CreateControl(descriptor, RCPtr(this));
        title->SetText(GetString(String::Format(L"MENU_LABEL.%02d", index)));
        mHandler.AddHandler(&LMainMenu::OnTitlePress, title, kNidLeftDragConditionChange);
    }
}

void LMainMenu::ProcessRootWindowAquired() {
    LControl::ProcessRootWindowAquired();
    for (const RCPtr<LMenuDescriptor>& menu : mMenus)
        SubscribeMenuShortcuts(*menu, Subscription::Add);
}

RCPtr<LPopupMenu> LMainMenu::GetPopupMenu() const {
    return GetChildByName<LPopupMenu>(L"menu");
}

RCPtr<LButton> LMainMenu::GetTitle(int index) const {
    return GetChildByName<LButton>(GetTitleName(index));
}

// ---- Opening the menus ----

Result LMainMenu::IsCommandEnabled(NotificationId command, bool& enabled) const {
    return GetParent() ? GetParent()->IsCommandEnabled(command, enabled) : kNothingToDo;
}

void LMainMenu::OpenMenu(int index) {
    const RCPtr<LPopupMenu> menu = GetPopupMenu();
    const RCPtr<LButton> title = GetTitle(index);
    if (!menu || !title || index == mOpenIndex)
        return;
    const RCPtr<LControl> keepAlive(this);
    menu->SetMenu(mMenus[index]);
    MarkOpenMenu(Succeeded(menu->DropFrom(*title)) ? index : kNoItem);
}

void LMainMenu::MarkOpenMenu(int index) {
    if (const RCPtr<LButton> former = GetTitle(std::exchange(mOpenIndex, index)))
        former->SetChecked(false);
    if (const RCPtr<LButton> title = GetTitle(index))
        title->SetChecked(true);
}

Result LMainMenu::OnTitlePress(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>&) {
    for (int index = 0; const RCPtr<LButton> title = GetTitle(index); ++index) {
        if (sender == title && title->GetConditions().Has(Condition::LeftPressed))
            OpenMenu(index);
    }
    return kHandled;
}

// The titles hear nothing of the pointer while the menu is open.
Result LMainMenu::OnMenuPointerMove(const RCPtr<LNotification>& notification) {
    const auto move = notification->GetParameterAs<LPointWithModifiersParam>();
    const RCPtr<LPopupMenu> menu = GetPopupMenu();
    if (!move || !menu || !menu->IsVisible() || menu->GetBounds().Contains(PointD(move->GetPoint())))
        return kHandled;
    const PointD pointer = menu->GetWindowPosition() + PointD(move->GetPoint());
    for (int index = 0; const RCPtr<LButton> title = GetTitle(index); ++index) {
        if (GetRectInWindow(*title).Contains(pointer))
            OpenMenu(index);
    }
    return kHandled;
}

Result LMainMenu::OnMenuVisibilityChange() {
    if (const RCPtr<LPopupMenu> menu = GetPopupMenu(); !menu || !menu->IsVisible())
        MarkOpenMenu(kNoItem);
    return kHandled;
}

void LMainMenu::HandleKeyEvent(const RCPtr<LKeyParam>& key) {
    const RCPtr<LPopupMenu> menu = GetPopupMenu();
    const bool left = key->GetKey().IsPressOf(VirtualKey::Left);
    if (!menu || mOpenIndex == kNoItem || !(left || key->GetKey().IsPressOf(VirtualKey::Right))) {
        LControl::HandleKeyEvent(key);
        return;
    }
    const int count = static_cast<int>(mMenus.size());
    OpenMenu((mOpenIndex + (left ? count - 1 : 1)) % count);
    menu->SelectFirstEntry();
}

} // namespace Orn
