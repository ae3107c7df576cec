#include "DeviceControl/Model/Modules.h"

using namespace ParamRow;
using enum ParamDefault;

constinit const ModuleClass LSourceNode::kClass{
    .name = "SourceNode",
    .places = {kVirtualSourceDestinationId, kPhysicalSourceDestinationId, kModuleOutputDestinationId},
    .lines = {76, 110, 258},
};

constinit const ModuleClass LDestinationNode::kClass{
    .name = "DestinationNode",
    .places = {kVirtualDestinationSourceId, kPhysicalDestinationSourceId, kModuleInputSourceId},
    .lines = {76, 95, 213},
};

constinit const ModuleClass LVirtualSource::kClass{
    .name = "VirtualSource",
    .places = {kVirtualSourcePersistentId},
    .lines = {72, 101, 239},
};

constinit const ModuleClass LVirtualSources::kClass{
    .name = "VirtualSources",
    .places = {kVirtualSourceCount},
    .lines = {72, 91, 209},
    .defaults = {Zero},
};

constinit const ModuleClass LVirtualDestination::kClass{
    .name = "VirtualDestination",
    .places = {kVirtualDestinationPersistentId},
    .lines = {72, 101, 239},
};

constinit const ModuleClass LVirtualDestinations::kClass{
    .name = "VirtualDestinations",
    .places = {kVirtualDestinationCount},
    .lines = {72, 91, 209},
    .defaults = {Zero},
};

constinit const ModuleClass LPhysicalSource::kClass{
    .name = "PhysicalSource",
    .places = {kPhysicalSourceIsAttached},
    .lines = {72, 101, 239},
};

constinit const ModuleClass LPhysicalSources::kClass{
    .name = "PhysicalSources",
    .places = {kPhysicalSourceList},
    .lines = {72, 96, 224},
    .defaults = {Zero, Empty},
};

constinit const ModuleClass LPhysicalDestination::kClass{
    .name = "PhysicalDestination",
    .places = {kPhysicalDestinationIsAttached},
    .lines = {72, 101, 239},
};

constinit const ModuleClass LPhysicalDestinations::kClass{
    .name = "PhysicalDestinations",
    .places = {kPhysicalDestinationList},
    .lines = {72, 96, 224},
    .defaults = {Zero, Empty},
};

constinit const ModuleClass LControlPoint::kClass{
    .name = "ControlPoint",
    .places = {kModuleInputControlPointValue, kModuleOutputControlPointValue, kModuleGlobalControlPointValue},
    .lines = {76, 100, 228},
};

constinit const ModuleClass LControlPoints::kClass{
    .name = "ControlPoints",
    .places = {kModuleInputControlPointCount, kModuleOutputControlPointCount, kModuleGlobalControlPointCount},
    .lines = {76, 95, 213},
};

constinit const ModuleClass LMidiModuleInputs::kClass{
    .name = "MidiModuleInputs",
    .places = {kModuleInputCount},
    .lines = {72, 91, 209},
};

constinit const ModuleClass LMidiModuleOutputs::kClass{
    .name = "MidiModuleOutputs",
    .places = {kModuleOutputCount},
    .lines = {72, 91, 209},
};

constinit const ModuleClass LLayoutInfo::kClass{
    .name = "LayoutInfo",
    .places = {kModuleGridLocation},
    .lines = {72, 96, 224},
};

constinit const ModuleClass LMidiModule::kClass{
    .name = "MidiModule",
    .places = {kModuleInstanceTypeId},
    .lines = {72, 96, 224},
};

constinit const ModuleClass LMidiModules::kClass{
    .name = "MidiModules",
    .places = {kModuleList},
    .lines = {72, 101, 239},
    .defaults = {EmptyList, MinusOne, MinusOne},
};

constinit const ModuleClass LMidiModuleType::kClass{
    .name = "MidiModuleType",
    .places = {kModuleTypeId},
    .lines = {72, 131, 329},
};

constinit const ModuleClass LMidiModuleTypes::kClass{
    .name = "MidiModuleTypes",
    .places = {kModuleTypeCount},
    .lines = {72, 91, 209},
    .defaults = {Zero},
};

constinit const ModuleClass LDevice::kClass{
    .name = "Device",
    .places = {kVersion},
    .lines = {72, 96, 224},
    .defaults = {EmptyText, Zero},
};
