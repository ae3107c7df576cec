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
/// Every DC category has a code of three bits, 000 to 101. End-of-block is the single AC code 0, and in a progressive
/// frame the runs of 2 to the power of 1 to 14 empty blocks take the codes 10000 to 11101, each followed by as many
/// bits that add to the run.
constexpr int32_t kDcCodeBits = 3;
constexpr int32_t kEndOfBlockBits = 1;
constexpr int32_t kLongestRunPower = 14;
constexpr int32_t kRunCodeBits = 5;
constexpr uint32_t kFirstRunCode = 0x10;
constexpr int32_t kLongestRun = (1 << (kLongestRunPower + 1)) - 1;
constexpr uint8_t kRunSymbolShift = 4;
constexpr int32_t kHuffmanLengths = 16;
constexpr int32_t kLastCoefficient = 63;
/// JPEG's tolerance, in levels of a channel, for rounding in the colour conversions.
constexpr int32_t kTolerance = 3;

// Markers beside those of PictureFormat::Jpeg.
constexpr uint8_t kJfifMarker = 0xE0;
constexpr uint8_t kAdobeMarker = 0xEE;
constexpr uint8_t kQuantisationMarker = 0xDB;
constexpr uint8_t kRestartIntervalMarker = 0xDD;
constexpr uint8_t kFirstRestartMarker = 0xD0;
constexpr int32_t kRestartMarkers = 8;
constexpr uint8_t kArithmeticConditioningMarker = 0xCC;
constexpr uint8_t kArithmeticSequentialFrame = 0xC9;
constexpr uint8_t kArithmeticProgressiveFrame = 0xCA;
/// Each coefficient's first scan shifts it this far, and each later one refines it by a bit, down to 0.
constexpr int32_t kDeepestApproximation = 13;
constexpr int32_t kTableSlots = 4;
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

