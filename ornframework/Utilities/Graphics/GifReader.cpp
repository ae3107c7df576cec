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
/// The flags of the screen and of a frame say alike whether a colour table follows, of 2 to the power of one more
/// than their low bits.
constexpr uint8_t kColorTableSizeMask = 0x07;

/// An extension's label follows its introducer, and then its sub-blocks. Those that the decoder reads start with a
/// sub-block of a fixed size: a graphic control's of 4 bytes and nothing after it, an application's name of 11 bytes,
/// a plain text's grid of 12. A looping application's data sub-block that starts with 1 holds the loop count, in 3
/// bytes in all.
constexpr uint8_t kPlainTextLabel = 0x01;
constexpr uint8_t kGraphicControlLabel = 0xF9;
constexpr uint8_t kApplicationLabel = 0xFF;
constexpr uint64_t kGraphicControlSize = 4;
constexpr uint64_t kApplicationNameSize = 11;
constexpr uint64_t kPlainTextGridSize = 12;
constexpr std::string_view kLoopingApplications[] = {"NETSCAPE2.0", "ANIMEXTS1.0"};
constexpr uint8_t kLoopCountId = 1;
constexpr uint64_t kLoopCountSize = 3;
/// A frame's descriptor, from its introducer: where it lies on the screen, its size and its flags; then the
/// smallest code size of its compressed data, from 2 to 8 bits, which comes in sub-blocks.
constexpr uint64_t kFrameLeftOffset = 1;
constexpr uint64_t kFrameTopOffset = 3;
constexpr uint64_t kFrameWidthOffset = 5;
constexpr uint64_t kFrameHeightOffset = 7;
constexpr uint64_t kFrameFlagsOffset = 9;
constexpr uint64_t kCodeSizeSize = 1;
constexpr uint8_t kLeastCodeSize = 2;
constexpr uint8_t kMostCodeSize = 8;

/// The decoder holds each frame's raster at 1 byte a pixel, all of them at once, and decodes to 8 bits a pixel.
constexpr uint64_t kRasterBits = 8;

struct Walk {
    /// The logical screen, grown to every frame that lies partly outside it.
    ClaimedSize covered;
    bool hasGlobalColors = false;
    uint64_t rasterBytes = 0;
    uint64_t frames = 0;
    uint64_t extensionBlocks = 0;
    uint64_t work = 0;
};

// A run of sub-blocks, each a length and that many bytes, ends at a length of 0: the offset after it. Counts the
// sub-blocks into `count` where it is given.
std::optional<uint64_t> SkipSubBlocks(const PictureBytes& picture, uint64_t at, uint64_t* count = nullptr) {
    while (const std::optional<uint8_t> length = picture.ReadByte(at)) {
        if (*length == 0)
            return at + 1;
        if (count)
            ++*count;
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
    if (walk.frames == PictureFormat::kMostGifFrames || !left || !top || !width || !height || !flags || *width == 0 ||
        *height == 0 || ((*flags & kHasColorTable) == 0 && !walk.hasGlobalColors))
        return std::nullopt;
    const std::optional<uint64_t> data = SkipColorTable(picture, at + kFrameDescriptorEnd, *flags);
    const std::optional<uint8_t> codeSize = data ? picture.ReadByte(*data) : std::nullopt;
    if (!codeSize || *codeSize < kLeastCodeSize || *codeSize > kMostCodeSize)
        return std::nullopt;
    const ClaimedSize frame{*width, *height};
    walk.rasterBytes = AddSaturated(walk.rasterBytes, RowsBytes(frame, kRasterBits));
    walk.covered = {std::max(walk.covered.width, uint64_t{*left} + *width),
                    std::max(walk.covered.height, uint64_t{*top} + *height)};
    walk.work = AddSaturated(walk.work, AddSaturated(MultiplySaturated(frame.width, frame.height), kFrameWork));
    ++walk.frames;
    return SkipSubBlocks(picture, *data + kCodeSizeSize);
}

bool IsLooping(const PictureBytes& name) {
    return std::ranges::any_of(kLoopingApplications,
                               [&](std::string_view looping) { return name.HasText(0, looping); });
}

// After an application's name, its data: a looping one's loop count must be whole.
std::optional<uint64_t> SkipApplicationData(const PictureBytes& picture, uint64_t at, bool looping, uint64_t& count) {
    for (uint64_t block = at; looping;) {
        const std::optional<uint8_t> length = picture.ReadByte(block);
        if (!length || *length == 0)
            break;
        if (picture.ReadByte(block + 1) == kLoopCountId && *length != kLoopCountSize)
            return std::nullopt;
        block += 1 + uint64_t{*length};
    }
    return SkipSubBlocks(picture, at, &count);
}

// Each extension's first sub-block, where the decoder reads one of a fixed size, and its chain of sub-blocks, which
// must end inside the picture. Every sub-block counts as one of the extension blocks, and so does an extension without
// any.
std::optional<uint64_t> ReadExtension(const PictureBytes& picture, uint64_t at, Walk& walk) {
    const std::optional<uint8_t> label = picture.ReadByte(at + 1);
    const uint64_t first = at + 2;
    const std::optional<uint8_t> firstLength = picture.ReadByte(first);
    if (!label || !firstLength)
        return std::nullopt;
    uint64_t blocks = 0;
    std::optional<uint64_t> end;
    switch (*label) {
    case kGraphicControlLabel:
        if (*firstLength == kGraphicControlSize && picture.ReadByte(first + 1 + kGraphicControlSize) == 0)
            end = first + 1 + kGraphicControlSize + 1;
        blocks = 1;
        break;
    case kApplicationLabel: {
        const std::optional<PictureBytes> name = picture.Slice(first + 1, kApplicationNameSize);
        if (*firstLength == kApplicationNameSize && name)
            end = SkipApplicationData(picture, first + 1 + kApplicationNameSize, IsLooping(*name), blocks);
        ++blocks;
        break;
    }
    case kPlainTextLabel:
        if (*firstLength == kPlainTextGridSize)
            end = SkipSubBlocks(picture, first, &blocks);
        break;
    default:
        end = SkipSubBlocks(picture, first, &blocks);
        break;
    }
    walk.extensionBlocks = AddSaturated(walk.extensionBlocks, std::max<uint64_t>(blocks, 1));
    if (!end || walk.extensionBlocks > PictureFormat::kMostGifExtensionBlocks)
        return std::nullopt;
    walk.work = AddSaturated(walk.work, MultiplySaturated(std::max<uint64_t>(blocks, 1), kExtensionBlockWork));
    return end;
}

std::optional<uint64_t> ReadBlock(const PictureBytes& picture, uint64_t at, Walk& walk) {
    const std::optional<uint8_t> introducer = picture.ReadByte(at);
    if (introducer == kExtension)
        return ReadExtension(picture, at, walk);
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
    if (!at || walk.frames == 0)
        return std::nullopt;
    const uint64_t composition = MultiplySaturated(walk.covered.width, walk.covered.height);
    return PictureMeasure{PictureKind::Gif, walk.covered,
                          AddSaturated(walk.rasterBytes, WholeFrameBytes(walk.covered, kRasterBits)),
                          AddSaturated(walk.work, composition)};
}

} // namespace Orn::PictureReading
