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

/// Each byte of `samplings` is a component's horizontal and vertical factors; the components are numbered from 1.
std::string Frame(uint8_t code, uint8_t precision, size_t width, size_t height, std::string_view samplings) {
    std::string content = std::string(1, static_cast<char>(precision)) + BigShort(height) + BigShort(width) +
                          static_cast<char>(samplings.size());
    for (size_t i = 0; i < samplings.size(); ++i)
        content += std::string{static_cast<char>(i + 1), samplings[i], '\x00'};
    return Segment(code, content);
}

/// Of the components numbered in `ids`, with tables 0, and the spectral selection and approximation in `values`.
std::string Scan(std::string_view ids, std::string_view values = std::string_view("\x00\x3F\x00", 3)) {
    std::string content(1, static_cast<char>(ids.size()));
    for (const char id : ids)
        content += std::string{id, '\x00'};
    return Segment(kScan, content + std::string(values));
}

std::string Scan(size_t components) {
    return Scan(std::string_view("\x01\x02\x03\x04", components));
}

const std::string kStart = FromHex("FFD8");
const std::string kEnd = FromHex("FFD9");
const std::string kHeader = Segment(kApplication, "JFIF");
/// DC and AC table 0, each of one code of 1 bit.
const std::string kHuffman = Segment(kTables, FromHex("00"
                                                      "01000000000000000000000000000000"
                                                      "00"
                                                      "10"
                                                      "01000000000000000000000000000000"
                                                      "00"));
const std::string kQuantisation = Segment(0xDB, std::string(1, '\0') + std::string(64, '\x01'));
/// Stuffing, a restart, and fill before the marker that follows.
const std::string kEntropy = FromHex("12FF0034FFD056FFFF");
const std::string kColorSampling("\x22\x11\x11", 3);
/// Of three components: every DC coefficient, then each component's AC coefficients.
const std::string kProgressiveScans = Scan(std::string_view("\x01\x02\x03", 3), FromHex("000000")) + kEntropy +
                                      Scan("\x01", FromHex("013F00")) + Scan("\x02", FromHex("013F00")) +
                                      Scan("\x03", FromHex("013F00"));

