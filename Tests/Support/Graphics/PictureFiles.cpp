#include "Tests/Support/Graphics/PictureFiles.h"

#include "Tests/Support/Graphics/PictureWriting.h"

#include "ornframework/Utilities/Graphics/PictureHeader.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <utility>

#include <zlib.h>

namespace Orn::Testing {
namespace {

using namespace PictureFormat;
using namespace PictureWriting;

/// A 16-bit sample of the 8-bit level v is v * 0x101, which every decoder takes back to v.
constexpr uint32_t kSixteenBitLevelScale = 0x101;

// Chunk and block framing.
using PictureFormat::kPngChunkFrameBytes;
using PictureFormat::kPngChunkHeaderBytes;
constexpr size_t kFirstChunk = kPngSignature.size();
constexpr size_t kLargestStoredBlock = 0xFFFF;
constexpr std::string_view kZlibHeader = "\x78\x01";
constexpr uint32_t kAdlerModulus = 65521;
constexpr uint32_t kCrcPolynomial = 0xEDB88320;

constexpr uint32_t kBmpPaletteEntry = 4;
constexpr uint32_t kBmpCorePaletteEntry = 3;
/// Depths above this have no palette.
constexpr uint32_t kLargestPaletteBits = 8;
/// Each row of pixels starts on a 32-bit boundary.
constexpr size_t kBmpRowAlignmentBits = 32;
constexpr uint32_t kBmpPlanes = 1;
constexpr uint32_t kBmpUncompressed = 0;
constexpr uint32_t kBmpRunLength8 = 1;
constexpr size_t kBitsPerByte = 8;
/// 72 an inch.
constexpr int32_t kPixelsPerMetre = 2835;
/// The five bits a channel of a 16-bit BMP, which holds only black and full exactly in every decoder.
constexpr uint32_t kFiveBitFull = 0x1F;
constexpr int kRedShift555 = 10;
constexpr int kGreenShift555 = 5;
/// Where a BMP's headers hold a length, an offset or a size.
constexpr size_t kBmpLengthOffsets[] = {2, 10, 14, 18, 22, 34, 46};
constexpr size_t kPngWidthOffset = 16;
constexpr size_t kPngHeightOffset = 20;

/// What a compressed chunk holds before its compressed data, by type: a keyword, and for iTXt the flag that says it
/// is compressed and an empty language and translated keyword.
constexpr std::pair<std::string_view, std::string_view> kCompressedChunkHeads[] = {
    {"zTXt", std::string_view("Comment\0\0", 9)},
    {"iTXt", std::string_view("Comment\0\1\0\0\0", 12)},
    {"iCCP", std::string_view("Profile\0\0", 9)},
};

/// Where an interlacing pass starts and how far it steps, across and down. A plain picture is one pass of all.
struct Pass {
    int32_t x, y, stepX, stepY;
};
constexpr Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
constexpr Pass kWholePicture[] = {{0, 0, 1, 1}};

enum class Filter : uint8_t { None, Sub, Up, Average, Paeth };
constexpr int kFilterCount = static_cast<int>(Filter::Paeth) + 1;

uint8_t ToEightBits(uint32_t level, uint32_t levels) {
    return static_cast<uint8_t>(level * kFull / (levels - 1));
}

uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= static_cast<uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ ((crc & 1) != 0 ? kCrcPolynomial : 0);
    }
    return ~crc;
}

uint32_t Adler32(std::string_view bytes) {
    uint32_t low = 1;
    uint32_t high = 0;
    for (const char byte : bytes) {
        low = (low + static_cast<uint8_t>(byte)) % kAdlerModulus;
        high = (high + low) % kAdlerModulus;
    }
    return high << 16 | low;
}

