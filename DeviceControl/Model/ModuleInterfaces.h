#pragma once

#include "DeviceControl/Model/ParamIds.h"
#include "DeviceControl/Model/ParameterizedModule.h"

// The shape of the module tree, from the leaves up. A name in the plural is a set: it owns the count or the list of
// the members, and one child that stands for them all. A getter answers null for a child that is missing.

/// The sending end of a route.
class ISourceNode : public ModuleInterfaceT<4> {};

/// The receiving end of a route.
class IDestinationNode : public ModuleInterfaceT<1> {};

class IVirtualSource : public ModuleInterfaceT<3, ISourceNode> {
public:
    Orn::RCPtr<ISourceNode> GetSourceNode() { return Get<ISourceNode>(); }
    Orn::ConstRCPtr<ISourceNode> GetSourceNode() const { return Get<ISourceNode>(); }
};

class IVirtualSources : public ModuleInterfaceT<1, IVirtualSource> {
public:
    Orn::RCPtr<IVirtualSource> GetVirtualSource() { return Get<IVirtualSource>(); }
    Orn::ConstRCPtr<IVirtualSource> GetVirtualSource() const { return Get<IVirtualSource>(); }
};

class IVirtualDestination : public ModuleInterfaceT<3, IDestinationNode> {
public:
    Orn::RCPtr<IDestinationNode> GetDestinationNode() { return Get<IDestinationNode>(); }
    Orn::ConstRCPtr<IDestinationNode> GetDestinationNode() const { return Get<IDestinationNode>(); }
};

class IVirtualDestinations : public ModuleInterfaceT<1, IVirtualDestination> {
public:
    Orn::RCPtr<IVirtualDestination> GetVirtualDestination() { return Get<IVirtualDestination>(); }
    Orn::ConstRCPtr<IVirtualDestination> GetVirtualDestination() const { return Get<IVirtualDestination>(); }
};

class IPhysicalSource : public ModuleInterfaceT<3, ISourceNode> {
public:
    Orn::RCPtr<ISourceNode> GetSourceNode() { return Get<ISourceNode>(); }
    Orn::ConstRCPtr<ISourceNode> GetSourceNode() const { return Get<ISourceNode>(); }
};

class IPhysicalSources : public ModuleInterfaceT<2, IPhysicalSource> {
public:
    Orn::RCPtr<IPhysicalSource> GetPhysicalSource() { return Get<IPhysicalSource>(); }
    Orn::ConstRCPtr<IPhysicalSource> GetPhysicalSource() const { return Get<IPhysicalSource>(); }
};

class IPhysicalDestination : public ModuleInterfaceT<3, IDestinationNode> {
public:
    Orn::RCPtr<IDestinationNode> GetDestinationNode() { return Get<IDestinationNode>(); }
    Orn::ConstRCPtr<IDestinationNode> GetDestinationNode() const { return Get<IDestinationNode>(); }
};

class IPhysicalDestinations : public ModuleInterfaceT<2, IPhysicalDestination> {
public:
    Orn::RCPtr<IPhysicalDestination> GetPhysicalDestination() { return Get<IPhysicalDestination>(); }
    Orn::ConstRCPtr<IPhysicalDestination> GetPhysicalDestination() const { return Get<IPhysicalDestination>(); }
};

/// One control value of a MIDI module.
class IControlPoint : public ModuleInterfaceT<2> {};

class IControlPoints : public ModuleInterfaceT<1, IControlPoint> {
public:
    Orn::RCPtr<IControlPoint> GetControlPoint() { return Get<IControlPoint>(); }
    Orn::ConstRCPtr<IControlPoint> GetControlPoint() const { return Get<IControlPoint>(); }
};

class IMidiModuleInputs : public ModuleInterfaceT<1, IDestinationNode, IControlPoints> {
public:
    Orn::RCPtr<IDestinationNode> GetDestinationNode() { return Get<IDestinationNode>(); }
    Orn::ConstRCPtr<IDestinationNode> GetDestinationNode() const { return Get<IDestinationNode>(); }

    Orn::RCPtr<IControlPoints> GetControlPoints() { return Get<IControlPoints>(); }
    Orn::ConstRCPtr<IControlPoints> GetControlPoints() const { return Get<IControlPoints>(); }
};

