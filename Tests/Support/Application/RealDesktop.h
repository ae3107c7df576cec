#pragma once

// Input through the system, and what the screen shows, for a window of any process. Nothing here waits.

#include "ornframework/System/KeyCode.h"
#include "ornframework/System/Win32.h"
#include "ornframework/Utilities/Geometry/Rect.h"

#include <vector>

namespace Orn::Testing {

/// `flags` are the MOUSEEVENTF_ ones.
void SendMouse(DWORD flags, int32_t data = 0, const PointI& point = {});
void MovePointerOnScreen(const PointI& point);

/// `flags` are the KEYEVENTF_ ones.
void SendKey(WORD virtualKey, WORD scanCode, DWORD flags);

/// Down and up, with Ctrl, Shift and Alt around them as asked.
void SendKeyStroke(VirtualKey key, Modifiers modifiers = {});

/// On the screen.
RectI GetClientArea(HWND handle);

/// Row by row, as opaque 0xAARRGGBB.
std::vector<uint32_t> CaptureClientArea(HWND handle);

} // namespace Orn::Testing
