#include "ornframework/ControlBase/Window/Clipboard.h"

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/Notification/NotificationCenter.h"
#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/System/Win32.h"
#include "ornframework/Utilities/Text/WrapperStringable.h"

#include <algorithm>
#include <optional>
#include <string>

namespace Orn {
namespace {

/// Marks the clipboard as holding this program's own content. It is never rendered.
constexpr UINT kOwnContentFormat = CF_PRIVATEFIRST;

/// The line number that the text of a failed subscription of the first edit command gives, not a place in this
/// file; each further command adds one.
constexpr int kFirstSubscriptionLine = 41;

/// Keeps the system's clipboard open, on behalf of the active window.
class ClipboardAccess {
public:
    ClipboardAccess() {
        const RCPtr<LRootWindow> window = GetToolkitHost().GetActiveRootWindow();
        mOpen = OpenClipboard(window ? window->GetOSServices()->GetHandle() : nullptr);
    }
    ClipboardAccess(const ClipboardAccess&) = delete;
    ClipboardAccess& operator=(const ClipboardAccess&) = delete;
    ~ClipboardAccess() {
        if (mOpen)
            CloseClipboard();
    }

    bool IsOpen() const { return mOpen; }

private:
    bool mOpen;
};

std::string ToAnsi(std::wstring_view text) {
    const auto convert = [text](char* target, int room) {
        return WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), target, room, nullptr,
                                   nullptr);
    };
    const int length = convert(nullptr, 0);
    std::string result(length, '\0');
    convert(result.data(), length);
    return result;
}

std::wstring FromAnsi(std::string_view text) {
    const auto convert = [text](wchar_t* target, int room) {
        return MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), target, room);
    };
    const int length = convert(nullptr, 0);
    std::wstring result(length, L'\0');
    convert(result.data(), length);
    return result;
}

/// Another program has made the block, so it may lack the terminator.
template <class Char> std::optional<std::basic_string<Char>> GetClipboardText(UINT format) {
    const HANDLE block = GetClipboardData(format);
    const auto* const begin = static_cast<const Char*>(block ? ::GlobalLock(block) : nullptr);
    if (!begin)
        return std::nullopt;
    const ScopeExit unlock([block] { GlobalUnlock(block); });
    return std::basic_string<Char>(begin, std::find(begin, begin + GlobalSize(block) / sizeof(Char), Char{}));
}

template <class Char> bool SetClipboardText(UINT format, std::basic_string_view<Char> text) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(Char));
    if (!block)
        return false;
    if (auto* const target = static_cast<Char*>(::GlobalLock(block))) {
        *std::ranges::copy(text, target).out = Char{};
        GlobalUnlock(block);
        // From here on the block is the system's.
        if (SetClipboardData(format, block))
            return true;
    }
    GlobalFree(block);
    return false;
}

RCPtr<LStringWrapper> ReadText() {
    std::optional<std::wstring> text;
    if (IsClipboardFormatAvailable(CF_UNICODETEXT))
        text = GetClipboardText<wchar_t>(CF_UNICODETEXT);
    else if (const std::optional<std::string> ansi = GetClipboardText<char>(CF_TEXT))
        text = FromAnsi(*ansi);
    return text ? LStringWrapper::Create(String(*text)) : nullptr;
}

bool WriteText(const String& text) {
    const bool wroteWide = SetClipboardText<wchar_t>(CF_UNICODETEXT, text);
    const bool wroteAnsi = SetClipboardText<char>(CF_TEXT, ToAnsi(text));
    return wroteWide && wroteAnsi;
}

bool WriteOwnContentMark() {
    // Without data the call answers null whether or not it succeeds.
    SetLastError(ERROR_SUCCESS);
    SetClipboardData(kOwnContentFormat, nullptr);
    return GetLastError() == ERROR_SUCCESS;
}

// Only the control that has the focus: while a control's context menu is open, the menu has it, and edits nothing.
RCPtr<LControl> FindEditTarget() {
    const RCPtr<LRootWindow> window = GetToolkitHost().GetActiveRootWindow();
    const RCPtr<LControl> focused = window ? window->GetFocusedControl() : nullptr;
    const RCPtr<LControl> target = focused ? focused->GetFocusedControl() : nullptr;
    return target && target->IsEditTarget() ? target : nullptr;
}

} // namespace

RCPtr<LClipboard> LClipboard::Create() {
    return MakeRC<LClipboard>();
}

void LClipboard::Initialize() {
    int line = kFirstSubscriptionLine;
    for (const EditCommand& command : kEditCommands) {
        ThrowIfFailed(
            mHandler.AddHandler(&LClipboard::OnEditRequest, GetApplicationNotificationCenter(), command.request),
            {"Orn::LClipboard::Initialize", R"(System\ClipBoard)", line++});
    }
}

// ---- Edit requests ----

Result LClipboard::OnEditRequest(const RCPtr<LNotification>& notification) {
    return PerformEdit(FindEditCommand(notification->GetId())->kind);
}

bool LClipboard::CanPerformEdit(EditKind kind) const {
    const RCPtr<LControl> target = FindEditTarget();
    return target && target->CanPerformEdit(kind);
}

Result LClipboard::PerformEdit(EditKind kind) const {
    const RCPtr<LControl> target = FindEditTarget();
    return target && target->CanPerformEdit(kind) ? target->PerformEdit(kind) : kNothingToDo;
}

// ---- Content ----

RCPtr<LRefCountedObject> LClipboard::Read() {
    if (GetClipboardSequenceNumber() != mSequenceNumber && !IsClipboardFormatAvailable(kOwnContentFormat))
        Refresh();
    return mContent;
}

void LClipboard::Refresh() {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) && !IsClipboardFormatAvailable(CF_TEXT)) {
        mContent = nullptr;
        return;
    }
    {
        const ClipboardAccess access;
        if (!access.IsOpen())
            return;
        mContent = ReadText();
    }
    // Only now, since closing the clipboard may count as a change.
    mSequenceNumber = GetClipboardSequenceNumber();
}

Result LClipboard::Write(const RCPtr<LRefCountedObject>& content) {
    // Emptying the clipboard tells its owner, and that may be a window of this program.
    if (mWriting)
        return kNothingToDo;
    const ScopedValue writing(mWriting, true);

    if (!content) {
        mContent = nullptr;
        return kOk;
    }
    // Only a content that reached the clipboard is this program's view of it. After a failure the clipboard still
    // holds what it held, or, once emptied, has a new sequence number, so that the next read asks it.
    const Result result = Publish(content);
    if (Succeeded(result)) {
        mContent = content;
        mSequenceNumber = GetClipboardSequenceNumber();
    }
    return result;
}

Result LClipboard::Publish(const RCPtr<LRefCountedObject>& content) {
    const ClipboardAccess access;
    if (!access.IsOpen() || !EmptyClipboard())
        return kFailure;
    const RCPtr<LStringWrapper> text(content);
    return (text ? WriteText(*text) : WriteOwnContentMark()) ? kOk : kFailure;
}

} // namespace Orn