std::string Picture(const std::string& frame, const std::string& scans = Scan(3) + kEntropy) {
    return kStart + kHeader + kQuantisation + frame + kHuffman + scans + kEnd;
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
        {"progressive",
         Picture(Frame(kProgressive, 8, 100, 50, kColorSampling), kProgressiveScans),
         {100, 50},
         kPixels + kCoefficients},
        {"arithmetic progressive",
         kStart + kQuantisation + Frame(kArithmeticProgressive, 8, 100, 50, kColorSampling) + kProgressiveScans + kEnd,
         {100, 50},
         kPixels + kCoefficients},
        {"sequential, first scan of one component",
         Picture(baseline, Scan(1) + kEntropy + Scan("\x02\x03") + kEntropy),
         {100, 50},
         kPixels + kCoefficients},
        {"ends inside the entropy-coded data",
         kStart + kQuantisation + kHuffman + baseline + Scan(3) + "\x12\x34",
         {100, 50},
         kPixels},
        // Rows of 10 pixels at 16 bits and, in GDI+'s image, 32; at 32 bits in CMYK.
        {"grey of 12 bits", Picture(Frame(kExtended, 12, 10, 10, "\x11"), Scan(1)), {10, 10}, (2 * 20 + 40) * 10},
        {"lossless",
         Picture(Frame(kLossless, 8, 10, 10, "\x11"), Scan("\x01", FromHex("010000"))),
         {10, 10},
         (2 * 20 + 40) * 10},
        {"CMYK", Picture(Frame(kBaseline, 8, 10, 10, "\x11\x11\x11\x11"), Scan(4)), {10, 10}, (2 * 40 + 40) * 10},
        // 8188 blocks a side in each of the three components.
        {"progressive of 65,500 by 65,500",
         Picture(Frame(kProgressive, 8, 65500, 65500, "\x11\x11\x11"), kProgressiveScans),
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
    const std::string head = kStart + kHeader + kQuantisation + Frame(kBaseline, 8, 100, 50, kColorSampling);
    const std::string intact = head + kHuffman + Scan(3) + kEntropy + kEnd;
    ASSERT_TRUE(MeasureText(intact));
    for (size_t length = 0; length < head.size(); ++length)
        EXPECT_FALSE(MeasureText(intact.substr(0, length))) << length;
    size_t segmentStart = head.size();
    for (const std::string& segment : {kHuffman, Scan(3)}) {
        for (size_t length = segmentStart + 2; length < segmentStart + segment.size(); ++length)
            EXPECT_FALSE(MeasureText(intact.substr(0, length))) << length;
        segmentStart += segment.size();
    }
}

// Every segment and scan is checked as a decoder reads it, whether or not it is measured: what a decoder refuses, or
// what the format does not allow, is refused here before GDI+ sees it.
TEST(JpegReaderTest, RefusesEveryPartThatIsNotSound) {
    const std::string grey = Frame(kBaseline, 8, 16, 16, "\x11");
    const std::string progressive = Frame(kProgressive, 8, 16, 16, "\x11");
    const auto withGrey = [&](const std::string& parts) {
        return kStart + kQuantisation + kHuffman + grey + parts + kEnd;
    };
    const auto withProgressive = [&](const std::string& scans) {
        return kStart + kQuantisation + kHuffman + progressive + Scan("\x01", FromHex("000000")) + scans + kEnd;
    };
    // Its class and number, the counts of its first lengths, and its values.
    const auto huffman = [](std::string_view selector, std::string_view counts, std::string_view values) {
        std::string hex = std::string(selector) + std::string(counts);
        hex.resize(hex.size() + 2 * 16 - counts.size(), '0');
        return Segment(kTables, FromHex(hex + std::string(values)));
    };
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        // The frame.
        {"a second frame", withGrey(grey + Scan(1))},
        {"a frame after a scan", withGrey(Scan(1) + grey)},
        {"a differential frame", Picture(Frame(0xC5, 8, 16, 16, "\x11"), Scan(1))},
        {"11 components", Picture(Frame(kExtended, 8, 16, 16, std::string(11, '\x11')), Scan(1))},
        {"a baseline frame of 12 bits", Picture(Frame(kBaseline, 12, 16, 16, "\x11"), Scan(1))},
        {"an extended frame of 10 bits", Picture(Frame(kExtended, 10, 16, 16, "\x11"), Scan(1))},
        {"a lossless frame of 1 bit", Picture(Frame(kLossless, 1, 16, 16, "\x11"), Scan("\x01", FromHex("010000")))},
        {"two components of one id", Picture(Segment(kBaseline, FromHex("080010001002"
                                                                        "011100"
                                                                        "011100")),
                                             Scan(1))},
        {"quantisation table 4", Picture(Segment(kBaseline, FromHex("080010001001"
                                                                    "011104")),
                                         Scan(1))},
        {"a frame longer than its components", Picture(Segment(kBaseline, FromHex("080010001001"
                                                                                  "011100"
                                                                                  "00")),
                                                       Scan(1))},
        // The scans' headers.
        {"a scan of a component that the frame lacks", withGrey(Scan("\x02"))},
        {"a scan of components out of order", Picture(Frame(kBaseline, 8, 16, 16, "\x11\x11"), Scan("\x02\x01"))},
        {"a scan of one component twice", Picture(Frame(kBaseline, 8, 16, 16, "\x11\x11"), Scan("\x01\x01"))},
        {"a scan of 5 components",
         Picture(Frame(kExtended, 8, 16, 16, std::string(5, '\x11')), Scan("\x01\x02\x03\x04\x05"))},
        {"a table selector of 4", withGrey(Segment(kScan, FromHex("010140003F00")))},
        {"a scan longer than its components", withGrey(Segment(kScan, FromHex("010100003F0000")))},
        {"an interleaved unit of 11 blocks",
         Picture(Frame(kBaseline, 8, 16, 16, std::string("\x44\x12\x11", 3)), Scan(3))},
        // What the process allows of a scan.
        {"a sequential scan of part of a block", withGrey(Scan("\x01", FromHex("003E00")))},
        {"a sequential scan with an approximation", withGrey(Scan("\x01", FromHex("003F01")))},
        {"a lossless scan of predictor 8",
         Picture(Frame(kLossless, 8, 16, 16, "\x11"), Scan("\x01", FromHex("080000")))},
        {"a lossless shift of the whole precision",
         Picture(Frame(kLossless, 8, 16, 16, "\x11"), Scan("\x01", FromHex("010008")))},
        {"a progressive DC scan with AC coefficients", withProgressive(Scan("\x01", FromHex("000100")))},
        {"a progressive band that ends before it starts", withProgressive(Scan("\x01", FromHex("050400")))},
        {"a progressive band past 63", withProgressive(Scan("\x01", FromHex("014000")))},
        {"a progressive band of two components",
         kStart + kQuantisation + kHuffman + Frame(kProgressive, 8, 16, 16, "\x11\x11") +
             Scan("\x01\x02", FromHex("000000")) + Scan("\x01\x02", FromHex("013F00")) + kEnd},
        {"a shift of 14", withProgressive(Scan("\x01", FromHex("013F0E")))},
        {"a refinement of more than a bit",
         withProgressive(Scan("\x01", FromHex("013F02")) + Scan("\x01", FromHex("013F20")))},
        // The progression.
        {"an AC band before its DC coefficients",
         kStart + kQuantisation + kHuffman + progressive + Scan("\x01", FromHex("013F00")) + kEnd},
        {"a coefficient coded twice",
         withProgressive(Scan("\x01", FromHex("013F00")) + Scan("\x01", FromHex("013F00")))},
        {"a refinement of what was not coded", withProgressive(Scan("\x01", FromHex("013F10")))},
        {"a refinement from another bit",
         withProgressive(Scan("\x01", FromHex("013F02")) + Scan("\x01", FromHex("013F10")))},
        {"a sequential component in two scans", withGrey(Scan(1) + Scan(1))},
        // The tables that a scan needs.
        {"a scan before its Huffman tables", kStart + kQuantisation + grey + Scan(1) + kHuffman + kEnd},
        {"a scan before its quantisation table", kStart + kHuffman + grey + Scan(1) + kQuantisation + kEnd},
        {"a scan without its AC table", kStart + kQuantisation + huffman("00", "01", "00") + grey + Scan(1) + kEnd},
        // Every table segment.
        {"a Huffman table of class 2", withGrey(huffman("20", "01", "00") + Scan(1))},
        {"Huffman table 4", withGrey(huffman("04", "01", "00") + Scan(1))},
        {"Huffman codes that overflow their length", withGrey(huffman("00", "02", "0000") + Scan(1))},
        {"a DC value of 17", withGrey(huffman("00", "01", "11") + Scan(1))},
        {"Huffman values past the segment", withGrey(huffman("00", "0002", "00") + Scan(1))},
        {"a quantisation table of 32 bits", withGrey(Segment(0xDB, "\x20" + std::string(64, '\x01')) + Scan(1))},
        {"quantisation table 4", withGrey(Segment(0xDB, "\x04" + std::string(64, '\x01')) + Scan(1))},
        {"a quantisation table cut short", withGrey(Segment(0xDB, "\x10" + std::string(64, '\x01')) + Scan(1))},
        {"an odd conditioning", withGrey(Segment(0xCC, FromHex("001000")) + Scan(1))},
        {"a DC conditioning whose low bound passes its high one", withGrey(Segment(0xCC, FromHex("0001")) + Scan(1))},
        {"an AC conditioning of 0", withGrey(Segment(0xCC, FromHex("1000")) + Scan(1))},
        {"an AC conditioning of 64", withGrey(Segment(0xCC, FromHex("1040")) + Scan(1))},
        {"a restart interval of three bytes", withGrey(Segment(0xDD, FromHex("000100")) + Scan(1))},
        {"a number of lines before a scan", withGrey(Segment(0xDC, FromHex("0010")) + Scan(1))},
        // What lies between segments.
        {"a reserved code", withGrey(Segment(0x02, "") + Scan(1))},
        {"the reserved frame code", withGrey(Segment(0xC8, "") + Scan(1))},
        {"an extension code", withGrey(Segment(0xF0, "") + Scan(1))},
        {"a hierarchical picture's definition", withGrey(Segment(0xDE, FromHex("080010001001011100")) + Scan(1))},
        {"a second start of image", withGrey(FromHex("FFD8") + Scan(1))},
        {"a restart outside entropy-coded data", withGrey(FromHex("FFD0") + Scan(1))},
        {"a stray byte between segments", withGrey(std::string(1, '\0') + Scan(1))},
        {"no scan", kStart + kQuantisation + kHuffman + grey + kEnd},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_FALSE(MeasureText(bytes)) << name;

    // What the same pictures are without their fault.
    const struct {
        const char* name;
        std::string bytes;
    } sound[] = {
        {"grey", withGrey(Scan(1))},
        {"progressive", withProgressive(Scan("\x01", FromHex("013F02")) + Scan("\x01", FromHex("013F21")))},
        {"tables between scans, fill, a number of lines and a restart interval",
         withGrey(FromHex("FFFF") + Segment(0xDD, FromHex("0001")) + Scan(1) + kEntropy + kHuffman +
                  Segment(0xDC, FromHex("0010")) + Segment(0xCC, FromHex("00101005")))},
        {"arithmetic, without Huffman tables",
         kStart + kQuantisation + Frame(0xC9, 8, 16, 16, "\x11") + Scan(1) + kEnd},
    };
    for (const auto& [name, bytes] : sound)
        EXPECT_TRUE(MeasureText(bytes)) << name;
}

} // namespace
} // namespace Orn::Testing
