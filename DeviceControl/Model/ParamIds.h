#pragma once

#include <cstdint>
#include <iterator>

/// The parameters of a device. A parameter's id is the root module's FirstParamID plus its row.
namespace ParamRow {

enum Row : int32_t {
    kVersion,
    kPhysicalPortsRescanInterval,

    kVirtualSourceCount,
    kVirtualSourcePersistentId,
    kVirtualSourceIsAttached,
    kVirtualSourceName,
    kVirtualSourceDestinationId,
    kVirtualSourceDataMonitor,
    kVirtualSourceDataMonitorEnable,
    kVirtualSourceDisconnectDestination,

    kVirtualDestinationCount,
    kVirtualDestinationPersistentId,
    kVirtualDestinationIsAttached,
    kVirtualDestinationName,
    kVirtualDestinationSourceId,

    kPhysicalSourceList,
    kPhysicalSourceDeleteUnattached,
    kPhysicalSourceIsAttached,
    kPhysicalSourceName,
    kPhysicalSourceIsDisabled,
    kPhysicalSourceDestinationId,
    kPhysicalSourceDataMonitor,
    kPhysicalSourceDataMonitorEnable,
    kPhysicalSourceDisconnectDestination,

    kPhysicalDestinationList,
    kPhysicalDestinationDeleteUnattached,
    kPhysicalDestinationIsAttached,
    kPhysicalDestinationName,
    kPhysicalDestinationIsDisabled,
    kPhysicalDestinationSourceId,

    kModuleList,
    kModuleCreate,
    kModuleDelete,
    kModuleInstanceTypeId,
    kModuleInstanceDescription,

    kModuleInputCount,
    kModuleInputSourceId,
    kModuleInputControlPointCount,
    kModuleInputControlPointValue,
    kModuleInputControlPointMetaData,

    kModuleOutputCount,
    kModuleOutputDestinationId,
    kModuleOutputDataMonitor,
    kModuleOutputDataMonitorEnable,
    kModuleOutputDisconnectDestination,
    kModuleOutputControlPointCount,
    kModuleOutputControlPointValue,
    kModuleOutputControlPointMetaData,

    kModuleGlobalControlPointCount,
    kModuleGlobalControlPointValue,
    kModuleGlobalControlPointMetaData,
    kModuleGridLocation,
    kModuleLayoutData,

    kModuleTypeCount,
    kModuleTypeId,
    kModuleTypeName,
    kModuleTypeMinInputCount,
    kModuleTypeMaxInputCount,
    kModuleTypeMinOutputCount,
    kModuleTypeMaxOutputCount,
    kModuleTypeGlobalControlCount,
    kModuleTypePerInputControlCount,
    kModuleTypePerOutputControlCount,
};

} // namespace ParamRow

inline constexpr uint32_t kParamCount = ParamRow::kModuleTypePerOutputControlCount + 1;

