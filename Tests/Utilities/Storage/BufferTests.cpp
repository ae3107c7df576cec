#include "ornframework/Utilities/Storage/Buffer.h"

#include "Tests/Utilities/Storage/ScarceAllocator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Orn::Testing {
namespace {

using namespace std::string_literals;
using Sizes = std::vector<uint32_t>;

template <class Buffer> Sizes CapacitiesAfter(const Sizes& sizes) {
    Buffer buffer;
    Sizes capacities;
    for (const uint32_t size : sizes) {
        EXPECT_EQ(buffer.SetSize(size), static_cast<Result>(size));
        EXPECT_EQ(buffer.GetSize(), size);
        EXPECT_EQ(buffer.GetData() == nullptr, buffer.GetCapacity() == 0);
        capacities.push_back(buffer.GetCapacity());
    }
    return capacities;
}

void Write(IBuffer& buffer, std::string_view bytes) {
    buffer.SetSize(static_cast<uint32_t>(bytes.size()));
    std::memcpy(buffer.GetData(), bytes.data(), bytes.size());
}

std::string Read(const IBuffer& buffer) {
    return {buffer.GetDataAs<char>(), buffer.GetSize()};
}

TEST(Buffer, CapacityFollowsGranuleAndSlack) {
    EXPECT_EQ((CapacitiesAfter<BufferT<4, 0>>({5, 8, 12, 9, 8, 0})), (Sizes{8, 8, 12, 12, 8, 0}));
    EXPECT_EQ((CapacitiesAfter<BufferT<1, 128>>({10, 200, 72, 71, 0})), (Sizes{10, 200, 200, 71, 71}));
    EXPECT_EQ((CapacitiesAfter<BufferT<16, 6400>>({4, 16, 20, 6416, 16, 15})), (Sizes{16, 16, 32, 6416, 6416, 16}));
}

TEST(Buffer, ReserveSurvivesOnlyWithinTheSlack) {
    EXPECT_EQ((BufferT<1, 128>(2, 130).GetCapacity()), 130u);
    EXPECT_EQ((BufferT<1, 128>(2, 131).GetCapacity()), 2u);
    EXPECT_EQ(Read(BufferT<1, 128>(3, 100)), "\0\0\0"s);
}

TEST(Buffer, SetCapacityKeepsAFittingBlockAndDropsAllSlack) {
    BufferT<4, 128> buffer;
    Write(buffer, "abcdefg");
    EXPECT_EQ(buffer.SetCapacity(5), 5);
    EXPECT_EQ(Read(buffer), "abcde");
    EXPECT_EQ(buffer.SetCapacity(3), 3);
    EXPECT_EQ(buffer.GetCapacity(), 4u);
    EXPECT_EQ(buffer.SetCapacity(0), 0);
    EXPECT_EQ(buffer.GetData(), nullptr);
}

TEST(Buffer, FillWritesItsRangeOrNothing) {
    const struct {
        bool wide;
        uint32_t offset;
        int32_t count;
        Result result;
        const char* bytes;
    } cases[] = {
        {false, 1, 2, kOk, ".xx.."},
        {false, 2, -1, kOk, "..xxx"},
        {false, 5, -1, kOk, "....."},
        {false, 6, -1, kInvalidArgument, "....."},
        {false, 3, 3, kInvalidArgument, "....."},
        {false, UINT32_MAX, 2, kInvalidArgument, "....."},
        {true, 0, -1, kOk, "xyxy."},
        {true, 1, 2, kOk, ".xyxy"},
        {true, 2, 2, kInvalidArgument, "....."},
        {true, 2, INT32_MAX, kInvalidArgument, "....."},
    };
    for (const auto& [wide, offset, count, result, bytes] : cases) {
        SCOPED_TRACE(testing::Message() << wide << ' ' << offset << ' ' << count);
        BufferT<> buffer;
        Write(buffer, ".....");
        EXPECT_EQ(wide ? buffer.FillWide('y' << 8 | 'x', offset, count) : buffer.Fill('x', offset, count), result);
        EXPECT_EQ(Read(buffer), bytes);
    }
}

TEST(Buffer, FailedAllocationChangesNothing) {
    using Scarce = BufferT<1, 0, &ScarceAllocator::Get>;
    constexpr uint32_t kTooMuch = ScarceAllocator::kLimit + 1;
    Scarce buffer;
    Write(buffer, "kept");
    EXPECT_EQ(buffer.SetSize(kTooMuch), kOutOfMemory);
    EXPECT_EQ(buffer.SetCapacity(kTooMuch), kOutOfMemory);
    EXPECT_EQ(Read(buffer), "kept");
    EXPECT_THROW(Scarce{kTooMuch}, std::bad_alloc);
    EXPECT_EQ((BufferT<16, 0>().SetSize(UINT32_MAX)), kOutOfMemory) << "rounding up must not wrap";
}

TEST(Buffer, CountedCopiesAreIndependentAndPaddedWithZeros) {
    const RCPtr<LIBuffer> original = LBufferT<1, 128>::Create(0);
    Write(*original, "abcdef");
    EXPECT_EQ(Read(*original->CreateSizedCopy(5, 4)), "ef\0\0\0"s);
    EXPECT_EQ(Read(*original->CreateSizedCopy(2, 1)), "bc");
    EXPECT_EQ(Read(*original->CreateSizedCopy(2, 7)), "\0\0"s);

    RCPtr<LIBuffer> copy = original;
    copy.Unshare();
    copy->Fill('x', 0, 1);
    EXPECT_EQ(Read(*copy), "xbcdef");
    EXPECT_EQ(Read(*original), "abcdef");
}

} // namespace
} // namespace Orn::Testing
