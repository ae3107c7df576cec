#pragma once

#include "Tests/Support/Core/LeakCheck.h"
#include "ornframework/Notification/NotificationDistributor.h"
#include "ornframework/ObjectBase/Holder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Orn::Testing {

inline constexpr NotificationId kNidPing{L"NID_PING"};
inline constexpr NotificationId kNidPong{L"NID_PONG"};

inline RCPtr<LHolder<int>> Number(int value) {
    return MakeRC<LHolder<int>>(value);
}

inline int NumberOf(const RCPtr<LNotification>& notification) {
    return notification->GetParameterAs<LHolder<int>>()->GetValue();
}

/// A client that runs a function for whatever it receives.
class LCallbackClient final : public LNotificationClient {
public:
    using Callback = std::function<void(const RCPtr<LNotification>&)>;

    explicit LCallbackClient(Callback callback) : mCallback(std::move(callback)) {}

    Result Receive(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>& notification) override {
        mCallback(notification);
        return kHandled;
    }

private:
    Callback mCallback;
};

class NotificationFixture : public testing::Test {
protected:
    /// A client that writes its name and the notification's number, if any, to the log, and then runs `action`.
    RCPtr<LNotificationClient> Listen(const RCPtr<LNotificationDistributor>& sender, NotificationId id, char name,
                                      std::function<void()> action = {}, Delivery delivery = Delivery::Every) {
        const auto client = MakeRC<LCallbackClient>([=, this](const RCPtr<LNotification>& notification) {
            mLog += name;
            if (notification->GetParameter())
                mLog += std::to_string(NumberOf(notification));
            if (action)
                action();
        });
        client->Subscribe(sender, id, delivery);
        return client;
    }

    std::string TakeLog() { return std::exchange(mLog, {}); }

    LeakCheck mLeakCheck;
    std::string mLog;
};

} // namespace Orn::Testing
