#include "ornframework/ControlBase/Window/OSWindow.h"

#include "ornframework/ControlBase/Window/Desktop.h"

namespace Orn {
namespace {

Result ToResult(BOOL succeeded) {
    return succeeded ? kOk : kFailure;
}

HCURSOR ToSystemCursor(Cursor cursor) {
    return reinterpret_cast<HCURSOR>(cursor);
}

} // namespace

Result OSWindow::SetTitle(const String& title) {
    return ToResult(SetWindowTextW(GetHandle(), title.GetText()));
}

// To the system a null window means all windows, hence the tests of the handle.

void OSWindow::InvalidateAll() {
    if (GetHandle())
        ::InvalidateRect(GetHandle(), nullptr, TRUE);
}

void OSWindow::InvalidateRect(const RectI& rect) {
    const RECT area = Desktop::ToSystemRect(rect);
    if (GetHandle())
        ::InvalidateRect(GetHandle(), &area, FALSE);
}

Result OSWindow::Redraw() {
    return ToResult(GetHandle() &&
                    RedrawWindow(GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW));
}

RectI OSWindow::GetClientRect() const {
    RECT rect{};
    ::GetClientRect(GetHandle(), &rect);
    return Desktop::ToRect(rect);
}

RectI OSWindow::GetWindowRect() const {
    RECT rect{};
    ::GetWindowRect(GetHandle(), &rect);
    return Desktop::ToRect(rect);
}

PointI OSWindow::ScreenToClient(const PointI& point) const {
    return point - ClientToScreen({});
}

PointI OSWindow::ClientToScreen(const PointI& point) const {
    POINT converted{point.x, point.y};
    ::ClientToScreen(GetHandle(), &converted);
    return {converted.x, converted.y};
}

void OSWindow::SetClientRect(const RectI& screenRect) {
    // A minimised window has no client area to measure its frame by.
    if (IsIconic(GetHandle()))
        return;
    const RectI frame = GetWindowRect();
    const PointI frameOrigin = screenRect.Origin() + ScreenToClient(frame.Origin());
    POINT origin{frameOrigin.x, frameOrigin.y};
    if (GetStyle() & WS_CHILD)
        ::ScreenToClient(GetAncestor(GetHandle(), GA_PARENT), &origin);
    const SizeI size = screenRect.Size() + frame.Size() - GetClientRect().Size();
    SetWindowPos(GetHandle(), nullptr, origin.x, origin.y, size.width, size.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool OSWindow::Show(bool show) {
    return ShowWindow(GetHandle(), show ? SW_SHOWNORMAL : SW_HIDE);
}

Result OSWindow::BringToTop() {
    return ToResult(BringWindowToTop(GetHandle()));
}

Result OSWindow::SetTopMost(bool topMost) {
    const HWND above = topMost ? HWND_TOPMOST : HWND_NOTOPMOST;
    return ToResult(SetWindowPos(GetHandle(), above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
}

bool OSWindow::IsActive() const {
    const HWND active = GetActiveWindow();
    return active && (active == GetHandle() || (active == GetParent(GetHandle()) && IsMainWindow()));
}

bool OSWindow::HasFocus() const {
    return GetHandle() && GetFocus() == GetHandle();
}

Result OSWindow::SetFocus() {
    if (!GetHandle())
        return kFailure;
    ::SetFocus(GetHandle());
    return kOk;
}

Cursor OSWindow::SetCursor(Cursor cursor) {
    static constinit Cursor current = Cursor::None;
    // The system brings the class's shape back at every move, and `current` may have been set through another class.
    if (cursor != current || cursor != static_cast<Cursor>(GetClassLongPtrW(GetHandle(), GCLP_HCURSOR))) {
        SetClassLongPtrW(GetHandle(), GCLP_HCURSOR, static_cast<LONG_PTR>(cursor));
        ::SetCursor(ToSystemCursor(cursor));
    }
    return std::exchange(current, cursor);
}

PointI OSWindow::GetCursorPosition() {
    if (!mPointer.hasCapture)
        mPointer.position = ScreenToClient(Desktop::GetPointerPosition());
    return mPointer.position;
}

MouseButtons OSWindow::GetMouseButtonState() {
    if (!mPointer.hasCapture)
        mPointer.buttons = Desktop::GetMouseButtons();
    return mPointer.buttons;
}

} // namespace Orn
