#include "Tests/Support/Graphics/SampleScene.h"

#include "Tests/Support/Graphics/GdiCanvas.h"

namespace Orn::Testing {
namespace {

constexpr Color kRed = Color::FromARGB(0xFFE04030);
constexpr Color kGreen = Color::FromARGB(0xFF40C060);
constexpr Color kYellow = Color::FromARGB(0xFFF0D040);
constexpr Color kWhite = Color::FromARGB(0xFFFFFFFF);

/// Four squares, one of them translucent, cut out of a larger image whose sides are no powers of two.
RCPtr<LBitmap> MakePicture() {
    constexpr SizeI kImageSize{36, 28};
    constexpr uint32_t kSquares[2][2] = {{0xFFFF0000, 0xFF00FF00}, {0xFF0000FF, 0x80FFFFFF}};
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < kImageSize.height; ++y) {
        for (int32_t x = 0; x < kImageSize.width; ++x)
            pixels.push_back(kSquares[y >= 14][x >= 22]);
    }
    return MakeBitmap(kImageSize, pixels)->CreateSubBitmap(10, 2, 24, 24);
}

} // namespace

SampleScene::SampleScene() : mPicture(MakePicture()) {
    mBars.Add({0, 0, 10, 20}, 0xFF4080F0);
    mBars.Add({5, 10, 20, 15}, 0xC0F08040);
    mBars.SetScale({2, 2});
}

void SampleScene::Draw(LRenderer& renderer) const {
    renderer.FillRect(RectI(kSize), Color::FromARGB(kBackground), BlendMode::Blend);
    DrawShapes(renderer);
    DrawPictures(renderer);
    renderer.DrawText(kText, mFont, kTextPosition, kWhite);
}

void SampleScene::DrawShapes(LRenderer& renderer) const {
    renderer.DrawFilledRect({10, 10, 50, 40}, kRed, kWhite, 6);
    renderer.FillRect({35, 30, 45, 30}, kGreen.WithAlphaScaledBy(0.5f), BlendMode::Blend);
    renderer.FillRectList(mBars, {95, 10}, Caching::Keep);
    renderer.FillPolygon(mConcave, kYellow, {{160, 10}, {2, 2}, Caching::Keep});
    renderer.DrawPolygon(mFrame, kGreen, {{245, 12}, {1, 1}, Caching::Keep});
    renderer.DrawLine({10, 75}, {70, 115}, kWhite, 6);
    renderer.DrawLines(mZigzag, kRed, {{90, 72}, {1, 1}, Caching::Keep});
    renderer.DrawPolyline(mZigzag, kYellow, {{165, 72}, {1, 1}, Caching::Keep});

    const CAutoClip outer(renderer, ClipRequest::ClipRect({245, 70, 60, 50}, RectD(SizeD(kSize))));
    renderer.FillRect({-50, -50, 200, 200}, kGreen, BlendMode::Blend);
    const CAutoClip inner(renderer, ClipRequest::ClipRect({30, 20, 100, 100}, {0, 0, 200, 40}));
    renderer.FillRect({-50, -50, 200, 200}, kRed, BlendMode::Blend);
}

void SampleScene::DrawPictures(LRenderer& renderer) const {
    RectD box(10, 130, 90, 60);
    for (const ResizeType resizeType : {ResizeType::Stretch, ResizeType::Tile, ResizeType::Center}) {
        const CAutoClip clip(renderer, ClipRequest::ClipRect(box, box));
        renderer.DrawBitmap(mPicture, RectI(SizeI(box.Size())), resizeType);
        box.x += box.width + 15;
    }
}

} // namespace Orn::Testing
