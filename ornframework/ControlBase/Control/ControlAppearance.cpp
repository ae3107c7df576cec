// A control's text, font and looks.

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Skin/Look.h"
#include "ornframework/ControlBase/Skin/SkinDescriptor.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <algorithm>

namespace Orn {
namespace {

bool DoesTextDecideSize(const AxisLayout& layout) {
    return layout.textOverflow != TextOverflow::Clip && layout.minimum.reference == LimitReference::Self;
}

template <class Action> void ForEachLook(const LookSlots& looks, Action action) {
    for (const auto& [index, look] : looks.GetLooks())
        action(*look);
}

} // namespace

// ---- Text ----

bool LControl::SetText(const String& text, Relayout relayout) {
    if (text == mText)
        return false;

    const RCPtr<LControl> keepAlive(this);
    mText = text;
    if (mRootWindow)
        mRootWindow->SetTitle(mText);
    ForEachLook(mLooks, [this](LLook& look) { look.SetText(mText); });
    if (relayout == Relayout::Yes &&
        (DoesTextDecideSize(mLayoutDescriptor->x) || DoesTextDecideSize(mLayoutDescriptor->y)))
        UpdateLayout();
    Invalidate();
    return true;
}

Result LControl::ApplyText(const String& text) {
    return SetText(text) ? kOk : kNothingToDo;
}

bool LControl::DoesTextOverflow() const {
    const LLook* const look = FindLook(GetActiveLookIndex());
    if (!look || !look->GetFontText())
        return false;
    const LFontText& text = *look->GetFontText();
    if (!text.IsLaidOut())
        return !mText.IsEmpty();
    return text.GetLineRects()[0].width > look->GetDescriptor()->GetTextRect(SizeF(GetSize())).width;
}

// ---- Font ----

Result LControl::SetFont(const RCPtr<LFont>& font) {
    if (!font)
        return kInvalidArgument;
    ForEachLook(mLooks, [&](LLook& look) { look.SetFont(font); });
    if (font == mTextFont)
        return kNothingToDo;

    const RCPtr<LControl> keepAlive(this);
    mTextFont = font;
    mFontRequest.reset();
    OnFontChanged();
    for (const RCPtr<LControl>& child : mChildren.Snapshot())
        child->ApplyInheritedFont();
    UpdateLayout();
    Invalidate();
    return kOk;
}

Result LControl::ApplyFont(const String& face, float size, int32_t style, bool sizeIsRelative) {
    const RCPtr<LFont> base =
        mFontInheritsFromParent && mParent ? mParent->mTextFont : GetToolkitHost().GetControlFont();
    if (!base)
        return kFailure;

    FontDescription font{base->GetFaceName(), base->GetSize(), base->GetStyle()};
    if (!face.IsEmpty())
        font.faceName = face;
    if (size > 0)
        font.size = sizeIsRelative ? size * font.size : size;
    if (style != SkinFont::kNoStyle)
        font.style = FontStyles(style);

    const RCPtr<LControl> keepAlive(this);
    const FontRequest request{face, size, style, sizeIsRelative};
    const Result result = SetFont(LFont::GetFont(font));
    mFontRequest = request;
    return result;
}

void LControl::ApplyInheritedFont() {
    if (const std::optional<FontRequest> request = mFontRequest; request && mFontInheritsFromParent)
        ApplyFont(request->face, request->size, request->style, request->sizeIsRelative);
}

// ---- Looks ----

LLook* LControl::FindLook(int index) const {
    return mLooks.Get(index).Get();
}

const RCPtr<LLook>& LControl::GetLook(int index) const {
    if (index >= 0 && index < GetLookCount())
        return mLooks.Get(index);
    if (const int active = GetActiveLookIndex(); active >= 0)
        return mLooks.Get(active);
    const LookSlots::Looks& looks = mLooks.GetLooks();
    return looks.empty() ? RCPtr<LLook>::Null : looks.begin()->second;
}

int LControl::GetActiveLookIndex() const {
    for (const auto& [index, weight] : mLooks.GetWeights()) {
        if (mLooks.Get(index))
            return index;
    }
    return -1;
}

void LControl::PrepareLook(LLook& look) const {
    look.SetSize(RoundToInt(mRect.width), RoundToInt(mRect.height));
    look.SetText(mText);
    look.SetFont(mTextFont);
}

Result LControl::AddLook(const RCPtr<LLook>& look) {
    if (look)
        PrepareLook(*look);
    return mLooks.Append(look);
}

void LControl::ResizeLooks() {
    const SizeI size = RoundSizeToInt(GetSize());
    ForEachLook(mLooks, [&](LLook& look) { look.SetSize(size.width, size.height); });
}

Result LControl::SetActiveLook(int index) {
    return SetLookWeight(index, 1, OtherLooks::Hide);
}

Result LControl::SetLookWeight(int index, float weight, OtherLooks others) {
    if (index < 0 || index >= mLooks.GetWeightCount())
        return kInvalidArgument;

    LookSlots::Weights weights = others == OtherLooks::Hide ? LookSlots::Weights() : mLooks.GetWeights();
    const float stored = weight >= 0 && weight <= 1 ? weight : mLooks.GetWeight(index);
    if (stored > 0)
        weights.insert_or_assign(index, stored);
    else
        weights.erase(index);
    if (weights == mLooks.GetWeights())
        return kOk;

    // Another look may have another client area, and with it move what floats outside the control.
    InvalidateUnclipped();
    mLooks.SetWeights(std::move(weights));
    InvalidateWithFloating();
    FollowClientSize();
    return kOk;
}

float LControl::GetLookWeight(int index) const {
    return mLooks.GetWeight(index);
}

void LControl::InvalidateLook(int index) {
    if (GetLookWeight(index) > 0)
        Invalidate();
}

Result LControl::SetLookRegion(int index, const LRegion& region) {
    LLook* const look = FindLook(index);
    if (!look)
        return kInvalidArgument;
    look->SetClipRegion(region);
    InvalidateLook(index);
    return kOk;
}

Result LControl::ClearLookRegion(int index) {
    LLook* const look = FindLook(index);
    if (!look)
        return kInvalidArgument;
    if (look->GetClipRegion()) {
        look->ClearClipRegion();
        InvalidateLook(index);
    }
    return kOk;
}

void LControl::ClearLookRegions() {
    // Over a copy, which holds however the looks change meanwhile.
    for (const auto& [index, look] : LookSlots::Looks(mLooks.GetLooks()))
        ClearLookRegion(index);
}

Result LControl::ShowLookOver(int overlay, int base) {
    const LLook* const overlayLook = FindLook(overlay);
    if (!overlayLook)
        return kInvalidArgument;
    LRegion uncovered(RoundToIntRect(GetBounds()));
    if (const std::optional<LRegion>& covered = overlayLook->GetClipRegion())
        uncovered.SubtractRegion(*covered);
    return SetLookRegion(base, uncovered);
}

Result LControl::SetLookBitmap(int index, const RCPtr<LBitmap>& bitmap, ResizeType resizeType, bool replacesClient) {
    LLook* const look = FindLook(index);
    if (!look)
        return kFailure;
    const Result result = look->SetBitmap(bitmap, resizeType, replacesClient);
    if (result == kOk)
        InvalidateLook(index);
    return result;
}

Result LControl::SetLookVisualPart(int index, const RCPtr<LVisualPart>& part) {
    LLook* const look = FindLook(index);
    if (!look)
        return kFailure;
    if (!part)
        return kInvalidArgument;
    if (look->GetPicturePart() != part) {
        look->SetPicturePart(part);
        InvalidateLook(index);
    }
    return kOk;
}

void LControl::SetOpacity(float opacity) {
    if (opacity == mOpacity)
        return;
    mOpacity = opacity;
    Invalidate();
}

} // namespace Orn
