#pragma once

#include "ornframework/Controls/ScrollView.h"
#include "ornframework/Controls/TextValidationParams.h"

namespace Orn {

class TextGeometry;

/// After every change of the text. The parameter is the text box.
inline constexpr NotificationId kNidTextBoxTextChange{L"NID_TEXTBOX_TEXT_CHANGE"};

// With an LTextValidationParams. The second follows unless a subscriber of the first refuses the text.
inline constexpr NotificationId kNidTextBoxValidating{L"NID_TEXTBOX_VALIDATING"};
inline constexpr NotificationId kNidTextBoxValidated{L"NID_TEXTBOX_VALIDATED"};

enum class FilterMode { Allow, Refuse };

/// "Framework.TextBox": one line of editable text. Indices and lengths are in UTF-16 units; the caret stands before the
/// unit of its index. The keys, the pointer and the length limit keep a surrogate pair together.
///
/// Looks: 0 normal, 1 hover, 3 focused, 4 both, 6 disabled. The selection is look 10 (11 with hover) laid over them.
/// While the box is empty and lacks the focus, its "LABEL" string shows as a hint in look 9, laid over look 2.
class LTextBox : public LScrollView {
public:
    enum class Caret { Keep, Reset };
    enum class Force { No, Yes };

    using LScrollView::LScrollView;

    Result CreateFromDescriptor(const RCPtr<LControlDescriptor>& descriptor) override;

    // ---- Text ----

    /// `ReplaceText`, with the caret going to the start.
    Result ApplyText(const String& text) override;

    /// Clears the selection. Neither the filter nor the limit applies. kNothingToDo for the present text.
    virtual Result ReplaceText(const String& text, Caret caret);

    int32_t GetTextLength() const { return static_cast<int32_t>(GetText().GetLength()); }

    /// The hint.
    const String& GetLabel() const { return mLabel; }

    /// Limits typing and pasting, and cuts a longer text. 0 is no limit; a negative one admits nothing.
    void SetMaxLength(int32_t maxLength);

    /// Checks what is typed, but not what is pasted. No characters, no check.
    void SetCharacterFilter(const String& characters, FilterMode mode = FilterMode::Allow);

    /// Lets the subscribers check the text, as on Return and before the focus leaves. A refusal keeps the focus here.
    /// A validation that a subscriber sets off meanwhile is accepted unasked.
    RCPtr<LTextValidationParams> Validate();

    String GetToolTipText() const override { return GetOverflowingTextOrToolTip(); }

    // ---- Caret and selection ----

    int32_t GetCaretPosition() const { return mCaret; }

    /// Leaves the selection as it is. kInvalidArgument outside the text; kNothingToDo for the present place, unless
    /// forced.
    Result SetCaretPosition(int32_t index, Force force = Force::No);

    /// From `first` to `last` inclusive, in either order; nothing happens when one of them lies outside the text.
    /// (0, -1) selects all, and -1 as `first` nothing. The caret stays.
    void SetSelection(int32_t first, int32_t last);
    void SelectAll() { SetSelection(0, -1); }

    bool HasSelection() const { return mSelection.GetLength() > 0; }
    String GetSelectedText() const { return GetText().Mid(mSelection.start, mSelection.GetLength()); }

    // ---- Edit commands ----

    bool IsEditTarget() const override { return true; }
    bool CanPerformEdit(EditKind kind) const override;

    /// kFailure without a selection, or a text to paste and room for it, and when the clipboard takes no text.
    Result PerformEdit(EditKind kind) override;
    Result IsCommandEnabled(NotificationId command, bool& enabled) const override;

    // ---- Input ----

    Result TakeFocus(Direction direction = Direction::Forward) override;
    bool CanLoseFocus() override;
    Result PreviewKey(const RCPtr<LKeyParam>& key) override;
    PointD SetScrollOffset(PointD offset) override;

protected:
    Result Initialize() override;
    void ProcessRootWindowAquired() override;
    void EndClientAreaChange() override;
    void OnFontChanged() override;
    void OnConditionsChanged(const LConditionsParam& change) override;
    void OnLeftButtonDown(const RCPtr<LMouseButtonParam>& param) override;
    void OnMouseMoveHook(const RCPtr<LPointWithModifiersParam>& param) override;
    void OnLeftClickHook(const RCPtr<LMouseButtonParam>& param) override;
    void OnIdleHook() override;
    Result DrawOverlay(LRenderer& renderer) override;

private:
    // It would leave caret, selection and subscribers behind; `ApplyText` is the way.
    using LScrollView::SetText;

    /// Without its end.
    struct Span {
        int32_t start = 0;
        int32_t end = 0;

        int32_t GetLength() const { return end - start; }
    };

    // ---- Text, caret and selection (TextBox.cpp) ----

    int32_t ClampIndex(int32_t index) const;
    /// The index itself, unless it lies inside a surrogate pair: then that pair's end on the given side.
    int32_t AlignIndex(int32_t index, Direction direction) const;
    /// One character away from the caret, or else the text's end on that side.
    int32_t GetIndexBesideCaret(Direction direction) const;
    void SelectSpan(Span span, int32_t anchor);
    void ClearSelection();
    /// Without a selection.
    void MoveCaretTo(int32_t index);
    void ExtendSelectionTo(int32_t index);
    /// The selection, or else the text between the caret and `index`.
    Span GetSelectionOr(int32_t index) const;
    bool HasRoomFor(const String& insertion) const;
    /// Leaves the caret behind the insertion.
    Result ReplaceSpan(Span span, const String& insertion);
    void DeleteRange(Span span) { ReplaceSpan(span, {}); }
    Result CopySelection() const;
    Result Paste();

    String mLabel;
    int32_t mMaxLength = 0;
    int32_t mCaret = 0;
    Span mSelection;
    /// The end of the selection that stays while the other moves.
    int32_t mAnchor = 0;
    bool mValidating = false;

    // ---- Keys and pointer (TextBoxInput.cpp) ----

    /// Nothing for a key that is none of theirs.
    std::optional<Result> HandleCaretKey(const KeyCode& key);
    std::optional<Result> HandleEditKey(const KeyCode& key);
    Result HandleCharacter(wchar_t character);
    void InsertCharacter(wchar_t character);
    void StepSelection(Direction direction);
    void SelectWordAtCaret();
    int32_t GetIndexAt(PointI point) const;
    bool IsDragging() const { return GetConditions().Has(Condition::LeftDrag); }

    String mCharacterFilter;
    FilterMode mFilterMode = FilterMode::Allow;
    bool mSettingScrollOffset = false;

    // ---- Looks and caret (TextBoxAppearance.cpp) ----

    TextGeometry GetGeometry() const;
    /// In the control's own coordinates.
    RectI GetCaretRect() const;
    void SetCaretShown(bool shown);
    void FollowFocus(bool focused);
    void FollowTextLayout();
    void UpdateLooks();
    void ShowSelection(bool hover);
    /// False when there is none to show.
    bool ShowHint();
    void ShowLooks(int base, int overlay, const RectD& overlayArea);

    bool mCaretShown = true;
    /// In seconds of the host's clock.
    double mNextBlinkTime = 0;
};

} // namespace Orn
