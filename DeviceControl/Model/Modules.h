#pragma once

#include "DeviceControl/Model/ModuleInterfaces.h"
#include "DeviceControl/Model/ModuleT.h"

// The model's own modules. `LDevice::Create` builds the whole tree.

class LSourceNode final : public ModuleT<LSourceNode, ISourceNode> {
public:
    static const ModuleClass kClass;
};

class LDestinationNode final : public ModuleT<LDestinationNode, IDestinationNode> {
public:
    static const ModuleClass kClass;
};

class LVirtualSource final : public ModuleT<LVirtualSource, IVirtualSource, LSourceNode> {
public:
    static const ModuleClass kClass;
};

class LVirtualSources final : public ModuleT<LVirtualSources, IVirtualSources, LVirtualSource> {
public:
    static const ModuleClass kClass;
};

class LVirtualDestination final : public ModuleT<LVirtualDestination, IVirtualDestination, LDestinationNode> {
public:
    static const ModuleClass kClass;
};

class LVirtualDestinations final : public ModuleT<LVirtualDestinations, IVirtualDestinations, LVirtualDestination> {
public:
    static const ModuleClass kClass;
};

class LPhysicalSource final : public ModuleT<LPhysicalSource, IPhysicalSource, LSourceNode> {
public:
    static const ModuleClass kClass;
};

class LPhysicalSources final : public ModuleT<LPhysicalSources, IPhysicalSources, LPhysicalSource> {
public:
    static const ModuleClass kClass;
};

class LPhysicalDestination final : public ModuleT<LPhysicalDestination, IPhysicalDestination, LDestinationNode> {
public:
    static const ModuleClass kClass;
};

class LPhysicalDestinations final : public ModuleT<LPhysicalDestinations, IPhysicalDestinations, LPhysicalDestination> {
public:
    static const ModuleClass kClass;
};

class LControlPoint final : public ModuleT<LControlPoint, IControlPoint> {
public:
    static const ModuleClass kClass;
};

class LControlPoints final : public ModuleT<LControlPoints, IControlPoints, LControlPoint> {
public:
    static const ModuleClass kClass;
};

class LMidiModuleInputs final : public ModuleT<LMidiModuleInputs, IMidiModuleInputs, LDestinationNode, LControlPoints> {
public:
    static const ModuleClass kClass;
};

class LMidiModuleOutputs final : public ModuleT<LMidiModuleOutputs, IMidiModuleOutputs, LSourceNode, LControlPoints> {
public:
    static const ModuleClass kClass;
};

class LLayoutInfo final : public ModuleT<LLayoutInfo, ILayoutInfo> {
public:
    static const ModuleClass kClass;
};

class LMidiModule final
    : public ModuleT<LMidiModule, IMidiModule, LMidiModuleInputs, LMidiModuleOutputs, LControlPoints, LLayoutInfo> {
public:
    static const ModuleClass kClass;
};

class LMidiModules final : public ModuleT<LMidiModules, IMidiModules, LMidiModule> {
public:
    static const ModuleClass kClass;
};

class LMidiModuleType final : public ModuleT<LMidiModuleType, IMidiModuleType> {
public:
    static const ModuleClass kClass;
};

class LMidiModuleTypes final : public ModuleT<LMidiModuleTypes, IMidiModuleTypes, LMidiModuleType> {
public:
    static const ModuleClass kClass;
};

class LDevice final : public ModuleT<LDevice, IDevice, LVirtualSources, LVirtualDestinations, LPhysicalSources,
                                     LPhysicalDestinations, LMidiModules, LMidiModuleTypes> {
public:
    static const ModuleClass kClass;
};