/// Stored blocks, which leave every byte of the scanlines visible to damage.
std::string Zlib(std::string_view data) {
    std::string out(kZlibHeader);
    size_t at = 0;
    do {
        const size_t length = std::min(kLargestStoredBlock, data.size() - at);
        const bool last = at + length == data.size();
        out += static_cast<char>(last ? 1 : 0);
        PutLittleEndian(out, static_cast<uint32_t>(length), kShortBytes);
        PutLittleEndian(out, static_cast<uint32_t>(~length), kShortBytes);
        out += data.substr(at, length);
        at += length;
    } while (at < data.size());
    PutBigEndian(out, Adler32(data));
    return out;
}

void PutChunk(std::string& png, std::string_view type, std::string_view data) {
    PutBigEndian(png, static_cast<uint32_t>(data.size()));
    const std::string content = std::string(type) + std::string(data);
    png += content;
    PutBigEndian(png, Crc32(content));
}

uint8_t Paeth(int left, int above, int aboveLeft) {
    const int estimate = left + above - aboveLeft;
    const int toLeft = std::abs(estimate - left);
    const int toAbove = std::abs(estimate - above);
    const int toAboveLeft = std::abs(estimate - aboveLeft);
    if (toLeft <= toAbove && toLeft <= toAboveLeft)
        return static_cast<uint8_t>(left);
    return static_cast<uint8_t>(toAbove <= toAboveLeft ? above : aboveLeft);
}

/// The filter byte and the row as that filter gives it; `previous` is the row before in the same pass, or zeros.
std::string FilterRow(std::string_view row, std::string_view previous, size_t bytesPerPixel, Filter filter) {
    std::string out(1, static_cast<char>(filter));
    for (size_t i = 0; i < row.size(); ++i) {
        const int left = i >= bytesPerPixel ? static_cast<uint8_t>(row[i - bytesPerPixel]) : 0;
        const int above = static_cast<uint8_t>(previous[i]);
        const int aboveLeft = i >= bytesPerPixel ? static_cast<uint8_t>(previous[i - bytesPerPixel]) : 0;
        int predicted = 0;
        switch (filter) {
        case Filter::None:
            break;
        case Filter::Sub:
            predicted = left;
            break;
        case Filter::Up:
            predicted = above;
            break;
        case Filter::Average:
            predicted = (left + above) / 2;
            break;
        case Filter::Paeth:
            predicted = Paeth(left, above, aboveLeft);
            break;
        }
        out += static_cast<char>(static_cast<uint8_t>(row[i]) - predicted);
    }
    return out;
}

/// Packs samples of `bitDepth` bits, the first in the highest bits, into whole bytes.
class BitWriter {
public:
    explicit BitWriter(uint32_t bitDepth) : mBitDepth(bitDepth) {}

    void Put(uint32_t sample) {
        if (mBitDepth >= 8)
            return PutBigEndian(mBytes, sample, static_cast<int>(mBitDepth / 8));
        mPending = mPending << mBitDepth | sample;
        mPendingBits += mBitDepth;
        if (mPendingBits == 8)
            Flush();
    }

    std::string Take() {
        if (mPendingBits > 0) {
            mPending <<= 8 - mPendingBits;
            Flush();
        }
        return std::exchange(mBytes, {});
    }

private:
    void Flush() {
        mBytes += static_cast<char>(mPending);
        mPending = 0;
        mPendingBits = 0;
    }

    uint32_t mBitDepth;
    std::string mBytes;
    uint32_t mPending = 0;
    uint32_t mPendingBits = 0;
};

int32_t CountSamples(PngColor color) {
    switch (color) {
    case PngColor::Grey:
    case PngColor::Palette:
        return 1;
    case PngColor::GreyAlpha:
        return 2;
    case PngColor::Rgb:
        return 3;
    case PngColor::Rgba:
        return 4;
    }
    return 0;
}

/// A pixel as the file's samples and as a decoder gives it.
struct PngPixel {
    std::vector<uint32_t> samples;
    Rgba color;
};

