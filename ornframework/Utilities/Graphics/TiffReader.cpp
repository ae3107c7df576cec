#include "ornframework/Utilities/Graphics/PictureReaders.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Orn::PictureReading {
namespace {

/// The header: the byte order, 42, and where the first directory lies.
constexpr uint64_t kFirstDirectoryOffsetAt = 4;
constexpr uint64_t kByteOrderMarkAt = 0;
constexpr uint8_t kLittleEndianMark = 'I';
/// A directory: the count of its entries, the entries, and where the next directory lies (0 at the end).
constexpr uint64_t kEntrySize = 12;
constexpr uint64_t kEntryTypeAt = 2;
constexpr uint64_t kEntryCountAt = 4;
constexpr uint64_t kEntryValueAt = 8;
/// Values that take no more than this lie in the entry itself; longer ones lie where the entry says.
constexpr uint64_t kInlineValueBytes = 4;
/// GDI+ decodes the first image and counts the others. No skin needs a picture of more images than this, and the bound
/// keeps the check that no two directories share bytes small.
constexpr size_t kMostDirectories = PictureFormat::kMostTiffImages;

using Tag = PictureFormat::TiffTag;
using enum PictureFormat::TiffTag;

/// The tags that measuring needs.
constexpr std::array kMeasuredTags = {ImageWidth,      ImageLength,  BitsPerSample,   Compression,         StripOffsets,
                                      SamplesPerPixel, RowsPerStrip, StripByteCounts, PlanarConfiguration, TileWidth,
                                      TileLength,      TileOffsets,  TileByteCounts};

/// What each entry's type takes a value; 0 for the types that these tags may not have.
constexpr uint8_t kValueWidths[] = {0, 1, 0, kShortBytes, kLongBytes};

/// Samples lie one plane after the other, each plane in strips or tiles of its own.
constexpr uint32_t kSeparatePlanes = 2;
/// Old-style and current JPEG inside TIFF, whose decoder may hold a strip's coefficients of 2 bytes each sample.
constexpr uint32_t kOldJpegCompression = 6;
constexpr uint32_t kJpegCompression = 7;
constexpr uint64_t kCoefficientBytes = 2;

/// Where an entry's values lie, each `width` bytes.
struct Entry {
    uint64_t valuesAt = 0;
    uint32_t count = 0;
    uint8_t width = 0;
};

/// The bytes that a directory takes.
struct Span {
    uint64_t start = 0;
    uint64_t end = 0;
};

std::optional<size_t> FindTag(uint32_t tag) {
    const auto* found =
        std::ranges::find_if(kMeasuredTags, [tag](Tag measured) { return static_cast<uint32_t>(measured) == tag; });
    return found != kMeasuredTags.end() ? std::optional<size_t>(found - kMeasuredTags.begin()) : std::nullopt;
}

struct Directory {
    const std::optional<Entry>& Get(Tag tag) const { return entries[*FindTag(static_cast<uint32_t>(tag))]; }

    std::array<std::optional<Entry>, kMeasuredTags.size()> entries;
    Span bytes;
    uint32_t next = 0;
};

/// The image's pieces: strips, which are as wide as the image, or tiles.
struct Pieces {
    ClaimedSize piece;
    uint64_t count = 0;
    Tag offsets = StripOffsets;
    Tag byteCounts = StripByteCounts;
};

uint64_t CeilDivide(uint64_t value, uint64_t divisor) {
    return value / divisor + (value % divisor != 0 ? 1 : 0);
}

class TiffFile {
public:
    TiffFile(const PictureBytes& bytes, std::endian order)
        : mBytes(bytes), mOrder(order), mReadsLeft(bytes.GetSize()) {}

    std::optional<uint32_t> Read(uint64_t offset, size_t width) const { return mBytes.Read(offset, width, mOrder); }
    std::optional<Directory> ReadDirectory(uint64_t offset) const;
    std::optional<PictureMeasure> MeasureImage(const Directory& directory);

private:
    std::optional<Entry> ReadEntry(uint64_t offset) const;
    std::optional<uint32_t> ReadValue(const Entry& entry, uint64_t index);
    std::optional<uint32_t> ReadScalar(const Directory& directory, Tag tag, std::optional<uint32_t> fallback);
    std::optional<uint64_t> ReadBitsPerPixel(const Directory& directory, uint32_t samples);
    std::optional<Pieces> FindPieces(const Directory& directory, const ClaimedSize& size, uint32_t samples);
    std::optional<uint64_t> CheckPieces(const Directory& directory, const Pieces& pieces);

