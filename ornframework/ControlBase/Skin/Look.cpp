#include "ornframework/ControlBase/Skin/Look.h"

#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/Renderer/Renderer.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

namespace Orn {
namespace {

RCPtr<LVisualPart> GetVisualPartOf(const RCPtr<LDockedPart>& dockedPart) {
    return dockedPart ? dockedPart->GetVisualPart() : nullptr;
}

uint32_t GetColorIn(const RCPtr<LVisualPart>& part, const RectI& rect, const PointI& point) {
    return part->GetColorAtPoint(PointF(PointD(point) - PointD(rect.Origin())), SizeF(rect.Size()));
}

} // namespace

LLook::LLook(const RCPtr<LLookDescriptor>& descriptor, bool wordWrap) {
    ApplyDescriptor(descriptor, wordWrap);
}

RCPtr<LLook> LLook::Create(const RCPtr<LLookDescriptor>& descriptor, bool wordWrap) {
    return MakeRC<LLook>(descriptor, wordWrap);
}

void LLook::ApplyDescriptor(const RCPtr<LLookDescriptor>& descriptor, bool wordWrap) {
    // The old parts go only now, so that those which stay in use are not built again.
    std::vector<PlacedPart> parts;
    for (const RCPtr<LDockedPart>& docking : descriptor->nonClientParts)
        if (RCPtr<LVisualPart> part = docking->GetVisualPart())
            parts.push_back({docking, std::move(part)});
    mClientPart = GetVisualPartOf(descriptor->clientPart);
    mParts = std::move(parts);
    mDescriptor = descriptor;
    ApplyTextProperties(wordWrap);
    Place();
}

void LLook::ApplyTextProperties(bool wordWrap) {
    const std::optional<TextProperties>& properties = mDescriptor->textProperties;
    mTextForegroundPart =
        properties && properties->foregroundPart ? properties->foregroundPart->GetVisualPart() : nullptr;
    if (!properties) {
        mFontText = nullptr;
        return;
    }
    if (!mFontText)
        mFontText = LFontText::Create({}, nullptr);
    mFontText->SetWordWrap(wordWrap);
    mFontText->SetAlignment(properties->horizontalAlignment, properties->verticalAlignment);
}

bool LLook::SetSize(int32_t width, int32_t height) {
    if (mSize != SizeI(width, height)) {
        mSize = {width, height};
        Place();
    }
    return true;
}

void LLook::Place() {
    mClientRect = mDescriptor->GetClientRect(mSize);
    for (PlacedPart& placed : mParts)
        placed.rect = placed.docking->Place(mSize, placed.part->GetSize());

    const RectF text = mDescriptor->GetTextRect(SizeF(mSize));
    mTextBox = {{TruncateToInt(text.x), TruncateToInt(text.y)}, RoundSizeToInt(text.Size())};
    if (mFontText)
        mFontText->SetBoxSize(mTextBox.Size());
}

bool LLook::SetText(const String& text) {
    return !mFontText || mFontText->SetText(text);
}

bool LLook::SetFont(const RCPtr<LFont>& font) {
    return !mFontText || mFontText->SetFont(font);
}

Result LLook::SetBitmap(const RCPtr<LBitmap>& bitmap, ResizeType resizeType, bool replacesClient) {
    if (!bitmap && !mPicturePart)
        return kNothingToDo;
    mPicturePart = LVisualPart::Create({}, bitmap, resizeType);
    if (bitmap)
        mPictureReplacesClient = replacesClient;
    return kOk;
}

// Calls `draw` once for each visible piece of the area, clipped to the piece and with the origin at the area's corner.
template <class Draw>
void LLook::DrawClipped(LRenderer& renderer, const LRegion& dirty, const RectI& area, Draw draw) const {
    const PointD origin = renderer.GetRenderState().origin;
    const RectD clip = renderer.GetRenderState().clipRect;
    LRegion limited;
    if (mClipRegion) {
        limited = *mClipRegion;
        limited.Offset(RoundToInt(origin.x), RoundToInt(origin.y));
        limited.Intersect(dirty);
    }
    for (const EdgeRect& rect : mClipRegion ? limited : dirty) {
        const RectD piece = RectD(rect.ToRect()).MovedBy(-origin).Intersection(RectD(area));
        if (piece.HasArea() && piece.Intersects(clip)) {
            const CAutoClip scope(renderer, ClipRequest::ClipRect(RectD(area), piece));
            draw();
        }
    }
}

bool LLook::DrawParts(LRenderer& renderer, const LRegion& dirty) const {
    bool drawn = false;
    for (const PlacedPart& placed : mParts) {
        const SizeF size(placed.rect.Size());
        DrawClipped(renderer, dirty, placed.rect, [&] { drawn |= placed.part->Draw(renderer, size); });
    }
    return drawn;
}

bool LLook::DrawClient(LRenderer& renderer, const LRegion& dirty) const {
    const bool showsClient = mClientPart && !(mPicturePart && mPictureReplacesClient);
    if (!showsClient && !mPicturePart)
        return false;

    bool drawn = false;
    const SizeF size(mClientRect.Size());
    DrawClipped(renderer, dirty, mClientRect, [&] {
        if (showsClient)
            drawn |= mClientPart->Draw(renderer, size);
        if (mPicturePart)
            drawn |= mPicturePart->Draw(renderer, size);
    });
    return drawn;
}

Result LLook::DrawLabelText(LRenderer& renderer, const LRegion& dirty, const PointD& textOffset) const {
    if (!mFontText)
        return kNothingToDo;
    if (!mTextForegroundPart || !mFontText->GetFont())
        return kOk;

    DrawClipped(renderer, dirty, mTextBox, [&] {
        const Color color = GetTextColor();
        const Array<RectF>& rects = mFontText->GetLineRects();
        for (uint32_t line = 0; line < rects.GetCount(); ++line) {
            const PointD corner(ClampFloatCoordinate(rects[line].x), ClampFloatCoordinate(rects[line].y));
            renderer.DrawText(mFontText->GetLines()[line], mFontText->GetFont(), RoundPointToInt(corner - textOffset),
                              color);
        }
    });
    return kOk;
}

Color LLook::GetTextColor() const {
    // That covers a gradient whose two colours are equal, which a part turns into a filled bitmap. One with two
    // colours never gets here: no part can be made of it.
    // The line number is the text's own, not a place in this file.
    if (mTextForegroundPart->GetBitmap())
        Throw<std::domain_error>({"Orn::LLook::DrawLabelText", R"(ControlBase\Look)", 293},
                                 "Bitmap fill for text foreground part not yet implemented.");
    return mTextForegroundPart->GetFillColor();
}

uint32_t LLook::GetColorAtPoint(int32_t x, int32_t y) const {
    uint32_t color = kNoColor;
    const auto ask = [&](const RCPtr<LVisualPart>& part, const RectI& rect) {
        if (part && IsTransparent(color))
            color = GetColorIn(part, rect, {x, y});
    };
    for (const PlacedPart& placed : mParts)
        ask(placed.part, placed.rect);
    ask(mPicturePart, mClientRect);
    ask(mClientPart, mClientRect);
    return color;
}

} // namespace Orn
