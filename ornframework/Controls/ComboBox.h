#pragma once

#include "ornframework/Controls/DropDownControl.h"
#include "ornframework/Controls/ListBox.h"

namespace Orn {

class LTextBox;

/// Just before the list is placed and shown, so a subscriber may still fill it. No parameter.
inline constexpr NotificationId kNidDropDownOpening{L"NID_DROPDOWN_OPENING"};

/// "Framework.ComboBox" and "Framework.ComboTextBox": a face that shows the chosen one of a list of items, and drops
/// the list down on a press, on Down and on Return.
///
/// Children: "listBox", which floats, and for typed entry "textBox". Looks: see `FaceLook`. The "ITEM." entries of
/// the string table are the first items, and the create parameter "INITIAL_SELECTED_INDEX" (0) chooses among them.
///
/// Raises kNidDropDownOpening and kNidSelectionChange, and passes on the text box's three notifications.
/// Without a list box, the operations on items answer kFailure.
class LComboBox : public LDropDownControl, public IDropDownListOwner {
public:
    using LDropDownControl::LDropDownControl;

    /// Each is null when the skin has no such child.
    RCPtr<LListBox> GetListBox() const;
    RCPtr<LTextBox> GetTextBox() const;

    // ---- Items ----

    int GetItemCount() const;

    /// Null, and empty, for an index out of range.
    RCPtr<LTaggableObject> GetItem(int index) const;
    String GetItemText(int index) const;

    /// Answers the index; kInvalidArgument for null. While nothing is selected, an item with the face's text becomes
    /// so.
    Result InsertItem(int index, const RCPtr<LTaggableObject>& item);

    /// Answers the new count. Drops the selection, silently, unless it lies before the item.
    virtual Result RemoveItem(int index);

    /// Adds empty items or removes the last ones, and answers the count.
    Result SetItemCount(int count);

    // ---- Selection ----

    /// kNoItem for none.
    int GetSelectedIndex() const { return mSelectedIndex; }

    /// Shows the item's text, and answers the new index. An index out of range selects nothing, which leaves the text
    /// as it is and raises no notification.
    virtual int SetSelectedIndex(int index);

    /// Also selects the first item that has this text in any case, or nothing. `SetText` changes the face alone.
    Result ApplyText(const String& text) override;

    // ---- The drop-down ----

    bool IsDropDownOpen() const override;
    Result ShowDropDown(bool open) override;

    Result PreviewKey(const RCPtr<LKeyParam>& key) override;

    /// Escape closes the list. No key of the list or the text box goes further.
    void HandleKeyEvent(const RCPtr<LKeyParam>& key) override;

    String GetToolTipText() const override { return GetOverflowingTextOrToolTip(); }

protected:
    Result Initialize() override;
    Result OnCreated() override;
    void OnConditionsChanged(const LConditionsParam& change) override;

    virtual void UpdateLookState();

    /// Raises a child's notification again as this control's own.
    Result Relay(const RCPtr<LNotification>& notification);

private:
    int FindFirstItem(const String& text, LetterCase letterCase) const;
    void LoadItems(LListBox& list);
    void AfterItemsRemoved(int firstIndex);

    void ApplyDefaultSizeLimits(LListBox& list) const;
    void PlaceList(LListBox& list) const;
    void HighlightFaceText(LListBox& list) const;
    void HandPressTo(LListBox& list) const;

    Result OnListVisibilityChange();
    Result OnItemActivated();
    Result OnTextBoxFocusChange(const RCPtr<LNotification>& notification);
    Result OnTextValidated(const RCPtr<LNotification>& notification);

    int mSelectedIndex = kNoItem;
    LNotificationHandler<LComboBox> mHandler{*this};
};

} // namespace Orn