PngPixel MakePngPixel(const PngFormat& format, int32_t x, int32_t y) {
    if (format.color == PngColor::Palette) {
        const uint32_t index = LevelAt(x, y, 0, GetPaletteSize(format.bitDepth));
        return {{index}, PaletteEntry(index, true)};
    }
    const bool wide = format.bitDepth == 16;
    const uint32_t levels = wide ? 256 : 1u << format.bitDepth;
    const uint32_t scale = wide ? kSixteenBitLevelScale : 1;
    const bool hasAlpha = format.color == PngColor::GreyAlpha || format.color == PngColor::Rgba;
    const uint8_t alpha = hasAlpha ? kAlphas[(x + 2 * y) % std::size(kAlphas)] : kFull;
    const int32_t colors = CountSamples(format.color) - (hasAlpha ? 1 : 0);

    PngPixel pixel;
    uint8_t rgb[3] = {};
    for (int32_t channel = 0; channel < 3; ++channel) {
        const uint32_t level = Settle(LevelAt(x, y, channel, levels), levels, alpha);
        rgb[channel] = ToEightBits(level, levels);
        if (channel < colors)
            pixel.samples.push_back(level * scale);
    }
    if (colors == 1)
        rgb[1] = rgb[2] = rgb[0];
    if (hasAlpha)
        pixel.samples.push_back(alpha * scale);
    pixel.color = {rgb[0], rgb[1], rgb[2], alpha};
    return pixel;
}

std::string MakeScanlines(const PngFormat& format, const SizeI& size) {
    const uint32_t bitsPerPixel = CountSamples(format.color) * format.bitDepth;
    const size_t bytesPerPixel = std::max(1u, bitsPerPixel / 8);
    std::string scanlines;
    int row = 0;
    for (const Pass& pass : format.interlaced ? std::span<const Pass>(kAdam7) : std::span<const Pass>(kWholePicture)) {
        std::string previous;
        for (int32_t y = pass.y; y < size.height; y += pass.stepY) {
            BitWriter writer(format.bitDepth);
            for (int32_t x = pass.x; x < size.width; x += pass.stepX)
                for (const uint32_t sample : MakePngPixel(format, x, y).samples)
                    writer.Put(sample);
            const std::string raw = writer.Take();
            // A pass that no column reaches has no rows at all.
            if (raw.empty())
                break;
            previous.resize(raw.size(), '\0');
            scanlines += FilterRow(raw, previous, bytesPerPixel, static_cast<Filter>(row++ % kFilterCount));
            previous = raw;
        }
    }
    return scanlines;
}

std::string MakePngHeader(const PngFormat& format, const SizeI& size) {
    std::string header;
    PutBigEndian(header, static_cast<uint32_t>(size.width));
    PutBigEndian(header, static_cast<uint32_t>(size.height));
    header += static_cast<char>(format.bitDepth);
    header += static_cast<char>(format.color);
    header += std::string(2, '\0'); // deflate, adaptive filtering
    header += static_cast<char>(format.interlaced ? 1 : 0);
    return header;
}

void PutPalette(std::string& png, uint32_t bitDepth) {
    std::string colors;
    std::string alphas;
    for (uint32_t index = 0; index < GetPaletteSize(bitDepth); ++index) {
        const Rgba entry = PaletteEntry(index, true);
        colors += {static_cast<char>(entry.red), static_cast<char>(entry.green), static_cast<char>(entry.blue)};
        alphas += static_cast<char>(entry.alpha);
    }
    PutChunk(png, "PLTE", colors);
    PutChunk(png, "tRNS", alphas);
}

