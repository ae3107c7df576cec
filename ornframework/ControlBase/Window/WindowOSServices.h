#pragma once

#include "ornframework/ControlBase/Control/MouseButtons.h"
#include "ornframework/ControlBase/Window/Cursor.h"
#include "ornframework/ObjectBase/Result.h"
#include "ornframework/Utilities/Geometry/Rect.h"
#include "ornframework/Utilities/Text/StringFwd.h"

struct HWND__;

namespace Orn {

/// The result of a modal window that the end of the program cuts short.
inline constexpr int32_t kModalAborted = -1;

/// What a root window needs of the operating system's window. Points and rectangles are in client coordinates
/// unless an operation says otherwise. An operation with a result fails once the window is gone.
class IWindowOSServices {
public:
    virtual Result SetTitle(const String& title) = 0;

    /// Both ask for a later repaint.
    virtual void InvalidateAll() = 0;
    virtual void InvalidateRect(const RectI& rect) = 0;

    /// At (0, 0).
    virtual RectI GetClientRect() const = 0;
    virtual PointI ScreenToClient(const PointI& point) const = 0;
    virtual PointI ClientToScreen(const PointI& point) const = 0;

    /// Moves and sizes the window so that its client area covers this rectangle of the screen.
    virtual void SetClientRect(const RectI& screenRect) = 0;

    /// Answers whether the window was visible before.
    virtual bool Show(bool show) = 0;

    /// Repaints the whole window before it returns.
    virtual Result Redraw() = 0;

    virtual Result BringToTop() = 0;
    virtual Result SetTopMost(bool topMost) = 0;

    /// Ends the modal loop with the result. Outside one it closes the window at once, which may destroy this object.
    virtual void EndModal(int32_t result) = 0;

    /// Disables the owner and shows the window until EndModal, then closes it, which may destroy this object.
    /// Answers the result, or kModalAborted when the application quits first.
    virtual int32_t RunModalLoop() = 0;

    virtual bool IsInModalLoop() const = 0;
    virtual bool IsActive() const = 0;
    virtual bool HasFocus() const = 0;
    virtual Result SetFocus() = 0;

    /// Answers the shape that was set before.
    virtual Cursor SetCursor(Cursor cursor) = 0;

    virtual PointI GetCursorPosition() = 0;
    virtual MouseButtons GetMouseButtonState() = 0;
    virtual HWND__* GetHandle() const = 0;
    virtual void SetCaret(bool show, const RectI& caret) = 0;

protected:
    ~IWindowOSServices() = default;
};

} // namespace Orn
