#pragma once

#include "DeviceControl/Communication/DeviceInfo.h"
#include "ornframework/ObjectBase/TaggableObject.h"
#include "ornframework/Utilities/Values/Variant.h"

namespace Orn {

/// A remote device as it was last seen.
struct RemoteDevice {
    Variant id;
    DeviceInfo info;
};

/// An item of the device view's combo box that stands for a device.
class LRemoteDeviceSelectorData final : public LTaggableObject {
public:
    LRemoteDeviceSelectorData(RemoteDevice device, String text) : mDevice(std::move(device)), mText(std::move(text)) {}

    const RemoteDevice& GetDevice() const { return mDevice; }
    String ToString() const override { return mText; }

private:
    const RemoteDevice mDevice;
    const String mText;
};

} // namespace Orn
