#pragma once

#include "ornframework/Application/ApplicationBase.h"

/// The control panel. It runs the device-control engine, which `LRootModuleEngine::GetRootModuleEngine` hands out,
/// from before the first control is made until the last window has gone.
class LApplication final : public Orn::LApplicationBase<LApplication> {
public:
    using LApplicationBase::LApplicationBase;

    static Orn::ApplicationInfo GetInfo() {
        return {.name = L"ZarnRemoteMidi", .uniqueName = L"{5B2D7A10-4C3E-4F81-9A6D-2E8C0F1B3D47}_ControlPanel"};
    }

private:
    Orn::Result RunApplicationStartup() override;
    void RunApplicationShutdown() override;
};
