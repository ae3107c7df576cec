#pragma once

#include "ornframework/ControlBase/Skin/ControlDescriptor.h"
#include "ornframework/Controls/ListBoxItem.h"
#include "ornframework/Controls/ListRecords.h"
#include "ornframework/Controls/ScrollView.h"

#include <functional>

namespace Orn {

// No parameter.
inline constexpr NotificationId kNidSelectionChange{L"NID_SELECTION_CHANGE"};
inline constexpr NotificationId kNidItemActivated{L"NID_ITEM_ACTIVATED"};
inline constexpr NotificationId kNidItemDoubleClicked{L"NID_ITEM_DOUBLE_CLICKED"};

/// With the item's index in an LHolder<int>.
inline constexpr NotificationId kNidItemRightClick{L"NID_ITEM_RIGHT_CLICK"};

// With an LItemConditionsParam.
inline constexpr NotificationId kNidItemHoverConditionChange{L"NID_ITEM_HOVER_CONDITION_CHANGE"};
inline constexpr NotificationId kNidItemLeftDragConditionChange{L"NID_ITEM_LEFT_DRAG_CONDITION_CHANGE"};

/// In place of the index of an item or a row.
inline constexpr int kNoItem = -1;

enum class SelectionMode {
    Single,
    /// Shift extends the selection and Ctrl toggles an item.
    Extended,
    /// Every click toggles an item.
    Toggle,
};

/// What becomes of the items that are selected already.
enum class OtherItems { Keep, Unselect };

enum class LetterCase { Ignored, Matters };

/// Marks a control, such as a combo box, whose drop-down list closes when the button is released outside both.
class IDropDownListOwner {
protected:
    ~IDropDownListOwner() = default;
};

/// "Framework.ListBox" and "Framework.listboxNoScroll": a column of items, whose texts are their `ToString`.
///
/// Only as many row controls exist as fill the view. They stay in place, and scrolling changes the items that they
/// show. An *index* names an item, a *row* one of these controls, from the top. An index that names no item is
/// ignored, or answered with kInvalidArgument where there is a result.
///
/// Children: "templateItem", an `LListBoxItem` from which the rows are cloned, or else the fixed rows "item1",
/// "item2" and so on; and those of a scroll view. Looks: 0 normal, 1 disabled, 2 focused. Strings: "ITEM.<index>".
class LListBox : public LScrollView {
public:
    using LScrollView::LScrollView;

    Result CreateFromDescriptor(const RCPtr<LControlDescriptor>& descriptor) override;
    Result AttachChild(const RCPtr<LControl>& child, const RCPtr<LControlDescriptor>& descriptor) override;
    Result PreviewKey(const RCPtr<LKeyParam>& key) override;

    // ---- Items ----

    int GetItemCount() const { return mRecords.GetCount(); }
    bool HasItem(int index) const { return index >= 0 && index < GetItemCount(); }

    /// An empty record for an index that names no item.
    const ListRecord& GetItemOrNull(int index) const;
    String GetItemText(int index) const { return GetItemOrNull(index).GetText(); }

    /// A null item has no text to match.
    bool HasText(int index, const String& text, LetterCase letterCase) const;

    /// The last item with this text, or kNoItem.
    int FindItemByText(const String& text, LetterCase letterCase) const;

    /// Before `index`, which may be the item count. Answers the index.
    Result InsertItem(int index, const RCPtr<LTaggableObject>& item);

    /// Answers the number of items left.
    virtual Result RemoveItem(int index);

    /// kNothingToDo for an empty list, kFailure when a subclass refuses a removal.
    virtual Result RemoveAllItems();

    /// Appends null items or removes the last ones. Answers `count`, or minus the number reached.
    virtual Result SetItemCount(int count);

    /// Replaces the items with the texts of the entries "ITEM.<index>"; gaps become empty texts. An index is a number
    /// in the table, so one entry could ask for any count of items: an index that is not below
    /// kItemIndexAllowance plus kItemsPerEntry times the number of such entries is left out.
    Result LoadItemsFromStringTable(const RCPtr<LStringTable>& table);
    static constexpr int kItemIndexAllowance = 4'096;
    static constexpr int kItemsPerEntry = 4;

