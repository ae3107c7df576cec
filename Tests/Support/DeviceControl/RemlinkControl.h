#pragma once

#include "StandIns/Remlink/SimulatorApi.h"
#include "ornframework/System/DynamicLibrary.h"
#include "ornframework/Utilities/Text/StringT.h"
#include "ornframework/Utilities/Values/ParamRecords.h"

#include <string>
#include <thread>
#include <vector>

namespace Orn::Testing {

using RemlinkSimulator::kLocalDevice;
using RemlinkSimulator::kRemoteDevices;

/// The id by which the simulated library knows a device.
inline Variant DeviceID(uint32_t device) {
    return Variant(device);
}

ParamValues Batch(std::initializer_list<ParamValue> values);

/// Steers the simulated client library; SimulatorApi.h tells what each command does, and ParamStore.h what the
/// devices hold. A command that is refused fails the test. Any thread.
class RemlinkControl {
public:
    virtual ~RemlinkControl() = default;

    void AddDevice(uint32_t device, const std::string& name, const std::string& address);
    void RemoveDevice(uint32_t device);
    void RestoreDevice(uint32_t device);
    bool IsConnected(uint32_t device);

    /// The export is named without "ZVDI_".
    void Fail(const std::string& name, Result result, uint32_t callCount = 1);

    /// Any variant, well formed or not. Nothing is stored, and nothing is sent while the device is not connected.
    void Send(uint32_t device, const Variant& batch);

    /// Until the library's thread has made every callback that is due.
    void WaitForCallbacks();

    /// The calls since the last time whose line begins with `prefix`; the others are forgotten too.
    std::vector<std::string> TakeCalls(const std::string& prefix = {});

protected:
    virtual std::string Transact(const std::string& command) = 0;
    std::string Execute(const std::string& command);
};

/// The library in this process, reset to its first state.
class LoadedRemlink final : public RemlinkControl {
public:
    LoadedRemlink();

private:
    std::string Transact(const std::string& command) override;

    DynamicLibrary mLibrary;
    decltype(RemlinkSimulator::ControlSimulator)* mControl = nullptr;
};

/// The library in a process that is started while this object lives, which inherits the name of a pipe from it.
/// A command waits for that process to begin using the library.
class PipedRemlink final : public RemlinkControl {
public:
    PipedRemlink();
    ~PipedRemlink() override;

private:
    std::string Transact(const std::string& command) override;

    const String mPipeName;
};

/// While it lives, a device reports ever new values of one parameter, as fast as the library calls back.
class BatchFlood {
public:
    BatchFlood(RemlinkControl& remlink, uint32_t device, int32_t paramID);

private:
    std::jthread mThread;
};

} // namespace Orn::Testing
