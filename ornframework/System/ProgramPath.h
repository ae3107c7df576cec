#pragma once

#include "ornframework/Utilities/Text/StringT.h"

namespace Orn {

/// The full path of the running program, however long. Empty when the system does not tell.
String GetProgramPath();

/// Its folder, without a backslash at the end.
String GetProgramFolder();

} // namespace Orn
