// From files to pixels, through the real parser and the real GDI+.

#include "Tests/ControlBase/Skin/SkinDocument.h"
#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Core/TemporaryFolder.h"
#include "Tests/Support/Graphics/GdiCanvas.h"
#include "Tests/Support/Graphics/PictureFiles.h"
#include "Tests/Support/Graphics/TestColors.h"
#include "Tests/Support/Graphics/TestGraphicsHost.h"
#include "ornframework/ControlBase/Control/ControlFactory.h"
#include "ornframework/ControlBase/Skin/Look.h"
#include "ornframework/Utilities/Graphics/PictureHeader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace Orn::Testing {
namespace {

constexpr SizeI kLookSize(160, 100);

// Four squares of 4 by 4, red and green above blue and yellow, inside a black frame.
RCPtr<LBitmap> MakeAtlas() {
    constexpr int kSide = 12;
    constexpr uint32_t kSquares[2][2] = {{kRed, kGreen}, {kBlue, kYellow}};
    std::vector<uint32_t> pixels(kSide * kSide, 0xFF000000);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pixels[(y + 2) * kSide + x + 2] = kSquares[y / 4][x / 4];
    return MakeBitmap({kSide, kSide}, pixels);
}

std::string PictureXml(const std::string& name, const std::string& attributes) {
    return "<Part Name='" + name + "' Width='8' Height='8' ImageFile='Atlas.png' ImageLocX='2' ImageLocY='2' " +
           attributes + "/>\n";
}

// A square of 32 by 32 in the top row.
std::string SquareXml(const std::string& part, int left) {
    return "<NonClientPart Name='" + part + "' OffsetLeft='" + std::to_string(left) +
           "' OffsetTop='4' Width='32' Height='32'/>\n";
}

const std::string kSkin = Document(
    ColorPartXml("Paper", "FFFFFF") + ColorPartXml("Ink", "0000FF") + PictureXml("Stretched", "ResizeType='Stretch'") +
    PictureXml("Tiled", "ResizeType='Tile'") + PictureXml("Centred", "ResizeType='Center'") +
    PictureXml("Tinted", "ResizeType='Tile' ColorizerName='Paper' ColorizerAlphaMod='0.5'") +
    SingleLookXml("<ClientPart Name='Paper' OffsetLeft='1' OffsetTop='1' OffsetRight='-1' OffsetBottom='-1'/>" +
                  SquareXml("Stretched", 4) + SquareXml("Tiled", 42) + SquareXml("Centred", 80) +
                  SquareXml("Tinted", 118) + TextPropertiesXml("Ink", "1")));

const std::string kStrings = Document("<Application Name='App'>\n<StringTable ID='App|main'>\n<String ID='LABEL'>\n"
                                      "<Locale LCID='0x0009'>Stretched, tiled, centred &amp; tinted</Locale>\n"
                                      "</String></StringTable></Application>");

// Cuts the bytes short, or replaces a few of them by others of their own, which often leaves a document well-formed.
std::string Damage(std::string bytes, std::mt19937& random) {
    if (random() % 4 == 0)
        return bytes.substr(0, random() % bytes.size());
    for (uint32_t count = 1 + random() % 3; count > 0; --count) {
        const char replacement = bytes[random() % bytes.size()];
        bytes[random() % bytes.size()] = replacement;
    }
    return bytes;
}

struct SkinDrawingTest : testing::Test {
    SkinDrawingTest() {
        SavePng(*MakeAtlas(), folder.PathOf(L"atlas.png"));
        folder.Write(L"Skins.xml", kSkin);
        folder.Write(L"StringTables.xml", kStrings);
    }

    Result Load() {
        factory = MakeRC<LControlFactory>(L"App");
        return factory->LoadFromFolder(folder.GetPath(), 0x0409);
    }

    // Null when damage has taken the look away.
    RCPtr<LLook> MakeLook() const {
        const RCPtr<LControlDescriptor> control = factory->FindControlDescriptor(L"main");
        const RCPtr<LLookList> looks = control && control->skin ? control->skin->lookList : nullptr;
        if (!looks || !looks->GetAt(0))
            return nullptr;
        RCPtr<LLook> look = LLook::Create(looks->GetAt(0), true);
        look->SetSize(kLookSize.width, kLookSize.height);
        look->SetFont(LFont::GetFont(L"Arial", 12));
        if (const RCPtr<LStringTable> strings = factory->GetControlStringTable(nullptr, L"main"))
            look->SetText(strings->GetString(L"LABEL"));
        return look;
    }

    void Draw(const LLook& look, const LRegion& dirty = LRegion(RectI(kLookSize))) {
        canvas.Clear();
        canvas.Draw([&](LRenderer& renderer) {
            look.DrawClient(renderer, dirty);
            look.DrawParts(renderer, dirty);
            look.DrawLabelText(renderer, dirty, {});
        });
    }

