#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Graphics/TestGraphicsHost.h"
#include "ornframework/Renderer/FontRenderer/FontFileInfo.h"
#include "ornframework/Renderer/FontRenderer/FreetypeFontRenderer.h"

#include <gtest/gtest.h>

#include <set>

namespace Orn::Testing {
namespace {

using SGlyph = LGlyphProcessor::SGlyph;

/// Caches nothing, and keeps the glyphs of the latest run.
class LGlyphRecorder : public LGlyphProcessor {
public:
    void BeginRun(const ConstRCPtr<LFont>&, RunFlags) override { glyphs.clear(); }
    void EndRun() override { ++runCount; }
    GlyphParts FindGlyph(SGlyph&) override { return missing; }
    void PlaceGlyph(const SGlyph& glyph) override { glyphs.push_back(glyph); }
    RectF GetRunBounds() const override { return RectF::FromEdges(-2, -30, 50, 0); }

    GlyphParts missing = kWholeGlyph;
    std::vector<SGlyph> glyphs;
    int runCount = 0;
};

class FreetypeFontRendererTest : public testing::Test {
protected:
    static RCPtr<LFont> Sans(float size) { return LFont::GetFont(L"Liberation Sans", size); }

    std::vector<SGlyph> Layout(const String& text, float size, float widthLimit = 0) {
        EXPECT_EQ(renderer->LayoutGlyphs(text, Sans(size), *recorder, 0, widthLimit, kMeasuringRun), kOk);
        return recorder->glyphs;
    }

    static std::set<int> GetCoverageLevels(const SGlyph& glyph) {
        EXPECT_EQ(glyph.metrics.box.ToRect().Size(), SizeI(glyph.image->GetWidth(), glyph.image->GetHeight()));
        std::set<int> levels;
        for (int32_t y = 0; y < glyph.image->GetHeight(); ++y)
            levels.insert(glyph.image->GetPixels(0, y), glyph.image->GetPixels(0, y) + glyph.image->GetWidth());
        return levels;
    }

    LeakCheck leakCheck;
    TestGraphicsHost host;
    RCPtr<LGlyphRecorder> recorder = MakeRC<LGlyphRecorder>();
    RCPtr<LFontRenderer> renderer = MakeRC<LFreetypeFontRenderer>(recorder);
};

TEST_F(FreetypeFontRendererTest, MetricsAreThoseOfTheFaceAt96DPI) {
    // Of 2048 units to the em, the face ascends 1854 and descends 434, and its lines lie 2355 apart.
    FontMetrics metrics;
    ASSERT_EQ(renderer->GetFontMetrics(Sans(75), metrics), kOk);
    EXPECT_EQ(std::tuple(metrics.ascent, metrics.descent, metrics.lineHeight), std::tuple(-91, 22, 115));

    // Rounded outwards, ascent and descent can need more than the face's own line height.
    ASSERT_EQ(renderer->GetFontMetrics(Sans(7.5), metrics), kOk);
    EXPECT_EQ(std::tuple(metrics.ascent, metrics.descent, metrics.lineHeight), std::tuple(-10, 3, 13));

    EXPECT_EQ(renderer->MeasureText(L"x", Sans(10)), RectF::FromEdges(-2, -30, 51, Sans(10)->GetDescent()));
}

TEST_F(FreetypeFontRendererTest, GlyphsAreKernedAcrossACharacterThatTheFaceLacks) {
    const std::vector<SGlyph> pair = Layout(L"AV", 36);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_LT(pair[1].pen.x - pair[0].pen.x, pair[0].metrics.advance.x / 64 - 1);

    const std::vector<SGlyph> parted = Layout(L"A\x4E00V", 36);
    ASSERT_EQ(parted.size(), 2u);
    EXPECT_EQ(parted[1].pen, pair[1].pen);

    const SGlyph overhanging = Layout(L"j", 72).at(0);
    EXPECT_LT(overhanging.metrics.box.left, 0);
    EXPECT_EQ(overhanging.pen.x, -overhanging.metrics.box.left);

    EXPECT_EQ(Layout(L"HHHH", 36, 80).size(), 2u);
    EXPECT_TRUE(Layout(L"", 36).empty());
    EXPECT_EQ(recorder->runCount, 5);
}

TEST_F(FreetypeFontRendererTest, ImagesAreSmoothedFromEightPointsAndMadeOnlyOnRequest) {
    EXPECT_EQ(GetCoverageLevels(Layout(L"W", 7.5).at(0)), (std::set{0x00, 0xFF}));
    const SGlyph smooth = Layout(L"W", 8).at(0);
    EXPECT_GT(GetCoverageLevels(smooth).size(), 10u);

    recorder->missing = kWholeGlyph.Without(GlyphPart::Image);
    const SGlyph outline = Layout(L"W", 8).at(0);
    EXPECT_EQ(outline.image, nullptr);
    EXPECT_EQ(outline.metrics.box.ToRect(), smooth.metrics.box.ToRect());
}

TEST_F(FreetypeFontRendererTest, AFontThatFreeTypeRefusesGivesNoRunAndNoBounds) {
    const RCPtr<LFont> enormous = Sans(1e6);
    FontMetrics metrics;
    EXPECT_EQ(renderer->GetFontMetrics(enormous, metrics), kFailure);
    EXPECT_EQ(renderer->MeasureText(L"x", enormous), RectF());
    EXPECT_EQ(recorder->runCount, 0);
}

TEST_F(FreetypeFontRendererTest, TheCatalogueLivesAsLongAsAnyRenderer) {
    const int32_t fileID = LFontFileInfo::GetFileID(Sans(10));
    RCPtr<LFontRenderer> second = MakeRC<LFreetypeFontRenderer>(recorder);
    renderer = std::move(second);
    EXPECT_EQ(Layout(L"x", 10).size(), 1u);
    renderer = nullptr;
    EXPECT_EQ(LFontFileInfo::GetFontFilePath(fileID), L"");
}

} // namespace
} // namespace Orn::Testing
