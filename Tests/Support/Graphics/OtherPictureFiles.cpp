// TIFF, GIF, icon, cursor and metafile pictures, and the list of a sound picture of every form of every kind.

#include "Tests/Support/Graphics/PictureFiles.h"

#include "Tests/Support/Graphics/PictureWriting.h"
#include "ornframework/Utilities/Geometry/Rect.h"
#include "ornframework/Utilities/Graphics/PictureHeader.h"

namespace Orn::Testing {
namespace {

using namespace PictureWriting;

constexpr uint32_t kLevels = 256;
/// A 16-bit sample of the 8-bit level v is v * 0x101, which every decoder takes back to v.
constexpr uint32_t kSixteenBitLevelScale = 0x101;
using PictureFormat::kBitsPerByte;

// TIFF.
constexpr std::string_view kTiffLittle("II\x2A\x00", 4);
constexpr std::string_view kTiffBig("MM\x00\x2A", 4);
constexpr uint32_t kTiffHeaderSize = 8;
constexpr uint32_t kTiffEntrySize = PictureFormat::kTiffEntryBytes;
constexpr uint32_t kTiffInlineBytes = 4;
constexpr int32_t kRowsPerStrip = 2;
/// Tiles are multiples of 16 on each side.
constexpr int32_t kTileSide = 16;
using PictureFormat::TiffTag;
using PictureFormat::TiffType;
constexpr uint32_t kUncompressed = 1;
constexpr uint32_t kBlackIsZero = 1;
constexpr uint32_t kRgb = 2;
constexpr uint32_t kSamplesTogether = 1;
constexpr uint32_t kUnassociatedAlpha = 2;
constexpr uint16_t kGreySamples = 1;
constexpr uint16_t kRgbaSamples = 4;

// GIF.
constexpr std::string_view kGifHeader = "GIF89a";
/// A global table and 8 bits of colour resolution; the low bits give the table's size.
constexpr uint8_t kGifScreenFlags = 0xF0;
constexpr char kGifExtension = PictureFormat::Gif::kExtension;
constexpr char kGifControlLabel = static_cast<char>(0xF9);
constexpr char kGifCommentLabel = static_cast<char>(0xFE);
constexpr char kGifApplicationLabel = static_cast<char>(0xFF);
constexpr char kGifPlainTextLabel = 0x01;
constexpr char kGifImage = PictureFormat::Gif::kFrame;
constexpr char kGifTrailer = PictureFormat::Gif::kTrailer;
/// Disposal 1, keep the frame, and no transparent colour.
constexpr std::string_view kGifControl("\x04\x04\x0A\x00\x00\x00", 6);
/// Loop for ever.
constexpr std::string_view kGifLooping("\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 17);
/// A grid of 8 by 8 at the corner, of cells of 8 by 8 in colours 1 and 0, and its text.
constexpr std::string_view kGifPlainText("\x0C\x00\x00\x00\x00\x08\x00\x08\x00\x08\x08\x01\x00\x01"
                                         "A\x00",
                                         16);
constexpr std::string_view kGifComment("\x01x\x00", 3);
/// The smallest code size that the format allows.
constexpr uint32_t kLeastLzwCodeSize = 2;
/// Codes start one bit wider than the code size. Clearing the table this many literals before it fills keeps the
/// codes at that width.
constexpr uint32_t kLzwTableMargin = 4;

// Icons.
constexpr uint16_t kIconType = 1;
constexpr uint16_t kCursorType = 2;
constexpr auto kIconDirectorySize = static_cast<uint32_t>(PictureFormat::kIconEntriesAt);
constexpr auto kIconEntrySize = static_cast<uint32_t>(PictureFormat::kIconEntrySize);
constexpr uint32_t kLargestIconSide = 256;
constexpr size_t kDibHeightOffset = 8;
constexpr uint32_t kIconPlanes = 1;
/// Of fewer than 32 bits a pixel, the mask hides one pixel in this many.
constexpr uint32_t kHiddenOneIn = 4;
constexpr uint16_t kAlphaBits = 32;
constexpr size_t kMaskRowAlignmentBits = 32;

// Metafiles.
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr uint32_t kUnitsPerInch = 96;
constexpr int32_t kPlaceableWordsBeforeChecksum = 10;
constexpr uint32_t kWmfOnDisk = 1;
constexpr uint32_t kWmfHeaderWords = 9;
constexpr uint32_t kWmfVersion = 0x0300;
constexpr uint32_t kRecordHeaderWords = 3;
enum class WmfFunction : uint16_t {
    End = 0x0000,
    SelectObject = 0x012D,
    DeleteObject = 0x01F0,
    SetWindowOrigin = 0x020B,
    SetWindowExtent = 0x020C,
    CreateBrushIndirect = 0x02FC,
    Rectangle = 0x041B,
};
enum class EmfRecord : uint32_t {
    Header = 1,
    End = 14,
    SelectObject = 37,
    CreateBrushIndirect = 39,
    DeleteObject = 40,
    Rectangle = 43,
};
constexpr uint32_t kEmfSignature = 0x464D4520;
constexpr uint32_t kEmfVersion = 0x10000;
constexpr uint32_t kEmfHeaderSize = 88;
constexpr uint32_t kHundredthsOfMillimetreAnInch = 2540;
constexpr int32_t kDeviceSize[] = {1024, 768};
constexpr int32_t kDeviceMillimetres[] = {320, 240};
/// Handle 0 is the metafile's own; the brush is 1.
constexpr uint32_t kBrush = 1;
constexpr uint32_t kEmfHandles = 2;
constexpr uint32_t kEmfEndSize = 20;
constexpr uint32_t kEmfEndPaletteOffset = 16;
/// 0x00BBGGRR.
constexpr uint32_t kFillColor = 0x00604020;

// TIFF ---------------------------------------------------------------------------------------------------------------

using PictureFormat::kTiffTypeBytes;

/// The bytes of each number written for a value of the type.
uint32_t NumberBytes(TiffType type) {
    const auto number = static_cast<size_t>(type);
    return number < std::size(kTiffTypeBytes) ? std::min<uint32_t>(kTiffTypeBytes[number], kLongBytes) : kLongBytes;
}

uint32_t ValuesBytes(const TiffEntry& entry) {
    return entry.sharesValuesOf ? 0 : static_cast<uint32_t>(entry.values.size()) * NumberBytes(entry.type);
}

uint32_t CountOf(const TiffEntry& entry) {
    const auto number = static_cast<size_t>(entry.type);
    const uint32_t numbersAValue = number < std::size(kTiffTypeBytes) && kTiffTypeBytes[number] > kLongBytes
                                       ? kTiffTypeBytes[number] / kLongBytes
                                       : 1;
    return entry.claimedCount.value_or(static_cast<uint32_t>(entry.values.size()) / numbersAValue);
}

/// The directory with its values, not counting its directories of metadata.
uint32_t DirectoryBytes(const TiffDirectory& directory) {
    const auto entries = static_cast<uint32_t>(directory.entries.size() + directory.metadata.size());
    uint32_t bytes = kShortBytes + entries * kTiffEntrySize + kLongBytes;
    for (const TiffEntry& entry : directory.entries)
        bytes += ValuesBytes(entry) > kTiffInlineBytes ? ValuesBytes(entry) : 0;
    return bytes;
}

uint32_t TreeBytes(const TiffDirectory& directory) {
    uint32_t bytes = DirectoryBytes(directory);
    for (const auto& [tag, metadata] : directory.metadata)
        bytes += TreeBytes(metadata);
    return bytes;
}

/// Appends directories where they are to lie.
class TiffWriter {
public:
    TiffWriter(std::string& tiff, bool bigEndian, uint32_t pixelStart)
        : mTiff(tiff), mBigEndian(bigEndian), mPixelStart(pixelStart) {}

    void Put(const TiffDirectory& directory, uint32_t next) {
        const auto start = static_cast<uint32_t>(mTiff.size());
        std::vector<TiffEntry> entries = directory.entries;
        uint32_t metadataAt = start + DirectoryBytes(directory);
        for (const auto& [tag, metadata] : directory.metadata) {
            entries.push_back({tag, TiffType::Long, {metadataAt}});
            metadataAt += TreeBytes(metadata);
        }
        std::ranges::stable_sort(entries, {}, &TiffEntry::tag);
        const auto valuesStart =
            static_cast<uint32_t>(start + kShortBytes + entries.size() * kTiffEntrySize + kLongBytes);
        Put(static_cast<uint32_t>(entries.size()), kShortBytes);
        std::string outOfLine;
        std::vector<std::pair<TiffTag, uint32_t>> placed;
        for (const TiffEntry& entry : entries)
            PutEntry(entry, valuesStart, outOfLine, placed);
        Put(next, kLongBytes);
        mTiff += outOfLine;
        for (const auto& [tag, metadata] : directory.metadata)
            Put(metadata, 0);
    }

private:
    void Put(uint32_t value, int bytes) { PutNumber(mTiff, value, bytes, mBigEndian); }

    void PutEntry(const TiffEntry& entry, uint32_t valuesStart, std::string& outOfLine,
                  std::vector<std::pair<TiffTag, uint32_t>>& placed) {
        std::string values;
        for (const uint32_t value : entry.values)
            PutNumber(values, value + (entry.intoPixels ? mPixelStart : 0), static_cast<int>(NumberBytes(entry.type)),
                      mBigEndian);
        Put(static_cast<uint32_t>(entry.tag), kShortBytes);
        Put(static_cast<uint32_t>(entry.type), kShortBytes);
        Put(CountOf(entry), kLongBytes);
        if (entry.sharesValuesOf) {
            const auto found = std::ranges::find(placed, *entry.sharesValuesOf, &std::pair<TiffTag, uint32_t>::first);
            Put(found != placed.end() ? found->second : 0, kLongBytes);
        } else if (values.size() <= kTiffInlineBytes) {
            placed.emplace_back(entry.tag, static_cast<uint32_t>(mTiff.size()));
            // Left-justified in the field.
            values.resize(kTiffInlineBytes, '\0');
            mTiff += values;
        } else {
            placed.emplace_back(entry.tag, valuesStart + static_cast<uint32_t>(outOfLine.size()));
            Put(placed.back().second, kLongBytes);
            outOfLine += values;
        }
    }

    std::string& mTiff;
    bool mBigEndian;
    uint32_t mPixelStart;
};

Rgba TiffColorAt(const TiffFormat& format, int32_t x, int32_t y) {
    if (format.samples == kRgbaSamples)
        return SettledColorAt(x, y);
    const auto level = [&](int32_t channel) { return static_cast<uint8_t>(LevelAt(x, y, channel, kLevels)); };
    if (format.samples == kGreySamples)
        return {level(0), level(0), level(0), kFull};
    return {level(0), level(1), level(2), kFull};
}

void PutTiffPixel(std::string& out, const TiffFormat& format, const Rgba& color) {
    const uint8_t channels[] = {color.red, color.green, color.blue, color.alpha};
    const bool wide = format.bitsPerSample > kBitsPerByte;
    for (uint16_t sample = 0; sample < format.samples; ++sample)
        PutNumber(out, wide ? channels[sample] * kSixteenBitLevelScale : channels[sample],
                  static_cast<int>(format.bitsPerSample / kBitsPerByte), format.bigEndian);
}

/// The pixels of `area`; those outside the picture, in a tile that passes its edge, are zero.
std::string MakeTiffArea(const TiffFormat& format, const SizeI& size, const RectI& area) {
    std::string bytes;
    for (int32_t y = area.y; y < area.y + area.height; ++y) {
        for (int32_t x = area.x; x < area.x + area.width; ++x) {
            const bool inside = x < size.width && y < size.height;
            PutTiffPixel(bytes, format, inside ? TiffColorAt(format, x, y) : Rgba{});
        }
    }
    return bytes;
}

/// The pixels in pieces, and the entries that say where each piece lies.
void PutTiffPieces(const TiffFormat& format, const SizeI& size, std::vector<TiffEntry>& entries, std::string& pixels) {
    std::vector<uint32_t> offsets;
    std::vector<uint32_t> counts;
    const auto put = [&](const RectI& area) {
        const std::string piece = MakeTiffArea(format, size, area);
        offsets.push_back(static_cast<uint32_t>(pixels.size()));
        counts.push_back(static_cast<uint32_t>(piece.size()));
        pixels += piece;
    };
    if (format.layout == TiffLayout::Strips) {
        for (int32_t y = 0; y < size.height; y += kRowsPerStrip)
            put({0, y, size.width, std::min(kRowsPerStrip, size.height - y)});
        entries.push_back({TiffTag::StripOffsets, TiffType::Long, offsets, true});
        entries.push_back({TiffTag::SamplesPerPixel, TiffType::Short, {format.samples}});
        entries.push_back({TiffTag::RowsPerStrip, TiffType::Long, {kRowsPerStrip}});
        entries.push_back({TiffTag::StripByteCounts, TiffType::Long, counts});
        entries.push_back({TiffTag::PlanarConfiguration, TiffType::Short, {kSamplesTogether}});
        return;
    }
    for (int32_t y = 0; y < size.height; y += kTileSide)
        for (int32_t x = 0; x < size.width; x += kTileSide)
            put({x, y, kTileSide, kTileSide});
    entries.push_back({TiffTag::SamplesPerPixel, TiffType::Short, {format.samples}});
    entries.push_back({TiffTag::PlanarConfiguration, TiffType::Short, {kSamplesTogether}});
    entries.push_back({TiffTag::TileWidth, TiffType::Long, {kTileSide}});
    entries.push_back({TiffTag::TileLength, TiffType::Long, {kTileSide}});
    entries.push_back({TiffTag::TileOffsets, TiffType::Long, offsets, true});
    entries.push_back({TiffTag::TileByteCounts, TiffType::Long, counts});
}

// GIF ----------------------------------------------------------------------------------------------------------------

/// Packs codes from the lowest bit, as GIF does.
class LzwWriter {
public:
    explicit LzwWriter(uint32_t codeBits) : mCodeBits(codeBits) {}

    void Put(uint32_t code) {
        mPending |= code << mPendingBits;
        mPendingBits += mCodeBits;
        for (; mPendingBits >= kBitsPerByte; mPendingBits -= kBitsPerByte, mPending >>= kBitsPerByte)
            mBytes += static_cast<char>(mPending);
    }

    std::string Take() {
        if (mPendingBits > 0)
            mBytes += static_cast<char>(mPending);
        return std::move(mBytes);
    }

private:
    uint32_t mCodeBits;
    std::string mBytes;
    uint32_t mPending = 0;
    uint32_t mPendingBits = 0;
};

uint32_t GifIndexAt(const GifLayout& layout, int32_t frame, int32_t x, int32_t y) {
    return LevelAt(x + frame, y, 0, 1u << layout.colorBits);
}

/// The frame's codes, every one a pixel, in sub-blocks of at most `longestSubBlock` bytes.
std::string MakeGifImageData(const GifLayout& layout, int32_t frame, const SizeI& size) {
    const uint32_t codeSize = std::max(kLeastLzwCodeSize, static_cast<uint32_t>(layout.colorBits));
    const uint32_t clear = 1u << codeSize;
    const uint32_t literalsBetweenClears = std::max(1u, clear - kLzwTableMargin);
    LzwWriter writer(codeSize + 1);
    uint32_t literals = 0;
    for (int32_t y = 0; y < size.height; ++y) {
        for (int32_t x = 0; x < size.width; ++x) {
            if (literals++ % literalsBetweenClears == 0)
                writer.Put(clear);
            writer.Put(GifIndexAt(layout, frame, x, y));
        }
    }
    writer.Put(clear + 1);
    const std::string codes = writer.Take();
    const auto longest = static_cast<size_t>(layout.longestSubBlock);
    std::string data(1, static_cast<char>(codeSize));
    for (size_t at = 0; at < codes.size(); at += longest) {
        const std::string_view block = std::string_view(codes).substr(at, longest);
        data += static_cast<char>(block.size());
        data += block;
    }
    return data + '\0';
}

void PutGifFrame(std::string& gif, const GifLayout& layout, int32_t frame, const RectI& area) {
    for (int32_t comment = 0; comment < layout.commentsBeforeEachFrame; ++comment) {
        gif += {kGifExtension, kGifCommentLabel};
        gif += kGifComment;
    }
    if (layout.frames > 1) {
        gif += {kGifExtension, kGifControlLabel};
        gif += kGifControl;
    }
    gif += kGifImage;
    for (const int32_t value : {area.x, area.y, area.width, area.height})
        PutLittleEndian(gif, static_cast<uint32_t>(value), kShortBytes);
    gif += '\0'; // no local colour table, not interlaced
    gif += MakeGifImageData(layout, frame, area.Size());
}

// Icons --------------------------------------------------------------------------------------------------------------

bool IsHidden(int32_t x, int32_t y) {
    return LevelAt(x, y, 3, kHiddenOneIn) == 0;
}

/// Bottom-up rows of one bit a pixel, where a set bit hides the pixel; a 32-bit DIB's alpha stands instead.
std::string MakeIconMask(const SizeI& size, bool hides) {
    const size_t rowBytes = (size.width + kMaskRowAlignmentBits - 1) / kMaskRowAlignmentBits * kLongBytes;
    std::string mask;
    for (int32_t y = size.height - 1; y >= 0; --y) {
        std::string row(rowBytes, '\0');
        for (int32_t x = 0; hides && x < size.width; ++x)
            if (IsHidden(x, y))
                row[x / kBitsPerByte] |= static_cast<char>(0x80 >> (x % kBitsPerByte));
        mask += row;
    }
    return mask;
}

} // namespace

PictureFile MakeIconDib(const IconFormat& format, const SizeI& size) {
    const bool hasAlpha = format.bitCount == kAlphaBits;
    PictureFile dib = MakeBmp({format.bitCount, false, BmpHeader::Info, hasAlpha}, size);
    dib.bytes.erase(0, PictureFormat::kBmpFileHeaderSize);
    std::string height;
    PutLittleEndian(height, static_cast<uint32_t>(2 * size.height));
    dib.bytes.replace(kDibHeightOffset, height.size(), height);
    dib.bytes += MakeIconMask(size, !hasAlpha);
    for (int32_t y = 0; y < size.height && !hasAlpha; ++y)
        for (int32_t x = 0; x < size.width; ++x)
            if (IsHidden(x, y))
                dib.pixels[y * size.width + x] = 0;
    return dib;
}

namespace {

// Metafiles ----------------------------------------------------------------------------------------------------------

void PutWmfRecord(std::string& records, WmfFunction function, std::initializer_list<uint32_t> parameters) {
    PutLittleEndian(records, static_cast<uint32_t>(kRecordHeaderWords + parameters.size()));
    PutLittleEndian(records, static_cast<uint32_t>(function), kShortBytes);
    for (const uint32_t parameter : parameters)
        PutLittleEndian(records, parameter, kShortBytes);
}

void PutEmfRecord(std::string& records, EmfRecord type, std::initializer_list<uint32_t> parameters) {
    PutLittleEndian(records, static_cast<uint32_t>(type));
    PutLittleEndian(records, static_cast<uint32_t>((2 + parameters.size()) * kLongBytes));
    for (const uint32_t parameter : parameters)
        PutLittleEndian(records, parameter);
}

uint32_t LowWord(uint32_t value) {
    return value & 0xFFFF;
}

} // namespace

std::vector<TiffFormat> GetTiffFormats() {
    std::vector<TiffFormat> formats;
    for (const bool bigEndian : {false, true}) {
        for (const uint16_t samples : {1, 3, 4})
            for (const TiffLayout layout : {TiffLayout::Strips, TiffLayout::Tiles})
                formats.push_back({samples, 8, layout, bigEndian});
        formats.push_back({3, 16, TiffLayout::Strips, bigEndian});
        formats.push_back({1, 16, TiffLayout::Tiles, bigEndian});
    }
    return formats;
}

std::string WriteTiff(const std::vector<TiffDirectory>& images, std::string_view pixels, bool bigEndian) {
    uint32_t pixelStart = kTiffHeaderSize;
    for (const TiffDirectory& image : images)
        pixelStart += TreeBytes(image);
    std::string tiff(bigEndian ? kTiffBig : kTiffLittle);
    PutNumber(tiff, images.empty() ? 0 : kTiffHeaderSize, kLongBytes, bigEndian);
    TiffWriter writer(tiff, bigEndian, pixelStart);
    for (size_t image = 0; image < images.size(); ++image) {
        const bool last = image + 1 == images.size();
        writer.Put(images[image], last ? 0 : static_cast<uint32_t>(tiff.size()) + TreeBytes(images[image]));
    }
    return tiff + std::string(pixels);
}

PictureFile TiffParts::Write(size_t images) const {
    return {WriteTiff(std::vector<TiffDirectory>(images, directory), pixels, bigEndian), decoded};
}

PictureFile MakeTiff(const TiffFormat& format, const SizeI& size) {
    return MakeTiffParts(format, size).Write();
}

TiffParts MakeTiffParts(const TiffFormat& format, const SizeI& size) {
    std::vector<TiffEntry> entries = {
        {TiffTag::ImageWidth, TiffType::Long, {static_cast<uint32_t>(size.width)}},
        {TiffTag::ImageLength, TiffType::Long, {static_cast<uint32_t>(size.height)}},
        {TiffTag::BitsPerSample, TiffType::Short, std::vector<uint32_t>(format.samples, format.bitsPerSample)},
        {TiffTag::Compression, TiffType::Short, {kUncompressed}},
        {TiffTag::Photometric, TiffType::Short, {format.samples == kGreySamples ? kBlackIsZero : kRgb}},
    };
    std::string pixels;
    PutTiffPieces(format, size, entries, pixels);
    if (format.samples == kRgbaSamples)
        entries.push_back({TiffTag::ExtraSamples, TiffType::Short, {kUnassociatedAlpha}});

    TiffParts parts{{std::move(entries), {}}, std::move(pixels), format.bigEndian, {}};
    for (int32_t y = 0; y < size.height; ++y)
        for (int32_t x = 0; x < size.width; ++x)
            parts.decoded.push_back(TiffColorAt(format, x, y).ToArgb());
    return parts;
}

std::string MakeTiffOfPieces(uint32_t pieces, TiffLayout layout, bool bigEndian, const TiffPieceForm& form) {
    const bool tiled = layout == TiffLayout::Tiles;
    const TiffTag offsets = tiled ? TiffTag::TileOffsets : TiffTag::StripOffsets;
    // Every piece is the one byte at offset 1, a part of the header.
    std::vector<TiffEntry> entries = {
        {TiffTag::ImageWidth, TiffType::Long, {tiled ? pieces * form.tileWidth : 1}},
        {TiffTag::ImageLength, TiffType::Long, {tiled ? 1 : pieces}},
        {TiffTag::BitsPerSample, TiffType::Short, {form.bitsPerSample}},
        {TiffTag::Compression, TiffType::Short, {kUncompressed}},
        {TiffTag::Photometric, TiffType::Short, {kBlackIsZero}},
        {offsets, TiffType::Short, std::vector<uint32_t>(pieces, 1)},
        {tiled ? TiffTag::TileByteCounts : TiffTag::StripByteCounts, TiffType::Short, {}, false, pieces, offsets},
    };
    if (tiled) {
        entries.push_back({TiffTag::TileWidth, TiffType::Short, {form.tileWidth}});
        entries.push_back({TiffTag::TileLength, TiffType::Short, {1}});
    } else {
        entries.push_back({TiffTag::RowsPerStrip, TiffType::Short, {1}});
    }
    return WriteTiff({{entries, {}}}, {}, bigEndian);
}

std::vector<TiffEntry> MakePrivateTiffEntries(size_t count) {
    constexpr uint32_t kFirstPrivateTag = 60000;
    std::vector<TiffEntry> entries;
    for (size_t entry = 0; entry < count; ++entry)
        entries.push_back({static_cast<TiffTag>(kFirstPrivateTag + entry), TiffType::Byte, {1}});
    return entries;
}

PictureFile MakeGif(int32_t frames, const SizeI& size) {
    return MakeGif(size, {frames});
}

PictureFile MakeGif(const SizeI& size, const GifLayout& layout) {
    PictureFile picture{std::string(kGifHeader), {}};
    std::string& gif = picture.bytes;
    PutLittleEndian(gif, static_cast<uint32_t>(size.width), kShortBytes);
    PutLittleEndian(gif, static_cast<uint32_t>(size.height), kShortBytes);
    // Background 0, no aspect ratio.
    gif += {static_cast<char>(kGifScreenFlags | (layout.colorBits - 1)), '\0', '\0'};
    for (uint32_t index = 0; index < 1u << layout.colorBits; ++index) {
        const Rgba entry = PaletteEntry(index, false);
        gif += {static_cast<char>(entry.red), static_cast<char>(entry.green), static_cast<char>(entry.blue)};
    }
    if (layout.otherExtensions) {
        gif += {kGifExtension, kGifApplicationLabel};
        gif += kGifLooping;
        gif += {kGifExtension, kGifPlainTextLabel};
        gif += kGifPlainText;
    }
    const SizeI later(std::max(1, size.width / 2), std::max(1, size.height / 2));
    for (int32_t frame = 0; frame < layout.frames; ++frame) {
        const RectI area = frame == 0
                               ? RectI(size)
                               : RectI(size.width - later.width, size.height - later.height, later.width, later.height);
        PutGifFrame(gif, layout, frame, area);
    }
    gif += kGifTrailer;
    for (int32_t y = 0; y < size.height; ++y)
        for (int32_t x = 0; x < size.width; ++x)
            picture.pixels.push_back(PaletteEntry(GifIndexAt(layout, 0, x, y), false).ToArgb());
    return picture;
}

std::vector<IconFormat> GetIconFormats() {
    return {
        {1, IconForm::Dib}, {8, IconForm::Dib}, {32, IconForm::Dib}, {32, IconForm::Png}, {32, IconForm::Dib, true}};
}

PictureFile MakeIcon(const IconFormat& format, const SizeI& size) {
    const PictureFile image =
        format.form == IconForm::Png ? MakePng({PngColor::Rgba, 8, false}, size) : MakeIconDib(format, size);
    const bool paletted = format.form == IconForm::Dib && format.bitCount <= kBitsPerByte;
    PictureFile icon{{}, image.pixels};
    std::string& bytes = icon.bytes;
    PutLittleEndian(bytes, 0, kShortBytes);
    PutLittleEndian(bytes, format.isCursor ? kCursorType : kIconType, kShortBytes);
    PutLittleEndian(bytes, 1, kShortBytes);
    // A side of 256 is written as 0.
    bytes += static_cast<char>(static_cast<uint32_t>(size.width) % kLargestIconSide);
    bytes += static_cast<char>(static_cast<uint32_t>(size.height) % kLargestIconSide);
    bytes += static_cast<char>(paletted ? GetPaletteSize(format.bitCount) : 0);
    bytes += '\0';
    // A cursor's hot spot stands where an icon's planes and bits are.
    PutLittleEndian(bytes, format.isCursor ? static_cast<uint32_t>(size.width / 2) : kIconPlanes, kShortBytes);
    PutLittleEndian(bytes, format.isCursor ? static_cast<uint32_t>(size.height / 2) : format.bitCount, kShortBytes);
    PutLittleEndian(bytes, static_cast<uint32_t>(image.bytes.size()));
    PutLittleEndian(bytes, kIconDirectorySize + kIconEntrySize);
    bytes += image.bytes;
    return icon;
}

std::string MakeIconOf(const std::vector<std::string>& images, const SizeI& size) {
    std::string icon;
    PutLittleEndian(icon, 0, kShortBytes);
    PutLittleEndian(icon, kIconType, kShortBytes);
    PutLittleEndian(icon, static_cast<uint32_t>(images.size()), kShortBytes);
    auto at = static_cast<uint32_t>(kIconDirectorySize + images.size() * kIconEntrySize);
    for (const std::string& image : images) {
        icon += static_cast<char>(static_cast<uint32_t>(size.width) % kLargestIconSide);
        icon += static_cast<char>(static_cast<uint32_t>(size.height) % kLargestIconSide);
        icon += std::string(2, '\0'); // no palette, reserved
        PutLittleEndian(icon, kIconPlanes, kShortBytes);
        PutLittleEndian(icon, kAlphaBits, kShortBytes);
        PutLittleEndian(icon, static_cast<uint32_t>(image.size()));
        PutLittleEndian(icon, at);
        at += static_cast<uint32_t>(image.size());
    }
    for (const std::string& image : images)
        icon += image;
    return icon;
}

std::string MakeWmf(const SizeI& size) {
    const auto width = static_cast<uint32_t>(size.width);
    const auto height = static_cast<uint32_t>(size.height);
    std::string records;
    PutWmfRecord(records, WmfFunction::SetWindowOrigin, {0, 0});
    PutWmfRecord(records, WmfFunction::SetWindowExtent, {height, width});
    PutWmfRecord(records, WmfFunction::CreateBrushIndirect, {0, LowWord(kFillColor), kFillColor >> 16, 0});
    PutWmfRecord(records, WmfFunction::SelectObject, {0});
    PutWmfRecord(records, WmfFunction::Rectangle, {height, width, 0, 0});
    PutWmfRecord(records, WmfFunction::DeleteObject, {0});
    PutWmfRecord(records, WmfFunction::End, {});
    constexpr uint32_t kLongestRecordWords = kRecordHeaderWords + 4;

    std::string wmf;
    PutLittleEndian(wmf, kPlaceableKey);
    for (const uint32_t word : {0u, 0u, 0u, width, height, kUnitsPerInch, 0u, 0u})
        PutLittleEndian(wmf, word, kShortBytes);
    uint32_t checksum = 0;
    for (int32_t word = 0; word < kPlaceableWordsBeforeChecksum; ++word)
        checksum ^= static_cast<uint8_t>(wmf[2 * word]) | static_cast<uint32_t>(static_cast<uint8_t>(wmf[2 * word + 1]))
                                                              << kBitsPerByte;
    PutLittleEndian(wmf, checksum, kShortBytes);
    PutLittleEndian(wmf, kWmfOnDisk, kShortBytes);
    PutLittleEndian(wmf, kWmfHeaderWords, kShortBytes);
    PutLittleEndian(wmf, kWmfVersion, kShortBytes);
    PutLittleEndian(wmf, kWmfHeaderWords + static_cast<uint32_t>(records.size()) / kShortBytes);
    PutLittleEndian(wmf, 1, kShortBytes); // one object, the brush
    PutLittleEndian(wmf, kLongestRecordWords);
    PutLittleEndian(wmf, 0, kShortBytes);
    return wmf + records;
}

std::string MakeEmf(const SizeI& size) {
    const auto width = static_cast<uint32_t>(size.width);
    const auto height = static_cast<uint32_t>(size.height);
    std::string records;
    PutEmfRecord(records, EmfRecord::CreateBrushIndirect, {kBrush, 0, kFillColor, 0});
    PutEmfRecord(records, EmfRecord::SelectObject, {kBrush});
    PutEmfRecord(records, EmfRecord::Rectangle, {0, 0, width, height});
    PutEmfRecord(records, EmfRecord::DeleteObject, {kBrush});
    PutEmfRecord(records, EmfRecord::End, {0, kEmfEndPaletteOffset, kEmfEndSize});
    constexpr uint32_t kRecordCount = 6;

    const auto toFrame = [](uint32_t pixels) { return pixels * kHundredthsOfMillimetreAnInch / kUnitsPerInch; };
    std::string emf;
    PutEmfRecord(emf, EmfRecord::Header,
                 {0,
                  0,
                  width - 1,
                  height - 1,
                  0,
                  0,
                  toFrame(width),
                  toFrame(height),
                  kEmfSignature,
                  kEmfVersion,
                  kEmfHeaderSize + static_cast<uint32_t>(records.size()),
                  kRecordCount,
                  kEmfHandles,
                  0,
                  0,
                  0,
                  static_cast<uint32_t>(kDeviceSize[0]),
                  static_cast<uint32_t>(kDeviceSize[1]),
                  static_cast<uint32_t>(kDeviceMillimetres[0]),
                  static_cast<uint32_t>(kDeviceMillimetres[1])});
    return emf + records;
}

std::vector<SoundPicture> MakeSoundPictures(const SizeI& size) {
    std::vector<SoundPicture> pictures;
    const auto add = [&](const char* kind, std::string form, const char* extension, PictureFile file,
                         bool loads = true) {
        pictures.push_back({kind, std::move(form), extension, std::move(file), loads});
    };
    for (const PngFormat& format : GetPngFormats()) {
        add("png",
            "colour type " + std::to_string(static_cast<int>(format.color)) + ", " + std::to_string(format.bitDepth) +
                " bits" + (format.interlaced ? ", interlaced" : ""),
            "png", MakePng(format, size));
    }
    for (const BmpFormat& format : GetBmpFormats()) {
        add("bmp",
            std::to_string(format.bitCount) + " bits" + (format.topDown ? ", top down" : "") +
                (format.header == BmpHeader::Core ? ", oldest header" : ""),
            "bmp", MakeBmp(format, size));
    }
    const std::pair<JpegForm, const char*> jpegs[] = {{JpegForm::Baseline, "baseline"},
                                                      {JpegForm::Progressive, "progressive"},
                                                      {JpegForm::Cmyk, "CMYK"},
                                                      {JpegForm::Grey, "grey"}};
    for (const auto& [form, name] : jpegs)
        add("jpeg", name, "jpg", MakeJpeg(form, size));
    for (const TiffFormat& format : GetTiffFormats()) {
        add("tiff",
            std::to_string(format.samples) + " samples of " + std::to_string(format.bitsPerSample) + " bits in " +
                (format.layout == TiffLayout::Strips ? "strips" : "tiles") +
                (format.bigEndian ? ", big-endian" : ", little-endian"),
            "tif", MakeTiff(format, size));
    }
    for (const int32_t frames : {1, 3})
        add("gif", std::to_string(frames) + " frames", "gif", MakeGif(frames, size));
    // GDI+ decodes no cursor, however sound.
    for (const IconFormat& format : GetIconFormats()) {
        add(format.isCursor ? "cursor" : "icon",
            std::to_string(format.bitCount) + " bits" + (format.form == IconForm::Png ? " as a PNG" : ""),
            format.isCursor ? "cur" : "ico", MakeIcon(format, size), !format.isCursor);
    }
    add("wmf", "placeable", "wmf", {MakeWmf(size), {}}, false);
    add("emf", "rectangle", "emf", {MakeEmf(size), {}}, false);
    return pictures;
}

} // namespace Orn::Testing
