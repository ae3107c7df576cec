#include "ornframework/Controls/ComboMenu.h"

namespace Orn {

Result LComboMenu::OnCreated() {
    mHandler.AddHandler(&LComboMenu::UpdateLookState, GetPopupMenu(), kNidVisibilityConditionChange);
    UpdateLookState();
    return kOk;
}

RCPtr<LPopupMenu> LComboMenu::GetPopupMenu() const {
    for (const RCPtr<LControl>& child : GetChildren()) {
        if (RCPtr<LPopupMenu> menu{child})
            return menu;
    }
    return nullptr;
}

bool LComboMenu::IsDropDownOpen() const {
    const RCPtr<LPopupMenu> menu = GetPopupMenu();
    return menu && menu->IsShowing(Ancestors::Ignored);
}

Result LComboMenu::ShowDropDown(bool open) {
    const RCPtr<LPopupMenu> menu = GetPopupMenu();
    if (!menu)
        return kFailure;
    if (open)
        return menu->DropFrom(*this);
    menu->SetVisible(false);
    return kOk;
}

Result LComboMenu::PreviewKey(const RCPtr<LKeyParam>& key) {
    const KeyCode& code = key->GetKey();
    if (!code.Matches(KeyCode::Pressed(VirtualKey::Down)) && !code.Matches(KeyCode::Pressed(VirtualKey::Return)))
        return kEventPassedOn;
    if (const RCPtr<LPopupMenu> menu = GetPopupMenu(); Succeeded(ShowDropDown(true)))
        menu->SelectFirstEntry();
    return kEventConsumed;
}

void LComboMenu::OnConditionsChanged(const LConditionsParam& change) {
    LDropDownControl::OnConditionsChanged(change);
    UpdateLookState();
}

Result LComboMenu::UpdateLookState() {
    SetActiveLook(GetFaceLook());
    return kHandled;
}

} // namespace Orn
