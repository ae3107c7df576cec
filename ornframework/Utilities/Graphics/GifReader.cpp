#include "ornframework/Utilities/Graphics/PictureReaders.h"

#include <algorithm>

namespace Orn::PictureReading {
namespace {

using namespace PictureFormat::Gif;

constexpr std::string_view kVersions[] = {"GIF87a", "GIF89a"};
/// The logical screen's descriptor follows the version: its width and height, its flags, its background colour and
/// its pixels' aspect.
constexpr uint64_t kScreenWidthOffset = 6;
constexpr uint64_t kScreenHeightOffset = 8;
constexpr uint64_t kScreenFlagsOffset = 10;
constexpr uint64_t kScreenDescriptorEnd = 13;
/// The flags of the screen and of a frame say alike whether a colour table follows, of 2 to the power of one more
/// than their low bits, of 3 bytes each.
constexpr uint8_t kColorTableSizeMask = 0x07;
constexpr uint64_t kColorBytes = 3;

/// An extension's label follows its introducer, and then its sub-blocks.
constexpr uint64_t kExtensionLabelSize = 1;
/// A frame's descriptor, from its introducer: where it lies on the screen, its size and its flags; then the
/// smallest code size of its compressed data, which comes in sub-blocks.
constexpr uint64_t kFrameLeftOffset = 1;
constexpr uint64_t kFrameTopOffset = 3;
constexpr uint64_t kFrameWidthOffset = 5;
constexpr uint64_t kFrameHeightOffset = 7;
constexpr uint64_t kFrameFlagsOffset = 9;
constexpr uint64_t kFrameDescriptorEnd = 10;
constexpr uint64_t kCodeSizeSize = 1;

/// The decoder holds each frame's raster at 1 byte a pixel, all of them at once, and decodes to 8 bits a pixel.
constexpr uint64_t kRasterBits = 8;

struct Walk {
    /// The logical screen, grown to every frame that lies partly outside it.
    ClaimedSize covered;
    bool hasGlobalColors = false;
    uint64_t rasterBytes = 0;
    bool sawFrame = false;
};

// A run of sub-blocks, each a length and that many bytes, ends at a length of 0: the offset after it.
std::optional<uint64_t> SkipSubBlocks(const PictureBytes& picture, uint64_t at) {
    while (const std::optional<uint8_t> length = picture.ReadByte(at)) {
        if (*length == 0)
            return at + 1;
        at += 1 + uint64_t{*length};
    }
    return std::nullopt;
}

std::optional<uint64_t> SkipColorTable(const PictureBytes& picture, uint64_t at, uint8_t flags) {
    if ((flags & kHasColorTable) == 0)
        return at;
    const uint64_t size = kColorBytes << ((flags & kColorTableSizeMask) + 1);
    return picture.Holds(at, size) ? std::optional(at + size) : std::nullopt;
}

// A frame of no pixels is refused: the decoder would ask for a raster of no bytes, which it takes for a failure. So is
// a frame without colours of its own in a picture without global ones: the format allows it, but GDI+ then reads a
// colour table that does not exist and ends the process.
std::optional<uint64_t> ReadFrame(const PictureBytes& picture, uint64_t at, Walk& walk) {
    const std::optional<uint32_t> left = picture.Read(at + kFrameLeftOffset, kShortBytes, std::endian::little);
    const std::optional<uint32_t> top = picture.Read(at + kFrameTopOffset, kShortBytes, std::endian::little);
    const std::optional<uint32_t> width = picture.Read(at + kFrameWidthOffset, kShortBytes, std::endian::little);
    const std::optional<uint32_t> height = picture.Read(at + kFrameHeightOffset, kShortBytes, std::endian::little);
    const std::optional<uint8_t> flags = picture.ReadByte(at + kFrameFlagsOffset);
    if (!left || !top || !width || !height || !flags || *width == 0 || *height == 0 ||
        ((*flags & kHasColorTable) == 0 && !walk.hasGlobalColors))
        return std::nullopt;
    const std::optional<uint64_t> data = SkipColorTable(picture, at + kFrameDescriptorEnd, *flags);
    if (!data)
        return std::nullopt;
    const ClaimedSize frame{*width, *height};
    walk.rasterBytes = AddSaturated(walk.rasterBytes, RowsBytes(frame, kRasterBits));
    walk.covered = {std::max(walk.covered.width, uint64_t{*left} + *width),
                    std::max(walk.covered.height, uint64_t{*top} + *height)};
    walk.sawFrame = true;
    return SkipSubBlocks(picture, *data + kCodeSizeSize);
}

std::optional<uint64_t> ReadBlock(const PictureBytes& picture, uint64_t at, Walk& walk) {
    const std::optional<uint8_t> introducer = picture.ReadByte(at);
    if (introducer == kExtension)
        return SkipSubBlocks(picture, at + 1 + kExtensionLabelSize);
    if (introducer == kFrame)
        return ReadFrame(picture, at, walk);
    return std::nullopt;
}

} // namespace

// Every frame's raster, the decoder's copy of the costliest frame (at most the screen that covers them all), and
// GDI+'s 32-bit image of that screen, into which it composes the frames. A picture that ends after a whole block
// without its trailer is measured, since the decoder stops at the end alike.
std::optional<PictureMeasure> MeasureGif(const PictureBytes& picture) {
    if (std::ranges::none_of(kVersions, [&](std::string_view version) { return picture.HasText(0, version); }))
        return std::nullopt;
    const std::optional<uint32_t> width = picture.Read(kScreenWidthOffset, kShortBytes, std::endian::little);
    const std::optional<uint32_t> height = picture.Read(kScreenHeightOffset, kShortBytes, std::endian::little);
    const std::optional<uint8_t> flags = picture.ReadByte(kScreenFlagsOffset);
    if (!width || !height || !flags || !picture.Holds(0, kScreenDescriptorEnd))
        return std::nullopt;
    Walk walk{ClaimedSize{*width, *height}, (*flags & kHasColorTable) != 0};
    std::optional<uint64_t> at = SkipColorTable(picture, kScreenDescriptorEnd, *flags);
    while (at && *at < picture.GetSize() && picture.ReadByte(*at) != kTrailer)
        at = ReadBlock(picture, *at, walk);
    if (!at || !walk.sawFrame)
        return std::nullopt;
    return PictureMeasure{PictureKind::Gif, walk.covered,
                          AddSaturated(walk.rasterBytes, WholeFrameBytes(walk.covered, kRasterBits))};
}

} // namespace Orn::PictureReading
