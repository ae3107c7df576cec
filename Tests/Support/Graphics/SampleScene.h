#pragma once

#include "ornframework/Renderer/Renderer.h"
#include "ornframework/Utilities/Geometry/ColorRectList.h"
#include "ornframework/Utilities/Geometry/Polyline.h"

namespace Orn::Testing {

/// One picture with every kind of drawing, for any back end. Needs a `TestGraphicsHost`.
class SampleScene {
public:
    static constexpr SizeI kSize{320, 240};
    static constexpr uint32_t kBackground = 0xFF203040;

    /// The text has the rows from here down to itself.
    static constexpr int32_t kTextTop = 200;
    static constexpr PointI kTextPosition{20, kTextTop + 8};
    static constexpr const wchar_t* kText = L"AVA To: quick, jumpy glyphs";

    SampleScene();

    const RCPtr<LFont>& GetFont() const { return mFont; }

    /// Inside a pass.
    void Draw(LRenderer& renderer) const;

private:
    void DrawShapes(LRenderer& renderer) const;
    void DrawPictures(LRenderer& renderer) const;

    RCPtr<LFont> mFont = LFont::GetFont(L"Liberation Sans", 14);
    RCPtr<LBitmap> mPicture;
    ColorRectListT<float> mBars;
    PolylineT<float> mConcave{{0, 0}, {30, 0}, {30, 25}, {20, 25}, {15, 8}, {10, 25}, {0, 25}};
    PolylineT<float> mFrame{{{0, 0}, {50, 0}, {25, 45}, {0, 0}}, 6};
    PolylineT<float> mZigzag{{{0, 0}, {20, 45}, {40, 0}, {60, 45}}, 6};
};

} // namespace Orn::Testing
