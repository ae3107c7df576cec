#include "ornframework/Renderer/Gdi/GDIRenderer.h"

#include "Tests/Support/Core/ImportHook.h"
#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Core/ThrownText.h"
#include "Tests/Support/Graphics/GdiCanvas.h"
#include "Tests/Support/Graphics/TestColors.h"
#include "Tests/Support/Graphics/TestGraphicsHost.h"
#include "ornframework/ObjectBase/ScopeExit.h"
#include "ornframework/System/Win32.h"
#include "ornframework/Utilities/Geometry/ColorRectList.h"
#include "ornframework/Utilities/Graphics/Colorizer.h"

#include <gmock/gmock.h>

#include <cmath>
#include <random>

namespace Orn::Testing {
namespace {

using testing::EndsWith;
using Pixels = std::vector<uint32_t>;

constexpr Color kInk = Color::FromARGB(kRed);
constexpr int32_t kSide = 40;
constexpr RectI kEverything{-1000, -1000, 2000, 2000};

struct GDIRendererTest : testing::Test {
    /// What `draw` leaves on a cleared canvas.
    template <class Action> RectI InkOf(Action draw) {
        canvas.Clear();
        const CAutoRenderPass pass(renderer, canvas.GetContext());
        draw();
        return canvas.GetInkBounds();
    }

    void Fill(const RectI& rect, uint32_t argb) { renderer.FillRect(rect, Color::FromARGB(argb), BlendMode::Blend); }

    LeakCheck leakCheck;
    TestGraphicsHost host{TextMetrics::GdiPlus};
    GdiCanvas canvas{{kSide, kSide}};
    LRenderer& renderer = *canvas.GetRenderer();
    RCPtr<LFont> font = LFont::GetFont(L"Arial", 9);

