#include "ornframework/Utilities/Graphics/PictureReaders.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace Orn::PictureReading {
namespace {

constexpr std::endian kOrder = std::endian::big;

/// A chunk is its length, its type, its data and the checksum of its type and data.
using PictureFormat::kPngChunkFrameBytes;
using PictureFormat::kPngChunkHeaderBytes;
constexpr uint64_t kTypeBytes = 4;
constexpr uint32_t kLongestChunk = 0x7FFF'FFFF;
/// The fifth bit of a type's first letter marks a chunk that a decoder may skip.
constexpr uint8_t kAncillaryBit = 0x20;

constexpr std::string_view kHeaderType = "IHDR";
constexpr std::string_view kPaletteType = "PLTE";
constexpr std::string_view kDataType = "IDAT";
constexpr std::string_view kEndType = "IEND";

/// The header: width, height, bit depth, colour type, compression, filtering and interlacing.
constexpr uint32_t kHeaderBytes = 13;
constexpr uint64_t kWidthAt = 0;
constexpr uint64_t kHeightAt = 4;
constexpr uint64_t kBitDepthAt = 8;
constexpr uint64_t kColorTypeAt = 9;
constexpr uint64_t kCompressionAt = 10;
constexpr uint64_t kFilteringAt = 11;
constexpr uint64_t kInterlacingAt = 12;
constexpr uint32_t kLargestSide = 0x7FFF'FFFF;
constexpr uint8_t kInterlaced = 1;
/// Interlaced rows come in seven passes, each of a part of the pixels; putting them in place takes the decoder about
/// half as long again as plain rows (measured: 1.6 times for 16 million pixels), counted as two passes.
constexpr uint64_t kInterlacedPasses = 2;

/// Each colour type by its number: its samples and the bit depths that it allows, as a mask of depths 1 to 16.
struct ColorType {
    uint8_t samples;
    uint32_t depths;
};
constexpr uint32_t Depths(std::initializer_list<uint32_t> depths) {
    uint32_t mask = 0;
    for (const uint32_t depth : depths)
        mask |= 1u << depth;
    return mask;
}
constexpr ColorType kColorTypes[] = {
    {1, Depths({1, 2, 4, 8, 16})}, {0, 0}, {3, Depths({8, 16})}, {1, Depths({1, 2, 4, 8})},
    {2, Depths({8, 16})},          {0, 0}, {4, Depths({8, 16})}};
constexpr uint8_t kPaletteColorType = 3;
/// Grey pictures, with or without alpha, have no palette; colour ones may have one as a hint.
constexpr uint8_t kGreyAlphaColorType = 4;
constexpr uint64_t kPaletteEntryBytes = 3;
constexpr uint64_t kMostPaletteEntries = 256;

using PictureFormat::kMostPngAncillaryChunks;
using PictureFormat::kMostPngChunks;
using PictureFormat::kMostPngInflatedChunkBytes;

/// The compressed chunks: a keyword of 1 to 79 letters ended by a zero byte, then what comes before the compressed
/// data. An iTXt says whether its text is compressed, and holds a language and a translated keyword, each ended by a
/// zero byte.
constexpr std::string_view kCompressedTextType = "zTXt";
constexpr std::string_view kInternationalTextType = "iTXt";
constexpr std::string_view kProfileType = "iCCP";
constexpr uint64_t kLongestKeyword = 79;
constexpr uint8_t kDeflate = 0;
constexpr uint8_t kCompressed = 1;

/// In pixel passes, as measured by loading PNGs: a chunk besides the image's takes as long as 20,000 pixels, since the
/// decoder makes a reader of its metadata for each; one of the image's as a few pixels; and four inflated bytes,
/// inflated here and by the decoder, as one pixel.
constexpr uint64_t kAncillaryChunkWork = 20'000;
constexpr uint64_t kCriticalChunkWork = 16;
constexpr uint64_t kInflatedBytesAPass = 4;

bool IsLetter(std::byte value) {
    const auto letter = std::to_integer<uint8_t>(value) | kAncillaryBit;
    return letter >= 'a' && letter <= 'z';
}

bool IsType(std::span<const std::byte> type, std::string_view name) {
    return std::ranges::equal(type, name, [](std::byte a, char b) { return a == static_cast<std::byte>(b); });
}

/// The bytes after a text ended by a zero byte from `at`, of at most `longest` letters and at least one; nothing where
/// the data holds no such text.
std::optional<uint64_t> SkipText(const PictureBytes& data, uint64_t at, uint64_t longest, bool mayBeEmpty) {
    const std::span<const std::byte> bytes = data.Get();
    if (at > bytes.size())
        return std::nullopt;
    const auto end = std::find(bytes.begin() + static_cast<ptrdiff_t>(at), bytes.end(), std::byte{0});
    const auto length = static_cast<uint64_t>(end - bytes.begin()) - at;
    if (end == bytes.end() || length > longest || (length == 0 && !mayBeEmpty))
        return std::nullopt;
    return at + length + 1;
}

/// Where the compressed data of a compressed chunk starts, 0 where the chunk is not compressed, and nothing where it
/// is laid out otherwise.
std::optional<uint64_t> FindCompressedData(const PictureBytes& data, std::span<const std::byte> type) {
    const bool isText = IsType(type, kCompressedTextType);
    const bool isProfile = IsType(type, kProfileType);
    const bool isInternational = IsType(type, kInternationalTextType);
    if (!isText && !isProfile && !isInternational)
        return 0;
    std::optional<uint64_t> at = SkipText(data, 0, kLongestKeyword, false);
    if (!at)
        return std::nullopt;
    if (isInternational) {
        const std::optional<uint8_t> flag = data.ReadByte(*at);
        const std::optional<uint8_t> method = data.ReadByte(*at + 1);
        if (!flag || !method || *flag > kCompressed || (*flag == kCompressed && *method != kDeflate))
            return std::nullopt;
        // The language, then the translated keyword.
        at = SkipText(data, *at + 2, data.GetSize(), true);
        at = at ? SkipText(data, *at, data.GetSize(), true) : std::nullopt;
        if (!at)
            return std::nullopt;
        return *flag == kCompressed ? *at : 0;
    }
    const std::optional<uint8_t> method = data.ReadByte(*at);
    if (!method || *method != kDeflate)
        return std::nullopt;
    return *at + 1;
}

/// What a compressed stream inflates to, counted without keeping it; nothing where it is damaged, cut short or inflates
/// beyond `most`.
std::optional<uint64_t> CountInflated(std::span<const std::byte> stream, uint64_t most) {
    z_stream inflater{};
    if (inflateInit(&inflater) != Z_OK)
        return std::nullopt;
    // The stream's own bytes are not written; zlib's interface takes them without const.
    inflater.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(stream.data()));
    inflater.avail_in = static_cast<uInt>(stream.size());
    std::array<Bytef, 16 * 1024> window;
    uint64_t inflated = 0;
    int status = Z_OK;
    while (status == Z_OK && inflated <= most) {
        inflater.next_out = window.data();
        inflater.avail_out = static_cast<uInt>(window.size());
        status = inflate(&inflater, Z_NO_FLUSH);
        inflated += window.size() - inflater.avail_out;
    }
    inflateEnd(&inflater);
    return status == Z_STREAM_END && inflated <= most ? std::optional<uint64_t>(inflated) : std::nullopt;
}