Rgba MakeBmpPixel(const BmpFormat& format, int32_t x, int32_t y, uint32_t& stored) {
    constexpr uint32_t kLevels = 256;
    if (format.bitCount <= 8) {
        stored = LevelAt(x, y, 0, GetPaletteSize(format.bitCount));
        return PaletteEntry(stored, false);
    }
    if (format.bitCount == 16) {
        const auto full = [&](int32_t channel) { return LevelAt(x, y, channel, 2) != 0; };
        stored = (full(0) ? kFiveBitFull << kRedShift555 : 0) | (full(1) ? kFiveBitFull << kGreenShift555 : 0) |
                 (full(2) ? kFiveBitFull : 0);
        return {static_cast<uint8_t>(full(0) ? kFull : 0), static_cast<uint8_t>(full(1) ? kFull : 0),
                static_cast<uint8_t>(full(2) ? kFull : 0), kFull};
    }
    const Rgba color = format.alpha ? SettledColorAt(x, y)
                                    : Rgba{static_cast<uint8_t>(LevelAt(x, y, 0, kLevels)),
                                           static_cast<uint8_t>(LevelAt(x, y, 1, kLevels)),
                                           static_cast<uint8_t>(LevelAt(x, y, 2, kLevels)), kFull};
    // Blue first; a 32-bit pixel's fourth byte is unused unless it is alpha, and left 0 as writers leave it.
    stored = static_cast<uint32_t>(color.blue) | static_cast<uint32_t>(color.green) << 8 |
             static_cast<uint32_t>(color.red) << 16 | (format.alpha ? static_cast<uint32_t>(color.alpha) << 24 : 0);
    return color;
}

void PutBmpRow(std::string& bmp, const BmpFormat& format, const std::vector<uint32_t>& stored, size_t rowBytes) {
    const size_t start = bmp.size();
    if (format.bitCount <= 8) {
        BitWriter writer(format.bitCount);
        for (const uint32_t index : stored)
            writer.Put(index);
        bmp += writer.Take();
    } else {
        for (const uint32_t value : stored)
            PutLittleEndian(bmp, value, format.bitCount / 8);
    }
    bmp.resize(start + rowBytes, '\0');
}

bool IsPng(std::string_view picture) {
    return picture.starts_with(kPngSignature);
}

} // namespace

std::vector<size_t> FindPngChunks(std::string_view png) {
    std::vector<size_t> chunks;
    for (size_t at = kFirstChunk; at + kPngChunkFrameBytes <= png.size();) {
        const uint32_t length = ReadField(png, {at, true});
        if (length > png.size() - at - kPngChunkFrameBytes)
            break;
        chunks.push_back(at);
        at += kPngChunkFrameBytes + length;
    }
    return chunks;
}

std::vector<PngFormat> GetPngFormats() {
    const struct {
        PngColor color;
        std::vector<uint8_t> depths;
    } kinds[] = {{PngColor::Grey, {1, 2, 4, 8, 16}},
                 {PngColor::Rgb, {8, 16}},
                 {PngColor::Palette, {1, 2, 4, 8}},
                 {PngColor::GreyAlpha, {8, 16}},
                 {PngColor::Rgba, {8, 16}}};
    std::vector<PngFormat> formats;
    for (const auto& [color, depths] : kinds)
        for (const uint8_t depth : depths)
            for (const bool interlaced : {false, true})
                formats.push_back({color, depth, interlaced});
    return formats;
}

std::vector<BmpFormat> GetBmpFormats() {
    std::vector<BmpFormat> formats;
    for (const uint16_t bitCount : {1, 4, 8, 16, 24, 32})
        for (const bool topDown : {false, true})
            formats.push_back({bitCount, topDown});
    for (const uint16_t bitCount : {1, 4, 8, 24})
        formats.push_back({bitCount, false, BmpHeader::Core});
    return formats;
}

PictureFile MakePng(const PngFormat& format, const SizeI& size) {
    return MakePng(format, size, {});
}

PictureFile MakePng(const PngFormat& format, const SizeI& size, const PngExtras& extras) {
    PictureFile picture{std::string(kPngSignature), {}};
    PutChunk(picture.bytes, "IHDR", MakePngHeader(format, size));
    if (format.color == PngColor::Palette)
        PutPalette(picture.bytes, format.bitDepth);
    for (const auto& [type, data] : extras.chunks)
        PutChunk(picture.bytes, type, data);
    PutChunk(picture.bytes, "IDAT", Zlib(MakeScanlines(format, size)));
    for (int32_t chunk = 1; chunk < extras.dataChunks; ++chunk)
        PutChunk(picture.bytes, "IDAT", "");
    for (const auto& [type, data] : extras.chunksAfterData)
        PutChunk(picture.bytes, type, data);
    PutChunk(picture.bytes, "IEND", "");
    picture.bytes += extras.afterEnd;
    for (int32_t y = 0; y < size.height; ++y)
        for (int32_t x = 0; x < size.width; ++x)
            picture.pixels.push_back(MakePngPixel(format, x, y).color.ToArgb());
    return picture;
}

