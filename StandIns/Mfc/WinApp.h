#pragma once

#include "ornframework/System/Win32.h"

#include <cstddef>
#include <span>
#include <string>
#include <utility>

/// The program's application object: the steps of start-up, the message loop and the profile.
class CWinApp {
public:
    CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    /// The two steps before Run, in this order. False ends the program.
    virtual bool InitApplication() { return true; }
    virtual bool InitInstance() { return true; }

    /// The message loop. It answers the exit code that WM_QUIT brings.
    virtual int Run();

    /// Called while no message waits, until it answers false. `count` starts at 0 after every idle message.
    virtual bool OnIdle(int count);

    /// The ini file that holds the profile. Without one nothing is written.
    void SetProfilePath(std::wstring path) { mProfilePath = std::move(path); }

    bool WriteProfileBinary(const wchar_t* section, const wchar_t* entry, std::span<const std::byte> data) const;

private:
    CWinApp* mPreviousApp;
    std::wstring mProfilePath;
};

/// The newest application object alive, or null.
CWinApp* AfxGetApp();
