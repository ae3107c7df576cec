#pragma once

#include "ornframework/Notification/NotificationId.h"
#include "ornframework/ObjectBase/RCPtr.h"

#include <atomic>

namespace Orn {

/// An event on its way from a sender to its receivers: an id and an optional parameter object.
/// Any thread may create and release one.
class LNotification final : public virtual LRefCountedObject {
public:
    /// Null for no id.
    static RCPtr<LNotification> Create(NotificationId id, const RCPtr<LRefCountedObject>& parameter = nullptr);

    /// While pooling is on, a notification that loses its last holder drops its parameter and waits for `Create` to
    /// use it again. Switching off destroys those that wait. Off at first.
    static void SetPoolingEnabled(bool enabled);

    NotificationId GetId() const { return mId; }
    const RCPtr<LRefCountedObject>& GetParameter() const { return mParameter; }

    /// Null when there is no parameter or it is not a T.
    template <class T> RCPtr<T> GetParameterAs() const { return RCPtr<T>(mParameter); }

    /// True from `LNotificationQueue::Post` until the notification has been delivered or discarded.
    bool IsQueued() const { return mQueued; }

    int32_t Release() override;

private:
    friend class LNotificationQueue;
    template <class T, class... Arguments> friend RCPtr<T> MakeRC(Arguments&&...);

    LNotification() = default;

    static RCPtr<LNotification> TakeFromPool();
    /// Takes over the last reference. False, with the reference untouched, when pooling is off.
    bool ReturnToPool();

    NotificationId mId;
    RCPtr<LRefCountedObject> mParameter;
    std::atomic<bool> mQueued = false;
    /// While this one is pooled, the one that was pooled before it.
    RCPtr<LNotification> mNextPooled;
};

} // namespace Orn
