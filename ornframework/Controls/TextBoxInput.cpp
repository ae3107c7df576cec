// What the pointer and the keys do to a text box.

#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/Controls/PressCode.h"
#include "ornframework/Controls/TextBox.h"
#include "ornframework/Controls/TextGeometry.h"
#include "ornframework/ObjectBase/ScopeExit.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <algorithm>
#include <cwctype>

namespace Orn {
namespace {

constexpr auto kKeyA = static_cast<VirtualKey>('A');

/// These are followed by their character.
bool IsTypingKey(VirtualKey key) {
    const auto code = static_cast<char>(key);
    return key == VirtualKey::Space || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
}

enum class Run { Blanks, Word };

bool BelongsTo(Run run, wchar_t character) {
    return (std::iswspace(character) != 0) == (run == Run::Blanks);
}

int32_t SkipForward(const String& text, int32_t index, Run run) {
    while (index < static_cast<int32_t>(text.GetLength()) && BelongsTo(run, text[index]))
        ++index;
    return index;
}

int32_t SkipBackward(const String& text, int32_t index, Run run) {
    index = std::min<int32_t>(index, text.GetLength());
    while (index > 0 && BelongsTo(run, text[index - 1]))
        --index;
    return index;
}

int32_t FindWordEnd(const String& text, int32_t index) {
    return SkipForward(text, SkipForward(text, index, Run::Blanks), Run::Word);
}

int32_t FindNextWordStart(const String& text, int32_t index) {
    return SkipForward(text, FindWordEnd(text, index), Run::Blanks);
}

int32_t FindPreviousWordStart(const String& text, int32_t index) {
    return SkipBackward(text, SkipBackward(text, index, Run::Blanks), Run::Word);
}

} // namespace

// ---- Keys ----

Result LTextBox::PreviewKey(const RCPtr<LKeyParam>& key) {
    const RCPtr<LControl> keepAlive(this);
    const KeyCode& code = key->GetKey();
    if (code.IsCharacter())
        return HandleCharacter(code.GetCharacter());
    if (!code.IsKeyDown())
        return kEventConsumed;
    if (const std::optional<Result> result = HandleCaretKey(code))
        return *result;
    if (const std::optional<Result> result = HandleEditKey(code))
        return *result;

    const bool isShortcut = code.GetModifiers().HasAny(Modifier::Ctrl | Modifier::Alt | Modifier::Cmd);
    return IsTypingKey(code.GetVirtualKey()) && !isShortcut ? kEventConsumed : kEventPassedOn;
}

std::optional<Result> LTextBox::HandleCaretKey(const KeyCode& key) {
    using enum VirtualKey;
    switch (key.GetCode()) {
    case PressCode(kKeyA, Modifier::Ctrl):
        SelectAll();
        return kEventPassedOn;
    case PressCode(Left):
        MoveCaretTo(GetIndexBesideCaret(Direction::Backward));
        return kEventPassedOn;
    case PressCode(Right):
        MoveCaretTo(GetIndexBesideCaret(Direction::Forward));
        return kEventPassedOn;
    case PressCode(Left, Modifier::Shift):
        StepSelection(Direction::Backward);
        break;
    case PressCode(Right, Modifier::Shift):
        StepSelection(Direction::Forward);
        break;
    case PressCode(Left, Modifier::Ctrl):
        MoveCaretTo(FindPreviousWordStart(GetText(), mCaret));
        break;
    case PressCode(Right, Modifier::Ctrl):
        MoveCaretTo(FindNextWordStart(GetText(), mCaret));
        break;
    case PressCode(Left, Modifier::Ctrl | Modifier::Shift):
        ExtendSelectionTo(FindPreviousWordStart(GetText(), mCaret));
        break;
    case PressCode(Right, Modifier::Ctrl | Modifier::Shift):
        ExtendSelectionTo(FindNextWordStart(GetText(), mCaret));
        break;
    case PressCode(Home):
        MoveCaretTo(0);
        break;
    case PressCode(End):
        MoveCaretTo(GetTextLength());
        break;
    case PressCode(Home, Modifier::Shift):
        if (mCaret > 0)
            ExtendSelectionTo(0);
        break;
    case PressCode(End, Modifier::Shift):
        if (mCaret < GetTextLength())
            ExtendSelectionTo(GetTextLength());
        break;
    default:
        return std::nullopt;
    }
    return kEventConsumed;
}

std::optional<Result> LTextBox::HandleEditKey(const KeyCode& key) {
    using enum VirtualKey;
    switch (key.GetCode()) {
    case PressCode(Back):
    case PressCode(Delete, Modifier::Shift):
        DeleteRange(GetSelectionOr(GetIndexBesideCaret(Direction::Backward)));
        return kEventConsumed;
    case PressCode(Delete):
        DeleteRange(GetSelectionOr(GetIndexBesideCaret(Direction::Forward)));
        return kEventConsumed;
    case PressCode(Delete, Modifier::Ctrl):
        DeleteRange(GetSelectionOr(GetTextLength()));
        return kEventConsumed;
    case PressCode(Return):
        return Validate()->accept ? kEventPassedOn : kEventConsumed;
    default:
        return std::nullopt;
    }
}

// The caret need not stand at an end of the selection, as after Ctrl+A.
void LTextBox::StepSelection(Direction direction) {
    const int32_t caret = GetIndexBesideCaret(direction);
    const int32_t step = caret - mCaret;
    if (step == 0)
        return;
    Span span = GetSelectionOr(mCaret);
    const bool movesEnd = mCaret == mAnchor ? step > 0 : mCaret > mAnchor;
    (movesEnd ? span.end : span.start) += step;
    SelectSpan(span, mAnchor);
    SetCaretPosition(caret);
}

void LTextBox::SetCharacterFilter(const String& characters, FilterMode mode) {
    mCharacterFilter = characters;
    mFilterMode = mode;
}

Result LTextBox::HandleCharacter(wchar_t character) {
    if (!std::iswprint(character) || character == L'\t')
        return character == L'\b' ? kEventConsumed : kEventPassedOn;

    const bool listed = mCharacterFilter.Find(character) != String::kNotFound;
    if (mCharacterFilter.IsEmpty() || listed == (mFilterMode == FilterMode::Allow))
        InsertCharacter(character);
    return kEventConsumed;
}

void LTextBox::InsertCharacter(wchar_t character) {
    const String typed(character);
    ReplaceSpan(GetSelectionOr(mCaret), HasRoomFor(typed) ? typed : String());
}

// ---- Pointer ----

int32_t LTextBox::GetIndexAt(PointI point) const {
    const TextGeometry geometry = GetGeometry();
    const RectD area = geometry.GetArea().Normalized();
    const PointD inside{std::clamp<double>(point.x, area.Left(), area.Right()),
                        std::clamp<double>(point.y, area.Top(), area.Bottom())};
    return AlignIndex(geometry.GetIndexAt(inside + GetScrollOffset()), Direction::Forward);
}

void LTextBox::OnLeftButtonDown(const RCPtr<LMouseButtonParam>& param) {
    const int32_t index = GetIndexAt(param->GetPoint());
    if (param->GetModifiers().Has(Modifier::Shift))
        ExtendSelectionTo(index);
    else
        MoveCaretTo(index);
}

void LTextBox::OnMouseMoveHook(const RCPtr<LPointWithModifiersParam>& param) {
    if (IsDragging())
        ExtendSelectionTo(GetIndexAt(param->GetPoint()));
}

void LTextBox::OnLeftClickHook(const RCPtr<LMouseButtonParam>& param) {
    if (param->IsDoubleClick() || param->GetModifiers().Has(Modifier::Ctrl))
        SelectWordAtCaret();
}

void LTextBox::SelectWordAtCaret() {
    // A caret right before a word means that word, not the one before it.
    const int32_t start = FindPreviousWordStart(GetText(), SkipForward(GetText(), mCaret, Run::Word));
    MoveCaretTo(start);
    SelectSpan({start, FindWordEnd(GetText(), start)}, start);
}

PointD LTextBox::SetScrollOffset(PointD offset) {
    if (mSettingScrollOffset)
        return GetScrollOffset();
    const RCPtr<LControl> keepAlive(this);
    const ScopedValue setting(mSettingScrollOffset, true);
    LScrollView::SetScrollOffset(offset);

    if (const RCPtr<LRootWindow> window = GetRootWindowPtr(); window && IsDragging())
        ExtendSelectionTo(GetIndexAt(AddRoundedOffset(window->GetCursorPosition(), -GetWindowPosition())));
    else
        UpdateLooks();
    return GetScrollOffset();
}

} // namespace Orn
