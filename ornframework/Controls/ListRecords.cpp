#include "ornframework/Controls/ListRecords.h"

#include "ornframework/Utilities/Text/StringT.h"

#include <algorithm>

namespace Orn {

String ListRecord::GetText() const {
    return data ? data->ToString() : String();
}

void ListRecords::Insert(int index, std::unique_ptr<ListRecord> record) {
    ForgetLinesFrom(index);
    mRecords.insert(mRecords.begin() + index, std::move(record));
}

void ListRecords::Erase(int index) {
    SetSelectedValue(index, 0);
    SetHidden(index, false);
    SetWidth(index, 0);
    ForgetLinesFrom(index);

    // Releasing the item runs foreign code, which must find the list in order.
    const std::unique_ptr<ListRecord> record = std::move(mRecords[index]);
    mRecords.erase(mRecords.begin() + index);
}

void ListRecords::Swap(int a, int b) {
    if (mRecords[a]->mHidden != mRecords[b]->mHidden)
        ForgetLinesFrom(std::min(a, b));
    std::swap(mRecords[a], mRecords[b]);
}

void ListRecords::Move(int first, int count, int destination) {
    ForgetLinesFrom(std::min(first, destination));
    const auto begin = mRecords.begin() + first;
    std::vector moved(std::make_move_iterator(begin), std::make_move_iterator(begin + count));
    mRecords.erase(begin, begin + count);
    mRecords.insert(mRecords.begin() + destination, std::make_move_iterator(moved.begin()),
                    std::make_move_iterator(moved.end()));
}

void ListRecords::SetSelectedValue(int index, double value) {
    ListRecord& record = *mRecords[index];
    const bool wasSelected = record.IsSelected();
    record.mSelected = value;
    mSelectedCount += int{record.IsSelected()} - int{wasSelected};
}

void ListRecords::SetHidden(int index, bool hidden) {
    if (std::exchange(mRecords[index]->mHidden, hidden) == hidden)
        return;
    mHiddenCount += hidden ? 1 : -1;
    ForgetLinesFrom(index);
}

void ListRecords::SetWidth(int index, int width) {
    const int oldWidth = std::exchange(mRecords[index]->mWidth, width);
    if (width != 0)
        ++mWidthCounts[width];
    if (oldWidth != 0 && --mWidthCounts[oldWidth] == 0)
        mWidthCounts.erase(oldWidth);
}

int ListRecords::IndexToLine(int index) const {
    if (mHiddenCount == 0 || index >= GetCount())
        return index - mHiddenCount;
    while (mMappedCount < index)
        MapNextRecord();
    return static_cast<int>(std::ranges::lower_bound(mLineIndices, index) - mLineIndices.begin());
}

int ListRecords::LineToIndex(int line) const {
    if (mHiddenCount == 0 || line >= GetLineCount())
        return line + mHiddenCount;
    while (std::ssize(mLineIndices) <= line)
        MapNextRecord();
    return mLineIndices[line];
}

void ListRecords::ForgetLinesFrom(int index) {
    mMappedCount = std::min(mMappedCount, index);
    mLineIndices.erase(std::ranges::lower_bound(mLineIndices, index), mLineIndices.end());
}

void ListRecords::MapNextRecord() const {
    if (!mRecords[mMappedCount]->mHidden)
        mLineIndices.push_back(mMappedCount);
    ++mMappedCount;
}

} // namespace Orn
