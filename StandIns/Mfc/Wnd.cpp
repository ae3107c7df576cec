#include "StandIns/Mfc/Wnd.h"

#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/ObjectBase/NoDestructor.h"
#include "ornframework/ObjectBase/ScopeExit.h"

#include <exception>
#include <utility>

namespace {

struct DispatchState {
    const MSG* currentMessage = nullptr;
    std::exception_ptr handlerException;
};

DispatchState& GetDispatchState() {
    thread_local Orn::NoDestructor<DispatchState> state;
    return *state;
}

} // namespace

CWnd::~CWnd() {
    if (const HWND handle = Detach())
        ::DestroyWindow(handle);
}

bool CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rect,
                    HWND parent) {
    CREATESTRUCTW creation{};
    creation.dwExStyle = exStyle;
    creation.lpszClass = className;
    creation.lpszName = title;
    creation.style = static_cast<LONG>(style);
    creation.x = rect.left;
    creation.y = rect.top;
    creation.cx = rect.right - rect.left;
    creation.cy = rect.bottom - rect.top;
    creation.hwndParent = parent;
    creation.hInstance = AfxGetInstanceHandle();
    if (mHandle || !PreCreateWindow(creation))
        return false;

    mHandle = CreateWindowExW(creation.dwExStyle, creation.lpszClass, creation.lpszName,
                              static_cast<DWORD>(creation.style), creation.x, creation.y, creation.cx, creation.cy,
                              creation.hwndParent, nullptr, creation.hInstance, nullptr);
    if (!mHandle)
        return false;
    SetWindowLongPtrW(mHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(mHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Route));
    return true;
}

bool CWnd::DestroyWindow() {
    return mHandle && ::DestroyWindow(mHandle);
}

DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(GetWindowLongW(mHandle, GWL_STYLE));
}

void CWnd::EndModalLoop(int result) {
    mModalResult = result;
    // The loop may be waiting for a message.
    if (std::exchange(mContinueModal, false))
        PostMessageW(mHandle, WM_NULL, 0, 0);
}

bool CWnd::PreCreateWindow(CREATESTRUCTW&) {
    return true;
}

LRESULT CWnd::WindowProc(UINT, WPARAM, LPARAM) {
    return Default();
}

LRESULT CWnd::Default() {
    const MSG* const current = GetDispatchState().currentMessage;
    if (!current || !IsWindow(current->hwnd))
        return 0;
    return DefWindowProcW(current->hwnd, current->message, current->wParam, current->lParam);
}

LRESULT CALLBACK CWnd::Route(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    auto* const window = reinterpret_cast<CWnd*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    if (!window)
        return DefWindowProcW(handle, message, wParam, lParam);

    DispatchState& state = GetDispatchState();
    const MSG current{handle, message, wParam, lParam, 0, {}};
    const Orn::ScopedValue handling(state.currentMessage, &current);
    try {
        if (message != WM_NCDESTROY)
            return window->WindowProc(message, wParam, lParam);
        window->Detach();
        window->PostNcDestroy();
        return Default();
    } catch (...) {
        if (!state.handlerException)
            state.handlerException = std::current_exception();
        return 0;
    }
}

HWND CWnd::Detach() {
    if (mHandle)
        SetWindowLongPtrW(mHandle, GWLP_USERDATA, 0);
    mContinueModal = false;
    return std::exchange(mHandle, nullptr);
}

HINSTANCE AfxGetInstanceHandle() {
    return GetModuleHandleW(nullptr);
}

bool AfxRegisterClass(const WNDCLASSW& windowClass) {
    WNDCLASSW existing{};
    return GetClassInfoW(windowClass.hInstance, windowClass.lpszClassName, &existing) || RegisterClassW(&windowClass);
}

void AfxThrowResourceException() {
    throw Orn::Exception<std::runtime_error>("Runtime Error : A required resource was unavailable.");
}

void AfxRethrowHandlerException() {
    if (const std::exception_ptr exception = std::exchange(GetDispatchState().handlerException, nullptr))
        std::rethrow_exception(exception);
}
