#pragma once

#include "ornframework/Notification/NotificationDistributor.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace Orn::Testing {

/// Subscribes to notifications for a test. It keeps no sender alive.
class NotificationLog {
public:
    using Lines = std::vector<std::string>;
    using Action = std::function<void(const RCPtr<LNotification>&)>;

    /// Each notification adds a line such as "button NID_LEFT_CLICK"; a sender that is no control has no name in it.
    void Watch(const RCPtr<LNotificationDistributor>& sender, std::initializer_list<NotificationId> ids);

    /// Runs the action at each such notification, and logs nothing.
    void On(const RCPtr<LNotificationDistributor>& sender, NotificationId id, Action action);

    /// The lines since the last call.
    Lines Take() { return std::exchange(mLines, {}); }

    /// Of the last notification that was logged; null when it is not a T.
    template <class T> RCPtr<T> GetLastParameter() const { return RCPtr<T>(mLastParameter); }

private:
    Lines mLines;
    RCPtr<LRefCountedObject> mLastParameter;
    std::vector<RCPtr<LNotificationClient>> mClients;
};

} // namespace Orn::Testing