    /// Makes several changes and brings the rows, the size and the bars up to date once, at the end.
    void UpdateInBulk(const std::function<void()>& changes);

    /// Keeps the selection and flags of the record.
    void SetItemAt(int index, const RCPtr<LTaggableObject>& item);
    void SetItem(int index, const RCPtr<LTaggableObject>& item, double selectedValue, bool altLook, bool blank);

    /// Both answer whether there is such an item.
    bool SetItemBlank(int index, bool blank);
    bool SetItemAltLook(int index, bool altLook);
    bool IsItemAltLook(int index) const { return GetItemOrNull(index).altLook; }

    /// A hidden item takes no row and loses its selection. kNothingToDo when it is that way already.
    virtual Result SetItemHidden(int index, bool hidden);
    bool IsItemHidden(int index) const { return GetItemOrNull(index).IsHidden(); }

    /// Hides or shows each of a run of items, and only then unselects those hidden and updates the rows.
    void SetItemsHidden(int first, int count, const std::function<bool(int index)>& isHidden);

    /// By text, ignoring case. Selection, flags, anchor and current index go with their items.
    /// kNothingToDo for a count of 0.
    virtual Result SortItems(int first, int count);

    /// kOk also for an empty list.
    virtual Result SortAllItems();

    /// Whether every insertion is followed by a sort.
    void SetAutoSort(bool autoSort) { mAutoSort = autoSort; }

    // ---- Selection ----

    void SetSelectionMode(SelectionMode mode) { mSelectionMode = mode; }
    bool IsMultiSelect() const { return mSelectionMode != SelectionMode::Single; }

    bool IsItemSelected(int index) const { return GetItemOrNull(index).IsSelected(); }
    int GetSelectedCount() const { return mRecords.GetSelectedCount(); }

    /// Ascending.
    std::vector<int> GetSelectedIndices() const;

    /// Where the last selection began and where it ended; kNoItem without one.
    int GetAnchorIndex() const { return mAnchorIndex; }
    int GetCurrentIndex() const { return mCurrentIndex; }

    /// Selects the items from `first` to `last`, in either direction, and scrolls to `last`; a negative one stands for
    /// `first`. Answers `first`.
    Result SelectRange(int first, int last, OtherItems others);

    /// Selects this item alone.
    Result SelectItem(int index) { return SelectRange(index, index, OtherItems::Unselect); }

    /// Selects the next item with this text after the index `after`, wrapping round. Answers it, or kNoItem.
    int SelectItemByText(const String& text, int after, LetterCase letterCase);

    /// kNothingToDo unless it is a selected item.
    Result UnselectItem(int index);
    void UnselectAll();

    /// The item is selected from 0.5 up. Raises nothing, and moves neither the anchor nor the current index.
    void SetItemSelectedValue(int index, double value);
    double GetItemSelectedValue(int index) const { return GetItemOrNull(index).GetSelectedValue(); }

    /// Raises kNidItemActivated, as Return does. A drop-down list hides first.
    virtual void ActivateItem(int index);

    /// The arrow keys pass over an item that cannot be activated.
    virtual bool CanActivateItem(int /*index*/) const { return true; }

    // ---- Rows ----

    int GetRowCount() const { return static_cast<int>(mRows.size()); }

    /// Null when there is no such row, or when it is not a T.
    template <class T = LListBoxItem> RCPtr<T> GetRowControl(int row) const {
        return row >= 0 && row < GetRowCount() ? RCPtr<T>(mRows[row]) : nullptr;
    }

    /// kNoItem for an item that is hidden or scrolled away.
    int GetItemRow(int index) const;

    /// The index that a row control shows, which lies past the last item for an empty row; kNoItem for any other
    /// control.
    int GetRowControlRecord(const RCPtr<LControl>& rowControl) const;