PngChunk MakeCompressedPngChunk(std::string_view type, size_t inflated) {
    const auto head = std::ranges::find(kCompressedChunkHeads, type, [](const auto& entry) { return entry.first; });
    const std::string zeros(inflated, '\0');
    uLongf length = compressBound(static_cast<uLong>(zeros.size()));
    std::string compressed(length, '\0');
    compress2(reinterpret_cast<Bytef*>(compressed.data()), &length, reinterpret_cast<const Bytef*>(zeros.data()),
              static_cast<uLong>(zeros.size()), Z_BEST_COMPRESSION);
    compressed.resize(length);
    return {std::string(type), std::string(head->second) + compressed};
}

/// Where the parts of a BMP lie, and how large they are.
struct BmpLayout {
    BmpLayout(const BmpFormat& format, const SizeI& size)
        : isCore(format.header == BmpHeader::Core), paletteSize(format.bitCount > kLargestPaletteBits ? 0
                                                                : isCore ? 1u << format.bitCount
                                                                         : GetPaletteSize(format.bitCount)),
          entrySize(isCore ? kBmpCorePaletteEntry : kBmpPaletteEntry),
          headerSize(isCore ? kBmpCoreHeaderSize : kBmpInfoHeaderSize),
          pixelOffset(kBmpFileHeaderSize + headerSize + paletteSize * entrySize),
          rowBytes((static_cast<size_t>(size.width) * format.bitCount + kBmpRowAlignmentBits - 1) /
                   kBmpRowAlignmentBits * (kBmpRowAlignmentBits / kBitsPerByte)),
          pixelBytes(static_cast<uint32_t>(rowBytes * size.height)) {}

    bool isCore;
    uint32_t paletteSize;
    uint32_t entrySize;
    uint32_t headerSize;
    uint32_t pixelOffset;
    size_t rowBytes;
    uint32_t pixelBytes;
};

void PutBmpHeaders(std::string& bmp, const BmpFormat& format, const SizeI& size, const BmpLayout& layout,
                   uint32_t compression = kBmpUncompressed) {
    PutLittleEndian(bmp, layout.pixelOffset + layout.pixelBytes);
    PutLittleEndian(bmp, 0); // reserved
    PutLittleEndian(bmp, layout.pixelOffset);
    PutLittleEndian(bmp, layout.headerSize);
    if (layout.isCore) {
        PutLittleEndian(bmp, static_cast<uint32_t>(size.width), kShortBytes);
        PutLittleEndian(bmp, static_cast<uint32_t>(size.height), kShortBytes);
        PutLittleEndian(bmp, kBmpPlanes, kShortBytes);
        PutLittleEndian(bmp, format.bitCount, kShortBytes);
        return;
    }
    PutLittleEndian(bmp, static_cast<uint32_t>(size.width));
    PutLittleEndian(bmp, static_cast<uint32_t>(format.topDown ? -size.height : size.height));
    PutLittleEndian(bmp, kBmpPlanes, kShortBytes);
    PutLittleEndian(bmp, format.bitCount, kShortBytes);
    PutLittleEndian(bmp, compression);
    PutLittleEndian(bmp, layout.pixelBytes);
    PutLittleEndian(bmp, kPixelsPerMetre);
    PutLittleEndian(bmp, kPixelsPerMetre);
    PutLittleEndian(bmp, layout.paletteSize);
    PutLittleEndian(bmp, 0); // every colour is important
}

