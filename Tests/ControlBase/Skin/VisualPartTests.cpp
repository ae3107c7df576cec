#include "ornframework/ControlBase/Skin/VisualPart.h"

#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Core/ThrownText.h"
#include "Tests/Support/Graphics/GdiCanvas.h"
#include "Tests/Support/Graphics/TestColors.h"
#include "Tests/Support/Graphics/TestGraphicsHost.h"
#include "ornframework/ControlBase/Skin/VisualPartDescriptor.h"

#include <gmock/gmock.h>

namespace Orn::Testing {
namespace {

struct VisualPartTest : testing::Test {
    RCPtr<LVisualPart> ColorPart(ResizeType resizeType, const SizeI& size, float alphaModifier = 1) const {
        return MakeRC<LVisualPart>(String(), nullptr, resizeType, red, size, alphaModifier, nullptr);
    }

    LeakCheck leaks;
    TestGraphicsHost host;
    LRecordingRenderer& renderer = *host.GetRecorder();
    RCPtr<LColorizer> red = MakeRC<LColorizer>(L"Red", Color::FromARGB(kRed));
};

TEST_F(VisualPartTest, AColorFillsItsBoxUnlessItIsCentredOrInvisible) {
    EXPECT_TRUE(ColorPart(ResizeType::Center, {10, 10})->Draw(renderer, {31, 20}));
    EXPECT_TRUE(ColorPart(ResizeType::Tile, {10, 10}, 0.5f)->Draw(renderer, {30.5f, 20.4f}));
    EXPECT_FALSE(ColorPart(ResizeType::Stretch, {10, 10}, 0)->Draw(renderer, {31, 20}));

    ASSERT_EQ(renderer.GetCalls().size(), 2u);
    EXPECT_EQ(renderer.GetCalls()[0].rect, RectI(10, 5, 10, 10));
    EXPECT_EQ(renderer.GetCalls()[1].rect, RectI(0, 0, 31, 20));
    EXPECT_EQ(renderer.GetCalls()[1].argb, 0x80FF0000);
}

TEST_F(VisualPartTest, FindsThePixelUnderAPointOfTheDrawnPicture) {
    const RCPtr<LBitmap> bitmap = MakeBitmap({4, 2}, {0, kRed, 0, 0, //
                                                      kGreen, kBlue, 0, kBlue});
    using enum ResizeType;
    const struct {
        ResizeType resizeType;
        SizeF drawn;
        PointF point;
        uint32_t color;
    } cases[] = {
        {Stretch, {4, 2}, {0.6f, 0}, kRed},     {Stretch, {4, 2}, {4, 0}, kNoColor},
        {Stretch, {40, 20}, {19, 9}, kRed},     {Stretch, {40, 20}, {19, 10}, kBlue},
        {Stretch, {40, 20}, {-1, 9}, kNoColor}, {Stretch, {2, 1}, {0, 0}, kGreen},
        {Stretch, {2, 1}, {1, 0}, kBlue},       {Tile, {16, 16}, {5.2f, 2}, kRed},
        {Tile, {16, 16}, {16, 1}, kNoColor},    {Center, {10, 10}, {4, 4}, kRed},
        {Center, {10, 10}, {1, 4}, kNoColor},
    };
    for (const auto& [resizeType, drawn, point, color] : cases)
        EXPECT_EQ(LVisualPart::Create({}, bitmap, resizeType)->GetColorAtPoint(point, drawn), color)
            << "case " << static_cast<int>(resizeType) << ' ' << drawn.width << ' ' << point.x << ',' << point.y;

    EXPECT_EQ(ColorPart(Stretch, {1, 1})->GetColorAtPoint({7, 7}, {8, 8}), kRed);
    EXPECT_EQ(ColorPart(Tile, {0, 0})->GetColorAtPoint({7, 7}, {8, 8}), kNoColor);
}

TEST_F(VisualPartTest, APieceThatReachesFarBeyondItsPictureIsSearchedOnlyWhereThereArePixels) {
    constexpr int32_t kHuge = 1'000'000'000;
    const RCPtr<LBitmap> piece = MakeBitmap({2, 1}, {0, kRed})->CreateSubBitmap(-kHuge / 4, -kHuge / 4, kHuge, kHuge);
    const RCPtr<LVisualPart> part = LVisualPart::Create({}, piece, ResizeType::Stretch);
    EXPECT_EQ(part->GetColorAtPoint({0, 0}, {2, 2}), kRed);
    EXPECT_EQ(part->GetColorAtPoint({1, 1}, {2, 2}), 0u); // Transparent black, as beside the picture at full size.
    EXPECT_EQ(part->GetColorAtPoint(kHuge - 1, kHuge - 1), 0u);
}

TEST_F(VisualPartTest, RaisesForWhatItCannotShow) {
    const auto empty = MakeRC<LVisualPart>(String(), nullptr, ResizeType::Stretch, nullptr, SizeI(1, 1), 1.f, nullptr);
    EXPECT_EQ(ThrownText<std::runtime_error>([&] {
                  empty->Draw(renderer, {1, 1});
              }),
              R"(Runtime Error : Orn::LVisualPart::Draw : ControlBase\VisualPart : Line 218)");
    EXPECT_THROW(empty->GetColorAtPoint(0, 0), std::runtime_error);

    const RCPtr<LBitmap> bitmap = MakeBitmap({1, 1}, {kRed});
    EXPECT_THROW(LVisualPart::Create({}, bitmap, ResizeType::Stretch, red, 1, bitmap), std::domain_error);
    red = MakeRC<LColorizer>(L"Fading", Color::FromARGB(kRed), ColorType::LinearGradient);
    EXPECT_THROW(ColorPart(ResizeType::Stretch, {1, 1}), std::domain_error);
}

TEST_F(VisualPartTest, ADescriptorSharesItsPartAndNeitherKeepsTheOtherAlive) {
    auto descriptor = MakeRC<LVisualPartDescriptor>(L"Fill");
    EXPECT_EQ(descriptor->GetVisualPart(), nullptr);

    descriptor->colorizer = red;
    descriptor->size = {3, 4};
    RCPtr<LVisualPart> part = descriptor->GetVisualPart();
    EXPECT_EQ(part->GetSize(), SizeI(3, 4));
    EXPECT_EQ(descriptor->GetVisualPart(), part);

    part = nullptr;
    EXPECT_THAT(leaks.GetLiveObjects(), testing::Not(testing::Contains("Orn::LVisualPart")));
    part = descriptor->GetVisualPart();
    descriptor = nullptr;
    EXPECT_EQ(part->GetColorAtPoint(0, 0), kRed);
}

} // namespace
} // namespace Orn::Testing
