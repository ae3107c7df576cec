#pragma once

#include "ornframework/Utilities/Text/StringTable.h"

namespace Orn {

class LControlFactory;

/// A new table of the application's texts, and of the framework's where the application has none. Never null.
RCPtr<LStringTable> CollectApplicationStrings(const LControlFactory& factory);

} // namespace Orn
