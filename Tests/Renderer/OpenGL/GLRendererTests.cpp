#include "Tests/Renderer/OpenGL/GLFixture.h"
#include "Tests/Support/Core/TemporaryFolder.h"
#include "Tests/Support/Core/ThrownText.h"
#include "ornframework/Renderer/OpenGL/GLRenderer.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <optional>

namespace Orn::Testing {
namespace {

using GLRendererTest = GLFixture;

constexpr ShapeOptions kKept{.offset = {}, .caching = Caching::Keep};
constexpr int32_t kWidth = SampleScene::kSize.width;

bool AreAlike(uint32_t a, uint32_t b) {
    return std::ranges::all_of(std::array{0, 8, 16}, [&](int shift) {
        return std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) <= 3;
    });
}

bool IsAwayFromEdges(const std::vector<uint32_t>& pixels, int32_t x, int32_t y) {
    constexpr int32_t kDistance = 2;
    for (int32_t dy = -kDistance; dy <= kDistance; ++dy) {
        for (int32_t dx = -kDistance; dx <= kDistance; ++dx) {
            if (pixels[(y + dy) * kWidth + x + dx] != pixels[y * kWidth + x])
                return false;
        }
    }
    return true;
}

RectI GetTextInk(const std::vector<uint32_t>& scene) {
    const std::vector textRows(scene.begin() + SampleScene::kTextTop * kWidth, scene.end());
    return GetInkBounds(textRows, kWidth, SampleScene::kBackground).MovedBy({0, SampleScene::kTextTop});
}

TEST_F(GLRendererTest, AgreesWithGdiPlusAwayFromEdgesAndPutsTextInItsBox) {
    const SampleScene scene;
    GdiCanvas reference(SampleScene::kSize);
    reference.Draw([&](LRenderer& gdi) { scene.Draw(gdi); });
    Frame([&] { scene.Draw(renderer); });
    const std::vector<uint32_t> expected = reference.GetPixels();
    const std::vector<uint32_t> actual = canvas.GetPixels();
    reference.SavePng(BesideProgram(L"SampleScene-GdiPlus.png"));
    SavePng(*MakeBitmap(SampleScene::kSize, actual), BesideProgram(L"SampleScene-OpenGL.png"));

    int compared = 0;
    for (int32_t y = 2; y < SampleScene::kTextTop; ++y) {
        for (int32_t x = 2; x < kWidth - 2; ++x) {
            // Edges of either picture: GL smooths its lines, and leaves their corners unjoined.
            if (!IsAwayFromEdges(expected, x, y) || !IsAwayFromEdges(actual, x, y))
                continue;
            ASSERT_PRED2(AreAlike, actual[y * kWidth + x], expected[y * kWidth + x]) << "at " << x << ", " << y;
            compared += expected[y * kWidth + x] != SampleScene::kBackground;
        }
    }
    EXPECT_GT(compared, 10'000);

    const RectF measured = renderer.MeasureText(SampleScene::kText, scene.GetFont());
    const RectI box = RoundToIntRect(measured).MovedTo(SampleScene::kTextPosition);
    const RectI ink = GetTextInk(actual);
    EXPECT_TRUE(box.Contains(ink) && ink.Contains(box.Inset(4, 4)));
    EXPECT_NEAR(ink.y, GetTextInk(expected).y, 2);
    EXPECT_NEAR(ink.width, GetTextInk(expected).width, 12);
}

TEST_F(GLRendererTest, AnUnchangedFrameRebuildsNothingAndLooksTheSame) {
    const SampleScene scene;
    const auto frame = [&] { Frame([&] { scene.Draw(renderer); }); };
    EXPECT_EQ(CountCalls(glNewList, frame), 5);
    EXPECT_GT(glyphs->TakeImageCount(), 0);
    const std::vector<uint32_t> first = canvas.GetPixels();

    EXPECT_EQ(CountCalls(glNewList, frame), 0);
    EXPECT_EQ(CountCalls(glTexSubImage2D, frame), 0);
    EXPECT_EQ(glyphs->TakeImageCount(), 0);
    EXPECT_TRUE(canvas.GetPixels() == first);
}

TEST_F(GLRendererTest, FramesReachTheScreenAndBuildOnEachOther) {
    Frame([&] { Fill(kAll, kRed); });
    canvas.Draw([&](LRenderer&) { Fill({0, 0, 20, 20}, kBlue); });
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(canvas.GetScreenPixel(10, 10), kBlue);
    EXPECT_EQ(canvas.GetScreenPixel(10, 30), kRed);
}

TEST_F(GLRendererTest, ClipsToThePixelAndReplacingLeavesTheClipAlone) {
    const std::pair<RectD, RectI> clips[] = {
        {{-10, -10, 30, 40}, {0, 0, 20, 30}},
        {{300, 200, 1e9, 1e9}, {300, 200, 20, 40}},
        {{-50, 0, 50, 50}, {}},
        {{0, 240, 50, 50}, {}},
        {RenderState::kNoClip, kAll},
    };
    for (const auto& [clip, shown] : clips) {
        const ClipRequest request = ClipRequest::ClipRect({}, clip, nullptr, ClipMode::Absolute);
        Frame([&] {
            const CAutoClip scope(renderer, request);
            Fill(kAll, kRed);
        });
        EXPECT_TRUE(canvas.GetInkBounds() == shown) << clip.x << ", " << clip.y;
    }

    Frame([&] {
        Fill(kAll, kRed);
        const CAutoClip scope(renderer, ClipRequest::ClipRect({100, 100, 10, 10}, RectD(kAll)));
        renderer.FillRect({30, 30, -40, -40}, kInk, BlendMode::Replace);
        Fill(kAll, kBlue);
    });
    const std::vector<uint32_t> pixels = canvas.GetPixels();
    EXPECT_EQ(GetInkBounds(pixels, kWidth, kRed), RectI(90, 90, 40, 40));
    EXPECT_EQ(std::ranges::count(pixels, kBlue), 100);
    EXPECT_EQ(std::ranges::count(pixels, kBlack), 1500);
}

TEST_F(GLRendererTest, AChangedShapeIsRecordedAgainForEveryFigure) {
    PolylineT<float> shape{{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    ColorRectListT<float> bars;
    bars.Add({10, 10, 20, 20}, kRed);
    const auto draw = [&] {
        renderer.DrawLines(shape, kInk, kKept);
        renderer.DrawPolyline(shape, kInk, kKept);
        renderer.DrawPolygon(shape, kInk, kKept);
        renderer.FillPolygon(shape, kInk, kKept);
        renderer.FillRectList(bars, {}, Caching::Keep);
    };
    Frame(draw);
    shape.SetPoints({{110, 110}, {130, 110}, {130, 130}, {110, 130}});
    bars.SetScale({10, 5});
    Frame(draw);
    EXPECT_EQ(canvas.GetInkBounds(), RectI(100, 50, 200, 100));

    const auto discard = [&] { renderer.FillPolygon(shape, kInk, {}); };
    EXPECT_EQ(CountCalls(glDeleteLists, [&] { Frame(discard); }), 2);
    EXPECT_EQ(canvas.GetInkBounds(), RectI(110, 110, 20, 20));
}

TEST_F(GLRendererTest, WhatWasUnusedBetweenTwoPurgesIsDeletedFromGL) {
    const RCPtr<LBitmap> bitmaps[] = {MakeBitmap({1, 1}, {kRed}), MakeBitmap({1, 1}, {kBlue})};
    const auto frame = [&](size_t first) {
        host.AdvanceClock(PurgeTimer::kIntervalMilliseconds + 1);
        canvas.Draw([&](LRenderer&) {
            for (const RCPtr<LBitmap>& bitmap : std::span(bitmaps).subspan(first))
                renderer.DrawBitmap(bitmap, kAll, ResizeType::Stretch);
        });
    };
    EXPECT_EQ(CountCalls(glDeleteTextures, [&] { frame(0); }), 0);
    EXPECT_EQ(CountCalls(glDeleteTextures, [&] { frame(1); }), 1);
    EXPECT_EQ(CountCalls(glTexSubImage2D, [&] { frame(0); }), 1);
}

TEST_F(GLRendererTest, TilesAreWholeAndOddPicturesDrawNothingOrRaise) {
    const RCPtr<LBitmap> tile = LBitmap::CreateFilledBitmap({10, 6}, kInk);
    Frame([&] {
        renderer.DrawBitmap(tile, {5, 5, 21, 7}, ResizeType::Tile);
        renderer.DrawBitmap(MakeRC<LBitmap>(), kAll, ResizeType::Tile);
        EXPECT_EQ(ThrownText<std::logic_error>([&] { renderer.DrawBitmap(tile, kAll, ResizeType{3}); }),
                  "Logic Error : Invalid ResizeType passed to DrawBitmap! : Orn::LGLRenderer::DrawBitmap : "
                  R"(Renderer\OpenGL\GLRenderer : Line 1154)");
        EXPECT_THAT(ThrownText<FailedResultException>([&] { renderer.DrawBitmap(nullptr, kAll, ResizeType::Tile); }),
                    testing::HasSubstr("80070057"));
    });
    EXPECT_EQ(canvas.GetInkBounds(), RectI(5, 5, 30, 12));

    // Whether there is anything to draw, or anywhere to draw it, does not matter.
    for (const RCPtr<LBitmap>& bitmap : {tile, MakeRC<LBitmap>()})
        EXPECT_THROW(renderer.DrawBitmap(bitmap, kAll, ResizeType{3}), std::logic_error);
    renderer.DrawBitmap(tile, {0, 0, 10, 6}, ResizeType{3});
}

TEST_F(GLRendererTest, AnOffscreenPassLeavesTheOuterOneAsItWas) {
    Frame([&] {
        const CAutoClip clip(renderer, ClipRequest::ClipRect({50, 60, 20, 20}, RectD(kAll)));
        RCPtr<LRenderContextInfo> offscreen;
        ASSERT_EQ(renderer.InitRenderContextInfo({0, 0, 16, 16}, nullptr, RenderTarget::Offscreen, offscreen), kOk);
        EXPECT_GE(offscreen->GetMaxSurfaceSize().width, kWidth);
        { const CAutoRenderPass pass(renderer, offscreen); }

        EXPECT_EQ(renderer.DrawContextRect(offscreen, {10, 12}, {0, 0, 16, 4}), kOk);
        EXPECT_EQ(renderer.DrawContextRect(canvas.GetContext(), {}, kAll), kInvalidArgument);
        EXPECT_EQ(renderer.DrawContext(GdiCanvas({1, 1}).GetContext(), {}), kInvalidArgument);
        EXPECT_EQ(renderer.RenderStart(GdiCanvas({1, 1}).GetContext()), kInvalidArgument);
    });
    EXPECT_EQ(canvas.GetInkBounds(), RectI(60, 72, 10, 4));
}

TEST_F(GLRendererTest, DrawingAContextLeavesTheBlendingAsItWas) {
    Frame([&] {
        RCPtr<LRenderContextInfo> offscreen;
        ASSERT_EQ(renderer.InitRenderContextInfo({0, 0, 16, 16}, nullptr, RenderTarget::Offscreen, offscreen), kOk);
        EXPECT_EQ(renderer.DrawContext(offscreen, {}), kOk);
        Fill(kAll, kRed);
        renderer.FillRect(kAll, {0, 0, 1, 0.5f}, BlendMode::Blend);
    });
    EXPECT_PRED2(AreAlike, canvas.GetPixel(100, 100), 0xFF800080);
}

TEST_F(GLRendererTest, GoesOnDrawingTextWhileAnotherWindowOpensAndCloses) {
    const auto drawText = [](LRenderer& target) { target.DrawText(L"Still here", Sans(12), {5, 5}, kInk); };
    canvas.Draw(drawText);
    const std::vector<uint32_t> alone = canvas.GetPixels();

    std::optional<GLCanvas> other(kAll.MovedBy({400, 0}));
    EXPECT_EQ(other->GetRenderer().GetRendererType(), RendererKind::OpenGL);
    other->Draw(drawText);
    EXPECT_TRUE(other->GetPixels() == alone);

    // In the middle of a pass, where the other's texture names would be ours.
    Frame([&] {
        other->Draw(drawText);
        other.reset();
        drawText(renderer);
    });
    EXPECT_TRUE(canvas.GetPixels() == alone);

    Frame([&] { renderer.DrawText(L"New", Sans(20), {5, 5}, kInk); });
    EXPECT_GT(canvas.GetInkBounds().width, 40);
}

} // namespace
} // namespace Orn::Testing
