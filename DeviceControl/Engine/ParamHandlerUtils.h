#pragma once

#include "ornframework/Utilities/Values/ParamRecords.h"
#include "ornframework/Utilities/Values/VariantEx.h"

namespace DeviceValue {

/// A kind of MIDI module that the device can create.
struct ModuleTypeInfo {
    bool operator==(const ModuleTypeInfo&) const = default;

    uint32_t moduleTypeID = 0;
    Orn::String moduleName;
    uint32_t minInputCount = 0;
    uint32_t maxInputCount = 0;
    uint32_t minOutputCount = 0;
    uint32_t maxOutputCount = 0;
    uint32_t globalControlCount = 0;
    uint32_t perInputControlCount = 0;
    uint32_t perOutputControlCount = 0;
};

} // namespace DeviceValue

namespace Orn {

/// What an end of a route belongs to, and so how it is addressed.
enum class NodeKind : int32_t {
    None = -1,
    Physical,  ///< By its key in the list of ports.
    Virtual,   ///< By its index.
    MidiModule ///< By the array [the module's key, the index of its output or input].
};

/// The routing and the module types of the device, through the application's engine. User-interface thread.
///
/// Without an engine, `ConnectNodes` and the three operations on module types raise a "Runtime Error", and the others
/// find nothing. A node's descriptor names the parameter that holds its connection, with its address as the key.
class ParamHandlerUtils {
public:
    static constexpr uint32_t kNotFound = 0xFFFFFFFF;
    /// The most module types that are taken from the count that the device states, which is 4 bytes that could
    /// otherwise ask for billions of records and nine reads for each.
    static constexpr uint32_t kMaxModuleTypes = 256;

    // Routing. These ask the device itself.

    /// Takes the destination from the source that feeds it now. Whether the two nodes exist is left to the device.
    /// The result of the write, or kInvalidArgument for an unknown kind.
    static Result ConnectNodes(NodeKind sourceKind, const Variant& sourceAddress, NodeKind destinationKind,
                               const Variant& destinationAddress);

    /// kOk when the two are connected, else kFailure; kInvalidArgument for an unknown kind.
    static Result GetNodeConnection(NodeKind sourceKind, const Variant& sourceAddress, NodeKind destinationKind,
                                    const Variant& destinationAddress);

    /// `None` unless the device has this node.
    static NodeKind GetSourceNodeKind(const ParamDescriptor& source);
    static NodeKind GetDestinationNodeKind(const ParamDescriptor& destination);

    /// False, with `source` unchanged, unless the destination exists and a source that exists feeds it.
    static bool GetConnectedSource(const ParamDescriptor& destination, ParamDescriptor& source);
    /// Does nothing unless the source exists.
    static void DisconnectSourceNode(const ParamDescriptor& source);

    // Module types. These use the last known values.

    /// As many as the device's count says, up to kMaxModuleTypes.
    static void GetAllAvailableModulesModuleTypeInfoArray(Array<DeviceValue::ModuleTypeInfo>& types);

    /// Both fail, with the output unchanged, when the module or its type is unknown.
    static Result GetModuleTypeInfo(const Variant& moduleKey, DeviceValue::ModuleTypeInfo& type);
    static Result GetModuleTypeName(const Variant& moduleKey, String& name);

    /// The first item that equals `wanted`, or kNotFound.
    static uint32_t FindVariantIndex(const IIterable<VariantEx>& items, const Variant& wanted);
};

} // namespace Orn
