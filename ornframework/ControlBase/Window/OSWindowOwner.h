#pragma once

#include "ornframework/ObjectBase/RCPtr.h"

namespace Orn {

class LRootWindow;

/// The tag of the WM_COPYDATA message in which another instance hands over its command line, as UTF-8.
inline constexpr uintptr_t kCommandLineTag = 0x465;

/// What a real window needs of the application beyond the toolkit's host.
class IOSWindowOwner {
public:
    /// The main window's class, and the profile section that takes its placement.
    virtual const String& GetUniqueName() const = 0;

    /// From another instance of the program, or from any process that pretends to be one.
    virtual void OnCommandLine(const String& commandLine) = 0;

    /// Answers the message.
    virtual intptr_t OnPowerBroadcast(uintptr_t event, intptr_t data) = 0;

    /// The root window has left the host's list.
    virtual void OnWindowClosed(const RCPtr<LRootWindow>& window) = 0;

protected:
    ~IOSWindowOwner() = default;
};

} // namespace Orn
