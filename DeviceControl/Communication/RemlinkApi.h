#pragma once

#include "DeviceControl/Communication/DeviceInfo.h"
#include "ornframework/Utilities/Values/ParamRecords.h"

/// The exports of Remlink.dll. The program binds them at run time; see RemlinkInterface. A negative result is a
/// failure.
namespace RemlinkApi {

using Orn::DeviceInfo;
using Orn::ParamDescriptor;
using Orn::ParamDescriptors;
using Orn::ParamRanges;
using Orn::ParamValues;
using Orn::Variant;

// Answers of `ZVDI_ConnectDevice`. After the first two, a refresh of the device list may help.
inline constexpr int32_t kDeviceNotFound = -2;
inline constexpr int32_t kDeviceNotReachable = -6;
inline constexpr int32_t kAlreadyConnected = -5;

inline constexpr int32_t kNotConnected = -3;

extern "C" {
/// Called on a thread of the library. The id and the batch are only lent for the call.
using ParamChangeCallback = void(void* context, const Variant* deviceID, const ParamValues* batch);

/// `deviceIDs` becomes an array. Without GUIDs, every device is looked for.
int32_t ZVDI_FindDevices(const GUID* guids, uint32_t guidCount, Variant* deviceIDs);
/// On success, answers a number that differs after every change of the list.
int32_t ZVDI_FindRemoteDevices(const GUID* guids, uint32_t guidCount, Variant* deviceIDs, int32_t refresh,
                               uint32_t* address, int32_t flag1, int32_t flag2, int32_t flag3, int32_t extra);
int32_t ZVDI_ConnectDevice(const Variant* deviceID, ParamChangeCallback* callback, void* context);
int32_t ZVDI_RequestParamRanges(const Variant* deviceID, const ParamRanges* ranges);
int32_t ZVDI_RequestParamValues(const Variant* deviceID, const ParamDescriptors* descriptors);
int32_t ZVDI_GetParamRanges(const Variant* deviceID, const ParamRanges* ranges, ParamValues* values);
int32_t ZVDI_GetParamValues(const Variant* deviceID, const ParamDescriptors* descriptors, ParamValues* values);
int32_t ZVDI_GetParamValue(const Variant* deviceID, const ParamDescriptor* descriptor, Variant* value);
int32_t ZVDI_SetParamValue(const Variant* deviceID, const ParamDescriptor* descriptor, const Variant* value);
int32_t ZVDI_SetParamValues(const Variant* deviceID, const ParamValues* values);
int32_t ZVDI_DisconnectDevice(const Variant* deviceID);
/// 0 for "connected".
int32_t ZVDI_IsDeviceConnected(const Variant* deviceID, int32_t flag, int32_t timeoutMs);
int32_t ZVDI_GetDeviceInfo(const Variant* deviceID, DeviceInfo* info, int32_t flag);
/// Ends every connection and the library's threads.
int32_t ZVDI_ReleaseAll();
}

} // namespace RemlinkApi
