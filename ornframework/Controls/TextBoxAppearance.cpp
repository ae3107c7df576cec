// A text box's looks and its caret.

#include "ornframework/ControlBase/Skin/Look.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/Controls/TextBox.h"
#include "ornframework/Controls/TextGeometry.h"
#include "ornframework/Renderer/Renderer.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

namespace Orn {
namespace {

constexpr int kNormalLook = 0;
constexpr int kHoverLook = 1;
constexpr int kUnderHintLook = 2;
constexpr int kFocusedLook = 3;
constexpr int kFocusedHoverLook = 4;
constexpr int kDisabledLook = 6;
constexpr int kHintLook = 9;
constexpr int kSelectionLook = 10;
constexpr int kSelectionHoverLook = 11;

constexpr double kCaretShownSeconds = 0.5;
constexpr double kCaretHiddenSeconds = 0.3;
constexpr int32_t kCaretWidth = 1;

/// White on a dark colour, black on a light one.
Color GetContrastingColor(uint32_t argb) {
    constexpr uint32_t kLightFrom = 129;
    constexpr uint32_t kChannelMask = 0xFF;
    constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
    constexpr uint32_t kOpaqueBlack = 0xFF000000;
    const auto channel = [argb](int shift) { return argb >> shift & kChannelMask; };
    const uint32_t mean = (channel(16) + channel(8) + channel(0)) / 3;
    return Color::FromARGB(mean < kLightFrom ? kOpaqueWhite : kOpaqueBlack);
}

} // namespace

TextGeometry LTextBox::GetGeometry() const {
    return TextGeometry(GetLook(kNormalLook).Get());
}

// ---- Following the state ----

void LTextBox::OnConditionsChanged(const LConditionsParam& change) {
    if (change.GetChanged().Has(Condition::HasFocus))
        FollowFocus(change.GetGained().Has(Condition::HasFocus));
    if (change.GetGained().Has(Condition::Hover))
        SetCursor(GetCursorByName(CursorName::kIBeam));
    const bool dragEnded = change.GetLost().Has(Condition::LeftDrag);
    if (dragEnded) {
        for (const Axis axis : kAxes)
            StopAxisAnimation(axis);
    }
    // Only the end of a drag redraws here: the move that starts one also extends the selection, which redraws.
    if (dragEnded || change.GetChanged().HasAny(Condition::HasFocus | Condition::Enabled | Condition::Hover))
        UpdateLooks();
}

// Its own edit menu takes the focus too: the box then shows no selection, and its text scrolls back.
void LTextBox::FollowFocus(bool focused) {
    if (const RCPtr<LRootWindow> window = GetToolkitHost().GetActiveRootWindow())
        window->SetCaret(focused, RCPtr<LControl>(this), GetCaretRect());
    SetCaretShown(focused);
    if (focused) {
        BeginIdleProcessing();
    } else {
        EndIdleProcessing();
        SetScrollOffset({});
    }
}

void LTextBox::EndClientAreaChange() {
    LScrollView::EndClientAreaChange();
    FollowTextLayout();
}

void LTextBox::OnFontChanged() {
    FollowTextLayout();
}

void LTextBox::FollowTextLayout() {
    SetClientExtent(GetGeometry().GetTextSize());
    UpdateLooks();
}

// ---- Looks ----

void LTextBox::UpdateLooks() {
    ClearLookRegions();
    const bool hover = IsPointerOver() || IsDragging();
    if (!IsEnabled())
        SetActiveLook(kDisabledLook);
    else if (HasFocus())
        ShowSelection(hover);
    else if (!ShowHint())
        SetActiveLook(hover ? kHoverLook : kNormalLook);
}

void LTextBox::ShowSelection(bool hover) {
    RectD area;
    if (HasSelection()) {
        const TextGeometry geometry = GetGeometry();
        const RectD selection = geometry.GetSpanRect(mSelection.start, mSelection.end);
        area = selection.MovedBy(-GetScrollOffset()).Intersection(geometry.GetArea());
    }
    ShowLooks(hover ? kFocusedHoverLook : kFocusedLook, hover ? kSelectionHoverLook : kSelectionLook, area);
}

bool LTextBox::ShowHint() {
    const RCPtr<LLook> look = kHintLook < GetLookCount() ? GetLook(kHintLook) : nullptr;
    if (!GetText().IsEmpty() || mLabel.IsEmpty() || !look || !look->GetFontText())
        return false;

    // Every change of the control's text has gone to this look too.
    look->SetText(mLabel);
    const TextGeometry hint(look.Get());
    ShowLooks(kUnderHintLook, kHintLook, hint.GetArea().WithSize(hint.GetTextSize()));
    return true;
}

void LTextBox::ShowLooks(int base, int overlay, const RectD& overlayArea) {
    SetActiveLook(base);
    if (!overlayArea.HasArea() || Failed(SetLookRegion(overlay, LRegion(RoundEdgesToInt(overlayArea).ToRect()))))
        return;
    ShowLookOver(overlay, base);
    SetLookWeight(overlay, 1, OtherLooks::Keep);
}

// ---- Caret ----

RectI LTextBox::GetCaretRect() const {
    const RectI gap = RoundToIntRect(GetGeometry().GetGap(mCaret).MovedBy(-GetScrollOffset()));
    return {gap.x - kCaretWidth, gap.y, kCaretWidth, gap.height};
}

void LTextBox::SetCaretShown(bool shown) {
    mCaretShown = shown;
    mNextBlinkTime = GetToolkitHost().GetTimeSeconds() + (shown ? kCaretShownSeconds : kCaretHiddenSeconds);
    Invalidate();
}

void LTextBox::OnIdleHook() {
    if (GetToolkitHost().GetTimeSeconds() >= mNextBlinkTime)
        SetCaretShown(!mCaretShown);
}

Result LTextBox::DrawOverlay(LRenderer& renderer) {
    if (HasFocus() && mCaretShown) {
        const RectI caret = GetCaretRect();
        renderer.FillRect(caret, GetContrastingColor(GetLookColorAt(caret.Center(), kActiveLook)), BlendMode::Blend);
    }
    return kOk;
}

} // namespace Orn
