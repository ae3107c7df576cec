// JPEG: the frame headers' sizes, and what a frame of several scans costs.

#include "ornframework/Utilities/Graphics/PictureHeader.h"

#include "Tests/Support/Graphics/MeasureCases.h"
#include "Tests/Support/Graphics/PictureFiles.h"

#include <gmock/gmock.h>

namespace Orn::Testing {
namespace {

constexpr uint8_t kBaseline = PictureFormat::Jpeg::kBaselineFrame;
constexpr uint8_t kExtended = 0xC1;
constexpr uint8_t kProgressive = PictureFormat::Jpeg::kProgressiveFrame;
constexpr uint8_t kLossless = 0xC3;
constexpr uint8_t kArithmeticProgressive = 0xCA;
constexpr uint8_t kTables = PictureFormat::Jpeg::kHuffmanTables;
constexpr uint8_t kScan = PictureFormat::Jpeg::kStartOfScan;
constexpr uint8_t kApplication = 0xE0;

std::string BigShort(size_t value) {
    return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
}

std::string Segment(uint8_t code, std::string_view content) {
    return std::string{'\xFF', static_cast<char>(code)} + BigShort(content.size() + 2) + std::string(content);
}

/// Each byte of `samplings` is a component's horizontal and vertical factors.
std::string Frame(uint8_t code, uint8_t precision, size_t width, size_t height, std::string_view samplings) {
    std::string content = std::string(1, static_cast<char>(precision)) + BigShort(height) + BigShort(width) +
                          static_cast<char>(samplings.size());
    for (const char sampling : samplings)
        content += std::string{'\x01', sampling, '\x00'};
    return Segment(code, content);
}

std::string Scan(size_t components) {
    std::string content(1, static_cast<char>(components));
    for (size_t i = 0; i < components; ++i)
        content += std::string{'\x01', '\x00'};
    return Segment(kScan, content + FromHex("003F00"));
}

const std::string kStart = FromHex("FFD8");
const std::string kEnd = FromHex("FFD9");
const std::string kHeader = Segment(kApplication, "JFIF");
const std::string kHuffman = Segment(kTables, FromHex("0001020304"));
/// Stuffing, a restart, and fill before the marker that follows.
const std::string kEntropy = FromHex("12FF0034FFD056FFFF");
const std::string kColorSampling("\x22\x11\x11", 3);

std::string Picture(const std::string& frame, const std::string& scans = Scan(3) + kEntropy) {
    return kStart + kHeader + frame + kHuffman + scans + kEnd;
}

TEST(JpegReaderTest, MeasuresEveryProcessAndCountsTheCoefficientsOfSeveralScans) {
    // 100 by 50 in three components, the first sampled twice as densely: rows of 300 bytes as decoded (held twice) and
    // of 400 in GDI+'s image; where there are several scans, 7 by 4 units of blocks, the first component's 4 blocks a
    // unit.
    constexpr uint64_t kPixels = (2 * 300 + 400) * 50;
    constexpr uint64_t kCoefficients = (7 * 4 * (4 + 1 + 1)) * 64 * 2;
    const std::string baseline = Frame(kBaseline, 8, 100, 50, kColorSampling);
    const MeasureCase cases[] = {
        {"baseline", Picture(baseline), {100, 50}, kPixels},
        {"progressive", Picture(Frame(kProgressive, 8, 100, 50, kColorSampling)), {100, 50}, kPixels + kCoefficients},
        {"arithmetic progressive",
         Picture(Frame(kArithmeticProgressive, 8, 100, 50, kColorSampling)),
         {100, 50},
         kPixels + kCoefficients},
        {"sequential, first scan of one component",
         Picture(baseline, Scan(1) + kEntropy + Scan(2) + kEntropy),
         {100, 50},
         kPixels + kCoefficients},
        {"ends inside the entropy-coded data", kStart + baseline + Scan(3) + "\x12\x34", {100, 50}, kPixels},
        // Rows of 10 pixels at 16 bits and, in GDI+'s image, 32; at 32 bits in CMYK.
        {"grey of 12 bits", Picture(Frame(kExtended, 12, 10, 10, "\x11"), Scan(1)), {10, 10}, (2 * 20 + 40) * 10},
        {"lossless", Picture(Frame(kLossless, 8, 10, 10, "\x11"), Scan(1)), {10, 10}, (2 * 20 + 40) * 10},
        {"CMYK", Picture(Frame(kBaseline, 8, 10, 10, "\x11\x11\x11\x11"), Scan(4)), {10, 10}, (2 * 40 + 40) * 10},
        // 8188 blocks a side in each of the three components.
        {"progressive of 65,500 by 65,500",
         Picture(Frame(kProgressive, 8, 65500, 65500, "\x11\x11\x11")),
         {65500, 65500},
         uint64_t{65500} * 65500 * (2 * 3 + 4) + uint64_t{8188} * 8188 * 3 * 64 * 2},
    };
    ExpectMeasures(PictureKind::Jpeg, cases);
}

TEST(JpegReaderTest, RefusesDamagedSegmentsAndFramesThatCannotBeMeasured) {
    const auto withFrame = [](std::string_view content) { return Picture(Segment(kBaseline, content)); };
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"no frame", kStart + kHeader + kHuffman + kEnd},
        {"a scan before the frame", kStart + Scan(3) + Frame(kBaseline, 8, 10, 10, kColorSampling) + kEnd},
        {"a length of 0", kStart + FromHex("FFE00000") + Frame(kBaseline, 8, 10, 10, "\x11") + kEnd},
        {"a length of 1", kStart + FromHex("FFE00001") + Frame(kBaseline, 8, 10, 10, "\x11") + kEnd},
        {"a length past the end", kStart + Frame(kBaseline, 8, 10, 10, "\x11") + FromHex("FFE00100") + kEnd},
        {"no components", withFrame(FromHex("08000A000A00"))},
        {"components past the length", withFrame(FromHex("08000A000A02011100"))},
        {"no width", Picture(Frame(kBaseline, 8, 0, 10, kColorSampling))},
        {"no height", Picture(Frame(kBaseline, 8, 10, 0, kColorSampling))},
        {"no horizontal sampling", Picture(Frame(kBaseline, 8, 10, 10, "\x01"))},
        {"no vertical sampling", Picture(Frame(kBaseline, 8, 10, 10, "\x10"))},
        {"horizontal sampling of 5", Picture(Frame(kBaseline, 8, 10, 10, "\x51"))},
        {"vertical sampling of 5", Picture(Frame(kBaseline, 8, 10, 10, "\x15"))},
        {"a scan of no components", Picture(Frame(kBaseline, 8, 10, 10, "\x11"), Segment(kScan, FromHex("00003F00")))},
        {"a scan's components past its length",
         Picture(Frame(kBaseline, 8, 10, 10, "\x11"), Segment(kScan, FromHex("020100003F00")))},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_FALSE(MeasureText(bytes)) << name;

    // Cut before the frame ends, or inside a later segment; a lone 0xFF at the end is no marker yet.
    const std::string head = kStart + kHeader + Frame(kBaseline, 8, 100, 50, kColorSampling);
    const std::string intact = head + kHuffman + Scan(3) + kEntropy + kEnd;
    for (size_t length = 0; length < head.size(); ++length)
        EXPECT_FALSE(MeasureText(intact.substr(0, length))) << length;
    size_t segmentStart = head.size();
    for (const std::string& segment : {kHuffman, Scan(3)}) {
        for (size_t length = segmentStart + 2; length < segmentStart + segment.size(); ++length)
            EXPECT_FALSE(MeasureText(intact.substr(0, length))) << length;
        segmentStart += segment.size();
    }
}

} // namespace
} // namespace Orn::Testing
