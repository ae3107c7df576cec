#pragma once

// What the system tells about the screen, the pointer and the keyboard, in the toolkit's own types.

#include "ornframework/ControlBase/Window/ToolkitHost.h"

struct tagRECT;

namespace Orn::Desktop {

RectI ToRect(const tagRECT& rect);
tagRECT ToSystemRect(const RectI& rect);

RectI GetWorkArea();

/// Of the rectangle around all the screens.
int32_t GetDesktopHeight();

/// The font of icon titles; size and style are 0 when the system does not tell.
FontDescription GetIconTitleFont();

/// None for an unknown name.
Cursor LoadNamedCursor(std::wstring_view name);

/// In screen coordinates.
PointI GetPointerPosition();

/// These three tell the state at the time of the message being handled.
KeyState GetKeyState(int virtualKey);
bool IsKeyDown(int virtualKey);
MouseButtons GetMouseButtons();

} // namespace Orn::Desktop
