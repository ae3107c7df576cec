#include "ornframework/Utilities/Graphics/PictureReaders.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Orn::PictureReading {
namespace {

/// The header: the byte order, 42, and where the first directory lies.
using PictureFormat::kTiffFirstDirectoryAt;
constexpr uint64_t kByteOrderMarkAt = 0;
constexpr uint8_t kLittleEndianMark = 'I';
/// A directory: the count of its entries, the entries, and where the next directory lies (0 at the end).
using PictureFormat::kTiffEntryBytes;
using PictureFormat::kTiffEntryCountAt;
using PictureFormat::kTiffEntryTypeAt;
using PictureFormat::kTiffEntryValueAt;
/// Values that take no more than this lie in the entry itself; longer ones lie where the entry says.
constexpr uint64_t kInlineValueBytes = 4;
/// GDI+ decodes the first image and counts the others. No skin needs a picture of more images than this, and the bound
/// keeps the check that no two directories share bytes small.
constexpr size_t kMostDirectories = PictureFormat::kMostTiffImages;
/// Trusted readers refuse a directory of more entries as no directory at all.
constexpr size_t kMostEntries = PictureFormat::kMostTiffEntries;
/// A tiling of 64 x 64 holds a picture of 4 billion pixels in fewer; the pieces' tables that the decoder keeps stay at
/// a sixteenth of the decoding limit.
constexpr uint64_t kMostPieces = PictureFormat::kMostTiffPieces;

using Tag = PictureFormat::TiffTag;
using Type = PictureFormat::TiffType;
using enum PictureFormat::TiffTag;

/// The tags that measuring needs.
constexpr std::array kMeasuredTags = {ImageWidth,      ImageLength,  BitsPerSample,   Compression,         StripOffsets,
                                      SamplesPerPixel, RowsPerStrip, StripByteCounts, PlanarConfiguration, TileWidth,
                                      TileLength,      TileOffsets,  TileByteCounts};

/// The decoder and GDI+'s reader of metadata read every entry's values, whatever its tag.
constexpr const auto& kValueWidths = PictureFormat::kTiffTypeBytes;

/// The measured tags hold whole numbers of these types.
bool IsMeasuredType(uint32_t type) {
    return type == static_cast<uint32_t>(Type::Byte) || type == static_cast<uint32_t>(Type::Short) ||
           type == static_cast<uint32_t>(Type::Long);
}

/// The directories of an image's metadata, which GDI+ reads when it is asked for the image's metadata: the Exif and GPS
/// ones, and the interoperability one inside Exif. Each is a plain run of entries without a chain.
constexpr std::array kMetadataPointers = {ExifDirectory, GpsDirectory, InteroperabilityDirectory};

/// The decoder keeps an offset and a byte count of 8 bytes each for every piece.
constexpr uint64_t kPieceTableBytes = 16;
/// What the decoder's work on each piece and on the values of entries costs, in pixel passes of the work limit's 50 ns,
/// as measured on TIFFs of a million pieces (95 ns each) and of entries that share 256 MiB of values (3 ns a byte).
constexpr uint64_t kPieceWork = 2;
constexpr uint64_t kValueBytesAPass = 16;
/// The decoder takes time in the square of a directory's entries, 25 ns for each pair: half a pass, so that a
/// directory of the most entries, 0.42 s, costs 8.4 million passes.
constexpr uint64_t kEntryPairsAPass = 2;
/// GDI+'s reader of metadata keeps a copy of every entry's values, and the decoder another.
constexpr uint64_t kHeldValueCopies = 2;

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
    uint32_t type = 0;

    uint64_t GetBytes() const { return uint64_t{count} * width; }
};

/// The bytes that a directory takes.
struct Span {
    uint64_t start = 0;
    uint64_t end = 0;
};

/// Where the tag stands in the list.
template <size_t N> std::optional<size_t> FindTag(const std::array<Tag, N>& tags, uint32_t tag) {
    const auto* found = std::ranges::find_if(tags, [tag](Tag listed) { return static_cast<uint32_t>(listed) == tag; });
    return found != tags.end() ? std::optional<size_t>(found - tags.begin()) : std::nullopt;
}

