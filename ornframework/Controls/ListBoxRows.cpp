// The row controls of a list box: making them, and which item each shows as the list scrolls.

#include "ornframework/ControlBase/Control/ControlFactory.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/Controls/ListBox.h"
#include "ornframework/ObjectBase/ScopeExit.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <algorithm>

namespace Orn {
namespace {

constexpr int32_t kRowDragThreshold = 1;

RCPtr<LLayoutDescriptor> MakeRowLayout(const LLayoutDescriptor& templateLayout, const LControl* rowAbove) {
    RCPtr<LLayoutDescriptor> layout = templateLayout.Copy();
    layout->x.textOverflow = TextOverflow::Clip;
    layout->y.position = {.isDocked = true};
    if (rowAbove) {
        layout->y.position.reference = PositionReference::Named;
        layout->y.position.referenceName = rowAbove->GetName();
        layout->y.position.relative = 1;
    }
    // Else the row would take the focus from the list for a moment while it is built.
    layout->tabStop = -1;
    return layout;
}

} // namespace

// ---- Making rows ----

void LListBox::FillViewport() {
    if (mFillingRows || mRebuilding || !mTemplateDescriptor)
        return;
    const RCPtr<LControl> keepAlive(this);
    const ScopedValue filling(mFillingRows, true);
    const int oldRowCount = GetRowCount();
    while (NeedsAnotherRow() && Succeeded(CreateRowControl()))
        RefreshRow(mRecords.LineToIndex(GetTopLine() + GetRowCount() - 1));
    if (GetRowCount() != oldRowCount)
        PlaceRowsAcross();
}

// Goes by heights, since in the midst of a scroll step not all rows have their new position.
bool LListBox::NeedsAnotherRow() const {
    if (mRows.empty())
        return true;
    double height = 0;
    for (const RCPtr<LListBoxItem>& row : mRows)
        height += row->GetSize().height;
    return mRows.back()->GetSize().height > 0 && height < GetVisibleHeight();
}

// No more of a list than the screens hold can be seen at once, however tall the skin makes it. Not only the first
// screen's: a window maximised on a taller one shows rows down to its bottom.
double LListBox::GetVisibleHeight() const {
    return std::min(GetClientRect().height, static_cast<double>(GetToolkitHost().GetDesktopHeight()));
}

Result LListBox::CreateRowControl() {
    const String name = String::Format(L"ItemControl%d", GetRowCount() + 1);
    if (GetChildByName(name))
        return kFailure;

    const auto layout = MakeRowLayout(*mTemplateDescriptor->layout, mRows.empty() ? nullptr : mRows.back().Get());
    const auto descriptor = LControlFactory::CloneControlDescriptor(mTemplateDescriptor, layout, name);
    const RCPtr<LListBoxItem> row(GetToolkitHost().GetControlFactory().CreateControl(descriptor, RCPtr(this)));
    if (!row)
        return kFailure;
    row->SetUseParentToolTip(true);
    AddRow(row);
    return kOk;
}

void LListBox::AddRow(const RCPtr<LListBoxItem>& row) {
    mRows.push_back(row);
    PrepareRowControl(row);
}

void LListBox::PrepareRowControl(const RCPtr<LListBoxItem>& row) {
    mHandler.AddHandler(&LListBox::OnRowMouseDown, row, kNidMouseDown);
    mHandler.AddHandler(&LListBox::OnRowMouseUp, row, kNidMouseUp);
    mHandler.AddHandler(&LListBox::OnRowDragChange, row, kNidLeftDragConditionChange);
    mHandler.AddHandler(&LListBox::OnRowHoverChange, row, kNidHoverConditionChange);
    row->SetDropDownMode(mDropDownMode);
    row->SetDragThreshold(kRowDragThreshold);
}

void LListBox::OnChildRemoved(const RCPtr<LControl>& child, int formerIndex) {
    if (const int row = FindRow(child); row != kNoItem)
        mRows.erase(mRows.begin() + row);
    LScrollView::OnChildRemoved(child, formerIndex);
}

void LListBox::EndClientAreaChange() {
    LScrollView::EndClientAreaChange();
    FillViewport();
    PlaceRowsAcross();
    KeepViewFilled();
}

void LListBox::InvalidateChild(const RCPtr<LControl>& child) {
    LScrollView::InvalidateChild(child);
    FillViewport();
}

// ---- Rows and items ----

int LListBox::FindRow(const RCPtr<LControl>& control) const {
    const auto found = std::ranges::find(mRows, control.Get(), [](const auto& row) -> LControl* { return row.Get(); });
    return found == mRows.end() ? kNoItem : static_cast<int>(found - mRows.begin());
}

int LListBox::GetRowControlRecord(const RCPtr<LControl>& rowControl) const {
    const int row = FindRow(rowControl);
    return row == kNoItem ? kNoItem : mRecords.LineToIndex(GetTopLine() + row);
}

int LListBox::GetItemRow(int index) const {
    if (index < 0 || IsItemHidden(index))
        return kNoItem;
    const int row = mRecords.IndexToLine(index) - GetTopLine();
    return row >= 0 && row < GetRowCount() ? row : kNoItem;
}

int LListBox::HitTestItem(PointI point) const {
    const RectD client = GetClientRect();
    if (!client.Contains(PointD(point)))
        return kNoItem;
    const PointD contentPoint = PointD(point) - client.Origin() + GetScrollOffset();
    for (int row = GetRowCount() - 1; row >= 0; --row) {
        if (mRows[row]->GetRect().Contains(contentPoint)) {
            const int index = mRecords.LineToIndex(GetTopLine() + row);
            return HasItem(index) ? index : kNoItem;
        }
    }
    return kNoItem;
}

RectD LListBox::GetItemRect(int index) const {
    const RCPtr<LListBoxItem> row = GetRowControl(GetItemRow(index));
    return row && HasItem(index) ? row->GetRect() : RectD();
}

Result LListBox::SetItemRelayedHover(int index, bool hover) {
    const RCPtr<LListBoxItem> row = GetRowControl(GetItemRow(index));
    if (!row)
        return kNothingToDo;
    row->SetHoverHighlight(hover);
    return kOk;
}

Result LListBox::ShowItemLook(int index, int lookIndex) {
    const RCPtr<LListBoxItem> row = GetRowControl(GetItemRow(index));
    const bool hasLook = row && lookIndex >= 0 && lookIndex < row->GetLookCount() && row->GetLook(lookIndex);
    return hasLook ? row->SetActiveLook(lookIndex) : kNothingToDo;
}

Result LListBox::RefreshRow(int index) {
    const RCPtr<LListBoxItem> row = GetRowControl(GetItemRow(index));
    if (!row)
        return kNothingToDo;
    const RCPtr<LControl> keepAlive(this);
    ShowItemInRow(*row, index);
    return kOk;
}

void LListBox::RefreshRowsFrom(int index) {
    const RCPtr<LControl> keepAlive(this);
    const int firstRow = std::max(mRecords.IndexToLine(std::max(index, 0)) - GetTopLine(), 0);
    for (int row = firstRow; row < GetRowCount(); ++row)
        ShowItemInRow(*GetRowControl(row), mRecords.LineToIndex(GetTopLine() + row));
}

// The record is looked up for each step, since any of them may set off a change of the items.
void LListBox::ShowItemInRow(LListBoxItem& row, int index) {
    row.SetBlank(GetItemOrNull(index).blank);
    row.SetText(row.IsBlank() ? String() : GetItemText(index));
    row.SetValue(GetItemSelectedValue(index));
    row.SetAltLook(IsItemAltLook(index));
    row.SetEnabled(HasItem(index));
}

// ---- Scrolling ----

int LListBox::GetLineAt(double offset) const {
    return std::clamp(TruncateToInt(offset / mLineHeight), 0, std::max(mRecords.GetLineCount() - 1, 0));
}

// A hidden record takes the line before its place or, failing that, the first.
int LListBox::GetNearestLine(int index) const {
    return std::max(mRecords.IndexToLine(index) - (IsItemHidden(index) ? 1 : 0), 0);
}

int LListBox::CountWholeRows() const {
    const double bottom = GetContentRect().height + GetScrollOffset().y;
    const auto cut = std::ranges::find_if(mRows, [&](const auto& row) { return row->GetRect().Bottom() > bottom; });
    return std::max(static_cast<int>(cut - mRows.begin()), 1);
}

int LListBox::GetLastTopLine() const {
    return std::max(mRecords.GetLineCount() - CountWholeRows(), 0);
}

Result LListBox::EnsureVisible(int index) {
    if (!HasItem(index))
        return kInvalidArgument;
    if (mRecords.GetLineCount() == 0 || mRows.empty())
        return kNothingToDo;

    const int line = GetNearestLine(index);
    const int topLine = GetTopLine();
    const int lastTopLine = GetLastTopLine();
    const int wholeRows = CountWholeRows();
    if (line >= topLine && line < topLine + wholeRows)
        KeepViewFilled();
    else if (line > lastTopLine)
        ScrollToLine(lastTopLine);
    else
        ScrollToLine(line < topLine ? line : line - wholeRows + 1);
    return kOk;
}

void LListBox::KeepViewFilled() {
    if (mBulkUpdate || mRows.empty() || GetScrollOffset().y == 0)
        return;
    if (const int lastTopLine = GetLastTopLine(); GetScrollOffset().y / mLineHeight > lastTopLine)
        ScrollToLine(lastTopLine);
}

void LListBox::ScrollToLine(int line) {
    const RCPtr<LControl> keepAlive(this);
    const ScopedValue scrollingItself(mScrollingItself, true);
    SetScrollOffset({GetScrollOffset().x, static_cast<double>(line) * mLineHeight});
}

void LListBox::ScrollRetainedSurface(PointD oldOffset, PointD newOffset) {
    if (GetLineAt(oldOffset.y) != GetLineAt(newOffset.y)) {
        RefreshRowsFrom(0);
        RenewHover();
    }
    LScrollView::ScrollRetainedSurface(oldOffset, newOffset);
}

// The row under the pointer is the same control as before, but shows another item: it is left and entered again.
void LListBox::RenewHover() {
    const RCPtr<LRootWindow>& window = GetRootWindowPtr();
    const RCPtr<LListBoxItem> row = window ? GetRowControl(FindRow(window->GetHoverControl())) : nullptr;
    if (!row)
        return;
    row->SetVisible(false);
    row->SetVisible(true);
}

} // namespace Orn
