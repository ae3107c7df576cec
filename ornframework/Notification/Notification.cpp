#include "ornframework/Notification/Notification.h"

#include "ornframework/ObjectBase/NoDestructor.h"
#include "ornframework/Threading/Mutex.h"

namespace Orn {
namespace {

/// Changed under the global lock; read without it to spare the lock while pooling is off.
constinit std::atomic<bool> gPoolingEnabled = false;

/// The pool is a stack linked through its members, so that a release never allocates. Under the global lock.
RCPtr<LNotification>& LastPooled() {
    static NoDestructor<RCPtr<LNotification>> last;
    return *last;
}

} // namespace

RCPtr<LNotification> LNotification::Create(NotificationId id, const RCPtr<LRefCountedObject>& parameter) {
    if (!id)
        return nullptr;
    RCPtr<LNotification> notification = TakeFromPool();
    if (!notification)
        notification = MakeRC<LNotification>();
    notification->mId = id;
    notification->mParameter = parameter;
    return notification;
}

void LNotification::SetPoolingEnabled(bool enabled) {
    const MutexGuard guard(GlobalLock());
    gPoolingEnabled = enabled;
    if (enabled)
        return;
    // One by one: letting go of the whole stack would recurse as deep as it is high.
    RCPtr<LNotification>& last = LastPooled();
    while (last)
        last = std::move(last->mNextPooled);
}

int32_t LNotification::Release() {
    if (GetRefCount() == 1 && ReturnToPool())
        return 1;
    return LRefCountedObject::Release();
}

RCPtr<LNotification> LNotification::TakeFromPool() {
    if (!gPoolingEnabled)
        return nullptr;
    const MutexGuard guard(GlobalLock());
    RCPtr<LNotification>& last = LastPooled();
    return last ? std::exchange(last, RCPtr(std::move(last->mNextPooled))) : nullptr;
}

bool LNotification::ReturnToPool() {
    if (!gPoolingEnabled)
        return false;
    // Outside the lock: a parameter's destructor may do anything.
    mParameter = nullptr;

    const MutexGuard guard(GlobalLock());
    if (!gPoolingEnabled)
        return false;
    mNextPooled = std::exchange(LastPooled(), RCPtr(this));
    LRefCountedObject::Release();
    return true;
}

} // namespace Orn
