#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Orn {

/// The framing of the two formats whose headers are read here.
namespace PictureFormat {
inline constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";
inline constexpr std::string_view kBmpSignature = "BM";
/// A BMP starts with the file's header, followed by the picture's: the oldest one of 12 bytes or a later one of 40 or
/// more, which says its size in its first 4 bytes.
inline constexpr uint32_t kBmpFileHeaderSize = 14;
inline constexpr uint32_t kBmpCoreHeaderSize = 12;
inline constexpr uint32_t kBmpInfoHeaderSize = 40;
/// Where a header later than the oldest holds the width and the height, each in 32 bits.
inline constexpr size_t kBmpWidthOffset = 18;
inline constexpr size_t kBmpHeightOffset = 22;
} // namespace PictureFormat

/// Wider than any size that a header can state, so that no product of them overflows.
struct ClaimedSize {
    uint64_t width = 0;
    uint64_t height = 0;
};

/// What the header of a PNG or BMP file says that the picture measures, read without decoding anything. Nothing for
/// other formats and for a header that is cut short. A BMP's negative height, which means top-down rows, counts as
/// its magnitude.
std::optional<ClaimedSize> ReadClaimedSize(std::span<const std::byte> picture);

} // namespace Orn
