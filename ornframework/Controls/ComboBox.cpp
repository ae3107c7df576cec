// A combo box's items, selection and text box.

#include "ornframework/Controls/ComboBox.h"

#include "ornframework/Controls/TextBox.h"
#include "ornframework/Utilities/Text/StringTable.h"

namespace Orn {

RCPtr<LListBox> LComboBox::GetListBox() const {
    return GetChildByName<LListBox>(L"listBox");
}

RCPtr<LTextBox> LComboBox::GetTextBox() const {
    return GetChildByName<LTextBox>(L"textBox");
}

// ---- Creation ----

Result LComboBox::Initialize() {
    const RCPtr<LListBox> list = GetListBox();
    if (Failed(LDropDownControl::Initialize()) || !list)
        return kFailure;

    mHandler.AddHandler(&LComboBox::OnListVisibilityChange, list, kNidVisibilityConditionChange);
    mHandler.AddHandler(&LComboBox::OnItemActivated, list, kNidItemActivated);
    if (const RCPtr<LTextBox> textBox = GetTextBox()) {
        mHandler.AddHandler(&LComboBox::Relay, textBox, kNidTextBoxValidating);
        mHandler.AddHandler(&LComboBox::OnTextValidated, textBox, kNidTextBoxValidated);
        mHandler.AddHandler(&LComboBox::Relay, textBox, kNidTextBoxTextChange);
        mHandler.AddHandler(&LComboBox::OnTextBoxFocusChange, textBox, kNidHasFocusConditionChange);
    }

    list->SetDropDownMode(true);
    list->SetVisible(false);
    LoadItems(*list);
    return kOk;
}

void LComboBox::LoadItems(LListBox& list) {
    const RCPtr<LStringTable> table = GetStringTable();
    if (!table)
        return;
    list.LoadItemsFromStringTable(table);

    const int index = GetCreateParam(L"INITIAL_SELECTED_INDEX").value_or(String()).ToInt();
    if (Succeeded(list.SelectItem(index))) {
        SetText(list.GetItemText(index));
        mSelectedIndex = index;
    }
}

Result LComboBox::OnCreated() {
    if (const RCPtr<LListBox> list = GetListBox()) {
        list->SetVisible(false);
        ApplyDefaultSizeLimits(*list);
        list->UpdateRowLayout();
    }
    UpdateLookState();
    return kOk;
}

// ---- Items ----

int LComboBox::GetItemCount() const {
    const RCPtr<LListBox> list = GetListBox();
    return list ? list->GetItemCount() : 0;
}

RCPtr<LTaggableObject> LComboBox::GetItem(int index) const {
    const RCPtr<LListBox> list = GetListBox();
    return list ? list->GetItemOrNull(index).data : nullptr;
}

String LComboBox::GetItemText(int index) const {
    const RCPtr<LListBox> list = GetListBox();
    return list ? list->GetItemText(index) : String();
}

int LComboBox::FindFirstItem(const String& text, LetterCase letterCase) const {
    const RCPtr<LListBox> list = GetListBox();
    for (int index = 0; list && index < list->GetItemCount(); ++index) {
        if (list->HasText(index, text, letterCase))
            return index;
    }
    return kNoItem;
}

Result LComboBox::InsertItem(int index, const RCPtr<LTaggableObject>& item) {
    if (!item)
        return kInvalidArgument;
    const RCPtr<LListBox> list = GetListBox();
    if (!list)
        return kFailure;

    const RCPtr<LControl> keepAlive(this);
    const Result result = list->InsertItem(index, item);
    if (Failed(result))
        return result;
    // A list that grows while it is open must stay inside the window.
    if (IsDropDownOpen())
        PlaceList(*list);

    if (result <= mSelectedIndex)
        ++mSelectedIndex;
    else if (mSelectedIndex == kNoItem && item->ToString() == GetText())
        SetSelectedIndex(result);
    return result;
}

Result LComboBox::RemoveItem(int index) {
    const RCPtr<LControl> keepAlive(this);
    const RCPtr<LListBox> list = GetListBox();
    const Result result = list ? list->RemoveItem(index) : kFailure;
    if (Succeeded(result))
        AfterItemsRemoved(index);
    return result;
}

Result LComboBox::SetItemCount(int count) {
    const RCPtr<LListBox> list = GetListBox();
    if (!list)
        return kFailure;
    const RCPtr<LControl> keepAlive(this);
    const Result result = list->SetItemCount(count);
    AfterItemsRemoved(list->GetItemCount());
    return result;
}

void LComboBox::AfterItemsRemoved(int firstIndex) {
    if (mSelectedIndex >= firstIndex)
        SetSelectedIndex(kNoItem);
    UpdateLookState();
    if (IsDropDownOpen())
        ShowDropDown(true);
}

// ---- Selection ----

int LComboBox::SetSelectedIndex(int index) {
    const RCPtr<LControl> keepAlive(this);
    const RCPtr<LListBox> list = GetListBox();
    if (!list || Failed(list->SelectItem(index))) {
        mSelectedIndex = kNoItem;
        if (list && index < 0)
            list->UnselectAll();
        return kNoItem;
    }

    const bool changed = std::exchange(mSelectedIndex, index) != index;
    const String text = list->GetItemText(index);
    SetText(text);
    if (const RCPtr<LTextBox> textBox = GetTextBox())
        textBox->ApplyText(text);
    if (changed)
        Dispatch(kNidSelectionChange);
    return mSelectedIndex;
}

Result LComboBox::ApplyText(const String& text) {
    const RCPtr<LControl> keepAlive(this);
    if (!SetText(text))
        return kNothingToDo;
    SetSelectedIndex(FindFirstItem(text, LetterCase::Ignored));
    return kOk;
}

Result LComboBox::OnItemActivated() {
    const RCPtr<LListBox> list = GetListBox();
    SetSelectedIndex(list ? list->GetCurrentIndex() : kNoItem);
    return kHandled;
}

// ---- The text box ----

Result LComboBox::Relay(const RCPtr<LNotification>& notification) {
    Dispatch(notification->GetId(), notification->GetParameter());
    return kHandled;
}

Result LComboBox::OnTextValidated(const RCPtr<LNotification>& notification) {
    const RCPtr<LControl> keepAlive(this);
    if (const auto validation = notification->GetParameterAs<LTextValidationParams>())
        SetSelectedIndex(FindFirstItem(validation->text, LetterCase::Ignored));
    return Relay(notification);
}

Result LComboBox::OnTextBoxFocusChange(const RCPtr<LNotification>& notification) {
    const auto change = notification->GetParameterAs<LConditionsParam>();
    if (change && change->GetGained().Has(Condition::HasFocus))
        ShowDropDown(false);
    return kHandled;
}

} // namespace Orn
