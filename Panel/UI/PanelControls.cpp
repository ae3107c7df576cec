#include "Panel/UI/PanelControls.h"

#include "Panel/UI/DeviceComboBox.h"
#include "Panel/UI/DeviceView.h"
#include "Panel/UI/MainControl.h"
#include "ornframework/ControlBase/Control/ControlFactory.h"

namespace Orn {

void RegisterPanelControls(LControlFactory& factory) {
    factory.RegisterControlClass(L"ZarnRemoteMidi.MainControl", &LControl::Create<LMainControl>);
    factory.RegisterControlClass(L"ZarnRemoteMidi.DeviceView", &LControl::Create<LDeviceView>);
    factory.RegisterControlClass(L"ZarnRemoteMidi.DeviceComboBox", &LControl::Create<LDeviceComboBox>);
}

} // namespace Orn
