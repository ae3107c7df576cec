#pragma once

#include "ornframework/ControlBase/Skin/FontText.h"
#include "ornframework/ControlBase/Skin/LookDescriptor.h"
#include "ornframework/ControlBase/Skin/VisualPart.h"
#include "ornframework/Utilities/Geometry/Region.h"

#include <optional>
#include <vector>

namespace Orn {

/// The appearance of one control in one state: a descriptor's parts and text, placed for the control's size.
///
/// The drawing operations expect the renderer's origin at the control's top left corner, and the dirty region in
/// the coordinates of the surface. They leave the render state as they found it.
class LLook : public virtual LRefCountedObject {
public:
    /// `descriptor` must not be null.
    LLook(const RCPtr<LLookDescriptor>& descriptor, bool wordWrap);
    static RCPtr<LLook> Create(const RCPtr<LLookDescriptor>& descriptor, bool wordWrap);

    /// Keeps the size, the picture and the clip region, and the text and font if the new descriptor shows text.
    void ApplyDescriptor(const RCPtr<LLookDescriptor>& descriptor, bool wordWrap);
    const RCPtr<LLookDescriptor>& GetDescriptor() const { return mDescriptor; }

    /// Always true.
    bool SetSize(int32_t width, int32_t height);
    const SizeI& GetSize() const { return mSize; }
    const RectI& GetClientRect() const { return mClientRect; }

    /// Null for a look that shows no text.
    const RCPtr<LFontText>& GetFontText() const { return mFontText; }
    /// The box that the font text's line rectangles are relative to.
    const RectI& GetTextBox() const { return mTextBox; }
    /// Both answer false only when the look shows text and has that value already.
    bool SetText(const String& text);
    bool SetFont(const RCPtr<LFont>& font);

    /// Lays a picture over the client part, or in its place. Null removes it: kNothingToDo when there was none.
    Result SetBitmap(const RCPtr<LBitmap>& bitmap, ResizeType resizeType, bool replacesClient);
    /// The same with a ready part. Whether it replaces the client part stays as it was.
    void SetPicturePart(const RCPtr<LVisualPart>& part) { mPicturePart = part; }
    const RCPtr<LVisualPart>& GetPicturePart() const { return mPicturePart; }

    /// Limits all drawing to a region in the control's coordinates, so an empty region hides the look.
    void SetClipRegion(LRegion region) { mClipRegion = std::move(region); }
    void ClearClipRegion() { mClipRegion.reset(); }
    const std::optional<LRegion>& GetClipRegion() const { return mClipRegion; }

    /// Both answer whether anything was drawn.
    virtual bool DrawParts(LRenderer& renderer, const LRegion& dirty) const;
    virtual bool DrawClient(LRenderer& renderer, const LRegion& dirty) const;

    /// The text moves by minus `textOffset` inside its box. kNothingToDo for a look that shows no text.
    /// Raises a "Domain Error" unless the foreground part is a flat colour.
    virtual Result DrawLabelText(LRenderer& renderer, const LRegion& dirty, const PointD& textOffset) const;

    /// The packed colour of the first part that is not transparent at the point.
    uint32_t GetColorAtPoint(int32_t x, int32_t y) const;

private:
    struct PlacedPart {
        RCPtr<LDockedPart> docking;
        RCPtr<LVisualPart> part;
        RectI rect{};
    };

    void ApplyTextProperties(bool wordWrap);
    void Place();
    template <class Draw>
    void DrawClipped(LRenderer& renderer, const LRegion& dirty, const RectI& area, Draw draw) const;
    Color GetTextColor() const;

    RCPtr<LLookDescriptor> mDescriptor;
    SizeI mSize;
    std::vector<PlacedPart> mParts;
    RectI mClientRect;
    RCPtr<LVisualPart> mClientPart;
    RCPtr<LVisualPart> mPicturePart;
    bool mPictureReplacesClient = false;
    RCPtr<LFontText> mFontText;
    RCPtr<LVisualPart> mTextForegroundPart;
    RectI mTextBox;
    std::optional<LRegion> mClipRegion;
};

} // namespace Orn
