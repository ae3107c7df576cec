#pragma once

// The one way in to windows.h. It takes back the macros that would rename our own operations; call the
// Windows functions of those names by their W form.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif

#include <windows.h>

#undef CreateDirectory
#undef CreateEvent
#undef CreateFile
#undef CreateFont
#undef CreateWindow
#undef DeleteFile
#undef DispatchMessage
#undef DrawState
#undef DrawText
#undef FindText
#undef GetCharWidth
#undef GetClassName
#undef GetCommandLine
#undef GetCurrentTime
#undef GetMessage
#undef GetObject
#undef GetTextMetrics
#undef GetWindowText
#undef InsertMenu
#undef InsertMenuItem
#undef LoadBitmap
#undef LoadCursor
#undef LoadImage
#undef LoadString
#undef MessageBox
#undef PostMessage
#undef SendMessage
#undef SetWindowText
#undef far
#undef interface
#undef near
// The platform's other headers still spell their pointers with these two.
#undef FAR
#undef NEAR
#define FAR
#define NEAR
