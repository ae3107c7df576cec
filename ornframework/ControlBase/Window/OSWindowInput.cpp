#include "ornframework/ControlBase/Window/OSWindow.h"

#include "ornframework/ControlBase/Window/Desktop.h"

namespace Orn {
namespace {

using Desktop::IsKeyDown;

struct ButtonMessage {
    UINT message;
    MouseButton button;
    ButtonEvent event;
};

constexpr ButtonMessage kButtonMessages[] = {
    {WM_LBUTTONDOWN, MouseButton::Left, ButtonEvent::Down},
    {WM_LBUTTONUP, MouseButton::Left, ButtonEvent::Up},
    {WM_LBUTTONDBLCLK, MouseButton::Left, ButtonEvent::DoubleClick},
    {WM_MBUTTONDOWN, MouseButton::Middle, ButtonEvent::Down},
    {WM_MBUTTONUP, MouseButton::Middle, ButtonEvent::Up},
    {WM_MBUTTONDBLCLK, MouseButton::Middle, ButtonEvent::DoubleClick},
    {WM_RBUTTONDOWN, MouseButton::Right, ButtonEvent::Down},
    {WM_RBUTTONUP, MouseButton::Right, ButtonEvent::Up},
    {WM_RBUTTONDBLCLK, MouseButton::Right, ButtonEvent::DoubleClick},
};

PointI GetMessagePoint(LPARAM lParam) {
    return {static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
}

bool HasKeyFlag(LPARAM keyData, WORD flag) {
    return (HIWORD(keyData) & flag) != 0;
}

Modifiers MakeModifiers(bool ctrl, bool shift, bool alt) {
    Modifiers modifiers;
    modifiers.Set(Modifier::Ctrl, ctrl);
    modifiers.Set(Modifier::Shift, shift);
    modifiers.Set(Modifier::Alt, alt);
    return modifiers;
}

Modifiers GetPointerModifiers(WPARAM keyFlags) {
    return MakeModifiers(keyFlags & MK_CONTROL, keyFlags & MK_SHIFT, IsKeyDown(VK_MENU));
}

Modifiers GetCharacterModifiers(LPARAM keyData) {
    return MakeModifiers(IsKeyDown(VK_CONTROL), IsKeyDown(VK_SHIFT), HasKeyFlag(keyData, KF_ALTDOWN));
}

bool IsWindowsKeyDown() {
    return IsKeyDown(VK_LWIN) || IsKeyDown(VK_RWIN);
}

Modifiers GetKeyModifiers(LPARAM keyData) {
    struct Side {
        Modifier modifier;
        Modifier side;
        int virtualKey;
    };
    using enum Modifier;
    static constexpr Side kSides[] = {{Shift, LeftShift, VK_LSHIFT}, {Shift, RightShift, VK_RSHIFT},
                                      {Ctrl, LeftCtrl, VK_LCONTROL}, {Ctrl, RightCtrl, VK_RCONTROL},
                                      {Alt, LeftAlt, VK_LMENU},      {Alt, RightAlt, VK_RMENU},
                                      {Cmd, LeftCmd, VK_LWIN},       {Cmd, RightCmd, VK_RWIN}};

    Modifiers modifiers = GetCharacterModifiers(keyData);
    modifiers.Set(Cmd, IsWindowsKeyDown());
    for (const auto& [modifier, side, virtualKey] : kSides)
        modifiers.Set(side, modifiers.Has(modifier) && IsKeyDown(virtualKey));
    return modifiers;
}

} // namespace

std::optional<LRESULT> OSWindow::HandleKeyboardMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        DispatchKeyMessage(message, wParam, lParam);
        return 0;
    case WM_CHAR:
        OnChar(static_cast<wchar_t>(wParam), lParam);
        return {};
    case WM_SETFOCUS:
    case WM_NCLBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        mRootWindow->RestoreFocus();
        return {};
    case WM_KILLFOCUS:
        DropCapture();
        mRootWindow->OnWindowFocusLost();
        return {};
    default:
        return {};
    }
}

void OSWindow::DispatchKeyMessage(UINT message, WPARAM virtualKey, LPARAM keyData) {
    const Modifiers modifiers = GetKeyModifiers(keyData);
    const auto key = static_cast<VirtualKey>(virtualKey);
    if (key == VirtualKey::None) {
        const bool isSystemKey = message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
        if (isSystemKey || modifiers.Has(Modifier::Ctrl | Modifier::Alt))
            DispatchKey(KeyCode(L'\0', modifiers));
    } else if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
        DispatchKey(KeyCode::Pressed(key, modifiers, HasKeyFlag(keyData, KF_REPEAT)));
    } else {
        DispatchKey(KeyCode::Released(key, modifiers));
    }
}

