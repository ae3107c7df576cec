#include "ornframework/Utilities/Graphics/Bitmap.h"

#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Core/ThrownText.h"
#include "Tests/Support/Graphics/GdiCanvas.h"
#include "Tests/Support/Graphics/PictureFiles.h"
#include "Tests/Support/Graphics/TestGraphicsHost.h"
#include "ornframework/System/Resource.h"
#include "ornframework/System/Win32.h"
#include "ornframework/Utilities/Graphics/BitmapData.h"
#include "ornframework/Utilities/Graphics/Colorizer.h"
#include "ornframework/Utilities/Graphics/PictureHeader.h"

#include <gmock/gmock.h>
#include <winioctl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

namespace Orn::Testing {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using Pixels = std::vector<uint32_t>;

constexpr const wchar_t* kBuiltInName = L"::Four Colors.png";
constexpr const char* kFileName = "BitmapTests.png";
const Pixels kFourColors = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF};

struct BitmapTest : testing::Test {
    ~BitmapTest() override { std::remove(kFileName); }

    LeakCheck leakCheck;
    TestGraphicsHost host;
};

Pixels GetPixels(const ConstRCPtr<LBitmap>& bitmap) {
    Pixels pixels;
    for (int32_t i = 0; i < bitmap->GetWidth() * bitmap->GetHeight(); ++i)
        pixels.push_back(bitmap->GetPixel(i % bitmap->GetWidth(), i / bitmap->GetWidth()).ToARGB());
    return pixels;
}

/// Zeros, which take no room on the disk.
void WriteSparseFile(const char* name, uint64_t length) {
    const HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD returned = 0;
    DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(length);
    EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file));
    CloseHandle(file);
}

RCPtr<LColorizer> MakeColorizer(uint32_t argb, ColorType type = ColorType::SolidFill, uint32_t endArgb = 0) {
    return MakeRC<LColorizer>(L"", Color::FromARGB(argb), type, Gradient{Color::FromARGB(endArgb), {}, {}});
}

TEST_F(BitmapTest, LoadsBuiltInPicturesAndFilesAndLeavesTheFileClosed) {
    const auto builtIn = MakeRC<LBitmap>(kBuiltInName);
    EXPECT_EQ(builtIn->GetRect(), RectI(0, 0, 2, 2));
    EXPECT_EQ(GetPixels(builtIn), kFourColors);
    EXPECT_EQ(builtIn->GetPixel(2, 0), Color());

    SavePng(*builtIn, kFileName);
    const auto fromFile = MakeRC<LBitmap>(kFileName);
    EXPECT_EQ(std::remove(kFileName), 0);
    EXPECT_EQ(GetPixels(fromFile), kFourColors);
}

TEST_F(BitmapTest, AMissingPictureIsAnEmptyBitmapThatIsSafeToUse) {
    for (const wchar_t* name : {L"::missing.png", L"missing.png", L"::", L""}) {
        const RCPtr<LBitmap> bitmap = LBitmap::LoadCached(name);
        EXPECT_EQ(bitmap->GetRect(), RectI());

        const RCPtr<LBitmap> part = bitmap->CreateSubBitmap(1, 1, 4, 4);
        EXPECT_EQ(part->GetImage(), nullptr);
        EXPECT_EQ(part->GetPixel(0, 0), Color());
        EXPECT_EQ(part->Clone()->GetRect(), RectI());
        EXPECT_EQ(part->GetBitmapData()->GetHeight(), 0);
        EXPECT_EQ(LBitmap::ApplyColorizer(MakeColorizer(0xFF102030), 1, {4, 4}, part, nullptr)->GetImage(), nullptr);
    }
}

