#include "ornframework/Utilities/Graphics/PictureHeader.h"

#include "ornframework/Utilities/Graphics/PictureReaders.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace Orn {
namespace PictureReading {
namespace {

using namespace PictureFormat;

constexpr uint64_t kRowAlignmentBits = 32;
/// GDI+ holds a picture of more than 32 bits a pixel at 64, and any other at 32.
constexpr uint64_t kGdiPlusNarrowBits = 32;
constexpr uint64_t kGdiPlusWideBits = 64;
/// A decoder that holds the whole frame may hold it twice: the system's decoders decode in one part of the process
/// and hand the frame to another, as the peak memory of loading a large JPEG or BMP shows.
constexpr uint64_t kDecodedFrameCopies = 2;

constexpr size_t kBmpHeaderSizeOffset = kBmpFileHeaderSize;
/// The oldest header holds its sizes in 16 bits, one after the other, and then the planes and the bits of a pixel.
constexpr size_t kBmpCoreHeightOffset = 20;
constexpr size_t kBmpCoreBitCountOffset = 24;
constexpr size_t kBmpBitCountOffset = 28;
/// A BMP of another bit count (0, for a JPEG or PNG inside) is measured as GDI+ holds it.
constexpr uint64_t kBmpWidestBits = 32;
/// Where the file's header says that the pixels start, and where a later header says how its rows are compressed.
constexpr size_t kBmpPixelsOffset = 10;
constexpr size_t kBmpCompressionOffset = 30;
constexpr uint32_t kBmpRunLength8 = 1;
constexpr uint32_t kBmpRunLength4 = 2;
constexpr uint64_t kBmpPaletteEntryBytes = 4;
/// The decoder reads no more colours than this, whatever the header states.
constexpr uint64_t kBmpMostColors = 256;

uint64_t Magnitude(uint32_t signedValue) {
    return static_cast<uint64_t>(std::llabs(static_cast<int32_t>(signedValue)));
}

} // namespace

bool PictureBytes::HasText(uint64_t offset, std::string_view text) const {
    return Holds(offset, text.size()) &&
           std::equal(text.begin(), text.end(), mBytes.begin() + static_cast<ptrdiff_t>(offset),
                      [](char expected, std::byte actual) { return static_cast<std::byte>(expected) == actual; });
}

std::optional<uint32_t> PictureBytes::Read(uint64_t offset, size_t width, std::endian order) const {
    if (!Holds(offset, width))
        return std::nullopt;
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i) {
        const uint64_t at = order == std::endian::big ? offset + i : offset + width - 1 - i;
        value = value << kBitsPerByte | std::to_integer<uint32_t>(mBytes[static_cast<size_t>(at)]);
    }
    return value;
}

std::optional<uint8_t> PictureBytes::ReadByte(uint64_t offset) const {
    const std::optional<uint32_t> value = Read(offset, 1, std::endian::little);
    return value ? std::optional<uint8_t>(static_cast<uint8_t>(*value)) : std::nullopt;
}

std::optional<PictureBytes> PictureBytes::Slice(uint64_t offset, uint64_t count) const {
    if (!Holds(offset, count))
        return std::nullopt;
    return PictureBytes(mBytes.subspan(static_cast<size_t>(offset), static_cast<size_t>(count)));
}

uint64_t MultiplySaturated(uint64_t a, uint64_t b) {
    constexpr uint64_t kMost = std::numeric_limits<uint64_t>::max();
    return a != 0 && b > kMost / a ? kMost : a * b;
}

uint64_t AddSaturated(uint64_t a, uint64_t b) {
    constexpr uint64_t kMost = std::numeric_limits<uint64_t>::max();
    return b > kMost - a ? kMost : a + b;
}

uint64_t RowsBytes(const ClaimedSize& size, uint64_t bitsPerPixel) {
    const uint64_t rowBits = MultiplySaturated(size.width, bitsPerPixel);
    const uint64_t rowWords = rowBits / kRowAlignmentBits + (rowBits % kRowAlignmentBits != 0 ? 1 : 0);
    return MultiplySaturated(MultiplySaturated(rowWords, kRowAlignmentBits / kBitsPerByte), size.height);
}

