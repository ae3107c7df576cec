#include "ornframework/Notification/NotificationCenter.h"

#include "ornframework/ObjectBase/NoDestructor.h"

#include <algorithm>

namespace Orn {
namespace {

RCPtr<LNotificationCenterManager>& ManagerInstance() {
    static NoDestructor<RCPtr<LNotificationCenterManager>> instance;
    return *instance;
}

} // namespace

RCPtr<LNotificationCenter> LNotificationCenter::Create(const String& name) {
    RCPtr<LNotificationCenter> center = MakeRC<LNotificationCenter>(name);
    center->SetDistributor(center);
    center->AdjustInternalReferences(1);
    return center;
}

Result LNotificationCenter::ReleaseInternalReferences() {
    DetachAllClients();
    if (GetDistributor())
        AdjustInternalReferences(-1);
    Detach();
    return LRefCountedObject::ReleaseInternalReferences();
}

const RCPtr<LNotificationCenterManager>& LNotificationCenterManager::GetInstance() {
    RCPtr<LNotificationCenterManager>& instance = ManagerInstance();
    if (!instance)
        instance = MakeRC<LNotificationCenterManager>();
    return instance;
}

void LNotificationCenterManager::ReleaseInstance() {
    ManagerInstance() = nullptr;
}

RCPtr<LNotificationCenter> LNotificationCenterManager::GetCenter(const String& name) {
    if (name.IsEmpty())
        return nullptr;
    if (RCPtr<LNotificationCenter> center = FindCenter(name))
        return center;
    return mCenters.emplace_back(LNotificationCenter::Create(name));
}

RCPtr<LNotificationCenter> LNotificationCenterManager::FindCenter(const String& name) const {
    const auto center = std::ranges::find(mCenters, name, &LNotificationCenter::GetName);
    return center != mCenters.end() ? *center : nullptr;
}

bool LNotificationCenterManager::ProcessAllQueues(bool dispatchIdle) {
    // A client may release the manager, or add a centre to it.
    const RCPtr<LNotificationCenterManager> keepAlive(this);
    for (size_t index = mCenters.size(); index-- > 0;)
        mCenters[index]->ProcessQueue(dispatchIdle);
    return std::ranges::any_of(mCenters, &LNotificationCenter::HasPending);
}

RCPtr<LNotificationCenter> GetApplicationNotificationCenter() {
    static const NoDestructor<String> name(L"application");
    return LNotificationCenterManager::GetInstance()->GetCenter(*name);
}

} // namespace Orn