    /// The index of the first row.
    int GetTopIndex() const { return mRecords.LineToIndex(GetTopLine()); }

    /// The item at a point in the list's own coordinates, or kNoItem.
    int HitTestItem(PointI point) const;

    /// In content coordinates; all zero for an item without a row.
    RectD GetItemRect(int index) const;

    /// Scrolls until the item, or for a hidden one its neighbour, shows wholly. kNothingToDo when nothing can show.
    Result EnsureVisible(int index);

    /// Both act on the item's row, and answer kNothingToDo when it has none, or lacks the look.
    Result SetItemRelayedHover(int index, bool hover);
    Result ShowItemLook(int index, int lookIndex);

    /// Shows the item in its row again. kNothingToDo when it has none.
    Result RefreshRow(int index);

    /// The same for every row from this index on.
    void RefreshRowsFrom(int index);

    // ---- Size ----

    /// A drop-down list is as tall as its items, selects what the pointer is over, activates it on release and
    /// raises no kNidSelectionChange.
    void SetDropDownMode(bool dropDown);
    bool IsDropDownMode() const { return mDropDownMode; }

    int GetLineHeight() const { return mLineHeight; }

    /// Of all items that are not hidden.
    virtual int GetContentHeight() const;

    /// What the widest item needs. A list whose template expands with its text takes this width.
    int GetContentWidth() const { return mContentWidth; }

    /// What the present look takes around the client area.
    SizeD GetFrameSize() const;

    // These five answer kNothingToDo during `UpdateInBulk`; the first two also when the width stays.
    Result SetContentWidth(int width);
    /// Measures every item again.
    Result RecomputeContentWidth();
    Result SetClientWidth(double width);
    Result SetClientHeight(double height);
    /// Gives the scroll view the extent of the items, and rows without a width of their own that of the content.
    Result UpdateRowLayout();

protected:
    Result Initialize() override;

    void OnChildRemoved(const RCPtr<LControl>& child, int formerIndex) override;
    void EndClientAreaChange() override;
    void InvalidateChild(const RCPtr<LControl>& child) override;
    void ScrollRetainedSurface(PointD oldOffset, PointD newOffset) override;
    void OnScrollBarShownChanged(Axis axis) override;
    void OnConditionsChanged(const LConditionsParam& change) override;
    void OnLeftButtonUp(const RCPtr<LMouseButtonParam>& param) override;
    void OnMouseMoveHook(const RCPtr<LPointWithModifiersParam>& param) override;

    // ---- Records. None of these checks its index, raises a notification or touches a row. ----

    /// Override it to store a record type of your own, and cast what `GetItemRecord` gives.
    virtual std::unique_ptr<ListRecord> CreateItemRecord() const;
    ListRecord& GetItemRecord(int index) { return mRecords[index]; }
    const ListRecord& GetItemRecord(int index) const { return mRecords[index]; }

    // The base operations keep the counts, the anchor and the current index right.
    virtual Result InsertItemRecord(int index);
    virtual Result EraseItemRecord(int index);
    virtual Result SwapItems(int a, int b);

    /// Afterwards the first of these records has the index `destination`. Anchor and current index go with theirs.
    void MoveItemRecords(int first, int count, int destination);

    /// For a record that is not selected.
    void SetItemRecordHidden(int index, bool hidden) { mRecords.SetHidden(index, hidden); }

    // ---- Hooks; an override calls the base first ----

    /// A row has joined the list and shows no item yet. Rows are made from the base `Initialize` on.
    virtual void PrepareRowControl(const RCPtr<LListBoxItem>& row);

    /// `index` lies past the last item for an empty row.
    virtual void ShowItemInRow(LListBoxItem& row, int index);

    /// How far to the right of their common place a row lies, when the list places its rows.
    virtual double GetRowIndent(const LListBoxItem& /*row*/) const { return 0; }

    /// Takes the line height and the width of an empty row from a sample.
    virtual void MeasureItemMetrics(LControl& sample);

