#pragma once

namespace Orn {

class LControlFactory;

/// Registers every "Framework.<Control>" class that a skin may name.
void RegisterFrameworkControls(LControlFactory& factory);

} // namespace Orn