    // The middles of the picture's four squares when it lies in `rect`.
    std::vector<uint32_t> SquaresIn(const RectI& rect) const {
        std::vector<uint32_t> colors;
        for (const int row : {1, 3})
            for (const int column : {1, 3})
                colors.push_back(canvas.GetPixel(rect.x + rect.width * column / 4, rect.y + rect.height * row / 4));
        return colors;
    }

    LeakCheck leaks;
    TestGraphicsHost host{TextMetrics::GdiPlus};
    TemporaryFolder folder;
    GdiCanvas canvas{kLookSize};
    RCPtr<LControlFactory> factory;
};

TEST_F(SkinDrawingTest, StretchesTilesCentresAndTintsPictures) {
    ASSERT_EQ(Load(), kOk);
    Draw(*MakeLook());
    const std::vector squares{kRed, kGreen, kBlue, kYellow};
    EXPECT_EQ(canvas.GetInkBounds(), RectI(kLookSize).Inset(1, 1));
    EXPECT_EQ(SquaresIn({4, 4, 32, 32}), squares);
    EXPECT_EQ(canvas.GetPixel(4, 4), kRed);
    EXPECT_EQ(SquaresIn({42, 4, 8, 8}), squares);
    EXPECT_EQ(SquaresIn({66, 28, 8, 8}), squares);
    EXPECT_EQ(canvas.GetPixel(74, 28), kWhite);
    EXPECT_EQ(SquaresIn({92, 16, 8, 8}), squares);
    EXPECT_EQ(SquaresIn({80, 4, 32, 32}), std::vector(4, kWhite));
    EXPECT_EQ(SquaresIn({126, 12, 8, 8}), (std::vector<uint32_t>{0xFFFF8080, 0xFF80FF80, 0xFF8080FF, 0xFFFFFF80}));
}

TEST_F(SkinDrawingTest, WrappedTextLandsInItsLinesInTheForegroundColour) {
    ASSERT_EQ(Load(), kOk);
    const RCPtr<LLook> look = MakeLook();
    ASSERT_EQ(look->GetFontText()->GetLineCount(), 2u);
    canvas.Draw([&](LRenderer& renderer) { look->DrawLabelText(renderer, LRegion(RectI(kLookSize)), {}); });

    const Array<RectF>& lines = look->GetFontText()->GetLineRects();
    const RectI expected = RectI(lines[0].Union(lines[1])).MovedBy(look->GetTextBox().Origin());
    EXPECT_EQ(expected.BottomRight(), PointI(158, 100));
    EXPECT_TRUE(expected.Contains(canvas.GetInkBounds()));
    EXPECT_TRUE(canvas.GetInkBounds().Contains(expected.Inset(8, 8)));
    EXPECT_GT(std::ranges::count(canvas.GetPixels(), kBlue), 20);
}

TEST_F(SkinDrawingTest, APartialRepaintGivesTheSamePixelsAndTouchesNoOthers) {
    ASSERT_EQ(Load(), kOk);
    const RCPtr<LLook> look = MakeLook();
    Draw(*look);
    const std::vector<uint32_t> whole = canvas.GetPixels();

    LRegion dirty;
    for (const RectI& rect : {RectI(11, 9, 40, 13), RectI(47, 17, 90, 5), RectI(94, 0, 31, 90), RectI(0, 70, 60, 7)})
        dirty.AddRect(rect);
    Draw(*look, dirty);
    const std::vector<uint32_t> partial = canvas.GetPixels();
    for (int y = 0, index = 0; y < kLookSize.height; ++y)
        for (int x = 0; x < kLookSize.width; ++x, ++index)
            ASSERT_EQ(partial[index], dirty.Intersects({x, y, x + 1, y + 1}) ? whole[index] : 0) << x << ',' << y;
}

TEST_F(SkinDrawingTest, DamagedDocumentsLoadAsFarAsTheyGo) {
    std::mt19937 random(7);
    int drawn = 0;
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const std::string skin = Damage(kSkin, random);
        folder.Write(L"Skins.xml", skin);
        folder.Write(L"StringTables.xml", Damage(kStrings, random));
        const Result result = Load();
        ASSERT_TRUE(result == kFailure || (result == kOk && skin.size() == kSkin.size()));
        if (skin.size() < kSkin.size()) {
            EXPECT_NE(factory->GetLastParseError().text, L"");
            EXPECT_EQ(factory->GetLastParseError().line, 1u + std::ranges::count(skin, '\n'));
        }
        refused += result == kFailure;
        if (const RCPtr<LLook> look = MakeLook()) {
            Draw(*look);
            look->GetColorAtPoint(20, 20);
            ++drawn;
        }
    }
    EXPECT_GT(drawn, 20);
    EXPECT_GT(refused, 20);
}