struct PngHeader {
    ClaimedSize size;
    uint64_t bitsPerPixel;
    uint8_t colorType;
    bool interlaced;
};

std::optional<PngHeader> ReadHeader(const PictureBytes& data) {
    const std::optional<uint32_t> width = data.Read(kWidthAt, kLongBytes, kOrder);
    const std::optional<uint32_t> height = data.Read(kHeightAt, kLongBytes, kOrder);
    const std::optional<uint8_t> depth = data.ReadByte(kBitDepthAt);
    const std::optional<uint8_t> colorType = data.ReadByte(kColorTypeAt);
    const std::optional<uint8_t> compression = data.ReadByte(kCompressionAt);
    const std::optional<uint8_t> filtering = data.ReadByte(kFilteringAt);
    const std::optional<uint8_t> interlacing = data.ReadByte(kInterlacingAt);
    if (data.GetSize() != kHeaderBytes || !width || !height || !depth || !colorType || !compression || !filtering ||
        !interlacing || *width == 0 || *width > kLargestSide || *height == 0 || *height > kLargestSide ||
        *colorType >= std::size(kColorTypes) || *depth > 16 || (kColorTypes[*colorType].depths & 1u << *depth) == 0 ||
        *compression != 0 || *filtering != 0 || *interlacing > kInterlaced)
        return std::nullopt;
    return PngHeader{
        {*width, *height}, uint64_t{kColorTypes[*colorType].samples} * *depth, *colorType, *interlacing != 0};
}

/// What the walk over the chunks found.
struct PngChunks {
    std::optional<PngHeader> header;
    bool hasPalette = false;
    bool hasData = false;
    bool dataEnded = false;
    uint32_t chunks = 0;
    uint32_t ancillaryChunks = 0;
    /// What the decoder keeps of the chunks besides the image's: their data, and what the compressed ones inflate to.
    uint64_t keptBytes = 0;
    uint64_t inflatedBytes = 0;
};

