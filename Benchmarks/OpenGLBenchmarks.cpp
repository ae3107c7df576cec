#include "Benchmarks/Figure.h"
#include "Tests/Support/Core/ImportHook.h"
#include "Tests/Support/Graphics/CountingGlyphRenderer.h"
#include "Tests/Support/Graphics/GLCanvas.h"
#include "Tests/Support/Graphics/GdiCanvas.h"
#include "Tests/Support/Graphics/SampleScene.h"
#include "Tests/Support/Graphics/TestGraphicsHost.h"
#include "ornframework/Renderer/FontRenderer/FreetypeFontRenderer.h"
#include "ornframework/Renderer/OpenGL/OpenGL.h"

namespace Orn::Benchmarks {
namespace {

using namespace Testing;

struct GLScene {
    void DrawFrame() {
        canvas.Draw([&](LRenderer& renderer) {
            scene.Draw(renderer);
            glFinish();
        });
    }

    double CountUploadsAndRasterizedGlyphs() {
        const int uploads = CountCalls(glTexSubImage2D, [&] { DrawFrame(); });
        return uploads + glyphs->TakeImageCount();
    }

    TestGraphicsHost host{TextMetrics::GdiPlus};
    SampleScene scene;
    RCPtr<LCountingGlyphRenderer> glyphs = MakeRC<LCountingGlyphRenderer>();
    GLCanvas canvas{RectI(SampleScene::kSize), MakeRC<LFreetypeFontRenderer>(glyphs)};
};

const Figure kRepeatedWork("OpenGL: uploads and rasterised glyphs of a second frame, against the first", 0, [] {
    GLScene gl;
    const double first = gl.CountUploadsAndRasterizedGlyphs();
    return gl.CountUploadsAndRasterizedGlyphs() / first;
});

const Figure kSecondFrame("OpenGL: an unchanged second frame, against GDI+", kNoLimit, [] {
    GLScene gl;
    GdiCanvas gdi(SampleScene::kSize);
    const auto drawWithGdi = [&] { gdi.Draw([&](LRenderer& renderer) { gl.scene.Draw(renderer); }); };
    gl.DrawFrame();
    drawWithGdi();
    return Seconds([&] { gl.DrawFrame(); }) / Seconds(drawWithGdi);
});

} // namespace
} // namespace Orn::Benchmarks
