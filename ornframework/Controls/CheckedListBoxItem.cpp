#include "ornframework/Controls/CheckedListBoxItem.h"

#include "ornframework/Controls/Button.h"

namespace Orn {

Result LCheckedListBoxItem::Initialize() {
    const Result result = LListBoxItem::Initialize();
    if (const RCPtr<LButton> checkBox = GetCheckBox()) {
        mHandler.AddHandler(&LCheckedListBoxItem::OnCheckBoxHoverChange, checkBox, kNidHoverConditionChange);
        checkBox->SetNotFocusable(true);
        checkBox->SetUseParentToolTip(true);
    }
    return result;
}

RCPtr<LButton> LCheckedListBoxItem::GetCheckBox() const {
    return GetChildByName<LButton>(L"checkBox");
}

Result LCheckedListBoxItem::OnCheckBoxHoverChange(const RCPtr<LNotification>& notification) {
    if (const auto change = notification->GetParameterAs<LConditionsParam>())
        SetHoverHighlight(change->GetConditions().Has(Condition::Hover));
    return kHandled;
}

Result LCheckedListBoxItem::SetCheckBoxLook(int index) {
    const RCPtr<LButton> checkBox = GetCheckBox();
    return IsCreationComplete() && checkBox ? checkBox->SetActiveLook(index) : kNothingToDo;
}

void LCheckedListBoxItem::SetIcon(const RCPtr<LBitmap>& icon) {
    if (const RCPtr<LButton> checkBox = GetCheckBox())
        checkBox->SetIcon(icon);
}

bool LCheckedListBoxItem::ShowRowLook(int index) {
    if (Failed(SetLookWeight(index, 1, OtherLooks::Hide)))
        return false;
    return !mMirrorLookOnCheckBox || Succeeded(SetCheckBoxLook(index));
}

Result LCheckedListBoxItem::SetActiveLook(int index) {
    return ShowRowLook(index) ? kOk : kInvalidArgument;
}

} // namespace Orn
