#pragma once

#include "DeviceControl/Communication/RemlinkApi.h"
#include "ornframework/System/DynamicLibrary.h"

namespace Orn {

/// The client library, or the export that a call needs, is missing.
inline constexpr Result kLibraryMissing = -1;

/// How long a test of the connection may take.
inline constexpr int32_t kConnectionTestTimeoutMs = 500;

enum class SearchKind : int32_t { Ordinary, Refresh };

/// The arguments of a search for remote devices that only the client library interprets.
struct SearchOptions {
    /// An IPv4 address to look at, or null.
    uint32_t* address = nullptr;
    int32_t flag1 = 1;
    int32_t flag2 = 1;
    int32_t flag3 = 0;
    int32_t extra = 0;
};

/// The client library, loaded and bound. Each operation answers the result of its export, or kLibraryMissing.
/// Any thread.
class RemlinkInterface {
public:
    /// The path that the driver's installation has left in the registry; empty when there is none.
    static String LocateLibrary();

    /// "Remlink.dll" in that folder. Empty, which loads nothing, for an unknown folder, and for a path longer than the
    /// 260 characters of a classic path, which the program does not look in.
    static String GetPathBeside(const String& programFolder);

    /// An empty path means the one beside the program. A library that cannot be loaded is no error here.
    explicit RemlinkInterface(const String& path = String());

    /// The last one on a library releases it and waits for its threads, so hold no lock that a callback takes.
    ~RemlinkInterface();

    /// Both replace `deviceIDs` on success, and leave it alone otherwise.
    Result FindDevices(const Array<GUID>& guids, Array<Variant>& deviceIDs) const;
    Result FindRemoteDevices(const Array<GUID>& guids, Array<Variant>& deviceIDs, SearchKind kind,
                             const SearchOptions& options = {}) const;

    Result ConnectDevice(const Variant& deviceID, RemlinkApi::ParamChangeCallback* callback, void* context) const;
    Result DisconnectDevice(const Variant& deviceID) const;
    bool IsDeviceConnected(const Variant& deviceID, int32_t flag, int32_t timeoutMs) const;
    Result GetDeviceInfo(const Variant& deviceID, DeviceInfo& info, int32_t flag) const;

    /// The values arrive later, through the callback.
    Result RequestParamRanges(const Variant& deviceID, const ParamRanges& ranges) const;
    Result RequestParamValues(const Variant& deviceID, const ParamDescriptors& descriptors) const;
    Result RequestParamValue(const Variant& deviceID, const ParamDescriptor& descriptor) const;

    Result GetParamRanges(const Variant& deviceID, const ParamRanges& ranges, ParamValues& values) const;
    Result GetParamValues(const Variant& deviceID, const ParamDescriptors& descriptors, ParamValues& values) const;
    Result GetParamValue(const Variant& deviceID, const ParamDescriptor& descriptor, Variant& value) const;
    Result SetParamValue(const Variant& deviceID, const ParamDescriptor& descriptor, const Variant& value) const;
    Result SetParamValues(const Variant& deviceID, const ParamValues& values) const;

private:
    void BindExports();

    DynamicLibrary mLibrary;
    decltype(RemlinkApi::ZVDI_FindDevices)* mFindDevices = nullptr;
    decltype(RemlinkApi::ZVDI_FindRemoteDevices)* mFindRemoteDevices = nullptr;
    decltype(RemlinkApi::ZVDI_ConnectDevice)* mConnectDevice = nullptr;
    decltype(RemlinkApi::ZVDI_RequestParamRanges)* mRequestParamRanges = nullptr;
    decltype(RemlinkApi::ZVDI_RequestParamValues)* mRequestParamValues = nullptr;
    decltype(RemlinkApi::ZVDI_GetParamRanges)* mGetParamRanges = nullptr;
    decltype(RemlinkApi::ZVDI_GetParamValues)* mGetParamValues = nullptr;
    decltype(RemlinkApi::ZVDI_GetParamValue)* mGetParamValue = nullptr;
    decltype(RemlinkApi::ZVDI_SetParamValue)* mSetParamValue = nullptr;
    decltype(RemlinkApi::ZVDI_SetParamValues)* mSetParamValues = nullptr;
    decltype(RemlinkApi::ZVDI_DisconnectDevice)* mDisconnectDevice = nullptr;
    decltype(RemlinkApi::ZVDI_IsDeviceConnected)* mIsDeviceConnected = nullptr;
    decltype(RemlinkApi::ZVDI_GetDeviceInfo)* mGetDeviceInfo = nullptr;
    decltype(RemlinkApi::ZVDI_ReleaseAll)* mReleaseAll = nullptr;
};

} // namespace Orn
