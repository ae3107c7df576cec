#pragma once

namespace Orn {

/// The horizontal logical resolution; 96 when the system does not tell.
int GetScreenDotsPerInch();

} // namespace Orn
