#include "ornframework/Utilities/Storage/PackedItems.h"

#include <cstring>

namespace Orn::Detail {

Result PackedItems::Resize(uint64_t count) {
    if (count > UINT32_MAX / mItemSize)
        return kOutOfMemory;
    const Result size = mBuffer.SetSize(static_cast<uint32_t>(count) * mItemSize);
    return Failed(size) ? size : static_cast<Result>(count);
}

Result PackedItems::SetCount(uint32_t count) {
    const uint32_t oldCount = GetCount();
    return count > oldCount ? InsertSpace(oldCount, count - oldCount) : Resize(count);
}

Result PackedItems::InsertSpace(uint32_t index, uint32_t count) {
    const uint32_t oldCount = GetCount();
    if (count == 0)
        return static_cast<Result>(oldCount);
    if (index > oldCount)
        return kInvalidArgument;
    const Result result = Resize(uint64_t{oldCount} + count);
    if (Succeeded(result)) {
        Move(index, index + count, oldCount - index);
        mBuffer.Fill(0, index * mItemSize, static_cast<int32_t>(count * mItemSize));
    }
    return result;
}

Result PackedItems::Remove(uint32_t index, uint32_t count) {
    const uint32_t oldCount = GetCount();
    if (count == 0)
        return static_cast<Result>(oldCount);
    if (index > oldCount || count > oldCount - index)
        return kInvalidArgument;
    Move(index + count, index, oldCount - index - count);
    return Resize(oldCount - count);
}

void PackedItems::Move(uint32_t from, uint32_t to, uint32_t count) {
    const size_t itemSize = mItemSize;
    std::byte* const items = mBuffer.GetDataAs<std::byte>();
    std::memmove(items + to * itemSize, items + from * itemSize, count * itemSize);
}

} // namespace Orn::Detail
