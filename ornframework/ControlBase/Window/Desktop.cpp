#include "ornframework/ControlBase/Window/Desktop.h"

#include "ornframework/System/Win32.h"

#include <cstdlib>

namespace Orn::Desktop {

RectI ToRect(const RECT& rect) {
    return RectI::FromEdges(rect.left, rect.top, rect.right, rect.bottom);
}

RECT ToSystemRect(const RectI& rect) {
    const EdgeRect edges = EdgeRect::FromRect(rect);
    return {edges.left, edges.top, edges.right, edges.bottom};
}

RectI GetWorkArea() {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return ToRect(area);
}

int32_t GetDesktopHeight() {
    return GetSystemMetrics(SM_CYVIRTUALSCREEN);
}

FontDescription GetIconTitleFont() {
    constexpr float kPointsPerPixel = 72.0f / 96.0f;

    LOGFONTW font{};
    if (!SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0))
        return {};
    FontStyles style;
    style.Set(FontStyle::Bold, font.lfWeight >= FW_BOLD);
    style.Set(FontStyle::Italic, font.lfItalic);
    style.Set(FontStyle::Underline, font.lfUnderline);
    style.Set(FontStyle::Strikeout, font.lfStrikeOut);
    return {font.lfFaceName, static_cast<float>(std::abs(font.lfHeight)) * kPointsPerPixel, style};
}

Cursor LoadNamedCursor(std::wstring_view name) {
    using namespace CursorName;
    // Where the system has no such shape, the nearest that it has.
    static const std::pair<std::wstring_view, const wchar_t*> kShapes[] = {
        {kAppStarting, IDC_APPSTARTING},
        {kArrow, IDC_ARROW},
        {kIBeam, IDC_IBEAM},
        {kWait, IDC_WAIT},
        {kCross, IDC_CROSS},
        {kUpArrow, IDC_UPARROW},
        {kSizeAll, IDC_SIZEALL},
        {kSizeNWSE, IDC_SIZENWSE},
        {kSizeNESW, IDC_SIZENESW},
        {kSizeWE, IDC_SIZEWE},
        {kSizeNS, IDC_SIZENS},
        {kHand, IDC_HAND},
        {kHelp, IDC_HELP},
        {kNoDrop, IDC_NO},
        {kDropMove, IDC_ARROW},
        {kDropCopy, IDC_ARROW},
        {kSplitV, IDC_SIZENS},
        {kSplitH, IDC_SIZEWE},
        {kRotate, IDC_HAND},
        {kMagnify, IDC_CROSS},
        {kMagnifyPlus, IDC_CROSS},
        {kMagnifyMinus, IDC_CROSS},
    };
    for (const auto& [shapeName, shape] : kShapes) {
        if (shapeName == name)
            return Cursor{reinterpret_cast<intptr_t>(LoadCursorW(nullptr, shape))};
    }
    return Cursor::None;
}

PointI GetPointerPosition() {
    POINT point{};
    GetCursorPos(&point);
    return {point.x, point.y};
}

KeyState GetKeyState(int virtualKey) {
    const SHORT state = ::GetKeyState(virtualKey);
    return {.down = state < 0, .toggled = (state & 1) != 0};
}

bool IsKeyDown(int virtualKey) {
    return GetKeyState(virtualKey).down;
}

MouseButtons GetMouseButtons() {
    MouseButtons buttons;
    buttons.Set(MouseButton::Left, IsKeyDown(VK_LBUTTON));
    buttons.Set(MouseButton::Middle, IsKeyDown(VK_MBUTTON));
    buttons.Set(MouseButton::Right, IsKeyDown(VK_RBUTTON));
    return buttons;
}

} // namespace Orn::Desktop
