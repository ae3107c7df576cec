// Which items of a list box are selected.

#include "ornframework/Controls/ListBox.h"

#include <algorithm>

namespace Orn {

std::vector<int> LListBox::GetSelectedIndices() const {
    if (GetSelectedCount() == 1 && IsItemSelected(mCurrentIndex))
        return {mCurrentIndex};
    std::vector<int> indices;
    for (int index = 0; std::ssize(indices) < GetSelectedCount(); ++index) {
        if (mRecords[index].IsSelected())
            indices.push_back(index);
    }
    return indices;
}

void LListBox::SetItemSelectedValue(int index, double value) {
    if (!HasItem(index))
        return;
    mRecords.SetSelectedValue(index, value);
    RefreshRow(index);
}

bool LListBox::ChangeSelected(int index, bool selected) {
    if (!HasItem(index) || selected == IsItemSelected(index))
        return false;
    SetItemSelectedValue(index, selected ? 1 : 0);
    return true;
}

void LListBox::ReportSelectionChange() {
    OnSelectionChanged();
    if (!mDropDownMode)
        Dispatch(kNidSelectionChange);
}

// ---- Selecting ----

Result LListBox::SelectRange(int first, int last, OtherItems others) {
    if (!HasItem(first))
        return kInvalidArgument;
    last = last < 0 ? first : std::min(last, GetItemCount() - 1);
    const RCPtr<LControl> keepAlive(this);
    if (first == last && IsItemSelected(first) && (others == OtherItems::Keep || GetSelectedCount() == 1)) {
        EnsureVisible(first);
        return first;
    }

    const auto [low, high] = std::minmax(first, last);
    const bool unselectedAny = others == OtherItems::Unselect && UnselectOutside(low, high);
    mAnchorIndex = first;
    mCurrentIndex = last;
    const bool selectedAny = SelectBetween(low, high);
    EnsureVisible(last);
    if (unselectedAny || selectedAny)
        ReportSelectionChange();
    return first;
}

bool LListBox::UnselectOutside(int low, int high) {
    bool changed = false;
    for (const int index : GetSelectedIndices()) {
        if (index < low || index > high)
            changed |= ChangeSelected(index, false);
    }
    return changed;
}

// The two ends were asked for by name, so only the hidden items between them are passed over.
bool LListBox::SelectBetween(int low, int high) {
    bool changed = false;
    for (int index = low; index <= high; ++index) {
        if (index == low || index == high || !IsItemHidden(index))
            changed |= ChangeSelected(index, true);
    }
    return changed;
}

int LListBox::SelectItemByText(const String& text, int after, LetterCase letterCase) {
    const int count = GetItemCount();
    const int start = HasItem(after) ? after + 1 : 0;
    for (int step = 0; step < count; ++step) {
        if (const int index = (start + step) % count; HasText(index, text, letterCase))
            return SelectItem(index);
    }
    return kNoItem;
}

// ---- Unselecting ----

Result LListBox::UnselectItem(int index) {
    const RCPtr<LControl> keepAlive(this);
    if (!ChangeSelected(index, false))
        return kNothingToDo;
    MoveMarksOff(index);
    ReportSelectionChange();
    return kOk;
}

void LListBox::UnselectAll() {
    const RCPtr<LControl> keepAlive(this);
    const bool changed = UnselectOutside(kNoItem, kNoItem);
    ClearMarks();
    if (changed)
        ReportSelectionChange();
}

int LListBox::FindSelectedNeighbour(int index) const {
    if (IsItemSelected(index + 1))
        return index + 1;
    return IsItemSelected(index - 1) ? index - 1 : kNoItem;
}

int LListBox::FindLastSelected() const {
    int index = GetItemCount() - 1;
    while (index >= 0 && !IsItemSelected(index))
        --index;
    return index;
}

// The anchor and the current index leave an item that has just lost its selection.
void LListBox::MoveMarksOff(int index) {
    if (GetSelectedCount() == 0) {
        ClearMarks();
        return;
    }

    const int neighbour = FindSelectedNeighbour(index);
    const bool wasAnchor = index == mAnchorIndex;
    if (wasAnchor)
        mAnchorIndex = neighbour;
    if (index != mCurrentIndex)
        return;

    if (neighbour == kNoItem && wasAnchor)
        mAnchorIndex = FindLastSelected();
    mCurrentIndex = neighbour == kNoItem ? mAnchorIndex : neighbour;
}

// ---- Activating ----

void LListBox::ActivateItem(int index) {
    if (!HasItem(index) || !CanActivateItem(index))
        return;
    const RCPtr<LControl> keepAlive(this);
    OnItemActivated();
    if (mDropDownMode)
        SetVisible(false);
    if (GetParent())
        Dispatch(kNidItemActivated);
}

} // namespace Orn
