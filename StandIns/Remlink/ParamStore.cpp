#include "StandIns/Remlink/ParamStore.h"

#include "DeviceControl/Model/ParamIds.h"

#include <algorithm>
#include <optional>
#include <string>

namespace RemlinkSimulator {
namespace {

using namespace Orn;
using namespace ParamRow;

constexpr uint32_t kPortCount = 2;
constexpr uint32_t kFirstPhysicalSource = 100;
constexpr uint32_t kFirstPhysicalDestination = 200;
constexpr uint32_t kMergerType = 10;
constexpr uint32_t kSplitterType = 11;
constexpr uint32_t kFirstVirtualSourceId = 1000;
constexpr uint32_t kFirstVirtualDestinationId = 2000;
constexpr uint32_t kRescanIntervalMs = 2000;

Variant Number(uint32_t value) {
    return Variant(value);
}

Variant Text(const char* text) {
    return Variant::FromString(text);
}

Variant PortName(const std::string& stem, uint32_t index) {
    return Text((stem + ' ' + std::to_string(index + 1)).c_str());
}

Variant Unconnected() {
    return ParamDescriptors();
}

ParamDescriptor Normalized(ParamDescriptor descriptor) {
    if (descriptor.key.GetArrayCount() == 1)
        descriptor.key.GetArrayItem(0, descriptor.key);
    return descriptor;
}

bool IsSourceNode(int32_t id) {
    return id == kVirtualSourceDestinationId || id == kPhysicalSourceDestinationId || id == kModuleOutputDestinationId;
}

bool IsDestinationNode(int32_t id) {
    return id == kVirtualDestinationSourceId || id == kPhysicalDestinationSourceId || id == kModuleInputSourceId;
}

/// The destination node that a source node's value names.
std::optional<ParamDescriptor> GetDestination(const Variant* connection) {
    ParamDescriptor node;
    if (connection && Succeeded(ParamDescriptors(*connection).GetEntry(0, node)) && IsDestinationNode(node.id))
        return node;
    return std::nullopt;
}

} // namespace

ParamStore::ParamStore() {
    StoreCells(Variant(),
               {{kVersion, Text("1.0.0 (simulated)")}, {kPhysicalPortsRescanInterval, Number(kRescanIntervalMs)}});
    AddVirtualPorts();
    AddPhysicalPorts();
    AddModuleTypes();
    AddModule();
}

const Variant* ParamStore::Find(const ParamDescriptor& descriptor) const {
    const auto found = std::ranges::find(mValues, Normalized(descriptor), &ParamValue::descriptor);
    return found != mValues.end() ? &found->value : nullptr;
}

void ParamStore::Collect(const ParamRange& range, Values& values) const {
    std::ranges::copy_if(mValues, std::back_inserter(values), [&](const ParamValue& each) {
        return each.descriptor.id >= range.first && int64_t{each.descriptor.id} - range.first < range.count;
    });
}

void ParamStore::Write(const ParamValue& write, Values& written) {
    Values changes{write};
    if (IsSourceNode(write.descriptor.id)) {
        ParamDescriptors source;
        source.SetDescriptor(write.descriptor.id, write.descriptor.key);
        const auto left = GetDestination(Find(write.descriptor));
        const auto joined = GetDestination(&write.value);
        // Another source may have taken the destination since.
        if (left && left != joined && Find(*left) && *Find(*left) == source)
            changes.push_back({*left, Unconnected()});
        if (joined)
            changes.push_back({*joined, source});
    }
    for (const ParamValue& change : changes) {
        Store(change);
        written.push_back(change);
    }
}

void ParamStore::Store(const ParamValue& value) {
    const ParamDescriptor descriptor = Normalized(value.descriptor);
    const auto found = std::ranges::find(mValues, descriptor, &ParamValue::descriptor);
    if (found != mValues.end())
        found->value = value.value;
    else
        mValues.push_back({descriptor, value.value});
}

void ParamStore::StoreCells(const Variant& key, std::initializer_list<Cell> cells) {
    for (const Cell& cell : cells)
        Store({{cell.id, key}, cell.value});
}

void ParamStore::AddVirtualPorts() {
    StoreCells(Variant(), {{kVirtualSourceCount, Number(kPortCount)}, {kVirtualDestinationCount, Number(kPortCount)}});
    for (uint32_t port = 0; port < kPortCount; ++port) {
        StoreCells(Number(port), {{kVirtualSourcePersistentId, Number(kFirstVirtualSourceId + port)},
                                  {kVirtualSourceIsAttached, Variant(true)},
                                  {kVirtualSourceName, PortName("Network Out", port)},
                                  {kVirtualDestinationPersistentId, Number(kFirstVirtualDestinationId + port)},
                                  {kVirtualDestinationIsAttached, Variant(true)},
                                  {kVirtualDestinationName, PortName("Network In", port)},
                                  {kVirtualDestinationSourceId, Unconnected()}});
        AddSourceNode(kVirtualSourceDestinationId, Number(port));
    }
}

void ParamStore::AddPhysicalPorts() {
    std::vector<Variant> sources;
    std::vector<Variant> destinations;
    for (uint32_t port = 0; port < kPortCount; ++port) {
        sources.push_back(Number(kFirstPhysicalSource + port));
        StoreCells(sources.back(), {{kPhysicalSourceIsAttached, Variant(true)},
                                    {kPhysicalSourceName, PortName("MIDI In", port)},
                                    {kPhysicalSourceIsDisabled, Variant(false)}});
        AddSourceNode(kPhysicalSourceDestinationId, sources.back());

        destinations.push_back(Number(kFirstPhysicalDestination + port));
        StoreCells(destinations.back(), {{kPhysicalDestinationIsAttached, Variant(true)},
                                         {kPhysicalDestinationName, PortName("MIDI Out", port)},
                                         {kPhysicalDestinationIsDisabled, Variant(false)},
                                         {kPhysicalDestinationSourceId, Unconnected()}});
    }
    Variant sourceList;
    sourceList.SetArray(sources);
    Variant destinationList;
    destinationList.SetArray(destinations);
    StoreCells(Variant(), {{kPhysicalSourceList, sourceList},
                           {kPhysicalSourceDeleteUnattached, Variant(false)},
                           {kPhysicalDestinationList, destinationList},
                           {kPhysicalDestinationDeleteUnattached, Variant(false)}});
}

void ParamStore::AddModuleTypes() {
    struct ModuleType {
        uint32_t id;
        const char* name;
        uint32_t minInputs, maxInputs, minOutputs, maxOutputs;
    };
    constexpr ModuleType kTypes[] = {{kMergerType, "Merger", 2, 8, 1, 1}, {kSplitterType, "Splitter", 1, 1, 2, 16}};

    uint32_t count = 0;
    for (const ModuleType& type : kTypes) {
        StoreCells(Number(count++), {{kModuleTypeId, Number(type.id)},
                                     {kModuleTypeName, Text(type.name)},
                                     {kModuleTypeMinInputCount, Number(type.minInputs)},
                                     {kModuleTypeMaxInputCount, Number(type.maxInputs)},
                                     {kModuleTypeMinOutputCount, Number(type.minOutputs)},
                                     {kModuleTypeMaxOutputCount, Number(type.maxOutputs)},
                                     {kModuleTypeGlobalControlCount, Number(1)},
                                     {kModuleTypePerInputControlCount, Number(1)},
                                     {kModuleTypePerOutputControlCount, Number(1)}});
    }
    StoreCells(Variant(), {{kModuleTypeCount, Number(count)}});
}

void ParamStore::AddModule() {
    constexpr uint32_t kOutputCount = 2;
    const Variant module = Number(1);
    const Variant first = Number(0);

    StoreCells(
        Variant(),
        {{kModuleList, Variant::FromArray({module})}, {kModuleCreate, Variant(-1)}, {kModuleDelete, Variant(-1)}});
    StoreCells(module, {{kModuleInstanceTypeId, Number(kSplitterType)},
                        {kModuleInstanceDescription, Text("Keyboard split")},
                        {kModuleInputCount, Number(1)},
                        {kModuleOutputCount, Number(kOutputCount)},
                        {kModuleGridLocation, Variant::FromArray({first, first})},
                        {kModuleLayoutData, Text("")}});
    AddControlPoint(kModuleGlobalControlPointCount, module, Variant::FromArray({module, first}));

    const Variant input = Variant::FromArray({module, first});
    StoreCells(input, {{kModuleInputSourceId, Unconnected()}});
    AddControlPoint(kModuleInputControlPointCount, input, Variant::FromArray({module, first, first}));

    for (uint32_t index = 0; index < kOutputCount; ++index) {
        const Variant output = Variant::FromArray({module, Number(index)});
        AddSourceNode(kModuleOutputDestinationId, output);
        AddControlPoint(kModuleOutputControlPointCount, output, Variant::FromArray({module, Number(index), first}));
    }
}

void ParamStore::AddSourceNode(int32_t firstRow, const Variant& key) {
    // The destination, the monitor, its switch and the command to disconnect.
    StoreCells(key, {{firstRow, Unconnected()},
                     {firstRow + 1, Number(0)},
                     {firstRow + 2, Variant(false)},
                     {firstRow + 3, Variant(false)}});
}

void ParamStore::AddControlPoint(int32_t countRow, const Variant& owner, const Variant& key) {
    StoreCells(owner, {{countRow, Number(1)}});
    // The value and the metadata.
    StoreCells(key, {{countRow + 1, Number(0)}, {countRow + 2, Text("Transpose")}});
}

} // namespace RemlinkSimulator
