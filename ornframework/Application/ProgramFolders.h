#pragma once

#include <string>

namespace Orn {

/// "<company>\<product>\<product>.ini" in the user's local application data, named after the program's version block.
/// The folder is made if need be. Empty when the program has no version block or the folder cannot be had.
std::wstring PrepareProfilePath();

} // namespace Orn
