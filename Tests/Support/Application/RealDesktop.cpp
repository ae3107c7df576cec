#include "Tests/Support/Application/RealDesktop.h"

#include "ornframework/ControlBase/Window/Desktop.h"

namespace Orn::Testing {
namespace {

constexpr uint32_t kOpaque = 0xFF000000;

void SendModifiers(Modifiers modifiers, DWORD flags) {
    for (const auto& [modifier, key] : {std::pair<Modifier, WORD>{Modifier::Ctrl, VK_LCONTROL},
                                        {Modifier::Shift, VK_LSHIFT},
                                        {Modifier::Alt, VK_LMENU}}) {
        if (modifiers.Has(modifier))
            SendKey(key, 0, flags);
    }
}

/// Absolute pointer input counts 65536 units across the screen.
int32_t ToAbsoluteUnits(int32_t coordinate, int screenMetric) {
    const int32_t extent = GetSystemMetrics(screenMetric);
    return (coordinate * 65536 + extent - 1) / extent;
}

} // namespace

void SendMouse(DWORD flags, int32_t data, const PointI& point) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi = {point.x, point.y, static_cast<DWORD>(data), flags, 0, 0};
    SendInput(1, &input, sizeof input);
}

void MovePointerOnScreen(const PointI& point) {
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, 0,
              {ToAbsoluteUnits(point.x, SM_CXSCREEN), ToAbsoluteUnits(point.y, SM_CYSCREEN)});
}

void SendKey(WORD virtualKey, WORD scanCode, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki = {virtualKey, scanCode, flags, 0, 0};
    SendInput(1, &input, sizeof input);
}

void SendKeyStroke(VirtualKey key, Modifiers modifiers) {
    SendModifiers(modifiers, 0);
    SendKey(static_cast<WORD>(key), 0, 0);
    SendKey(static_cast<WORD>(key), 0, KEYEVENTF_KEYUP);
    SendModifiers(modifiers, KEYEVENTF_KEYUP);
}

RectI GetClientArea(HWND handle) {
    RECT area{};
    GetClientRect(handle, &area);
    MapWindowPoints(handle, nullptr, reinterpret_cast<POINT*>(&area), 2);
    return Desktop::ToRect(area);
}

std::vector<uint32_t> CaptureClientArea(HWND handle) {
    const SizeI size = GetClientArea(handle).Size();
    BITMAPINFO format{};
    format.bmiHeader = {sizeof format.bmiHeader, size.width, -size.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};

    const HDC window = GetDC(handle);
    const HDC memory = CreateCompatibleDC(window);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(window, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, size.width, size.height, window, 0, 0, SRCCOPY);
    GdiFlush();

    const auto* const first = static_cast<const uint32_t*>(bits);
    std::vector<uint32_t> pixels(first, first + size.width * size.height);
    for (uint32_t& pixel : pixels)
        pixel |= kOpaque;

    DeleteDC(memory);
    DeleteObject(bitmap);
    ReleaseDC(handle, window);
    return pixels;
}

} // namespace Orn::Testing
