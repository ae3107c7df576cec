#include "ornframework/Utilities/Graphics/PictureReaders.h"

#include <algorithm>

namespace Orn::PictureReading {
namespace {

constexpr std::endian kOrder = std::endian::little;

/// The header: reserved, the type (icon or cursor), and the count of entries that follow it.
constexpr uint64_t kTypeAt = 2;
using PictureFormat::kIconCountAt;
using PictureFormat::kIconEntriesAt;
constexpr uint16_t kCursorType = 2;
/// An entry: width and height in a byte each, where 0 means the most, and where its picture lies.
using PictureFormat::kIconEntrySize;
constexpr uint64_t kEntryHeightAt = 1;
using PictureFormat::kIconEntryBytesAt;
using PictureFormat::kIconEntryOffsetAt;
constexpr uint64_t kLargestEntrySide = 256;

/// A picture inside is a PNG or a DIB, whose header is a BITMAPINFOHEADER or a later one.
constexpr uint32_t kDibHeaderSize = 40;
constexpr uint64_t kDibWidthAt = 4;
constexpr uint64_t kDibHeightAt = 8;
constexpr uint64_t kDibBitCountAt = 14;
constexpr uint64_t kDibCompressionAt = 16;
constexpr uint64_t kDibColorsUsedAt = 32;
/// Uncompressed rows, or rows whose channels three masks after the header pick out.
constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kBitFields = 3;
constexpr uint64_t kBitFieldsBytes = 3 * kLongBytes;
constexpr uint64_t kPaletteEntryBytes = 4;
constexpr uint64_t kWidestPaletteBits = 8;
constexpr uint16_t kDibBitCounts[] = {1, 4, 8, 16, 24, 32};
/// Below the colours' rows lie the mask's, of 1 bit a pixel, so that the header's height counts both.
constexpr uint64_t kMaskBits = 1;
constexpr uint64_t kLayersInHeight = 2;
/// The icon decoder holds each image at 32 bits, whatever the picture inside holds.
constexpr uint64_t kIconFrameBits = 32;
/// The inner decoder's rows, and a converter's copy of them on their way to the icon decoder's frame.
constexpr uint64_t kCopiesOfInnerRows = 2;

/// In pixel passes: what loading an icon takes for one entry of its directory, besides the entry's picture, as
/// measured with 65,535 entries.
constexpr uint64_t kEntryWork = 40;

// The decoder of the PNG holds its rows and a converter may hold them once more, which the PNG's own cost bounds; the
// icon decoder adds its frame at 32 bits, and what the PNG's decoder keeps of its other chunks is held once.
std::optional<PictureMeasure> MeasurePngInside(const PictureBytes& inside, PngBudget& budget) {
    const std::optional<PngMeasure> png = MeasurePngParts(inside, budget);
    if (!png)
        return std::nullopt;
    const PictureMeasure& pixels = png->pixels;
    const uint64_t bytes = MultiplySaturated(pixels.decodingBytes, kCopiesOfInnerRows);
    return PictureMeasure{PictureKind::Icon, pixels.size,
                          AddSaturated(AddSaturated(bytes, png->keptBytes), RowsBytes(pixels.size, kIconFrameBits)),
                          pixels.decodingWork};
}

std::optional<uint64_t> ReadDibPaletteBytes(const PictureBytes& inside, uint32_t headerSize, uint16_t bitCount) {
    const std::optional<uint32_t> compression = inside.Read(kDibCompressionAt, kLongBytes, kOrder);
    const std::optional<uint32_t> colorsUsed = inside.Read(kDibColorsUsedAt, kLongBytes, kOrder);
    if (!compression || !colorsUsed || (*compression != kUncompressed && *compression != kBitFields))
        return std::nullopt;
    const uint64_t masks = *compression == kBitFields && headerSize == kDibHeaderSize ? kBitFieldsBytes : 0;
    const uint64_t colors = *colorsUsed != 0 || bitCount > kWidestPaletteBits ? *colorsUsed : uint64_t{1} << bitCount;
    return masks + colors * kPaletteEntryBytes;
}

// A DIB of an icon is bottom-up, and its height is its rows' and its mask's: a negative or odd height cannot be laid
// out so and is refused. The DIB decoder holds the rows as they are, a converter may hold them once more, and the icon
// decoder holds its frame at 32 bits.
std::optional<PictureMeasure> MeasureDibInside(const PictureBytes& inside) {
    const std::optional<uint32_t> headerSize = inside.Read(0, kLongBytes, kOrder);
    const std::optional<uint32_t> width = inside.Read(kDibWidthAt, kLongBytes, kOrder);
    const std::optional<uint32_t> height = inside.Read(kDibHeightAt, kLongBytes, kOrder);
    const std::optional<uint32_t> bitCount = inside.Read(kDibBitCountAt, kShortBytes, kOrder);
    if (!headerSize || *headerSize < kDibHeaderSize || !width || !height || !bitCount ||
        static_cast<int32_t>(*width) <= 0 || static_cast<int32_t>(*height) <= 0 || *height % kLayersInHeight != 0 ||
        std::ranges::find(kDibBitCounts, *bitCount) == std::end(kDibBitCounts))
        return std::nullopt;
    const std::optional<uint64_t> paletteBytes = ReadDibPaletteBytes(inside, *headerSize, *bitCount);
    const ClaimedSize size{*width, *height / kLayersInHeight};
    const uint64_t rowsBytes = RowsBytes(size, *bitCount);
    if (!paletteBytes || !inside.Holds(0, AddSaturated(AddSaturated(*headerSize, *paletteBytes),
                                                       AddSaturated(rowsBytes, RowsBytes(size, kMaskBits)))))
        return std::nullopt;
    return PictureMeasure{
        PictureKind::Icon, size,
        AddSaturated(MultiplySaturated(rowsBytes, kCopiesOfInnerRows), WholeFrameBytes(size, kIconFrameBits)),
        MultiplySaturated(size.width, size.height)};
}

/// Of a size that the entry or its picture says, whichever is larger, since each may differ from the other.
std::optional<PictureMeasure> MeasureEntry(const PictureBytes& picture, uint64_t entryAt, PngBudget& budget) {
    const std::optional<uint8_t> width = picture.ReadByte(entryAt);
    const std::optional<uint8_t> height = picture.ReadByte(entryAt + kEntryHeightAt);
    const std::optional<uint32_t> bytes = picture.Read(entryAt + kIconEntryBytesAt, kLongBytes, kOrder);
    const std::optional<uint32_t> offset = picture.Read(entryAt + kIconEntryOffsetAt, kLongBytes, kOrder);
    const std::optional<PictureBytes> inside =
        width && height && bytes && offset ? picture.Slice(*offset, *bytes) : std::nullopt;
    if (!inside)
        return std::nullopt;
    std::optional<PictureMeasure> image = inside->HasText(0, PictureFormat::kPngSignature)
                                              ? MeasurePngInside(*inside, budget)
                                              : MeasureDibInside(*inside);
    if (image) {
        const auto side = [](uint8_t value) { return value != 0 ? uint64_t{value} : kLargestEntrySide; };
        image->size = {std::max(image->size.width, side(*width)), std::max(image->size.height, side(*height))};
        image->decodingWork = AddSaturated(image->decodingWork, kEntryWork);
    }
    return image;
}

} // namespace

std::optional<PictureMeasure> MeasureIcon(const PictureBytes& picture) {
    const std::optional<uint32_t> type = picture.Read(kTypeAt, kShortBytes, kOrder);
    const std::optional<uint32_t> count = picture.Read(kIconCountAt, kShortBytes, kOrder);
    if (!type || !count || *count == 0 || !picture.Holds(kIconEntriesAt, *count * kIconEntrySize))
        return std::nullopt;
    PictureMeasure measure{*type == kCursorType ? PictureKind::Cursor : PictureKind::Icon, {}, 0};
    PngBudget budget{picture.GetSize()};
    for (uint64_t at = kIconEntriesAt; at < kIconEntriesAt + *count * kIconEntrySize; at += kIconEntrySize) {
        const std::optional<PictureMeasure> image = MeasureEntry(picture, at, budget);
        if (!image)
            return std::nullopt;
        IncludeImage(measure, *image);
    }
    return measure;
}

} // namespace Orn::PictureReading
