#include "ornframework/Utilities/Storage/Buffer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

namespace Orn {

namespace {

// A size is answered as a result, so it must not look like a failure.
constexpr uint32_t kMaxSize = INT32_MAX;

std::optional<std::span<std::byte>> FindFillRange(std::span<std::byte> bytes, uint32_t offset, int32_t count,
                                                  size_t unitSize) {
    if (offset > bytes.size())
        return std::nullopt;
    const size_t available = (bytes.size() - offset) / unitSize;
    const size_t units = count < 0 ? available : static_cast<size_t>(count);
    if (units > available)
        return std::nullopt;
    return bytes.subspan(offset, units * unitSize);
}

} // namespace

Result IBuffer::Fill(uint8_t value, uint32_t offset, int32_t count) {
    const auto range = FindFillRange(GetBytes(), offset, count, sizeof value);
    if (!range)
        return kInvalidArgument;
    std::ranges::fill(*range, std::byte{value});
    return kOk;
}

Result IBuffer::FillWide(uint16_t value, uint32_t offset, int32_t count) {
    const auto range = FindFillRange(GetBytes(), offset, count, sizeof value);
    if (!range)
        return kInvalidArgument;
    // The offset may be odd.
    for (size_t at = 0; at < range->size(); at += sizeof value)
        std::memcpy(range->data() + at, &value, sizeof value);
    return kOk;
}

HeapBuffer::HeapBuffer(const BufferPolicy& policy, uint32_t size, uint32_t reserve, bool zeroFill)
    : HeapBuffer(policy) {
    if (reserve > size && !MoveToBlock(reserve))
        throw std::bad_alloc();
    if (Failed(HeapBuffer::SetSize(size)))
        throw std::bad_alloc();
    if (zeroFill && size > 0)
        std::memset(mData, 0, size);
}

HeapBuffer::HeapBuffer(const HeapBuffer& other) : HeapBuffer(*other.mPolicy) {
    *this = other;
}

HeapBuffer::HeapBuffer(HeapBuffer&& other) noexcept : HeapBuffer(*other.mPolicy) {
    *this = std::move(other);
}

HeapBuffer::~HeapBuffer() {
    FreeBlock();
}

HeapBuffer& HeapBuffer::operator=(const HeapBuffer& other) {
    if (this != &other) {
        if (Failed(HeapBuffer::SetSize(other.mSize)))
            throw std::bad_alloc();
        std::copy_n(other.mData, mSize, mData);
    }
    return *this;
}

HeapBuffer& HeapBuffer::operator=(HeapBuffer&& other) noexcept {
    if (this != &other) {
        FreeBlock();
        mData = std::exchange(other.mData, nullptr);
        mSize = std::exchange(other.mSize, 0);
        mCapacity = std::exchange(other.mCapacity, 0);
    }
    return *this;
}

Result HeapBuffer::SetSize(uint32_t size) {
    if (size > kMaxSize)
        return kOutOfMemory;
    if (!BlockSuits(size)) {
        if (size == 0) {
            FreeBlock();
        } else if (!MoveToBlock(RoundToGranule(size)) && size > mCapacity) {
            // Only growing can fail: a block that would not shrink still serves.
            return kOutOfMemory;
        }
    }
    mSize = size;
    return static_cast<Result>(size);
}

Result HeapBuffer::SetCapacity(uint32_t size) {
    if (size > kMaxSize)
        return kOutOfMemory;
    const uint32_t capacity = RoundToGranule(size);
    if (capacity == 0) {
        FreeBlock();
    } else if (capacity != mCapacity) {
        void* block = mPolicy->getAllocator()->Allocate(capacity);
        if (!block)
            return kOutOfMemory;
        FreeBlock();
        mData = static_cast<std::byte*>(block);
        mCapacity = capacity;
    }
    mSize = size;
    return static_cast<Result>(size);
}

bool HeapBuffer::BlockSuits(uint32_t size) const {
    return size <= mCapacity && mCapacity - size <= std::max(mPolicy->slack, mPolicy->granule - 1);
}

uint32_t HeapBuffer::RoundToGranule(uint32_t size) const {
    const uint32_t granule = mPolicy->granule;
    return (size + granule - 1) / granule * granule;
}

bool HeapBuffer::MoveToBlock(uint32_t capacity) {
    IAllocator& allocator = *mPolicy->getAllocator();
    void* block = mData ? allocator.Reallocate(mData, capacity) : allocator.Allocate(capacity);
    if (!block)
        return false;
    mData = static_cast<std::byte*>(block);
    mCapacity = capacity;
    return true;
}

void HeapBuffer::FreeBlock() noexcept {
    if (mData)
        mPolicy->getAllocator()->Free(std::exchange(mData, nullptr));
    mSize = 0;
    mCapacity = 0;
}

RCPtr<LRefCountedObject> LIBuffer::CreateCopy() const {
    return CreateSizedCopy(GetSize());
}

void LIBuffer::CopyBytesTo(IBuffer& target, uint32_t offset) const {
    const uint32_t size = GetSize();
    if (offset < size) {
        std::copy_n(GetDataAs<std::byte>() + offset, std::min(size - offset, target.GetSize()),
                    target.GetDataAs<std::byte>());
    }
}

} // namespace Orn
