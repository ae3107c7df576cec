#pragma once

#include "ornframework/Utilities/Storage/Buffer.h"

#include <cstdint>

namespace Orn::Detail {

/// A buffer seen as a row of equal items that move as bytes and are zero when new: the logic that
/// `ArrayBuffer` and the pointer arrays share. Each change answers the new count, or fails whole.
class PackedItems {
public:
    PackedItems(IBuffer& buffer, uint32_t itemSize) : mBuffer(buffer), mItemSize(itemSize) {}

    /// Does not clear what it adds.
    Result Resize(uint64_t count);
    Result SetCount(uint32_t count);
    Result InsertSpace(uint32_t index, uint32_t count);
    Result Remove(uint32_t index, uint32_t count);

private:
    uint32_t GetCount() const { return mBuffer.GetSize() / mItemSize; }
    void Move(uint32_t from, uint32_t to, uint32_t count);

    IBuffer& mBuffer;
    uint32_t mItemSize;
};

} // namespace Orn::Detail
