#pragma once

#include "Tests/Support/Core/ImportHook.h"
#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Graphics/CountingGlyphRenderer.h"
#include "Tests/Support/Graphics/GLCanvas.h"
#include "Tests/Support/Graphics/GdiCanvas.h"
#include "Tests/Support/Graphics/SampleScene.h"
#include "Tests/Support/Graphics/TestGraphicsHost.h"
#include "ornframework/Renderer/FontRenderer/FreetypeFontRenderer.h"
#include "ornframework/Renderer/OpenGL/OpenGL.h"

#include <gmock/gmock.h>

namespace Orn::Testing {

/// A GL window of the sample scene's size, whose own font renderer measures the fonts.
class GLFixture : public testing::Test {
protected:
    static constexpr uint32_t kBlack = 0xFF000000;
    static constexpr uint32_t kRed = 0xFFFF0000;
    static constexpr uint32_t kBlue = 0xFF0000FF;
    static constexpr uint32_t kWhite = 0xFFFFFFFF;
    static constexpr RectI kAll{SampleScene::kSize};

    /// What the tests draw with.
    static constexpr Color kInk{1, 1, 1, 1};

    GLFixture() { host.SetMeasurementRenderer(RCPtr(&renderer)); }
    ~GLFixture() override { host.SetMeasurementRenderer(nullptr); }

    static RCPtr<LFont> Sans(float size) { return LFont::GetFont(L"Liberation Sans", size); }

    /// A pass on a cleared canvas.
    template <class Action> void Frame(Action draw) {
        canvas.Clear();
        canvas.Draw([&](LRenderer&) { draw(); });
    }

    void Fill(const RectI& rect, uint32_t argb) { renderer.FillRect(rect, Color::FromARGB(argb), BlendMode::Blend); }

    LeakCheck leakCheck;
    TestGraphicsHost host;
    RCPtr<LCountingGlyphRenderer> glyphs = MakeRC<LCountingGlyphRenderer>();
    GLCanvas canvas{kAll, MakeRC<LFreetypeFontRenderer>(glyphs)};
    LRenderer& renderer = canvas.GetRenderer();
};

} // namespace Orn::Testing
