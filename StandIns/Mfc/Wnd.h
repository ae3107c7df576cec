#pragma once

#include "ornframework/System/Win32.h"

/// Sent to a window by its own modal loop, with the idle count in lParam. It answers 0 when it has no more to do.
inline constexpr UINT WM_KICKIDLE = 0x036A;

/// The system's own timer, which blinks carets.
inline constexpr UINT WM_SYSTIMER = 0x0118;

/// One window of the system. It belongs to the thread that creates it.
///
/// A handler may destroy the window and delete this object. An exception that leaves a handler cannot pass the
/// system; it is kept, and raised again by AfxRethrowHandlerException.
class CWnd {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    /// Destroys a window that still exists, without calling any handler.
    virtual ~CWnd();

    /// Null before the window is created and after it is destroyed.
    HWND GetSafeHwnd() const { return mHandle; }

    /// The handlers hear of the messages that arrive after the window was created.
    bool CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rect,
                  HWND parent);

    virtual bool DestroyWindow();

    DWORD GetStyle() const;

    /// True from BeginModalState until EndModalLoop or the end of the window.
    bool ContinueModal() const { return mContinueModal; }
    void EndModalLoop(int result);

protected:
    /// May change what the window is about to be created with, or refuse it.
    virtual bool PreCreateWindow(CREATESTRUCTW& creation);

    /// Handles one message; by default with the default processing.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    /// The last call that an object gets for its window, whose handle is gone by then.
    virtual void PostNcDestroy() {}

    /// The default processing of the message being handled. It needs neither the object nor the window any more.
    static LRESULT Default();

    void BeginModalState() { mContinueModal = true; }

    /// -1 until EndModalLoop gives one.
    int GetModalResult() const { return mModalResult; }

private:
    static LRESULT CALLBACK Route(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    HWND Detach();

    HWND mHandle = nullptr;
    bool mContinueModal = false;
    int mModalResult = -1;
};

HINSTANCE AfxGetInstanceHandle();

/// Registers the class unless the module has one of that name. False when that fails.
bool AfxRegisterClass(const WNDCLASSW& windowClass);

/// Raises the "Runtime Error" that stands for a resource which the system refused.
[[noreturn]] void AfxThrowResourceException();

/// Raises the first exception that left a handler on this thread since the last call, if there was one.
void AfxRethrowHandlerException();