void PutBmpPalette(std::string& bmp, const BmpLayout& layout) {
    for (uint32_t index = 0; index < layout.paletteSize; ++index) {
        const Rgba entry = PaletteEntry(index, false);
        const uint32_t bgr = static_cast<uint32_t>(entry.blue) | static_cast<uint32_t>(entry.green) << kBitsPerByte |
                             static_cast<uint32_t>(entry.red) << 2 * kBitsPerByte;
        PutLittleEndian(bmp, bgr, static_cast<int>(layout.entrySize));
    }
}

PictureFile MakeBmp(const BmpFormat& format, const SizeI& size) {
    const BmpLayout layout(format, size);
    PictureFile picture{std::string(kBmpSignature), {}};
    PutBmpHeaders(picture.bytes, format, size, layout);
    PutBmpPalette(picture.bytes, layout);

    std::vector<std::vector<uint32_t>> rows(size.height);
    for (int32_t y = 0; y < size.height; ++y) {
        for (int32_t x = 0; x < size.width; ++x) {
            uint32_t stored = 0;
            picture.pixels.push_back(MakeBmpPixel(format, x, y, stored).ToArgb());
            rows[y].push_back(stored);
        }
    }
    // The oldest header knows no top-down rows.
    if (layout.isCore || !format.topDown)
        std::ranges::reverse(rows);
    for (const std::vector<uint32_t>& row : rows)
        PutBmpRow(picture.bytes, format, row, layout.rowBytes);
    return picture;
}

std::string MakeRunLengthBmp(const SizeI& size, std::string_view runs, uint32_t colors) {
    const BmpFormat format{8, false};
    BmpLayout layout(format, size);
    layout.paletteSize = colors;
    layout.pixelOffset = kBmpFileHeaderSize + layout.headerSize + colors * layout.entrySize;
    layout.pixelBytes = static_cast<uint32_t>(runs.size());
    std::string bmp(kBmpSignature);
    PutBmpHeaders(bmp, format, size, layout, kBmpRunLength8);
    PutBmpPalette(bmp, layout);
    return bmp + std::string(runs);
}

std::vector<LengthField> FindLengthFields(std::string_view picture) {
    std::vector<LengthField> fields;
    const auto add = [&](size_t offset, bool bigEndian) {
        if (offset + 4 <= picture.size())
            fields.push_back({offset, bigEndian});
    };
    if (IsPng(picture)) {
        add(kPngWidthOffset, true);
        add(kPngHeightOffset, true);
        // Each chunk's length, and that of the first one that runs past the end.
        size_t next = kFirstChunk;
        for (const size_t chunk : FindPngChunks(picture)) {
            add(chunk, true);
            next = chunk + kPngChunkFrameBytes + ReadField(picture, {chunk, true});
        }
        add(next, true);
    } else if (picture.starts_with(kBmpSignature)) {
        for (const size_t offset : kBmpLengthOffsets)
            add(offset, false);
    } else {
        FindOtherLengthFields(picture, fields);
    }
    return fields;
}

uint32_t ReadField(std::string_view picture, const LengthField& field) {
    uint32_t value = 0;
    for (int i = 0; i < field.bytes; ++i) {
        const auto byte = static_cast<uint8_t>(picture[field.offset + (field.bigEndian ? i : field.bytes - 1 - i)]);
        value = value << 8 | byte;
    }
    return value;
}

void WriteField(std::string& picture, const LengthField& field, uint32_t value) {
    std::string bytes;
    PutNumber(bytes, value, field.bytes, field.bigEndian);
    picture.replace(field.offset, bytes.size(), bytes);
}

void RewritePngChecksums(std::string& picture) {
    if (!IsPng(picture))
        return;
    for (const size_t chunk : FindPngChunks(picture)) {
        const uint32_t length = ReadField(picture, {chunk, true});
        const std::string_view content = std::string_view(picture).substr(chunk + 4, 4 + length);
        WriteField(picture, {chunk + kPngChunkHeaderBytes + length, true}, Crc32(content));
    }
}

std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (size_t at = 0; at + 1 < hex.size(); at += 2)
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16));
    return bytes;
}

} // namespace Orn::Testing
