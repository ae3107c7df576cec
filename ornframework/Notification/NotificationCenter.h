#pragma once

#include "ornframework/Notification/NotificationQueue.h"
#include "ornframework/Utilities/Text/StringT.h"

#include <vector>

namespace Orn {

/// A named hub: what is posted to it is delivered to its own clients.
class LNotificationCenter final : public LNotificationDistributor, public LNotificationQueue {
public:
    /// A centre that no manager knows or drains.
    static RCPtr<LNotificationCenter> Create(const String& name);

    const String& GetName() const { return mName; }

    /// Detaches the clients and the queue.
    Result ReleaseInternalReferences() override;

private:
    template <class T, class... Arguments> friend RCPtr<T> MakeRC(Arguments&&...);

    explicit LNotificationCenter(const String& name) : mName(name) {}

    const String mName;
};

/// The centres of the process. It has no lock: the user-interface thread makes the manager and the centres before
/// another thread looks for them, and releases them after the last one has.
class LNotificationCenterManager final : public virtual LRefCountedObject {
public:
    /// Made on first use.
    static const RCPtr<LNotificationCenterManager>& GetInstance();

    /// Lets go of the manager and so of every centre. A later `GetInstance` starts afresh.
    static void ReleaseInstance();

    /// Made on first use. Null for an empty name.
    RCPtr<LNotificationCenter> GetCenter(const String& name);

    /// Null when no centre has exactly this name.
    RCPtr<LNotificationCenter> FindCenter(const String& name) const;

    /// Runs `ProcessQueue` on every centre, the newest first. True when anything is left in any of them.
    bool ProcessAllQueues(bool dispatchIdle);

private:
    std::vector<RCPtr<LNotificationCenter>> mCenters;
};

/// The default centre, named "application".
RCPtr<LNotificationCenter> GetApplicationNotificationCenter();

} // namespace Orn