    PictureBytes mBytes;
    std::endian mOrder;
    /// Values that repeat for each strip or sample are read from arrays that directories may share; all of them
    /// together are bound by the file's size, so that the work stays in proportion to it.
    uint64_t mReadsLeft;
};

std::optional<Entry> TiffFile::ReadEntry(uint64_t offset) const {
    const std::optional<uint32_t> type = Read(offset + kEntryTypeAt, kShortBytes);
    const std::optional<uint32_t> count = Read(offset + kEntryCountAt, kLongBytes);
    if (!type || !count || *type >= std::size(kValueWidths) || kValueWidths[*type] == 0 || *count == 0)
        return std::nullopt;
    const uint8_t width = kValueWidths[*type];
    const uint64_t bytes = uint64_t{*count} * width;
    const std::optional<uint32_t> elsewhere = bytes > kInlineValueBytes ? Read(offset + kEntryValueAt, kLongBytes) : 0;
    if (!elsewhere)
        return std::nullopt;
    const uint64_t valuesAt = bytes > kInlineValueBytes ? *elsewhere : offset + kEntryValueAt;
    if (!mBytes.Holds(valuesAt, bytes))
        return std::nullopt;
    return Entry{valuesAt, *count, width};
}

// Only the entries of the measured tags are read; a measured tag twice over cannot be measured.
std::optional<Directory> TiffFile::ReadDirectory(uint64_t offset) const {
    const std::optional<uint32_t> count = Read(offset, kShortBytes);
    if (!count || !mBytes.Holds(offset + kShortBytes, *count * kEntrySize + kLongBytes))
        return std::nullopt;
    Directory directory{{}, {offset, offset + kShortBytes + *count * kEntrySize + kLongBytes}, 0};
    for (uint64_t at = offset + kShortBytes; at < offset + kShortBytes + *count * kEntrySize; at += kEntrySize) {
        const std::optional<size_t> index = FindTag(*Read(at, kShortBytes));
        if (!index)
            continue;
        std::optional<Entry>& entry = directory.entries[*index];
        if (entry || !(entry = ReadEntry(at)))
            return std::nullopt;
    }
    directory.next = *Read(directory.bytes.end - kLongBytes, kLongBytes);
    return directory;
}

std::optional<uint32_t> TiffFile::ReadValue(const Entry& entry, uint64_t index) {
    if (index >= entry.count || mReadsLeft == 0)
        return std::nullopt;
    --mReadsLeft;
    return Read(entry.valuesAt + index * entry.width, entry.width);
}

/// The tag's first value, or `fallback` where the tag is missing; 0 cannot be measured.
std::optional<uint32_t> TiffFile::ReadScalar(const Directory& directory, Tag tag, std::optional<uint32_t> fallback) {
    const std::optional<Entry>& entry = directory.Get(tag);
    const std::optional<uint32_t> value = entry ? ReadValue(*entry, 0) : fallback;
    return value && *value != 0 ? value : std::nullopt;
}

// Counted as the widest sample times the samples, which is their sum where every sample has as many bits, and more
// where the count of values differs from the samples.
std::optional<uint64_t> TiffFile::ReadBitsPerPixel(const Directory& directory, uint32_t samples) {
    constexpr uint32_t kDefaultBits = 1;
    const std::optional<Entry>& entry = directory.Get(BitsPerSample);
    if (!entry)
        return uint64_t{kDefaultBits} * samples;
    uint32_t widest = 0;
    for (uint64_t i = 0; i < std::min<uint64_t>(entry->count, samples); ++i) {
        const std::optional<uint32_t> bits = ReadValue(*entry, i);
        if (!bits || *bits == 0)
            return std::nullopt;
        widest = std::max(widest, *bits);
    }
    return uint64_t{widest} * samples;
}

std::optional<Pieces> TiffFile::FindPieces(const Directory& directory, const ClaimedSize& size, uint32_t samples) {
    const std::optional<uint32_t> planar = ReadScalar(directory, PlanarConfiguration, 1);
    if (!planar)
        return std::nullopt;
    const uint64_t planes = *planar == kSeparatePlanes ? samples : 1;
    const bool tiled = directory.Get(TileWidth) || directory.Get(TileLength);
    if (tiled) {
        const std::optional<uint32_t> width = ReadScalar(directory, TileWidth, std::nullopt);
        const std::optional<uint32_t> length = ReadScalar(directory, TileLength, std::nullopt);
        if (!width || !length)
            return std::nullopt;
        const uint64_t tiles = MultiplySaturated(CeilDivide(size.width, *width), CeilDivide(size.height, *length));
        return Pieces{{*width, *length}, MultiplySaturated(tiles, planes), TileOffsets, TileByteCounts};
    }
    const std::optional<uint32_t> rows = ReadScalar(directory, RowsPerStrip, static_cast<uint32_t>(size.height));
    if (!rows)
        return std::nullopt;
    const ClaimedSize strip{size.width, std::min<uint64_t>(*rows, size.height)};
    return Pieces{strip, MultiplySaturated(CeilDivide(size.height, strip.height), planes)};
}

/// The largest piece's bytes in the file, where every piece lies inside it.
std::optional<uint64_t> TiffFile::CheckPieces(const Directory& directory, const Pieces& pieces) {
    const std::optional<Entry>& offsets = directory.Get(pieces.offsets);
    const std::optional<Entry>& byteCounts = directory.Get(pieces.byteCounts);
    if (!offsets || !byteCounts || offsets->count < pieces.count || byteCounts->count < pieces.count)
        return std::nullopt;
    uint64_t largest = 0;
    for (uint64_t i = 0; i < pieces.count; ++i) {
        const std::optional<uint32_t> offset = ReadValue(*offsets, i);
        const std::optional<uint32_t> bytes = ReadValue(*byteCounts, i);
        if (!offset || !bytes || !mBytes.Holds(*offset, *bytes))
            return std::nullopt;
        largest = std::max<uint64_t>(largest, *bytes);
    }
    return largest;
}

// While a piece is decoded, the decoder holds its bytes as read and the piece decoded; GDI+ takes the decoded frame
// through a converter, which holds the whole frame in the decoder's format where GDI+ has no format like it, and makes
// its own image.
std::optional<PictureMeasure> TiffFile::MeasureImage(const Directory& directory) {
    const std::optional<uint32_t> width = ReadScalar(directory, ImageWidth, std::nullopt);
    const std::optional<uint32_t> length = ReadScalar(directory, ImageLength, std::nullopt);
    const std::optional<uint32_t> samples = ReadScalar(directory, SamplesPerPixel, 1);
    const std::optional<uint32_t> compression = ReadScalar(directory, Compression, 1);
    if (!width || !length || !samples || !compression)
        return std::nullopt;
    const ClaimedSize size{*width, *length};
    const std::optional<uint64_t> bits = ReadBitsPerPixel(directory, *samples);
    const std::optional<Pieces> pieces = bits ? FindPieces(directory, size, *samples) : std::nullopt;
    const std::optional<uint64_t> largestRead = pieces ? CheckPieces(directory, *pieces) : std::nullopt;
    if (!largestRead)
        return std::nullopt;
    uint64_t bytes = AddSaturated(*largestRead, RowsBytes(pieces->piece, *bits));
    if (*compression == kOldJpegCompression || *compression == kJpegCompression) {
        const uint64_t piecePixels = MultiplySaturated(pieces->piece.width, pieces->piece.height);
        bytes = AddSaturated(bytes, MultiplySaturated(piecePixels, uint64_t{*samples} * kCoefficientBytes));
    }
    return PictureMeasure{PictureKind::Tiff, size, AddSaturated(bytes, WholeFrameBytes(size, *bits))};
}

bool Overlaps(const Span& a, const Span& b) {
    return a.start < b.end && b.start < a.end;
}

} // namespace

// Every directory of the chain is measured, since GDI+ may be asked for any of them; the chain is refused where it
// loops or where two directories share bytes, which no writer makes.
std::optional<PictureMeasure> MeasureTiff(const PictureBytes& picture) {
    const std::optional<uint8_t> mark = picture.ReadByte(kByteOrderMarkAt);
    TiffFile file(picture, mark == kLittleEndianMark ? std::endian::little : std::endian::big);
    std::optional<uint32_t> next = file.Read(kFirstDirectoryOffsetAt, kLongBytes);
    std::vector<Span> directories;
    PictureMeasure measure{PictureKind::Tiff, {}, 0};
    while (next && *next != 0) {
        const std::optional<Directory> directory = file.ReadDirectory(*next);
        if (!directory || directories.size() == kMostDirectories ||
            std::ranges::any_of(directories, [&](const Span& seen) { return Overlaps(seen, directory->bytes); }))
            return std::nullopt;
        const std::optional<PictureMeasure> image = file.MeasureImage(*directory);
        if (!image)
            return std::nullopt;
        IncludeImage(measure, *image);
        directories.push_back(directory->bytes);
        next = directory->next;
    }
    if (!next || directories.empty())
        return std::nullopt;
    return measure;
}

} // namespace Orn::PictureReading
