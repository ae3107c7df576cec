#include "ornframework/Renderer/Gdi/GDIRenderer.h"
#include "ornframework/Utilities/Geometry/Rounding.h"
#include "ornframework/Utilities/Graphics/GdiPlus.h"

#include <optional>

namespace Orn {
namespace {

/// Skins are laid out in pixels at this resolution, so text keeps that size on any screen.
constexpr float kLayoutDPI = 96;
constexpr float kPointsPerInch = 72;

/// GDI+ leaves a margin behind the last glyph, which the measured range does not include.
constexpr float kTrailingMargin = 3;

/// Each makes its kind of rounding go up, but not for a mere rounding error.
constexpr double kAlmostHalf = 0.499;
constexpr double kAlmostOne = 0.9999;

/// The side of the box in which a text is measured.
constexpr float kMeasuringRoom = 9999;

/// A line is drawn this many pixels above the point that it is given.
constexpr float kTextRaise = 1;

/// The font of that face or, failing that, of the generic sans-serif family.
class NativeFont {
public:
    NativeFont(const LFont& font, float size, Gdiplus::Unit unit) : mNamedFamily(font.GetFaceName().GetText()) {
        const INT style = font.GetStyle().GetMask();
        mFont.emplace(mFamily, size, style, unit);
        if (!mFont->IsAvailable()) {
            mFamily = Gdiplus::FontFamily::GenericSansSerif();
            mFont.emplace(mFamily, size, style, unit);
        }
    }

    /// Null when not even that could be made.
    const Gdiplus::Font* Get() const { return mFont->IsAvailable() ? &*mFont : nullptr; }
    const Gdiplus::FontFamily& GetFamily() const { return *mFamily; }

private:
    Gdiplus::FontFamily mNamedFamily;
    const Gdiplus::FontFamily* mFamily = &mNamedFamily;
    std::optional<Gdiplus::Font> mFont;
};

int32_t PointsToWholePixels(double points) {
    return RoundToInt(points * kLayoutDPI / kPointsPerInch + kAlmostHalf);
}

float MeasureRightEdge(const String& text, const Gdiplus::Font* font, Gdiplus::Bitmap& surface) {
    const Gdiplus::RectF room(0, 0, kMeasuringRoom, kMeasuringRoom);
    const auto length = static_cast<INT>(text.GetLength());
    const Gdiplus::CharacterRange wholeText(0, length);
    Gdiplus::StringFormat format;
    format.SetMeasurableCharacterRanges(1, &wholeText);
    format.SetTrimming(Gdiplus::StringTrimmingNone);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsMeasureTrailingSpaces);

    const Gdiplus::Graphics graphics(&surface);
    Gdiplus::Region region;
    Gdiplus::RectF bounds;
    if (graphics.MeasureCharacterRanges(text.GetText(), length, font, room, &format, 1, &region) != Gdiplus::Ok)
        return 0;
    region.GetBounds(&bounds, &graphics);
    return bounds.GetRight();
}

} // namespace

Result LGDIRenderer::GetFontMetrics(const ConstRCPtr<LFont>& font, FontMetrics& metrics) {
    if (!font)
        return kInvalidArgument;
    const NativeFont native(*font, font->GetSize(), Gdiplus::UnitPixel);
    if (!native.Get())
        return kFailure;

    const Gdiplus::FontFamily& family = native.GetFamily();
    const INT style = font->GetStyle().GetMask();
    const double pointsPerDesignUnit = double{font->GetSize()} / family.GetEmHeight(style);
    // At a resolution of one dot a point, the height comes in points.
    metrics.lineHeight = PointsToWholePixels(native.Get()->GetHeight(kPointsPerInch));
    metrics.ascent = -PointsToWholePixels(family.GetCellAscent(style) * pointsPerDesignUnit);
    metrics.descent = PointsToWholePixels(family.GetCellDescent(style) * pointsPerDesignUnit);
    return kOk;
}

RectF LGDIRenderer::MeasureText(const String& text, const ConstRCPtr<LFont>& font) {
    FontMetrics metrics;
    if (text.IsEmpty() || Failed(GetFontMetrics(font, metrics)))
        return {};

    const NativeFont native(*font, font->GetSize(), Gdiplus::UnitPoint);
    const double rightEdge = MeasureRightEdge(text, native.Get(), *mMeasuringBitmap);
    const auto width = static_cast<float>(Truncate(rightEdge * kLayoutDPI / mScreenDPI + kAlmostOne));
    return {0, static_cast<float>(metrics.ascent), width > 0 ? width + kTrailingMargin : width,
            static_cast<float>(metrics.lineHeight)};
}

float LGDIRenderer::GetTrailingMargin() const {
    return kTrailingMargin;
}

void LGDIRenderer::DrawText(const String& text, const ConstRCPtr<LFont>& font, const PointI& position,
                            const Color& color) {
    Gdiplus::Graphics* const graphics = GetGraphics();
    if (!graphics || !font)
        return;

    const NativeFont native(*font, font->GetSize() * (kLayoutDPI / graphics->GetDpiX()), Gdiplus::UnitPoint);
    const Gdiplus::SolidBrush brush(ToGdiPlus(color));
    const PointF corner(position);
    graphics->DrawString(text.GetText(), -1, native.Get(), Gdiplus::PointF(corner.x, corner.y - kTextRaise), &brush);
}

} // namespace Orn
