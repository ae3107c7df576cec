#include "ornframework/Controls/MultiColumnListBox.h"

#include "ornframework/Controls/ListParams.h"
#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/ObjectBase/ScopeExit.h"

#include <algorithm>
#include <ranges>

namespace Orn {
namespace {

void DockVertically(LControl& control) {
    AxisLayout down = control.GetLayoutDescriptor()->y;
    down.position.isDocked = true;
    control.SetPlacement(Axis::Y, down.position, down.size);
}

/// Where the skin sets no limit, a column is at least one line tall and may grow as it likes.
void ApplyDefaultColumnSizeLimits(LListBox& column) {
    for (const Axis axis : kAxes) {
        const AxisLayout inSkin = column.GetDescriptor()->layout->Along(axis);
        AxisLayout own = column.GetLayoutDescriptor()->Along(axis);
        if (axis == Axis::Y && inSkin.minimum.absolute == 0) {
            own.minimum.relative = 0;
            own.minimum.absolute = column.GetLineHeight();
        }
        if (inSkin.maximum.absolute == 0) {
            own.maximum.relative = 0;
            own.maximum.absolute = 0;
        }
        column.SetSizeLimits(axis, own.minimum, own.maximum);
    }
}

// Where a sort reports a binding that it cannot lift or make again. The lines are the texts' own numbers, by which
// a report is looked up.
constexpr Origin kLiftOrigin{"Orn::LMultiColumnListBox::PerformSort", R"(Controls\MultiColumnListBox)", 708};
constexpr Origin kRestoreOrigin{"Orn::LMultiColumnListBox::PerformSort", R"(Controls\MultiColumnListBox)", 751};

/// What a row takes along when it is sorted, beside its cells.
struct RowState {
    int source;
    bool altLook;
    bool selected;
};

void RearrangeColumn(LListBox& column, const std::vector<RowState>& rows) {
    std::vector<RCPtr<LTaggableObject>> cells;
    cells.reserve(rows.size());
    for (const RowState& row : rows)
        cells.push_back(column.GetItemOrNull(row.source).data);

    column.UpdateInBulk([&] {
        for (int row = 0; row < std::ssize(rows); ++row) {
            column.SetItemAt(row, cells[row]);
            column.SetItemAltLook(row, rows[row].altLook);
        }
    });
}

} // namespace

// ---- Building ----

template <class T> std::vector<RCPtr<T>> LMultiColumnListBox::FindNumberedChildren(const wchar_t* nameFormat) const {
    std::vector<RCPtr<T>> children;
    for (int number = 1; const RCPtr<T> child = GetChildByName<T>(String::Format(nameFormat, number)); ++number)
        children.push_back(child);
    return children;
}

Result LMultiColumnListBox::Initialize() {
    const Result result = LPanel::Initialize();
    mColumns = FindNumberedChildren<LListBox>(L"listboxNoScroll%d");
    mHeaderButtons = FindNumberedChildren<LButton>(L"buttonColumnHeader%d");
    mSortsAscending.assign(mColumns.size(), true);
    BindColumnsAndHeaders();
    SetAutoClientExtent({});
    SetRowScrolling(Axis::Y, true);

    if (mHeaderButtons.empty())
        return result;
    return mHeaderButtons.size() == mColumns.size() ? kOk : kFailure;
}

void LMultiColumnListBox::BindColumnsAndHeaders() {
    for (const RCPtr<LListBox>& column : mColumns) {
        mHandler.AddHandler(&LMultiColumnListBox::OnColumnItemHoverConditionChange, column,
                            kNidItemHoverConditionChange);
        mHandler.AddHandler(&LMultiColumnListBox::OnColumnSelectionChange, column, kNidSelectionChange);
        mHandler.AddHandler(&LMultiColumnListBox::OnColumnItemActivated, column, kNidItemActivated);
        mHandler.AddHandler(&LMultiColumnListBox::OnColumnItemDoubleClicked, column, kNidItemDoubleClicked);
    }
    if (const RCPtr<LListBox> first = GetColumn(0)) {
        mHandler.AddHandler(&LMultiColumnListBox::OnColumnScrollOffsetChange, first, kNidScrollOffsetChange);
        mHandler.AddHandler(&LMultiColumnListBox::OnColumnClientExtentChange, first, kNidClientExtentChange);
    }
    for (const RCPtr<LButton>& header : mHeaderButtons)
        mHandler.AddHandler(&LMultiColumnListBox::OnHeaderLeftClick, header, kNidLeftClick);
}

// A rebuild gives the children the skin's layout again, so whatever the table changes in that is done here.
Result LMultiColumnListBox::OnCreated() {
    for (const RCPtr<LButton>& header : mHeaderButtons)
        DockVertically(*header);
    for (const RCPtr<LListBox>& column : mColumns) {
        DockVertically(*column);
        ApplyDefaultColumnSizeLimits(*column);
        if (column != mColumns.front())
            column->SetNotFocusable(true);
    }
    if (!mColumns.empty()) {
        UpdateRowSize();
        UpdateExtent();
    }
    return kOk;
}

// ---- Cells ----

RCPtr<LListBox> LMultiColumnListBox::GetColumn(int column) const {
    return column >= 0 && column < GetColumnCount() ? mColumns[column] : nullptr;
}

String LMultiColumnListBox::GetCellText(int column, int row) const {
    const RCPtr<LListBox> list = GetColumn(column);
    return list ? list->GetItemText(row) : String();
}

// ---- Extent and scrolling ----

RectD LMultiColumnListBox::GetContentRect() const {
    if (mColumns.empty())
        return {};
    const LListBox& first = *mColumns.front();
    return {first.GetPosition(), SizeD(GetClientRect().width - GetBarThickness().width, first.GetClientRect().height)};
}

void LMultiColumnListBox::UpdateRowSize() {
    SetRowSize(Axis::Y, mColumns.front()->GetLineHeight());
    UpdateBarRanges();
}

void LMultiColumnListBox::UpdateExtent() {
    SetClientExtent({mColumns.back()->GetRect().Right(), mColumns.front()->GetClientExtent().height});
}

void LMultiColumnListBox::InvalidateChild(const RCPtr<LControl>& child) {
    if (!mColumns.empty() && child == mColumns.back())
        UpdateExtent();
}

Result LMultiColumnListBox::OnColumnClientExtentChange() {
    const RCPtr<LControl> keepAlive(this);
    UpdateRowSize();
    UpdateExtent();
    DropStaleHover();
    return kHandled;
}

Result LMultiColumnListBox::OnColumnScrollOffsetChange() {
    SetScrollOffset(mColumns.front()->GetScrollOffset());
    return kHandled;
}

void LMultiColumnListBox::ScrollRetainedSurface(PointD oldOffset, PointD newOffset) {
    ScrollColumnsTo(newOffset.y);
    LPanel::ScrollRetainedSurface(oldOffset, newOffset);
}

void LMultiColumnListBox::ScrollColumnsTo(double offset) {
    if (mColumns.empty())
        return;
    // The first column would report its move back.
    const CAutoNotificationDisabler quiet(mHandler, mColumns.front(), kNidScrollOffsetChange);
    for (const RCPtr<LListBox>& column : mColumns)
        column->SetScrollOffset({column->GetScrollOffset().x, offset});
    // The column under the pointer reported its new row while the others may still have shown the old ones.
    HighlightHoveredRow();
}

// The columns come along even when the table is at this offset already.
void LMultiColumnListBox::ScrollTableTo(double offset) {
    SetScrollOffset({GetScrollOffset().x, offset});
    ScrollColumnsTo(GetScrollOffset().y);
}

// ---- Selection and activation ----

Result LMultiColumnListBox::OnColumnSelectionChange(const RCPtr<LNotificationDistributor>& sender,
                                                    const RCPtr<LNotification>&) {
    const RCPtr<LListBox> source(sender);
    if (!source)
        return kHandled;
    const RCPtr<LControl> keepAlive(this);
    SpreadSelection(*source);
    Dispatch(kNidSelectionChange);
    return kHandled;
}

// Each column scrolls to the rows that it selects, so in the end all are brought to where the source is.
void LMultiColumnListBox::SpreadSelection(const LListBox& source) {
    for (const RCPtr<LListBox>& column : mColumns | std::views::reverse) {
        if (column == &source)
            continue;
        const CAutoNotificationDisabler quiet(mHandler, column, kNidSelectionChange);
        if (mRowLink)
            CopySelection(source, *column);
        else
            column->UnselectAll();
    }
    ScrollTableTo(source.GetScrollOffset().y);
}

void LMultiColumnListBox::CopySelection(const LListBox& source, LListBox& target) const {
    std::vector<int> differences;
    std::ranges::set_symmetric_difference(source.GetSelectedIndices(), target.GetSelectedIndices(),
                                          std::back_inserter(differences));
    const LListBox& first = *mColumns.front();
    for (const int row : differences | std::views::reverse) {
        if (!first.HasItem(row))
            continue;
        if (source.IsItemSelected(row))
            target.SelectRange(row, row, first.IsMultiSelect() ? OtherItems::Keep : OtherItems::Unselect);
        else
            target.UnselectItem(row);
    }
}

Result LMultiColumnListBox::OnColumnItemActivated() {
    Dispatch(kNidItemActivated);
    return kHandled;
}

Result LMultiColumnListBox::OnColumnItemDoubleClicked() {
    Dispatch(kNidItemDoubleClicked);
    return kHandled;
}

// ---- Hover ----

Result LMultiColumnListBox::OnColumnItemHoverConditionChange(const RCPtr<LNotificationDistributor>& sender,
                                                             const RCPtr<LNotification>& notification) {
    const RCPtr<LListBox> source(sender);
    const auto change = notification->GetParameterAs<LItemConditionsParam>();
    if (mHighlightingColumns || !mRowLink || !source || !change)
        return kHandled;

    const RCPtr<LControl> keepAlive(this);
    if (!change->GetChanged().Has(Condition::Hover)) {
        for (const RCPtr<LListBox>& column : mColumns) {
            if (column != source)
                column->ShowItemLook(change->GetIndex(), change->GetLookIndex());
        }
    } else if (change->GetLost().Has(Condition::Hover)) {
        mHoveredCell = {};
        HighlightHoveredRow();
    } else if (change->IsPointerOver()) {
        mHoveredCell = {source.Get(), change->GetIndex()};
        HighlightHoveredRow();
    }
    return kHandled;
}

// A column does not report that the pointer leaves a row whose item has gone.
void LMultiColumnListBox::DropStaleHover() {
    const LListBox* const column = mHoveredCell.column;
    if (!column)
        return;
    const RCPtr<LListBoxItem> row = column->GetRowControl(column->GetItemRow(mHoveredCell.row));
    if (row && row->IsPointerOver())
        return;
    mHoveredCell = {};
    HighlightHoveredRow();
}

// Visits every row control, since the one that was highlighted last may show another item by now.
void LMultiColumnListBox::HighlightHoveredRow() {
    const ScopedValue highlighting(mHighlightingColumns, true);
    for (const RCPtr<LListBox>& column : mColumns) {
        const int hovered = column == mHoveredCell.column ? kNoItem : column->GetItemRow(mHoveredCell.row);
        for (int row = 0; row < column->GetRowCount(); ++row)
            column->GetRowControl(row)->SetHoverHighlight(row == hovered);
    }
}

// ---- Sorting ----

Result LMultiColumnListBox::OnHeaderLeftClick(const RCPtr<LNotificationDistributor>& sender,
                                              const RCPtr<LNotification>&) {
    const auto header = std::ranges::find(mHeaderButtons, RCPtr<LButton>(sender));
    PerformSort(static_cast<int>(header - mHeaderButtons.begin()));
    return kHandled;
}

void LMultiColumnListBox::PerformSort(int column) {
    if (!GetColumn(column))
        return;
    const bool ascending = mSortsAscending[column];
    mSortsAscending[column] = !ascending;
    std::vector<RowState> rows;
    for (const int source : FindSortedOrder(column, ascending))
        rows.push_back({source, mColumns.front()->IsItemAltLook(source), mColumns[column]->IsItemSelected(source)});

    const RCPtr<LControl> keepAlive(this);
    {
        SelectionSilence quiet(*this);
        for (const RCPtr<LListBox>& list : mColumns | std::views::reverse)
            list->UnselectAll();
        for (const RCPtr<LListBox>& list : mColumns | std::views::reverse)
            RearrangeColumn(*list, rows);
        for (int row = static_cast<int>(rows.size()) - 1; row >= 0; --row) {
            if (rows[row].selected)
                SelectInEveryColumn(row);
        }
        quiet.Restore();
    }
    ScrollTableTo(mColumns.front()->GetScrollOffset().y);
}

// For each place, the row that is to go there.
std::vector<int> LMultiColumnListBox::FindSortedOrder(int column, bool ascending) const {
    std::vector<String> texts;
    std::vector<int> order;
    for (int row = 0; row < mColumns.front()->GetItemCount(); ++row) {
        texts.push_back(GetCellText(column, row));
        order.push_back(row);
    }
    std::ranges::stable_sort(order, [&](int a, int b) {
        const int comparison = texts[a].CompareNoCase(texts[b]);
        return ascending ? comparison < 0 : comparison > 0;
    });
    return order;
}

void LMultiColumnListBox::SelectInEveryColumn(int row) {
    for (const RCPtr<LListBox>& column : mColumns | std::views::reverse) {
        if (Failed(column->SelectRange(row, row, OtherItems::Keep)))
            return;
    }
}

LMultiColumnListBox::SelectionSilence::SelectionSilence(LMultiColumnListBox& table) : mTable(table) {
    for (const RCPtr<LListBox>& column : mTable.mColumns | std::views::reverse) {
        if (!mTable.mHandler.EraseBinding(column, kNidSelectionChange))
            ThrowIfFailed(kFailure, kLiftOrigin);
        mLifted.push_back(column);
        ThrowIfFailed(mTable.Unsubscribe(column, kNidSelectionChange), kLiftOrigin);
    }
}

// Binds what an exception has left lifted, when a failure can no longer be reported.
LMultiColumnListBox::SelectionSilence::~SelectionSilence() {
    for (; mRestoredCount < mLifted.size(); ++mRestoredCount)
        Bind(*mLifted[mRestoredCount]);
}

void LMultiColumnListBox::SelectionSilence::Restore() {
    for (; mRestoredCount < mLifted.size(); ++mRestoredCount)
        ThrowIfFailed(Bind(*mLifted[mRestoredCount]), kRestoreOrigin);
}

Result LMultiColumnListBox::SelectionSilence::Bind(LListBox& column) {
    return mTable.mHandler.AddHandler(&LMultiColumnListBox::OnColumnSelectionChange, RCPtr<LListBox>(&column),
                                      kNidSelectionChange);
}

} // namespace Orn
