// Every chunk of a PNG is walked and checked, and every count that a PNG, an icon or a BMP states is bounded: a picture
// just inside each limit loads whole, and one past it, or with a part that fails, is refused before GDI+ sees it.

#include "ornframework/Utilities/Graphics/PictureHeader.h"

#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Graphics/PictureFiles.h"
#include "Tests/Support/Graphics/TestGraphicsHost.h"
#include "ornframework/Utilities/Graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>

namespace Orn::Testing {
namespace {

constexpr const char* kFileName = "PictureCountTests.picture";
constexpr PngFormat kRgba{PngColor::Rgba, 8, false};
constexpr PngFormat kPalette{PngColor::Palette, 8, false};
constexpr PngFormat kGrey{PngColor::Grey, 8, false};
constexpr SizeI kSize(3, 2);

constexpr int32_t kMostAncillaryChunks = PictureFormat::kMostPngAncillaryChunks;
constexpr int32_t kMostChunks = PictureFormat::kMostPngChunks;
constexpr size_t kMostInflatedChunkBytes = PictureFormat::kMostPngInflatedChunkBytes;
constexpr size_t kWidestChunksInAll = PictureFormat::kWidestPngChunksInAll;

using PictureFormat::kPngChunkFrameBytes;
using PictureFormat::kPngChunkHeaderBytes;
using PictureFormat::kPngSignature;
/// Where the first chunk after the header (of 13 bytes of data) starts, and where in a chunk its type lies.
constexpr size_t kHeaderDataBytes = 13;
constexpr size_t kAfterHeader = kPngSignature.size() + kPngChunkFrameBytes + kHeaderDataBytes;
constexpr size_t kTypeAt = 4;
constexpr size_t kTypeBytes = 4;

struct PictureCountTest : testing::Test {
    ~PictureCountTest() override { std::remove(kFileName); }

    /// Through the loader, as a skin's picture is loaded.
    SizeI Load(const std::string& bytes) {
        std::ofstream(kFileName, std::ios::binary) << bytes;
        return MakeRC<LBitmap>(kFileName)->GetSize();
    }

