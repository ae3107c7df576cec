#include "ornframework/Controls/CheckedListBox.h"

#include "ornframework/ControlBase/Skin/Look.h"
#include "ornframework/Controls/Button.h"
#include "ornframework/Controls/ListParams.h"
#include "ornframework/ObjectBase/ScopeExit.h"

#include <typeinfo>

namespace Orn {
namespace {

constexpr int kIconLook = 3;

} // namespace

Result LCheckedListBox::Initialize() {
    // Before the base makes the first rows.
    if (typeid(*this) == typeid(LCheckedListBox) && GetLookCount() > kIconLook && GetLook(kIconLook)) {
        ReadIcons();
        SetCheckBoxClickThrough(true);
    }
    return LListBox::Initialize();
}

void LCheckedListBox::ReadIcons() {
    for (const RCPtr<LDockedPart>& docked : GetLook(kIconLook)->GetDescriptor()->nonClientParts) {
        if (const RCPtr<LVisualPart> part = docked->GetVisualPart(); part && part->GetBitmap())
            mIcons.push_back(part->GetBitmap());
    }
}

// ---- Items ----

std::unique_ptr<ListRecord> LCheckedListBox::CreateItemRecord() const {
    return std::make_unique<CheckedListRecord>();
}

Result LCheckedListBox::EraseItemRecord(int index) {
    if (IsItemChecked(index))
        --mCheckedCount;
    return LListBox::EraseItemRecord(index);
}

void LCheckedListBox::SetItemChecked(int index, bool checked) {
    if (!HasItem(index) || checked == IsItemChecked(index))
        return;
    GetCheckedRecord(index).mChecked = checked;
    mCheckedCount += checked ? 1 : -1;
    RefreshRow(index);
}

RCPtr<LBitmap> LCheckedListBox::GetItemIcon(int index) const {
    if (!HasItem(index))
        return nullptr;
    return mIcons.empty() ? GetCheckedRecord(index).icon : mIcons[index % mIcons.size()];
}

// ---- Rows ----

void LCheckedListBox::PrepareRowControl(const RCPtr<LListBoxItem>& row) {
    LListBox::PrepareRowControl(row);
    const RCPtr<LCheckedListBoxItem> checkedRow(row);
    if (!checkedRow)
        return;
    ApplyCheckBoxSettings(*checkedRow);
    if (const RCPtr<LButton> checkBox = checkedRow->GetCheckBox()) {
        mHandler.AddHandler(&LCheckedListBox::OnCheckBoxValueChange, checkBox, kNidValueChange);
        mHandler.AddHandler(&LCheckedListBox::OnCheckBoxClick, checkBox, kNidLeftClick);
    }
}

void LCheckedListBox::ShowItemInRow(LListBoxItem& row, int index) {
    LListBox::ShowItemInRow(row, index);
    auto* const checkedRow = dynamic_cast<LCheckedListBoxItem*>(&row);
    const RCPtr<LButton> checkBox = checkedRow ? checkedRow->GetCheckBox() : nullptr;
    if (!checkBox)
        return;
    {
        const ScopedValue showingCheck(mShowingCheck, true);
        checkBox->SetValue(IsItemChecked(index) ? 1 : 0);
    }
    checkedRow->SetIcon(GetItemIcon(index));
    checkBox->SetVisible(HasItem(index) && HasCheckBox(index));
}

// ---- Settings of the check boxes ----

void LCheckedListBox::SetAutoCheck(bool autoCheck) {
    mAutoCheck = autoCheck;
    ApplyCheckBoxSettingsToRows();
}

void LCheckedListBox::SetCheckBoxClickThrough(bool clickThrough) {
    mCheckBoxClickThrough = clickThrough;
    ApplyCheckBoxSettingsToRows();
}

void LCheckedListBox::SetMirrorLookOnCheckBox(bool mirror) {
    mMirrorLookOnCheckBox = mirror;
    ApplyCheckBoxSettingsToRows();
}

void LCheckedListBox::ApplyCheckBoxSettingsToRows() {
    for (int row = 0; row < GetRowCount(); ++row) {
        if (const RCPtr<LCheckedListBoxItem> checkedRow = GetRowControl(row))
            ApplyCheckBoxSettings(*checkedRow);
    }
}

void LCheckedListBox::ApplyCheckBoxSettings(LCheckedListBoxItem& row) const {
    row.SetMirrorLookOnCheckBox(mMirrorLookOnCheckBox);
    if (const RCPtr<LButton> checkBox = row.GetCheckBox()) {
        checkBox->SetClickThrough(mCheckBoxClickThrough);
        checkBox->SetAutoValueSet(mAutoCheck);
    }
}

// ---- The user works a check box ----

Result LCheckedListBox::OnCheckBoxValueChange(const RCPtr<LNotificationDistributor>& sender,
                                              const RCPtr<LNotification>&) {
    if (mAutoCheck && !mShowingCheck)
        FollowCheckBox(RCPtr<LControl>(sender), kNidItemCheckChange);
    return kHandled;
}

Result LCheckedListBox::OnCheckBoxClick(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>&) {
    if (!mAutoCheck)
        FollowCheckBox(RCPtr<LControl>(sender), kNidItemCheckBoxClicked);
    return kHandled;
}

void LCheckedListBox::FollowCheckBox(const RCPtr<LControl>& checkBox, NotificationId id) {
    const int index = checkBox ? GetRowControlRecord(checkBox->GetParent()) : kNoItem;
    if (!HasItem(index))
        return;
    const RCPtr<LControl> keepAlive(this);
    const double value = checkBox->GetValue();
    SetItemChecked(index, IsOn(value));
    OnCheckBoxUsed(index);
    Dispatch(id, MakeRC<LIndexedDataWithValueParam>(nullptr, index, value));
}

} // namespace Orn
