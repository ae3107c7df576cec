// A popup menu's entries, and how it opens, closes and raises what was chosen.

#include "ornframework/Controls/PopupMenu.h"

#include "ornframework/ControlBase/Control/ControlFactory.h"
#include "ornframework/ControlBase/Control/MenuItemUpdater.h"
#include "ornframework/ControlBase/Menu/MenuActivationParam.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/Controls/MenuListBoxItem.h"
#include "ornframework/Controls/PopupPlacement.h"
#include "ornframework/Notification/NotificationCenter.h"
#include "ornframework/Renderer/MeasurementRenderer.h"
#include "ornframework/System/GlobalHotKeyManager.h"
#include "ornframework/Utilities/Geometry/Rounding.h"
#include "ornframework/Utilities/Text/WrapperStringable.h"

namespace Orn {
namespace {

constexpr const wchar_t* kSubMenuName = L"subMenu";

/// The least room between an entry's text and its hot key.
constexpr int kHotKeyGap = 24;

/// Empty without a hot key in the window or the application.
String GetHotKeyText(const LRootWindow& window, NotificationId command) {
    for (const LGlobalHotKeyManager* hotKeys : {&window.GetHotKeyManager(), &GetToolkitHost().GetHotKeyManager()}) {
        if (hotKeys->HasShortcut(command))
            return hotKeys->GetShortcutKeys(command)[0].ToDisplayText();
    }
    return {};
}

void RaiseCommand(LControl& owner, NotificationId command, const RCPtr<LMenuActivationParam>& param) {
    if (command && owner.Receive(nullptr, LNotification::Create(command, param)) == kNotHandled)
        GetApplicationNotificationCenter()->CreateAndPost(command, param);
}

} // namespace

// ---- Building ----

Result LPopupMenu::CreateFromDescriptor(const RCPtr<LControlDescriptor>& descriptor) {
    const Result result = LCheckedListBox::CreateFromDescriptor(descriptor);
    FloatHidden(*this);
    return result;
}

Result LPopupMenu::Initialize() {
    SetDropDownMode(true);
    SetCheckBoxClickThrough(true);
    const Result result = LCheckedListBox::Initialize();
    if (const RCPtr<LStringTable> strings = GetStringTable()) {
        const auto group = [](const std::vector<LStringTable::Entry>& entries) {
            return LMenuDescriptor::Groups{entries};
        };
        const auto menus = LMenuDescriptor::GetSharedMenus(L"", strings->GetEntriesWithPrefix({}), group,
                                                           GetToolkitHost().GetControlFactory().GetMenuBudget());
        SetMenu(menus.empty() ? LMenuDescriptor::Create() : menus.front());
    }
    return result;
}

Result LPopupMenu::OnCreated() {
    // The outermost menu takes the focus even from an owner that cannot have it.
    SetFocusScope(!IsSubMenu());
    SetNotFocusable(IsSubMenu());
    return LCheckedListBox::OnCreated();
}

// ---- Entries ----

Result LPopupMenu::SetMenu(const RCPtr<LMenuDescriptor>& menu) {
    if (!menu)
        return kInvalidArgument;
    mGivenMenu = menu;
    FillList();
    return kOk;
}

const RCPtr<LMenuDescriptor>& LPopupMenu::GetMenu() const {
    if (mGivenMenu) {
        mMenu = mGivenMenu->CreateDeepCopy();
        mGivenMenu = nullptr;
    }
    return mMenu;
}

// The entry belongs to the outer menu's own copy, which serves only the menus that are open. A copy at every level
// would hold the entries below once for each level that is open.
void LPopupMenu::ShowEntriesOf(const RCPtr<LMenuItemDescriptor>& entry) {
    mMenu = entry;
    mGivenMenu = nullptr;
    FillList();
}

const RCPtr<LMenuItemDescriptor>& LPopupMenu::GetEntry(int index) const {
    return index < 0 ? RCPtr<LMenuItemDescriptor>::Null : GetShownMenu().GetItem(static_cast<uint32_t>(index));
}

void LPopupMenu::FillList() {
    UpdateInBulk([this] {
        RemoveAllItems();
        for (int index = 0; const RCPtr<LMenuItemDescriptor> entry = GetEntry(index); ++index) {
            InsertItem(index, LStringWrapper::Create(entry->text));
            SetItemChecked(index, entry->checked);
        }
    });
}

void LPopupMenu::UpdateEntries(LControl& owner) {
    const RCPtr<LMenuDescriptor> menu = GetMenu();
    const RCPtr<LRootWindow> window = owner.GetRootWindowPtr();
    for (uint32_t index = 0; const RCPtr<LMenuItemDescriptor> entry = menu->GetItem(index); ++index) {
        if (entry->separator || entry->HasSubMenu())
            continue;
        LMenuItemState state;
        menu->GetItemState(index, state);
        owner.GetMenuItemUpdater()->UpdateItem(*menu, index, state);
        entry->enabled = state.enabled;
        entry->checked = state.checked;
        entry->text = state.text;
        if (entry->hotKeyText.IsEmpty())
            entry->hotKeyText = GetHotKeyText(*window, GetNotificationID(entry->notificationName));
    }
}

void LPopupMenu::ShowItemInRow(LListBoxItem& row, int index) {
    LCheckedListBox::ShowItemInRow(row, index);
    if (auto* const menuRow = dynamic_cast<LMenuListBoxItem*>(&row))
        menuRow->ShowEntry(GetEntry(index).Get());
}

int LPopupMenu::MeasureItemWidth(int index) const {
    const int textWidth = LCheckedListBox::MeasureItemWidth(index);
    const RCPtr<LMenuItemDescriptor>& entry = GetEntry(index);
    if (!entry || entry->hotKeyText.IsEmpty())
        return textWidth;
    const RCPtr<LMeasurementRenderer> measurer = GetToolkitHost().GetMeasurementRenderer();
    return textWidth + kHotKeyGap + RoundToInt(measurer->MeasureText(entry->hotKeyText, GetFont()).width);
}

void LPopupMenu::OnSelectionChanged() {
    CloseSubMenu();
    const RCPtr<LMenuItemDescriptor>& entry = GetEntry(GetCurrentIndex());
    ShowHelpText(entry ? entry->helpText : String());
}

void LPopupMenu::ShowHelpText(const String& text) {
    // The status line is shared by a menu and its sub-menus.
    const bool showed = std::exchange(GetOutermostMenu()->mShowsHelpText, !text.IsEmpty());
    if (!text.IsEmpty())
        GetToolkitHost().SetStatusText(text, false);
    else if (showed)
        GetToolkitHost().RestoreStatusText(false);
}

// ---- Opening ----

bool LPopupMenu::IsSubMenu() const {
    return dynamic_cast<const LPopupMenu*>(GetParent().Get()) != nullptr;
}

RCPtr<LPopupMenu> LPopupMenu::GetOutermostMenu() {
    const RCPtr<LPopupMenu> outer(GetParent());
    return outer ? outer->GetOutermostMenu() : RCPtr(this);
}

Result LPopupMenu::PlaceAtCursor() {
    const RCPtr<LControl> keepAlive(this);
    if (!PrepareToShow())
        return kFailure;
    mFace = {};
    PlacePopupAt(*this, PointD(GetRootWindowPtr()->GetCursorPosition()));
    return Open();
}

Result LPopupMenu::DropFrom(const LControl& face) {
    const RCPtr<LControl> keepAlive(this);
    const bool pressed = face.GetConditions().Has(Condition::LeftPressed);
    mFace = GetRectInWindow(face);
    if (!PrepareToShow())
        return kFailure;
    PlacePopupBeside(*this, mFace, Axis::Y);
    const Result result = Open();
    if (pressed)
        OnMouseButtonDown(MouseButton::Left, ToOwnPoint(mLastPointer));
    return result;
}

bool LPopupMenu::PrepareToShow() {
    const RCPtr<LControl> owner = GetOutermostMenu()->GetParent();
    const RCPtr<LRootWindow> window = GetRootWindowPtr();
    if (!owner || !window)
        return false;
    UpdateEntries(*owner);
    FillList();

    const SizeLimit minimum = GetLayoutDescriptor()->y.minimum;
    SetSizeLimits(Axis::Y, minimum, {.absolute = static_cast<double>(window->GetScreenRect().height)});
    // The updater may have taken the owner away.
    return GetRootWindowPtr() == window;
}

Result LPopupMenu::Open() {
    const RCPtr<LRootWindow> window = GetRootWindowPtr();
    const RCPtr<LControl> formerFocus = window->GetFocusedControl();
    mLastPointer = window->GetCursorPosition();
    // An open menu that is given entries anew closes when they are none, as it would not have opened for them.
    if (HasFocus() && GetItemCount() == 0) {
        SetVisible(false);
        return kFailure;
    }
    if (HasFocus())
        return kOk;

    // Showing asks an owner that has the focus to give it up, and a refusal must not be asked for twice.
    if (GetItemCount() > 0 && SetVisible(true) && formerFocus != GetParent())
        TakeFocus();
    if (!HasFocus()) {
        SetVisible(false);
        return kFailure;
    }
    if (formerFocus && !formerFocus->ContainsFocus())
        mFormerFocus = formerFocus;
    window->RedispatchPointer();
    return kOk;
}

// ---- Sub-menus ----

RCPtr<LPopupMenu> LPopupMenu::GetOpenSubMenu() const {
    const RCPtr<LPopupMenu> subMenu = GetChildByName<LPopupMenu>(kSubMenuName);
    return subMenu && subMenu->IsVisible() ? subMenu : nullptr;
}

RCPtr<LPopupMenu> LPopupMenu::OpenSubMenu() {
    const int index = GetCurrentIndex();
    const RCPtr<LMenuItemDescriptor> entry = index < 0 ? nullptr : GetMenu()->GetItem(static_cast<uint32_t>(index));
    if (RCPtr<LPopupMenu> open = GetOpenSubMenu(); open || !entry || !entry->HasSubMenu())
        return open;

    RCPtr<LPopupMenu> subMenu = GetChildByName<LPopupMenu>(kSubMenuName);
    if (!subMenu) {
        const LControlFactory& factory = GetToolkitHost().GetControlFactory();
        subMenu = RCPtr<LPopupMenu>(factory.CreateControl(GetDescriptor()->Copy(kSubMenuName), RCPtr(this)));
    }
    subMenu->ShowEntriesOf(entry);
    if (!subMenu->PrepareToShow())
        return nullptr;

    // Moved down by this much, the sub-menu's first row is level with the entry.
    const double rowOffset = GetItemRect(index).y - GetScrollOffset().y;
    PlacePopupBeside(*subMenu, GetRectInWindow(*this).MovedBy(PointD(0, rowOffset)), Axis::X);
    subMenu->SetVisible(true);
    return subMenu;
}

void LPopupMenu::CloseSubMenu() {
    if (const RCPtr<LPopupMenu> subMenu = GetOpenSubMenu())
        subMenu->SetVisible(false);
}

// ---- Choosing and closing ----

bool LPopupMenu::CanActivateItem(int index) const {
    const RCPtr<LMenuItemDescriptor>& entry = GetEntry(index);
    return entry && entry->enabled && !entry->separator;
}

void LPopupMenu::ActivateItem(int index) {
    if (!CanActivateItem(index))
        return;
    const RCPtr<LControl> keepAlive(this);
    if (GetEntry(index)->HasSubMenu()) {
        PointAt(index);
        return;
    }

    const RCPtr<LPopupMenu> outermost = GetOutermostMenu();
    const RCPtr<LControl> owner = outermost->GetParent();
    const NotificationId command = GetNotificationID(GetEntry(index)->notificationName);
    const auto param = LMenuActivationParam::Create(GetMenu(), index);
    LCheckedListBox::ActivateItem(index);
    outermost->SetVisible(false);
    if (owner)
        RaiseCommand(*owner, command, param);
}

bool LPopupMenu::SetVisible(bool visible) {
    if (visible || !IsVisible())
        return LCheckedListBox::SetVisible(visible);

    const RCPtr<LControl> keepAlive(this);
    UnselectAll();
    if (const RCPtr<LControl> formerFocus = std::move(mFormerFocus); formerFocus && HasFocus()) {
        if (formerFocus->GetRootWindowPtr() == GetRootWindowPtr() && formerFocus->AcceptsFocus())
            formerFocus->TakeFocus();
    }
    LCheckedListBox::SetVisible(false);
    ReleaseMouseCapture();
    return IsShowing();
}

bool LPopupMenu::OnKillFocus() {
    const RCPtr<LControl> keepAlive(this);
    const bool result = LCheckedListBox::OnKillFocus();
    SetVisible(false);

    // A window that has lost the focus would try to give it back to this menu, and then nobody would have it.
    const RCPtr<LRootWindow> window = GetRootWindowPtr();
    if (const RCPtr<LControl> owner = GetParent(); owner && window && !window->GetFocusedControl()) {
        window->SetFocusedControl(owner->AcceptsFocus() ? owner : nullptr);
        window->OnFocusLost();
    }
    return result;
}

} // namespace Orn
