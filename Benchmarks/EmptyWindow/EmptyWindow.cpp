// What Linkdeck is measured against: a window of its size that GDI+ fills with one colour.

#include "Tests/Support/Panel/PanelColors.h"
#include "ornframework/Utilities/Graphics/GdiPlus.h"

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT)
        return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    Gdiplus::Graphics(BeginPaint(window, &paint)).Clear(Orn::Testing::PanelColor::kStatusBar);
    EndPaint(window, &paint);
    return 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    ULONG_PTR token = 0;
    const Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"EmptyWindow";
    RegisterClassW(&windowClass);
    CreateWindowExW(0, windowClass.lpszClassName, L"Empty", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 568, 319,
                    nullptr, nullptr, instance, nullptr);

    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;)
        DispatchMessageW(&message);
    return 0;
}
