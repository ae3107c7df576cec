#include "StandIns/Remlink/Commands.h"
#include "StandIns/Remlink/ControlPipe.h"
#include "StandIns/Remlink/Simulator.h"
#include "StandIns/Remlink/SimulatorApi.h"
#include "ornframework/ObjectBase/NoDestructor.h"
#include "ornframework/System/Win32.h"
#include "ornframework/Threading/EventGatedThreader.h"
#include "ornframework/Threading/Mutex.h"

#include <algorithm>

using namespace Orn;
using namespace RemlinkSimulator;

namespace {

constexpr int32_t kInternalError = -1;
constexpr int32_t kNoSuchParam = -4;

struct Library {
    /// The library stays in the process once it is used. So its devices remember what they were told, as real ones
    /// do; and the compiler's runtime, which loses a thread-local slot with every load, does not run out of them.
    Library() {
        HMODULE self = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                           reinterpret_cast<LPCWSTR>(this), &self);
    }

    /// Guards all below it; never held across a callback.
    Mutex lock;
    Simulator simulator;
    const RCPtr<LEvent> reportsWaiting = LEvent::Create();
    // Both run from the first call until `ZVDI_ReleaseAll`.
    RCPtr<LEventGatedThreader> callbackThread;
    std::unique_ptr<ControlPipe> pipe;
};

Library& GetLibrary() {
    // At exit the system ends the threads wherever they are, so what they were changing cannot be taken apart.
    static NoDestructor<Library> library;
    return *library;
}

/// A disconnection does not wait for the callback that is under way, which is the hardest case for a client.
class LCallbackWorker final : public LThreadWorker {
public:
    Result Run(const RCPtr<LRefCountedObject>&) override {
        std::vector<Listener> listeners;
        while (const std::optional<Report> report = BeginNextReport(listeners)) {
            const Variant deviceID(report->device);
            for (const Listener& listener : listeners)
                listener.callback(listener.context, &deviceID, &report->batch);
        }
        return kOk;
    }

private:
    static std::optional<Report> BeginNextReport(std::vector<Listener>& listeners) {
        Library& library = GetLibrary();
        const MutexGuard guard(library.lock);
        std::optional<Report> report = library.simulator.BeginNextReport();
        if (report)
            listeners = library.simulator.FindDevice(report->device)->listeners;
        return report;
    }
};

void StartThreads(Library& library) {
    library.callbackThread =
        LEventGatedThreader::Create(library.reportsWaiting, MakeRC<LCallbackWorker>(), nullptr, ThreadPriority::Normal);
    wchar_t pipeName[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(kPipeVariable, pipeName, std::size(pipeName));
    if (length > 0 && length < std::size(pipeName))
        library.pipe = std::make_unique<ControlPipe>(pipeName);
}

/// Runs the work under the lock, and has what it reports called back.
template <class Work> auto WithSimulator(Work work) {
    Library& library = GetLibrary();
    const MutexGuard guard(library.lock);
    const ScopeExit wake([&] {
        if (library.simulator.CountReports() > 0)
            library.reportsWaiting->Set();
    });
    return work(library.simulator);
}

/// Records the call, and runs its work unless it is to fail. No exception leaves it.
template <class Work> int32_t Serve(const char* name, std::initializer_list<int64_t> details, Work work) noexcept try {
    return WithSimulator([&](Simulator& simulator) -> int32_t {
        if (!GetLibrary().callbackThread)
            StartThreads(GetLibrary());
        const std::optional<int32_t> failure = simulator.RecordCall(name, details);
        return failure ? *failure : work(simulator);
    });
} catch (const std::exception&) {
    return kInternalError;
}

/// 0, which no device has, for an id that is none of ours.
uint32_t NumberOf(const Variant* deviceID) {
    return deviceID->GetKind() == VariantKind::UInt32 ? deviceID->ToUInt32() : 0;
}

/// The first detail is the device's number.
template <class Work> int32_t ServeDevice(const char* name, std::initializer_list<int64_t> details, Work work) {
    return Serve(name, details, [&](Simulator& simulator) {
        Device* const device = simulator.FindDevice(static_cast<uint32_t>(*details.begin()));
        return device ? work(simulator, *device) : RemlinkApi::kDeviceNotFound;
    });
}

template <class Work> int32_t ServeConnected(const char* name, std::initializer_list<int64_t> details, Work work) {
    return ServeDevice(name, details, [&](Simulator& simulator, Device& device) {
        return device.IsConnected() ? work(simulator, device) : RemlinkApi::kNotConnected;
    });
}

ParamValues ReadAll(const Device& device, const ParamRanges& ranges) {
    ParamStore::Values values;
    ParamRange range;
    for (uint32_t index = 0; Succeeded(ranges.GetEntry(index, range)); ++index)
        device.params.Collect(range, values);
    return MakeBatch(values);
}

ParamValues ReadAll(const Device& device, const ParamDescriptors& descriptors) {
    ParamStore::Values values;
    ParamDescriptor descriptor;
    for (uint32_t index = 0; Succeeded(descriptors.GetEntry(index, descriptor)); ++index) {
        if (const std::optional<Variant> value = Simulator::Read(device, descriptor))
            values.push_back({descriptor, *value});
    }
    return MakeBatch(values);
}

template <class Wanted> int32_t Request(const char* name, const Variant* deviceID, const Wanted& wanted) {
    return ServeConnected(name, {NumberOf(deviceID)}, [&](Simulator& simulator, const Device& device) {
        simulator.Post(device, ReadAll(device, wanted));
        return kOk;
    });
}

template <class Wanted>
int32_t Fetch(const char* name, const Variant* deviceID, const Wanted& wanted, ParamValues& values) {
    return ServeConnected(name, {NumberOf(deviceID)}, [&](Simulator&, const Device& device) {
        values = ReadAll(device, wanted);
        return kOk;
    });
}

} // namespace