class IMidiModuleOutputs : public ModuleInterfaceT<1, ISourceNode, IControlPoints> {
public:
    Orn::RCPtr<ISourceNode> GetSourceNode() { return Get<ISourceNode>(); }
    Orn::ConstRCPtr<ISourceNode> GetSourceNode() const { return Get<ISourceNode>(); }

    Orn::RCPtr<IControlPoints> GetControlPoints() { return Get<IControlPoints>(); }
    Orn::ConstRCPtr<IControlPoints> GetControlPoints() const { return Get<IControlPoints>(); }
};

/// Where a MIDI module is placed.
class ILayoutInfo : public ModuleInterfaceT<2> {};

class IMidiModule : public ModuleInterfaceT<2, IMidiModuleInputs, IMidiModuleOutputs, IControlPoints, ILayoutInfo> {
public:
    Orn::RCPtr<IMidiModuleInputs> GetMidiModuleInputs() { return Get<IMidiModuleInputs>(); }
    Orn::ConstRCPtr<IMidiModuleInputs> GetMidiModuleInputs() const { return Get<IMidiModuleInputs>(); }

    Orn::RCPtr<IMidiModuleOutputs> GetMidiModuleOutputs() { return Get<IMidiModuleOutputs>(); }
    Orn::ConstRCPtr<IMidiModuleOutputs> GetMidiModuleOutputs() const { return Get<IMidiModuleOutputs>(); }

    Orn::RCPtr<IControlPoints> GetControlPoints() { return Get<IControlPoints>(); }
    Orn::ConstRCPtr<IControlPoints> GetControlPoints() const { return Get<IControlPoints>(); }

    Orn::RCPtr<ILayoutInfo> GetLayoutInfo() { return Get<ILayoutInfo>(); }
    Orn::ConstRCPtr<ILayoutInfo> GetLayoutInfo() const { return Get<ILayoutInfo>(); }
};

class IMidiModules : public ModuleInterfaceT<3, IMidiModule> {
public:
    Orn::RCPtr<IMidiModule> GetMidiModule() { return Get<IMidiModule>(); }
    Orn::ConstRCPtr<IMidiModule> GetMidiModule() const { return Get<IMidiModule>(); }
};

/// A kind of MIDI module that the device can create.
class IMidiModuleType : public ModuleInterfaceT<9> {};

class IMidiModuleTypes : public ModuleInterfaceT<1, IMidiModuleType> {
public:
    Orn::RCPtr<IMidiModuleType> GetMidiModuleType() { return Get<IMidiModuleType>(); }
    Orn::ConstRCPtr<IMidiModuleType> GetMidiModuleType() const { return Get<IMidiModuleType>(); }
};

class IDevice : public ModuleInterfaceT<2, IVirtualSources, IVirtualDestinations, IPhysicalSources,
                                        IPhysicalDestinations, IMidiModules, IMidiModuleTypes> {
public:
    Orn::RCPtr<IVirtualSources> GetVirtualSources() { return Get<IVirtualSources>(); }
    Orn::ConstRCPtr<IVirtualSources> GetVirtualSources() const { return Get<IVirtualSources>(); }

    Orn::RCPtr<IVirtualDestinations> GetVirtualDestinations() { return Get<IVirtualDestinations>(); }
    Orn::ConstRCPtr<IVirtualDestinations> GetVirtualDestinations() const { return Get<IVirtualDestinations>(); }

    Orn::RCPtr<IPhysicalSources> GetPhysicalSources() { return Get<IPhysicalSources>(); }
    Orn::ConstRCPtr<IPhysicalSources> GetPhysicalSources() const { return Get<IPhysicalSources>(); }

    Orn::RCPtr<IPhysicalDestinations> GetPhysicalDestinations() { return Get<IPhysicalDestinations>(); }
    Orn::ConstRCPtr<IPhysicalDestinations> GetPhysicalDestinations() const { return Get<IPhysicalDestinations>(); }

    Orn::RCPtr<IMidiModules> GetMidiModules() { return Get<IMidiModules>(); }
    Orn::ConstRCPtr<IMidiModules> GetMidiModules() const { return Get<IMidiModules>(); }

    Orn::RCPtr<IMidiModuleTypes> GetMidiModuleTypes() { return Get<IMidiModuleTypes>(); }
    Orn::ConstRCPtr<IMidiModuleTypes> GetMidiModuleTypes() const { return Get<IMidiModuleTypes>(); }
};

static_assert(IDevice::kRange == kParamCount);
