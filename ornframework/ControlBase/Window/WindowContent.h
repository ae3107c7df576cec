#pragma once

// What a window and the application need of controls that are built on top of them.

#include "ornframework/ObjectBase/Result.h"
#include "ornframework/Utilities/Text/StringFwd.h"

namespace Orn {

/// A root control that decides for itself whether its window closes, as a dialog does.
class ICloseRequestHandler {
public:
    /// The user gave the window's close command.
    virtual void OnCloseRequest() = 0;

protected:
    ~ICloseRequestHandler() = default;
};

/// The child "statusBar" of the main window's root control.
class IStatusLine {
public:
    /// Any thread. The text shows at the next idle pass.
    virtual Result PostStatusText(const String& text) = 0;

    /// The text shows before this returns, in place of any that was posted.
    virtual Result ProcessStatusQueue(const String& text) = 0;

    /// The text that the line returns to after a passing one.
    virtual String GetText() const = 0;

protected:
    ~IStatusLine() = default;
};

} // namespace Orn
