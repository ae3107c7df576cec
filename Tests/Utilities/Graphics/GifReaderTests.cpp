// GIF: the logical screen, every frame, and the rasters that the decoder holds at once.

#include "ornframework/Utilities/Graphics/PictureHeader.h"

#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Graphics/MeasureCases.h"
#include "Tests/Support/Graphics/PictureFiles.h"
#include "Tests/Support/Graphics/TestGraphicsHost.h"
#include "ornframework/Utilities/Graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace Orn::Testing {
namespace {

std::string LittleShort(size_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

/// A screen with a colour table of two colours.
std::string Screen(std::string_view version, size_t width, size_t height) {
    return std::string(version) + LittleShort(width) + LittleShort(height) + FromHex("800000") +
           FromHex("000000FFFFFF");
}

/// `flags` may announce a local colour table, which `table` holds.
std::string Frame(size_t left, size_t top, size_t width, size_t height, char flags = 0, std::string_view table = {}) {
    return "\x2C" + LittleShort(left) + LittleShort(top) + LittleShort(width) + LittleShort(height) + flags +
           std::string(table) + FromHex("0202440100");
}

/// A screen of 4 by 4 with no colour table.
const std::string kScreenWithoutColors = "GIF89a" + FromHex("04000400000000");
const std::string kControl = FromHex("21F9040000000000");
const std::string kComment = FromHex("21FE0568656C6C6F00");
const std::string kTrailer = "\x3B";

TEST(GifReaderTest, MeasuresTheScreenCoveringEveryFrameAndEveryRaster) {
    // Rows padded to 4 bytes: each frame's raster at 1 byte a pixel, and the covered screen at 1 (held twice) and at 4.
    const MeasureCase cases[] = {
        {"one frame", Screen("GIF87a", 1, 1) + Frame(0, 0, 1, 1) + kTrailer, {1, 1}, 4 + 2 * 4 + 4},
        {"frames with extensions, one partly outside the screen",
         Screen("GIF89a", 10, 10) + kControl + Frame(0, 0, 10, 10) + kComment + kControl +
             Frame(8, 5, 6, 7, '\x80', FromHex("000000FFFFFF")) + kTrailer,
         {14, 12},
         12 * 10 + 8 * 7 + (2 * 16 + 56) * 12},
        {"no trailer", Screen("GIF89a", 1, 1) + Frame(0, 0, 1, 1), {1, 1}, 4 + 2 * 4 + 4},
        {"only a frame's own colours",
         kScreenWithoutColors + Frame(0, 0, 4, 4, '\x80', FromHex("000000FFFFFF")) + kTrailer,
         {4, 4},
         16 + 2 * 16 + 64},
    };
    ExpectMeasures(PictureKind::Gif, cases);
}

TEST(GifReaderTest, GdiPlusDecodesAMeasuredPictureWithinItsSize) {
    const LeakCheck leakCheck;
    const TestGraphicsHost host;
    constexpr const char* kFileName = "GifReaderTests.gif";
    const struct {
        std::string bytes;
        SizeI size;
    } cases[] = {
        {Screen("GIF89a", 1, 1) + Frame(0, 0, 1, 1) + kTrailer, {1, 1}},
        {Screen("GIF89a", 2, 2) + Frame(0, 0, 1, 1) + kControl + Frame(1, 1, 1, 1) + kTrailer, {2, 2}},
        {Screen("GIF89a", 1, 1) + Frame(1, 1, 1, 1) + kTrailer, {2, 2}},
    };
    for (const auto& [bytes, size] : cases) {
        std::ofstream(kFileName, std::ios::binary) << bytes;
        const SizeI decoded = MakeRC<LBitmap>(String(kFileName))->GetSize();
        EXPECT_EQ(std::remove(kFileName), 0);
        EXPECT_GT(decoded.width, 0);
        EXPECT_LE(decoded.width, size.width);
        EXPECT_LE(decoded.height, size.height);
    }
}

TEST(GifReaderTest, RefusesBlocksCutShortOrUnknownAndPicturesWithoutFrames) {
    const std::string screen = Screen("GIF89a", 4, 4);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"another version", Screen("GIF88a", 4, 4) + Frame(0, 0, 4, 4) + kTrailer},
        {"no frame", screen + kControl + kTrailer},
        {"an unknown block", screen + Frame(0, 0, 4, 4) + "\x2D" + kTrailer},
        {"a frame of no width", screen + Frame(0, 0, 0, 4) + kTrailer},
        {"a frame of no height", screen + Frame(0, 0, 4, 0) + kTrailer},
        {"a screen's colour table past the end",
         "GIF89a" + FromHex("04000400870000") + FromHex("000000FFFFFF") + Frame(0, 0, 4, 4) + kTrailer},
        {"a frame's colour table past the end", screen + Frame(0, 0, 4, 4, '\x87', FromHex("000000FFFFFF"))},
        {"a sub-block past the end", screen + kControl.substr(0, 3) + FromHex("FF0000") + kTrailer},
        // GDI+ reads the colours that such a frame lacks from nowhere.
        {"a frame without colours in a picture without any", kScreenWithoutColors + Frame(0, 0, 4, 4) + kTrailer},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_FALSE(MeasureText(bytes)) << name;

    // Cut anywhere before the frame's data ends.
    const std::string intact = screen + kComment + Frame(0, 0, 4, 4) + kTrailer;
    for (size_t length = 0; length + kTrailer.size() < intact.size(); ++length)
        EXPECT_FALSE(MeasureText(intact.substr(0, length))) << length;
}

// The decoder reads each extension's first sub-block at its fixed size, and a frame's code size as the width of its
// first codes.
TEST(GifReaderTest, RefusesExtensionsAndFramesThatTheDecoderCannotTake) {
    const std::string screen = Screen("GIF89a", 4, 4);
    const std::string frame = Frame(0, 0, 4, 4);
    const auto withCodeSize = [&](char size) {
        std::string bytes = screen + frame + kTrailer;
        bytes[screen.size() + 10] = size;
        return bytes;
    };
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a graphic control of 3 bytes", screen +
                                             FromHex("21F903000000"
                                                     "00") +
                                             frame + kTrailer},
        {"a graphic control of 5 bytes", screen +
                                             FromHex("21F9050000000000"
                                                     "00") +
                                             frame + kTrailer},
        {"a graphic control followed by a sub-block", screen +
                                                          FromHex("21F9040000000001"
                                                                  "0000") +
                                                          frame + kTrailer},
        {"an application name of 10 bytes",
         screen + "\x21\xFF\x0ANETSCAPE2." + FromHex("0301000000") + frame + kTrailer},
        {"a loop count of 2 bytes", screen + "\x21\xFF\x0BNETSCAPE2.0" + FromHex("02010000") + frame + kTrailer},
        {"a plain text grid of 11 bytes", screen +
                                              FromHex("21010B0000000000000000000000"
                                                      "00") +
                                              frame + kTrailer},
        {"an extension without its label", screen + "\x21"},
        {"a code size of 1", withCodeSize(1)},
        {"a code size of 9", withCodeSize(9)},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_FALSE(MeasureText(bytes)) << name;

    // An unknown extension is skipped, as the decoder skips it; so is another application's data.
    for (const std::string& sound : {
             screen + frame + kTrailer,
             MakeGif({4, 4}, {3, 2, true}).bytes,
             screen +
                 FromHex("2177020102"
                         "00") +
                 "\x21\xFF\x0BXMP DataXMP" +
                 FromHex("0101"
                         "00") +
                 frame + kTrailer,
         })
        EXPECT_TRUE(MeasureText(sound)) << sound.size();
}

} // namespace
} // namespace Orn::Testing
