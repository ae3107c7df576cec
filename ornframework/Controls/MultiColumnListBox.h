#pragma once

#include "ornframework/Controls/Button.h"
#include "ornframework/Controls/ListBox.h"
#include "ornframework/Controls/Panel.h"

namespace Orn {

/// "Framework.listbox2ColumnSortable": a table of list boxes side by side, which scroll, select and hover in step.
///
/// The items that have one index form a *row*, and the first column says how many rows there are. Fill the columns
/// themselves. The table raises their kNidSelectionChange, kNidItemActivated and kNidItemDoubleClicked as its own.
///
/// Children: the columns "listboxNoScroll1", "listboxNoScroll2" and so on, which have no scroll bars; optionally a
/// button for each, "buttonColumnHeader1" and so on, which sorts by it; and those of a scroll view.
class LMultiColumnListBox : public LPanel {
public:
    using LPanel::LPanel;

    int GetColumnCount() const { return static_cast<int>(mColumns.size()); }

    /// From 0. Null when there is no such column.
    RCPtr<LListBox> GetColumn(int column) const;

    /// Empty when there is no such cell.
    String GetCellText(int column, int row) const;

    /// Sorts the rows by the texts of this column, ignoring case: ascending the first time, and then each time the
    /// other way. The rows that are selected in it stay selected. A cell that would move past the end of a short column
    /// is lost. Raises no kNidSelectionChange, and a "Failed Result" when that of a column no longer reaches the table.
    void PerformSort(int column);

    /// Columns that are not linked do not hover in step, and only one of them has a selection at a time.
    void SetRowLink(bool linked) { mRowLink = linked; }

    /// The area of the columns, without the headers; all zero without a column.
    RectD GetContentRect() const override;

protected:
    /// kFailure, with the table still usable, when there are headers but not as many as columns.
    Result Initialize() override;
    Result OnCreated() override;
    void InvalidateChild(const RCPtr<LControl>& child) override;
    void ScrollRetainedSurface(PointD oldOffset, PointD newOffset) override;

private:
    struct Cell {
        /// One of `mColumns`, which keeps it alive.
        const LListBox* column = nullptr;
        int row = kNoItem;
    };

    template <class T> std::vector<RCPtr<T>> FindNumberedChildren(const wchar_t* nameFormat) const;
    void BindColumnsAndHeaders();

    void UpdateRowSize();
    void UpdateExtent();
    void ScrollColumnsTo(double offset);
    void ScrollTableTo(double offset);
    Result OnColumnClientExtentChange();
    Result OnColumnScrollOffsetChange();

    Result OnColumnSelectionChange(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>&);
    void SpreadSelection(const LListBox& source);
    void CopySelection(const LListBox& source, LListBox& target) const;
    Result OnColumnItemHoverConditionChange(const RCPtr<LNotificationDistributor>& sender,
                                            const RCPtr<LNotification>& notification);
    void DropStaleHover();
    void HighlightHoveredRow();
    Result OnColumnItemActivated();
    Result OnColumnItemDoubleClicked();

    Result OnHeaderLeftClick(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>&);
    std::vector<int> FindSortedOrder(int column, bool ascending) const;
    void SelectInEveryColumn(int row);

    /// Lifts the bindings of every column's kNidSelectionChange while a sort rearranges the rows, and raises a
    /// "Failed Result" when one is missing. `Restore` binds them again, and raises when that fails; the destructor
    /// binds again whatever is left after an exception.
    class SelectionSilence {
    public:
        explicit SelectionSilence(LMultiColumnListBox& table);
        SelectionSilence(const SelectionSilence&) = delete;
        SelectionSilence& operator=(const SelectionSilence&) = delete;
        ~SelectionSilence();

        void Restore();

    private:
        Result Bind(LListBox& column);

        LMultiColumnListBox& mTable;
        /// From the last column to the first.
        std::vector<RCPtr<LListBox>> mLifted;
        size_t mRestoredCount = 0;
    };

    LNotificationHandler<LMultiColumnListBox> mHandler{*this};
    std::vector<RCPtr<LListBox>> mColumns;
    std::vector<RCPtr<LButton>> mHeaderButtons;
    /// For each column, the direction of the next sort by it.
    std::vector<bool> mSortsAscending;
    bool mRowLink = true;
    Cell mHoveredCell;

    // While the table highlights rows of the columns, it does not listen to what they report of that.
    bool mHighlightingColumns = false;
};

} // namespace Orn
