#include "ornframework/Utilities/Graphics/PictureHeader.h"

#include <bit>
#include <cstdlib>

namespace Orn {
namespace {

using namespace PictureFormat;

/// The first chunk is the picture's header, whose type follows its length.
constexpr std::string_view kPngHeaderType = "IHDR";
constexpr size_t kPngHeaderTypeOffset = 12;
constexpr size_t kPngWidthOffset = 16;
constexpr size_t kPngHeightOffset = 20;

constexpr size_t kBmpHeaderSizeOffset = kBmpFileHeaderSize;
/// The oldest header holds its sizes in 16 bits, one after the other; every later one in 32 bits, signed.
constexpr size_t kBmpCoreHeightOffset = 20;
constexpr size_t kShort = 2;
constexpr size_t kLong = 4;

bool HasAt(std::span<const std::byte> picture, size_t offset, std::string_view text) {
    return picture.size() >= offset + text.size() &&
           std::string_view(reinterpret_cast<const char*>(picture.data()) + offset, text.size()) == text;
}

/// Zero where the bytes end first.
uint32_t ReadNumber(std::span<const std::byte> picture, size_t offset, size_t bytes, std::endian order) {
    if (picture.size() < offset + bytes)
        return 0;
    uint32_t value = 0;
    for (size_t i = 0; i < bytes; ++i) {
        const size_t at = order == std::endian::big ? offset + i : offset + bytes - 1 - i;
        value = value << 8 | std::to_integer<uint32_t>(picture[at]);
    }
    return value;
}

uint64_t Magnitude(uint32_t signedValue) {
    return static_cast<uint64_t>(std::llabs(static_cast<int32_t>(signedValue)));
}

std::optional<ClaimedSize> ReadBmpSize(std::span<const std::byte> picture) {
    if (ReadNumber(picture, kBmpHeaderSizeOffset, kLong, std::endian::little) == kBmpCoreHeaderSize) {
        if (picture.size() < kBmpCoreHeightOffset + kShort)
            return std::nullopt;
        return ClaimedSize{ReadNumber(picture, kBmpWidthOffset, kShort, std::endian::little),
                           ReadNumber(picture, kBmpCoreHeightOffset, kShort, std::endian::little)};
    }
    if (picture.size() < kBmpHeightOffset + kLong)
        return std::nullopt;
    return ClaimedSize{Magnitude(ReadNumber(picture, kBmpWidthOffset, kLong, std::endian::little)),
                       Magnitude(ReadNumber(picture, kBmpHeightOffset, kLong, std::endian::little))};
}

} // namespace

std::optional<ClaimedSize> ReadClaimedSize(std::span<const std::byte> picture) {
    if (HasAt(picture, 0, kPngSignature)) {
        if (!HasAt(picture, kPngHeaderTypeOffset, kPngHeaderType) || picture.size() < kPngHeightOffset + kLong)
            return std::nullopt;
        return ClaimedSize{ReadNumber(picture, kPngWidthOffset, kLong, std::endian::big),
                           ReadNumber(picture, kPngHeightOffset, kLong, std::endian::big)};
    }
    if (HasAt(picture, 0, kBmpSignature))
        return ReadBmpSize(picture);
    return std::nullopt;
}

} // namespace Orn
