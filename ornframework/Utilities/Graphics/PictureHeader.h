#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Orn {

/// The framing of the formats whose headers are read here, where tests need it as well.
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
/// The most images of a TIFF that are measured; one of more is refused.
inline constexpr size_t kMostTiffImages = 256;
} // namespace PictureFormat

/// The kinds of picture that GDI+ tells apart by their first bytes.
enum class PictureKind : uint8_t { Png, Bmp, Jpeg, Tiff, Gif, Icon, Cursor, Wmf, Emf };

/// Wider than any size that a header can state, so that no product of two of them overflows.
struct ClaimedSize {
    uint64_t width = 0;
    uint64_t height = 0;
};

/// What a picture's headers say that decoding it takes.
struct PictureMeasure {
    PictureKind kind = PictureKind::Png;
    /// The largest image that GDI+ may make of the picture: of a picture of several frames, the largest frame or the
    /// logical screen.
    ClaimedSize size;
    /// What GDI+ and its decoder hold at once while they decode the costliest frame: the decoder's buffer, GDI+'s own
    /// image, and a JPEG's coefficients where it has several scans. Saturates at UINT64_MAX.
    uint64_t decodingBytes = 0;
};

/// Reads every header, directory and frame description of the picture that GDI+ would read, without decoding any
/// pixel. Nothing for a kind that GDI+ does not decode, for a header, directory or frame that is cut short or lies
/// outside the bytes, and for one that cannot be measured. Work in proportion to the bytes.
std::optional<PictureMeasure> MeasurePicture(std::span<const std::byte> picture);

} // namespace Orn