    /// Red, green; blue, white: a part of a larger picture.
    RCPtr<LBitmap> tile = MakeBitmap({3, 2}, {0, kRed, kGreen, 0, kBlue, kWhite})->CreateSubBitmap(1, 0, 2, 2);
};

TEST_F(GDIRendererTest, NestedClipsAndTranslationsReachThePixelsThatTheStateNames) {
    std::mt19937 random(11);
    const auto between = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    const auto anyRect = [&] { return RectI(between(-8, 14), between(-8, 14), between(0, 40), between(0, 40)); };

    for (int round = 0; round < 20; ++round) {
        canvas.Clear();
        Pixels expected(kSide * kSide);
        const auto fill = [&](const RectI& visible) {
            const uint32_t argb = 0xFF000000 | random();
            Fill(kEverything, argb);
            for (int32_t i = 0; i < kSide * kSide; ++i)
                expected[i] = visible.Contains(PointI(i % kSide, i / kSide)) ? argb : expected[i];
        };
        const auto descend = [&](auto& self, PointI origin, RectI visible, int depth) -> void {
            fill(visible);
            for (int child = 0; depth < 3 && child < 2; ++child) {
                const RectI area = anyRect();
                const RectI clip = anyRect();
                const PointI shift(between(-3, 3), between(-3, 3));
                const CAutoClip clipped(renderer, ClipRequest::ClipRect(RectD(area), RectD(clip)));
                const CAutoClip shifted(renderer, ClipRequest::Translation(PointD(shift)));
                self(self, origin + area.Origin() + shift,
                     visible.Intersection(area.Intersection(clip).MovedBy(origin)), depth + 1);
            }
            if (between(0, 3) == 0 && depth > 0)
                fill(visible);
        };
        canvas.Draw([&](LRenderer&) { descend(descend, {}, kEverything, 0); });
        ASSERT_EQ(canvas.GetPixels(), expected) << round;
    }
}

TEST_F(GDIRendererTest, AFillBlendsOrReplacesRegardlessOfTheState) {
    canvas.Clear(kWhite);
    canvas.Draw([&](LRenderer&) {
        const CAutoClip clip(renderer, ClipRequest::ClipRect({20, 20, 5, 5}, {20, 20, 5, 5}));
        Fill({0, 0, 1, 1}, 0x80000000);
        renderer.FillRect({-5, -5, 7, 7}, Color::FromARGB(0x80FF0000), BlendMode::Replace);
    });
    EXPECT_NEAR(canvas.GetPixel(20, 20) & 0xFF, 0x7F, 1);
    EXPECT_EQ(canvas.GetPixel(20, 20) >> 24, 0xFFu);
    EXPECT_EQ(canvas.GetPixel(1, 1), 0x80FF0000);
    EXPECT_EQ(canvas.GetPixel(2, 2), kWhite);
}

TEST_F(GDIRendererTest, DrawsOutlinesLinesAndRectLists) {
    EXPECT_EQ(InkOf([&] { renderer.DrawRect({5, 6, 10, 11}, kInk, 1); }), RectI(5, 6, 11, 12));
    EXPECT_EQ(canvas.GetPixel(10, 10), 0u);
    EXPECT_EQ(InkOf([&] { renderer.DrawLine({3, 10}, {3, 20}, kInk, 3); }).width, 3);

    ColorRectListT<float> list;
    list.Add({0, 0, 1.25f, 1}, kRed);
    list.Add({0, 0, 5, 2}, kBlue);
    list.SetScale({2, 3});
    EXPECT_EQ(InkOf([&] { renderer.FillRectList(list, {4, 5}, Caching::Keep); }), RectI(4, 5, 10, 6));
    EXPECT_EQ(canvas.GetPixel(6, 7), kRed);
    EXPECT_EQ(canvas.GetPixel(7, 7), kBlue);
    EXPECT_EQ(canvas.GetContext()->GetRenderState().origin, PointD());
}

TEST_F(GDIRendererTest, ACachedPathFollowsTheOperationAndTheEdits) {
    PolylineT<float> shape{{2, 2}, {20, 2}, {20, 20}, {2, 20}, {2, 30}};
    const ShapeOptions keep{{}, {1, 1}, Caching::Keep};
    const auto inked = [&](int32_t x, int32_t y) { return canvas.GetPixel(x, y) == kRed; };

    InkOf([&] { renderer.DrawLines(shape, kInk, keep); });
    EXPECT_TRUE(inked(10, 2) && !inked(20, 10) && inked(10, 20) && !inked(2, 25));
    InkOf([&] { renderer.DrawPolyline(shape, kInk, keep); });
    EXPECT_TRUE(inked(20, 10) && inked(2, 25) && !inked(2, 10));
    InkOf([&] { renderer.DrawPolygon(shape, kInk, keep); });
    EXPECT_TRUE(inked(2, 10) && !inked(10, 10));

    shape.SetPoints({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    const ShapeOptions placed{{10, 5}, {2, 3}, Caching::Keep};
    EXPECT_EQ(InkOf([&] { renderer.FillPolygon(shape, kInk, placed); }), RectI(10, 5, 8, 12));
    EXPECT_EQ(InkOf([&] { renderer.FillPolygon(shape, kInk, keep); }), RectI(0, 0, 4, 4));

    shape.Clear();
    EXPECT_EQ(InkOf([&] { renderer.DrawPolygon(shape, kInk, keep); }), RectI());
}

TEST_F(GDIRendererTest, TilesByCopiesAndByBrushAlike) {
    const uint32_t colors[2][2] = {{kRed, kGreen}, {kBlue, kWhite}};
    for (const SizeI size : {SizeI(2, 2), SizeI(1, 1), SizeI(5, 3), SizeI(6, 6), SizeI(3, 31)}) {
        const RectI target({3, 4}, size);
        EXPECT_EQ(InkOf([&] { renderer.DrawBitmap(tile, target, ResizeType::Tile); }), target);
        for (int32_t y = 0; y < size.height; ++y) {
            for (int32_t x = 0; x < size.width; ++x)
                ASSERT_EQ(canvas.GetPixel(3 + x, 4 + y), colors[y % 2][x % 2]) << size.width << ": " << x << ", " << y;
        }
    }
}

TEST_F(GDIRendererTest, OneBitmapAtOneSizeIsStretchedOrCenteredAsAsked) {
    const RCPtr<LBitmap> block = LBitmap::CreateFilledBitmap({10, 10}, kInk);
    const RectI target(4, 6, 30, 20);
    EXPECT_EQ(InkOf([&] { renderer.DrawBitmap(block, target, ResizeType::Stretch); }), target);
    EXPECT_EQ(InkOf([&] { renderer.DrawBitmap(block, target, ResizeType::Center); }), RectI(14, 11, 10, 10));
    EXPECT_EQ(InkOf([&] { renderer.DrawBitmap(block, {1, 1, 4, 4}, ResizeType::Center); }), RectI(1, 1, 4, 4));
}

TEST_F(GDIRendererTest, DrawBitmapRaisesForMisuseEvenWithNothingToDraw) {
    EXPECT_EQ(ThrownText<std::runtime_error>([&] {
                  renderer.DrawBitmap(tile, {0, 0, 2, 2}, ResizeType::Tile);
              }),
              R"(Runtime Error : Orn::LGDIRenderer::DrawBitmap : Renderer\Gdi\GDIRenderer : Line 568)");

    const auto draw = [&](const ConstRCPtr<LBitmap>& bitmap, const SizeI& size, ResizeType type) {
        return InkOf([&] { renderer.DrawBitmap(bitmap, RectI(size), type); });
    };
    EXPECT_THAT(ThrownText<std::invalid_argument>([&] { draw(tile, {3, 3}, ResizeType{7}); }), EndsWith("Line 559"));
    EXPECT_EQ(draw(tile, {2, 2}, ResizeType{7}), RectI(0, 0, 2, 2));
    EXPECT_EQ(draw(tile, {0, -4}, ResizeType::Tile), RectI());
    EXPECT_EQ(draw(tile, {INT32_MAX, INT32_MAX}, ResizeType::Tile), RectI());
    EXPECT_EQ(draw(MakeRC<LBitmap>(), {5, 5}, ResizeType::Tile), RectI());
    EXPECT_EQ(draw(nullptr, {5, 5}, ResizeType{7}), RectI());
    for (const auto& [bitmap, size] : {std::pair(tile, SizeI(0, -4)), std::pair(MakeRC<LBitmap>(), SizeI(5, 5))})
        EXPECT_THAT(ThrownText<std::invalid_argument>([&] { draw(bitmap, size, ResizeType{7}); }),
                    EndsWith("Line 559"));
}

TEST_F(GDIRendererTest, APassWithoutASurfaceRaisesForMisuseAndLeavesNoBlankFitBehind) {
    // A window that is gone gives GDI+ nothing to make a surface compatible with.
    const HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(window);
    RCPtr<LRenderContextInfo> surfaceless;
    ASSERT_EQ(renderer.InitRenderContextInfo({0, 0, 4, 4}, window, RenderTarget::Offscreen, surfaceless), kOk);
    {
        const CAutoRenderPass pass(renderer, surfaceless);
        EXPECT_THAT(ThrownText<std::invalid_argument>([&] {
                        renderer.DrawBitmap(tile, {0, 0, 3, 3}, ResizeType{7});
                    }),
                    EndsWith("Line 559"));
        renderer.DrawBitmap(tile, {0, 0, 3, 3}, ResizeType::Stretch);
    }
    EXPECT_EQ(InkOf([&] { renderer.DrawBitmap(tile, {0, 0, 3, 3}, ResizeType::Stretch); }), RectI(0, 0, 3, 3));
}

TEST_F(GDIRendererTest, AFittedBitmapIsKeptUntilItLayUnusedBetweenTwoPurges) {
    const auto drawnColor = [&](const RCPtr<LBitmap>& bitmap) {
        InkOf([&] { renderer.DrawBitmap(bitmap, {0, 0, 2, 2}, ResizeType::Stretch); });
        return canvas.GetPixel(0, 0);
    };
    const auto idle = [&](uint32_t milliseconds) {
        drawnColor(tile); // What was used last always survives.
        host.AdvanceClock(milliseconds);
        canvas.Clear();
    };

    // The changed pixels show only once the bitmap is fitted again.
    const RCPtr<LBitmap> bitmap = LBitmap::CreateFilledBitmap({2, 2}, kInk);
    drawnColor(bitmap);
    LBitmap::ApplyColorizer(bitmap, MakeRC<LColorizer>(L"", Color::FromARGB(kBlue)), 1);

    idle(300'001);
    idle(300'000);
    EXPECT_EQ(drawnColor(bitmap), kRed);
    idle(1);
    idle(300'001);
    EXPECT_EQ(drawnColor(bitmap), kBlue);
}

TEST_F(GDIRendererTest, MeasuresFontsAndTextInWholePixels) {
    // At 12 pixels to the em, Arial rises 10.86, falls 2.54 and advances 13.8 a line.
    EXPECT_EQ(font->GetHeight(), 14);
    EXPECT_EQ(font->GetAscent(), -11);
    EXPECT_EQ(font->GetDescent(), 3);
    EXPECT_EQ(renderer.MeasureText(L"", font), RectF());

    const RectF bounds = renderer.MeasureText(L"Little hill", font);
    EXPECT_EQ(bounds, RectF(0, -11, std::floor(bounds.width), 14));
    EXPECT_GT(renderer.MeasureText(L"Little hill  ", font).width, bounds.width);
    EXPECT_GT(renderer.MeasureText(L"Little hill", LFont::GetFont(L"Arial", 9, FontStyle::Bold)).width, bounds.width);
}

TEST_F(GDIRendererTest, WidthsMeasuredOnADenseScreenAreScaledBackToTheSkinsResolution) {
    const auto glyphsWidth = [&](LRenderer& measuring) {
        return measuring.MeasureText(L"Little hill", font).width - measuring.GetTrailingMargin();
    };
    // GDI+ itself stays at 96 dots per inch, so the correction shows alone.
    const ImportHook denseScreen(GetDeviceCaps, [](auto, HDC, int) { return 2 * USER_DEFAULT_SCREEN_DPI; });
    EXPECT_EQ(glyphsWidth(*MakeRC<LGDIRenderer>()), std::ceil(glyphsWidth(renderer) / 2));
}

TEST_F(GDIRendererTest, TextFillsItsMeasuredBoxEvenInAFaceThatIsNotInstalled) {
    for (const RCPtr<LFont>& face : {font, LFont::GetFont(L"No Such Face", 9)}) {
        const RectI box({4, 9}, SizeI(renderer.MeasureText(L"Hgy", face).Size()));
        const RectI ink = InkOf([&] { renderer.DrawText(L"Hgy", face, box.Origin(), kInk); });
        EXPECT_TRUE(box.Contains(ink));
        EXPECT_GE(ink.width, box.width - 8);
        EXPECT_GE(ink.height, box.height - 4);
    }
}

TEST_F(GDIRendererTest, AnOffscreenContextIsDrawnOnInsideAPassMovedAndCopied) {
    GdiCanvas offscreen({10, 10}, canvas.GetRenderer());
    const RectI ink = InkOf([&] {
        const CAutoClip clip(renderer, ClipRequest::ClipRect({20, 20, 20, 20}, {20, 20, 20, 20}));
        offscreen.Clear(kBlue);
        EXPECT_EQ(renderer.DrawContext(offscreen.GetContext(), {3, 0}), kOk);
        EXPECT_EQ(renderer.DrawContext(offscreen.GetContext(), {0, -4}), kOk);
        EXPECT_EQ(renderer.DrawContextRect(offscreen.GetContext(), {1, 1}, {2, 2, 6, 8}), kOk);
    });
    EXPECT_EQ(offscreen.GetInkBounds(), RectI(3, 0, 7, 6));
    EXPECT_EQ(ink, RectI(22, 21, 5, 4));
    EXPECT_EQ(canvas.GetPixel(22, 21), kBlue);
}

TEST_F(GDIRendererTest, RefusesContextsOfTheWrongKind) {
    RCPtr<LRenderContextInfo> onscreen;
    renderer.InitRenderContextInfo({0, 0, 4, 4}, nullptr, RenderTarget::Window, onscreen);
    const RCPtr<LRenderContextInfo> foreign = host.GetRecorder()->CreateContext({4, 4}, RenderTarget::Offscreen);

    EXPECT_EQ(renderer.RenderStart(foreign), kInvalidArgument);
    const CAutoRenderPass pass(renderer, canvas.GetContext());
    for (const RCPtr<LRenderContextInfo>& context : {onscreen, foreign, RCPtr<LRenderContextInfo>()}) {
        EXPECT_EQ(renderer.DrawContext(context, {}), kInvalidArgument);
        EXPECT_EQ(renderer.DrawContextRect(context, {}, {0, 0, 1, 1}), kInvalidArgument);
    }
}

TEST_F(GDIRendererTest, TheLastFrameStaysUnlessTheSizeChangesOrOneRectDirtiesAll) {
    LRenderContextInfo& context = *canvas.GetContext();
    const auto survives = [&](auto change) {
        canvas.Clear(kRed);
        change();
        canvas.Draw([](LRenderer&) {});
        context.GetDirtyRegion().Clear();
        return canvas.GetPixel(0, 0) == kRed;
    };
    EXPECT_TRUE(survives([&] { context.GetDirtyRegion().AddRect(RectI(0, 0, kSide, kSide - 1)); }));
    EXPECT_FALSE(survives([&] { context.GetDirtyRegion().AddRect(context.GetBounds()); }));
    EXPECT_FALSE(survives([&] { context.SetBounds({0, 0, 0, 3}); }));
    EXPECT_EQ(canvas.GetPixels().size(), 3u);
}

TEST_F(GDIRendererTest, OnlyTheDirtyRectsOfAWindowContextReachTheWindow) {
    const HWND window = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 50, 50, kSide, kSide,
                                        nullptr, nullptr, nullptr, nullptr);
    const ScopeExit destroyWindow([window] { DestroyWindow(window); });
    const auto paint = [&](RenderTarget target, const RectI& dirty, uint32_t argb) {
        RCPtr<LRenderContextInfo> context;
        renderer.InitRenderContextInfo({0, 0, kSide, kSide}, window, target, context);
        context->GetDirtyRegion().AddRect(dirty);
        const CAutoRenderPass pass(renderer, context);
        Fill(kEverything, argb);
    };
    paint(RenderTarget::Window, {0, 0, kSide, kSide}, kRed);
    paint(RenderTarget::Window, {10, 10, 5, 5}, kBlue);
    paint(RenderTarget::Offscreen, {0, 0, kSide, kSide}, kGreen);

    const HDC dc = GetDC(window);
    EXPECT_EQ(GetPixel(dc, 9, 10), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 14, 14), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 14, 15), RGB(255, 0, 0));
    ReleaseDC(window, dc);
}

} // namespace
} // namespace Orn::Testing
