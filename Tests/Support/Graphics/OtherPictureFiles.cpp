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
constexpr uint32_t kBitsPerByte = 8;

// TIFF.
constexpr std::string_view kTiffLittle("II\x2A\x00", 4);
constexpr std::string_view kTiffBig("MM\x00\x2A", 4);
constexpr uint32_t kTiffHeaderSize = 8;
constexpr uint32_t kTiffEntrySize = 12;
constexpr uint32_t kTiffInlineBytes = 4;
constexpr int32_t kRowsPerStrip = 2;
/// Tiles are multiples of 16 on each side.
constexpr int32_t kTileSide = 16;
enum class TiffType : uint16_t { Short = 3, Long = 4 };
using PictureFormat::TiffTag;
constexpr uint32_t kUncompressed = 1;
constexpr uint32_t kBlackIsZero = 1;
constexpr uint32_t kRgb = 2;
constexpr uint32_t kSamplesTogether = 1;
constexpr uint32_t kUnassociatedAlpha = 2;
constexpr uint16_t kGreySamples = 1;
constexpr uint16_t kRgbaSamples = 4;

// GIF.
constexpr std::string_view kGifHeader = "GIF89a";
constexpr uint32_t kGifColorBits = 4;
constexpr uint32_t kGifColors = 1u << kGifColorBits;
/// A global table, 8 bits of colour resolution, and 2 ^ (3 + 1) entries.
constexpr uint8_t kGifScreenFlags = 0xF0 | (kGifColorBits - 1);
constexpr char kGifExtension = PictureFormat::Gif::kExtension;
constexpr char kGifControlLabel = static_cast<char>(0xF9);
constexpr char kGifImage = PictureFormat::Gif::kFrame;
constexpr char kGifTrailer = PictureFormat::Gif::kTrailer;
/// Disposal 1, keep the frame, and no transparent colour.
constexpr std::string_view kGifControl("\x04\x04\x0A\x00\x00\x00", 6);
constexpr uint32_t kLzwClear = kGifColors;
constexpr uint32_t kLzwEnd = kGifColors + 1;
constexpr uint32_t kLzwCodeBits = kGifColorBits + 1;
/// A clear code this often keeps the decoder's table below 2 ^ kLzwCodeBits, so that codes never widen.
constexpr int32_t kLiteralsBetweenClears = 12;
constexpr size_t kLongestSubBlock = 255;

// Icons.
constexpr uint16_t kIconType = 1;
constexpr uint16_t kCursorType = 2;
constexpr uint32_t kIconDirectorySize = 6;
constexpr uint32_t kIconEntrySize = 16;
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

struct TiffEntry {
    TiffTag tag;
    TiffType type;
    std::vector<uint32_t> values;
    /// The values are offsets into the pixels, which the file's layout moves.
    bool intoPixels = false;
};

uint32_t TypeBytes(TiffType type) {
    return type == TiffType::Short ? kShortBytes : kLongBytes;
}

uint32_t EntryBytes(const TiffEntry& entry) {
    return static_cast<uint32_t>(entry.values.size()) * TypeBytes(entry.type);
}

/// The directory right after the header, the values that do not fit an entry after it, and the pixels last.
std::string WriteTiff(const std::vector<TiffEntry>& entries, std::string_view pixels, bool bigEndian) {
    const auto entryCount = static_cast<uint32_t>(entries.size());
    const uint32_t directoryEnd = kTiffHeaderSize + kShortBytes + entryCount * kTiffEntrySize + kLongBytes;
    uint32_t pixelStart = directoryEnd;
    for (const TiffEntry& entry : entries)
        pixelStart += EntryBytes(entry) > kTiffInlineBytes ? EntryBytes(entry) : 0;

    std::string tiff(bigEndian ? kTiffBig : kTiffLittle);
    PutNumber(tiff, kTiffHeaderSize, kLongBytes, bigEndian);
    PutNumber(tiff, entryCount, kShortBytes, bigEndian);
    std::string outOfLine;
    for (const TiffEntry& entry : entries) {
        std::string values;
        for (const uint32_t value : entry.values)
            PutNumber(values, value + (entry.intoPixels ? pixelStart : 0), static_cast<int>(TypeBytes(entry.type)),
                      bigEndian);
        PutNumber(tiff, static_cast<uint32_t>(entry.tag), kShortBytes, bigEndian);
        PutNumber(tiff, static_cast<uint32_t>(entry.type), kShortBytes, bigEndian);
        PutNumber(tiff, static_cast<uint32_t>(entry.values.size()), kLongBytes, bigEndian);
        if (values.size() <= kTiffInlineBytes) {
            // Left-justified in the field.
            values.resize(kTiffInlineBytes, '\0');
            tiff += values;
        } else {
            PutNumber(tiff, directoryEnd + static_cast<uint32_t>(outOfLine.size()), kLongBytes, bigEndian);
            outOfLine += values;
        }
    }
    PutNumber(tiff, 0, kLongBytes, bigEndian); // no further directory
    return tiff + outOfLine + std::string(pixels);
}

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
    void Put(uint32_t code) {
        mPending |= code << mPendingBits;
        mPendingBits += kLzwCodeBits;
        for (; mPendingBits >= kBitsPerByte; mPendingBits -= kBitsPerByte, mPending >>= kBitsPerByte)
            mBytes += static_cast<char>(mPending);
    }

    std::string Take() {
        if (mPendingBits > 0)
            mBytes += static_cast<char>(mPending);
        return std::move(mBytes);
    }