TEST_F(BitmapTest, ADamagedFileGivesAWholePictureOrNone) {
    const auto bytes = FindBuiltInResource(L"GDIPLUS", L"::FOUR_COLORS_PNG");
    const std::string intact(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::mt19937 random(5);
    int refused = 0;
    for (size_t i = 0; i < 2 * intact.size(); ++i) {
        std::string damaged = intact.substr(0, i);
        if (i >= intact.size())
            damaged[i - intact.size()] ^= static_cast<char>(1 + random() % 255);
        std::ofstream(kFileName, std::ios::binary) << damaged;

        const auto bitmap = MakeRC<LBitmap>(kFileName);
        EXPECT_EQ(bitmap->Clone()->GetSize(), bitmap->GetImage() ? SizeI(2, 2) : SizeI()) << i;
        refused += bitmap->GetImage() == nullptr;
    }
    EXPECT_GT(refused, std::ssize(intact));
}

TEST_F(BitmapTest, AFileThatCannotBeDecodedIsLeftClosed) {
    // A header that claims a picture of 4 by 0x9A02 pixels in an unknown compression, and 24 bytes of pixels.
    std::string damaged(78, '\0');
    const auto put = [&](size_t offset, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            damaged[offset + i] = static_cast<char>(value >> (8 * i));
    };
    damaged[0] = 'B';
    damaged[1] = 'M';
    put(2, 78, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, 4, 4);
    put(22, 0x9A02, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(30, 0x1400, 4);
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::ofstream(kFileName, std::ios::binary) << damaged;
        EXPECT_EQ(MakeRC<LBitmap>(kFileName)->GetImage(), nullptr);
        EXPECT_EQ(std::remove(kFileName), 0) << "attempt " << attempt;
    }
}

/// Whether each channel of each pixel lies within `tolerance` of the expected one.
bool ArePixelsNear(const Pixels& actual, const Pixels& expected, int32_t tolerance) {
    constexpr int kChannelBits = 8;
    constexpr uint32_t kChannel = 0xFF;
    const auto near = [&](uint32_t a, uint32_t b) {
        for (int shift = 0; shift < 4 * kChannelBits; shift += kChannelBits) {
            if (std::abs(static_cast<int32_t>(a >> shift & kChannel) - static_cast<int32_t>(b >> shift & kChannel)) >
                tolerance)
                return false;
        }
        return true;
    };
    return std::ranges::equal(actual, expected, near);
}

// Metafiles are refused, sound or not, and so are cursors, which GDI+ does not decode; every other kind loads whole, in
// the file's size and with its pixels where they are known.
TEST_F(BitmapTest, EveryKindOfSoundPictureGivesItsOwnPixelsAndIsLeftClosed) {
    for (const SizeI size : {SizeI(1, 1), SizeI(13, 7), SizeI(20, 17)}) {
        for (const auto& [kind, form, extension, file, loads] : MakeSoundPictures(size)) {
            const std::string name =
                kind + ", " + form + ", of " + std::to_string(size.width) + " by " + std::to_string(size.height);
            std::ofstream(kFileName, std::ios::binary) << file.bytes;
            const auto bitmap = MakeRC<LBitmap>(kFileName);
            EXPECT_EQ(bitmap->GetSize(), loads ? size : SizeI()) << name;
            if (loads && bitmap->GetSize() == size && !file.pixels.empty()) {
                EXPECT_TRUE(ArePixelsNear(GetPixels(bitmap), file.pixels, file.tolerance)) << name;
            }
            EXPECT_EQ(std::remove(kFileName), 0) << name;
        }
    }
}

// Each limit with a picture just inside it, which loads whole, and one just beyond it, which is refused; and the
// pictures that once ended or stalled GDI+ on a count, shrunk where a count beyond its limit is the point.
TEST_F(BitmapTest, APictureJustInsideEachLimitLoadsAndOneBeyondItDoesNot) {
    constexpr auto kScans = static_cast<int32_t>(PictureFormat::kMostJpegScans);
    constexpr auto kFrames = static_cast<int32_t>(PictureFormat::kMostGifFrames);
    // Each frame after the first is led by a graphic control.
    constexpr auto kExtensionBlocks = static_cast<int32_t>(PictureFormat::kMostGifExtensionBlocks);
    const auto progressive = [](int32_t scans, bool arithmetic = false) { return JpegLayout{true, scans, arithmetic}; };
    const struct {
        const char* name;
        std::string bytes;
        SizeI size;
        bool loads;
    } cases[] = {
        // Decoding a progressive JPEG of three full components and keeping it takes about 24 bytes a pixel, within 256
        // MiB up to about 3,344 pixels a side.
        {"progressive JPEG within the decoding limit",
         MakeJpeg(JpegForm::Progressive, {3'300, 3'300}).bytes,
         {3'300, 3'300},
         true},
        {"progressive JPEG beyond the decoding limit",
         MakeJpeg(JpegForm::Progressive, {3'400, 3'400}).bytes,
         {3'400, 3'400},
         false},
        {"JPEG of the most scans",
         MakeJpeg(JpegForm::Progressive, {16, 16}, progressive(kScans)).bytes,
         {16, 16},
         true},
        {"JPEG of a scan more",
         MakeJpeg(JpegForm::Progressive, {16, 16}, progressive(kScans + 1)).bytes,
         {16, 16},
         false},
        // A pixel of a frame of 500 arithmetic scans costs 2 parts of 64 of a pass in each scan, and a pass to turn the
        // coefficients into pixels: about 16.6 passes, within the work limit up to 1,551 pixels a side.
        {"arithmetic JPEG within the work limit",
         MakeJpeg(JpegForm::Grey, {1'551, 1'551}, progressive(kScans, true)).bytes,
         {1'551, 1'551},
         true},
        {"arithmetic JPEG beyond the work limit",
         MakeJpeg(JpegForm::Grey, {1'552, 1'552}, progressive(kScans, true)).bytes,
         {1'552, 1'552},
         false},
        {"progressive JPEG of 3,000 by 3,000 with 500 scans",
         MakeJpeg(JpegForm::Progressive, {3'000, 3'000}, progressive(kScans)).bytes,
         {3'000, 3'000},
         false},
        {"arithmetic JPEG of 3,000 scans",
         MakeJpeg(JpegForm::Cmyk, {64, 64}, progressive(3'000, true)).bytes,
         {64, 64},
         false},
        {"GIF of the most frames", MakeGif(kFrames, {1, 1}).bytes, {1, 1}, true},
        {"GIF of a frame more", MakeGif(kFrames + 1, {1, 1}).bytes, {1, 1}, false},
        {"GIF of the most extension blocks", MakeGif({1, 1}, {1, kExtensionBlocks}).bytes, {1, 1}, true},
        {"GIF of an extension block more", MakeGif({1, 1}, {1, kExtensionBlocks + 1}).bytes, {1, 1}, false},
        // Every pixel of every frame and of the screen counts a pass, each frame 2,000 more and its graphic control
        // 250: 10,000 frames of 41 by 41 after the first are within the work limit, and of 42 by 42 beyond it.
        {"GIF within the work limit", MakeGif(kFrames, {83, 83}).bytes, {83, 83}, true},
        {"GIF beyond the work limit", MakeGif(kFrames, {84, 84}).bytes, {84, 84}, false},
    };
    for (const auto& [name, bytes, size, loads] : cases) {
        std::ofstream(kFileName, std::ios::binary) << bytes;
        EXPECT_EQ(MakeRC<LBitmap>(kFileName)->GetSize(), loads ? size : SizeI()) << name;
        EXPECT_EQ(std::remove(kFileName), 0) << name;
    }
}

TEST_F(BitmapTest, AFileTooLargeToReadIsAFailedLoad) {
    // Longer than a file's length can say, and where a text holds less, longer than that.
    std::vector<uint64_t> lengths = {uint64_t{UINT32_MAX} + 1};
    if (const uint64_t longest = std::string().max_size(); longest < UINT32_MAX)
        lengths.push_back(longest + 1);
    for (const uint64_t length : lengths) {
        ASSERT_NO_FATAL_FAILURE(WriteSparseFile(kFileName, length));
        EXPECT_EQ(MakeRC<LBitmap>(kFileName)->GetRect(), RectI()) << length;
        EXPECT_EQ(std::remove(kFileName), 0) << length;
    }
}

TEST_F(BitmapTest, TheCacheSharesAPictureForAsLongAsAPartOfItIsHeld) {
    RCPtr<LBitmap> part = LBitmap::LoadCached(kBuiltInName)->CreateSubBitmap(0, 0, 1, 1);
    EXPECT_EQ(LBitmap::LoadCached(L"::four colors.PNG"), part->GetParent());

    SavePng(*part, kFileName);
    EXPECT_EQ(LBitmap::LoadCached(kFileName), LBitmap::LoadCached(String(kFileName).ToLower()));

    part = nullptr;
    EXPECT_THAT(leakCheck.GetLiveObjects(), ElementsAre(EndsWith("LRecordingRenderer")));
}

TEST_F(BitmapTest, ABitmapFromBeforeTheCacheWasClearedLeavesItsSuccessorAlone) {
    RCPtr<LBitmap> old = LBitmap::LoadCached(kBuiltInName);
    LBitmap::ClearCache();
    const RCPtr<LBitmap> successor = LBitmap::LoadCached(kBuiltInName);
    EXPECT_NE(old, successor);
    EXPECT_EQ(old->ReleaseInternalReferences(), kOk);
    old = nullptr;
    EXPECT_EQ(LBitmap::LoadCached(kBuiltInName), successor);
}

TEST_F(BitmapTest, SubBitmapsAddUpTheirOffsetsAndPointAtTheOwner) {
    const RCPtr<LBitmap> owner = MakeBitmap({3, 3}, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    const RCPtr<LBitmap> part = owner->CreateSubBitmap(1, 0, 2, 3);
    const RCPtr<LBitmap> inner = part->CreateSubBitmap(1, 1, 1, 2);
    EXPECT_EQ(inner->GetParent(), owner);
    EXPECT_EQ(LBitmap::GetHandle(inner), LBitmap::GetHandle(owner));
    EXPECT_THAT(GetPixels(inner), ElementsAre(6, 9));
    EXPECT_EQ(part->CreateSubBitmap(5, 5, 0, 10)->GetRect(), part->GetRect());

    const RCPtr<LBitmap> clone = inner->Clone();
    EXPECT_EQ(clone->GetRect(), RectI(0, 0, 1, 2));
    EXPECT_THAT(GetPixels(clone), ElementsAre(6, 9));
    EXPECT_EQ(part->CreateSubBitmap(INT32_MAX, 0, INT32_MAX, 1)->Clone()->GetImage(), nullptr);

    // Each byte divided by 255, which for 0x33 is one ulp from FromARGB's channel.
    EXPECT_EQ(MakeBitmap({1, 1}, {0x33000033})->GetPixel(0, 0), (Color{0, 0, 0x33 / 255.0f, 0x33 / 255.0f}));

    const RCPtr<LBitmapData> data = inner->GetBitmapData();
    EXPECT_EQ(SizeI(data->GetWidth(), data->GetHeight()), SizeI(3, 3));
    EXPECT_EQ(*data->GetPixels(1, 2), 8u);
}

TEST_F(BitmapTest, ATintMixesTheColorIntoACopyAndKeepsItsAlpha) {
    const RCPtr<LBitmap> original = LBitmap::LoadCached(kBuiltInName);
    const Pixels solid = {0xFF204060, 0xFF204060, 0xFF204060, 0x80204060};
    const struct {
        RCPtr<LColorizer> colorizer;
        float alphaModifier;
        Pixels expected;
    } cases[] = {
        {MakeColorizer(0xFF204060), 1, solid},
        {MakeColorizer(0xFF204060), 0, kFourColors},
        {MakeColorizer(0xFF204060), 0.25f, {0xFFC71018, 0xFF08CF18, 0xFF0810D7, 0x80C7CFD7}},
        {MakeColorizer(0xFF204060), 2, {0xFF0080C0, 0xFF4000C0, 0xFF408000, 0x80000000}},
        {MakeColorizer(0xFF204060, ColorType::LinearGradient, 0xFF204060), 1, solid},
    };
    for (const auto& [colorizer, alphaModifier, expected] : cases) {
        EXPECT_EQ(GetPixels(LBitmap::ApplyColorizer(colorizer, alphaModifier, {}, original, nullptr)), expected);
        EXPECT_EQ(GetPixels(LBitmap::ApplyColorizer(colorizer, alphaModifier, {}, nullptr, original)), expected);
    }
    EXPECT_EQ(GetPixels(original), kFourColors);
}

TEST_F(BitmapTest, ATintInPlaceStaysInsideTheSubBitmap) {
    const auto owner = MakeRC<LBitmap>(kBuiltInName);
    LBitmap::ApplyColorizer(owner->CreateSubBitmap(1, 0, 1, 2), MakeColorizer(0xFF000000), 1);
    EXPECT_THAT(GetPixels(owner), ElementsAre(0xFFFF0000, 0xFF000000, 0xFF0000FF, 0x80000000));
}

TEST_F(BitmapTest, AColorizerWithoutAPictureGivesAFill) {
    EXPECT_EQ(GetPixels(LBitmap::ApplyColorizer(MakeColorizer(0xFF204060), 0.5f, {3, 2}, nullptr, nullptr)),
              Pixels(6, 0x80204060));
}

TEST_F(BitmapTest, BrokenContractsGradientsAndMasksRaise) {
    const RCPtr<LBitmap> bitmap = LBitmap::CreateFilledBitmap({2, 2}, {});
    const RCPtr<LColorizer> solid = MakeColorizer(0xFF000000);
    const RCPtr<LColorizer> gradient = MakeColorizer(0xFF000000, ColorType::RadialGradient, 0xFFFFFFFF);
    const auto runtimeError = [](auto action) { return ThrownText<std::runtime_error>(action); };
    const auto domainError = [](auto action) { return ThrownText<std::domain_error>(action); };

    EXPECT_EQ(runtimeError([] {
                  LBitmap::CreateFilledBitmap({0, 1}, {});
              }),
              R"(Runtime Error : Orn::LBitmap::CreateFilledBitmap : Utilities\Graphics\Bitmap : Line 321)");
    EXPECT_THAT(runtimeError([&] { LBitmap::CreateColorizedBitmap(solid, 1, {1, 0}); }), EndsWith("292"));
    EXPECT_THAT(runtimeError([&] { LBitmap::ApplyColorizer(bitmap, nullptr, 1); }), EndsWith("368"));
    EXPECT_THAT(runtimeError([&] { LBitmap::ApplyColorizer(bitmap->CreateSubBitmap(1, 1, 2, 2), solid, 1); }),
                EndsWith("392"));
    EXPECT_THAT(domainError([&] { LBitmap::ApplyColorizer(bitmap, gradient, 1); }), EndsWith("356"));
    EXPECT_THAT(domainError([&] { LBitmap::ApplyColorizer(solid, 1, {}, bitmap, bitmap); }), EndsWith("438"));
    EXPECT_THAT(domainError([&] { MakeRC<LBitmapData>(bitmap, bitmap->GetBitmapData()); }), EndsWith("483"));
}

} // namespace
} // namespace Orn::Testing
