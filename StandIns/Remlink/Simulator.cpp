#include "StandIns/Remlink/Simulator.h"

#include "DeviceControl/Model/ParamIds.h"
#include "StandIns/Remlink/SimulatorApi.h"

#include <algorithm>
#include <array>
#include <bit>

namespace RemlinkSimulator {
namespace {

using namespace Orn;

/// So many fit into one reply.
constexpr size_t kMaxRecordedCalls = 1000;

/// The first field is the device's number.
constexpr GUID kGuidPattern = {0, 0x51D0, 0x4E7A, {0x9C, 0x11, 0x3B, 0x60, 0xA4, 0x7E, 0x25, 0xD8}};

uint32_t AddressOfHost(uint8_t host) {
    return std::bit_cast<uint32_t>(std::array<uint8_t, 4>{192, 168, 1, host});
}

bool IsRow(int32_t id) {
    return static_cast<uint32_t>(id) < kParamCount;
}

} // namespace

ParamValues MakeBatch(std::span<const ParamValue> values) {
    ParamValues batch;
    batch.Set(values);
    return batch;
}

Simulator::Simulator() {
    AddDevice(kLocalDevice, "This Computer", 0, false);
    AddDevice(kRemoteDevices[0], "Studio A", AddressOfHost(21));
    AddDevice(kRemoteDevices[1], "Stage Rack", AddressOfHost(22));
    AddDevice(kRemoteDevices[2], "Control Room", AddressOfHost(23));
}

Device* Simulator::FindDevice(uint32_t number) {
    const auto found = mDevices.find(number);
    return found != mDevices.end() ? &found->second : nullptr;
}

Variant Simulator::ListDevices(bool remote, std::span<const GUID> guids) const {
    std::vector<Variant> ids;
    for (const auto& [number, device] : mDevices) {
        const bool isWanted = guids.empty() || std::ranges::count(guids, device.info.guid) > 0;
        if (isWanted && device.isRemote == remote && device.info.online)
            ids.emplace_back(number);
    }
    Variant list;
    list.SetArray(ids);
    return list;
}

bool Simulator::AddDevice(uint32_t number, const char* name, uint32_t address, bool remote) {
    const auto [entry, isNew] = mDevices.try_emplace(number);
    if (!isNew)
        return false;
    Device& device = entry->second;
    device.number = number;
    device.isRemote = remote;
    device.info.guid = kGuidPattern;
    device.info.guid.Data1 = number;
    device.info.address = address;
    Rename(device, name);
    SetOnline(device, true);
    return true;
}

void Simulator::SetOnline(Device& device, bool online) {
    device.info.online = online;
    if (!online)
        device.listeners.clear();
    ++mListVersion;
}

void Simulator::Rename(Device& device, const char* name) {
    // A long name fills the field and has no terminator.
    std::ranges::fill(device.info.name, L'\0');
    String(name).GetView().copy(device.info.name, std::size(device.info.name));

    ParamStore::Values written;
    device.params.Write({ParamDescriptor(ReservedParam::kDeviceName), Variant::FromString(name)}, written);
    ++mListVersion;
}

void Simulator::DisconnectAll() {
    for (auto& [number, device] : mDevices)
        device.listeners.clear();
    mReports.clear();
}

std::optional<Variant> Simulator::Read(const Device& device, const ParamDescriptor& descriptor) {
    switch (descriptor.id) {
    case ReservedParam::kIsAvailable:
        return Variant(true);
    case ReservedParam::kVendorName:
        return Variant::FromString("Simulated vendor");
    case ReservedParam::kProductName:
        return Variant::FromString("Simulated device");
    default:
        const Variant* const value = device.params.Find(descriptor);
        return value ? std::optional(*value) : std::nullopt;
    }
}

bool Simulator::Write(Device& device, std::span<const ParamValue> values) {
    ParamStore::Values written;
    const bool accepted = std::ranges::all_of(values, [&](const ParamValue& each) {
        const bool isName = each.descriptor.id == ReservedParam::kDeviceName && each.value.GetString();
        if (isName) {
            Rename(device, each.value.GetString());
            written.push_back(each);
        } else if (IsRow(each.descriptor.id)) {
            device.params.Write(each, written);
        }
        return isName || IsRow(each.descriptor.id);
    });
    if (!written.empty())
        Post(device, MakeBatch(written));
    return accepted;
}

void Simulator::Post(const Device& device, const ParamValues& batch) {
    if (device.IsConnected())
        mReports.push_back({device.number, batch});
}

std::optional<Report> Simulator::BeginNextReport() {
    mIsReporting = !mReports.empty();
    if (!mIsReporting)
        return std::nullopt;
    std::optional<Report> report = mReports.front();
    mReports.pop_front();
    return report;
}

std::optional<int32_t> Simulator::RecordCall(const std::string& name, std::initializer_list<int64_t> details) {
    std::string& line = mCalls.emplace_back(name);
    for (const int64_t detail : details)
        line += ' ' + std::to_string(detail);
    if (mCalls.size() > kMaxRecordedCalls)
        mCalls.pop_front();

    const auto failure = mFailures.find(name);
    if (failure == mFailures.end() || failure->second.callsLeft == 0)
        return std::nullopt;
    --failure->second.callsLeft;
    return failure->second.result;
}

std::string Simulator::TakeCalls() {
    std::string lines;
    for (const std::string& call : std::exchange(mCalls, {}))
        lines += call + '\n';
    return lines;
}

} // namespace RemlinkSimulator