TEST_F(SkinDrawingTest, ADamagedPictureCostsOnlyItsOwnParts) {
    ASSERT_EQ(Load(), kOk);
    const std::string picture = ReadWholeFile(folder.PathOf(L"atlas.png"));
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        folder.Write(L"atlas.png", round == 0 ? "" : Damage(picture, random));
        const RCPtr<LLook> look = MakeLook();
        Draw(*look);
        EXPECT_EQ(canvas.GetPixel(2, 2), kWhite);
        for (const int x : {6, 44, 93, 120})
            EXPECT_FALSE(IsTransparent(look->GetColorAtPoint(x, 17)));
        if (round == 0) {
            EXPECT_EQ(SquaresIn({4, 4, 32, 32}), std::vector(4, kWhite));
        }
    }
}

// A sound BMP whose header claims another size.
std::string ClaimSize(const BmpFormat& format, const SizeI& size, const SizeI& claimed) {
    constexpr LengthField kWidth{PictureFormat::kBmpWidthOffset, false};
    constexpr LengthField kHeight{PictureFormat::kBmpHeightOffset, false};
    std::string bmp = MakeBmp(format, size).bytes;
    WriteField(bmp, kWidth, static_cast<uint32_t>(claimed.width));
    WriteField(bmp, kHeight, static_cast<uint32_t>(format.topDown ? -claimed.height : claimed.height));
    return bmp;
}

// A sound JPEG whose frame claims another size.
std::string ClaimSize(JpegForm form, const SizeI& claimed) {
    using namespace PictureFormat::Jpeg;
    const std::string kFrameMarkers[] = {{static_cast<char>(kMarkerPrefix), static_cast<char>(kBaselineFrame)},
                                         {static_cast<char>(kMarkerPrefix), static_cast<char>(kProgressiveFrame)}};
    // From the frame's marker: its length, its precision, then its height and width in 16 bits each.
    constexpr size_t kFrameHeightOffset = 5;
    constexpr size_t kFrameWidthOffset = 7;
    constexpr int kSideBytes = 2;
    std::string jpeg = MakeJpeg(form, {8, 8}).bytes;
    size_t frame = std::string::npos;
    for (const std::string& marker : kFrameMarkers)
        frame = std::min(frame, jpeg.find(marker));
    WriteField(jpeg, {frame + kFrameHeightOffset, true, kSideBytes}, static_cast<uint32_t>(claimed.height));
    WriteField(jpeg, {frame + kFrameWidthOffset, true, kSideBytes}, static_cast<uint32_t>(claimed.width));
    return jpeg;
}

// A sound icon of one picture whose header claims another height, which counts the rows twice: for the colours and for
// the mask.
std::string ClaimDibHeight(uint16_t bitCount, int32_t width, uint32_t height) {
    // The icon's header and its one entry, then the picture's header, which holds the height at 8.
    constexpr size_t kIconHeaderSize = 6;
    constexpr size_t kIconEntrySize = 16;
    constexpr size_t kDibHeightOffset = kIconHeaderSize + kIconEntrySize + 8;
    std::string icon = MakeIcon({bitCount, IconForm::Dib}, {width, 1}).bytes;
    WriteField(icon, {kDibHeightOffset, false}, height);
    return icon;
}

/// The fields of a little-endian TIFF's directory entry, from its start.
enum class TiffField : size_t { Count = 4, Value = 8 };

// A sound TIFF of strips whose first directory's entry for `tag` has another count or value.
std::string ChangeTiffEntry(PictureFormat::TiffTag tag, TiffField field, uint32_t value,
                            TiffLayout layout = TiffLayout::Strips) {
    constexpr size_t kFirstDirectoryOffset = 4;
    constexpr size_t kEntryCountSize = 2;
    constexpr size_t kEntrySize = 12;
    std::string tiff = MakeTiff({3, 8, layout, false}, {4, 3}).bytes;
    const size_t directory = ReadField(tiff, {kFirstDirectoryOffset, false});
    const size_t entries = ReadField(tiff, {directory, false, static_cast<int>(kEntryCountSize)});
    for (size_t entry = directory + kEntryCountSize; entry < directory + kEntryCountSize + entries * kEntrySize;
         entry += kEntrySize) {
        if (ReadField(tiff, {entry, false, static_cast<int>(kEntryCountSize)}) == static_cast<uint32_t>(tag))
            WriteField(tiff, {entry + static_cast<size_t>(field), false}, value);
    }
    return tiff;
}