/// An image's directory is one of a chain; a directory of metadata stands alone, and the tags that an image's
/// directory measures mean something else in it.
enum class DirectoryRole { Image, Metadata };

/// What the decoder and GDI+ spend on directories besides the pixels.
struct DirectoryCost {
    uint64_t entryWork = 0;
    uint64_t valueBytes = 0;

    void Add(const DirectoryCost& other) {
        entryWork += other.entryWork;
        valueBytes += other.valueBytes;
    }
};

struct Directory {
    const std::optional<Entry>& Get(Tag tag) const {
        return entries[*FindTag(kMeasuredTags, static_cast<uint32_t>(tag))];
    }

    std::array<std::optional<Entry>, kMeasuredTags.size()> entries;
    /// Where each directory of metadata lies that this one points at.
    std::array<std::optional<uint32_t>, kMetadataPointers.size()> metadata;
    Span bytes;
    uint32_t next = 0;
    DirectoryCost cost;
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
    std::optional<Directory> ReadDirectory(uint64_t offset, DirectoryRole role) const;
    std::optional<PictureMeasure> MeasureImage(const Directory& directory);

private:
    std::optional<Entry> ReadEntry(uint64_t offset) const;
    bool ReadTaggedEntry(Directory& directory, uint64_t at, DirectoryRole role) const;
    std::optional<uint32_t> ReadValue(const Entry& entry, uint64_t index);
    std::optional<uint32_t> ReadScalar(const Directory& directory, Tag tag, std::optional<uint32_t> fallback);
    std::optional<uint64_t> ReadBitsPerPixel(const Directory& directory, uint32_t samples);
    std::optional<Pieces> FindPieces(const Directory& directory, const ClaimedSize& size, uint32_t samples,
                                     uint64_t bitsPerPixel);
    std::optional<uint64_t> CheckPieces(const Directory& directory, const Pieces& pieces);

    PictureBytes mBytes;
    std::endian mOrder;
    /// Values that repeat for each strip or sample are read from arrays that directories may share; all of them
    /// together are bound by the file's size, so that the work stays in proportion to it.
    uint64_t mReadsLeft;
};

// The count of values times their width cannot overflow 64 bits, so a count whose bytes would wrap 32 bits lies
// outside the file.
std::optional<Entry> TiffFile::ReadEntry(uint64_t offset) const {
    const std::optional<uint32_t> type = Read(offset + kTiffEntryTypeAt, kShortBytes);
    const std::optional<uint32_t> count = Read(offset + kTiffEntryCountAt, kLongBytes);
    if (!type || !count || *type >= std::size(kValueWidths) || kValueWidths[*type] == 0)
        return std::nullopt;
    const Entry entry{0, *count, kValueWidths[*type], *type};
    const uint64_t bytes = entry.GetBytes();
    const std::optional<uint32_t> elsewhere =
        bytes > kInlineValueBytes ? Read(offset + kTiffEntryValueAt, kLongBytes) : 0;
    if (!elsewhere)
        return std::nullopt;
    const uint64_t valuesAt = bytes > kInlineValueBytes ? *elsewhere : offset + kTiffEntryValueAt;
    if (!mBytes.Holds(valuesAt, bytes))
        return std::nullopt;
    return Entry{valuesAt, entry.count, entry.width, entry.type};
}

// A measured tag must hold numbers, once; a directory of metadata is named once, by a single offset.
bool TiffFile::ReadTaggedEntry(Directory& directory, uint64_t at, DirectoryRole role) const {
    const uint32_t tag = *Read(at, kShortBytes);
    const std::optional<Entry> entry = ReadEntry(at);
    if (!entry)
        return false;
    directory.cost.valueBytes += entry->GetBytes();
    if (const std::optional<size_t> pointer = FindTag(kMetadataPointers, tag)) {
        std::optional<uint32_t>& metadata = directory.metadata[*pointer];
        const bool isOffset =
            entry->type == static_cast<uint32_t>(Type::Long) || entry->type == static_cast<uint32_t>(Type::Directory);
        if (metadata || !isOffset || entry->count != 1)
            return false;
        metadata = Read(entry->valuesAt, kLongBytes);
        return *metadata != 0;
    }
    const std::optional<size_t> index = role == DirectoryRole::Image ? FindTag(kMeasuredTags, tag) : std::nullopt;
    if (!index)
        return true;
    std::optional<Entry>& measured = directory.entries[*index];
    if (measured || !IsMeasuredType(entry->type) || entry->count == 0)
        return false;
    measured = entry;
    return true;
}

