#pragma once

#include "ornframework/ControlBase/Window/Cursor.h"
#include "ornframework/ObjectBase/RCPtr.h"

namespace Orn {

class LRootWindow;

/// Shows the wait cursor and a status text around a long operation on the user-interface thread.
/// It runs one idle pass when it begins.
class [[nodiscard]] LBusyScope {
public:
    explicit LBusyScope(const String& statusText);
    LBusyScope(const LBusyScope&) = delete;
    LBusyScope& operator=(const LBusyScope&) = delete;
    ~LBusyScope();

private:
    LBusyScope();

    RCPtr<LRootWindow> mWindow;
    Cursor mPreviousCursor = Cursor::None;
};

} // namespace Orn