TEST_F(SkinDrawingTest, APictureThatOnceEndedTheProgramIsWholeOrNoneAndLeftClosed) {
    // BMPs whose sizes overflow GDI+'s counts as it loads them or as it gives their pixels, and two pictures with a
    // length that sends the decoder past the end: a BMP whose pixels lie 4 MiB on and which claims 0x1000002 rows, and
    // a PNG whose last chunk claims 255 bytes. Whether some overflows crash depends on what lies beyond the buffer;
    // the first picture crashes wherever it is.
    constexpr SizeI kTall(24, 0x2000'0001);
    constexpr SizeI kWide(INT32_MAX, 16);
    struct Picture {
        const char* kind;
        std::string bytes;
        SizeI whole;
    };
    std::vector<Picture> pictures = {
        {"BMP of 2^29 + 1 rows", ClaimSize({8, false}, {kTall.width, 1}, kTall), kTall},
        {"BMP of 2^31 - 1 columns of 1 bit", ClaimSize({1, false}, {3, 2}, kWide), kWide},
        {"BMP of 2^31 - 1 columns of 4 bits", ClaimSize({4, true}, {3, 1}, {INT32_MAX, 1}), {INT32_MAX, 1}},
        {"BMP",
         FromHex("424d4e29e5000000000036004000280000000400000002000001010018000000000018000000130b0000130b004b00000000"
                 "000000000008c83c00c87800c8b400c80064c83c64c87860c8b464c8"),
         {4, 0x1000002}},
        {"PNG",
         FromHex("89504e470d0a1a0a0000000d49484452000000100000001008060000001ff3ff610000007e4944415438cbedd3b10d8260"
                 "1445e14fb480c48482d859b982d33881abd84a6262cb1cace10e925812029d1480b1fca1e624af7bf7e415efc20e3754e8"
                 "02e7833be2cd183ee38ab7300ec8a7fd0aa7c0e03f191ae349c9020174d1c2e08f55b00a26416df8edb9a4f86e71c40525"
                 "da19e1075e10e3692846689d5b14d8f7b76a27018ba43b25000000ffffff4e44ae426082"),
         {16, 16}},
    };
    constexpr SizeI kHuge(65'500, 65'500);
    constexpr uint32_t kTallIcon = 536'870'913;
    constexpr uint32_t kLeastHeight = 0x8000'0000;
    using PictureFormat::TiffTag;
    const struct {
        const char* kind;
        std::string bytes;
    } refused[] = {
        // Decoded, the first grew past 4 GiB; the others ended the process, or had not ended after 40 s.
        {"progressive JPEG of 65,500 by 65,500", ClaimSize(JpegForm::Progressive, kHuge)},
        {"baseline JPEG of 65,500 by 65,500", ClaimSize(JpegForm::Baseline, kHuge)},
        // An icon, which a name that ends in ".png" does not make a PNG.
        {"icon of 24 by 536,870,913", ClaimDibHeight(32, 24, 2 * kTallIcon)},
        {"icon of 8 bits whose height is the least 32-bit number", ClaimDibHeight(8, 4, kLeastHeight)},
        {"TIFF of more strip lengths than the file holds",
         ChangeTiffEntry(TiffTag::StripByteCounts, TiffField::Count, 0x4000'0005)},
        {"TIFF of more strips than the file holds",
         ChangeTiffEntry(TiffTag::StripOffsets, TiffField::Count, 0x8000'0008)},
        {"TIFF of tiles 2^31 + 16 wide",
         ChangeTiffEntry(TiffTag::TileWidth, TiffField::Value, 0x8000'0010, TiffLayout::Tiles)},
        // A sound GIF of one frame and no colour table at all, which the format allows.
        {"GIF", FromHex("4749463839610200020000000021f904040a0000002c0000000002000200000203048002003b")},
        // A placeable WMF whose one record selects the object -1.
        {"WMF",
         FromHex("d7cdc69a00000000000064006400a00500000000b152010009000003100000000100040000000000040000002d01ffff"
                 "030000000000")},
    };
    for (const auto& [kind, bytes] : refused)
        pictures.push_back({kind, bytes, SizeI()});

    const String path = folder.PathOf(L"atlas.png");
    for (const auto& [kind, bytes, whole] : pictures) {
        SCOPED_TRACE(kind);
        folder.Write(L"atlas.png", bytes);
        ASSERT_EQ(Load(), kOk);
        {
            const RCPtr<LLook> look = MakeLook();
            Draw(*look);
            const SizeI size = LBitmap::LoadCached(path)->GetSize();
            EXPECT_TRUE(size == SizeI() || size == whole) << size.width << " by " << size.height;
        }
        factory = nullptr;
        EXPECT_EQ(_wremove(path.GetText()), 0);
    }
}

} // namespace
} // namespace Orn::Testing
