#pragma once

#include "DeviceControl/Communication/RemlinkApi.h"
#include "StandIns/Remlink/ParamStore.h"

#include <deque>
#include <map>
#include <optional>
#include <string>

namespace RemlinkSimulator {

struct Listener {
    bool operator==(const Listener&) const = default;

    RemlinkApi::ParamChangeCallback* callback;
    void* context;
};

struct Device {
    bool IsConnected() const { return !listeners.empty(); }

    uint32_t number = 0;
    bool isRemote = true;
    Orn::DeviceInfo info;
    ParamStore params;
    std::vector<Listener> listeners;
};

/// A batch on its way to whoever is connected to the device.
struct Report {
    uint32_t device;
    Orn::ParamValues batch;
};

/// The simulated devices, and the record of what is asked of them. It has no lock and no thread.
class Simulator {
public:
    Simulator();

    // Devices

    /// Null for an unknown device. One that is offline is known.
    Device* FindDevice(uint32_t number);
    /// The ids of those that are online. Without GUIDs, of all of them.
    Orn::Variant ListDevices(bool remote, std::span<const GUID> guids) const;
    int32_t GetListVersion() const { return mListVersion; }

    /// False when the number is taken.
    bool AddDevice(uint32_t number, const char* name, uint32_t address, bool remote = true);
    void SetOnline(Device& device, bool online);
    void DisconnectAll();

    // Parameters

    /// Nothing when the device has no such value.
    static std::optional<Orn::Variant> Read(const Device& device, const Orn::ParamDescriptor& descriptor);
    /// Stores and reports the values. False when one was refused, which ends the writing.
    bool Write(Device& device, std::span<const Orn::ParamValue> values);

    /// Dropped unless the device is connected.
    void Post(const Device& device, const Orn::ParamValues& batch);
    /// Ends the report that was begun before, and answers the next one, if any.
    std::optional<Report> BeginNextReport();
    size_t CountReports() const { return mReports.size() + mIsReporting; }

    // Calls

    void FailCalls(const std::string& name, int32_t result, uint32_t count) { mFailures[name] = {result, count}; }
    /// Answers the result that the call is to fail with, if any.
    std::optional<int32_t> RecordCall(const std::string& name, std::initializer_list<int64_t> details);
    std::string TakeCalls();

private:
    struct Failure {
        int32_t result;
        uint32_t callsLeft;
    };

    void Rename(Device& device, const char* name);

    std::map<uint32_t, Device> mDevices;
    int32_t mListVersion = 0;
    std::deque<Report> mReports;
    bool mIsReporting = false;
    std::map<std::string, Failure> mFailures;
    std::deque<std::string> mCalls;
};

/// A batch even of no values.
Orn::ParamValues MakeBatch(std::span<const Orn::ParamValue> values);

} // namespace RemlinkSimulator
