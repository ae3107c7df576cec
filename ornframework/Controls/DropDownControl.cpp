#include "ornframework/Controls/DropDownControl.h"

namespace Orn {

Result LDropDownControl::TakeFocus(Direction direction) {
    const RCPtr<LControl> keepAlive(this);
    const Result result = LControl::TakeFocus(direction);

    // Closing hands the focus back to the face, which comes through here again.
    const bool wasOpen = IsDropDownOpen();
    if (wasOpen)
        ShowDropDown(false);
    mClosedOnFocus = wasOpen;
    return result;
}

bool LDropDownControl::OnKillFocus() {
    const RCPtr<LControl> keepAlive(this);
    ShowDropDown(false);
    return LControl::OnKillFocus();
}

void LDropDownControl::HandleTabKey(const RCPtr<LKeyParam>& key) {
    const RCPtr<LControl> keepAlive(this);
    ShowDropDown(false);
    PassTabUp(key);
}

void LDropDownControl::OnConditionsChanged(const LConditionsParam& change) {
    if (change.GetGained().Has(Condition::LeftPressed) && !std::exchange(mClosedOnFocus, false))
        ShowDropDown(!IsDropDownOpen());
}

LDropDownControl::FaceLook LDropDownControl::GetFaceLook() const {
    if (!IsEnabled())
        return kDisabled;
    if (IsDropDownOpen())
        return IsPointerOver() ? kOpenHover : kOpen;
    if (HasOrContainsFocus())
        return IsPointerOver() ? kFocusedHover : kFocused;
    return IsPointerOver() ? kHover : kNormal;
}

} // namespace Orn
