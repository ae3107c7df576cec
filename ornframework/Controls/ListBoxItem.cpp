#include "ornframework/Controls/ListBoxItem.h"

#include "ornframework/Controls/OnOffValue.h"
#include "ornframework/Controls/StateLooks.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

namespace Orn {

bool LListBoxItem::IsSelected() const {
    return IsOn(GetValue());
}

void LListBoxItem::SetAltLook(bool altLook) {
    if (altLook == mAltLook)
        return;
    mAltLook = altLook;
    RefreshLook();
}

void LListBoxItem::SetBlank(bool blank) {
    if (blank == mBlank)
        return;
    mBlank = blank;
    if (blank)
        SetText({});
    RefreshLook();
}

int LListBoxItem::GetLookIndex() const {
    const Conditions conditions = GetConditions();
    if (mBlank || !conditions.Has(Condition::Enabled))
        return Orn::GetLookIndex(StateLook::Disabled, mBlank || IsSelected());

    // A row never has the focus, so its alternate looks take the places of the focused ones.
    const bool hover = conditions.Has(Condition::Hover);
    const bool held = IsCaptured() && conditions.Has(Condition::LeftDrag);
    StateLook state = mAltLook ? StateLook::Focused : StateLook::Normal;
    if (held && hover)
        state = mAltLook ? StateLook::FocusedPressed : StateLook::Pressed;
    else if (held || (hover && !IsCaptured()))
        state = mAltLook ? StateLook::FocusedHover : StateLook::Hover;
    return Orn::GetLookIndex(state, IsSelected());
}

Result LListBoxItem::RefreshLook() {
    SetActiveLook(GetLookIndex());
    Invalidate();
    return kOk;
}

Result LListBoxItem::OnMouseButtonDown(MouseButton button, PointI point) {
    const RCPtr<LControl> list = GetParent();
    if (mDropDownMode && list)
        return list->OnMouseButtonDown(button, AddRoundedOffset(point, GetPositionInParent()));
    return LControl::OnMouseButtonDown(button, point);
}

Result LListBoxItem::OnCreated() {
    SetNotFocusable(true);
    // A row that is made for a disabled list hears of no change.
    return RefreshLook();
}

void LListBoxItem::OnValueChanged() {
    RefreshLook();
}

void LListBoxItem::OnConditionsChanged(const LConditionsParam&) {
    RefreshLook();
}

} // namespace Orn