/// Of the table's number; and where `extraCodes` is not 0, another AC table of that many codes of 9 bits, which no scan
/// uses.
std::string MakeHuffmanTables(int32_t table, int32_t extraCodes) {
    std::string tables;
    tables += static_cast<char>(table); // DC
    for (int32_t length = 1; length <= kHuffmanLengths; ++length)
        tables += static_cast<char>(length == kDcCodeBits ? kLongestDcCategory + 1 : 0);
    for (int32_t category = 0; category <= kLongestDcCategory; ++category)
        tables += static_cast<char>(category);
    tables += static_cast<char>(kAcTableClass | table); // AC
    for (int32_t length = 1; length <= kHuffmanLengths; ++length)
        tables += static_cast<char>(length == kEndOfBlockBits ? 1 : length == kRunCodeBits ? kLongestRunPower : 0);
    for (int32_t power = 0; power <= kLongestRunPower; ++power)
        tables += static_cast<char>(power << kRunSymbolShift); // end-of-block, then the runs
    if (extraCodes != 0) {
        // As many as a length's count holds at 9 bits, and the rest at 10.
        constexpr int32_t kExtraCodeBits = 9;
        constexpr int32_t kMostOfALength = 255;
        tables += static_cast<char>(kAcTableClass | (table + 1) % kTableSlots);
        for (int32_t length = 1; length <= kHuffmanLengths; ++length) {
            const int32_t count = length == kExtraCodeBits       ? std::min(extraCodes, kMostOfALength)
                                  : length == kExtraCodeBits + 1 ? std::max(extraCodes - kMostOfALength, 0)
                                                                 : 0;
            tables += static_cast<char>(count);
        }
        for (int32_t code = 0; code < extraCodes; ++code)
            tables += static_cast<char>(code);
    }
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

/// The DC coefficients of the blocks of `components` (each scan interleaves the ones that it holds). After every
/// `restartInterval` blocks, where it is not 0, the data restarts behind a marker.
std::string MakeDcScan(JpegForm form, const Blocks& blocks, int32_t components, bool withEndOfBlock,
                       int32_t restartInterval = 0) {
    EntropyWriter writer;
    std::string restarted;
    std::vector<int32_t> previous(components, 0);
    for (int32_t unit = 0; unit < blocks.across * blocks.down; ++unit) {
        if (restartInterval != 0 && unit != 0 && unit % restartInterval == 0) {
            restarted += writer.Take();
            restarted += static_cast<char>(kMarkerPrefix);
            restarted += static_cast<char>(kFirstRestartMarker + (unit / restartInterval - 1) % kRestartMarkers);
            std::ranges::fill(previous, 0);
        }
        const int32_t blockX = unit % blocks.across;
        const int32_t blockY = unit / blocks.across;
        for (int32_t component = 0; component < components; ++component) {
            const int32_t coefficient = BlockCoefficient(form, blockX, blockY, component);
            PutDcDifference(writer, coefficient - previous[component]);
            previous[component] = coefficient;
            if (withEndOfBlock)
                writer.Put(0, kEndOfBlockBits);
        }
    }
    return restarted + writer.Take();
}

/// Of a progressive frame, a scan of one component's AC coefficients, which are all zero: runs of empty blocks.
std::string MakeAcScan(const Blocks& blocks) {
    EntropyWriter writer;
    for (int32_t left = blocks.across * blocks.down; left > 0;) {
        const int32_t run = std::min(left, kLongestRun);
        int32_t power = 0;
        while (run >> (power + 1) != 0)
            ++power;
        if (power == 0) {
            writer.Put(0, kEndOfBlockBits);
        } else {
            writer.Put(kFirstRunCode + static_cast<uint32_t>(power) - 1, kRunCodeBits);
            writer.Put(static_cast<uint32_t>(run - (1 << power)), power);
        }
        left -= run;
    }
    return writer.Take();
}

struct ScanHeader {
    int32_t firstComponent;
    int32_t components;
    int32_t firstCoefficient;
    int32_t lastCoefficient;
    int32_t approximation = 0;
};

std::string MakeScanHeader(const ScanHeader& scan, int32_t table) {
    const auto& [firstComponent, components, firstCoefficient, lastCoefficient, approximation] = scan;
    std::string header(1, static_cast<char>(components));
    for (int32_t component = firstComponent; component < firstComponent + components; ++component) {
        header += static_cast<char>(component + 1);
        header += static_cast<char>(table << kRunSymbolShift | table); // DC and AC
    }
    header += static_cast<char>(firstCoefficient);
    header += static_cast<char>(lastCoefficient);
    header += static_cast<char>(approximation);
    return header;
}

std::string MakeFrameHeader(const SizeI& size, int32_t components, int32_t table) {
    std::string header(1, static_cast<char>(kSampleBits));
    PutBigEndian(header, static_cast<uint32_t>(size.height), kShortBytes);
    PutBigEndian(header, static_cast<uint32_t>(size.width), kShortBytes);
    header += static_cast<char>(components);
    for (int32_t component = 0; component < components; ++component) {
        header += static_cast<char>(component + 1);
        header += static_cast<char>(kSamplingOneByOne);
        header += static_cast<char>(table); // quantisation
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

/// Without a count, one band of every AC coefficient for each component. With one, that many scans in all, the first
/// of every DC coefficient: each coefficient of each component first shifted as far as it goes and then refined bit by
/// bit, a step for all of them at a time.
std::vector<ScanHeader> PlanAcScans(int32_t components, int32_t scans) {
    std::vector<ScanHeader> plan;
    if (scans == 0) {
        for (int32_t component = 0; component < components; ++component)
            plan.push_back({component, 1, 1, kLastCoefficient});
        return plan;
    }
    for (int32_t step = 0; step <= kDeepestApproximation; ++step) {
        const int32_t low = kDeepestApproximation - step;
        const int32_t high = step == 0 ? 0 : low + 1;
        for (int32_t component = 0; component < components; ++component)
            for (int32_t k = 1; k <= kLastCoefficient && std::ssize(plan) + 1 < scans; ++k)
                plan.push_back({component, 1, k, k, high << kRunSymbolShift | low});
    }
    return plan;
}

uint8_t FrameCode(bool progressive, bool arithmetic) {
    if (progressive)
        return arithmetic ? kArithmeticProgressiveFrame : kProgressiveFrame;
    return arithmetic ? kArithmeticSequentialFrame : kBaselineFrame;
}

} // namespace

PictureFile MakeJpeg(JpegForm form, const SizeI& size, const JpegLayout& layout) {
    const int32_t components = layout.components != 0 ? layout.components : CountComponents(form);
    const int32_t table = layout.tableNumber;
    const Blocks blocks{(size.width + kBlockSide - 1) / kBlockSide, (size.height + kBlockSide - 1) / kBlockSide};
    PictureFile picture{{static_cast<char>(kMarkerPrefix), static_cast<char>(kStartOfImage)}, {}, kTolerance};
    std::string& jpeg = picture.bytes;
    PutSegment(jpeg, form == JpegForm::Cmyk ? kAdobeMarker : kJfifMarker,
               form == JpegForm::Cmyk ? kAdobePayload() : kJfifPayload());
    PutSegment(jpeg, kQuantisationMarker,
               static_cast<char>(table) + std::string(kCoefficients, static_cast<char>(kDcQuantiser)));
    if (layout.arithmetic) {
        // DC table 0 with its bounds of 0 and 1, AC table 0 with its threshold of 5: as a decoder has them at first.
        PutSegment(jpeg, kArithmeticConditioningMarker, FromHex("00101005"));
    } else {
        PutSegment(jpeg, kHuffmanTables, MakeHuffmanTables(table, layout.extraTableCodes));
    }
    const bool progressive = form == JpegForm::Progressive || layout.progressive;
    if (layout.restartInterval != 0) {
        std::string interval;
        PutBigEndian(interval, static_cast<uint32_t>(layout.restartInterval), kShortBytes);
        PutSegment(jpeg, kRestartIntervalMarker, interval);
    }
    PutSegment(jpeg, FrameCode(progressive, layout.arithmetic), MakeFrameHeader(size, components, table));
    if (layout.components != 0) {
        // Each component in a scan of its own, of the first component's levels.
        const std::string data = MakeDcScan(form, blocks, 1, true, layout.restartInterval);
        for (int32_t component = 0; component < components; ++component) {
            PutSegment(jpeg, kStartOfScan, MakeScanHeader({component, 1, 0, kLastCoefficient}, table));
            jpeg += data;
        }
    } else {
        PutSegment(jpeg, kStartOfScan, MakeScanHeader({0, components, 0, progressive ? 0 : kLastCoefficient}, table));
        if (!layout.arithmetic)
            jpeg += MakeDcScan(form, blocks, components, !progressive, layout.restartInterval);
    }
    for (const ScanHeader& scan : progressive ? PlanAcScans(components, layout.scans) : std::vector<ScanHeader>()) {
        PutSegment(jpeg, kStartOfScan, MakeScanHeader(scan, table));
        if (!layout.arithmetic)
            jpeg += MakeAcScan(blocks);
    }
    jpeg += static_cast<char>(kMarkerPrefix);
    jpeg += static_cast<char>(kEndOfImage);

    // How CMYK becomes RGB is the decoder's choice, and what an arithmetic decoder makes of no data is its own, so
    // their pixels are not known; nor are those of a frame of components beyond its form's.
    for (int32_t y = 0; y < size.height && form != JpegForm::Cmyk && !layout.arithmetic && layout.components == 0; ++y)
        for (int32_t x = 0; x < size.width; ++x)
            picture.pixels.push_back(BlockColor(form, x / kBlockSide, y / kBlockSide).ToArgb());
    return picture;
}

int32_t GetMostProgressiveScans(JpegForm form) {
    return 1 + (kDeepestApproximation + 1) * kLastCoefficient * CountComponents(form);
}

} // namespace Orn::Testing