uint64_t GdiPlusImageBytes(const ClaimedSize& size, uint64_t bitsPerPixel) {
    return RowsBytes(size, bitsPerPixel > kGdiPlusNarrowBits ? kGdiPlusWideBits : kGdiPlusNarrowBits);
}

uint64_t WholeFrameBytes(const ClaimedSize& size, uint64_t bitsPerPixel) {
    const uint64_t decoded = MultiplySaturated(RowsBytes(size, bitsPerPixel), kDecodedFrameCopies);
    return AddSaturated(decoded, GdiPlusImageBytes(size, bitsPerPixel));
}

void IncludeImage(PictureMeasure& picture, const PictureMeasure& image) {
    picture.size = {std::max(picture.size.width, image.size.width), std::max(picture.size.height, image.size.height)};
    picture.decodingBytes = std::max(picture.decodingBytes, image.decodingBytes);
    picture.decodingWork = AddSaturated(picture.decodingWork, image.decodingWork);
}

// A header later than the oldest states the colours of its palette and the bytes of its run-length rows, which the
// decoder reads and keeps: each must lie inside the file. Nothing where one does not, else the bytes of run-length
// rows, 0 for rows of another kind. Smaller headers state neither: the oldest one's palette is as large as its bit
// count says.
std::optional<uint64_t> ReadBmpCounts(const PictureBytes& picture) {
    const std::optional<uint32_t> headerSize = picture.Read(kBmpHeaderSizeOffset, kLongBytes, std::endian::little);
    const std::optional<uint32_t> pixelsAt = picture.Read(kBmpPixelsOffset, kLongBytes, std::endian::little);
    const std::optional<uint32_t> compression = picture.Read(kBmpCompressionOffset, kLongBytes, std::endian::little);
    const std::optional<uint32_t> imageBytes = picture.Read(kBmpImageBytesOffset, kLongBytes, std::endian::little);
    const std::optional<uint32_t> colors = picture.Read(kBmpColorsUsedOffset, kLongBytes, std::endian::little);
    if (!headerSize || !pixelsAt || !compression || !imageBytes || !colors ||
        !picture.Holds(AddSaturated(kBmpFileHeaderSize, *headerSize),
                       std::min<uint64_t>(*colors, kBmpMostColors) * kBmpPaletteEntryBytes))
        return std::nullopt;
    if (*compression != kBmpRunLength8 && *compression != kBmpRunLength4)
        return 0;
    return picture.Holds(*pixelsAt, *imageBytes) ? std::optional<uint64_t>(*imageBytes) : std::nullopt;
}

std::optional<PictureMeasure> MeasureBmp(const PictureBytes& picture) {
    const std::optional<uint32_t> headerSize = picture.Read(kBmpHeaderSizeOffset, kLongBytes, std::endian::little);
    if (!headerSize)
        return std::nullopt;
    std::optional<ClaimedSize> size;
    std::optional<uint32_t> bitCount;
    if (*headerSize == kBmpCoreHeaderSize) {
        const std::optional<uint32_t> width = picture.Read(kBmpWidthOffset, kShortBytes, std::endian::little);
        const std::optional<uint32_t> height = picture.Read(kBmpCoreHeightOffset, kShortBytes, std::endian::little);
        bitCount = picture.Read(kBmpCoreBitCountOffset, kShortBytes, std::endian::little);
        if (width && height)
            size = ClaimedSize{*width, *height};
    } else {
        const std::optional<uint32_t> width = picture.Read(kBmpWidthOffset, kLongBytes, std::endian::little);
        const std::optional<uint32_t> height = picture.Read(kBmpHeightOffset, kLongBytes, std::endian::little);
        bitCount = picture.Read(kBmpBitCountOffset, kShortBytes, std::endian::little);
        if (width && height)
            size = ClaimedSize{Magnitude(*width), Magnitude(*height)};
    }
    if (!size || !bitCount)
        return std::nullopt;
    const std::optional<uint64_t> runLengthBytes = *headerSize < kBmpInfoHeaderSize ? 0 : ReadBmpCounts(picture);
    if (!runLengthBytes)
        return std::nullopt;
    const uint64_t bits = *bitCount == 0 || *bitCount > kBmpWidestBits ? kBmpWidestBits : *bitCount;
    // The decoder goes over each pixel once, and over each byte of run-length data, which makes at most the pixels
    // of a row, and no more rows than the picture has.
    const uint64_t work = AddSaturated(MultiplySaturated(size->width, size->height), *runLengthBytes);
    return PictureMeasure{PictureKind::Bmp, *size, AddSaturated(WholeFrameBytes(*size, bits), *runLengthBytes), work};
}

} // namespace PictureReading

