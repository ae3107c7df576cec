#include "ornframework/Controls/CheckedComboBox.h"

#include "ornframework/Controls/Button.h"
#include "ornframework/Controls/CheckedListBox.h"

namespace Orn {

RCPtr<LCheckedListBox> LCheckedComboBox::GetCheckedListBox() const {
    return RCPtr<LCheckedListBox>(GetListBox());
}

RCPtr<LButton> LCheckedComboBox::GetCheckBox() const {
    return GetChildByName<LButton>(L"checkBox");
}

Result LCheckedComboBox::Initialize() {
    const RCPtr<LCheckedListBox> list = GetCheckedListBox();
    if (Failed(LComboBox::Initialize()) || !list)
        return kFailure;

    if (const RCPtr<LButton> checkBox = GetCheckBox())
        checkBox->SetUseParentToolTip(true);
    if (list->IsCheckBoxClickThrough())
        SetCheckBoxFlag(true);
    mHandler.AddHandler(&LCheckedComboBox::OnItemCheckChange, list, kNidItemCheckChange);
    return kOk;
}

// The check box keeps the value that its skin gives it until an item is selected.
Result LCheckedComboBox::OnCreated() {
    MirrorItem(GetSelectedIndex(), Mirror::IconOnly);
    return LComboBox::OnCreated();
}

void LCheckedComboBox::SetCheckBoxFlag(bool clickThrough) {
    if (const RCPtr<LButton> checkBox = GetCheckBox())
        checkBox->SetClickThrough(clickThrough);
}

int LCheckedComboBox::SetSelectedIndex(int index) {
    const RCPtr<LControl> keepAlive(this);
    MirrorItem(index);
    return LComboBox::SetSelectedIndex(index);
}

void LCheckedComboBox::MirrorItem(int index, Mirror mirror) {
    const RCPtr<LCheckedListBox> list = GetCheckedListBox();
    const RCPtr<LButton> checkBox = GetCheckBox();
    if (!list || !checkBox || !list->HasItem(index))
        return;
    if (mirror == Mirror::CheckAndIcon)
        checkBox->SetValue(list->IsItemChecked(index) ? 1 : 0);
    checkBox->SetIcon(list->GetItemIcon(index));
}

// The face shows the check of the selected item, which may be the one that changed.
Result LCheckedComboBox::OnItemCheckChange(const RCPtr<LNotification>& notification) {
    const RCPtr<LControl> keepAlive(this);
    MirrorItem(GetSelectedIndex());
    // Only the first check and the last uncheck change the looks.
    if (const RCPtr<LCheckedListBox> list = GetCheckedListBox(); list && list->GetCheckedCount() <= 1)
        UpdateLookState();
    return Relay(notification);
}

void LCheckedComboBox::UpdateLookState() {
    const RCPtr<LCheckedListBox> list = GetCheckedListBox();
    SetActiveLook(GetFaceLook() + (list && list->GetCheckedCount() > 0 ? kFaceLookCount : 0));
}

} // namespace Orn
