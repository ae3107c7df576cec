#pragma once

#include "DeviceControl/Communication/ServerParamAccessor.h"
#include "Panel/UI/RemoteDeviceSelectorData.h"
#include "ornframework/ControlBase/Control/Control.h"

namespace Orn {

/// "ZarnRemoteMidi.DeviceView": lists the remote devices and connects to the one that the user chooses. Once that has
/// worked it is the *configured* device: it stays in the list while it is gone, and is connected again on its return.
///
/// Children: the combo box "comboDevice", and "connection", which has a look for each `Connection` and the labels
/// "title" and "detail".
class LDeviceView final : public LControl {
public:
    using LControl::LControl;

private:
    enum class Connection { NotConfigured, Connected, NotAvailable, Failed, NoDiscovery };

    Result Initialize() override;
    void ProcessRootWindowAquired() override;

    Result OnRemoteDeviceListChange();
    Result OnSelectionChange();

    void Refresh();
    Connection FollowConfiguredDevice();
    void Configure(const RemoteDevice& device);

    void FillComboBox();
    void ShowDeviceCount();
    void ShowConnection(Connection connection, const RemoteDevice& device);
    String Describe(const RemoteDevice& device) const;

    /// As the combo box lists them.
    std::vector<RemoteDevice> mDevices;

    /// Both are set, or neither.
    std::optional<RemoteDevice> mConfigured;
    RCPtr<LServerParamAccessor> mAccessor;
    /// That of the configured device. What shows may be a later choice's failure.
    Connection mConnection = Connection::NotConfigured;

    LNotificationHandler<LDeviceView> mHandler{*this};
};

} // namespace Orn
