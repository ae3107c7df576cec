#pragma once

#include "DeviceControl/Engine/RootModuleEngine.h"
#include "DeviceControl/Model/ParamIds.h"
#include "Tests/Support/Core/NotificationFixture.h"
#include "Tests/Support/DeviceControl/RemlinkFixture.h"
#include "ornframework/ObjectBase/Wrapper.h"

namespace Orn::Testing {

using ConnectionState = LRootModuleEngine::DeviceConnectionState;

/// The application's engine on the simulated library. The test's thread plays the user interface, and keeps what the
/// engine announces.
class EngineFixture : public RemlinkFixture {
protected:
    EngineFixture();
    ~EngineFixture() override;

    void Start(uint32_t firstParamID = 0);
    /// Starts, waits for the values of the local device, and forgets what was announced.
    void StartConnected();
    void Stop();

    /// Delivers notifications until the condition holds.
    [[nodiscard]] bool PumpUntil(const std::function<bool()>& condition);
    /// Delivers all that the connected local device has reported so far.
    void Settle();

    Variant Read(const ParamDescriptor& descriptor, bool direct = false);

    /// The rest of the engines that `Start` makes.
    uint32_t mPollIntervalMs = LRootModuleEngine::kPollIntervalMs;
    const RCPtr<LNotificationCenter> mCenter = GetApplicationNotificationCenter();
    RCPtr<LRootModuleEngine> mEngine;

    std::vector<ConnectionState> mStates;
    std::vector<uint32_t> mListCounts;
    std::vector<ParamValue> mChanges;
    std::vector<Array<ParamValue>> mBatches;

private:
    void Record(const RCPtr<LNotification>& notification);

    const RCPtr<LCallbackClient> mClient = MakeRC<LCallbackClient>([this](const auto& each) { Record(each); });
};

} // namespace Orn::Testing
