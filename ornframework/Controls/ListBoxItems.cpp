// Inserting, changing, removing and sorting the items of a list box.

#include "ornframework/Controls/ListBox.h"
#include "ornframework/ObjectBase/NoDestructor.h"
#include "ornframework/ObjectBase/ScopeExit.h"
#include "ornframework/Utilities/Text/StringTable.h"
#include "ornframework/Utilities/Text/WrapperStringable.h"

#include <algorithm>
#include <numeric>

namespace Orn {
namespace {

std::vector<String> ReadItemTexts(const LStringTable& table) {
    constexpr std::wstring_view kPrefix = L"ITEM.";
    const std::vector<LStringTable::Entry> entries = table.GetEntriesWithPrefix(kPrefix);
    // In 64 bits, since the number of entries is not bounded here.
    const int64_t indexLimit =
        LListBox::kItemIndexAllowance + int64_t{LListBox::kItemsPerEntry} * static_cast<int64_t>(entries.size());
    std::vector<String> texts;
    for (const auto& [key, text] : entries) {
        const int index = key.MidToEnd(static_cast<uint32_t>(kPrefix.size())).ToInt();
        if (index < 0 || index >= indexLimit)
            continue;
        texts.resize(std::max(texts.size(), static_cast<size_t>(index) + 1));
        texts[index] = text;
    }
    return texts;
}

std::vector<int> MakeSequence(int count) {
    std::vector<int> sequence(count);
    std::iota(sequence.begin(), sequence.end(), 0);
    return sequence;
}

} // namespace

// ---- Records ----

std::unique_ptr<ListRecord> LListBox::CreateItemRecord() const {
    return std::make_unique<ListRecord>();
}

Result LListBox::InsertItemRecord(int index) {
    mRecords.Insert(index, CreateItemRecord());
    for (int* const mark : {&mAnchorIndex, &mCurrentIndex}) {
        if (*mark >= index)
            ++*mark;
    }
    return kOk;
}

Result LListBox::EraseItemRecord(int index) {
    if (index < mAnchorIndex && index < mCurrentIndex) {
        --mAnchorIndex;
        --mCurrentIndex;
    } else if (index <= mAnchorIndex || index <= mCurrentIndex) {
        ClearMarks();
    }
    mRecords.Erase(index);
    return kOk;
}

Result LListBox::SwapItems(int a, int b) {
    mRecords.Swap(a, b);
    for (int* const mark : {&mAnchorIndex, &mCurrentIndex}) {
        if (*mark == a)
            *mark = b;
        else if (*mark == b)
            *mark = a;
    }
    return kOk;
}

void LListBox::MoveItemRecords(int first, int count, int destination) {
    mRecords.Move(first, count, destination);
    for (int* const mark : {&mAnchorIndex, &mCurrentIndex}) {
        if (*mark >= first && *mark < first + count) {
            *mark += destination - first;
        } else {
            *mark -= *mark >= first ? count : 0;
            *mark += *mark >= destination ? count : 0;
        }
    }
}

const ListRecord& LListBox::GetItemOrNull(int index) const {
    static const NoDestructor<ListRecord> kEmptyRecord;
    return HasItem(index) ? mRecords[index] : *kEmptyRecord;
}

bool LListBox::HasText(int index, const String& text, LetterCase letterCase) const {
    const ListRecord& record = GetItemOrNull(index);
    if (!record.data)
        return false;
    return letterCase == LetterCase::Matters ? record.GetText() == text : record.GetText().EqualsNoCase(text);
}

int LListBox::FindItemByText(const String& text, LetterCase letterCase) const {
    for (int index = GetItemCount() - 1; index >= 0; --index) {
        if (HasText(index, text, letterCase))
            return index;
    }
    return kNoItem;
}

// ---- What follows a change ----

void LListBox::FollowItemChange(int index) {
    if (mBulkUpdate)
        return;
    FillViewport();
    RefreshRowsFrom(index);
    UpdateRowLayout();
    if (mDropDownMode)
        SetClientHeight(GetContentHeight());
}

void LListBox::FollowWidthChange(int oldWidth, int newWidth) {
    if (oldWidth == mContentWidth || newWidth > mContentWidth)
        SetContentWidth(mRecords.GetLargestWidth());
}

void LListBox::UpdateInBulk(const std::function<void()>& changes) {
    const RCPtr<LControl> keepAlive(this);
    {
        const ScopedValue bulkUpdate(mBulkUpdate, true);
        changes();
    }
    FollowItemChange(0);
    SetContentWidth(mRecords.GetLargestWidth());
    KeepViewFilled();
}

// ---- Inserting and removing ----

Result LListBox::InsertItem(int index, const RCPtr<LTaggableObject>& item) {
    if (index < 0 || index > GetItemCount())
        return kInvalidArgument;
    if (const Result result = InsertItemRecord(index); Failed(result))
        return result;

    const RCPtr<LControl> keepAlive(this);
    const int width = StoreItem(index, item);
    FollowItemChange(index);
    if (width > mContentWidth)
        SetContentWidth(width);
    if (mAutoSort)
        SortAllItems();
    return index;
}

Result LListBox::RemoveItem(int index) {
    const RCPtr<LControl> keepAlive(this);
    UnselectItem(index);
    // Tested only now, since a subscriber may have removed items.
    if (!HasItem(index))
        return kInvalidArgument;

    const int selectedCount = GetSelectedCount();
    const int largestWidth = mRecords.GetLargestWidth();
    if (const Result result = EraseItemRecord(index); Failed(result))
        return result;
    // A subclass may have erased further records.
    const bool lostSelection = GetSelectedCount() != selectedCount;

    FollowItemChange(index);
    FollowWidthChange(largestWidth, 0);
    KeepViewFilled();
    if (lostSelection)
        ReportSelectionChange();
    return GetItemCount();
}

Result LListBox::RemoveAllItems() {
    if (GetItemCount() == 0)
        return kNothingToDo;
    const RCPtr<LControl> keepAlive(this);
    const Result result = SetItemCount(0);
    ClearMarks();
    return Failed(result) ? kFailure : kOk;
}

Result LListBox::SetItemCount(int count) {
    if (count < 0)
        return kInvalidArgument;
    if (count == GetItemCount())
        return count;

    const RCPtr<LControl> keepAlive(this);
    UpdateInBulk([&] {
        Result result = kOk;
        while (Succeeded(result) && GetItemCount() < count)
            result = InsertItem(GetItemCount(), nullptr);
        while (Succeeded(result) && GetItemCount() > count)
            result = RemoveItem(GetItemCount() - 1);
    });
    return GetItemCount() == count ? count : -GetItemCount();
}

Result LListBox::LoadItemsFromStringTable(const RCPtr<LStringTable>& table) {
    if (!table)
        return kInvalidArgument;
    const std::vector<String> texts = ReadItemTexts(*table);
    UpdateInBulk([&] {
        RemoveAllItems();
        for (const String& text : texts)
            InsertItem(GetItemCount(), LStringWrapper::Create(text));
    });
    return kOk;
}

// ---- Changing an item ----

int LListBox::StoreItem(int index, const RCPtr<LTaggableObject>& item) {
    mRecords[index].data = item;
    const int width = MeasureItemWidth(index);
    mRecords.SetWidth(index, width);
    return width;
}

void LListBox::SetItemAt(int index, const RCPtr<LTaggableObject>& item) {
    if (!HasItem(index))
        return;
    const RCPtr<LControl> keepAlive(this);
    const int oldWidth = mRecords[index].GetWidth();
    const int newWidth = StoreItem(index, item);
    RefreshItem(index);
    FollowWidthChange(oldWidth, newWidth);
}

void LListBox::RefreshItem(int index) {
    RefreshRow(index);
    if (mDropDownMode)
        FollowItemChange(index);
}

void LListBox::SetItem(int index, const RCPtr<LTaggableObject>& item, double selectedValue, bool altLook, bool blank) {
    if (!HasItem(index))
        return;
    mRecords.SetSelectedValue(index, selectedValue);
    mRecords[index].altLook = altLook;
    mRecords[index].blank = blank;
    SetItemAt(index, item);
}

bool LListBox::SetItemBlank(int index, bool blank) {
    return SetItemFlag(index, &ListRecord::blank, blank);
}

bool LListBox::SetItemAltLook(int index, bool altLook) {
    return SetItemFlag(index, &ListRecord::altLook, altLook);
}

bool LListBox::SetItemFlag(int index, bool ListRecord::*flag, bool value) {
    if (!HasItem(index))
        return false;
    mRecords[index].*flag = value;
    RefreshRow(index);
    return true;
}

Result LListBox::SetItemHidden(int index, bool hidden) {
    if (!HasItem(index))
        return kInvalidArgument;
    if (hidden == IsItemHidden(index))
        return kNothingToDo;
    SetItemsHidden(index, 1, [hidden](int) { return hidden; });
    return kOk;
}

void LListBox::SetItemsHidden(int first, int count, const std::function<bool(int index)>& isHidden) {
    const int topIndex = mBulkUpdate ? kNoItem : GetTopIndex();
    bool changed = false;
    for (int index = first; index < first + count && HasItem(index); ++index) {
        const bool hidden = isHidden(index);
        changed |= hidden != IsItemHidden(index);
        mRecords.SetHidden(index, hidden);
    }
    if (!changed)
        return;

    const RCPtr<LControl> keepAlive(this);
    for (int index = first; index < first + count; ++index) {
        if (IsItemHidden(index))
            UnselectItem(index);
    }
    FollowItemChange(first);
    // The first row keeps its item, or when that was hidden gets the one before it.
    if (topIndex != kNoItem)
        ScrollToLine(std::min(GetNearestLine(topIndex), GetLastTopLine()));
}

// ---- Sorting ----

Result LListBox::SortAllItems() {
    const Result result = SortItems(0, GetItemCount());
    return Failed(result) ? result : kOk;
}

Result LListBox::SortItems(int first, int count) {
    if (count == 0)
        return kNothingToDo;
    if (first < 0 || count < 0 || count > GetItemCount() - first)
        return kInvalidArgument;

    std::vector<String> texts;
    texts.reserve(count);
    for (int index = first; index < first + count; ++index)
        texts.push_back(GetItemText(index));
    std::vector<int> sources = MakeSequence(count);
    std::ranges::stable_sort(sources, [&](int a, int b) { return texts[a].CompareNoCase(texts[b]) < 0; });

    const RCPtr<LControl> keepAlive(this);
    const Result result = PermuteItems(first, std::move(sources));
    RefreshRowsFrom(0);
    EnsureVisible(mCurrentIndex);
    return result;
}

// Each place receives the record that is at its source now; both count from `first`.
Result LListBox::PermuteItems(int first, std::vector<int> sources) {
    for (int start = 0; start < std::ssize(sources); ++start) {
        // Round the cycle; a place that has been served is its own source.
        int place = start;
        for (int source = 0; (source = std::exchange(sources[place], place)) != start; place = source) {
            if (const Result result = SwapItems(first + place, first + source); Failed(result))
                return result;
        }
    }
    return kOk;
}

} // namespace Orn
