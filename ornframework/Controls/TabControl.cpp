#include "ornframework/Controls/TabControl.h"

#include "ornframework/Controls/Button.h"

namespace Orn {
namespace {

constexpr const wchar_t* kButtonHolderName = L"buttonHolder";
constexpr const wchar_t* kPageHolderName = L"pageHolder";

RCPtr<LControl> FindChildAtIndex(const RCPtr<LControl>& holder, int index, ChildOrder order = ChildOrder::List) {
    if (!holder || index < 0 || index >= holder->GetChildren().GetCount())
        return nullptr;
    return holder->GetChildren().GetAt(index, order);
}

} // namespace

// ---- Creation ----

Result LTabControl::Initialize() {
    if (const Result result = LPanel::Initialize(); Failed(result))
        return result;
    if (const Result result = SelectTabAt(0); Failed(result))
        return result;
    for (int index = 0; index < GetTabCount(); ++index) {
        if (const RCPtr<LButton> button(GetTabButtonAt(index)); button)
            mHandler.AddHandler(&LTabControl::OnTabButtonClick, button, kNidLeftClick);
    }
    return kOk;
}

Result LTabControl::CreateFromDescriptor(const RCPtr<LControlDescriptor>& descriptor) {
    const Result result = LPanel::CreateFromDescriptor(descriptor);
    if (IsCreationComplete())
        SelectTab(mSelectedTabName);
    return result;
}

// ---- Tabs and pages ----

int LTabControl::GetTabCount() const {
    const RCPtr<LControl> holder = GetChildByName(kButtonHolderName);
    return holder ? holder->GetChildren().GetCount() : 0;
}

int LTabControl::IndexOfTab(const String& name) const {
    const RCPtr<LControl> holder = GetChildByName(kButtonHolderName);
    return holder ? holder->GetChildIndex(holder->GetChildByName(name)) : -1;
}

RCPtr<LControl> LTabControl::GetPageAt(int index) const {
    return index < GetTabCount() ? FindChildAtIndex(GetChildByName(kPageHolderName), index) : nullptr;
}

RCPtr<LControl> LTabControl::GetTabButtonAt(int index) const {
    return FindChildAtIndex(GetChildByName(kButtonHolderName), index);
}

// ---- Selection ----

Result LTabControl::SelectTab(const String& name) {
    if (!GetChildByName(kButtonHolderName) || !GetChildByName(kPageHolderName))
        return kFailure;

    // The name may be that of a button which a subscriber destroys.
    const RCPtr<LControl> keepAlive(this);
    String newName = name;
    const int index = IndexOfTab(newName);
    if (const int oldIndex = GetSelectedIndex(); oldIndex >= 0 && oldIndex != index)
        Dispatch(kNidTabBecomingUnselected, GetSelectedPage());

    for (int other = GetTabCount() - 1; other >= 0; --other) {
        if (const RCPtr<LControl> page = GetPageAt(other); page && other != index)
            page->SetVisible(false);
    }
    mSelectedTabName = std::move(newName);
    OnTabSelected(index);
    if (const RCPtr<LControl> page = GetPageAt(index))
        page->SetVisible(true);
    Dispatch(kNidTabSelected, GetSelectedPage());
    return kOk;
}

Result LTabControl::SelectTabAt(int index) {
    const RCPtr<LButton> button(FindChildAtIndex(GetChildByName(kButtonHolderName), index, ChildOrder::Tab));
    return button ? SelectTab(button->GetName()) : kFailure;
}

Result LTabControl::OnTabButtonClick(const RCPtr<LNotificationDistributor>& sender,
                                     const RCPtr<LNotification>& /*notification*/) {
    const RCPtr<LControl> keepAlive(this);
    const RCPtr<LControl> button(sender);
    const int index = IndexOfTab(button->GetName());
    if (index >= 0)
        Dispatch(kNidTabButtonClicked, button);
    SelectTab(button->GetName());
    if (const RCPtr<LControl> page = GetPageAt(index))
        page->TakeFocus();
    return kHandled;
}

} // namespace Orn