void OSWindow::OnChar(wchar_t character, LPARAM keyData) {
    if (!IsWindowsKeyDown())
        DispatchKey(KeyCode(character, GetCharacterModifiers(keyData)));
}

void OSWindow::DispatchKey(const KeyCode& key) {
    mRootWindow->DispatchKey(LKeyParam::Create(key, /*fromWindow=*/true));
}

std::optional<LRESULT> OSWindow::HandlePointerMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE:
        OnMouseMove(GetMessagePoint(lParam), GetPointerModifiers(wParam));
        return {};
    case WM_MOUSEWHEEL:
        OnWheel(wParam, GetMessagePoint(lParam), /*horizontal=*/false);
        return {};
    case WM_MOUSEHWHEEL:
        OnWheel(wParam, GetMessagePoint(lParam), /*horizontal=*/true);
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != GetHandle())
            OnCaptureLost();
        return 0;
    default:
        break;
    }

    const auto* const found = std::ranges::find(kButtonMessages, message, &ButtonMessage::message);
    if (found == std::end(kButtonMessages))
        return {};
    if (found->event == ButtonEvent::Up)
        OnButtonUp(found->button, GetMessagePoint(lParam), GetPointerModifiers(wParam));
    else
        OnButtonDown(found->event, found->button, GetMessagePoint(lParam), GetPointerModifiers(wParam));
    return {};
}

void OSWindow::OnButtonDown(ButtonEvent event, MouseButton button, const PointI& point, Modifiers modifiers) {
    if (!mRootWindow->GetFocusedControl())
        SetFocus();
    if (!std::exchange(mPointer.wasPressed, true))
        TakeCapture();
    mPointer.position = point;
    mPointer.buttons.Set(button);
    mRootWindow->DispatchMouseButton(event, button, modifiers, point);
}

void OSWindow::OnButtonUp(MouseButton button, const PointI& point, Modifiers modifiers) {
    mPointer.position = point;
    mPointer.buttons.Set(button, false);
    const bool endsOutside = mPointer.wasPressed && !IsWindowAt(point) && Desktop::GetMouseButtons().IsEmpty();
    mRootWindow->DispatchMouseButton(ButtonEvent::Up, button, modifiers, point);
    if (endsOutside)
        DropCapture();
}

// The window in front holds the capture while the pointer is in its client area, in order to see it leave.
void OSWindow::OnMouseMove(const PointI& point, Modifiers modifiers) {
    if (mPointer.hasCapture) {
        if (Desktop::GetMouseButtons().IsEmpty() && (!IsWindowAt(point) || IsOnFrame(point)))
            DropCapture();
    } else if (GetForegroundWindow() == GetHandle() && !IsOnFrame(point)) {
        TakeCapture();
    }
    mPointer.position = point;
    mRootWindow->DispatchMouseMove(point, modifiers);
}

void OSWindow::OnWheel(WPARAM wParam, const PointI& screenPoint, bool horizontal) {
    int32_t& units = horizontal ? mPointer.horizontalWheel : mPointer.verticalWheel;
    units += GET_WHEEL_DELTA_WPARAM(wParam);
    const int32_t steps = units / WHEEL_DELTA;
    if (steps == 0)
        return;
    units %= WHEEL_DELTA;

    using enum WheelDirection;
    const WheelDirection direction = horizontal ? (steps > 0 ? Right : Left) : (steps > 0 ? Up : Down);
    const PointI point = ScreenToClient(screenPoint);
    mPointer.position = point;
    mRootWindow->DispatchMouseWheel(point, GetPointerModifiers(GET_KEYSTATE_WPARAM(wParam)), direction);
}

void OSWindow::OnCaptureLost() {
    mPointer.hasCapture = false;
    mPointer.wasPressed = false;
    // Their releases will go elsewhere.
    mPointer.buttons = {};
    mRootWindow->CancelCapture();
}

void OSWindow::TakeCapture() {
    if (!std::exchange(mPointer.hasCapture, true))
        SetCapture(GetHandle());
}

void OSWindow::DropCapture() {
    if (std::exchange(mPointer.hasCapture, false))
        ReleaseCapture();
}

bool OSWindow::IsWindowAt(const PointI& point) const {
    const PointI onScreen = ClientToScreen(point);
    return WindowFromPoint({onScreen.x, onScreen.y}) == GetHandle();
}

bool OSWindow::IsOnFrame(const PointI& point) const {
    return !GetClientRect().Contains(point) && GetWindowRect().Contains(ClientToScreen(point));
}

} // namespace Orn
