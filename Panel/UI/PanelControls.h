#pragma once

namespace Orn {

class LControlFactory;

/// Registers every "ZarnRemoteMidi.<Name>" class.
void RegisterPanelControls(LControlFactory& factory);

} // namespace Orn
