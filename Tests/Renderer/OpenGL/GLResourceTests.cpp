#include "Tests/Renderer/OpenGL/GLFixture.h"
#include "ornframework/Renderer/OpenGL/GLDisplayList.h"

namespace Orn::Testing {
namespace {

using GLResourceTest = GLFixture;
using GLGlyphRendererTest = GLFixture;

TEST(GLPixelDataTest, DarkPixelsMakeAnOpaqueMaskWithPaddedRows) {
    const uint32_t pixels[] = {0xFF000000, 0, 0xFFFFFFFF, 1, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 1};
    GLPixelData data;
    data.SetExternal(pixels, {{3, 2}, 16, 4, GL_BGRA_EXT, GL_UNSIGNED_BYTE});
    data.ConvertToAlpha();
    EXPECT_THAT(std::vector(data.GetRow(0), data.GetRow(2)), testing::ElementsAre(255, 0, 0, 0, 179, 105, 227, 0));
}

TEST_F(GLResourceTest, APictureThatIsTooLargeForGLIsScaledDownAndStillShownWhole) {
    const auto showRightHalf = [&](const SizeI& size) {
        std::vector<uint32_t> pixels;
        for (int32_t i = 0; i < size.width * size.height; ++i)
            pixels.push_back(i % size.width < size.width * 3 / 4 ? kRed : kBlue);
        SizeI textureSize;
        Frame([&] {
            const RCPtr<LGLTexture> texture = MakeRC<LGLTexture>();
            texture->SetBitmap(MakeBitmap(size, pixels));
            glColor4f(1, 1, 1, 1);
            texture->DrawQuad(RectF(RectI(size.width / 2, 0, size.width / 2, size.height)), {0, 0, 100, 100});
            textureSize = texture->GetTextureSize();
        });
        EXPECT_EQ(canvas.GetPixel(35, 50), kRed) << size.width;
        EXPECT_EQ(canvas.GetPixel(65, 50), kBlue) << size.width;
        return textureSize;
    };
    EXPECT_EQ(showRightHalf({100, 30}), SizeI(128, 32));
    EXPECT_LE(showRightHalf({20'000, 8}).width, 16384);

    const ImportHook smallDriver(
        glTexImage2D, [](auto original, GLenum target, GLint level, GLint format, GLsizei width, auto... rest) {
            original(target, level, format, width > 32 ? 1 << 20 : width, rest...);
        });
    EXPECT_EQ(showRightHalf({100, 30}), SizeI(32, 8));
}

TEST_F(GLResourceTest, DisplayListsAreCalledOnlyWhenTheyExistAndTheRangeFits) {
    Frame([&] {
        const RCPtr<LGLDisplayList> lists = LGLDisplayList::Create(2);
        EXPECT_EQ(lists->CallLists(0, 1), kFailure);
        for (const int32_t index : {0, 1}) {
            ASSERT_EQ(lists->BeginList(index), kOk);
            Fill({10 * index, 0, 10, 10}, kRed);
            ASSERT_EQ(lists->EndList(), kOk);
        }
        EXPECT_EQ(lists->CallLists(0, 3), kInvalidArgument);
        EXPECT_EQ(lists->CallLists(1, UINT32_MAX), kInvalidArgument);
        EXPECT_EQ(lists->CallLists(1, 1), kOk);
    });
    EXPECT_EQ(canvas.GetInkBounds(), RectI(10, 0, 10, 10));
}

TEST_F(GLResourceTest, ADriverThatNeverRunsOutOfErrorsDoesNotHangAFrame) {
    const ImportHook broken(glGetError, [](auto) { return GLenum{GL_INVALID_OPERATION}; });
    Frame([&] { renderer.DrawBitmap(MakeBitmap({2, 1}, {kRed, kBlue}), {0, 0, 2, 1}, ResizeType::Stretch); });
    EXPECT_EQ(canvas.GetPixel(1, 0), kBlue);
}

TEST_F(GLGlyphRendererTest, TheAtlasFillsShelvesGrowsAndRefusesWhatCannotFit) {
    const auto atlas = MakeRC<LGLGlyphRenderer::LCachedFont>(Sans(10));
    auto add = [&, character = 0](int32_t width, int32_t height) mutable {
        const std::vector<unsigned char> coverage(width * height, static_cast<unsigned char>(++character));
        LGlyphProcessor::SGlyph glyph;
        glyph.character = character;
        glyph.image = MakeRC<LGlyphProcessor::GlyphImage>(width, height, width, coverage.data());
        atlas->AddGlyph(glyph);
        const LGlyphProcessor::SCachedGlyph cached = atlas->FindGlyph(character);
        return cached.isInAtlas ? PointI(cached.atlasPosition) : PointI(-1, -1);
    };
    EXPECT_EQ(atlas->GetPixels().GetHeight(), 16);
    EXPECT_EQ(add(493, 5), PointI(1, 1));
    EXPECT_EQ(add(20, 12), PointI(1, 15));
    EXPECT_EQ(add(511, 4), PointI(-1, -1));
    EXPECT_EQ(add(0, 0), PointI(23, 15));
    EXPECT_EQ(add(510, 40), PointI(1, 57));

    EXPECT_EQ(atlas->GetPixels().GetHeight(), 128);
    EXPECT_EQ(*atlas->GetPixels().GetPixels(493, 5), 1);
    EXPECT_EQ(*atlas->GetPixels().GetPixels(510, 96), 5);
    EXPECT_EQ(atlas->GetPixels().GetPixels(0, 128), nullptr);
}

TEST_F(GLGlyphRendererTest, LargeGlyphsAreDrawnWholeAndOneBeyondTheAtlasOnlyTakesItsRoom) {
    Frame([&] { renderer.DrawText(L"H", Sans(150), {0, 0}, kInk); });
    const RectI ink = canvas.GetInkBounds();
    EXPECT_NEAR(ink.height, 138, 2);
    EXPECT_EQ(ink.Bottom(), -Sans(150)->GetAscent());

    Frame([&] { renderer.DrawText(L"W", Sans(600), {0, -300}, kInk); });
    EXPECT_TRUE(canvas.GetInkBounds().IsEmpty());
    EXPECT_NEAR(renderer.MeasureText(L"W", Sans(600)).width, 756, 2);
}

TEST_F(GLGlyphRendererTest, MeasuredGlyphsAreDrawnFromTheAtlasUntilSixteenOtherFontsEvictIt) {
    const auto draw = [&] { Frame([&] { renderer.DrawText(L"abba", Sans(40), {}, kInk); }); };
    EXPECT_EQ(renderer.MeasureText(L"", Sans(40)), RectF());
    EXPECT_GT(renderer.MeasureText(L"ab  ", Sans(40)).width, renderer.MeasureText(L"ab", Sans(40)).width + 20);
    EXPECT_EQ(glyphs->TakeImageCount(), 3);
    draw();
    EXPECT_EQ(glyphs->TakeImageCount(), 0);
    const std::vector<uint32_t> pixels = canvas.GetPixels();
    EXPECT_GT(std::ranges::count(pixels, kWhite), 500);

    for (float size = 8; size < 24; ++size)
        renderer.MeasureText(L"x", Sans(size));
    glyphs->TakeImageCount();
    EXPECT_EQ(CountCalls(glDeleteTextures, draw), 1);
    EXPECT_EQ(glyphs->TakeImageCount(), 2);
    EXPECT_TRUE(canvas.GetPixels() == pixels);
}

} // namespace
} // namespace Orn::Testing