/// Reads one chunk's data into what was found; false where the chunk may not stand where it does or is damaged.
bool ReadChunk(PngChunks& found, std::span<const std::byte> type, const PictureBytes& data, PngBudget& budget) {
    const bool isHeader = IsType(type, kHeaderType);
    if (found.chunks == 1 ? !isHeader : isHeader)
        return false;
    if (isHeader)
        return (found.header = ReadHeader(data)).has_value();
    const bool isData = IsType(type, kDataType);
    if (found.dataEnded && isData)
        return false;
    found.dataEnded = found.hasData && !isData;
    found.hasData = found.hasData || isData;
    if (IsType(type, kPaletteType)) {
        const uint64_t entries = data.GetSize() / kPaletteEntryBytes;
        if (found.hasPalette || found.hasData || found.header->colorType == 0 ||
            found.header->colorType == kGreyAlphaColorType || data.GetSize() % kPaletteEntryBytes != 0 ||
            entries == 0 || entries > kMostPaletteEntries)
            return false;
        found.hasPalette = true;
    }
    if ((std::to_integer<uint8_t>(type[0]) & kAncillaryBit) == 0)
        return true;
    if (++found.ancillaryChunks > kMostPngAncillaryChunks)
        return false;
    found.keptBytes = AddSaturated(found.keptBytes, data.GetSize());
    const std::optional<uint64_t> compressedAt = FindCompressedData(data, type);
    if (!compressedAt)
        return false;
    if (*compressedAt == 0)
        return true;
    const uint64_t most = std::min(kMostPngInflatedChunkBytes, budget.inflatedBytesLeft);
    const std::optional<uint64_t> inflated = CountInflated(data.Get().subspan(*compressedAt), most);
    if (!inflated)
        return false;
    budget.inflatedBytesLeft -= *inflated;
    found.inflatedBytes += *inflated;
    return true;
}

/// Walks every chunk up to the end chunk and checks each; the bytes after the end chunk, which the decoder does not
/// read, are left alone. GDI+'s decoder checks no chunk's checksum and decodes a picture whose checksums are all
/// wrong, so the checksums are not read either: what they guard is checked here, and a picture that loaded before
/// with a wrong one loads still.
std::optional<PngChunks> WalkChunks(const PictureBytes& picture, PngBudget& budget) {
    PngChunks found;
    uint64_t at = PictureFormat::kPngSignature.size();
    while (true) {
        const std::optional<uint32_t> length = picture.Read(at, kLongBytes, kOrder);
        if (!length || *length > kLongestChunk || !picture.Holds(at, AddSaturated(kPngChunkFrameBytes, *length)) ||
            ++found.chunks > kMostPngChunks)
            return std::nullopt;
        const std::span<const std::byte> type = picture.Get().subspan(at + kLongBytes, kTypeBytes);
        if (!std::ranges::all_of(type, IsLetter))
            return std::nullopt;
        if (IsType(type, kEndType))
            return found.chunks > 1 && *length == 0 ? std::optional<PngChunks>(found) : std::nullopt;
        if (!ReadChunk(found, type, *picture.Slice(at + kPngChunkHeaderBytes, *length), budget))
            return std::nullopt;
        at += kPngChunkFrameBytes + *length;
    }
}

} // namespace

std::optional<PngMeasure> MeasurePngParts(const PictureBytes& picture, PngBudget& budget) {
    if (picture.GetSize() > budget.bytesLeft)
        return std::nullopt;
    budget.bytesLeft -= picture.GetSize();
    const std::optional<PngChunks> found = WalkChunks(picture, budget);
    if (!found || !found->hasData || (found->header->colorType == kPaletteColorType && !found->hasPalette))
        return std::nullopt;
    const PngHeader& header = *found->header;
    const uint64_t pixels = MultiplySaturated(header.size.width, header.size.height);
    const uint64_t pixelWork = MultiplySaturated(pixels, header.interlaced ? kInterlacedPasses : 1);
    const uint64_t chunkWork =
        AddSaturated(MultiplySaturated(found->ancillaryChunks, kAncillaryChunkWork),
                     MultiplySaturated(found->chunks - found->ancillaryChunks, kCriticalChunkWork));
    const uint64_t inflatedWork = found->inflatedBytes / kInflatedBytesAPass;
    return PngMeasure{PictureMeasure{PictureKind::Png, header.size, WholeFrameBytes(header.size, header.bitsPerPixel),
                                     AddSaturated(pixelWork, AddSaturated(chunkWork, inflatedWork))},
                      AddSaturated(found->keptBytes, found->inflatedBytes)};
}

std::optional<PictureMeasure> MeasurePng(const PictureBytes& picture) {
    PngBudget budget{picture.GetSize()};
    std::optional<PngMeasure> png = MeasurePngParts(picture, budget);
    if (!png)
        return std::nullopt;
    png->pixels.decodingBytes = AddSaturated(png->pixels.decodingBytes, png->keptBytes);
    return png->pixels;
}

} // namespace Orn::PictureReading
