#include "ornframework/Application/SingleInstance.h"

#include "ornframework/ControlBase/Window/OSWindowOwner.h"
#include "ornframework/System/Win32.h"

namespace Orn {
namespace {

constexpr const wchar_t* kMutexSuffix = L"Prevent";

/// An instance that hangs must not take the next one with it.
constexpr UINT kHandOverTimeoutMilliseconds = 5000;

} // namespace

SingleInstance::SingleInstance(const String& uniqueName) : mUniqueName(uniqueName) {
    const String mutexName = uniqueName + kMutexSuffix;
    mMutex = CreateMutexW(nullptr, FALSE, mutexName.GetText());
    // A mutex that cannot be opened is one that somebody else has made.
    mIsFirst = mMutex && GetLastError() != ERROR_ALREADY_EXISTS;
}

SingleInstance::~SingleInstance() {
    if (mMutex)
        CloseHandle(mMutex);
}

bool SingleInstance::HandOver(const String& commandLine) const {
    const HWND other = mIsFirst ? nullptr : FindWindowW(mUniqueName.GetText(), nullptr);
    if (!other)
        return false;

    if (IsIconic(other))
        ShowWindowAsync(other, SW_RESTORE);
    SetForegroundWindow(GetLastActivePopup(other));

    const StringA text = commandLine.ToNarrow();
    COPYDATASTRUCT record{kCommandLineTag, text.GetLength() + 1, const_cast<char*>(text.GetText())};
    SendMessageTimeoutW(other, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record), SMTO_ABORTIFHUNG,
                        kHandOverTimeoutMilliseconds, nullptr);
    return true;
}

} // namespace Orn
