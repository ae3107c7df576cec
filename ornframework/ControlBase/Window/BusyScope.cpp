#include "ornframework/ControlBase/Window/BusyScope.h"

#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"

namespace Orn {

LBusyScope::LBusyScope() : mWindow(GetToolkitHost().GetActiveRootWindow()) {
    if (!mWindow)
        mWindow = GetToolkitHost().GetMainRootWindow();
    if (mWindow)
        mPreviousCursor = mWindow->SetCursor(GetCursorByName(CursorName::kWait));
}

// Delegates, so that the destructor runs even when a handler of the idle pass throws.
LBusyScope::LBusyScope(const String& statusText) : LBusyScope() {
    GetToolkitHost().SetStatusText(statusText, /*processNow=*/true);
    GetToolkitHost().ProcessIdle(/*dispatchIdle=*/true);
}

LBusyScope::~LBusyScope() {
    if (mWindow)
        mWindow->SetCursor(mPreviousCursor);
    GetToolkitHost().RestoreStatusText(/*processNow=*/false);
}

} // namespace Orn
