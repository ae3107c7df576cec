#pragma once

#include "ornframework/System/Resource.h"
#include "ornframework/Utilities/Text/StringT.h"

namespace Orn {

/// What the framework must know of a program before the program's application object exists.
struct ApplicationInfo {
    /// The name that its skins and string tables go by.
    String name;

    /// Unique among all programs. It is the main window's class, by which a second instance finds the first.
    String uniqueName;

    /// Where the skins, string tables and pictures lie.
    String documentFolder{kBuiltInFolder};
};

} // namespace Orn
