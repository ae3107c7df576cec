#include "DeviceControl/Engine/ParamHandlerUtils.h"

#include "DeviceControl/Engine/RootModuleEngine.h"
#include "DeviceControl/Model/ParamIds.h"
#include "ornframework/ObjectBase/Exception.h"

#include <algorithm>
#include <array>
#include <optional>

namespace Orn {
namespace {

using namespace ParamRow;
using DeviceValue::ModuleTypeInfo;

struct NodeRows {
    NodeKind kind;
    Row connection;
    /// The count or the list that tells which nodes exist.
    Row members;
};

using NodeTable = std::array<NodeRows, 3>;

constexpr NodeTable kSources{{
    {NodeKind::Physical, kPhysicalSourceDestinationId, kPhysicalSourceList},
    {NodeKind::Virtual, kVirtualSourceDestinationId, kVirtualSourceCount},
    {NodeKind::MidiModule, kModuleOutputDestinationId, kModuleOutputCount},
}};

constexpr NodeTable kDestinations{{
    {NodeKind::Physical, kPhysicalDestinationSourceId, kPhysicalDestinationList},
    {NodeKind::Virtual, kVirtualDestinationSourceId, kVirtualDestinationCount},
    {NodeKind::MidiModule, kModuleInputSourceId, kModuleInputCount},
}};

/// `line` is the number that the text gives, not a place in any file here.
RCPtr<LRootModuleEngine> RequireEngine(std::string_view function, int line) {
    RCPtr<LRootModuleEngine> engine = LRootModuleEngine::GetRootModuleEngine();
    if (!engine)
        Throw<std::runtime_error>({function, R"(UI\FamilyCommon\ParamHandlerUtils)", line});
    return engine;
}

int32_t IdOf(const LRootModuleEngine& engine, Row row) {
    return static_cast<int32_t>(engine.GetFirstParamID() + row);
}

/// Empty when the read fails.
VariantEx AskDevice(LRootModuleEngine& engine, const ParamDescriptor& descriptor) {
    VariantEx value;
    if (Failed(engine.GetParamValue(descriptor, value, /*direct=*/true)))
        value.Clear();
    return value;
}

VariantEx AskDevice(LRootModuleEngine& engine, Row row, const Variant& address = {}) {
    return AskDevice(engine, {IdOf(engine, row), address});
}

VariantEx LastKnown(LRootModuleEngine& engine, Row row, const Variant& address = {}) {
    VariantEx value;
    engine.GetParamValue({IdOf(engine, row), address}, value, /*direct=*/false);
    return value;
}

bool IsListed(const Variant& list, const Variant& key) {
    Array<VariantEx> items;
    list.GetArray(items);
    return ParamHandlerUtils::FindVariantIndex(items, key) != ParamHandlerUtils::kNotFound;
}

bool IsNumber(const Variant& value) {
    return value.GetKind() >= VariantKind::Bool && value.GetKind() <= VariantKind::UInt64;
}

bool NodeExists(LRootModuleEngine& engine, const NodeRows& rows, const Variant& address) {
    if (rows.kind == NodeKind::Physical)
        return IsListed(AskDevice(engine, rows.members), address);
    if (rows.kind == NodeKind::Virtual)
        return IsNumber(address) && address.ToUInt32() < AskDevice(engine, rows.members).ToUInt32();

    Array<Variant> items;
    address.GetArray(items);
    if (items.GetCount() != 2)
        return false;
    const Variant& moduleKey = items[0];
    const Variant& index = items[1];
    return IsListed(AskDevice(engine, kModuleList), moduleKey) &&
           index.ToUInt64() < AskDevice(engine, rows.members, moduleKey).ToUInt64();
}

NodeKind KindOfNode(const NodeTable& table, const ParamDescriptor& node) {
    const RCPtr<LRootModuleEngine> engine = LRootModuleEngine::GetRootModuleEngine();
    for (const NodeRows& rows : table) {
        if (engine && node.id == IdOf(*engine, rows.connection) && NodeExists(*engine, rows, node.key))
            return rows.kind;
    }
    return NodeKind::None;
}

std::optional<ParamDescriptor> DescribeNode(const LRootModuleEngine& engine, const NodeTable& table, NodeKind kind,
                                            const Variant& address) {
    const auto rows = std::ranges::find(table, kind, &NodeRows::kind);
    if (rows == table.end())
        return std::nullopt;
    return ParamDescriptor(IdOf(engine, rows->connection), address);
}

/// What a source holds while it feeds this destination.
ParamDescriptors ConnectionTo(const ParamDescriptor& destination) {
    ParamDescriptors connection;
    connection.SetDescriptor(destination.id, destination.key);
    return connection;
}

ModuleTypeInfo ReadModuleType(LRootModuleEngine& engine, uint32_t index) {
    const Variant address = Variant::FromArray({Variant(index)});
    const auto number = [&](Row row) { return LastKnown(engine, row, address).ToUInt32(); };
    return {
        .moduleTypeID = number(kModuleTypeId),
        .moduleName = String(LastKnown(engine, kModuleTypeName, address).GetString()),
        .minInputCount = number(kModuleTypeMinInputCount),
        .maxInputCount = number(kModuleTypeMaxInputCount),
        .minOutputCount = number(kModuleTypeMinOutputCount),
        .maxOutputCount = number(kModuleTypeMaxOutputCount),
        .globalControlCount = number(kModuleTypeGlobalControlCount),
        .perInputControlCount = number(kModuleTypePerInputControlCount),
        .perOutputControlCount = number(kModuleTypePerOutputControlCount),
    };
}

} // namespace

Result ParamHandlerUtils::ConnectNodes(NodeKind sourceKind, const Variant& sourceAddress, NodeKind destinationKind,
                                       const Variant& destinationAddress) {
    const RCPtr<LRootModuleEngine> engine = RequireEngine("Orn::ParamHandlerUtils::ConnectNodes", 467);
    const auto source = DescribeNode(*engine, kSources, sourceKind, sourceAddress);
    const auto destination = DescribeNode(*engine, kDestinations, destinationKind, destinationAddress);
    if (!source || !destination)
        return kInvalidArgument;

    if (ParamDescriptor previous; GetConnectedSource(*destination, previous))
        DisconnectSourceNode(previous);
    return engine->SetParamValue(*source, ConnectionTo(*destination));
}

Result ParamHandlerUtils::GetNodeConnection(NodeKind sourceKind, const Variant& sourceAddress, NodeKind destinationKind,
                                            const Variant& destinationAddress) {
    const RCPtr<LRootModuleEngine> engine = LRootModuleEngine::GetRootModuleEngine();
    if (!engine)
        return kFailure;
    const auto source = DescribeNode(*engine, kSources, sourceKind, sourceAddress);
    const auto destination = DescribeNode(*engine, kDestinations, destinationKind, destinationAddress);
    if (!source || !destination)
        return kInvalidArgument;
    return AskDevice(*engine, *source) == ConnectionTo(*destination) ? kOk : kFailure;
}

NodeKind ParamHandlerUtils::GetSourceNodeKind(const ParamDescriptor& source) {
    return KindOfNode(kSources, source);
}

NodeKind ParamHandlerUtils::GetDestinationNodeKind(const ParamDescriptor& destination) {
    return KindOfNode(kDestinations, destination);
}

bool ParamHandlerUtils::GetConnectedSource(const ParamDescriptor& destination, ParamDescriptor& source) {
    if (GetDestinationNodeKind(destination) == NodeKind::None)
        return false;
    ParamDescriptor found;
    ParamDescriptors(AskDevice(*LRootModuleEngine::GetRootModuleEngine(), destination)).GetEntry(0, found);
    if (GetSourceNodeKind(found) == NodeKind::None)
        return false;
    source = found;
    return true;
}

void ParamHandlerUtils::DisconnectSourceNode(const ParamDescriptor& source) {
    if (GetSourceNodeKind(source) != NodeKind::None)
        LRootModuleEngine::GetRootModuleEngine()->SetParamValue(source, ParamDescriptors());
}

void ParamHandlerUtils::GetAllAvailableModulesModuleTypeInfoArray(Array<ModuleTypeInfo>& types) {
    const RCPtr<LRootModuleEngine> engine =
        RequireEngine("Orn::ParamHandlerUtils::GetAllAvailableModulesModuleTypeInfoArray", 724);
    types.SetCount(std::min(LastKnown(*engine, kModuleTypeCount).ToUInt32(), kMaxModuleTypes));
    for (uint32_t index = 0; index < types.GetCount(); ++index)
        types[index] = ReadModuleType(*engine, index);
}

Result ParamHandlerUtils::GetModuleTypeInfo(const Variant& moduleKey, ModuleTypeInfo& type) {
    const RCPtr<LRootModuleEngine> engine = RequireEngine("Orn::ParamHandlerUtils::GetModuleTypeInfo", 661);
    if (!IsListed(LastKnown(*engine, kModuleList), moduleKey))
        return kFailure;

    Array<ModuleTypeInfo> types;
    GetAllAvailableModulesModuleTypeInfoArray(types);
    const VariantEx typeID = LastKnown(*engine, kModuleInstanceTypeId, Variant::FromArray({moduleKey}));
    for (const ModuleTypeInfo& each : types) {
        if (Variant(each.moduleTypeID) == typeID) {
            type = each;
            return kOk;
        }
    }
    return kFailure;
}

Result ParamHandlerUtils::GetModuleTypeName(const Variant& moduleKey, String& name) {
    ModuleTypeInfo type;
    if (Failed(GetModuleTypeInfo(moduleKey, type)))
        return kFailure;
    name = type.moduleName;
    return kOk;
}

uint32_t ParamHandlerUtils::FindVariantIndex(const IIterable<VariantEx>& items, const Variant& wanted) {
    for (uint32_t index = 0; index < items.GetCount(); ++index) {
        if (items[index] == wanted)
            return index;
    }
    return kNotFound;
}

} // namespace Orn
