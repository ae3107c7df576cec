#pragma once

#include <cstdint>
#include <string_view>

namespace Orn {

/// The application's handle for a pointer shape. Nobody has to release one.
enum class Cursor : intptr_t { None = 0 };

namespace CursorName {
inline constexpr std::wstring_view kAppStarting = L"UI_CURSOR_APP_STARTING";
inline constexpr std::wstring_view kArrow = L"UI_CURSOR_ARROW";
inline constexpr std::wstring_view kIBeam = L"UI_CURSOR_IBEAM";
inline constexpr std::wstring_view kWait = L"UI_CURSOR_WAIT";
inline constexpr std::wstring_view kCross = L"UI_CURSOR_CROSS";
inline constexpr std::wstring_view kUpArrow = L"UI_CURSOR_UP_ARROW";
inline constexpr std::wstring_view kSizeAll = L"UI_CURSOR_SIZE_ALL";
inline constexpr std::wstring_view kSizeNWSE = L"UI_CURSOR_SIZE_NWSE";
inline constexpr std::wstring_view kSizeNESW = L"UI_CURSOR_SIZE_NESW";
inline constexpr std::wstring_view kSizeWE = L"UI_CURSOR_SIZE_WE";
inline constexpr std::wstring_view kSizeNS = L"UI_CURSOR_SIZE_NS";
inline constexpr std::wstring_view kHand = L"UI_CURSOR_HAND";
inline constexpr std::wstring_view kHelp = L"UI_CURSOR_HELP";
inline constexpr std::wstring_view kNoDrop = L"UI_CURSOR_NO_DROP";
inline constexpr std::wstring_view kDropMove = L"UI_CURSOR_DROP_MOVE";
inline constexpr std::wstring_view kDropCopy = L"UI_CURSOR_DROP_COPY";
inline constexpr std::wstring_view kSplitV = L"UI_CURSOR_SPLIT_V";
inline constexpr std::wstring_view kSplitH = L"UI_CURSOR_SPLIT_H";
inline constexpr std::wstring_view kRotate = L"UI_CURSOR_ROTATE";
inline constexpr std::wstring_view kMagnify = L"UI_CURSOR_MAG";
inline constexpr std::wstring_view kMagnifyPlus = L"UI_CURSOR_MAG_PLUS";
inline constexpr std::wstring_view kMagnifyMinus = L"UI_CURSOR_MAG_MINUS";
inline constexpr std::wstring_view kDefault = kArrow;
} // namespace CursorName

/// Asks the application. None for a name that it does not know.
Cursor GetCursorByName(std::wstring_view name);

} // namespace Orn