/// By row. A double underscore separates the levels of the module tree.
inline constexpr const char* kParamNames[] = {
    "DEVICE__VERSION",
    "DEVICE__PHYSICAL_PORTS_RESCAN_INTERVAL",
    "DEVICE__VIRTUAL_SOURCES__COUNT",
    "DEVICE__VIRTUAL_SOURCES__VIRTUAL_SOURCE__PERSISTENT_ID",
    "DEVICE__VIRTUAL_SOURCES__VIRTUAL_SOURCE__IS_ATTACHED",
    "DEVICE__VIRTUAL_SOURCES__VIRTUAL_SOURCE__NAME",
    "DEVICE__VIRTUAL_SOURCES__VIRTUAL_SOURCE__SOURCE_NODE__DESTINATION_ID",
    "DEVICE__VIRTUAL_SOURCES__VIRTUAL_SOURCE__SOURCE_NODE__DATA_MONITOR",
    "DEVICE__VIRTUAL_SOURCES__VIRTUAL_SOURCE__SOURCE_NODE__DATA_MONITOR_ENABLE",
    "DEVICE__VIRTUAL_SOURCES__VIRTUAL_SOURCE__SOURCE_NODE__DISCONNECT_DESTINATION",
    "DEVICE__VIRTUAL_DESTINATIONS__COUNT",
    "DEVICE__VIRTUAL_DESTINATIONS__VIRTUAL_DESTINATION__PERSISTENT_ID",
    "DEVICE__VIRTUAL_DESTINATIONS__VIRTUAL_DESTINATION__IS_ATTACHED",
    "DEVICE__VIRTUAL_DESTINATIONS__VIRTUAL_DESTINATION__NAME",
    "DEVICE__VIRTUAL_DESTINATIONS__VIRTUAL_DESTINATION__DESTINATION_NODE__SOURCE_ID",
    "DEVICE__PHYSICAL_SOURCES__ENUMERATOR_LIST",
    "DEVICE__PHYSICAL_SOURCES__DELETE_UNATTACHED",
    "DEVICE__PHYSICAL_SOURCES__PHYSICAL_SOURCE__IS_ATTACHED",
    "DEVICE__PHYSICAL_SOURCES__PHYSICAL_SOURCE__NAME",
    "DEVICE__PHYSICAL_SOURCES__PHYSICAL_SOURCE__IS_DISABLED",
    "DEVICE__PHYSICAL_SOURCES__PHYSICAL_SOURCE__SOURCE_NODE__DESTINATION_ID",
    "DEVICE__PHYSICAL_SOURCES__PHYSICAL_SOURCE__SOURCE_NODE__DATA_MONITOR",
    "DEVICE__PHYSICAL_SOURCES__PHYSICAL_SOURCE__SOURCE_NODE__DATA_MONITOR_ENABLE",
    "DEVICE__PHYSICAL_SOURCES__PHYSICAL_SOURCE__SOURCE_NODE__DISCONNECT_DESTINATION",
    "DEVICE__PHYSICAL_DESTINATIONS__ENUMERATOR_LIST",
    "DEVICE__PHYSICAL_DESTINATIONS__DELETE_UNATTACHED",
    "DEVICE__PHYSICAL_DESTINATIONS__PHYSICAL_DESTINATION__IS_ATTACHED",
    "DEVICE__PHYSICAL_DESTINATIONS__PHYSICAL_DESTINATION__NAME",
    "DEVICE__PHYSICAL_DESTINATIONS__PHYSICAL_DESTINATION__IS_DISABLED",
    "DEVICE__PHYSICAL_DESTINATIONS__PHYSICAL_DESTINATION__DESTINATION_NODE__SOURCE_ID",
    "DEVICE__MIDI_MODULES__ENUMERATOR_LIST",
    "DEVICE__MIDI_MODULES__CREATE_MODULE",
    "DEVICE__MIDI_MODULES__DELETE_MODULE",
    "DEVICE__MIDI_MODULES__MIDI_MODULE__MODULE_TYPE_ID",
    "DEVICE__MIDI_MODULES__MIDI_MODULE__INSTANCE_DESCRIPTION",
    "DEVICE__MIDI_MODULES__MIDI_MODULE__MODULE_INPUTS__COUNT",
    "DEVICE__MIDI_MODULES__MIDI_MODULE__MODULE_INPUTS__DESTINATION_NODE__SOURCE_ID",
    "DEVICE__MIDI_MODULES__MIDI_MODULE__MODULE_INPUTS__CONTROL_POINTS__COUNT",
    "DEVICE__MIDI_MODULES__MIDI_MODULE__MODULE_INPUTS__CONTROL_POINTS__CONTROL_POINT__VALUE",
    "DEVICE__MIDI_MODULES__MIDI_MODULE__MODULE_INPUTS__CONTROL_POINTS__CONTROL_POINT__META_DATA",
    "DEVICE__MIDI_MODULES__MIDI_MODULE__MODULE_OUTPUTS__COUNT",
    "DEVICE__MIDI_MODULES__MIDI_MODULE__MODULE_OUTPUTS__SOURCE_NODE__DESTINATION_ID",
    "DEVICE__MIDI_MODULES__MIDI_MODULE__MODULE_OUTPUTS__SOURCE_NODE__DATA_MONITOR",
    "DEVICE__MIDI_MODULES__MIDI_MODULE__MODULE_OUTPUTS__SOURCE_NODE__DATA_MONITOR_ENABLE",
    "DEVICE__MIDI_MODULES__MIDI_MODULE__MODULE_OUTPUTS__SOURCE_NODE__DISCONNECT_DESTINATION",
    "DEVICE__MIDI_MODULES__MIDI_MODULE__MODULE_OUTPUTS__CONTROL_POINTS__COUNT",
    "DEVICE__MIDI_MODULES__MIDI_MODULE__MODULE_OUTPUTS__CONTROL_POINTS__CONTROL_POINT__VALUE",
    "DEVICE__MIDI_MODULES__MIDI_MODULE__MODULE_OUTPUTS__CONTROL_POINTS__CONTROL_POINT__META_DATA",
    "DEVICE__MIDI_MODULES__MIDI_MODULE__GLOBAL_CONTROL_POINTS__COUNT",
    "DEVICE__MIDI_MODULES__MIDI_MODULE__GLOBAL_CONTROL_POINTS__CONTROL_POINT__VALUE",
    "DEVICE__MIDI_MODULES__MIDI_MODULE__GLOBAL_CONTROL_POINTS__CONTROL_POINT__META_DATA",
    "DEVICE__MIDI_MODULES__MIDI_MODULE__LAYOUT_INFO__GRID_LOCATION",
    "DEVICE__MIDI_MODULES__MIDI_MODULE__LAYOUT_INFO__LAYOUT_DATA",
    "DEVICE__MIDI_MODULE_TYPES__COUNT",
    "DEVICE__MIDI_MODULE_TYPES__MIDI_MODULE_TYPE__MODULE_TYPE_ID",
    "DEVICE__MIDI_MODULE_TYPES__MIDI_MODULE_TYPE__MODULE_NAME",
    "DEVICE__MIDI_MODULE_TYPES__MIDI_MODULE_TYPE__MIN_INPUT_COUNT",
    "DEVICE__MIDI_MODULE_TYPES__MIDI_MODULE_TYPE__MAX_INPUT_COUNT",
    "DEVICE__MIDI_MODULE_TYPES__MIDI_MODULE_TYPE__MIN_OUTPUT_COUNT",
    "DEVICE__MIDI_MODULE_TYPES__MIDI_MODULE_TYPE__MAX_OUTPUT_COUNT",
    "DEVICE__MIDI_MODULE_TYPES__MIDI_MODULE_TYPE__GLOBAL_CONTROL_COUNT",
    "DEVICE__MIDI_MODULE_TYPES__MIDI_MODULE_TYPE__PER_INPUT_CONTROL_COUNT",
    "DEVICE__MIDI_MODULE_TYPES__MIDI_MODULE_TYPE__PER_OUPUT_CONTROL_COUNT",
};

static_assert(std::size(kParamNames) == kParamCount);

/// Negative ids stand for no row, and FirstParamID is not added to them.
namespace ReservedParam {

inline constexpr int32_t kIsAvailable = -2;
inline constexpr int32_t kLoopbackProbe = -4;
inline constexpr int32_t kDeviceName = -8;
inline constexpr int32_t kVendorName = -9;
inline constexpr int32_t kProductName = -10;

/// The ids that a module passes straight to the device.
inline constexpr int32_t kFirstModuleLocal = -256;
inline constexpr int32_t kLastModuleLocal = -129;

constexpr bool IsModuleLocal(int32_t id) {
    return id >= kFirstModuleLocal && id <= kLastModuleLocal;
}

} // namespace ReservedParam