private:
    std::string mBytes;
    uint32_t mPending = 0;
    uint32_t mPendingBits = 0;
};

uint32_t GifIndexAt(int32_t frame, int32_t x, int32_t y) {
    return LevelAt(x + frame, y, 0, kGifColors);
}

/// The frame's codes, every one a pixel, in sub-blocks.
std::string MakeGifImageData(int32_t frame, const SizeI& size) {
    LzwWriter writer;
    int32_t literals = 0;
    for (int32_t y = 0; y < size.height; ++y) {
        for (int32_t x = 0; x < size.width; ++x) {
            if (literals++ % kLiteralsBetweenClears == 0)
                writer.Put(kLzwClear);
            writer.Put(GifIndexAt(frame, x, y));
        }
    }
    writer.Put(kLzwEnd);
    const std::string codes = writer.Take();
    std::string data(1, static_cast<char>(kGifColorBits));
    for (size_t at = 0; at < codes.size(); at += kLongestSubBlock) {
        const std::string_view block = std::string_view(codes).substr(at, kLongestSubBlock);
        data += static_cast<char>(block.size());
        data += block;
    }
    return data + '\0';
}

void PutGifFrame(std::string& gif, int32_t frame, const RectI& area, bool animated) {
    if (animated) {
        gif += {kGifExtension, kGifControlLabel};
        gif += kGifControl;
    }
    gif += kGifImage;
    for (const int32_t value : {area.x, area.y, area.width, area.height})
        PutLittleEndian(gif, static_cast<uint32_t>(value), kShortBytes);
    gif += '\0'; // no local colour table, not interlaced
    gif += MakeGifImageData(frame, area.Size());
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

/// A BMP without its file header, whose height counts the mask's rows, followed by the mask.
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
    }
    return formats;
}

PictureFile MakeTiff(const TiffFormat& format, const SizeI& size) {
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

    PictureFile picture{WriteTiff(entries, pixels, format.bigEndian), {}};
    for (int32_t y = 0; y < size.height; ++y)
        for (int32_t x = 0; x < size.width; ++x)
            picture.pixels.push_back(TiffColorAt(format, x, y).ToArgb());
    return picture;
}

PictureFile MakeGif(int32_t frames, const SizeI& size) {
    PictureFile picture{std::string(kGifHeader), {}};
    std::string& gif = picture.bytes;
    PutLittleEndian(gif, static_cast<uint32_t>(size.width), kShortBytes);
    PutLittleEndian(gif, static_cast<uint32_t>(size.height), kShortBytes);
    gif += {static_cast<char>(kGifScreenFlags), '\0', '\0'}; // background 0, no aspect ratio
    for (uint32_t index = 0; index < kGifColors; ++index) {
        const Rgba entry = PaletteEntry(index, false);
        gif += {static_cast<char>(entry.red), static_cast<char>(entry.green), static_cast<char>(entry.blue)};
    }
    const SizeI later(std::max(1, size.width / 2), std::max(1, size.height / 2));
    for (int32_t frame = 0; frame < frames; ++frame) {
        const RectI area = frame == 0
                               ? RectI(size)
                               : RectI(size.width - later.width, size.height - later.height, later.width, later.height);
        PutGifFrame(gif, frame, area, frames > 1);
    }
    gif += kGifTrailer;
    for (int32_t y = 0; y < size.height; ++y)
        for (int32_t x = 0; x < size.width; ++x)
            picture.pixels.push_back(PaletteEntry(GifIndexAt(0, x, y), false).ToArgb());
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