    /// Asked when an item is inserted or replaced, and by `RecomputeContentWidth`. 0 while there is no row.
    virtual int MeasureItemWidth(int index) const;

    /// Each runs before its notification; the first also in a drop-down list.
    virtual void OnSelectionChanged() {}
    virtual void OnItemActivated() {}

private:
    static constexpr int kDefaultLineHeight = 14;

    // ---- Building and size (ListBox.cpp) ----

    void AdoptTemplate(const RCPtr<LControl>& sample);
    std::vector<RCPtr<LListBoxItem>> AdoptFixedRows();
    void FollowRebuild(int topLine);
    bool ExpandsWithContent() const;
    bool SizesItsRows() const;
    void PlaceRowsAcross();
    void FitWidthToContent();
    Result SetClientSize(Axis axis, double extent);

    LNotificationHandler<LListBox> mHandler{*this};
    /// Null with fixed rows.
    RCPtr<LControlDescriptor> mTemplateDescriptor;
    int mTextMargin = 0;
    int mLineHeight = kDefaultLineHeight;
    int mContentWidth = 0;
    bool mDropDownMode = false;
    bool mRebuilding = false;

    // ---- Items (ListBoxItems.cpp) ----

    /// Answers the width of the item.
    int StoreItem(int index, const RCPtr<LTaggableObject>& item);
    void RefreshItem(int index);
    bool SetItemFlag(int index, bool ListRecord::*flag, bool value);
    void FollowWidthChange(int oldWidth, int newWidth);
    /// Brings the rows, the extent and the height of a drop-down list in line with records that have changed from this
    /// index on.
    void FollowItemChange(int index);
    Result PermuteItems(int first, std::vector<int> sources);

    ListRecords mRecords;
    bool mAutoSort = false;
    bool mBulkUpdate = false;

    // ---- Rows (ListBoxRows.cpp) ----

    void FillViewport();
    bool NeedsAnotherRow() const;
    double GetVisibleHeight() const;
    Result CreateRowControl();
    int FindRow(const RCPtr<LControl>& control) const;
    void AddRow(const RCPtr<LListBoxItem>& row);
    int GetLineAt(double offset) const;
    int GetTopLine() const { return GetLineAt(GetScrollOffset().y); }
    int GetNearestLine(int index) const;
    int CountWholeRows() const;
    int GetLastTopLine() const;
    void ScrollToLine(int line);
    void KeepViewFilled();
    void RenewHover();

    std::vector<RCPtr<LListBoxItem>> mRows;
    bool mFillingRows = false;
    /// The list scrolls by its own will, so what comes under the pointer was not pointed at.
    bool mScrollingItself = false;

    // ---- Selection and input (ListBoxSelection.cpp, ListBoxInput.cpp) ----

    bool ChangeSelected(int index, bool selected);
    bool UnselectOutside(int low, int high);
    bool SelectBetween(int low, int high);
    int FindSelectedNeighbour(int index) const;
    int FindLastSelected() const;
    void MoveMarksOff(int index);
    void ClearMarks() { mAnchorIndex = mCurrentIndex = kNoItem; }
    void ReportSelectionChange();

    int GetSenderRecord(const RCPtr<LNotificationDistributor>& sender) const;
    Result OnRowMouseDown(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification);
    Result OnRowMouseUp(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification);
    Result OnRowHoverChange(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification);
    Result OnRowDragChange(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification);
    Result RelayRowConditions(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification,
                              NotificationId id);
    void SelectByPress(int index, const LMouseButtonParam& press);
    void ExtendSelectionTo(int index, OtherItems others);
    void MoveSelection(Direction direction, bool extend);
    void PassKeyToBar(Axis axis, const RCPtr<LKeyParam>& key);

    SelectionMode mSelectionMode = SelectionMode::Single;
    int mAnchorIndex = kNoItem;
    int mCurrentIndex = kNoItem;
    /// The present press has changed the selection, so its release must not.
    bool mPressHasSelected = false;
};

} // namespace Orn