namespace RemlinkApi {

int32_t ZVDI_FindDevices(const GUID* guids, uint32_t guidCount, Variant* deviceIDs) {
    return Serve("FindDevices", {guidCount}, [&](const Simulator& simulator) {
        *deviceIDs = simulator.ListDevices(false, {guids, guidCount});
        return kOk;
    });
}

int32_t ZVDI_FindRemoteDevices(const GUID* guids, uint32_t guidCount, Variant* deviceIDs, int32_t refresh, uint32_t*,
                               int32_t, int32_t, int32_t, int32_t) {
    return Serve("FindRemoteDevices", {guidCount, refresh}, [&](const Simulator& simulator) {
        *deviceIDs = simulator.ListDevices(true, {guids, guidCount});
        return simulator.GetListVersion();
    });
}

int32_t ZVDI_ConnectDevice(const Variant* deviceID, ParamChangeCallback* callback, void* context) {
    return ServeDevice("ConnectDevice", {NumberOf(deviceID)}, [&](Simulator&, Device& device) {
        const Listener listener{callback, context};
        if (!device.info.IsOnline())
            return kDeviceNotReachable;
        if (std::ranges::count(device.listeners, listener) > 0)
            return kAlreadyConnected;
        device.listeners.push_back(listener);
        return kOk;
    });
}

int32_t ZVDI_RequestParamRanges(const Variant* deviceID, const ParamRanges* ranges) {
    return Request("RequestParamRanges", deviceID, *ranges);
}

int32_t ZVDI_RequestParamValues(const Variant* deviceID, const ParamDescriptors* descriptors) {
    return Request("RequestParamValues", deviceID, *descriptors);
}

int32_t ZVDI_GetParamRanges(const Variant* deviceID, const ParamRanges* ranges, ParamValues* values) {
    return Fetch("GetParamRanges", deviceID, *ranges, *values);
}

int32_t ZVDI_GetParamValues(const Variant* deviceID, const ParamDescriptors* descriptors, ParamValues* values) {
    return Fetch("GetParamValues", deviceID, *descriptors, *values);
}

int32_t ZVDI_GetParamValue(const Variant* deviceID, const ParamDescriptor* descriptor, Variant* value) {
    return ServeConnected("GetParamValue", {NumberOf(deviceID), descriptor->id}, [&](Simulator&, const Device& device) {
        const std::optional<Variant> found = Simulator::Read(device, *descriptor);
        if (!found)
            return kNoSuchParam;
        *value = *found;
        return kOk;
    });
}

int32_t ZVDI_SetParamValue(const Variant* deviceID, const ParamDescriptor* descriptor, const Variant* value) {
    return ServeConnected("SetParamValue", {NumberOf(deviceID), descriptor->id},
                          [&](Simulator& simulator, Device& device) {
                              const ParamValue write{*descriptor, *value};
                              return simulator.Write(device, {&write, 1}) ? kOk : kNoSuchParam;
                          });
}

int32_t ZVDI_SetParamValues(const Variant* deviceID, const ParamValues* values) {
    return ServeConnected("SetParamValues", {NumberOf(deviceID)}, [&](Simulator& simulator, Device& device) {
        const Array<ParamValue> writes = values->GetEntries();
        return simulator.Write(device, writes) ? kOk : kNoSuchParam;
    });
}

int32_t ZVDI_DisconnectDevice(const Variant* deviceID) {
    return ServeConnected("DisconnectDevice", {NumberOf(deviceID)}, [](Simulator&, Device& device) {
        device.listeners.clear();
        return kOk;
    });
}

int32_t ZVDI_IsDeviceConnected(const Variant* deviceID, int32_t flag, int32_t timeoutMs) {
    return ServeConnected("IsDeviceConnected", {NumberOf(deviceID), flag, timeoutMs},
                          [](Simulator&, const Device&) { return kOk; });
}

int32_t ZVDI_GetDeviceInfo(const Variant* deviceID, DeviceInfo* info, int32_t flag) {
    return ServeDevice("GetDeviceInfo", {NumberOf(deviceID), flag}, [&](Simulator&, const Device& device) {
        *info = device.info;
        return kOk;
    });
}

int32_t ZVDI_ReleaseAll() {
    // Both threads take the lock, so they are waited for outside it.
    RCPtr<LEventGatedThreader> callbackThread;
    std::unique_ptr<ControlPipe> pipe;
    return Serve("ReleaseAll", {}, [&](Simulator& simulator) {
        simulator.DisconnectAll();
        callbackThread = std::move(GetLibrary().callbackThread);
        pipe = std::move(GetLibrary().pipe);
        return kOk;
    });
}

} // namespace RemlinkApi

void RemlinkSimulator::ControlSimulator(const char* command, char* reply) try {
    const std::string text = WithSimulator([&](Simulator& simulator) { return RunCommand(simulator, command); });
    reply[text.copy(reply, kMaxMessageSize - 1)] = '\0';
} catch (const std::exception&) {
    std::ranges::copy(kErrorReply, reply);
}
