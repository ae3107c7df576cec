// JPEG pictures of flat 8 by 8 blocks: each block has only its DC coefficient, so that a minimal encoder of DC
// differences and end-of-block codes makes them, and a sound decoder gives each block one known level.

#include "Tests/Support/Graphics/PictureFiles.h"

#include "Tests/Support/Graphics/PictureWriting.h"
#include "ornframework/Utilities/Graphics/PictureHeader.h"

#include <cmath>

namespace Orn::Testing {
namespace {

using namespace PictureWriting;
using namespace PictureFormat::Jpeg;

constexpr int32_t kBlockSide = 8;
/// The DC quantiser: a flat block of level 128 + 16q has the quantised DC coefficient q, so levels 0 to 240 in steps
/// of 16 are exact, and the differences between blocks stay within four bits.
constexpr uint32_t kDcQuantiser = 128;
constexpr int32_t kLevelStep = 16;
constexpr int32_t kLevelSteps = 16;
constexpr int32_t kCentreLevel = 128;
/// Chroma stays within two steps of neutral, so that the colours stay inside RGB.
constexpr int32_t kChromaSteps = 5;
constexpr int32_t kCoefficients = 64;
constexpr int32_t kLongestDcCategory = 5;
/// Every DC category has a code of three bits, 000 to 101; the only AC code, end-of-block, is the single bit 0.
constexpr int32_t kDcCodeBits = 3;
constexpr int32_t kEndOfBlockBits = 1;
constexpr int32_t kHuffmanLengths = 16;
constexpr int32_t kLastCoefficient = 63;
/// JPEG's tolerance, in levels of a channel, for rounding in the colour conversions.
constexpr int32_t kTolerance = 3;

// Markers beside those of PictureFormat::Jpeg.
constexpr uint8_t kJfifMarker = 0xE0;
constexpr uint8_t kAdobeMarker = 0xEE;
constexpr uint8_t kQuantisationMarker = 0xDB;
constexpr uint8_t kSamplingOneByOne = 0x11;
constexpr uint8_t kAcTableClass = 0x10;
constexpr uint8_t kSampleBits = 8;

/// A segment's length counts itself.
constexpr uint32_t kLengthBytes = 2;

std::string_view kJfifPayload() {
    // Version 1.1, no units, aspect 1:1, no thumbnail.
    static const std::string payload("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);
    return payload;
}

std::string_view kAdobePayload() {
    // Version 100, no flags, transform 0: the four components are CMYK as they are, no YCbCr.
    static const std::string payload("Adobe\0\x64\0\0\0\0\0", 12);
    return payload;
}

void PutSegment(std::string& jpeg, uint8_t marker, std::string_view payload) {
    jpeg += static_cast<char>(kMarkerPrefix);
    jpeg += static_cast<char>(marker);
    PutBigEndian(jpeg, static_cast<uint32_t>(payload.size() + kLengthBytes), kShortBytes);
    jpeg += payload;
}

std::string MakeHuffmanTables() {
    std::string tables;
    tables += '\0'; // DC, table 0
    for (int32_t length = 1; length <= kHuffmanLengths; ++length)
        tables += static_cast<char>(length == kDcCodeBits ? kLongestDcCategory + 1 : 0);
    for (int32_t category = 0; category <= kLongestDcCategory; ++category)
        tables += static_cast<char>(category);
    tables += static_cast<char>(kAcTableClass); // AC, table 0
    for (int32_t length = 1; length <= kHuffmanLengths; ++length)
        tables += static_cast<char>(length == kEndOfBlockBits ? 1 : 0);
    tables += '\0'; // end-of-block
    return tables;
}

/// Writes bits from the highest, stuffs a zero byte after each 0xFF, and pads the last byte with ones.
class EntropyWriter {
public:
    void Put(uint32_t bits, int32_t count) {
        for (int32_t bit = count - 1; bit >= 0; --bit) {
            mPending = mPending << 1 | (bits >> bit & 1);
            if (++mPendingBits == kSampleBits)
                Flush();
        }
    }

    std::string Take() {
        while (mPendingBits != 0)
            Put(1, 1);
        return std::move(mBytes);
    }

private:
    void Flush() {
        mBytes += static_cast<char>(mPending);
        if (mPending == kMarkerPrefix)
            mBytes += '\0';
        mPending = 0;
        mPendingBits = 0;
    }

    std::string mBytes;
    uint32_t mPending = 0;
    int32_t mPendingBits = 0;
};

void PutDcDifference(EntropyWriter& writer, int32_t difference) {
    const auto magnitude = static_cast<uint32_t>(std::abs(difference));
    int32_t category = 0;
    while (magnitude >> category != 0)
        ++category;
    writer.Put(static_cast<uint32_t>(category), kDcCodeBits);
    // A negative difference is sent as its ones' complement in `category` bits.
    writer.Put(difference >= 0 ? magnitude : (1u << category) - 1 - magnitude, category);
}

/// The quantised DC coefficient of a block of one component, from -8 to 7.
int32_t BlockCoefficient(const JpegForm form, int32_t blockX, int32_t blockY, int32_t component) {
    const bool isChroma = form != JpegForm::Cmyk && component > 0;
    if (isChroma)
        return static_cast<int32_t>(LevelAt(blockX, blockY, component, kChromaSteps)) - kChromaSteps / 2;
    return static_cast<int32_t>(LevelAt(blockX, blockY, component, kLevelSteps)) - kLevelSteps / 2;
}

int32_t CountComponents(JpegForm form) {
    switch (form) {
    case JpegForm::Grey:
        return 1;
    case JpegForm::Cmyk:
        return 4;
    case JpegForm::Baseline:
    case JpegForm::Progressive:
        break;
    }
    return 3;
}

struct Blocks {
    int32_t across;
    int32_t down;
};

/// The DC coefficients of the blocks of `components` (each scan interleaves the ones that it holds).
std::string MakeDcScan(JpegForm form, const Blocks& blocks, int32_t components, bool withEndOfBlock) {
    EntropyWriter writer;
    std::vector<int32_t> previous(components, 0);
    for (int32_t blockY = 0; blockY < blocks.down; ++blockY) {
        for (int32_t blockX = 0; blockX < blocks.across; ++blockX) {
            for (int32_t component = 0; component < components; ++component) {
                const int32_t coefficient = BlockCoefficient(form, blockX, blockY, component);
                PutDcDifference(writer, coefficient - previous[component]);
                previous[component] = coefficient;
                if (withEndOfBlock)
                    writer.Put(0, kEndOfBlockBits);
            }
        }
    }
    return writer.Take();
}

/// Of a progressive frame, the scan of one component's AC coefficients, which are all zero.
std::string MakeAcScan(const Blocks& blocks) {
    EntropyWriter writer;
    for (int32_t block = 0; block < blocks.across * blocks.down; ++block)
        writer.Put(0, kEndOfBlockBits);
    return writer.Take();
}

std::string MakeScanHeader(int32_t firstComponent, int32_t components, int32_t firstCoefficient,
                           int32_t lastCoefficient) {
    std::string header(1, static_cast<char>(components));
    for (int32_t component = firstComponent; component < firstComponent + components; ++component) {
        header += static_cast<char>(component + 1);
        header += '\0'; // DC and AC table 0
    }
    header += static_cast<char>(firstCoefficient);
    header += static_cast<char>(lastCoefficient);
    header += '\0'; // no successive approximation
    return header;
}

std::string MakeFrameHeader(const SizeI& size, int32_t components) {
    std::string header(1, static_cast<char>(kSampleBits));
    PutBigEndian(header, static_cast<uint32_t>(size.height), kShortBytes);
    PutBigEndian(header, static_cast<uint32_t>(size.width), kShortBytes);
    header += static_cast<char>(components);
    for (int32_t component = 0; component < components; ++component) {
        header += static_cast<char>(component + 1);
        header += static_cast<char>(kSamplingOneByOne);
        header += '\0'; // quantisation table 0
    }
    return header;
}

uint8_t ToChannel(double level) {
    return static_cast<uint8_t>(std::lround(std::clamp(level, 0.0, static_cast<double>(kFull))));
}

/// The colour that a block of grey or of JFIF's YCbCr decodes to.
Rgba BlockColor(JpegForm form, int32_t blockX, int32_t blockY) {
    int32_t levels[4] = {};
    for (int32_t component = 0; component < CountComponents(form); ++component)
        levels[component] = kCentreLevel + kLevelStep * BlockCoefficient(form, blockX, blockY, component);
    switch (form) {
    case JpegForm::Grey: {
        const auto grey = static_cast<uint8_t>(levels[0]);
        return {grey, grey, grey, kFull};
    }
    case JpegForm::Cmyk:
    case JpegForm::Baseline:
    case JpegForm::Progressive:
        break;
    }
    const double luma = levels[0];
    const double blue = levels[1] - kCentreLevel;
    const double red = levels[2] - kCentreLevel;
    return {ToChannel(luma + 1.402 * red), ToChannel(luma - 0.344136 * blue - 0.714136 * red),
            ToChannel(luma + 1.772 * blue), kFull};
}

} // namespace

PictureFile MakeJpeg(JpegForm form, const SizeI& size) {
    const int32_t components = CountComponents(form);
    const Blocks blocks{(size.width + kBlockSide - 1) / kBlockSide, (size.height + kBlockSide - 1) / kBlockSide};
    PictureFile picture{{static_cast<char>(kMarkerPrefix), static_cast<char>(kStartOfImage)}, {}, kTolerance};
    std::string& jpeg = picture.bytes;
    PutSegment(jpeg, form == JpegForm::Cmyk ? kAdobeMarker : kJfifMarker,
               form == JpegForm::Cmyk ? kAdobePayload() : kJfifPayload());
    PutSegment(jpeg, kQuantisationMarker, '\0' + std::string(kCoefficients, static_cast<char>(kDcQuantiser)));
    PutSegment(jpeg, kHuffmanTables, MakeHuffmanTables());
    const bool progressive = form == JpegForm::Progressive;
    PutSegment(jpeg, progressive ? kProgressiveFrame : kBaselineFrame, MakeFrameHeader(size, components));
    PutSegment(jpeg, kStartOfScan, MakeScanHeader(0, components, 0, progressive ? 0 : kLastCoefficient));
    jpeg += MakeDcScan(form, blocks, components, !progressive);
    for (int32_t component = 0; progressive && component < components; ++component) {
        PutSegment(jpeg, kStartOfScan, MakeScanHeader(component, 1, 1, kLastCoefficient));
        jpeg += MakeAcScan(blocks);
    }
    jpeg += static_cast<char>(kMarkerPrefix);
    jpeg += static_cast<char>(kEndOfImage);

    // How CMYK becomes RGB is the decoder's choice, so its pixels are not known.
    for (int32_t y = 0; y < size.height && form != JpegForm::Cmyk; ++y)
        for (int32_t x = 0; x < size.width; ++x)
            picture.pixels.push_back(BlockColor(form, x / kBlockSide, y / kBlockSide).ToArgb());
    return picture;
}

} // namespace Orn::Testing