    LeakCheck leakCheck;
    TestGraphicsHost host;
};

std::optional<PictureMeasure> Measure(std::string_view bytes) {
    return MeasurePicture(std::as_bytes(std::span(bytes)));
}

PngExtras Chunks(std::vector<PngChunk> chunks) {
    PngExtras extras;
    extras.chunks = std::move(chunks);
    return extras;
}

PngExtras Repeated(const PngChunk& chunk, int32_t count) {
    return Chunks(std::vector<PngChunk>(count, chunk));
}

PngExtras DataChunks(int32_t count) {
    PngExtras extras;
    extras.dataChunks = count;
    return extras;
}

PngExtras AfterData(std::vector<PngChunk> chunks) {
    PngExtras extras;
    extras.chunksAfterData = std::move(chunks);
    return extras;
}

const PngChunk kEmptyText{"tEXt", std::string("Comment\0", 8)};

std::string Png(const PngExtras& extras, const PngFormat& format = kRgba) {
    return MakePng(format, kSize, extras).bytes;
}

/// The PNG's own chunk of `type` replaced by `data`, or left out where `data` is absent.
std::string ReplaceChunk(const PngFormat& format, std::string_view type, std::optional<std::string> data) {
    const std::string png = MakePng(format, kSize).bytes;
    std::string out = png.substr(0, kAfterHeader);
    const std::vector<size_t> chunks = FindPngChunks(png);
    for (size_t i = 0; i < chunks.size(); ++i) {
        if (chunks[i] < kAfterHeader)
            continue;
        const size_t end = i + 1 < chunks.size() ? chunks[i + 1] : png.size();
        const std::string chunk = png.substr(chunks[i], end - chunks[i]);
        if (chunk.substr(kTypeAt, kTypeBytes) != type)
            out += chunk;
        else if (data)
            out += MakePng(kRgba, kSize, Chunks({{std::string(type), *data}}))
                       .bytes.substr(kAfterHeader, kPngChunkFrameBytes + data->size());
    }
    return out;
}

/// A PNG whose header's data is `header` instead of its own.
std::string WithHeader(std::string header) {
    std::string png = Png(PngExtras());
    const std::string chunk = MakePng(kRgba, kSize, Chunks({{"IHDR", header}})).bytes.substr(kAfterHeader);
    return png.substr(0, kPngSignature.size()) + chunk.substr(0, kPngChunkFrameBytes + header.size()) +
           png.substr(kAfterHeader);
}

std::string Header(uint32_t width, uint8_t depth, uint8_t colorType, uint8_t compression, uint8_t interlacing) {
    std::string header;
    for (const uint32_t side : {width, 2u})
        for (int shift = 24; shift >= 0; shift -= 8)
            header += static_cast<char>(side >> shift);
    return header + std::string{static_cast<char>(depth), static_cast<char>(colorType), static_cast<char>(compression),
                                '\0', static_cast<char>(interlacing)};
}

TEST(PngReaderTest, APngWithAChunkThatFailsIsRefused) {
    PngChunk damagedStream = MakeCompressedPngChunk("zTXt", 1'000);
    damagedStream.data[12] ^= 0x55;
    const PngChunk cutStream{"zTXt", MakeCompressedPngChunk("zTXt", 1'000).data.substr(0, 12)};
    const PngChunk unknownMethod{"zTXt",
                                 std::string("Comment\0\1", 9) + MakeCompressedPngChunk("zTXt", 10).data.substr(9)};
    const PngChunk flagTwo{"iTXt", std::string("Comment\0\2\0\0\0", 12)};
    const std::string longKeyword(80, 'k');
    std::string letters = Png(Chunks({kEmptyText}));
    letters[kAfterHeader + kTypeAt + 2] = '1';
    std::string beyond = Png(Chunks({kEmptyText}));
    beyond[kAfterHeader] = '\x10';

    const struct {
        const char* name;
        std::string png;
    } cases[] = {
        {"a length beyond the file", beyond},
        {"a type that is not four letters", letters},
        {"a second header", Png(Chunks({{"IHDR", Header(3, 8, 6, 0, 0)}}))},
        {"a header of 12 bytes", WithHeader(Header(3, 8, 6, 0, 0).substr(0, 12))},
        {"no width", WithHeader(Header(0, 8, 6, 0, 0))},
        {"a width beyond 2^31 - 1", WithHeader(Header(0x8000'0000, 8, 6, 0, 0))},
        {"a depth that the colour type lacks", WithHeader(Header(3, 4, 6, 0, 0))},
        {"a colour type that does not exist", WithHeader(Header(3, 8, 5, 0, 0))},
        {"another compression", WithHeader(Header(3, 8, 6, 1, 0))},
        {"another interlacing", WithHeader(Header(3, 8, 6, 0, 2))},
        {"no image data", ReplaceChunk(kRgba, "IDAT", std::nullopt)},
        {"image data in two runs", MakePng(kRgba, kSize, AfterData({kEmptyText, {"IDAT", ""}})).bytes},
        {"an end that holds data", ReplaceChunk(kRgba, "IEND", "x")},
        {"no palette in a picture of palette indices", ReplaceChunk(kPalette, "PLTE", std::nullopt)},
        {"a palette in a grey picture", Png(Chunks({{"PLTE", "abc"}}), kGrey)},
        {"a second palette", Png(Chunks({{"PLTE", "abc"}}), kPalette)},
        {"a palette of 257 colours", ReplaceChunk(kPalette, "PLTE", std::string(257 * 3, '\1'))},
        {"a palette of a colour and a part", ReplaceChunk(kPalette, "PLTE", std::string(4, '\1'))},
        {"a palette after the image data", MakePng(kRgba, kSize, AfterData({{"PLTE", "abc"}})).bytes},
        {"a damaged compressed text", Png(Chunks({damagedStream}))},
        {"a compressed text cut short", Png(Chunks({cutStream}))},
        {"a compressed text of an unknown method", Png(Chunks({unknownMethod}))},
        {"an international text whose flag is 2", Png(Chunks({flagTwo}))},
        {"a keyword of 80 letters", Png(Chunks({{"zTXt", longKeyword + '\0' + '\0'}}))},
        {"a compressed text without the end of its keyword", Png(Chunks({{"zTXt", "Comment"}}))},
    };
    for (const auto& [name, png] : cases)
        EXPECT_FALSE(Measure(png)) << name;

    const std::string sound = Png(Chunks({kEmptyText, MakeCompressedPngChunk("iCCP", 100)}));
    ASSERT_TRUE(Measure(sound));
    for (size_t length = 0; length < sound.size(); ++length)
        EXPECT_FALSE(Measure(sound.substr(0, length))) << "cut at " << length;
}

// Each case of a PNG that took far more memory or time than its pixels, alone and inside an icon, and the smallest
// count past each limit.
TEST_F(PictureCountTest, APngPastALimitIsRefusedAloneAndInsideAnIcon) {
    const PngChunk wideText = MakeCompressedPngChunk("zTXt", 7'900'000);
    const PngChunk wideInternational = MakeCompressedPngChunk("iTXt", 7'900'000);
    std::vector<PngChunk> pastAll(kWidestChunksInAll, MakeCompressedPngChunk("iCCP", kMostInflatedChunkBytes));
    pastAll.push_back(MakeCompressedPngChunk("zTXt", 1));
    const struct {
        const char* name;
        std::string png;
    } cases[] = {
        {"100 compressed texts of 7.9 MB", Png(Repeated(wideText, 100))},
        {"100 compressed international texts of 7.9 MB", Png(Repeated(wideInternational, 100))},
        {"100,000 empty texts", Png(Repeated(kEmptyText, 100'000))},
        {"one chunk more than the most besides the image's", Png(Repeated(kEmptyText, kMostAncillaryChunks + 1))},
        {"one chunk more than the most in all", MakePng(kRgba, kSize, DataChunks(kMostChunks - 1)).bytes},
        {"a compressed text one byte wider than the most",
         Png(Chunks({MakeCompressedPngChunk("zTXt", kMostInflatedChunkBytes + 1)}))},
        {"compressed chunks one byte wider in all than the most", Png(Chunks(pastAll))},
        {"a profile one byte wider than the most",
         Png(Chunks({MakeCompressedPngChunk("iCCP", kMostInflatedChunkBytes + 1)}))},
    };
    for (const auto& [name, png] : cases) {
        EXPECT_EQ(Load(png), SizeI()) << name;
        EXPECT_EQ(Load(MakeIconOf({png}, kSize)), SizeI()) << name << ", inside an icon";
    }
}

TEST_F(PictureCountTest, APngJustInsideEveryLimitLoadsWhole) {
    std::string wrongChecksums = Png(Chunks({kEmptyText}));
    for (const size_t at : {kAfterHeader - 1, wrongChecksums.size() - 1})
        wrongChecksums[at] ^= 1;
    PngExtras afterTheEnd;
    const std::string text =
        Png(Chunks({kEmptyText})).substr(kAfterHeader, kPngChunkFrameBytes + kEmptyText.data.size());
    for (int32_t chunk = 0; chunk < 100'000; ++chunk)
        afterTheEnd.afterEnd += text;
    const struct {
        const char* name;
        std::string png;
    } cases[] = {
        {"every kind of text and a profile", Png(Chunks({kEmptyText,
                                                         {"iTXt", std::string("Comment\0\0\0en\0\0text", 17)},
                                                         MakeCompressedPngChunk("zTXt", 5),
                                                         MakeCompressedPngChunk("iTXt", 5),
                                                         MakeCompressedPngChunk("iCCP", 5)}))},
        {"the most chunks besides the image's", Png(Repeated(kEmptyText, kMostAncillaryChunks))},
        // The header, the image data and the end.
        {"the most chunks in all", MakePng(kRgba, kSize, DataChunks(kMostChunks - 2)).bytes},
        {"compressed chunks of the most bytes, as many as fill the most in all",
         Png(Repeated(MakeCompressedPngChunk("zTXt", kMostInflatedChunkBytes), kWidestChunksInAll))},
        {"interlaced, with a palette", MakePng({PngColor::Palette, 2, true}, kSize).bytes},
        // GDI+ reads no checksum, and nothing after the end.
        {"checksums that do not fit", wrongChecksums},
        {"100,000 chunks after the end", MakePng(kRgba, kSize, afterTheEnd).bytes},
    };
    for (const auto& [name, png] : cases) {
        EXPECT_EQ(Load(png), kSize) << name;
        EXPECT_EQ(Load(MakeIconOf({png}, kSize)), kSize) << name << ", inside an icon";
    }
}

// What the decoder keeps of the other chunks counts against the decoding limit, and the chunks and the inflated
// bytes cost work as the pixels do.
TEST(PngReaderTest, OtherChunksCountInTheCostAndTheWork) {
    const std::optional<PictureMeasure> plain = Measure(Png(PngExtras()));
    const PngChunk profile = MakeCompressedPngChunk("iCCP", 1'000'000);
    const std::optional<PictureMeasure> withProfile = Measure(Png(Chunks({profile})));
    const std::optional<PictureMeasure> withTexts = Measure(Png(Repeated(kEmptyText, 10)));
    const std::optional<PictureMeasure> interlaced = Measure(MakePng({PngColor::Rgba, 8, true}, kSize).bytes);
    ASSERT_TRUE(plain && withProfile && withTexts && interlaced);
    EXPECT_EQ(withProfile->decodingBytes, plain->decodingBytes + profile.data.size() + 1'000'000);
    EXPECT_GT(withProfile->decodingWork, plain->decodingWork + 200'000);
    EXPECT_GT(withTexts->decodingWork, plain->decodingWork + 10 * uint64_t(kSize.width * kSize.height));
    EXPECT_GT(interlaced->decodingWork, plain->decodingWork);
}

TEST_F(PictureCountTest, AnIconsEntriesAreBoundedAndCostWorkEach) {
    const std::string dib = MakeIconDib({32, IconForm::Dib}, {1, 1}).bytes;
    const std::string most = MakeIconOf(std::vector<std::string>(65'535, dib), {1, 1});
    EXPECT_EQ(Load(most), SizeI(1, 1)) << "65,535 entries";
    const std::optional<PictureMeasure> one = Measure(MakeIconOf({dib}, {1, 1}));
    const std::optional<PictureMeasure> all = Measure(most);
    ASSERT_TRUE(one && all);
    EXPECT_EQ(all->decodingWork, 65'535 * one->decodingWork);

    // Entries that share one PNG would have it walked once for each: the PNGs walked take no more than the icon. The
    // second entry takes the first one's picture, its bytes and where they lie.
    using PictureFormat::kIconEntriesAt;
    using PictureFormat::kIconEntryBytesAt;
    using PictureFormat::kIconEntrySize;
    constexpr size_t kPictureFieldsBytes = kIconEntrySize - kIconEntryBytesAt;
    std::string shared = MakeIconOf({Png(PngExtras()), ""}, kSize);
    shared.replace(kIconEntriesAt + kIconEntrySize + kIconEntryBytesAt, kPictureFieldsBytes,
                   shared.substr(kIconEntriesAt + kIconEntryBytesAt, kPictureFieldsBytes));
    EXPECT_EQ(Load(shared), SizeI()) << "two entries of one PNG";
}

TEST_F(PictureCountTest, ABmpsPaletteAndRunLengthDataLieInsideIt) {
    using PictureFormat::kBmpColorsUsedOffset;
    using PictureFormat::kBmpImageBytesOffset;
    const auto put = [](std::string bytes, size_t at, uint32_t value) {
        WriteField(bytes, {at, false}, value);
        return bytes;
    };
    // Two rows of four: a run of 4, the end of a row, a run of 4, the end of the picture.
    const std::string runs("\4\1\0\0\4\2\0\1", 8);
    // A run past the row's end and a move past the picture, which the decoder cuts off.
    const std::string offThePicture("\xFF\1\0\2\xFF\xFF\0\1", 8);
    const std::string small = MakeBmp({8, false}, {4, 4}).bytes;
    const std::string full = MakeRunLengthBmp({4, 2}, runs, 256);
    const struct {
        const char* name;
        std::string bmp;
        SizeI size;
    } cases[] = {
        {"run-length rows", MakeRunLengthBmp({4, 2}, runs, 2), {4, 2}},
        {"runs off the picture", MakeRunLengthBmp({4, 2}, offThePicture, 2), {4, 2}},
        {"more run-length bytes than the file holds", put(full, kBmpImageBytesOffset, uint32_t(full.size())), {}},
        {"more colours than the file holds", put(small, kBmpColorsUsedOffset, 0xFFFF'FFF0), {}},
        {"more colours than the decoder reads, and all that it reads",
         put(full, kBmpColorsUsedOffset, 0xFFFF'FFF0),
         {4, 2}},
    };
    for (const auto& [name, bmp, size] : cases)
        EXPECT_EQ(Load(bmp), size) << name;
}

} // namespace
} // namespace Orn::Testing
