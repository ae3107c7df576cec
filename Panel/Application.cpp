#include "Panel/Application.h"

#include "DeviceControl/Engine/RootModuleEngine.h"
#include "Panel/UI/PanelControls.h"
#include "ornframework/System/DebugLog.h"

using namespace Orn;

namespace {

constexpr uint32_t kFirstParamID = 0;

} // namespace

Result LApplication::RunApplicationStartup() {
    if (const Result result = LApplicationBase::RunApplicationStartup(); Failed(result))
        return result;
    RegisterPanelControls(GetControlFactory());

    const auto engine = MakeRC<LRootModuleEngine>();
    LRootModuleEngine::SetRootModuleEngine(engine);
    if (const Result result = engine->Initialize(kFirstParamID); Failed(result))
        return result;

    // This fails without the client library. The window opens all the same, and says so.
    const Result discovery = engine->SetRemoteDeviceDiscovery(true);
    DebugLog::Output() << "Remote device discovery " << (Failed(discovery) ? "failed" : "is on") << std::endl;
    return kOk;
}

void LApplication::RunApplicationShutdown() {
    LRootModuleEngine::SetRootModuleEngine(nullptr);
    LApplicationBase::RunApplicationShutdown();
}