namespace {

using namespace PictureReading;

using Reader = std::optional<PictureMeasure> (*)(const PictureBytes&);

/// The bytes by which GDI+ tells each kind: at the start, and for one kind more of them further on.
struct Signature {
    std::string_view start;
    Reader reader;
    size_t laterOffset = 0;
    std::string_view later;
};

constexpr std::string_view kJpegSignature("\xFF\xD8", 2);
constexpr std::string_view kGifSignature = "GIF8";
constexpr std::string_view kTiffLittleSignature("II\x2A\x00", 4);
constexpr std::string_view kTiffBigSignature("MM\x00\x2A", 4);
constexpr std::string_view kIconSignature("\x00\x00\x01\x00", 4);
constexpr std::string_view kCursorSignature("\x00\x00\x02\x00", 4);
constexpr std::string_view kPlaceableWmfSignature("\xD7\xCD\xC6\x9A", 4);
/// A WMF without the placeable header starts with its own: the kind (in memory or on disk) and 9, its size in words.
constexpr std::string_view kMemoryWmfSignature("\x01\x00\x09\x00", 4);
constexpr std::string_view kDiskWmfSignature("\x02\x00\x09\x00", 4);
/// An EMF starts with its header record, whose type is 1, and which holds " EMF" at 40.
constexpr std::string_view kEmfRecordType("\x01\x00\x00\x00", 4);
constexpr size_t kEmfSignatureOffset = 40;
constexpr std::string_view kEmfSignature = " EMF";

const Signature kSignatures[] = {
    {PictureFormat::kPngSignature, &MeasurePng, 0, {}},
    {PictureFormat::kBmpSignature, &MeasureBmp, 0, {}},
    {kJpegSignature, &MeasureJpeg, 0, {}},
    {kGifSignature, &MeasureGif, 0, {}},
    {kTiffLittleSignature, &MeasureTiff, 0, {}},
    {kTiffBigSignature, &MeasureTiff, 0, {}},
    {kIconSignature, &MeasureIcon, 0, {}},
    {kCursorSignature, &MeasureIcon, 0, {}},
    {kPlaceableWmfSignature, &MeasureMetafile, 0, {}},
    {kMemoryWmfSignature, &MeasureMetafile, 0, {}},
    {kDiskWmfSignature, &MeasureMetafile, 0, {}},
    {kEmfRecordType, &MeasureMetafile, kEmfSignatureOffset, kEmfSignature},
};

} // namespace

bool FitsTheDecodingLimits(const PictureMeasure& measure) {
    const uint64_t copyPixels = MultiplySaturated(measure.size.width, measure.size.height);
    const uint64_t copyBytes = MultiplySaturated(copyPixels, PictureFormat::kCopyBytesPerPixel);
    return AddSaturated(measure.decodingBytes, copyBytes) <= PictureFormat::kLargestPictureBytes &&
           measure.decodingWork <= PictureFormat::kMostDecodingWork;
}

std::optional<PictureMeasure> MeasurePicture(std::span<const std::byte> bytes) {
    const PictureBytes picture(bytes);
    for (const Signature& signature : kSignatures) {
        if (picture.HasText(0, signature.start) && picture.HasText(signature.laterOffset, signature.later))
            return signature.reader(picture);
    }
    return std::nullopt;
}

} // namespace Orn
