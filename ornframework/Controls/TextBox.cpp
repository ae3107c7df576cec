// A text box's text, caret, selection and edit commands.

#include "ornframework/Controls/TextBox.h"

#include "ornframework/ControlBase/Menu/MenuDescriptor.h"
#include "ornframework/ControlBase/Window/Clipboard.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/Utilities/Text/UtfConversion.h"
#include "ornframework/Utilities/Text/WrapperStringable.h"

#include <algorithm>

namespace Orn {
namespace {

/// Null when the clipboard holds no text.
RCPtr<LStringWrapper> ReadClipboardText() {
    return RCPtr<LStringWrapper>(GetToolkitHost().GetClipboard().Read());
}

RCPtr<LMenuDescriptor> CreateEditMenu(const LStringTable& strings) {
    RCPtr<LMenuDescriptor> menu = LMenuDescriptor::Create();
    for (const EditCommand& command : kEditCommands) {
        String label;
        strings.GetString(command.labelKey, label);
        menu->InsertItem(menu->GetItemCount(), label, command.request.GetName(), true, false);
    }
    return menu;
}

} // namespace

// ---- Creation ----

Result LTextBox::CreateFromDescriptor(const RCPtr<LControlDescriptor>& descriptor) {
    // Other controls show their "LABEL" as their text.
    const String text = GetText();
    const Result result = LScrollView::CreateFromDescriptor(descriptor);
    // Without a "LABEL" the hint stays as it was.
    if (const RCPtr<LStringTable> strings = GetStringTable())
        strings->GetString(L"LABEL", mLabel);
    SetText(text);
    FollowTextLayout();
    return result;
}

Result LTextBox::Initialize() {
    SetTextScrolls(true);
    return LScrollView::Initialize();
}

void LTextBox::ProcessRootWindowAquired() {
    LScrollView::ProcessRootWindowAquired();
    if (const RCPtr<LStringTable> strings = GetToolkitHost().GetStringTable())
        SetContextMenuDescriptor(CreateEditMenu(*strings));
}

// ---- Text ----

Result LTextBox::ApplyText(const String& text) {
    return ReplaceText(text, Caret::Reset);
}

Result LTextBox::ReplaceText(const String& text, Caret caret) {
    const RCPtr<LControl> self(this);
    if (!SetText(text))
        return kNothingToDo;
    mSelection = {};
    SetCaretPosition(caret == Caret::Reset ? 0 : ClampIndex(mCaret), Force::Yes);
    FollowTextLayout();
    Dispatch(kNidTextBoxTextChange, self);
    return kOk;
}

Result LTextBox::ReplaceSpan(Span span, const String& insertion) {
    const RCPtr<LControl> keepAlive(this);
    const String head = GetText().Left(span.start) + insertion;
    const Result result = ReplaceText(head + GetText().MidToEnd(span.end), Caret::Keep);

    // Also when the text is as it was, because the selection was replaced by its like.
    MoveCaretTo(static_cast<int32_t>(head.GetLength()));
    return result;
}

void LTextBox::SetMaxLength(int32_t maxLength) {
    mMaxLength = maxLength;
    if (maxLength > 0 && GetTextLength() > maxLength)
        DeleteRange({AlignIndex(maxLength, Direction::Backward), GetTextLength()});
}

bool LTextBox::HasRoomFor(const String& insertion) const {
    return mMaxLength == 0 || int64_t{GetTextLength()} - mSelection.GetLength() + insertion.GetLength() <= mMaxLength;
}

// ---- Validation ----

RCPtr<LTextValidationParams> LTextBox::Validate() {
    RCPtr<LTextValidationParams> validation = MakeRC<LTextValidationParams>(GetText());

    // A subscriber that moves the focus or opens a window would be asked again, without end.
    if (mValidating)
        return validation;
    const RCPtr<LControl> keepAlive(this);
    const ScopedValue validating(mValidating, true);

    Dispatch(kNidTextBoxValidating, validation);
    if (validation->accept) {
        ReplaceText(validation->text, Caret::Keep);
        Dispatch(kNidTextBoxValidated, validation);
    }
    return validation;
}

Result LTextBox::TakeFocus(Direction direction) {
    const RCPtr<LControl> keepAlive(this);
    if (HasFocus())
        Validate();
    return LScrollView::TakeFocus(direction);
}

bool LTextBox::CanLoseFocus() {
    return Validate()->accept;
}

// ---- Caret and selection ----

int32_t LTextBox::ClampIndex(int32_t index) const {
    return std::clamp(index, 0, GetTextLength());
}

int32_t LTextBox::AlignIndex(int32_t index, Direction direction) const {
    if (index <= 0 || index >= GetTextLength() || !IsSurrogatePair(GetText()[index - 1], GetText()[index]))
        return index;
    return direction == Direction::Forward ? index + 1 : index - 1;
}

int32_t LTextBox::GetIndexBesideCaret(Direction direction) const {
    return AlignIndex(ClampIndex(direction == Direction::Forward ? mCaret + 1 : mCaret - 1), direction);
}

Result LTextBox::SetCaretPosition(int32_t index, Force force) {
    if (index != ClampIndex(index))
        return kInvalidArgument;
    if (!HasSelection())
        mAnchor = index;
    if (index == mCaret && force == Force::No)
        return kNothingToDo;
    mCaret = index;
    SetCaretShown(true);
    return kOk;
}

void LTextBox::MoveCaretTo(int32_t index) {
    ClearSelection();
    SetCaretPosition(ClampIndex(index), Force::Yes);
}

void LTextBox::SetSelection(int32_t first, int32_t last) {
    const auto [low, high] = std::minmax(first, last);
    if (first == -1)
        ClearSelection();
    else if (first == 0 && last == -1)
        SelectSpan({0, GetTextLength()}, 0);
    else if (low >= 0 && high < GetTextLength())
        SelectSpan({low, high + 1}, low);
}

void LTextBox::SelectSpan(Span span, int32_t anchor) {
    mSelection = {ClampIndex(span.start), ClampIndex(std::max(span.start, span.end))};
    mAnchor = anchor;
    UpdateLooks();
}

void LTextBox::ClearSelection() {
    if (HasSelection())
        SelectSpan({}, mCaret);
}

void LTextBox::ExtendSelectionTo(int32_t index) {
    SelectSpan({std::min(mAnchor, index), std::max(mAnchor, index)}, mAnchor);
    SetCaretPosition(index);
}

LTextBox::Span LTextBox::GetSelectionOr(int32_t index) const {
    return HasSelection() ? mSelection : Span{ClampIndex(std::min(mCaret, index)), ClampIndex(std::max(mCaret, index))};
}

// ---- Edit commands ----

bool LTextBox::CanPerformEdit(EditKind kind) const {
    if (kind != EditKind::Paste)
        return HasSelection();
    const RCPtr<LStringWrapper> text = ReadClipboardText();
    return text && HasRoomFor(*text);
}

Result LTextBox::PerformEdit(EditKind kind) {
    if (kind == EditKind::Paste)
        return Paste();
    if (!HasSelection())
        return kFailure;

    // What the clipboard has not taken must not be cut.
    if (kind != EditKind::Delete && Failed(CopySelection()))
        return kFailure;
    if (kind != EditKind::Copy)
        DeleteRange(mSelection);
    return kOk;
}

Result LTextBox::CopySelection() const {
    return GetToolkitHost().GetClipboard().Write(LStringWrapper::Create(GetSelectedText()));
}

Result LTextBox::Paste() {
    const RCPtr<LStringWrapper> text = ReadClipboardText();
    if (!text || !HasRoomFor(*text) || (text->IsEmpty() && !HasSelection()))
        return kFailure;
    return ReplaceSpan(GetSelectionOr(mCaret), *text);
}

Result LTextBox::IsCommandEnabled(NotificationId command, bool& enabled) const {
    const EditCommand* const edit = FindEditCommand(command);
    if (!edit)
        return kNothingToDo;
    enabled = GetToolkitHost().GetClipboard().CanPerformEdit(edit->kind);
    return kOk;
}

} // namespace Orn
