#pragma once

#include "ornframework/Controls/CheckedListBoxItem.h"
#include "ornframework/Controls/ListBox.h"
#include "ornframework/Utilities/Graphics/Bitmap.h"

namespace Orn {

// With an LIndexedDataWithValueParam: no data, the item's index and the value of its check box.
inline constexpr NotificationId kNidItemCheckChange{L"NID_ITEM_CHECK_CHANGE"};
inline constexpr NotificationId kNidItemCheckBoxClicked{L"NID_ITEM_CHECKBOX_CLICKED"};

class CheckedListRecord : public ListRecord {
public:
    bool IsChecked() const { return mChecked; }

    RCPtr<LBitmap> icon;

private:
    friend class LCheckedListBox;

    bool mChecked = false;
};

/// "Framework.CheckedListBox" and "Framework.ListBoxWithIcons": a list box whose rows are `LCheckedListBoxItem`s, with
/// a check state and an icon for each item.
///
/// When this very class has a look 3, it is a list with icons: the pictures of that look go to the items in turn, and
/// the check boxes that show them let clicks through.
class LCheckedListBox : public LListBox {
public:
    using LListBox::LListBox;

    bool IsItemChecked(int index) const { return HasItem(index) && GetCheckedRecord(index).IsChecked(); }

    /// Raises nothing.
    void SetItemChecked(int index, bool checked);
    int GetCheckedCount() const { return mCheckedCount; }

    /// May be null.
    RCPtr<LBitmap> GetItemIcon(int index) const;

    /// When set, as it is at first, a click toggles a check box and raises kNidItemCheckChange. Otherwise it only
    /// raises kNidItemCheckBoxClicked.
    virtual void SetAutoCheck(bool autoCheck);
    bool IsAutoCheck() const { return mAutoCheck; }

    /// Whether a click on a check box goes to its row.
    void SetCheckBoxClickThrough(bool clickThrough);
    bool IsCheckBoxClickThrough() const { return mCheckBoxClickThrough; }

    /// See `LCheckedListBoxItem::SetMirrorLookOnCheckBox`.
    void SetMirrorLookOnCheckBox(bool mirror);

    template <class T = LCheckedListBoxItem> RCPtr<T> GetRowControl(int row) const {
        return LListBox::GetRowControl<T>(row);
    }

protected:
    Result Initialize() override;

    /// An override makes a record that derives from `CheckedListRecord`.
    std::unique_ptr<ListRecord> CreateItemRecord() const override;
    Result EraseItemRecord(int index) override;

    CheckedListRecord& GetCheckedRecord(int index) { return static_cast<CheckedListRecord&>(GetItemRecord(index)); }
    const CheckedListRecord& GetCheckedRecord(int index) const {
        return static_cast<const CheckedListRecord&>(GetItemRecord(index));
    }

    void PrepareRowControl(const RCPtr<LListBoxItem>& row) override;
    void ShowItemInRow(LListBoxItem& row, int index) override;

    /// Whether the row of this item shows its check box.
    virtual bool HasCheckBox(int /*index*/) const { return true; }

    /// The item's check box was toggled or clicked, and the record follows it. Runs before either notification.
    virtual void OnCheckBoxUsed(int /*index*/) {}

private:
    void ReadIcons();
    void ApplyCheckBoxSettings(LCheckedListBoxItem& row) const;
    void ApplyCheckBoxSettingsToRows();
    Result OnCheckBoxValueChange(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>&);
    Result OnCheckBoxClick(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>&);
    void FollowCheckBox(const RCPtr<LControl>& checkBox, NotificationId id);

    LNotificationHandler<LCheckedListBox> mHandler{*this};
    std::vector<RCPtr<LBitmap>> mIcons;
    int mCheckedCount = 0;
    bool mAutoCheck = true;
    bool mCheckBoxClickThrough = false;
    bool mMirrorLookOnCheckBox = false;
    /// The list is setting the value of a check box itself.
    bool mShowingCheck = false;
};

} // namespace Orn