// Every entry is read, whether measured or not, since the decoder and GDI+'s reader of metadata read them all.
std::optional<Directory> TiffFile::ReadDirectory(uint64_t offset, DirectoryRole role) const {
    const std::optional<uint32_t> count = Read(offset, kShortBytes);
    const uint64_t chainBytes = role == DirectoryRole::Image ? kLongBytes : 0;
    if (!count || *count > kMostEntries || !mBytes.Holds(offset + kShortBytes, *count * kTiffEntryBytes + chainBytes))
        return std::nullopt;
    Directory directory;
    directory.bytes = {offset, offset + kShortBytes + *count * kTiffEntryBytes + chainBytes};
    directory.cost.entryWork = uint64_t{*count} * *count / kEntryPairsAPass;
    for (uint64_t at = offset + kShortBytes; at < offset + kShortBytes + *count * kTiffEntryBytes;
         at += kTiffEntryBytes) {
        if (!ReadTaggedEntry(directory, at, role))
            return std::nullopt;
    }
    if (role == DirectoryRole::Image)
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

// The decoder writes beyond the image that it decodes into wherever a tile's row ends inside a byte (tiles 1 pixel wide
// of 1 bit overrun it by about a byte a tile), so such a picture is refused. The format asks for tiles a multiple of 16
// pixels wide, whose rows are always whole bytes.
std::optional<Pieces> TiffFile::FindPieces(const Directory& directory, const ClaimedSize& size, uint32_t samples,
                                           uint64_t bitsPerPixel) {
    const std::optional<uint32_t> planar = ReadScalar(directory, PlanarConfiguration, 1);
    if (!planar)
        return std::nullopt;
    const uint64_t planes = *planar == kSeparatePlanes ? samples : 1;
    const bool tiled = directory.Get(TileWidth) || directory.Get(TileLength);
    if (tiled) {
        const std::optional<uint32_t> width = ReadScalar(directory, TileWidth, std::nullopt);
        const std::optional<uint32_t> length = ReadScalar(directory, TileLength, std::nullopt);
        if (!width || !length || *width * (bitsPerPixel / planes) % PictureFormat::kBitsPerByte != 0)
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
    if (!offsets || !byteCounts || offsets->count < pieces.count || byteCounts->count < pieces.count ||
        pieces.count > kMostPieces)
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

// While a piece is decoded, the decoder holds its bytes as read and the piece decoded, and the tables of every piece;
// GDI+ takes the decoded frame through a converter, which holds the whole frame in the decoder's format where GDI+ has
// no format like it, and makes its own image. The entries of the image's directories are counted by the caller.
std::optional<PictureMeasure> TiffFile::MeasureImage(const Directory& directory) {
    const std::optional<uint32_t> width = ReadScalar(directory, ImageWidth, std::nullopt);
    const std::optional<uint32_t> length = ReadScalar(directory, ImageLength, std::nullopt);
    const std::optional<uint32_t> samples = ReadScalar(directory, SamplesPerPixel, 1);
    const std::optional<uint32_t> compression = ReadScalar(directory, Compression, 1);
    if (!width || !length || !samples || !compression)
        return std::nullopt;
    const ClaimedSize size{*width, *length};
    const std::optional<uint64_t> bits = ReadBitsPerPixel(directory, *samples);
    const std::optional<Pieces> pieces = bits ? FindPieces(directory, size, *samples, *bits) : std::nullopt;
    const std::optional<uint64_t> largestRead = pieces ? CheckPieces(directory, *pieces) : std::nullopt;
    if (!largestRead)
        return std::nullopt;
    uint64_t bytes = AddSaturated(*largestRead, RowsBytes(pieces->piece, *bits));
    if (*compression == kOldJpegCompression || *compression == kJpegCompression) {
        const uint64_t piecePixels = MultiplySaturated(pieces->piece.width, pieces->piece.height);
        bytes = AddSaturated(bytes, MultiplySaturated(piecePixels, uint64_t{*samples} * kCoefficientBytes));
    }
    bytes = AddSaturated(bytes, pieces->count * kPieceTableBytes);
    const uint64_t work = AddSaturated(MultiplySaturated(size.width, size.height), pieces->count * kPieceWork);
    return PictureMeasure{PictureKind::Tiff, size, AddSaturated(bytes, WholeFrameBytes(size, *bits)), work};
}

bool Overlaps(const Span& a, const Span& b) {
    return a.start < b.end && b.start < a.end;
}

/// The bytes of every directory read so far, none of which may share bytes with another: so no chain or pointer loops.
class DirectorySpans {
public:
    bool Claim(const Span& bytes) {
        if (std::ranges::any_of(mSpans, [&](const Span& seen) { return Overlaps(seen, bytes); }))
            return false;
        mSpans.push_back(bytes);
        return true;
    }

private:
    std::vector<Span> mSpans;
};

// Each kind of metadata directory is read at most once for an image, wherever a directory of the image points at it,
// so that the walk ends after a few directories however they point at each other.
std::optional<DirectoryCost> ReadMetadata(const TiffFile& file, const Directory& image, DirectorySpans& spans) {
    DirectoryCost cost = image.cost;
    std::array<bool, kMetadataPointers.size()> read{};
    std::vector<std::pair<size_t, uint32_t>> pending;
    const auto follow = [&](const Directory& directory) {
        for (size_t kind = 0; kind < kMetadataPointers.size(); ++kind)
            if (directory.metadata[kind])
                pending.emplace_back(kind, *directory.metadata[kind]);
    };
    follow(image);
    while (!pending.empty()) {
        const auto [kind, offset] = pending.back();
        pending.pop_back();
        const std::optional<Directory> metadata =
            read[kind] ? std::nullopt : file.ReadDirectory(offset, DirectoryRole::Metadata);
        if (!metadata || !spans.Claim(metadata->bytes))
            return std::nullopt;
        read[kind] = true;
        cost.Add(metadata->cost);
        follow(*metadata);
    }
    return cost;
}

void AddDirectories(PictureMeasure& image, const DirectoryCost& cost) {
    image.decodingBytes = AddSaturated(image.decodingBytes, MultiplySaturated(cost.valueBytes, kHeldValueCopies));
    image.decodingWork = AddSaturated(image.decodingWork, cost.entryWork + cost.valueBytes / kValueBytesAPass);
}

} // namespace

// Every directory of the chain is measured, since GDI+ may be asked for any of them; the chain is refused where it
// loops or where two directories share bytes, which no writer makes.
std::optional<PictureMeasure> MeasureTiff(const PictureBytes& picture) {
    const std::optional<uint8_t> mark = picture.ReadByte(kByteOrderMarkAt);
    TiffFile file(picture, mark == kLittleEndianMark ? std::endian::little : std::endian::big);
    std::optional<uint32_t> next = file.Read(kTiffFirstDirectoryAt, kLongBytes);
    DirectorySpans spans;
    size_t images = 0;
    PictureMeasure measure{PictureKind::Tiff, {}, 0};
    while (next && *next != 0) {
        const std::optional<Directory> directory = file.ReadDirectory(*next, DirectoryRole::Image);
        if (!directory || images == kMostDirectories || !spans.Claim(directory->bytes))
            return std::nullopt;
        std::optional<PictureMeasure> image = file.MeasureImage(*directory);
        const std::optional<DirectoryCost> metadata = image ? ReadMetadata(file, *directory, spans) : std::nullopt;
        if (!metadata)
            return std::nullopt;
        AddDirectories(*image, *metadata);
        IncludeImage(measure, *image);
        ++images;
        next = directory->next;
    }
    if (!next || images == 0)
        return std::nullopt;
    return measure;
}

} // namespace Orn::PictureReading
