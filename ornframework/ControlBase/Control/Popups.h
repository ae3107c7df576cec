#pragma once

#include "ornframework/ObjectBase/RCPtr.h"

namespace Orn {

class LMenuDescriptor;

/// What a control needs of the class that the skin gives its top-level control "contextMenu".
class IPopupMenu {
public:
    /// Builds the entries.
    virtual Result SetMenu(const RCPtr<LMenuDescriptor>& menu) = 0;

    /// Shows the menu at the pointer, inside the window.
    virtual Result PlaceAtCursor() = 0;

protected:
    ~IPopupMenu() = default;
};

/// What a control needs of the class that the skin gives its top-level control "toolTip". The tip is a child of the
/// control that it explains, and stays there to be shown again.
class IToolTip {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;

protected:
    ~IToolTip() = default;
};

} // namespace Orn
