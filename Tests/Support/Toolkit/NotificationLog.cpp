#include "Tests/Support/Toolkit/NotificationLog.h"

#include "Tests/Support/Core/NotificationFixture.h"
#include "ornframework/ControlBase/Control/Control.h"

namespace Orn::Testing {

void NotificationLog::Watch(const RCPtr<LNotificationDistributor>& sender, std::initializer_list<NotificationId> ids) {
    const RCPtr<LControl> control(sender);
    const String prefix = control ? control->GetName() + L' ' : String();
    for (const NotificationId id : ids) {
        On(sender, id, [this, line = (prefix + id.GetName()).ToNarrow()](const RCPtr<LNotification>& notification) {
            mLines.emplace_back(line.GetView());
            mLastParameter = notification->GetParameter();
        });
    }
}

void NotificationLog::On(const RCPtr<LNotificationDistributor>& sender, NotificationId id, Action action) {
    ASSERT_TRUE(sender);
    mClients.emplace_back(MakeRC<LCallbackClient>(std::move(action)))->Subscribe(sender, id);
}

} // namespace Orn::Testing
