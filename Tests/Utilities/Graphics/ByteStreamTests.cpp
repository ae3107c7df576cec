#include "ornframework/Utilities/Graphics/ByteStream.h"

#include "Tests/Support/Core/FailingAllocations.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace Orn::Testing {
namespace {

constexpr std::string_view kBytes = "0123456789";
/// More than is left wherever a read starts.
constexpr ULONG kLongRead = 64;
/// Where a damaged picture once said that its pixels lay.
constexpr LONGLONG kFarPastTheEnd = 0x40'0036;

LARGE_INTEGER Offset(LONGLONG offset) {
    LARGE_INTEGER value;
    value.QuadPart = offset;
    return value;
}

/// What a read of `count` bytes gives.
std::string ReadFrom(IStream& stream, ULONG count) {
    std::string buffer(count, '\0');
    ULONG read = count + 1;
    EXPECT_EQ(stream.Read(buffer.data(), count, &read), S_OK);
    return buffer.substr(0, read);
}

TEST(ByteStream, ReadsAsAFileDoesAlsoAfterASeekPastTheEnd) {
    const ByteStream::Owner stream = ByteStream::Open(std::as_bytes(std::span(kBytes)));
    EXPECT_EQ(ReadFrom(*stream, 4), "0123");

    ULARGE_INTEGER position{};
    const struct {
        LONGLONG offset;
        DWORD origin;
        ULONGLONG position;
        std::string rest;
    } seeks[] = {
        {-2, STREAM_SEEK_CUR, 2, "23456789"},
        {-3, STREAM_SEEK_END, 7, "789"},
        {kFarPastTheEnd, STREAM_SEEK_SET, kFarPastTheEnd, ""},
        {0, STREAM_SEEK_END, 10, ""},
        {1, STREAM_SEEK_END, 11, ""},
    };
    for (const auto& [offset, origin, expected, rest] : seeks) {
        ASSERT_EQ(stream->Seek(Offset(offset), origin, &position), S_OK) << offset;
        EXPECT_EQ(position.QuadPart, expected) << offset;
        EXPECT_EQ(ReadFrom(*stream, kLongRead), rest) << offset;
    }

    EXPECT_EQ(stream->Seek(Offset(-11), STREAM_SEEK_END, &position), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(stream->Seek(Offset(INT64_MAX), STREAM_SEEK_END, &position), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(position.QuadPart, 11u) << "A refused seek leaves the position";
    EXPECT_EQ(stream->Write("x", 1, nullptr), STG_E_ACCESSDENIED);
}

TEST(ByteStream, AReferenceKeptAfterItsOwnerWentReadsNothing) {
    std::string bytes(kBytes);
    IStream* kept = nullptr;
    IStream* clone = nullptr;
    {
        const ByteStream::Owner stream = ByteStream::Open(std::as_bytes(std::span(bytes)));
        ASSERT_EQ(stream->QueryInterface(__uuidof(IStream), reinterpret_cast<void**>(&kept)), S_OK);
        ASSERT_EQ(stream->Clone(&clone), S_OK);
        STATSTG status;
        ASSERT_EQ(kept->Stat(&status, STATFLAG_NONAME), S_OK);
        EXPECT_EQ(status.cbSize.QuadPart, kBytes.size());
    }
    bytes.assign(kBytes.size(), 'x');
    for (IStream* const stream : {kept, clone}) {
        ASSERT_EQ(stream->Seek(Offset(0), STREAM_SEEK_SET, nullptr), S_OK);
        EXPECT_EQ(ReadFrom(*stream, 4), "");
        STATSTG status;
        ASSERT_EQ(stream->Stat(&status, STATFLAG_NONAME), S_OK);
        EXPECT_EQ(status.cbSize.QuadPart, 0u);
        EXPECT_EQ(stream->Release(), 0u);
    }
}

// No exception may leave a COM call: a clone that finds no room says so, and the stream reads on.
TEST(ByteStream, ACloneWithoutRoomAnswersOutOfMemory) {
    const ByteStream::Owner stream = ByteStream::Open(std::as_bytes(std::span(kBytes)));
    IStream* clone = stream.get();
    {
        const FailingAllocations noRoom(0);
        EXPECT_EQ(stream->Clone(&clone), E_OUTOFMEMORY);
        EXPECT_TRUE(noRoom.HasRefused());
    }
    EXPECT_EQ(clone, nullptr);
    EXPECT_EQ(ReadFrom(*stream, 4), "0123");
}

} // namespace
} // namespace Orn::Testing
