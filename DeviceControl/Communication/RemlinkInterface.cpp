#include "DeviceControl/Communication/RemlinkInterface.h"

#include "ornframework/ObjectBase/NoDestructor.h"
#include "ornframework/System/ProgramPath.h"
#include "ornframework/System/RegistryKey.h"

#include <map>

namespace Orn {
namespace {

/// Its lock also keeps a new instance from using a library that is being released.
struct LiveInstances {
    Mutex lock;
    /// A library is known by the address of its `ZVDI_ReleaseAll`.
    std::map<decltype(RemlinkApi::ZVDI_ReleaseAll)*, int> countByLibrary;
};

LiveInstances& GetLiveInstances() {
    static NoDestructor<LiveInstances> instances;
    return *instances;
}

/// Empty for a value that is missing or no text.
String ReadText(LRegistryKey& key, const String& name) {
    Variant value;
    key.GetValue(name, value);
    return value.GetString();
}

template <class Function, class... Arguments> Result Call(Function* function, Arguments... arguments) {
    return function ? function(arguments...) : kLibraryMissing;
}

template <class Function, class... Arguments>
Result Search(Function* function, const Array<GUID>& guids, Array<Variant>& deviceIDs, Arguments... arguments) {
    Variant found;
    const Result result = Call(function, guids.GetData(), guids.GetCount(), &found, arguments...);
    if (Succeeded(result))
        found.GetArray(deviceIDs);
    return result;
}

} // namespace

String RemlinkInterface::GetPathBeside(const String& programFolder) {
    // The characters of a classic path, without its terminating zero.
    constexpr size_t kLongestPath = 260;
    if (programFolder.IsEmpty())
        return {};
    const String path = programFolder + LR"(\Remlink.dll)";
    return path.GetLength() <= kLongestPath ? path : String();
}

String RemlinkInterface::LocateLibrary() {
    const auto drivers = LRegistryKey::Create(RegistryRoot::LocalMachine, LR"(Software\Brennick\Audio\Drivers)");
    const auto driver = drivers->GetSubKey(L"{5B2D7A10-4C3E-4F81-9A6D-2E8C0F1B3D47}");
    if (!driver)
        return {};
    const String folder = ReadText(*driver, L"SoftwarePath");
    const String file = folder.IsEmpty() ? String() : ReadText(*driver, L"DeviceInterfaceLib");
    return file.IsEmpty() ? String() : folder + L'\\' + file;
}

RemlinkInterface::RemlinkInterface(const String& path) {
    const String file = path.IsEmpty() ? GetPathBeside(GetProgramFolder()) : path;
    LiveInstances& instances = GetLiveInstances();
    const MutexGuard guard(instances.lock);
    if (file.IsEmpty() || !mLibrary.Load(file.GetText()))
        return;
    BindExports();
    if (mReleaseAll)
        ++instances.countByLibrary[mReleaseAll];
}

RemlinkInterface::~RemlinkInterface() {
    LiveInstances& instances = GetLiveInstances();
    const MutexGuard guard(instances.lock);
    if (mReleaseAll && --instances.countByLibrary[mReleaseAll] == 0)
        mReleaseAll();
    // The system counts the loads, and keeps the library for the other instances.
    mLibrary.Unload();
}

void RemlinkInterface::BindExports() {
    mLibrary.Bind("ZVDI_FindDevices", mFindDevices);
    mLibrary.Bind("ZVDI_FindRemoteDevices", mFindRemoteDevices);
    mLibrary.Bind("ZVDI_ConnectDevice", mConnectDevice);
    mLibrary.Bind("ZVDI_RequestParamRanges", mRequestParamRanges);
    mLibrary.Bind("ZVDI_RequestParamValues", mRequestParamValues);
    mLibrary.Bind("ZVDI_GetParamRanges", mGetParamRanges);
    mLibrary.Bind("ZVDI_GetParamValues", mGetParamValues);
    mLibrary.Bind("ZVDI_GetParamValue", mGetParamValue);
    mLibrary.Bind("ZVDI_SetParamValue", mSetParamValue);
    mLibrary.Bind("ZVDI_SetParamValues", mSetParamValues);
    mLibrary.Bind("ZVDI_DisconnectDevice", mDisconnectDevice);
    mLibrary.Bind("ZVDI_IsDeviceConnected", mIsDeviceConnected);
    mLibrary.Bind("ZVDI_GetDeviceInfo", mGetDeviceInfo);
    mLibrary.Bind("ZVDI_ReleaseAll", mReleaseAll);
}

Result RemlinkInterface::FindDevices(const Array<GUID>& guids, Array<Variant>& deviceIDs) const {
    return Search(mFindDevices, guids, deviceIDs);
}

Result RemlinkInterface::FindRemoteDevices(const Array<GUID>& guids, Array<Variant>& deviceIDs, SearchKind kind,
                                           const SearchOptions& options) const {
    return Search(mFindRemoteDevices, guids, deviceIDs, static_cast<int32_t>(kind), options.address, options.flag1,
                  options.flag2, options.flag3, options.extra);
}

Result RemlinkInterface::ConnectDevice(const Variant& deviceID, RemlinkApi::ParamChangeCallback* callback,
                                       void* context) const {
    return Call(mConnectDevice, &deviceID, callback, context);
}

Result RemlinkInterface::DisconnectDevice(const Variant& deviceID) const {
    return Call(mDisconnectDevice, &deviceID);
}

bool RemlinkInterface::IsDeviceConnected(const Variant& deviceID, int32_t flag, int32_t timeoutMs) const {
    return Call(mIsDeviceConnected, &deviceID, flag, timeoutMs) == kOk;
}

Result RemlinkInterface::GetDeviceInfo(const Variant& deviceID, DeviceInfo& info, int32_t flag) const {
    return Call(mGetDeviceInfo, &deviceID, &info, flag);
}

Result RemlinkInterface::RequestParamRanges(const Variant& deviceID, const ParamRanges& ranges) const {
    return Call(mRequestParamRanges, &deviceID, &ranges);
}

Result RemlinkInterface::RequestParamValues(const Variant& deviceID, const ParamDescriptors& descriptors) const {
    return Call(mRequestParamValues, &deviceID, &descriptors);
}

Result RemlinkInterface::RequestParamValue(const Variant& deviceID, const ParamDescriptor& descriptor) const {
    ParamDescriptors descriptors;
    descriptors.SetDescriptor(descriptor.id, descriptor.key);
    return RequestParamValues(deviceID, descriptors);
}

Result RemlinkInterface::GetParamRanges(const Variant& deviceID, const ParamRanges& ranges, ParamValues& values) const {
    return Call(mGetParamRanges, &deviceID, &ranges, &values);
}

Result RemlinkInterface::GetParamValues(const Variant& deviceID, const ParamDescriptors& descriptors,
                                        ParamValues& values) const {
    return Call(mGetParamValues, &deviceID, &descriptors, &values);
}

Result RemlinkInterface::GetParamValue(const Variant& deviceID, const ParamDescriptor& descriptor,
                                       Variant& value) const {
    return Call(mGetParamValue, &deviceID, &descriptor, &value);
}

Result RemlinkInterface::SetParamValue(const Variant& deviceID, const ParamDescriptor& descriptor,
                                       const Variant& value) const {
    return Call(mSetParamValue, &deviceID, &descriptor, &value);
}

Result RemlinkInterface::SetParamValues(const Variant& deviceID, const ParamValues& values) const {
    return Call(mSetParamValues, &deviceID, &values);
}

} // namespace Orn
